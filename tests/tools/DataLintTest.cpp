// The data lint over the built game folder, and over a small fixture game
// folder with one planted fault of each kind.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "DataLint.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Hands DataLint a game folder and a source root and checks the findings its Run returns. The
// fixture builds its files as text in a map, borrows the board type sections from the shipped
// boards.cfg, applies a case's changes and only then writes the result to a temporary folder. Its
// unchanged state is the baseline: a planted fault must raise exactly one finding, so a fault in
// the baseline would break the planted cases too. Findings give paths from the game folder, while
// the unregistered code names carry paths from the source root and are read after Run.
std::string Report(const std::vector<LintFinding>& findings)
{
    std::string text;
    for (const LintFinding& f : findings) text += f.ToText() + "\n";
    return text;
}

// The three board type sections of the shipped boards, so that a fixture
// board has every key the board loader requires.
std::string ShippedTypeSections()
{
    std::istringstream in(testsupport::ReadFile(std::string(GAME_DIR) + "/cfg/boards/boards.cfg"));
    std::string line, out;
    bool keep = false;
    while (std::getline(in, line)) {
        // A header line switches copying on or off until the next header: "[boardtype_standard]"
        // matches the 11 characters and starts it, a board's own header stops it. Lines before the
        // first header are dropped.
        if (!line.empty() && line[0] == '[') keep = line.compare(0, 11, "[boardtype_") == 0;
        // The newline is put back even if the last line of the file had none, so a board's header
        // can be appended directly.
        if (keep) out += line + "\n";
    }
    return out;
}

// Builds one board section from rows given top first. Missing rows are filled with thirteen zeros.
// The extra text comes last, right after the four items, so it can continue the list with
// item5type; it must end in a newline because the next board's header may follow it.
std::string Board(const std::string& name, const std::vector<std::string>& rowsTopFirst, const std::string& extra,
                  const std::string& type = "boardtype_standard")
{
    std::string text = "[" + name + "]\nboardType=" + type + "\nname2=" + name + "\nboardGoal=1\n";
    // Maps a row's index to its key digit: index 0 is rowa at the top, index 9 is row1 and index
    // 10 is row0 at the bottom.
    const char* hex = "a9876543210";
    for (size_t i = 0; i < 11; ++i)
        text += std::string("row") + hex[i] + "=" + (i < rowsTopFirst.size() ? rowsTopFirst[i] : "0000000000000") + "\n";
    return text + "item1type=2\nitem2type=3\nitem3type=4\nitem4type=5\n" + extra;
}

// Three rows of plain spaces at the bottom.
std::vector<std::string> Plain()
{
    // Eight empty rows and three full ones make the eleven of a board; the full ones are indexes 8
    // to 10, so row2, row1 and row0.
    std::vector<std::string> rows(8, "0000000000000");
    rows.insert(rows.end(), 3, "1111111111111");
    return rows;
}

// A clean fixture game folder with a source tree beside it; each case
// changes files of it (appends to them, or writes them when "=" opens the
// text) and may add boards.
class LintFixture {
public:
    explicit LintFixture(const std::map<std::string, std::string>& changes = {}, const std::vector<std::string>& boards = {})
    {
        // The last section of a file matters here, because an appended change lands in it: a line
        // added to configs.cfg falls under [Cfgs], one added to images.cfg under [gameimages], one
        // added to audio.cfg under [GameSounds].
        std::map<std::string, std::string> files = {
            {"game/cfg/configs.cfg", "[FirstCfg]\nCFG_GLOBALS=cfg/globals.cfg\n[Cfgs]\n"
                                     "CFG_IMAGES=cfg/res/images.cfg\nCFG_AUDIO=cfg/res/audio.cfg\n"
                                     "CFG_BOARDS=cfg/boards/boards.cfg,delay\nCFG_GLINT=cfg/anims/glint.cfg\n"},
            {"game/cfg/globals.cfg", "[globals]\nanswer=42\n"},
            {"game/cfg/res/images.cfg", "[gameimages]\nimg_a=images/a.png,4,1\n"},
            {"game/images/a.png", ""},
            // A sound may name a group's variant by the variant's own file.
            {"game/cfg/res/audio.cfg", "[GameSounds]\nAU_A=sounds/a.wav\nAU_GROUP=sounds/g.wav,group\nAU_GROUP1=sounds/g1.wav\n"},
            {"game/sounds/a.wav", ""},
            {"game/sounds/g1.wav", ""},
            {"game/cfg/anims/glint.cfg", "[Defines]\nALLOW_FLUSHES=0\n[Init]\nName=Glint\n[State1]\nDone=1\n"},
            {"src/core/Uses.cpp", "ConfigFile* g = Resources::GetCfg(u\"CFG_GLINT\");\nOpen(u\"cfg/globals.cfg\");\n"},
            // A message that mentions a path, a comment that mentions a name
            // and a configuration the code registers under a name it makes
            // name nothing the data must hold.
            {"src/core/Message.cpp", "Log(u\"cfg/nothing.cfg was not read\");\n"
                                     "// reads the items (\"CFG_COMMENTED\")\n"
                                     "Resources::RegisterCfgName(u\"CFG_SELF\", path);\n"},
        };
        std::vector<std::string> allBoards = {Board("clean", Plain(), "")};
        allBoards.insert(allBoards.end(), boards.begin(), boards.end());
        std::string boardText = ShippedTypeSections();
        for (const std::string& b : allBoards) boardText += b;
        // The total counts the clean board and the added ones, so adding a board plants no count
        // fault by itself: one extra board gives total=2. This is set before the changes are
        // applied, so a change can still replace the whole file.
        files["game/cfg/boards/boards.cfg"] = "[boards]\ntotal=" + std::to_string(allBoards.size()) + "\n" + boardText;
        // A path the map does not hold yet starts as empty text, so appending to it creates a new
        // file.
        for (const auto& [path, text] : changes) {
            if (!text.empty() && text[0] == '=')
                files[path] = text.substr(1);
            else
                files[path] += text;
        }
        for (const auto& [path, text] : files) {
            const fs::path full = fs::path(_root.Path()) / path;
            // Folders come from the paths, so a change may name one the base files lack, such as
            // cfg/members.
            fs::create_directories(full.parent_path());
            testsupport::WriteFile(full.string(), text);
        }
    }

    std::string Root() const { return _root.Path(); }
    std::string Game() const { return _root.Path() + "/game"; }
    std::vector<LintFinding> Run()
    {
        // The root holds game and src side by side, which lets the lint read the fixture's code as
        // well as its data. The lint object ends with this call, so a test that needs its
        // unregistered names makes its own.
        DataLint lint(Game(), Root());
        return lint.Run();
    }

private:
    testsupport::TempDir _root;
};

// Where a finding must point. The file is relative to the game folder, without the "game/" that
// the fixture's own paths carry; section and key are empty when the fault is a path named in code.
struct Where {
    std::string file, section, key;
};

}  // namespace

TEST(DataLint, TheBuiltGameFolderIsWhole)
{
    DataLint lint(GAME_DIR, SOURCE_DIR);
    const std::vector<LintFinding> findings = lint.Run();
    EXPECT_TRUE(findings.empty()) << Report(findings);
    // What the code may look up that no data registers yet.
    for (const std::string& name : lint.UnregisteredCodeNames()) std::printf("not registered yet: %s\n", name.c_str());
}

TEST(DataLint, TheFixtureIsClean)
{
    LintFixture fixture;
    const std::vector<LintFinding> findings = fixture.Run();
    EXPECT_TRUE(findings.empty()) << Report(findings);
}

TEST(DataLint, ListsTheNamesTheCodeLooksUpThatNothingRegisters)
{
    // The code copes with a missing configuration; the lint lists it.
    LintFixture fixture(std::map<std::string, std::string>{{"src/core/More.cpp", "GetCfg(u\"CFG_LOST\");\n"}});
    DataLint lint(fixture.Game(), fixture.Root());
    EXPECT_TRUE(lint.Run().empty());
    // Stops before the index below if the list is empty. A count of one also shows that the base
    // sources' CFG_GLINT, CFG_COMMENTED and CFG_SELF are not listed.
    ASSERT_EQ(lint.UnregisteredCodeNames().size(), 1u);
    EXPECT_EQ(lint.UnregisteredCodeNames()[0], "CFG_LOST (src/core/More.cpp)");
}

TEST(DataLint, NamesTheFileSectionAndKeyOfEachPlantedFault)
{
    const std::string boards = "game/cfg/boards/boards.cfg";
    struct Case {
        // Shown when a check fails, and also compared in the loop below to pick out two cases, so
        // those two names must match there letter for letter.
        const char* name;
        std::map<std::string, std::string> changes;
        std::vector<std::string> boards;
        Where where;
    };
    // Rows are given top first: index 10 is row0, the bottom.
    std::vector<std::string> gap = Plain(), padlock = Plain(), ice = Plain(), hole = Plain(), narrow = Plain();
    std::vector<std::string> nokeys = Plain(), tall = Plain();
    // Index 9 is row1, so the zero in the sixth cell has spaces both above it in row2 and below it
    // in row0.
    gap[9] = "1111101111111";
    padlock[9] = "11B1111111111";
    ice[9] = "1151111111111";
    // Puts the 9 in rowa, the top row, far above the spaces of its column in row2 to row0.
    hole[0] = "0000090000000";
    narrow[10] = "111111111111";
    // The padlock is in the bottom row, with no space beneath it, and its board gets no
    // item5type=31, so the missing keys are the only fault left to find.
    nokeys[10] = "11B1111111111";
    // Fills row5, row4 and row3, which makes every column six spaces high. The reveal at 0,4 on
    // this board must pass, so that only the second reveal, on the clean board, is reported.
    for (int i = 5; i < 8; ++i) tall[i] = "1111111111111";
    const std::vector<Case> cases = {
        {"a registration without its file", {{"game/cfg/configs.cfg", "CFG_NOTHING=cfg/nothing.cfg\n"}}, {},
         {"cfg/configs.cfg", "Cfgs", "CFG_NOTHING"}},
        {"an image without its file", {{"game/cfg/res/images.cfg", "img_b=images/b.png,1,1\n"}}, {},
         {"cfg/res/images.cfg", "gameimages", "img_b"}},
        {"a sound group without variants", {{"game/cfg/res/audio.cfg", "AU_H=sounds/h.wav,group\n"}}, {},
         {"cfg/res/audio.cfg", "GameSounds", "AU_H"}},
        {"a sound that replaces a group's variant with another file", {{"game/cfg/res/audio.cfg", "=[GameSounds]\nAU_A=sounds/a.wav\nAU_GROUP=sounds/g.wav,group\nAU_GROUP1=sounds/a.wav\n"}},
         {}, {"cfg/res/audio.cfg", "GameSounds", "AU_GROUP1"}},
        {"a sound named like a variant the group's files do not make",
         {{"game/cfg/res/audio.cfg", "[MenuSounds]\nAU_GROUP2=sounds/a.wav\n"}}, {}, {"cfg/res/audio.cfg", "MenuSounds", "AU_GROUP2"}},
        {"music in a list file of its own", {{"game/cfg/res/music.cfg", "[Music]\nMUS_X=music/x.ogg\n"}}, {},
         {"cfg/res/music.cfg", "Music", "MUS_X"}},
        {"a configuration path the code names", {{"src/core/More.cpp", "Read(u\"cfg/game/orbel.cfg\");\n"}}, {},
         {"cfg/game/orbel.cfg", "", ""}},
        {"a configuration the code registers itself at a missing path",
         {{"src/core/More.cpp", "Register(u\"CFG_ORBEL\", u\"cfg/game/orbel.cfg\");\n"}}, {},
         {"cfg/game/orbel.cfg", "", ""}},
        {"an animation whose defines would be written back", {{"game/cfg/anims/fade.cfg", "[Init]\nName=Fade\n[State0]\nDone=1\n"}},
         {}, {"cfg/anims/fade.cfg", "Defines", "ALLOW_FLUSHES"}},
        {"an animation that allows flushes", {{"game/cfg/splash/pulse.cfg", "[Defines]\nALLOW_FLUSHES=1\n[State3]\nDone=1\n"}},
         {}, {"cfg/splash/pulse.cfg", "Defines", "ALLOW_FLUSHES"}},
        {"a column with a gap", {}, {Board("gap", gap, "")}, {"cfg/boards/boards.cfg", "gap", "row1"}},
        {"a padlock above a space", {}, {Board("padlock", padlock, "item5type=31\nitem5freq=6\n")},
         {"cfg/boards/boards.cfg", "padlock", "row1"}},
        {"ice above a space", {}, {Board("ice", ice, "")}, {"cfg/boards/boards.cfg", "ice", "row1"}},
        {"a hole not below its column", {}, {Board("hole", hole, "item5type=22\nitem5freq=6\n")},
         {"cfg/boards/boards.cfg", "hole", "rowa"}},
        {"a padlock without keys", {}, {Board("nokeys", nokeys, "")}, {"cfg/boards/boards.cfg", "nokeys", "row0"}},
        {"a row of twelve cells", {}, {Board("narrow", narrow, "")}, {"cfg/boards/boards.cfg", "narrow", "row0"}},
        {"a timer without the side panel", {}, {Board("timer", Plain(), "timerEnabled=1\ntime=200\norbelBoardPanelEnabled=0\n")},
         {"cfg/boards/boards.cfg", "timer", "timerEnabled"}},
        {"a gap in the item list", {}, {Board("items", Plain(), "item6type=8\n")}, {"cfg/boards/boards.cfg", "items", "item6type"}},
        {"coins on a board of limited items", {}, {Board("coins", Plain(), "item5type=19\nitem5freq=4\n", "boardtype_limitedorbels")},
         {"cfg/boards/boards.cfg", "coins", "item5type"}},
        {"a goal that cannot be completed", {}, {Board("goal", Plain(), "boardGoalExpert=3\n")},
         {"cfg/boards/boards.cfg", "goal", "boardGoalExpert"}},
        {"sunstone orbels under goal 2 in expert mode", {}, {Board("sun", Plain(), "item5type=27\nboardGoalExpert=2\n")},
         {"cfg/boards/boards.cfg", "sun", "boardGoalExpert"}},
        {"a key the board loader requires", {{boards, ""}}, {}, {"cfg/boards/boards.cfg", "clean", "scoreText"}},
        {"a wrong count of boards", {}, {}, {"cfg/boards/boards.cfg", "boards", "total"}},
        {"a tablet reveal off the spaces",
         {{"game/cfg/configs.cfg", "CFG_EMPEROR=cfg/members/emperor.cfg\n"},
          {"game/cfg/members/emperor.cfg",
           "[orbelboards]\nboardName1=tall\nspecialRevealFlag1=1\nspecialRevealPosition1=0,4\n"
           "boardName2=clean\nspecialRevealFlag2=1\nspecialRevealPosition2=1,0\n"}},
         {Board("tall", tall, "")},
         {"cfg/members/emperor.cfg", "orbelboards", "specialRevealPosition2"}},
    };
    for (const Case& c : cases) {
        // Copied because the table is const and two cases get their boards.cfg text here, built
        // from the shipped type sections.
        std::map<std::string, std::string> changes = c.changes;
        if (std::string(c.name) == "a key the board loader requires") {
            // The standard type section without one of the required keys.
            std::string types = ShippedTypeSections();
            // The key must be present in the shipped sections, since erasing at npos throws. The
            // length takes in the newline, so no blank line stays behind: "scoreText=5" and its
            // newline are 12 characters.
            const size_t at = types.find("scoreText=");
            types.erase(at, types.find('\n', at) - at + 1);
            // The leading "=" replaces the boards.cfg the fixture composed instead of adding to
            // it. The finding names the board, clean, although the key was taken from the type
            // section.
            changes[boards] = "=[boards]\ntotal=1\n" + types + Board("clean", Plain(), "");
        } else if (std::string(c.name) == "a wrong count of boards") {
            // Declares five boards while the file holds one.
            changes[boards] = "=[boards]\ntotal=5\n" + ShippedTypeSections() + Board("clean", Plain(), "");
        }
        // A fresh fixture for each case keeps one case's fault out of the next.
        LintFixture fixture(changes, c.boards);
        const std::vector<LintFinding> findings = fixture.Run();
        // Exactly one finding means the fault was seen and set off no others. A different count
        // ends the whole test here, so later cases do not run, and findings[0] is never read from
        // an empty list.
        ASSERT_EQ(findings.size(), 1u) << c.name << "\n" << Report(findings);
        EXPECT_EQ(findings[0].file, c.where.file) << c.name;
        EXPECT_EQ(findings[0].section, c.where.section) << c.name;
        EXPECT_EQ(findings[0].key, c.where.key) << c.name;
    }
}
