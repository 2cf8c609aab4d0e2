// One family member's configuration, registered as "CFG_" followed by the
// member name in upper case, and every question about the member that the
// configuration alone answers: personal data, relations, boards, the piece
// each board awards and the picture puzzles' images. Numbered keys are
// series of ten ("boardName%d" stands for boardName1 to boardName10) read by
// three rules: a list stops at the first empty entry, a count counts the
// non-empty entries of all ten, a scan looks through all ten. The
// configuration belongs to the resource registry and may be missing; every
// query then answers what a member without configuration has. Cards take
// this in as a base; the inventory and the card back use it on its own.
#pragma once

#include "core/MultiType.h"
#include "core/Text.h"
#include "core/Pt.h"

class ConfigFile;

class FamilyMemberConfig {
public:
    static constexpr int kSeriesLength = 10;
    // The relation kinds of ReadRelations and CountRelations.
    enum RelationKind {
        kFather = 1,
        kMother = 2,
        kBrother = 3,
        kSister = 4,
        kDaughter = 5,
        kSon = 6,
        kHusband = 7,
        kWife = 8
    };
    // A root offset coordinate that says no offset is given.
    static constexpr int kNoOffset = -9999;
    static constexpr int kLargestRootOffset = 100000;
    // Every other number of a member's file is held within plus or minus
    // this; a generation within -1 (none) to the oldest.
    static constexpr int kLargestNumber = 1000000;
    static constexpr int kGenerations = 12;
    // The members a tree lists, all generations together: a few hundred at
    // most.
    static constexpr int kMostMembers = 1000;

    FamilyMemberConfig() = default;
    FamilyMemberConfig(const wstring16& member, ConfigFile* config) : _member(member), _config(config) {}
    virtual ~FamilyMemberConfig() = default;
    FamilyMemberConfig(const FamilyMemberConfig&) = default;
    FamilyMemberConfig& operator=(const FamilyMemberConfig&) = default;

    // The member's configuration as registered now (null when it is not).
    static FamilyMemberConfig Of(const wstring16& member);
    // "CFG_" and the name with a to z upper-cased.
    static wstring16 ConfigName(const wstring16& member);
    // A number of a configuration as an int: truncated toward zero, and
    // held within int whatever the file says (the core's conversion).
    static int NumberToInt(double value) { return MultiType::NumberToInt(value); }

    const wstring16& GetMemberName() const { return _member; }
    ConfigFile* GetConfig() const { return _config; }
    bool HasConfig() const { return _config != nullptr; }

    // --- personal data ---
    wstring16 GetFirstName() const { return Personal(u"firstName"); }
    wstring16 GetMiddleName() const { return Personal(u"middleName"); }
    wstring16 GetLastName() const { return Personal(u"lastName"); }
    wstring16 GetMaidenName() const { return Personal(u"maidenName"); }
    // A date of [personal] as a card shows it: a year of more than four
    // digits is no year of anyone's life; it is told and left out.
    wstring16 GetDate(const wstring16& key) const;
    // First, middle and last name joined by the display text
    // "betweenNameSpace"; a maiden name stands in the last name's place.
    wstring16 GetFullName() const;
    int GetGeneration() const;
    // "gender" is exactly "female" or "male"; any other value is neither.
    bool IsFemale() const { return Personal(u"gender") == u"female"; }
    bool IsMale() const { return Personal(u"gender") == u"male"; }
    Pt GetRootOffset() const;
    // The offset held to the bounds given (each end included), told when
    // held: the offsets that keep the card inside the tree's area.
    Pt GetRootOffset(const Pt& low, const Pt& high) const;
    wstring16 GetGenerationAmbientAnimation() const { return Personal(u"generationAmbientAnimation"); }
    wstring16 GetGenerationAmbientBackgroundAnimation() const
    {
        return Personal(u"generationAmbientBackgroundAnimation");
    }
    wstring16 GetGenerationAmbientMusic() const { return Personal(u"generationAmbientMusic"); }
    wstring16 GetGenerationBackgroundImg() const { return Personal(u"generationBackgroundImg"); }
    wstring16 GetGenerationMusic() const { return Personal(u"generationMusic"); }
    wstring16 GetGenerationButtonImg() const;
    Pt GetGenerationButtonOffset() const;
    wstring16 GetGenerationImg() const { return Personal(u"generationImg"); }

    // --- relations: entries are member names ---
    // Entry n of the series of a kind; empty for any other kind.
    wstring16 ReadRelations(int kind, int n) const;
    wstring16 GetDaughter(int n) const { return ReadRelations(kDaughter, n); }
    wstring16 GetSon(int n) const { return ReadRelations(kSon, n); }
    wstring16 GetHusband(int n) const { return ReadRelations(kHusband, n); }
    // Whether entry 1 of the series is set.
    bool HasFather() const { return !ReadRelations(kFather, 1).empty(); }
    bool HasMother() const { return !ReadRelations(kMother, 1).empty(); }
    bool HasBrother() const { return !ReadRelations(kBrother, 1).empty(); }
    bool HasSister() const { return !ReadRelations(kSister, 1).empty(); }
    bool HasHusband() const { return !ReadRelations(kHusband, 1).empty(); }
    bool HasWife() const { return !ReadRelations(kWife, 1).empty(); }
    int CountRelations(int kind) const;
    int CountSons() const { return CountRelations(kSon); }
    int FindDaughterIndex(const wstring16& name) const { return FindRelation(kDaughter, name); }
    int FindWifeIndex(const wstring16& name) const { return FindRelation(kWife, name); }
    bool HasChild(const wstring16& name) const { return ScanRelation(kDaughter, name) || ScanRelation(kSon, name); }
    bool HasSibling(const wstring16& name) const
    {
        return ScanRelation(kBrother, name) || ScanRelation(kSister, name);
    }
    bool IsFatherOf(const wstring16& name) const { return IsMale() && HasChild(name); }
    bool IsSisterOf(const wstring16& name) const { return IsFemale() && HasSibling(name); }
    bool IsMarriedMan() const { return IsMale() && HasWife(); }
    bool IsMarriedWoman() const { return IsFemale() && HasHusband(); }

    // --- boards ---
    int GetBoardCount() const { return Count(u"orbelboards", u"boardName%d"); }
    wstring16 GetBoardName(int n) const { return Entry(u"orbelboards", u"boardName%d", n); }
    // The index of a board name in the list, 0 when the list ends first.
    int FindBoardIndex(const wstring16& name) const { return FindInList(u"orbelboards", u"boardName%d", name); }
    // The first of the member's boards whose "boardType" in CFG_BOARDS is
    // type; empty when none is, or type is empty.
    wstring16 FindBoardOfType(const wstring16& type) const;
    int GetBoardGenerationNumber(int n) const { return EntryNumber(u"boardGenerationNumber%d", n); }
    int GetBoardHints(int n) const { return EntryNumber(u"boardHints%d", n); }
    int GetSpecialRevealFlag(int n) const { return EntryNumber(u"specialRevealFlag%d", n); }
    Pt GetSpecialRevealPosition(int n) const { return EntryPoint(u"specialRevealPosition%d", n); }
    Pt GetSpecialRevealCenter(int n) const { return EntryPoint(u"specialRevealCenter%d", n); }
    Pt GetPuzzlePieceOffset(int n) const { return EntryPoint(u"puzzlePieceOffset%d", n); }

    // --- the piece a board awards ---
    // The member whose puzzle board n feeds: "puzzle%d", else "backPuzzle%d".
    wstring16 GetPuzzleMember(int n) const;
    // The index of the piece board n awards, 0 for none; remembers whether
    // it belongs to the back puzzle (IsLastAwardBack).
    int GetPuzzlePieceAward(int n) const;
    bool IsLastAwardBack() const { return _lastAwardIsBack; }
    // The image of the piece board n awards, found in the receiving
    // member's own configuration; empty when it awards none.
    wstring16 GetBoardAwardImage(int n) const;

    // --- the picture puzzles ---
    // The picture shown in the portrait's place while the front puzzle is
    // incomplete; empty: the member has no front puzzle.
    wstring16 GetPuzzleBackImage() const { return Text(u"puzzle", u"back"); }
    // Entry n of "img%d" of the front puzzle, or of the back puzzle.
    wstring16 GetPuzzlePieceImage(int n, bool back) const;
    static wstring16 GetMemberPuzzlePieceImage(const wstring16& member, int n, bool back);

    // --- raw reads of the member's own file ---
    wstring16 Text(const wstring16& section, const wstring16& key, const wstring16& def = wstring16()) const;
    int Number(const wstring16& section, const wstring16& key, int def) const;
    Pt Point(const wstring16& section, const wstring16& key, const Pt& def) const;
    // Entry n (1 to 10) of a series; empty outside 1 to 10.
    wstring16 Entry(const wstring16& section, const char16* pattern, int n) const;
    int Count(const wstring16& section, const char16* pattern) const;
    // The list rule: entries are compared before the end is tested, so an
    // empty value finds the first empty entry.
    int FindInList(const wstring16& section, const char16* pattern, const wstring16& value) const;
    // The scan rule: value among the non-empty entries.
    bool Scan(const wstring16& section, const char16* pattern, const wstring16& value) const;

private:
    wstring16 Personal(const char16* key) const { return Text(u"personal", key); }
    int EntryNumber(const char16* pattern, int n) const;
    Pt EntryPoint(const char16* pattern, int n) const;
    int FindRelation(int kind, const wstring16& name) const;
    bool ScanRelation(int kind, const wstring16& name) const;
    static wstring16 Key(const char16* pattern, int n);

    wstring16 _member;
    ConfigFile* _config = nullptr;       // the registry's; null when not registered
    mutable bool _lastAwardIsBack = false;
};
