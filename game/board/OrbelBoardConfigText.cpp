/*
 * Parses a whole definition text once, in the constructor, into a map keyed by "section/key", and
 * answers every later lookup from that map. Find is the one place that reads the map, and the
 * typed lookups build on it. A missing key quietly gives the caller's default, while a colour or
 * point that cannot be read is logged first.
 */
#include "board/OrbelBoardConfigText.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Carriage returns are trimmed too, since FromFile opens in binary mode and leaves them at the
// line ends.
std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return std::string();
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Reads "a,b[,c]" as integers: leading blanks skipped, optional sign, digits.
bool ReadInts(const wstring16& text, int count, int* out)
{
    std::string narrow = Debug::WS2S(text);
    // A pair needs exactly one comma, while a triple accepts extra fields and ignores them:
    // "1,2,3,4" reads as 1, 2, 3.
    size_t commas = 0;
    for (char c : narrow) commas += (c == ',');
    if (count == 2 && commas != 1) return false;
    if (count == 3 && commas < 2) return false;
    std::stringstream in(narrow);
    std::string field;
    for (int i = 0; i < count; ++i) {
        // An empty last field fails here: "5," yields "5" and then nothing more to read.
        if (!std::getline(in, field, ',')) return false;
        // A field without leading digits counts as 0, so "x,7" reads as 0 and 7.
        out[i] = std::atoi(field.c_str());
    }
    return true;
}

}  // namespace

OrbelBoardConfigText::OrbelBoardConfigText(const std::string& text, const wstring16& description)
    : _description(description)
{
    SetName(u"OrbelBoardConfigText");
    std::stringstream in(text);
    std::string line;
    wstring16 section;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            // A heading without its closing bracket takes the rest of the line as its name; text
            // after a bracket is dropped.
            section = Debug::S2WS(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            _sections.push_back(section);
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        wstring16 key = Debug::S2WS(Trim(line.substr(0, eq)));
        // The split is at the first equals sign, so "a=b=c" stores "b=c" under "a". A key repeated
        // in the same section keeps its last value.
        _entries[section + u"/" + key] = Debug::S2WS(Trim(line.substr(eq + 1)));
    }
}

OrbelBoardConfigText* OrbelBoardConfigText::FromFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    if (file) content << file.rdbuf();
    // The caller owns the result, which is not null even when the file could not be opened.
    auto* config = new OrbelBoardConfigText(content.str(), Debug::S2WS(path));
    if (!file) config->DebugVar2(-1, u"Board definitions not found: %ls", Debug::S2WS(path).c_str());
    return config;
}

bool OrbelBoardConfigText::Find(const wstring16& section, const wstring16& key, wstring16& value) const
{
    auto it = _entries.find(section + u"/" + key);
    if (it == _entries.end()) return false;
    value = it->second;
    return true;
}

bool OrbelBoardConfigText::Has(const wstring16& section, const wstring16& key) const
{
    // A key written with nothing after its equals sign still counts as present, and Value then
    // returns the empty text rather than the default.
    wstring16 unused;
    return Find(section, key, unused);
}

wstring16 OrbelBoardConfigText::Value(const wstring16& section, const wstring16& key, const wstring16& defaultText)
{
    wstring16 value;
    if (Find(section, key, value)) return value;
    if (defaultText == u"NoDefault") {
        DebugVar2(1, u"Missing Value for %ls::[%ls]%ls - Default Used - %ls", _description.c_str(), section.c_str(),
                  key.c_str(), defaultText.c_str());
        return u"0";
    }
    return defaultText;
}

Color OrbelBoardConfigText::ValueAsColor(const wstring16& section, const wstring16& key, const Color& defaultColor)
{
    wstring16 value;
    int rgb[3];
    if (!Find(section, key, value)) return defaultColor;
    if (!ReadInts(value, 3, rgb)) {
        DebugVar2(1, u"%ls %ls/%ls does not represent a Color", _description.c_str(), section.c_str(), key.c_str());
        return defaultColor;
    }
    // A component outside 0 to 255 does not give the default: its low eight bits are kept and the
    // alpha becomes 0. "300,0,0" gives red 44 with alpha 0.
    bool inRange = true;
    for (int v : rgb) inRange = inRange && v >= 0 && v <= 255;
    return Color(static_cast<Color::uchar>(rgb[0] & 0xFF), static_cast<Color::uchar>(rgb[1] & 0xFF),
                 static_cast<Color::uchar>(rgb[2] & 0xFF), inRange ? 255 : 0);
}

Pt OrbelBoardConfigText::ValueAsPoint(const wstring16& section, const wstring16& key, const Pt& defaultPoint)
{
    wstring16 value;
    int xy[2];
    if (!Find(section, key, value)) return defaultPoint;
    if (!ReadInts(value, 2, xy)) {
        DebugVar2(1, u"%ls %ls/%ls does not represent a Pt", _description.c_str(), section.c_str(), key.c_str());
        return defaultPoint;
    }
    return Pt(xy[0], xy[1]);
}
