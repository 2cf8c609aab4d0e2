/*
 * Answers questions about one family member by turning each into a section and key of that
 * member's configuration. Single values are read with a default that also stands in when there is
 * no configuration. Numbered series go through Entry, on which the count, list and scan rules are
 * built, and a relation kind picks its series from a table. The award of a board is read here, but
 * its image comes from the configuration of the member who receives the piece.
 */
#include "familytree/FamilyMemberConfig.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "stage/Resources.h"
#include "core/StringUtils.h"
#include "core/TextFormat.h"

namespace {

// The digits of the longest year a card shows.
constexpr size_t kLongestYear = 4;

// A configuration section and the key pattern in it, whose %d Key replaces with the entry number.
struct Series {
    const char16* section;
    const char16* pattern;
};

// The relation series by kind; index 0 is unused.
const Series kRelations[] = {
    {nullptr, nullptr},           {u"parents", u"father%d"},   {u"parents", u"mother%d"},
    {u"siblings", u"brother%d"},  {u"siblings", u"sister%d"},  {u"children", u"daughter%d"},
    {u"children", u"son%d"},      {u"spouses", u"husband%d"},  {u"spouses", u"wife%d"},
};

// Guards the index into kRelations: row 0 holds null pointers, and kinds outside 1 to 8 have no
// row.
bool IsRelationKind(int kind)
{
    return kind >= FamilyMemberConfig::kFather && kind <= FamilyMemberConfig::kWife;
}

}  // namespace

// The lookup happens once, here; the object keeps the pointer it got and does not follow a later
// registration.
FamilyMemberConfig FamilyMemberConfig::Of(const wstring16& member)
{
    return FamilyMemberConfig(member, Resources::GetCfg(ConfigName(member)));
}

wstring16 FamilyMemberConfig::ConfigName(const wstring16& member)
{
    wstring16 name = member;
    StringUtils::ToUpper(name);
    return u"CFG_" + name;
}

// ---------------------------------------------------------------- raw reads

wstring16 FamilyMemberConfig::Text(const wstring16& section, const wstring16& key, const wstring16& def) const
{
    return _config ? static_cast<wstring16>(_config->Value(section, key, def)) : def;
}

int FamilyMemberConfig::Number(const wstring16& section, const wstring16& key, int def) const
{
    return _config ? _config->ValueInRange(section, key, def, -kLargestNumber, kLargestNumber) : def;
}

Pt FamilyMemberConfig::Point(const wstring16& section, const wstring16& key, const Pt& def) const
{
    return _config ? _config->PointInRange(section, key, def, -kLargestNumber, kLargestNumber) : def;
}

wstring16 FamilyMemberConfig::Key(const char16* pattern, int n)
{
    return TextFormat::Format(pattern, n);
}

// A number outside the series reads like an unset entry, so callers need only test for empty.
wstring16 FamilyMemberConfig::Entry(const wstring16& section, const char16* pattern, int n) const
{
    if (n < 1 || n > kSeriesLength)
        return wstring16();
    return Text(section, Key(pattern, n));
}

// Gaps do not end the count: with entries 1, 2 and 5 set the result is 3, which is therefore not
// the number of the last entry.
int FamilyMemberConfig::Count(const wstring16& section, const char16* pattern) const
{
    int count = 0;
    for (int n = 1; n <= kSeriesLength; ++n)
        count += Entry(section, pattern, n).empty() ? 0 : 1;
    return count;
}

int FamilyMemberConfig::FindInList(const wstring16& section, const char16* pattern, const wstring16& value) const
{
    // Without a configuration every entry reads as empty, so an empty value would match entry 1;
    // this answers 0 instead.
    if (!_config)
        return 0;
    for (int n = 1; n <= kSeriesLength; ++n) {
        const wstring16 entry = Entry(section, pattern, n);
        // With entries "a", empty, "c", looking for "c" gives 0 because the list ends at 2, while
        // looking for an empty value gives 2.
        if (entry == value)
            return n;
        if (entry.empty())
            return 0;
    }
    return 0;
}

bool FamilyMemberConfig::Scan(const wstring16& section, const char16* pattern, const wstring16& value) const
{
    // An empty value would otherwise equal the first gap in the series and count as found.
    if (value.empty())
        return false;
    for (int n = 1; n <= kSeriesLength; ++n) {
        if (Entry(section, pattern, n) == value)
            return true;
    }
    return false;
}

int FamilyMemberConfig::EntryNumber(const char16* pattern, int n) const
{
    if (n < 1 || n > kSeriesLength)
        return 0;
    return Number(u"orbelboards", Key(pattern, n), 0);
}

Pt FamilyMemberConfig::EntryPoint(const char16* pattern, int n) const
{
    if (n < 1 || n > kSeriesLength)
        return Pt(0, 0);
    return Point(u"orbelboards", Key(pattern, n), Pt(0, 0));
}

// ---------------------------------------------------------------- personal

wstring16 FamilyMemberConfig::GetFullName() const
{
    const wstring16 between = Resources::GetString(u"betweenNameSpace");
    wstring16 full = GetFirstName();
    // The separator goes in only after existing text, so a member without a first name gets no
    // leading separator.
    auto append = [&](const wstring16& part) {
        if (!full.empty())
            full += between;
        full += part;
    };
    const wstring16 middle = GetMiddleName();
    if (!middle.empty())
        append(middle);
    const wstring16 last = GetLastName();
    // A maiden name counts only when a last name is set; alone it is not shown.
    if (!last.empty()) {
        const wstring16 maiden = GetMaidenName();
        append(maiden.empty() ? last : maiden);
    }
    return full;
}

wstring16 FamilyMemberConfig::GetDate(const wstring16& key) const
{
    const wstring16 date = Text(u"personal", key);
    // A leading minus is not counted as a digit: "-1200" has four and passes, "12000" has five and
    // is dropped. Text that is not purely a number, such as "about 1900", is returned unchanged.
    const size_t digits = date.size() - (!date.empty() && date[0] == u'-' ? 1 : 0);
    const bool number = digits > 0 && std::all_of(date.end() - long(digits), date.end(),
                                                  [](char16 c) { return c >= u'0' && c <= u'9'; });
    if (!number || digits <= kLongestYear)
        return date;
    // _config is set here: without it the date would be empty and already returned.
    Debug::TellUser(TextFormat::Format(u"%ls [personal] %ls=%ls is no year a card can show; it is left out.",
                                       _config->GetFileName().c_str(), key.c_str(), date.c_str()));
    return wstring16();
}

int FamilyMemberConfig::GetGeneration() const
{
    // -1 is both the default and the lower bound, so a missing generation and one held at the
    // bottom look the same.
    return _config ? _config->ValueInRange(u"personal", u"generation", -1, -1, kGenerations) : -1;
}

Pt FamilyMemberConfig::GetRootOffset() const
{
    // A card is placed at most a few screens from the root: an offset far
    // beyond is held there, so no position overflows.
    const Pt none(kNoOffset, kNoOffset);
    return _config ? _config->PointInRange(u"personal", u"rootOffset", none, -kLargestRootOffset, kLargestRootOffset)
                   : none;
}

Pt FamilyMemberConfig::GetRootOffset(const Pt& low, const Pt& high) const
{
    // An offset that marks no place (either coordinate) is left as it is.
    const Pt offset = GetRootOffset();
    if (offset.x == kNoOffset || offset.y == kNoOffset)
        return offset;
    // The test for kNoOffset has to come before this: with a low x of 0, holding -9999 to the
    // bounds would give 0, which looks like a real place. It also returns early when _config is
    // null, so the pointer can be used here.
    return _config->PointInRange(u"personal", u"rootOffset", Pt(kNoOffset, kNoOffset), low, high);
}

wstring16 FamilyMemberConfig::GetGenerationButtonImg() const
{
    // The default image is for members with a configuration that names none; without a
    // configuration there is no image.
    return _config ? Text(u"personal", u"generationButtonImg", u"img_btn_show_scene") : wstring16();
}

Pt FamilyMemberConfig::GetGenerationButtonOffset() const
{
    return Point(u"personal", u"generationButtonOffset", _config ? Pt(610, 75) : Pt(0, 0));
}

// ---------------------------------------------------------------- relations

wstring16 FamilyMemberConfig::ReadRelations(int kind, int n) const
{
    if (!IsRelationKind(kind))
        return wstring16();
    return Entry(kRelations[kind].section, kRelations[kind].pattern, n);
}

int FamilyMemberConfig::CountRelations(int kind) const
{
    return IsRelationKind(kind) ? Count(kRelations[kind].section, kRelations[kind].pattern) : 0;
}

// kind must be 1 to 8, since it indexes the table unchecked; the callers in the class pass enum
// constants.
int FamilyMemberConfig::FindRelation(int kind, const wstring16& name) const
{
    return FindInList(kRelations[kind].section, kRelations[kind].pattern, name);
}

bool FamilyMemberConfig::ScanRelation(int kind, const wstring16& name) const
{
    return Scan(kRelations[kind].section, kRelations[kind].pattern, name);
}

// ---------------------------------------------------------------- boards

wstring16 FamilyMemberConfig::FindBoardOfType(const wstring16& type) const
{
    if (type.empty())
        return wstring16();
    ConfigFile* boards = Resources::GetCfg(u"CFG_BOARDS");
    for (int n = 1; n <= kSeriesLength; ++n) {
        const wstring16 board = GetBoardName(n);
        if (board.empty())
            break;
        // A board without a type counts as standard, and so does every board when CFG_BOARDS is
        // not registered; asking for the standard type then gives the member's first board.
        const wstring16 boardType =
            boards ? static_cast<wstring16>(boards->Value(board, u"boardType", u"boardtype_standard"))
                   : wstring16(u"boardtype_standard");
        if (boardType == type)
            return board;
    }
    return wstring16();
}

wstring16 FamilyMemberConfig::GetPuzzleMember(int n) const
{
    const wstring16 front = Entry(u"orbelboards", u"puzzle%d", n);
    return front.empty() ? Entry(u"orbelboards", u"backPuzzle%d", n) : front;
}

// Any nonzero front piece wins over the back one. With puzzlePiece3 at 0 and backPuzzlePiece3 at
// 4, board 3 awards piece 4 and the flag becomes true. The flag describes the latest call only, so
// read it before asking about another board.
int FamilyMemberConfig::GetPuzzlePieceAward(int n) const
{
    _lastAwardIsBack = false;
    const int front = EntryNumber(u"puzzlePiece%d", n);
    if (front != 0)
        return front;
    const int back = EntryNumber(u"backPuzzlePiece%d", n);
    _lastAwardIsBack = back != 0;
    return back;
}

wstring16 FamilyMemberConfig::GetBoardAwardImage(int n) const
{
    const wstring16 receiver = GetPuzzleMember(n);
    const int piece = GetPuzzlePieceAward(n);
    if (piece == 0)
        return wstring16();
    // IsLastAwardBack is valid here because GetPuzzlePieceAward ran just above for the same board.
    return GetMemberPuzzlePieceImage(receiver, piece, IsLastAwardBack());
}

// ---------------------------------------------------------------- puzzles

wstring16 FamilyMemberConfig::GetPuzzlePieceImage(int n, bool back) const
{
    return Entry(back ? u"backpuzzle" : u"puzzle", u"img%d", n);
}

wstring16 FamilyMemberConfig::GetMemberPuzzlePieceImage(const wstring16& member, int n, bool back)
{
    // The receiver's configuration is looked up anew; when it is not registered, the image name
    // comes back empty.
    return Of(member).GetPuzzlePieceImage(n, back);
}
