/*
 * Reads a boards configuration, applies the rules of a playable board to it and collects what
 * breaks them as findings. Run opens the configuration and gathers the board sections, then checks
 * them singly and as a set. Values are searched for through a board's own section, its type's and
 * the standard type's. The layout becomes a grid of codes, column first with row 0 at the bottom,
 * and the column rules run only when its rows are complete. Required keys come from running the
 * real board loader on a recording view. The checks need the opened configuration, so they work
 * only while Run is active.
 */
#include "BoardLint.h"

#include <algorithm>
#include <cstdio>

#include "LintConfig.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardConfigFile.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelGame.h"
#include "board/OrbelItemType.h"
#include "core/ConfigFile.h"

namespace {

const std::string kStandardType = "boardtype_standard";
const std::string kLimitedType = "boardtype_limitedorbels";

// The board loader's view of the definitions that notes every key it reads
// as required ("NoDefault") and finds in no section.
class RequiredKeyRecorder : public OrbelBoardConfig {
public:
    // The file is borrowed, not owned, and has to outlive the recorder.
    explicit RequiredKeyRecorder(ConfigFile* file) : _file(file), _inner(file) {}

    wstring16 Value(const wstring16& section, const wstring16& key, const wstring16& defaultText) override
    {
        // Answering "0" instead of passing the request on lets the loader continue, so one load
        // gathers the missing keys together rather than stopping at the first.
        if (defaultText == u"NoDefault" && !_file->ValueExists(section, key)) {
            _missing.push_back(Debug::WS2S(key));
            return u"0";
        }
        return _inner.Value(section, key, defaultText);
    }
    // Colours and points go straight through: a missing one is not recorded, because only text
    // requests carry the "NoDefault" mark that is tested here.
    Color ValueAsColor(const wstring16& section, const wstring16& key, const Color& defaultColor) override
    {
        return _inner.ValueAsColor(section, key, defaultColor);
    }
    Pt ValueAsPoint(const wstring16& section, const wstring16& key, const Pt& defaultPoint) override
    {
        return _inner.ValueAsPoint(section, key, defaultPoint);
    }
    wstring16 Describe() const override { return _inner.Describe(); }

    const std::vector<std::string>& Missing() const { return _missing; }

private:
    ConfigFile* _file;
    OrbelBoardConfigFile _inner;
    std::vector<std::string> _missing;
};

// Rows are numbered by one hexadecimal digit, so row 9 is "row9" and row 10 is "rowa". The row
// must lie in 0..10, the range of the digit string.
std::string RowKey(int row)
{
    static const char* kHex = "0123456789a";
    return std::string("row") + kHex[row];
}

std::string ItemTypeKey(int n) { return "item" + std::to_string(n) + "type"; }

// Blocking cells let nothing fall through them. Held cells keep their own item in place, which
// also starves what lies under them, but two held cells may be stacked because the lower one waits
// for nothing.
bool IsBlocking(int code) { return code == 4 || code == 6 || code == 7 || code == 11; }
bool IsHeld(int code) { return code == 2 || code == 3 || code == 5; }   // buried or frozen: never falls
bool NoSpace(int code) { return code == 0 || code == 9; }

// Gives the words for a finding about a blocking or held cell. Codes outside those two groups get
// the neutral default.
const char* CellName(int code)
{
    switch (code) {
    case 2: return "a buried cell";
    case 3: return "a deep buried cell";
    case 4: return "a monkey trap";
    case 5: return "an ice cell";
    case 6: return "a basket";
    case 7: return "a goal lock";
    case 11: return "a padlock";
    default: return "a cell";
    }
}

bool Holds(const std::vector<int>& items, int type)
{
    return std::find(items.begin(), items.end(), type) != items.end();
}

std::string Column(int c) { return "column " + std::to_string(c); }

}  // namespace

BoardLint::BoardLint(const std::string& gameFolder, const std::string& boardsFile,
                     const std::vector<std::string>& configurations)
    : _game(gameFolder), _file(boardsFile), _configurations(configurations)
{
}

void BoardLint::Add(const std::string& section, const std::string& key, const std::string& problem)
{
    _findings.push_back(LintFinding{_file, section, key, problem});
}

// Starts from an empty list, so a second call does not repeat the findings of the first. The
// configuration lives on this call's stack and _boards only points at it, which is why the pointer
// is cleared before returning.
std::vector<LintFinding> BoardLint::Run()
{
    _findings.clear();
    LintConfig boards(_game, _file);
    _boards = &boards;
    std::vector<std::string> names;
    // A section counts as a board unless it is the "boards" list or its name starts with the ten
    // characters "boardtype_".
    for (const std::string& section : boards.Sections())
        if (section != "boards" && section.compare(0, 10, "boardtype_") != 0) names.push_back(section);
    for (const std::string& board : names) CheckBoard(board);
    CheckTotal(names);
    // Must come before _boards is cleared, since the reveals read the layouts of the boards
    // through Lookup.
    CheckReveals(names);
    _boards = nullptr;
    return _findings;
}

// Returns false and leaves value untouched when none of the sections has the key. The first
// section that has it wins, even if the value there is empty.
bool BoardLint::Lookup(const std::string& board, const std::string& key, std::string& value) const
{
    const std::string type = _boards->Raw(board, "boardType");
    for (const std::string& section : {board, type, kStandardType}) {
        // A board without a boardType gives an empty section name here, which is skipped, so the
        // search goes from the board straight to the standard type.
        if (section.empty() || !_boards->Has(section, key)) continue;
        value = _boards->Raw(section, key);
        return true;
    }
    return false;
}

// The absent value is returned only when no section has the key. Callers choose it to suit their
// rule: -1 for a goal makes a missing one recognisable, while 160 for the timer ticks makes a
// missing one pass.
double BoardLint::Number(const std::string& board, const std::string& key, double absent) const
{
    std::string value;
    return Lookup(board, key, value) ? OrbelBoardConfig::ToNumber(Debug::S2WS(value)) : absent;
}

void BoardLint::CheckBoard(const std::string& board)
{
    const std::string type = _boards->Raw(board, "boardType");
    if (type.empty()) {
        Add(board, "boardType", "missing");
    } else if (type != kStandardType && _boards->Keys(type).empty()) {
        Add(board, "boardType", type + " is no board type section of the file");
    }
    std::string text;
    if (!Lookup(board, "name2", text)) Add(board, "name2", "missing: the board has no title");
    for (const std::string key : {"boardGoal", "boardGoalExpert"}) {
        const double goal = Number(board, key, -1);
        // The expert goal is optional: left out, it reads as -1 and is skipped, while a missing
        // boardGoal also reads as -1 and is reported below.
        if (goal == -1 && std::string(key) == "boardGoalExpert") continue;
        if (goal != 1 && goal != 2) Add(board, key, "must be 1 or 2: no other goal can be completed");
    }
    std::vector<int> items;
    CheckItems(board, items);
    int codes[kColumns][kRows] = {};
    // The column rules compare cells with their neighbours, so a missing or wrongly sized row
    // would only cause follow-up findings. The item and limit checks do not need the grid and run
    // regardless.
    if (Layout(board, codes, true)) CheckLayout(board, items, codes);
    CheckLimits(board, items);
    CheckRequiredKeys(board);
}

// Fills codes from the row texts and returns whether all rows are there with thirteen cells. A
// missing row leaves its cells as the caller set them, so callers pass a zeroed grid.
bool BoardLint::Layout(const std::string& board, int codes[kColumns][kRows], bool report)
{
    bool sound = true;
    for (int r = 0; r < kRows; ++r) {
        std::string row;
        if (!Lookup(board, RowKey(r), row)) {
            if (report) Add(board, RowKey(r), "missing");
            sound = false;
            continue;
        }
        if (row.size() != kColumns) {
            if (report) Add(board, RowKey(r), "has " + std::to_string(row.size()) + " cells, not 13");
            sound = false;
        }
        for (int c = 0; c < kColumns; ++c) {
            // A row that is too short is filled up with '0', and characters past the thirteenth
            // are ignored. An 11-character row thus gets '0' in columns 11 and 12.
            const char ch = c < static_cast<int>(row.size()) ? row[c] : '0';
            const int code = OrbelBoard::LayoutCode(static_cast<char16>(ch));
            codes[c][r] = code;
            const bool known = (ch >= '0' && ch <= '9') || ch == 'A' || ch == 'a' || ch == 'B' || ch == 'b';
            // The code is stored before this test, so a silent call still fills the grid. An
            // unknown character is reported but does not make the layout unsound.
            if (!report) continue;
            if (!known)
                Add(board, RowKey(r), Column(c) + ": '" + std::string(1, ch) + "' makes a space without a kind, which never counts or swaps");
            else if (code == 8)
                Add(board, RowKey(r), Column(c) + ": tunnels have no images");
        }
    }
    return sound;
}

// Collects the item types in order, stopping at the first number whose type is absent or below 1.
// Position i in items therefore stands for key item(i+1)type, which CheckLimits relies on to name
// the key.
void BoardLint::CheckItems(const std::string& board, std::vector<int>& items)
{
    int end = 0;   // the first definition the loader does not read
    for (int n = 1; n <= 8; ++n) {
        const double type = Number(board, ItemTypeKey(n), 0);
        if (type < 1) {
            end = n;
            break;
        }
        items.push_back(static_cast<int>(type));
    }
    if (items.empty()) Add(board, ItemTypeKey(1), "missing: the board has no items");
    // All eight definitions were read, so nothing can lie beyond the end of the list.
    if (end == 0) return;
    std::string value;
    // With item1type, item2type and item4type set, the list ends at 3 and item4type is reported as
    // never read.
    for (int n = end + 1; n <= 8; ++n)
        if (Lookup(board, ItemTypeKey(n), value))
            Add(board, ItemTypeKey(n), "is never read: the item list ends at " + ItemTypeKey(end));
}

void BoardLint::CheckLayout(const std::string& board, const std::vector<int>& items, int codes[kColumns][kRows])
{
    int firstRow[12];   // by layout code 0..11: the lowest row holding it, -1 for none
    // The rows kept here only give a finding its place. The scan runs column by column, so the row
    // comes from the leftmost column holding the code.
    for (int& row : firstRow) row = -1;
    for (int c = 0; c < kColumns; ++c) {
        // A column without spaces keeps low at 11 and high at -1, so the gap test cannot be true
        // for it.
        int low = kRows, high = -1;
        for (int r = 0; r < kRows; ++r)
            if (!NoSpace(codes[c][r])) {
                low = std::min(low, r);
                high = std::max(high, r);
            }
        for (int r = 0; r < kRows; ++r) {
            const int code = codes[c][r];
            if (code < 12 && firstRow[code] < 0) firstRow[code] = r;
            if (r > low && r < high && NoSpace(code))
                Add(board, RowKey(r), Column(c) + " has a gap between its spaces: nothing falls across it");
            // A hole passes only if it lies under the lowest space and the cells between are holes
            // too. With spaces from row 2 up, holes in rows 0 and 1 pass, but a hole in row 0
            // under an empty row 1 is reported.
            if (code == 9) {
                bool below = r < low;
                for (int k = r + 1; below && k < low; ++k) below = codes[c][k] == 9;
                if (!below) Add(board, RowKey(r), Column(c) + ": a hole must lie directly below its column's spaces");
            }
            if (NoSpace(code) || (!IsBlocking(code) && !IsHeld(code))) continue;
            // Nothing falls through a blocking cell, and frozen or buried items
            // never fall: what lies below must not wait for items.
            for (int k = 0; k < r; ++k) {
                const int under = codes[c][k];
                // Missing cells, blocking cells and held cells under a held one wait for nothing.
                // A basket above an ice cell is still reported, since the basket is not a held
                // cell. The break below limits this to one finding per upper cell.
                if (NoSpace(under) || IsBlocking(under) || (IsHeld(code) && IsHeld(under))) continue;
                Add(board, RowKey(r), Column(c) + ": " + CellName(code) + " stands above a space that then never receives items");
                break;
            }
        }
    }
    struct Need {
        int code;
        int type;
        const char* what;
    };
    // The codes index firstRow, so an entry added here must use a layout code below 12.
    static const Need kNeeds[] = {{11, ItemKey, "padlocks need brass keys (type 31)"},
                                  {4, ItemMonkey, "monkey traps need monkeys (type 18)"},
                                  {6, ItemDelicate, "baskets need glass baubles (type 24)"}};
    for (const Need& need : kNeeds)
        if (firstRow[need.code] >= 0 && !Holds(items, need.type))
            Add(board, RowKey(firstRow[need.code]), std::string(need.what) + " in the item list");
    if (firstRow[9] >= 0 && !Holds(items, ItemWhitePearl))
        Add(board, RowKey(firstRow[9]), "holes need white pearls (type 22) in the item list");
    if (firstRow[7] >= 0) {
        const int extra = static_cast<int>(Number(board, "extraGoal", 0));
        // Each goal has its own coin: extraGoal 1 with only silver coins in the item list does not
        // open the locks.
        const bool opens = (extra == 1 && Holds(items, ItemGoldCoin)) || (extra == 6 && Holds(items, ItemSilverCoin));
        if (!opens)
            Add(board, "extraGoal",
                "goal locks need extraGoal 1 with gold coins (type 1) or extraGoal 6 with silver coins (type 19)");
    }
}

void BoardLint::CheckLimits(const std::string& board, const std::vector<int>& items)
{
    const std::string type = _boards->Raw(board, "boardType");
    if (type == kLimitedType)
        for (size_t i = 0; i < items.size(); ++i)
            if (IsCoinType(items[i]))
                Add(board, ItemTypeKey(static_cast<int>(i) + 1), "coins on a board of limited items appear in its first fill");
    if (Number(board, "timerEnabled", 0) != 0) {
        if (Number(board, "orbelBoardPanelEnabled", 0) == 0)
            Add(board, "timerEnabled", "needs orbelBoardPanelEnabled=1: without the side panel the timer is switched off");
        for (const std::string key : {"time", "timeExpert"}) {
            std::string value;
            const bool present = Lookup(board, key, value);
            // The normal time must be given and positive. The expert time is judged only where
            // some section sets it, so leaving it out is accepted.
            if ((present || key == "time") && Number(board, key, 0) <= 0) Add(board, key, "a timed board needs a time above 0");
        }
        if (Number(board, "orbelTimerTicks", 160) == 0) Add(board, "orbelTimerTicks", "must not be 0: the timer divides by it");
    }
    if (Holds(items, ItemExclusive)) {
        if (Number(board, "boardGoal", 0) != 1) Add(board, "boardGoal", "sunstone orbels (type 27) need goal 1");
        // A missing expert goal reads as 1 and passes; only an explicit 2 is reported.
        if (Number(board, "boardGoalExpert", 1) == 2)
            Add(board, "boardGoalExpert", "sunstone orbels (type 27) need goal 1: under goal 2 other runs undo the silver");
    }
}

// Constructs a real board from the definitions with a plain owner and lets its loading ask for
// keys, so the rule follows the loader instead of a copied key list.
void BoardLint::CheckRequiredKeys(const std::string& board)
{
    OrbelBoardInterface owner;
    OrbelGame game(&owner, nullptr, OrbelGame::AllImages());
    RequiredKeyRecorder recorder(_boards->Engine());
    OrbelBoard loaded(&game, &recorder, Debug::S2WS(board), 2, &owner, 1);
    std::vector<std::string> missing = recorder.Missing();
    // The loader may ask for a key more than once. Sorting brings repeats together for unique, so
    // each key is reported once per board.
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    for (const std::string& key : missing) Add(board, key, "missing: the board loader requires it (put it in " + kStandardType + ")");
}

void BoardLint::CheckTotal(const std::vector<std::string>& boards)
{
    int played = 0;
    // Adds one for a board whose boardTutorial is absent or 0. Three boards with one marked as a
    // lesson give 2.
    for (const std::string& board : boards) played += Number(board, "boardTutorial", 0) == 0;
    if (!_boards->Has("boards", "total")) {
        Add("boards", "total", "missing");
        return;
    }
    const double total = OrbelBoardConfig::ToNumber(Debug::S2WS(_boards->Raw("boards", "total")));
    if (total != played)
        Add("boards", "total", "is " + _boards->Raw("boards", "total") + ", but " + std::to_string(played) +
                                   " boards are not lessons");
}

// Follows the boardName series of a configuration up to its first empty entry, at most 99.
// Findings go to that configuration's file, which is why they bypass Add, whose findings name the
// boards file.
void BoardLint::CheckReveals(const std::vector<std::string>& boards)
{
    for (const std::string& file : _configurations) {
        LintConfig member(_game, file);
        if (member.Keys("orbelboards").empty()) continue;
        for (int n = 1; n <= 99; ++n) {
            const std::string index = std::to_string(n);
            const std::string board = member.Raw("orbelboards", "boardName" + index);
            if (board.empty()) break;
            const std::string flag = member.Raw("orbelboards", "specialRevealFlag" + index);
            if (flag.empty() || OrbelBoardConfig::ToNumber(Debug::S2WS(flag)) == 0) continue;
            const std::string key = "specialRevealPosition" + index;
            auto add = [&](const std::string& problem) { _findings.push_back(LintFinding{file, "orbelboards", key, problem}); };
            if (std::find(boards.begin(), boards.end(), board) == boards.end()) {
                add("boardName" + index + " " + board + " is no board");
                continue;
            }
            int row = 0, column = 0;
            // The text is row first, then column; both numbers must be read, so "3" alone is
            // reported.
            if (std::sscanf(member.Raw("orbelboards", key).c_str(), "%d,%d", &row, &column) != 2) {
                add("missing or not a point: the reveal needs the block's first row and column");
                continue;
            }
            int codes[kColumns][kRows] = {};
            // The result is ignored on purpose of the zeroed grid: rows that are missing count as
            // no spaces, and CheckBoard has already reported them.
            Layout(board, codes, false);
            // The corner is checked against the grid before any cell is read. Row 6, column 8 is
            // the furthest that fits, reaching row 10 and column 12; the loops stop at the first
            // cell without a space.
            bool inside = row >= 0 && column >= 0 && row + 4 < kRows && column + 4 < kColumns;
            for (int r = row; inside && r < row + 5; ++r)
                for (int c = column; inside && c < column + 5; ++c) inside = !NoSpace(codes[c][r]);
            if (!inside)
                add("the 5 x 5 block from row " + std::to_string(row) + ", column " + std::to_string(column) + " of " +
                    board + " is not all spaces");
        }
    }
}
