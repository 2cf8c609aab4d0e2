// The completion walk over the built game folder, played with the solver,
// and over a small fixture family of three generations with one planted gap
// in each case.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "BoardSolver.h"
#include "BoardSource.h"
#include "BoardTable.h"
#include "CompletionWalk.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// One finding a line, for the failure messages; no findings give an empty text.
std::string Report(const std::vector<LintFinding>& findings)
{
    std::string text;
    for (const LintFinding& f : findings) text += f.ToText() + "\n";
    return text;
}

// Three generations: the root (12, starting) with a lesson and a board
// locked until another is won, both awarding her father's two pieces; her
// father (11), whose boards award the front pieces of the last member; the
// last member (10), whose own boards award his back puzzle.
class FamilyFixture {
public:
    // Builds the whole family in memory, applies the changes there and then writes the files, so a
    // test states just what differs from the complete family. Changes are keyed by paths below the
    // game folder, sources by paths below the source folder. With both left out the family has no
    // gap.
    explicit FamilyFixture(const std::map<std::string, std::string>& changes = {},
                           const std::map<std::string, std::string>& sources = {})
    {
        // Some texts are read from the built game folder, so the fixture needs that folder even
        // though its family is its own.
        const std::string shipped = GAME_DIR;
        // Every piece has exactly one board that awards it: root1 and root2 give Pa's pieces 1 and
        // 2, pa1 and pa2 give Top's front pieces 1 and 2, top1 and top2 give Top's back pieces 1
        // and 2. Whoever adds a board here has to list it with its member, define it in the
        // boards' configuration and give it a story-win line, or the walk of the unchanged family
        // reports findings.
        std::map<std::string, std::string> files = {
            {"cfg/configs.cfg",
             "[FirstCfg]\nCFG_STRINGS=cfg/text/strings.cfg\n[Cfgs]\nCFG_IMAGES=cfg/res/images.cfg\n"
             "CFG_BOARDS=cfg/boards/boards.cfg,delay\nCFG_FAMILYTREE=cfg/familytree/familytree.cfg\n"
             "CFG_HINTS=cfg/hints/hints.cfg,delay\nCFG_MESSAGEBOX=cfg/dialogs/messagebox.cfg\n"
             "CFG_MOVIE_OPENING=cfg/stories/opening.cfg,delay\nCFG_MOVIE_CLOSING=cfg/stories/closing.cfg,delay\n"
             "CFG_ROOT=cfg/members/Root.cfg,delay\nCFG_PA=cfg/members/Pa.cfg,delay\nCFG_TOP=cfg/members/Top.cfg,delay\n"},
            {"cfg/familytree/familytree.cfg",
             "[tree]\nnumNodes=3\n[nodes]\n1=Root\n2=Pa\n3=Top\n[startingNodes]\nRoot=1\n"
             "[nodesGeneration12]\nnumNodes=1\n1=Root\n[nodesGeneration11]\nnumNodes=1\n1=Pa\n"
             "[nodesGeneration10]\nnumNodes=1\n1=Top\n"},
            {"cfg/members/Root.cfg",
             "[personal]\ngeneration=12\n[orbelboards]\nboardName1=root1\nboardName2=root2\nboardHints1=1\n"
             "puzzle1=Pa\npuzzlePiece1=1\npuzzle2=Pa\npuzzlePiece2=2\n"},
            {"cfg/members/Pa.cfg",
             "[personal]\ngeneration=11\n[orbelboards]\nboardName1=pa1\nboardName2=pa2\n"
             "puzzle1=Top\npuzzlePiece1=1\npuzzle2=Top\npuzzlePiece2=2\n"
             "[puzzle]\nback=img_pzback_pa\nimg1=img_pz_pa_1\nimg2=img_pz_pa_2\n"},
            {"cfg/members/Top.cfg",
             "[personal]\ngeneration=10\n[orbelboards]\nboardName1=top1\nboardName2=top2\n"
             "backPuzzle1=Top\nbackPuzzlePiece1=1\nbackPuzzle2=Top\nbackPuzzlePiece2=2\n"
             "[puzzle]\nback=img_pzback_top\nimg1=img_pz_top_1\nimg2=img_pz_top_2\n"
             "[backpuzzle]\nback=img_tabletoutline\nimg1=img_tablet1\nimg2=img_tablet2\n"},
            {"cfg/boards/boards.cfg",
             "[boards]\ntotal=5\n[boardtype_standard]\nboardGoal=1\n[root1]\nboardTutorial=1\n"
             "[root2]\nlockedUntilAnotherBoardIsPlayed=1\n[pa1]\nboardGoal=1\n[pa2]\nboardGoal=1\n"
             "[top1]\nboardGoal=2\n[top2]\nboardGoal=2\n"},
            {"cfg/res/images.cfg",
             "[gameimages]\nimg_pz_pa_1=a.png\nimg_pz_pa_2=a.png\nimg_pz_top_1=a.png\nimg_pz_top_2=a.png\n"
             "img_tablet1=a.png\nimg_tablet2=a.png\nimg_pzback_pa=a.png\nimg_pzback_top=a.png\nimg_tabletoutline=a.png\n"},
            {"cfg/hints/hints.cfg", "[default]\ntext=\n[hintshown]\ntext=Shown.\n"},
            {"cfg/stories/opening.cfg", "[Defines]\nTEXTS=1\nTEXTNAME=OpeningLine\n"},
            {"cfg/stories/closing.cfg", "[Defines]\nTEXTS=1\nTEXTNAME=ClosingLine\n"},
            // The shipped texts, book and message boxes, with the fixture's
            // story-win lines.
            {"cfg/text/strings.cfg", testsupport::ReadFile(shipped + "/cfg/text/strings.cfg") +
                                         "\nRoot1T1=Won.\nRoot2T1=Won.\nPa1T1=Won.\nPa2T1=Won.\nTop1T1=Won.\n"
                                         "Top2T1=Won.\n"},
            {"cfg/Dialogs/SignInBook.cfg", testsupport::ReadFile(shipped + "/cfg/Dialogs/SignInBook.cfg")},
            {"cfg/dialogs/messagebox.cfg", testsupport::ReadFile(shipped + "/cfg/dialogs/messagebox.cfg")},
        };
        // A change appends to a file, or replaces it when it opens with "=".
        for (const auto& [path, text] : changes) {
            // Appended text lands after the file's last section, so it has to open with the
            // section it belongs to: Top.cfg ends in [backpuzzle], and a further board therefore
            // starts with [orbelboards] again. A path that is not in the map yet begins as an
            // empty file, so both forms can also add a file.
            if (!text.empty() && text[0] == '=')
                files[path] = text.substr(1);
            else
                files[path] += text;
        }
        // The changes are already merged at this point; a file written before them would keep its
        // old text.
        for (const auto& [path, text] : files) Write("game/" + path, text);
        // Sources are written as given, without the "=" rule. They go below src, beside the game
        // folder, because the walk gets the folder above both as its source folder.
        for (const auto& [path, text] : sources) Write("src/" + path, text);
    }

    std::vector<LintFinding> Walk(const std::set<std::string>& lost = {})
    {
        // The reason is set for won boards as well, but the cases look for it just in the finding
        // of a lost one, "the board of Top is not won: lost on purpose". The lambda holds lost by
        // reference, which is enough because the walk ends inside this call.
        CompletionWalk walk(_root.Path() + "/game", _root.Path(), [&](const std::string& board, std::string& why) {
            why = "lost on purpose";
            return !lost.count(board);
        });
        std::vector<LintFinding> findings = walk.Run();
        // Copied after the run, since the walk itself is gone when this method returns. A second
        // Walk replaces both lists.
        _played = walk.Played();
        _opened = walk.Opened();
        return findings;
    }
    // Empty until Walk has run, as is the list of opened generations; both keep the walk's order.
    const std::vector<std::string>& Played() const { return _played; }
    const std::vector<int>& Opened() const { return _opened; }

private:
    // Takes a path below the temporary root, such as "game/cfg/configs.cfg" or
    // "src/flow/Hints.cpp".
    void Write(const std::string& path, const std::string& text)
    {
        const fs::path full = fs::path(_root.Path()) / path;
        // The fixture starts from a bare folder, so the parents have to exist before the file can
        // be written. Folders that are already there are no error.
        fs::create_directories(full.parent_path());
        testsupport::WriteFile(full.string(), text);
    }

    // Each fixture has its own root, so a file changed for one case cannot reach the next.
    testsupport::TempDir _root;
    std::vector<std::string> _played;
    std::vector<int> _opened;
};

}  // namespace

// Plays the real configuration with the real solver: the walk decides which board comes next, and
// the callback answers whether it can be won.
TEST(CompletionWalk, TheShippedGameIsCompletedFromTheFirstGenerationToTheLast)
{
    std::string error;
    std::unique_ptr<BoardSource> source = BoardSource::FromGameFolder(GAME_DIR, error);
    // The callback uses the source for every board, so there is no point in going on without it.
    ASSERT_TRUE(source) << error;
    const auto start = std::chrono::steady_clock::now();
    // The source is loaded once and shared by all boards. The reason written to why is what the
    // walk can quote when a board is not won.
    CompletionWalk walk(GAME_DIR, SOURCE_DIR, [&](const std::string& board, std::string& why) {
        // Widens character by character, which holds for board names in plain ASCII.
        const wstring16 name(board.begin(), board.end());
        // The walk and the solver get their boards by separate ways. Asking first gives a name
        // that just one of them knows its own reason, instead of one that looks like a lost play.
        if (!source->HasBoard(name)) {
            why = "the solver's boards do not hold it";
            return false;
        }
        // The seed is the one the board tests use, so a board that is won there is played here
        // from the same start.
        BoardSolver solver(*source, name, BoardTable::kSeed);
        const BoardSolver::Result result = solver.Solve(BoardSolver::Options());
        // Filled in before the outcome is known, so a lost board tells how the play ended and how
        // many spaces were still open.
        why = result.replay.verdict + ", " + std::to_string(result.replay.spacesLeft) + " spaces left";
        // A win that comes with a fault does not count.
        return result.won && result.fault.empty();
    });
    const std::vector<LintFinding> findings = walk.Run();
    // An expectation, so the opened generations are still compared and the boards printed when
    // there are findings.
    EXPECT_TRUE(findings.empty()) << Report(findings);
    // Counts down from the starting generation, 12, to 1. The comparison covers the order as well,
    // so a generation that is skipped or opened early fails the test.
    std::vector<int> everyGeneration;
    for (int g = 12; g >= 1; --g) everyGeneration.push_back(g);
    EXPECT_EQ(walk.Opened(), everyGeneration);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("the walk won %zu boards in %.1f s:", walk.Played().size(), seconds);
    for (const std::string& board : walk.Played()) std::printf(" %s", board.c_str());
    std::printf("\n");
}

// The unchanged family has to pass without a finding. The cases with a planted gap rest on this:
// what they find must come from their change.
TEST(CompletionWalk, TheFixtureFamilyIsCompletedByTheLessonAPieceAGenerationAndTheTablet)
{
    FamilyFixture fixture;
    const std::vector<LintFinding> findings = fixture.Walk();
    // The two lists below show the path taken, which the absence of findings alone would not.
    EXPECT_TRUE(findings.empty()) << Report(findings);
    // The lesson's landed piece opens generation 11; one board there opens
    // the last, whose two boards fill the tablet.
    EXPECT_EQ(fixture.Played(), (std::vector<std::string>{"root1", "pa1", "top1", "top2"}));
    // The starting generation counts as opened, so it stands first. The boards root2 and pa2 are
    // missing from the played list because the walk gets to the end without them.
    EXPECT_EQ(fixture.Opened(), (std::vector<int>{12, 11, 10}));
}

// Plants one gap after another in the complete family and looks for the finding that names it by
// file, section and key.
TEST(CompletionWalk, NamesTheGapOfEachPlantedFault)
{
    // The order of the fields matters to the braces below: after the changes come the lost boards,
    // then the sources. The fixture takes the changes and sources, while the lost boards go to
    // Walk.
    struct Case {
        const char* what;
        std::map<std::string, std::string> changes;
        std::set<std::string> lost;
        std::map<std::string, std::string> sources;
        LintFinding expected;  // the problem: a part of the finding's text
    };
    // Named once because several cases both change this file and expect their finding in it.
    const std::string tree = "cfg/familytree/familytree.cfg";
    // Some gaps show in two places and have a case for each: awarding Pa's piece 1 twice also
    // leaves piece 2 without a board, and losing top2 also leaves the tablet's second piece
    // unplaced. Locking root1 stops the start altogether, because root2 waits for another board to
    // be won first. The final boards add up to 7 with top3, one over the limit of 6. The case of
    // the missing opening line relies on the shipped texts having no OpeningLine7, so a seventh
    // line added there would break it.
    const std::vector<Case> cases = {
        {"a piece no board awards: the second board awards the first piece again",
         {{"cfg/members/Root.cfg", "=[personal]\ngeneration=12\n[orbelboards]\nboardName1=root1\nboardName2=root2\n"
                                   "boardHints1=1\npuzzle1=Pa\npuzzlePiece1=1\npuzzle2=Pa\npuzzlePiece2=1\n"}},
         {}, {},
         {"cfg/members/Pa.cfg", "puzzle", "img2", "front piece 2 of Pa (img_pz_pa_2) is awarded by no board"}},
        {"the same piece awarded twice",
         {{"cfg/members/Root.cfg", "=[personal]\ngeneration=12\n[orbelboards]\nboardName1=root1\nboardName2=root2\n"
                                   "boardHints1=1\npuzzle1=Pa\npuzzlePiece1=1\npuzzle2=Pa\npuzzlePiece2=1\n"}},
         {}, {},
         {"cfg/members/Pa.cfg", "puzzle", "img1", "front piece 1 of Pa (img_pz_pa_1) is awarded by root1 and root2"}},
        {"an award past the end of the puzzle",
         {{"cfg/members/Pa.cfg", "=[personal]\ngeneration=11\n[orbelboards]\nboardName1=pa1\nboardName2=pa2\n"
                                 "puzzle1=Top\npuzzlePiece1=1\npuzzle2=Top\npuzzlePiece2=3\n"
                                 "[puzzle]\nback=img_pzback_pa\nimg1=img_pz_pa_1\nimg2=img_pz_pa_2\n"}},
         {}, {},
         {"cfg/members/Pa.cfg", "orbelboards", "puzzlePiece2", "pa2 awards front piece 3 of Top, which that puzzle"}},
        {"an award to a member without a card",
         {{"cfg/members/Pa.cfg", "=[personal]\ngeneration=11\n[orbelboards]\nboardName1=pa1\nboardName2=pa2\n"
                                 "puzzle1=Top\npuzzlePiece1=1\npuzzle2=Nobody\npuzzlePiece2=2\n"
                                 "[puzzle]\nback=img_pzback_pa\nimg1=img_pz_pa_1\nimg2=img_pz_pa_2\n"}},
         {}, {},
         {"cfg/members/Pa.cfg", "orbelboards", "puzzlePiece2", "awards a piece to Nobody, who has no card"}},
        {"a piece the inventory cannot show",
         {{"cfg/res/images.cfg", "=[gameimages]\nimg_pz_pa_1=a.png\nimg_pz_top_1=a.png\nimg_pz_top_2=a.png\n"
                                 "img_tablet1=a.png\nimg_tablet2=a.png\n"}},
         {}, {},
         {"cfg/members/Root.cfg", "orbelboards", "puzzlePiece2", "img_pz_pa_2 of board root2 is not a game image"}},
        {"a portrait that is not registered",
         {{"cfg/members/Top.cfg", "[personal]\nimg=img_portrait_nobody\n"}},
         {}, {},
         {"cfg/members/Top.cfg", "personal", "img", "img_portrait_nobody is not a registered image"}},
        {"more final boards than expert mode can ever open",
         {{"cfg/boards/boards.cfg", "=[boards]\ntotal=6\n[root1]\nboardTutorial=1\noneOfFinalSetOfBoards=1\n"
                                    "[root2]\noneOfFinalSetOfBoards=1\n[pa1]\noneOfFinalSetOfBoards=1\n"
                                    "[pa2]\noneOfFinalSetOfBoards=1\n[top1]\noneOfFinalSetOfBoards=1\n"
                                    "[top2]\noneOfFinalSetOfBoards=1\n[top3]\noneOfFinalSetOfBoards=1\n"},
          {"cfg/members/Top.cfg", "[orbelboards]\nboardName3=top3\n"}},
         {}, {},
         {"cfg/boards/boards.cfg", "boards", "", "7 boards are oneOfFinalSetOfBoards; more than 6"}},
        {"a board nobody owns",
         {{"cfg/boards/boards.cfg", "[stray1]\nboardGoal=1\n"}},
         {}, {},
         {"cfg/boards/boards.cfg", "stray1", "", "the board belongs to no member"}},
        {"a board missing from the boards",
         {{"cfg/boards/boards.cfg", "=[boards]\ntotal=4\n[root1]\nboardTutorial=1\n[root2]\nboardGoal=1\n"
                                    "[pa1]\nboardGoal=1\n[top1]\nboardGoal=1\n[top2]\nboardGoal=1\n"}},
         {}, {},
         {"cfg/members/Pa.cfg", "orbelboards", "boardName2", "board pa2 is not in the boards' configuration"}},
        {"a member the tree lists without a configuration",
         {{"cfg/configs.cfg", "=[FirstCfg]\nCFG_STRINGS=cfg/text/strings.cfg\n[Cfgs]\nCFG_IMAGES=cfg/res/images.cfg\n"
                              "CFG_BOARDS=cfg/boards/boards.cfg\nCFG_FAMILYTREE=cfg/familytree/familytree.cfg\n"
                              "CFG_HINTS=cfg/hints/hints.cfg\nCFG_MESSAGEBOX=cfg/dialogs/messagebox.cfg\n"
                              "CFG_MOVIE_OPENING=cfg/stories/opening.cfg\nCFG_MOVIE_CLOSING=cfg/stories/closing.cfg\n"
                              "CFG_ROOT=cfg/members/Root.cfg\nCFG_TOP=cfg/members/Top.cfg\n"}},
         {}, {},
         {tree, "nodes", "2", "Pa has no configuration CFG_PA"}},
        {"a member missing from its generation's list",
         {{tree, "=[tree]\nnumNodes=3\n[nodes]\n1=Root\n2=Pa\n3=Top\n[startingNodes]\nRoot=1\n"
                 "[nodesGeneration12]\nnumNodes=1\n1=Root\n[nodesGeneration10]\nnumNodes=1\n1=Top\n"}},
         {}, {},
         {tree, "nodesGeneration11", "", "Pa of generation 11 is not listed"}},
        {"a generation whose boards are all lessons opens nothing",
         {{"cfg/members/Pa.cfg", "=[personal]\ngeneration=11\n[orbelboards]\nboardName1=pa1\nboardName2=pa2\n"
                                 "boardHints1=1\nboardHints2=1\npuzzle1=Top\npuzzlePiece1=1\npuzzle2=Top\npuzzlePiece2=2\n"
                                 "[puzzle]\nback=img_pzback_pa\nimg1=img_pz_pa_1\nimg2=img_pz_pa_2\n"},
          {"cfg/boards/boards.cfg", "=[boards]\ntotal=3\n[root1]\nboardTutorial=1\n[root2]\nboardGoal=1\n"
                                    "[pa1]\nboardTutorial=1\n[pa2]\nboardTutorial=1\n[top1]\nboardGoal=2\n[top2]\nboardGoal=2\n"}},
         {}, {},
         {tree, "nodesGeneration10", "", "generation 10 never opens: no board won in generation 11 opens it"}},
        {"hints on a board that is no lesson",
         {{"cfg/members/Pa.cfg", "=[personal]\ngeneration=11\n[orbelboards]\nboardName1=pa1\nboardName2=pa2\n"
                                 "boardHints2=1\npuzzle1=Top\npuzzlePiece1=1\npuzzle2=Top\npuzzlePiece2=2\n"
                                 "[puzzle]\nback=img_pzback_pa\nimg1=img_pz_pa_1\nimg2=img_pz_pa_2\n"}},
         {}, {},
         {"cfg/members/Pa.cfg", "orbelboards", "boardHints2", "pa2 has hints but is no tutorial board"}},
        {"a board the solver cannot win",
         {}, {"top2"}, {},
         {"cfg/boards/boards.cfg", "top2", "", "the board of Top is not won: lost on purpose"}},
        {"a tablet piece never placed because its board is lost",
         {}, {"top2"}, {},
         {"cfg/members/Top.cfg", "backpuzzle", "img2", "the walk never places back piece 2 of Top (img_tablet2)"}},
        {"the starting member's only open board is locked",
         {{"cfg/boards/boards.cfg", "[root1]\nlockedUntilAnotherBoardIsPlayed=1\n"}},
         {}, {},
         {"cfg/members/Root.cfg", "orbelboards", "boardName1", "root1 stays locked"}},
        {"nobody starts",
         {{tree, "=[tree]\nnumNodes=3\n[nodes]\n1=Root\n2=Pa\n3=Top\n[nodesGeneration12]\nnumNodes=1\n1=Root\n"
                 "[nodesGeneration11]\nnumNodes=1\n1=Pa\n[nodesGeneration10]\nnumNodes=1\n1=Top\n"}},
         {}, {},
         {tree, "startingNodes", "", "no member starts the game"}},
        {"a story-win line missing",
         {{"cfg/text/strings.cfg", "=[text]\n"}},
         {}, {},
         {"cfg/text/strings.cfg", "text", "Pa2T1", "missing: the story-win line of pa2"}},
        {"a lose title missing",
         {{"cfg/text/strings.cfg", "=[text]\nLose3_1=x\n"}},
         {}, {},
         {"cfg/text/strings.cfg", "text", "Lose3Title", "missing: the lose dialog's title of generation 11"}},
        {"a story scene missing",
         {{"cfg/text/strings.cfg", "=[text]\n"}},
         {}, {},
         {"cfg/text/strings.cfg", "text", "Story4T3", "missing: scene 3 of the story of generation 10"}},
        {"an opening line missing",
         {{"cfg/stories/opening.cfg", "=[Defines]\nTEXTS=7\nTEXTNAME=OpeningLine\n"}},
         {}, {},
         {"cfg/text/strings.cfg", "text", "OpeningLine7", "missing: line 7 of CFG_MOVIE_OPENING"}},
        {"a hint the code shows that the hints do not define",
         {}, {}, {{"flow/Hints.cpp", "Show(u\"hintshown\"); Show(u\"hintnothere\");\n"}},
         {"cfg/hints/hints.cfg", "hintnothere", "", "the code shows this hint; it is not defined"}},
        {"a display text the code asks for by name",
         {}, {}, {{"game/Texts.cpp", "Resources::GetString(u\"NoSuchText\"); Show(u\"(Score)\");\n"}},
         {"cfg/text/strings.cfg", "text", "NoSuchText", "missing: the code asks for it"}},
        {"a display-text reference the code writes",
         {}, {}, {{"game/Texts.cpp", "Write(u\"T1\", u\"Name2\", u\"(NoSuchTitle)\");\n"}},
         {"cfg/text/strings.cfg", "text", "NoSuchTitle", "missing: the code asks for it"}},
        {"a sign-in message that does not name the player",
         {{"cfg/Dialogs/SignInBook.cfg", "=[DeletePlayer]\nCaption=Remove this player?\nText=Gone.\n"
                                         "[DeleteLastPlayer]\nCaption=%s?\nText=t\n[NameInUse]\nCaption=%s.\nText=t\n"
                                         "[NameRequired]\nCaption=c\nText=t\n[BlankName]\nCaption=c\nText=t\n"}},
         {}, {},
         {"cfg/Dialogs/SignInBook.cfg", "DeletePlayer", "Caption", "must name the player once (%s)"}},
        {"a message box without a title",
         {{"cfg/dialogs/messagebox.cfg", "=[losedialog]\ntitle=Not quite!\n"}},
         {}, {},
         {"cfg/dialogs/messagebox.cfg", "quitconfirmation", "title", "the message box has no title"}},
    };
    // Every case runs even when an earlier one fails.
    for (const Case& c : cases) {
        // Built anew from the complete family, so gaps do not add up from case to case.
        FamilyFixture fixture(c.changes, c.sources);
        const std::vector<LintFinding> findings = fixture.Walk(c.lost);
        // One matching finding is enough and others are allowed, since a single change can cause
        // many: emptying the texts removes every line the walk asks for. File, section and key
        // must match exactly, and an empty key in the expectation demands an empty one in the
        // finding. The problem may be just a part of the text, so a case need not repeat the whole
        // sentence.
        bool found = false;
        for (const LintFinding& f : findings)
            found = found || (f.file == c.expected.file && f.section == c.expected.section && f.key == c.expected.key &&
                              f.problem.find(c.expected.problem) != std::string::npos);
        // Prints all findings beside the expected one, which shows whether the gap was missed or
        // was reported under another file, section or key.
        EXPECT_TRUE(found) << c.what << ": expected " << c.expected.ToText() << "\ngot:\n" << Report(findings);
    }
}
