// A definition file held in memory: "[section]" lines, "key=value" lines,
// ";" and "#" comments. Section and key names are matched exactly. Used by
// the headless board (tests, soak, bench, the dump tool) until the engine's
// configuration reader serves the boards configuration.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "board/OrbelBoardConfig.h"
#include "core/Debug.h"

class OrbelBoardConfigText : public OrbelBoardConfig, public Debug {
public:
    explicit OrbelBoardConfigText(const std::string& text, const wstring16& description = u"text");
    // Reads a file; a missing file gives an empty configuration and a log line.
    static OrbelBoardConfigText* FromFile(const std::string& path);

    wstring16 Value(const wstring16& section, const wstring16& key, const wstring16& defaultText) override;
    Color ValueAsColor(const wstring16& section, const wstring16& key, const Color& defaultColor) override;
    Pt ValueAsPoint(const wstring16& section, const wstring16& key, const Pt& defaultPoint) override;
    wstring16 Describe() const override { return _description; }

    bool Has(const wstring16& section, const wstring16& key) const;
    // Every section name, in file order.
    const std::vector<wstring16>& Sections() const { return _sections; }

private:
    bool Find(const wstring16& section, const wstring16& key, wstring16& value) const;

    std::map<wstring16, wstring16> _entries;   // "section/key" -> value
    std::vector<wstring16> _sections;
    wstring16 _description;
};
