// The board definitions read through the engine's configuration reader (the
// registered "CFG_BOARDS" in the game), with its own fall-backs, defines and
// display texts applying inside each lookup. The configuration is not owned.
#pragma once

#include "board/OrbelBoardConfig.h"

class ConfigFile;

class OrbelBoardConfigFile : public OrbelBoardConfig {
public:
    explicit OrbelBoardConfigFile(ConfigFile* config) : _config(config) {}
    // The registered boards configuration; null when none is registered.
    static ConfigFile* Registered();

    wstring16 Value(const wstring16& section, const wstring16& key, const wstring16& defaultText) override;
    Color ValueAsColor(const wstring16& section, const wstring16& key, const Color& defaultColor) override;
    Pt ValueAsPoint(const wstring16& section, const wstring16& key, const Pt& defaultPoint) override;
    wstring16 Describe() const override;

private:
    ConfigFile* _config;
};
