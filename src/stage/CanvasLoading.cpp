// Canvas image loading: SDL_image decoding of plain files and of their
// scrambled companions, and conversion into a requested pixel format.
#include <SDL/SDL_image.h>

#include <vector>

#include "core/CopyWriter.h"
#include "core/File.h"
#include "core/OutputFile.h"
#include "core/SDL_VideoWrapper.h"
#include "core/StringUtils.h"
#include "stage/Canvas.h"
#include "stage/FlashRenderer.h"
#include "stage/PixelCopy.h"
#include "stage/SurfaceLock.h"

namespace {

constexpr int kDecodeAttempts = 5;

// The type hint SDL_image gets: the text after the last "." of the name.
std::string TypeOf(const wstring16& path)
{
    const std::string narrow = Debug::WS2S(path);
    const size_t dot = narrow.find_last_of('.');
    const size_t slash = narrow.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    return narrow.substr(dot + 1);
}

SDL_Surface* Decode(std::vector<uint8_t>& bytes, const std::string& type)
{
    if (bytes.empty()) return nullptr;
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    if (!stream) return nullptr;
    return IMG_LoadTyped_RW(stream, 1, type.empty() ? nullptr : const_cast<char*>(type.c_str()));
}

// Reads a whole file through the file layer (the application-data copy
// first, then the one beside the game); false when it cannot be read.
bool ReadAll(const wstring16& path, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (!File::Exists(File::ReadPath(path))) return false;
    File f(path);
    return f.LoadData(bytes);
}

// Writes the scrambled companion of the plain bytes into the
// application-data folder: a temporary file put in its place once complete
// and on the disk, so that a half-written companion is never read. Paths
// outside the data tree (absolute ones) get no companion, since it would
// land beside them.
// The writing itself is the copy writer's: with the game running it is
// done on its thread while the picture, decoded from the plain bytes, shows.
void WriteCompanion(const wstring16& companion, const std::vector<uint8_t>& plain)
{
    if (File::AppDataPath(companion) == companion) return;
    std::vector<uint8_t> scrambled(plain);
    File::DecryptData(scrambled.data(), scrambled.size());
    CopyWriter::Write([companion, scrambled = std::move(scrambled)] {
        OutputFile out(companion, kEncryptionOff, kEncoding8Bit, kModeBinary);
        const bool written = out.OpenReplacing() && out.Write(scrambled.data(), scrambled.size()) == scrambled.size();
        if (!written || !out.Commit()) {
            Debug log(u"Canvas using W2C");
            log.DebugVar2(0, u"Can't open encrypted image file %ls", companion.c_str());
        }
    });
}

}  // namespace

SDL_Surface* Canvas::LoadImgToSurface(const wstring16& rawPath)
{
    const wstring16 path = StringUtils::Trim(rawPath);
    if (path.empty()) return nullptr;
    // A movie render; without a Flash player it gives nothing and the image
    // counts as missing.
    if (FlashRenderer::IsRenderAddress(path)) {
        SDL_Surface* rendered = FlashRenderer::SWFHelperLoadAsSDLSurface(path);
        return rendered ? SDL_VideoWrapper::AddToClassCount(rendered) : nullptr;
    }
    const std::string type = TypeOf(path);
    SDL_Surface* s = nullptr;
    DecodePictureFile(path, [&](std::vector<uint8_t>& bytes) {
        s = Decode(bytes, type);
        return s != nullptr;
    });
    return s ? SDL_VideoWrapper::AddToClassCount(s) : nullptr;
}

bool Canvas::DecodePictureFile(const wstring16& rawPath, const std::function<bool(std::vector<uint8_t>&)>& decode)
{
    Debug log(u"Canvas using W2C");
    const wstring16 path = StringUtils::Trim(rawPath);
    if (path.empty()) return false;
    const wstring16 companion = path + u"e";

    std::vector<uint8_t> bytes;
    bool companionBroken = false;
    // A companion older than its plain file is stale (the data was
    // updated): the plain file is decoded and the companion made again.
    const wstring16 plainFound = File::ReadPath(path);
    const wstring16 companionFound = File::ReadPath(companion);
    const bool stale = File::Exists(plainFound) && File::Exists(companionFound) &&
                       File::ModifiedTime(plainFound) > File::ModifiedTime(companionFound);
    if (!stale && ReadAll(companion, bytes)) {
        File::DecryptData(bytes.data(), bytes.size());
        for (int attempt = 0; attempt < kDecodeAttempts; ++attempt)
            if (decode(bytes)) return true;
        log.DebugVar2(0, u"Load Failed on File %ls", companion.c_str());
        companionBroken = true;
    }
    // Told whatever the log says: the picture is left out.
    if (!ReadAll(path, bytes)) {
        log.DebugVar2(-1, u"Can't open real image file %ls", path.c_str());
        Debug::TellUser(path + (File::Present(plainFound) ? u" could not be read; the picture is left out."
                                                          : u" could not be found; the picture is left out."));
        return false;
    }
    if (!decode(bytes)) {
        log.DebugVar2(-1, u"Load Failed on File %ls", path.c_str());
        Debug::TellUser(path + u" is damaged: it could not be read as a picture; the picture is left out.");
        return false;
    }
    // A companion that failed to decode or is stale is replaced; a missing one is made.
    if (companionBroken) log.DebugVar2(0, u"Making the scrambled copy %ls again from %ls", companion.c_str(), path.c_str());
    if (companionBroken || stale || !File::Exists(File::AppDataPath(companion))) WriteCompanion(companion, bytes);
    return true;
}

SDL_Surface* Canvas::LoadImgCompatibleToSurface(const wstring16& path, SDL_PixelFormat* f)
{
    SDL_Surface* loaded = LoadImgToSurface(path);
    if (!loaded) {
        Debug log(u"Canvas using W2C");
        log.DebugVar2(-1, u"Surface is null!! %ls", path.c_str());
        return nullptr;
    }
    if (!f) return loaded;
    SDL_Surface* converted = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h,
                                                                    f->BitsPerPixel, f->Rmask, f->Gmask,
                                                                    f->Bmask, f->Amask);
    if (converted) ::SDL_UpperBlit(loaded, nullptr, converted, nullptr);
    SDL_VideoWrapper::SDL_FreeSurface(loaded);
    return converted;
}

SDL_Surface* Canvas::LoadImgToArgbSurface(const wstring16& path)
{
    return ToArgbSurface(LoadImgToSurface(path));
}

SDL_Surface* Canvas::ToArgbSurface(SDL_Surface* loaded)
{
    if (!loaded) return nullptr;
    const SDL_PixelFormat* lf = loaded->format;
    if (lf->BytesPerPixel == 4 && lf->Rmask == 0x00FF0000 && lf->Gmask == 0x0000FF00 && lf->Bmask == 0x000000FF &&
        lf->Amask == 0xFF000000)
        return loaded;
    // The pixel passes read 32-bit ARGB words; every other layout is
    // converted once here.
    SDL_Surface* argb = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, 0x00FF0000,
                                                               0x0000FF00, 0x000000FF, 0xFF000000);
    if (argb) {
        const bool keyed = (loaded->flags & SDL_SRCCOLORKEY) != 0;
        const Uint32 key = lf->colorkey;
        // A plain copy: the source's alpha is taken over, not blended.
        SDL_SetAlpha(loaded, 0, 255);
        SDL_SetColorKey(loaded, 0, 0);
        ::SDL_UpperBlit(loaded, nullptr, argb, nullptr);
        if (keyed) {
            SurfaceLock lockLoaded(loaded);
            for (int y = 0; y < loaded->h; ++y) {
                Uint32* row = PixelCopy::Row32(argb, y);
                for (int x = 0; x < loaded->w; ++x)
                    if (PixelCopy::Read(loaded, x, y) == key) row[x] &= 0x00FFFFFF;
            }
        }
    }
    SDL_VideoWrapper::SDL_FreeSurface(loaded);
    return argb;
}

Canvas* Canvas::LoadImg(const wstring16& path)
{
    Debug log(u"Canvas using W2C");
    SDL_Surface* s = IMG_Load(log.W2C(path.c_str()));
    if (!s) return nullptr;
    Canvas* c = new Canvas(SDL_VideoWrapper::AddToClassCount(s));
    c->SetName(u"Canvas::LoadImg");
    return c;
}

Canvas* Canvas::LoadImgCompatible(const wstring16& path, SDL_PixelFormat* f)
{
    SDL_Surface* s = LoadImgCompatibleToSurface(path, f);
    if (!s) return nullptr;
    Canvas* c = new Canvas(s);
    c->SetName(u"Canvas::LoadImgCompatible");
    return c;
}

Canvas::Canvas(const wstring16& path, SDL_PixelFormat* f)
{
    ++_useCount;
    SDL_Surface* s = nullptr;
    if (!path.empty()) {
        SDL_PixelFormat chosen;
        if (IsFileFormat(f))
            s = LoadImgToArgbSurface(path);
        else if (f)
            s = LoadImgCompatibleToSurface(path, f);
        else if (CopyDefaultPixelFormat(chosen))
            s = LoadImgCompatibleToSurface(path, &chosen);
        else
            s = LoadImgToSurface(path);
    }
    Init(s);
}
