/*
 * Checks that the family tree's game can be played to its end, by cross-checking the
 * configurations and then simulating the progress. The tree gives the members, and each member's
 * configuration gives its boards, puzzle pictures and awarded pieces. These lists are complete
 * before the checks start, because a board may award a piece to another member. The walk then goes
 * from the highest generation number down, asks the win callback about the boards it plays, and
 * records which pieces were placed. Configurations are opened by registered name and kept, and all
 * problems go into one list of findings.
 */
#include "CompletionWalk.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>

#include "LintConfig.h"

namespace fs = std::filesystem;

namespace {

// The member and board series of a member's configuration run from 1 to 10.
constexpr int kSeriesLength = 10;
// A generation story has three scenes; the lose dialog four consoling texts.
constexpr int kStoryScenes = 3;
constexpr int kLoseTexts = 4;
// Expert mode opens the final set when all but six boards of both modes are won.
constexpr int kFinalSetLimit = 6;

// Registered searches these in this order, and the first section with a non-empty entry wins.
const char* const kRegistrationSections[] = {"FirstCfg", "FirstCfgs", "Cfgs"};

// Texts the preview, the card and the lose dialog ask for by fixed names.
const char* const kFixedTexts[] = {
    "HighScore", "YourBest", "HighScoreBy", "PreviewScoreComma", "Score", "BoardNameSeperator", "BoardTitle",
    "PreviewTotalScore", "betweenNameSpace", "LifeSpanHyphen", "LifeSpanCharPad", "MaidenNameOpenParenthesis",
    "MaidenNameCloseParenthesis", "titleBio", "titleBirthDate", "titleBirthPlace", "titleDeathDate",
    "titleMarriageDate", "titleSpouse", "Lose_Add10Swaps", "Lose_Add15Swaps", "Lose_Add20Swaps", "Lose_Add25Swaps",
    "Lose_PlayWithLotsOfSwaps", "Lose_Add1ExtraRows", "Lose_Add2ExtraRows", "Lose_Add3ExtraRows",
    "Lose_Add4ExtraRows", "Lose_PlayWithLotsOfExtraRows", "Lose_Add2Minutes", "Lose_Add3Minutes",
    "Lose_Add4Minutes", "Lose_Add5Minutes", "Lose_PlayWithLotsOfTime",
};

// The sign-in book's messages; the first three name the player once.
const char* const kBookMessages[] = {"DeletePlayer", "DeleteLastPlayer", "NameInUse", "NameRequired", "BlankName"};
// CheckTexts compares a message's position with this number, so a message that names the player
// has to be placed among the first ones and counted here.
constexpr int kBookMessagesWithName = 3;

// The message boxes the game screen opens, each with its title.
const char* const kMessageBoxes[] = {"losedialog", "restartboard", "returntofamilytree", "returntomainmenu",
                                     "quitconfirmation"};

// The pictures of a member's configuration that must be registered images.
const std::pair<const char*, const char*> kMemberImages[] = {
    {"personal", "img"},     {"personal", "backImg"}, {"personal", "generationImg"},
    {"personal", "generationButtonImg"}, {"personal", "generationBackgroundImg"}, {"puzzle", "back"},
    {"backpuzzle", "back"},  {"backpuzzle", "img"},
};

// Names of the code's that look like hint names but name something else:
// the player file's section of the hints already shown.
const char* const kNotHints[] = {"hintswasshown"};

// Cuts off the fraction, so "3.9" gives 3. Empty text and text that is no number give 0, which
// callers treat the same as an absent key.
int Number(const std::string& text)
{
    return int(std::strtod(text.c_str(), nullptr));
}

// Changes only the letters a to z, whatever the locale. Member names go through it to form the
// registered name: a member "sorelle" is looked up as CFG_SORELLE.
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// Builds the numbered keys of the configurations: "boardName" and 3 give "boardName3".
std::string Series(const char* key, int n)
{
    return key + std::to_string(n);
}

std::string PieceText(const std::string& member, bool back, int index)
{
    return std::string(back ? "back" : "front") + " piece " + std::to_string(index) + " of " + member;
}

}  // namespace

// The win callback gets a board's name and a text to fill with the reason when it answers false.
// An empty source folder turns off the checks that search the code for texts and hints.
CompletionWalk::CompletionWalk(const std::string& gameFolder, const std::string& sourceFolder, BoardWin win)
    : _game(gameFolder), _source(sourceFolder), _win(std::move(win))
{
}

// Defined here because deleting the kept configurations needs the full LintConfig type, which is
// included above.
CompletionWalk::~CompletionWalk() = default;

// The order matters: the members must be listed before they are loaded, and all of them loaded
// before the checks, since PieceImage looks into the lists of whichever member a piece belongs to.
// Without a usable tree there is nothing further to check, and only the findings so far are
// returned.
std::vector<LintFinding> CompletionWalk::Run()
{
    _findings.clear();
    if (!LoadTree()) return _findings;
    for (Member& m : _members) LoadMember(m);
    CheckGenerationLists();
    CheckAwards();
    CheckTexts();
    CheckHints();
    WalkGenerations();
    return _findings;
}

void CompletionWalk::Add(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& problem)
{
    _findings.push_back({file, section, key, problem});
}

// Gives the path under which a configuration is registered, or an empty string if it is not.
std::string CompletionWalk::Registered(const std::string& name) const
{
    LintConfig configs(_game, "cfg/configs.cfg");
    for (const char* section : kRegistrationSections) {
        const std::string value = configs.Raw(section, name);
        // Only the part before the first comma is the path. Without a comma, find returns npos and
        // substr keeps the whole value.
        if (!value.empty()) return value.substr(0, value.find(','));
    }
    return std::string();
}

// Returns null if the name is not registered or its file is not there. The result stays owned by
// _configs, so callers may keep the pointer while this object lives but must not delete it.
LintConfig* CompletionWalk::Open(const std::string& name)
{
    auto it = _configs.find(name);
    if (it != _configs.end()) return it->second.get();
    const std::string path = Registered(name);
    std::unique_ptr<LintConfig> config;
    if (!path.empty() && fs::is_regular_file(fs::path(_game) / path)) config = std::make_unique<LintConfig>(_game, path);
    // A failure is stored as a null entry too, so the next request for the same name is answered
    // from the map without looking at the disk again.
    return (_configs[name] = std::move(config)).get();
}

// Lists the members in the tree's order and returns whether at least one is usable. An entry that
// is empty, repeated or without a configuration is reported and left out, and the loop goes on
// with the next number.
bool CompletionWalk::LoadTree()
{
    LintConfig* tree = Open("CFG_FAMILYTREE");
    if (!tree) {
        Add("cfg/configs.cfg", "Cfgs", "CFG_FAMILYTREE", "the family tree's configuration is not there");
        return false;
    }
    const std::string file = Registered("CFG_FAMILYTREE");
    const int count = Number(tree->Raw("tree", "numNodes"));
    if (count < 1) Add(file, "tree", "numNodes", "the tree holds no members");
    for (int n = 1; n <= count; ++n) {
        const std::string name = tree->Raw("nodes", std::to_string(n));
        if (name.empty()) {
            Add(file, "nodes", std::to_string(n), "no member is listed here");
            continue;
        }
        if (_byName.count(name)) {
            Add(file, "nodes", std::to_string(n), name + " is listed twice");
            continue;
        }
        Member m;
        m.name = name;
        m.file = Registered("CFG_" + Upper(name));
        m.starting = Number(tree->Raw("startingNodes", name)) != 0;
        // LoadMember dereferences the result of this same Open without a test, so a member whose
        // configuration cannot be opened must not enter the list.
        if (m.file.empty() || !Open("CFG_" + Upper(name))) {
            Add(file, "nodes", std::to_string(n), name + " has no configuration CFG_" + Upper(name));
            continue;
        }
        // The size before the push is the new member's index. The two lines belong together:
        // _byName has to keep pointing at the right position in _members.
        _byName[name] = _members.size();
        _members.push_back(m);
    }
    // Looks at the names alone, so a leftover entry is reported even if its value is 0.
    for (const std::string& name : tree->Keys("startingNodes"))
        if (!_byName.count(name)) Add(file, "startingNodes", name, name + " is no member of the tree");
    return !_members.empty();
}

// Fills the member's generation, boards and puzzle pictures from its own configuration. Problems
// are reported, but the member stays in the list, so later checks must cope with partly filled
// data.
void CompletionWalk::LoadMember(Member& m)
{
    LintConfig& cfg = *Open("CFG_" + Upper(m.name));
    LintConfig* boards = Open("CFG_BOARDS");
    // A missing generation becomes -1. The list checks and the walk skip generations below 1, so
    // such a member is reported here and then left out there.
    m.generation = Number(cfg.Raw("personal", "generation").empty() ? "-1" : cfg.Raw("personal", "generation"));
    if (m.generation < 1) Add(m.file, "personal", "generation", m.name + " has no generation");
    // The board value through the board's type section and the standard one.
    auto boardValue = [&](const std::string& board, const std::string& key) {
        // Uses boards without a test, so the lambda may be called only where the boards'
        // configuration is known to be open, as in the else branch below.
        const std::string type = boards->Has(board, "boardType") ? boards->Raw(board, "boardType") : "boardtype_standard";
        for (const std::string& section : {board, type, std::string("boardtype_standard")})
            if (boards->Has(section, key)) return boards->Raw(section, key);
        return std::string();
    };
    for (int n = 1; n <= kSeriesLength; ++n) {
        const std::string name = cfg.Raw("orbelboards", Series("boardName", n));
        // The series ends at the first empty name: with boardName1, boardName2 and boardName4 set,
        // only two boards are read.
        if (name.empty()) break;
        Board b;
        b.name = name;
        b.index = n;
        b.hints = Number(cfg.Raw("orbelboards", Series("boardHints", n)));
        const std::string front = cfg.Raw("orbelboards", Series("puzzle", n));
        b.award.member = front.empty() ? cfg.Raw("orbelboards", Series("backPuzzle", n)) : front;
        b.award.index = Number(cfg.Raw("orbelboards", Series("puzzlePiece", n)));
        // The front piece has precedence. With puzzlePiece absent and backPuzzlePiece at 4, the
        // award is back piece 4; with both absent the index stays 0, which means no piece.
        if (b.award.index == 0) {
            b.award.index = Number(cfg.Raw("orbelboards", Series("backPuzzlePiece", n)));
            b.award.back = b.award.index != 0;
        }
        if (!boards || boards->Keys(name).empty()) {
            Add(m.file, "orbelboards", Series("boardName", n), "board " + name + " is not in the boards' configuration");
        } else {
            b.locked = Number(boardValue(name, "lockedUntilAnotherBoardIsPlayed")) != 0;
            if (b.hints > 0 && Number(boardValue(name, "boardTutorial")) == 0)
                Add(m.file, "orbelboards", Series("boardHints", n), name + " has hints but is no tutorial board");
        }
        // A board that is not in the definitions is kept all the same, so its award is still
        // checked and the walk still tries it.
        m.boards.push_back(b);
    }
    // A puzzle without its "back" picture counts as complete: it takes no piece.
    auto pieces = [&](const char* section, std::vector<std::string>& out) {
        if (cfg.Raw(section, "back").empty()) return;
        for (int n = 1; n <= kSeriesLength; ++n) {
            const std::string image = cfg.Raw(section, Series("img", n));
            // A gap ends the puzzle, which keeps the position in the list one below the picture's
            // number: img1 is at 0. PieceImage and the checks of the pieces rely on this.
            if (image.empty()) break;
            out.push_back(image);
        }
    };
    pieces("puzzle", m.front);
    pieces("backpuzzle", m.back);
    // The pictures the card, its back, its strip and its boards' screen show.
    LintConfig* images = Open("CFG_IMAGES");
    for (const auto& [section, key] : kMemberImages) {
        const std::string image = cfg.Raw(section, key);
        if (image.empty()) continue;
        bool registered = false;
        // Any image group will do here, unlike the puzzle pieces, which CheckAwards wants among
        // the game images. If the image configuration is not there, no group is searched and each
        // picture named is reported.
        for (const std::string& group : images ? images->Sections() : std::vector<std::string>())
            registered = registered || images->Has(group, image);
        if (!registered) Add(m.file, section, key, image + " is not a registered image");
    }
}

// Compares the tree's list of each generation with the generation the members themselves give, in
// both directions, so a member moved in only one of the two places is found.
void CompletionWalk::CheckGenerationLists()
{
    LintConfig* tree = Open("CFG_FAMILYTREE");
    const std::string file = Registered("CFG_FAMILYTREE");
    std::set<int> generations;
    for (const Member& m : _members) generations.insert(m.generation);
    for (int g : generations) {
        if (g < 1) continue;
        const std::string section = "nodesGeneration" + std::to_string(g);
        std::vector<std::string> listed;
        // A number without an entry adds an empty name. It belongs to no member, so the loop over
        // the listed names reports it.
        for (int n = 1; n <= Number(tree->Raw(section, "numNodes")); ++n) listed.push_back(tree->Raw(section, std::to_string(n)));
        for (const Member& m : _members) {
            if (m.generation == g && std::find(listed.begin(), listed.end(), m.name) == listed.end())
                Add(file, section, "", m.name + " of generation " + std::to_string(g) + " is not listed");
        }
        for (const std::string& name : listed) {
            auto it = _byName.find(name);
            if (it == _byName.end() || _members[it->second].generation != g)
                Add(file, section, "", name + " is listed but is no member of generation " + std::to_string(g));
        }
    }
}

// Finds the picture a piece stands for. Empty means that there is no such piece: its member is
// unknown, or its index, which counts from 1, is 0 or past the end. The awards and the walk use
// this to decide whether a piece can be placed.
std::string CompletionWalk::PieceImage(const Piece& p) const
{
    auto it = _byName.find(p.member);
    if (it == _byName.end() || p.index < 1) return std::string();
    const std::vector<std::string>& images = p.back ? _members[it->second].back : _members[it->second].front;
    return p.index <= int(images.size()) ? images[p.index - 1] : std::string();
}

// Works from both ends: first from the boards to the pieces they award, then from the pieces to
// the boards that award them. Front and back pieces with the same number are different pieces.
void CompletionWalk::CheckAwards()
{
    LintConfig* images = Open("CFG_IMAGES");
    std::map<Piece, std::vector<std::string>> awardedBy;
    std::map<std::string, std::string> owner;
    for (const Member& m : _members) {
        for (const Board& b : m.boards) {
            const std::string key = Series(b.award.back ? "backPuzzlePiece" : "puzzlePiece", b.index);
            // If the name is already there, emplace changes nothing, so owner still holds the
            // first member and the message can name it.
            if (!owner.emplace(b.name, m.name).second)
                Add(m.file, "orbelboards", Series("boardName", b.index),
                    "board " + b.name + " belongs to " + owner[b.name] + " already");
            if (b.award.index == 0) {
                Add(m.file, "orbelboards", key, "board " + b.name + " awards no piece");
                continue;
            }
            const std::string image = PieceImage(b.award);
            // The picture is empty for an unknown member as well, so this test comes first to give
            // the more exact message. A piece counts as awarded only if its puzzle holds it.
            if (!_byName.count(b.award.member)) {
                Add(m.file, "orbelboards", key, "board " + b.name + " awards a piece to " + b.award.member +
                                                    ", who has no card");
            } else if (image.empty()) {
                Add(m.file, "orbelboards", key, "board " + b.name + " awards " +
                                                    PieceText(b.award.member, b.award.back, b.award.index) +
                                                    ", which that puzzle does not hold");
            } else {
                awardedBy[b.award].push_back(b.name);
                if (!images || !images->Has("gameimages", image))
                    Add(m.file, "orbelboards", key, "piece " + image + " of board " + b.name +
                                                        " is not a game image, so the inventory cannot show it");
            }
        }
    }
    // Every board of the definitions is some member's; the list and the
    // type sections are no boards.
    if (LintConfig* definitions = Open("CFG_BOARDS")) {
        for (const std::string& section : definitions->Sections())
            if (section != "boards" && section.compare(0, 10, "boardtype_") != 0 && !owner.count(section))
                Add(Registered("CFG_BOARDS"), section, "", "the board belongs to no member, so nobody can play it");
    }
    // The boards locked until nearly every board of both modes is won: the
    // game counts all boards won as at least twice the total less six.
    int finalSet = 0;
    LintConfig* boards = Open("CFG_BOARDS");
    // The flag is read from the board's own section only; one set in a type section is not
    // counted.
    for (const Member& m : _members)
        for (const Board& b : m.boards)
            finalSet += boards && Number(boards->Raw(b.name, "oneOfFinalSetOfBoards")) != 0 ? 1 : 0;
    // For T boards the two modes give 2T wins, and the final set opens at 2T - 6. With 7 boards
    // held back in expert mode the others bring only 2T - 7, one too few.
    if (finalSet > kFinalSetLimit)
        Add(Registered("CFG_BOARDS"), "boards", "", std::to_string(finalSet) + " boards are oneOfFinalSetOfBoards; more than " +
                                                        std::to_string(kFinalSetLimit) + " could never open in expert mode");
    for (const Member& m : _members) {
        for (int side = 0; side < 2; ++side) {
            const std::vector<std::string>& list = side ? m.back : m.front;
            for (size_t i = 0; i < list.size(); ++i) {
                const Piece p{m.name, side == 1, int(i) + 1};
                // The lookup adds an empty list for a piece that no board awards, which is what
                // the test for missing awards sees. If more than two boards award a piece, the
                // message names the first two.
                const std::vector<std::string>& by = awardedBy[p];
                const std::string where = "img" + std::to_string(i + 1);
                if (by.empty())
                    Add(m.file, side ? "backpuzzle" : "puzzle", where,
                        PieceText(m.name, side == 1, p.index) + " (" + list[i] + ") is awarded by no board");
                else if (by.size() > 1)
                    Add(m.file, side ? "backpuzzle" : "puzzle", where,
                        PieceText(m.name, side == 1, p.index) + " (" + list[i] + ") is awarded by " + by[0] + " and " +
                            by[1]);
            }
        }
    }
}

// Collects the text keys the game will ask for from fixed lists, the stories, the members and the
// source code, and reports those absent from the [text] section. The sign-in book and the message
// boxes keep their texts in their own configurations and are checked there.
void CompletionWalk::CheckTexts()
{
    LintConfig* strings = Open("CFG_STRINGS");
    if (!strings) {
        Add("cfg/configs.cfg", "FirstCfg", "CFG_STRINGS", "the display texts are not there");
        return;
    }
    const std::string file = Registered("CFG_STRINGS");
    // Only the key's presence is tested, not whether its text is empty.
    auto need = [&](const std::string& key, const std::string& why) {
        if (!strings->Has("text", key)) Add(file, "text", key, "missing: " + why);
    };
    for (const char* key : kFixedTexts) need(key, "the previews, cards and lose dialog show it");
    // The opening and closing stories name their lines in their own Defines.
    for (const char* story : {"CFG_MOVIE_OPENING", "CFG_MOVIE_CLOSING"}) {
        LintConfig* movie = Open(story);
        if (!movie) {
            Add("cfg/configs.cfg", "Cfgs", story, "the story's configuration is not there");
            continue;
        }
        // The lines are numbered from 1: a TEXTNAME of "Intro" with TEXTS at 3 needs Intro1,
        // Intro2 and Intro3.
        const std::string name = movie->Raw("Defines", "TEXTNAME");
        for (int i = 1; i <= Number(movie->Raw("Defines", "TEXTS")); ++i)
            need(name + std::to_string(i), std::string("line ") + std::to_string(i) + " of " + story);
    }
    std::set<int> generations;
    for (const Member& m : _members) {
        // A set, since members share generations and the texts of a generation need checking only
        // once.
        if (m.generation >= 1) generations.insert(m.generation);
        for (const Board& b : m.boards)
            need(m.name + std::to_string(b.index) + "T1", "the story-win line of " + b.name);
    }
    // Stories, lose dialogs and their art are indexed by 14 less the generation.
    for (int g : generations) {
        // Generation 13 gets index 1 and generation 12 gets index 2, so the latter needs
        // Lose2Title, Lose2_1 to Lose2_4 and Story2T1 to Story2T3.
        const std::string i = std::to_string(14 - g);
        const std::string of = " of generation " + std::to_string(g);
        need("Lose" + i + "Title", "the lose dialog's title" + of);
        for (int k = 1; k <= kLoseTexts; ++k) need("Lose" + i + "_" + std::to_string(k), "a lose text" + of);
        for (int s = 1; s <= kStoryScenes; ++s)
            need("Story" + i + "T" + std::to_string(s), "scene " + std::to_string(s) + " of the story" + of);
    }
    // The texts the code asks for by name: GetString(u"Key") and u"(Key)".
    for (const std::string& key : SourceLiterals("GetString\\(u\"([A-Za-z0-9_]+)\""))
        need(key, "the code asks for it");
    // "(null)" matches the pattern for a text key in parentheses but asks for no text.
    for (const std::string& key : SourceLiterals("u\"\\(([A-Za-z0-9_]+)\\)\""))
        if (key != "null") need(key, "the code asks for it");
    // Opened by its path, without a look into the registered configurations.
    LintConfig book(_game, "cfg/Dialogs/SignInBook.cfg");
    for (int k = 0; k < int(std::size(kBookMessages)); ++k) {
        const std::string caption = book.Raw(kBookMessages[k], "Caption");
        if (caption.empty() || book.Raw(kBookMessages[k], "Text").empty())
            Add("cfg/Dialogs/SignInBook.cfg", kBookMessages[k], "", "the sign-in book's message needs a Caption and a Text");
        // Counts the places for the name only as far as needed: 0 for none, 1 if the first and the
        // last "%s" are the same one, 2 for more.
        const size_t names = caption.find("%s") == std::string::npos ? 0 : caption.rfind("%s") == caption.find("%s") ? 1 : 2;
        // An empty caption was reported just above and is not reported a second time for its
        // missing name.
        if (!caption.empty() && names != (k < kBookMessagesWithName ? 1u : 0u))
            Add("cfg/Dialogs/SignInBook.cfg", kBookMessages[k], "Caption",
                k < kBookMessagesWithName ? "must name the player once (%s)" : "names no player");
    }
    LintConfig* boxes = Open("CFG_MESSAGEBOX");
    for (const char* box : kMessageBoxes)
        if (!boxes || boxes->Raw(box, "title").empty())
            Add(Registered("CFG_MESSAGEBOX"), box, "title", "the message box has no title");
}

// Searches the .cpp and .h files under the "game" and "src" folders and returns the distinct texts
// of the pattern's first group, so the pattern must have one. Files are read as plain text, so a
// match inside a comment counts too. Without a source folder the result is empty and the checks
// built on it report nothing.
std::set<std::string> CompletionWalk::SourceLiterals(const std::string& pattern) const
{
    std::set<std::string> found;
    if (_source.empty()) return found;
    const std::regex literal(pattern);
    // The error code makes the folder functions report trouble through it instead of throwing. A
    // folder that is not there is skipped, and an error on the way ends the search of that folder
    // with what was found so far.
    std::error_code error;
    for (const char* folder : {"game", "src"}) {
        const fs::path root = fs::path(_source) / folder;
        if (!fs::is_directory(root, error)) continue;
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
            if (it->path().extension() != ".cpp" && it->path().extension() != ".h") continue;
            std::ifstream in(it->path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string body = text.str();
            for (std::sregex_iterator m(body.begin(), body.end(), literal), stop; m != stop; ++m) found.insert((*m)[1]);
        }
    }
    return found;
}

// Looks for hint names in the code and reports those whose section holds no keys. It works in this
// direction only: a defined hint that the code does not name is not reported.
void CompletionWalk::CheckHints()
{
    LintConfig* hints = Open("CFG_HINTS");
    std::set<std::string> asked = SourceLiterals("u\"(hint[a-z0-9]+)\"");
    // Has to happen before the loop, or these names would be reported as undefined hints.
    for (const char* name : kNotHints) asked.erase(name);
    for (const std::string& name : asked)
        if (!hints || hints->Keys(name).empty())
            Add(hints ? Registered("CFG_HINTS") : "cfg/configs.cfg", name, "", "the code shows this hint; it is not defined");
}

// Plays one board through the callback. A win raises the count that lets locked boards open and
// places the awarded piece if its puzzle holds it; a loss leaves a finding and changes no
// progress.
bool CompletionWalk::PlayBoard(const Member& m, const Board& b)
{
    std::string why;
    if (!_win(b.name, why)) {
        Add(Registered("CFG_BOARDS"), b.name, "", "the board of " + m.name + " is not won: " + why);
        return false;
    }
    ++_won;
    _played.push_back(b.name);
    if (b.award.index > 0 && !PieceImage(b.award).empty()) _placed.insert(b.award);
    return true;
}

// Simulates the shortest way through the tree: in each generation it plays just until the next one
// opens, and only in the last does it try all the boards. It stops at the first generation that is
// not open, since nothing after it could be reached.
void CompletionWalk::WalkGenerations()
{
    int first = 0, last = 0;
    for (const Member& m : _members) {
        if (m.generation < 1) continue;
        first = std::max(first, m.generation);
        // A last of 0 means that none has been seen yet, which is unambiguous because generations
        // below 1 are skipped.
        last = last == 0 ? m.generation : std::min(last, m.generation);
        // Several members may start the game in one generation; the insert succeeds only for the
        // first, so _opened lists that generation once.
        if (m.starting && _open.insert(m.generation).second) _opened.push_back(m.generation);
    }
    if (_open.empty()) {
        Add(Registered("CFG_FAMILYTREE"), "startingNodes", "", "no member starts the game");
        return;
    }
    // Generations are numbered downwards: winning a board of generation g
    // opens g - 1, up to the last (lowest) generation.
    for (int g = first; g >= last; --g) {
        // The highest generation can be opened only by a starting member. A number without members
        // also stops the walk: with generations 5 and 3, winning in 5 opens 4, but 4 has no board
        // to open 3, which is then reported.
        if (!_open.count(g)) {
            Add(Registered("CFG_FAMILYTREE"), "nodesGeneration" + std::to_string(g), "",
                "generation " + std::to_string(g) + " never opens: no board won in generation " +
                    std::to_string(g + 1) + " opens it");
            return;
        }
        bool opensNext = false;
        for (const Member& m : _members) {
            if (m.generation != g) continue;
            // Locked boards wait until the player has won some board.
            std::vector<const Board*> order;
            // Taking the unlocked boards first gives the member's locked ones the best chance of
            // finding a win before them.
            for (const Board& b : m.boards) if (!b.locked) order.push_back(&b);
            for (const Board& b : m.boards) if (b.locked) order.push_back(&b);
            for (const Board* b : order) {
                // Once the next generation is open, the remaining boards are not played, nor are
                // those of the generation's other members. The last generation has nothing to open
                // and plays on, because its boards must fill the tablet.
                if (g > last && opensNext) break;
                if (b->locked && _won == 0) {
                    Add(m.file, "orbelboards", Series("boardName", b->index),
                        b->name + " stays locked: no other board can be won before it");
                    continue;
                }
                if (!PlayBoard(m, *b)) continue;
                // A tutorial opens nothing, except that a starting member's
                // piece opens the generation above once it lands.
                const bool landed = b->award.index > 0 && !PieceImage(b->award).empty();
                // A board with hints is a tutorial and normally opens nothing. One of a starting
                // member does if its award is a piece that the puzzle really holds; an award past
                // the end of the puzzle does not count.
                if (b->hints == 0 || (m.starting && landed)) opensNext = true;
            }
        }
        // Opens the generation only after all members of this one were visited. A failed insert
        // means that it was open already, for instance through a starting member, and keeps
        // _opened free of repeats.
        if (g > last && opensNext && _open.insert(g - 1).second) _opened.push_back(g - 1);
    }
    // The last generation's back puzzles (the tablet) must fill from the
    // boards won there: that starts the congratulation.
    bool tablet = false;
    // Checks against the pieces the walk placed, not those merely awarded, so a lost board in the
    // last generation also shows up here through its missing piece.
    for (const Member& m : _members) {
        if (m.generation != last || m.back.empty()) continue;
        tablet = true;
        for (size_t i = 0; i < m.back.size(); ++i)
            if (!_placed.count({m.name, true, int(i) + 1}))
                Add(m.file, "backpuzzle", "img" + std::to_string(i + 1),
                    "the walk never places " + PieceText(m.name, true, int(i) + 1) + " (" + m.back[i] + ")");
    }
    // Without any back puzzle in the last generation the loop above checks nothing, so this case
    // needs its own finding.
    if (!tablet)
        Add(Registered("CFG_FAMILYTREE"), "nodesGeneration" + std::to_string(last), "",
            "no member of the last generation has a back puzzle to complete the game");
}
