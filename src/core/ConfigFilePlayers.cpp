#include "core/ConfigFilePlayers.h"

#include <list>

#include "core/File.h"
#include "core/MT19937.h"
#include "core/StringUtils.h"
#include "core/TextFormat.h"

namespace {

const char16* const kInfo = u"info";
const char16* const kPlayers = u"players";
const char16* const kPlayerId = u"playerid";
const char16* const kPlayerLoc = u"playerloc";
const char16* const kPlayerRating = u"playerrating";

// The player's file and its companions: the scrambled copy and the backups
// of both, which the configuration writer leaves beside them.
const char16* const kPlayerFileExtensions[] = {u".plr", u".plrb", u".plre", u".plreb"};

bool IsBlank(char16 c) { return c == u' ' || c == u'\t'; }

bool IsControl(char16 c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

int ToInt(double value)
{
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

}  // namespace

ConfigFilePlayers::ConfigFilePlayers(const wstring16& path)
    : ConfigFile(path, /*plainOnly*/ false, /*requireScrambled*/ false, /*quietIfMissing*/ true,
                 /*keepBareLines*/ true, /*setDamagedAside*/ true)
{
    SetDescription(u"ConfigFilePlayers");
    // Names may hold any letter; an 8-bit file would keep only the low byte
    // of each, so the list is always written as UTF-8 (an 8-bit list read
    // before loses nothing by it).
    SetEncodingRead(kEncodingUTF8);
    // Every value of the list is read as stored: a name such as "(Bob)",
    // "<Bob>" or "Ann[1,9]" would otherwise come back as a display text, a
    // define or a random number, and the player could not be resumed.
    _nextNumber = ToInt(StoredValue(kInfo, u"n", 1.0));
    _currentPlayer = StoredValue(kInfo, u"curplayer", u"").Text();
    _currentLocation = StoredValue(kInfo, u"curplayerloc", u"").Text();
    _currentRating = StoredValue(kInfo, u"curplayerrating", u"").Text();
    _currentPlayerId = ToInt(StoredValue(kInfo, u"curplayerid", 0.0));
}

ConfigFilePlayers::~ConfigFilePlayers() = default;

ConfigFilePlayers::NameProblem ConfigFilePlayers::CheckName(const wstring16& name)
{
    if (name.empty()) return NameProblem::Empty;
    if (name.size() > kMaxNameLength) return NameProblem::TooLong;
    if (IsBlank(name.front()) || IsBlank(name.back())) return NameProblem::BlankAtEnd;
    if (name.front() == u'[' || name.front() == u';') return NameProblem::FormatCharacter;
    for (char16 c : name) {
        if (IsControl(c)) return NameProblem::ControlCharacter;
        if (c == u'/' || c == u'\\') return NameProblem::PathCharacter;
        if (c == u'#' || c == u'=') return NameProblem::FormatCharacter;
    }
    if (name.find(u"..") != wstring16::npos) return NameProblem::PathCharacter;
    return NameProblem::None;
}

const char16* ConfigFilePlayers::DescribeProblem(NameProblem problem)
{
    switch (problem) {
    case NameProblem::None: return u"storable";
    case NameProblem::Empty: return u"empty";
    case NameProblem::TooLong: return u"too long";
    case NameProblem::BlankAtEnd: return u"begins or ends with a blank";
    case NameProblem::ControlCharacter: return u"holds a control character";
    case NameProblem::PathCharacter: return u"holds a path separator or \"..\"";
    case NameProblem::FormatCharacter: return u"holds a character the file format reserves";
    }
    return u"unknown";
}

wstring16 ConfigFilePlayers::FileStem(const wstring16& name)
{
    static const char16 kHex[] = u"0123456789abcdef";
    wstring16 stem;
    for (char16 c : name) {
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
        if (plain) {
            stem += c;
            continue;
        }
        stem += u'_';
        for (int shift = 12; shift >= 0; shift -= 4) stem += kHex[(c >> shift) & 0xF];
    }
    return stem;
}

wstring16 ConfigFilePlayers::PlayerFileName(const wstring16& name)
{
    return FileStem(name) + u".plr";
}

bool ConfigFilePlayers::Refuse(const char16* action, const wstring16& name)
{
    const NameProblem problem = CheckName(name);
    if (problem == NameProblem::None) return false;
    DebugVar2(-1, u"%ls refused: the player name \"%ls\" %ls", action, name.c_str(), DescribeProblem(problem));
    return true;
}

bool ConfigFilePlayers::IsStorableValue(const wstring16& value) const
{
    for (char16 c : value) {
        if (IsControl(c) || c == u'#') return false;
    }
    return true;
}

const std::vector<wstring16>& ConfigFilePlayers::GetSortedPlayers()
{
    struct Entry {
        wstring16 name;
        int number;
    };
    // Descending by number; a new entry goes before the first smaller one,
    // so among equal numbers the earlier one stays first.
    std::list<Entry> working;
    for (const wstring16& name : GetKeysInSection(kPlayers)) {
        const int number = ToInt(StoredValue(kPlayers, name, 0.0));
        auto it = working.begin();
        while (it != working.end() && it->number >= number) ++it;
        working.insert(it, Entry{name, number});
    }
    _sortedPlayers.clear();
    for (const Entry& entry : working) _sortedPlayers.insert(_sortedPlayers.begin(), entry.name);
    return _sortedPlayers;
}

bool ConfigFilePlayers::AddPlayer(const wstring16& name)
{
    if (Refuse(u"AddPlayer", name)) return false;
    Write(kPlayers, name, _nextNumber);
    Write(kPlayerId, name, static_cast<int>(MT19937::Range(0, 2147483647u)));
    ++_nextNumber;
    Write(kInfo, u"n", _nextNumber);
    Flush();
    return true;
}

bool ConfigFilePlayers::AddLocation(const wstring16& name, const wstring16& location)
{
    if (Refuse(u"AddLocation", name)) return false;
    if (!IsStorableValue(location)) {
        DebugVar2(-1, u"AddLocation refused: the location \"%ls\" holds a control character or \"#\"",
                  location.c_str());
        return false;
    }
    Write(kPlayerLoc, name, location);
    Write(kInfo, u"curplayerloc", location);
    _currentLocation = location;
    Flush();
    return true;
}

bool ConfigFilePlayers::AddRating(const wstring16& name, int rating)
{
    if (Refuse(u"AddRating", name)) return false;
    Write(kPlayerRating, name, rating);
    Write(kInfo, u"curplayerrating", rating);
    _currentRating = StoredValue(kInfo, u"curplayerrating", u"").Text();
    Flush();
    return true;
}

bool ConfigFilePlayers::SetCurrentPlayer(const wstring16& name)
{
    if (Refuse(u"SetCurrentPlayer", name)) return false;
    _currentPlayer = name;
    Write(kInfo, u"curplayer", name);
    _currentPlayerId = ToInt(StoredValue(kPlayerId, name, 0.0));
    Write(kInfo, u"curplayerid", _currentPlayerId);
    Flush();
    return true;
}

void ConfigFilePlayers::ClearCurrentPlayer()
{
    _currentPlayer.clear();
    _currentPlayerId = 0;
    _currentLocation.clear();
    _currentRating.clear();
    for (const char16* key : {u"curplayer", u"curplayerid", u"curplayerloc", u"curplayerrating"}) {
        DeleteKey(kInfo, key);
    }
    Flush();
}

bool ConfigFilePlayers::DeletePlayer(const wstring16& name)
{
    if (!ValueExists(kPlayers, name)) return false;
    DeleteKey(kPlayers, name);
    // A player added again under the same name starts afresh.
    DeleteKey(kPlayerId, name);
    DeleteKey(kPlayerLoc, name);
    DeleteKey(kPlayerRating, name);
    if (_currentPlayer == name) {
        // Nobody is signed in until someone is chosen again; handing the
        // session to another player would let the next start write that
        // player's progress without their say.
        _currentPlayer.clear();
        _currentPlayerId = 0;
        DeleteKey(kInfo, u"curplayer");
        DeleteKey(kInfo, u"curplayerid");
    }
    Flush();
    const wstring16 stem = FileStem(name);
    // A save of his still to be written would make his files again.
    for (const char16* extension : kPlayerFileExtensions) {
        ConfigFile::AwaitSave(stem + extension);
        File::Delete(stem + extension);
    }
    return true;
}

wstring16 ConfigFilePlayers::ContainsPlayer(const wstring16& name)
{
    wstring16 wanted = name;
    StringUtils::ToUpper(wanted);
    for (const wstring16& listed : GetSortedPlayers()) {
        wstring16 upper = listed;
        StringUtils::ToUpper(upper);
        if (upper == wanted) return listed;
    }
    return u"";
}
