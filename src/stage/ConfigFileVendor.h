// The distributor file "cfg/vendor.cfg": the distributor's name (which names
// the per-user data folder), a network switch, and the two link items of the
// main menu, the host's and the distributor's, each with an address, a 4 x 1
// button sheet and its placement. The object owns both link images.
#pragma once

#include "core/ConfigFile.h"
#include "core/Pt.h"

class Image;

class ConfigFileVendor : public ConfigFile {
public:
    // One link button of the main menu.
    struct UrlItem {
        wstring16 url;
        wstring16 relpos;               // key of the button's position in the menu's section
        Pt position{0, 0};              // set by the menu; (-1, -1) when it has none
        int priority = 999;
        Image* image = nullptr;         // owned by the vendor configuration
        bool imageUsesColorKey = true;
        bool imagePerPixel = false;
        bool imagePerPixelAccuracy = true;
    };

    explicit ConfigFileVendor(const wstring16& path);
    ~ConfigFileVendor() override;
    ConfigFileVendor(const ConfigFileVendor&) = delete;
    ConfigFileVendor& operator=(const ConfigFileVendor&) = delete;

    // Reads both link items and makes their images; called once.
    virtual void InitUrlItems();
    // The image named by section/key, cut into columns x rows when columns is
    // 2 or more; null when the key is empty. The caller owns the image.
    virtual Image* NewImageFromCfgUsingPath(const wstring16& section, const wstring16& key, bool perPixel,
                                            int columns, int rows);

    const wstring16& GetVendorName() const { return _name; }
    bool GetCanConnect() const { return _canConnect; }
    UrlItem& GetHostLink() { return _hostLink; }
    UrlItem& GetDistLink() { return _distLink; }

private:
    void InitUrlItem(UrlItem& item, const wstring16& section, const wstring16& relposDefault);

    wstring16 _name;
    bool _canConnect = true;            // read and kept; nothing acts on it
    UrlItem _hostLink;
    UrlItem _distLink;
};
