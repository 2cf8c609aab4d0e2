/*
 * Answers the board's lookups from a ConfigFile held by pointer, or from the caller's own default
 * when that pointer is null, so a board can still be set up with no configuration registered.
 */
#include "board/OrbelBoardConfigFile.h"

#include "core/ConfigFile.h"
#include "stage/Resources.h"

ConfigFile* OrbelBoardConfigFile::Registered() { return Resources::GetCfg(u"CFG_BOARDS"); }

wstring16 OrbelBoardConfigFile::Value(const wstring16& section, const wstring16& key, const wstring16& defaultText)
{
    // The marker must not leak out as a value: callers turn the text into a number, and here it
    // becomes "0".
    if (!_config) return defaultText == u"NoDefault" ? wstring16(u"0") : defaultText;
    return _config->Value(section, key, defaultText).Text();
}

Color OrbelBoardConfigFile::ValueAsColor(const wstring16& section, const wstring16& key, const Color& defaultColor)
{
    return _config ? _config->ValueAsColor(section, key, defaultColor) : defaultColor;
}

Pt OrbelBoardConfigFile::ValueAsPoint(const wstring16& section, const wstring16& key, const Pt& defaultPoint)
{
    return _config ? _config->ValueAsPoint(section, key, defaultPoint) : defaultPoint;
}

wstring16 OrbelBoardConfigFile::Describe() const { return _config ? _config->GetFileName() : wstring16(u"no boards configuration"); }
