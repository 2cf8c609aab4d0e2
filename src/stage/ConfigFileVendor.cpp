/*
 * Reads the distributor's settings in two steps. The constructor takes the name and the switch at
 * once, while the link items keep their defaults, with null images, until InitUrlItems fills both
 * through InitUrlItem. That method also replaces the item's image, which the destructor finally
 * deletes.
 */
#include "stage/ConfigFileVendor.h"

#include "stage/Canvas.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

ConfigFileVendor::ConfigFileVendor(const wstring16& path)
    : ConfigFile(path, false, false, false, false)
{
    SetDescription(u"ConfigFileVendor");
    _name = static_cast<wstring16>(Value(u"vendor", u"name", u""));
    _canConnect = ValueAsBool(u"vendor", u"canConnect", true);
}

ConfigFileVendor::~ConfigFileVendor()
{
    delete _hostLink.image;
    delete _distLink.image;
}

void ConfigFileVendor::InitUrlItems()
{
    InitUrlItem(_hostLink, u"hostlink", u"NoDefault");
    InitUrlItem(_distLink, u"distlink", u"");
}

void ConfigFileVendor::InitUrlItem(UrlItem& item, const wstring16& section, const wstring16& relposDefault)
{
    item.url = static_cast<wstring16>(Value(section, u"url", u""));
    item.relpos = static_cast<wstring16>(Value(section, u"relpos", relposDefault));
    // Read as a real number and truncated, so 12.7 becomes 12.
    item.priority = static_cast<int>(static_cast<double>(Value(section, u"pri", 999.0)));
    item.imageUsesColorKey = ValueAsBool(section, u"imgusecolorkey", true);
    // Frees the image of an earlier call before the pointer is overwritten; pointers to it taken
    // through the link getters are invalid from here on.
    delete item.image;
    // The colour key flag must be read first, because its opposite chooses per-pixel loading.
    item.image = NewImageFromCfgUsingPath(section, u"img", !item.imageUsesColorKey, 4, 1);
    item.imagePerPixel = ValueAsBool(section, u"imgperpixel", false);
    item.imagePerPixelAccuracy = ValueAsBool(section, u"imgperpixelaccuracy", true);
}

Image* ConfigFileVendor::NewImageFromCfgUsingPath(const wstring16& section, const wstring16& key, bool perPixel,
                                                  int columns, int rows)
{
    const wstring16 file = static_cast<wstring16>(Value(section, key, u""));
    if (file.empty()) return nullptr;
    SDL_PixelFormat* format = perPixel ? Canvas::FileFormat() : nullptr;
    // With fewer than two columns the file is one whole image and rows is ignored.
    if (columns < 2) return new Image(file, format);
    // The image owns its sheet: it deletes it when it goes.
    auto* sheet = new ImageResource(file, columns, rows, format, true, false);
    sheet->AllowImageDelete(true);
    return new Image(sheet, 0, 0, false, false);
}
