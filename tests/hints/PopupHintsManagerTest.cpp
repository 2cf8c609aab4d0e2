// The hints manager: reading the definitions over the default section, the
// once-only rule through the player file (also across a restart), showing a
// hint in a filled balloon, laying text into lines, and the placement of a
// balloon beside two rectangles.
#include "PopupHintsFixture.h"

#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/LogFile.h"
#include "core/StringUtils.h"
#include "dialogs/DialogItem.h"
#include "hints/HintBalloonFit.h"
#include "hints/PopupHintPictures.h"
#include "stage/Font.h"
#include "stage/Image.h"

namespace hinttest {
namespace {

using Manager = HintsTest;

TEST_F(Manager, ReadsEveryHintSectionOverTheDefaultSection)
{
    PopupHintsManager* m = MakeManager();
    const PopupHint& def = m->GetDefaultHint();
    EXPECT_EQ(def.text, u"Text is empty");
    EXPECT_EQ(def.textWidth, 180);
    EXPECT_EQ(def.priority, 12);
    EXPECT_EQ(def.sound, u"AU_POPUPHINT");
    EXPECT_EQ(def.startPos, def.endPos);
    // The default section's balloonIdx and showfirsttime are not read.
    EXPECT_EQ(def.balloonIndex, 0);
    EXPECT_FALSE(def.onceOnly);
    ASSERT_NE(m->BalloonPicture(def, 0), nullptr);
    EXPECT_EQ(m->BalloonPicture(def, 1), nullptr) << "an unnamed shape of the default is not loaded";
    EXPECT_EQ(m->ShownBalloonPicture(def, 1), m->BalloonPicture(def, 0)) << "it shows the first shape's";
    EXPECT_NE(m->BalloonPicture(def, 3), nullptr);
    EXPECT_NE(def.font, nullptr);

    // Only the sections that begin with "hint" are hints.
    EXPECT_EQ(m->GetHints().size(), 7u);
    EXPECT_EQ(m->FindHint(u"nothint"), nullptr);

    // A section without keys is exactly the default, by its own name.
    const PopupHint* bare = m->FindHint(u"hintbare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->name, u"hintbare");
    EXPECT_EQ(bare->text, u"Text is empty");
    EXPECT_EQ(bare->configuredText, u"Text is empty");
    EXPECT_EQ(m->BalloonPicture(*bare, 0), m->BalloonPicture(def, 0)) << "a copy shares the default's pictures";
    EXPECT_EQ(m->ButtonPicture(*bare), m->ButtonPicture(def));
    EXPECT_EQ(bare->priority, 12);
    EXPECT_EQ(bare->textColor, Color(10, 20, 30, 255));

    const PopupHint* lesson = m->FindHint(u"hintlesson");
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->text, u"Swap these two.");
    EXPECT_EQ(lesson->configuredText, lesson->text);
    EXPECT_EQ(lesson->balloonIndex, 2);
    EXPECT_EQ(lesson->priority, 7);
    EXPECT_EQ(lesson->timeout, 1500);
    EXPECT_TRUE(lesson->exitOnAnyClick);
    // A hint's balloons may be of another width: its own offsets are read,
    // the others stay the default's.
    EXPECT_EQ(lesson->balloonOffsets[0], Pt(5, 5));
    EXPECT_EQ(lesson->balloonOffsets[1], Pt(-190, -100));

    const PopupHint* once = m->FindHint(u"hintonce");
    ASSERT_NE(once, nullptr);
    EXPECT_TRUE(once->onceOnly);
    EXPECT_EQ(once->startPos, Pt(300, 620));
    EXPECT_EQ(once->endPos, Pt(300, 330));

    // A picture key of the hint's own loads a picture of its own.
    const PopupHint* own = m->FindHint(u"hintownbutton");
    ASSERT_NE(own, nullptr);
    EXPECT_NE(m->ButtonPicture(*own), nullptr);
    EXPECT_NE(m->ButtonPicture(*own), m->ButtonPicture(def));
    EXPECT_TRUE(own->disposeOutside);
    EXPECT_TRUE(own->allowDragging);
    EXPECT_EQ(own->sound, u"AU_OTHER");

    EXPECT_EQ(m->FindHint(u"hintfar")->balloonIndex, 3) << "a shape beyond the four is the last";
    EXPECT_EQ(m->BalloonPicture(*m->FindHint(u"hintescape"), 0), nullptr)
        << "a picture outside the data tree is refused";
}

// The game screen and the board each keep a manager on the same
// configuration: their balloons were loaded twice, one set each.
TEST_F(Manager, ManagersOfOneConfigurationShareOneSetOfPictures)
{
    PopupHintsManager* first = MakeManager();
    auto second = std::make_unique<PopupHintsManager>(&owner, u"CFG_TESTHINTS", &MainCast(), &listener);
    const PopupHint& def = first->GetDefaultHint();
    ASSERT_NE(first->BalloonPicture(def, 0), nullptr);
    EXPECT_EQ(second->BalloonPicture(second->GetDefaultHint(), 0), first->BalloonPicture(def, 0));
    EXPECT_EQ(second->ButtonPicture(second->GetDefaultHint()), first->ButtonPicture(def));
    EXPECT_EQ(second->ButtonPicture(*second->FindHint(u"hintownbutton")),
              first->ButtonPicture(*first->FindHint(u"hintownbutton")));
    first->BalloonPicture(def, 3);
    first->BalloonPicture(*first->FindHint(u"hintescape"), 0);
    // Three balloons and two buttons asked for, the refused one included.
    EXPECT_EQ(PopupHintPictures::For(u"CFG_TESTHINTS")->Count(), 5u);

    // The set outlives the manager that made it and goes with the last.
    hints.reset();
    EXPECT_NE(second->BalloonPicture(second->GetDefaultHint(), 0)->GetW(), 0);
    second.reset();
    EXPECT_EQ(PopupHintPictures::For(u"CFG_TESTHINTS")->Count(), 0u);
}

// With pop-up help off no balloon is ever shown: the managers made for the
// game screen and the board held every balloon picture of the
// configuration all the same. A picture loads when a balloon is first to
// be shown with it, and only the pictures that balloon shows.
TEST_F(Manager, BalloonPicturesLoadWhenABalloonIsFirstToBeShown)
{
    PopupHintsManager* m = MakeManager();
    auto board = std::make_unique<PopupHintsManager>(&owner, u"CFG_TESTHINTS", &MainCast(), &listener);
    EXPECT_EQ(PopupHintPictures::For(u"CFG_TESTHINTS")->Count(), 0u) << "made, nothing shown: nothing loaded";
    EXPECT_FALSE(m->WasHintShown(u"hintbare"));
    EXPECT_EQ(PopupHintPictures::For(u"CFG_TESTHINTS")->Count(), 0u);

    ASSERT_TRUE(board->ShowHintWithBalloon(u"hintbare", 0, Pt(100, 100), 0, false));
    // The first shape's balloon and the default done button.
    EXPECT_EQ(PopupHintPictures::For(u"CFG_TESTHINTS")->Count(), 2u);
    EXPECT_NE(board->GetCurrentDialog(), nullptr);
    // The other manager shows the same pictures without loading them again.
    ASSERT_TRUE(m->ShowHintWithBalloon(u"hintbare", 0, Pt(500, 300), 0, false));
    EXPECT_EQ(PopupHintPictures::For(u"CFG_TESTHINTS")->Count(), 2u);
}

// The click guard is read from section "default" alone; a value that is
// not a whole number of milliseconds in its range is logged and the safe
// default kept, so a typo never leaves the balloons without their guard
// (a word read as a number is 0) nor makes them seem dead.
TEST_F(Manager, ReadsTheClickGuardOrKeepsItsSafeDefault)
{
    struct Case {
        const char* line;  // the default section's line; empty: none
        int guard;
        bool logged;
    };
    const Case cases[] = {
        {"", 400, false},          {"clickguard=250", 250, false}, {"clickguard= 0 ", 0, false},
        {"clickguard=1500", 1500, false}, {"clickguard=-5", 400, true},  {"clickguard=soon", 400, true},
        {"clickguard=2.5", 400, true},    {"clickguard=1501", 400, true}, {"clickguard=", 400, true},
    };
    const std::string defaultSection = "[default]\n";
    const std::string cfg = kHintsCfg;
    ASSERT_EQ(cfg.rfind(defaultSection, 0), 0u);
    Debug::AllowDebugDotText(true);
    auto opener = std::make_unique<Debug>(u"Opener");
    ASSERT_TRUE(Debug::HasLog());
    const std::string path = Debug::GetLog()->GetOpenedPath();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string file = "guard" + std::to_string(++n) + ".cfg";
        // A hint section's own value is not read.
        testsupport::WriteFile(file, defaultSection + c.line + "\n" + cfg.substr(defaultSection.size()) +
                                         "\n[hintownguard]\nclickguard=900\n");
        const wstring16 name = u"CFG_GUARD" + AsciiTo16(std::to_string(n));
        Resources::RegisterCfgName(name, AsciiTo16(file));
        Debug::DebugFlush();
        const size_t before = testsupport::ReadFile(path).size();
        PopupHintsManager m(&owner, name, &MainCast(), &listener);
        EXPECT_EQ(m.GetDefaultHint().clickGuardMs, c.guard);
        ASSERT_NE(m.FindHint(u"hintownguard"), nullptr);
        EXPECT_EQ(m.FindHint(u"hintownguard")->clickGuardMs, c.guard);
        Debug::DebugFlush();
        const std::string added = testsupport::ReadFile(path).substr(before);
        EXPECT_EQ(added.find("clickguard=") != std::string::npos, c.logged) << added;
    }
    opener.reset();
    Debug::CloseDebugFile();
    Debug::AllowDebugDotText(false);
}

TEST_F(Manager, UnknownNamesDoNothing)
{
    PopupHintsManager* m = MakeManager();
    EXPECT_FALSE(m->ShowHintByName(u"hintnone", false));
    EXPECT_FALSE(m->ShowHintAt(u"hintnone", 0, 0, 10, 10, 0, false));
    EXPECT_FALSE(m->ShowHintWithBalloon(u"hintnone", 1, Pt(5, 5), 0, false));
    EXPECT_FALSE(m->ShowHintAtAnchor(u"hintnone", 5, 5, 0, false));
    EXPECT_FALSE(m->WasHintShown(u"hintnone"));
    EXPECT_EQ(m->GetHintText(u"hintnone"), u"");
    EXPECT_EQ(m->GetConfiguredHintText(u"hintnone"), u"");
    EXPECT_EQ(m->GetBalloonSize(u"hintnone", 0), Dimension(0, 0));
    m->SetHintText(u"hintnone", u"x");
    m->MarkHintShown(u"hintnone");
    EXPECT_FALSE(player->ValueExists(PopupHintsManager::kShownSection, u"hintnone"));
    EXPECT_EQ(owner.closes, 0);
    EXPECT_TRUE(m->GetBalloons().empty());
}

TEST_F(Manager, AHintWithoutABalloonPictureIsNotShown)
{
    PopupHintsManager* m = MakeManager();
    EXPECT_FALSE(m->ShowHintByName(u"hintescape", false));
    EXPECT_FALSE(m->IsHintOnScreen());
    EXPECT_TRUE(m->GetBalloons().empty());
    EXPECT_EQ(owner.closes, 0) << "nothing on screen is disturbed for a hint that cannot show";
}

TEST_F(Manager, OnceOnlyHintsAreRememberedByThePlayerFile)
{
    {
        PopupHintsManager* m = MakeManager();
        EXPECT_TRUE(m->WasHintShown(u"hintseen")) << "the player file's mark is read when the manager is made";
        EXPECT_FALSE(m->WasHintShown(u"hintonce"));

        // A replay shows the hint and leaves the player file as it was.
        ASSERT_TRUE(m->ShowHintByName(u"hintonce", true));
        EXPECT_FALSE(m->WasHintShown(u"hintonce"));
        EXPECT_FALSE(player->ValueExists(PopupHintsManager::kShownSection, u"hintonce"));

        ASSERT_TRUE(m->ShowHintByName(u"hintonce", false));
        EXPECT_TRUE(m->WasHintShown(u"hintonce"));
        EXPECT_EQ(int(double(player->Value(PopupHintsManager::kShownSection, u"hintonce", 0))), 1);
        // The mark waits for the player file's own flush.
        EXPECT_EQ(testsupport::ReadFile("Anna.plr").find("hintonce"), std::string::npos);

        // Any other hint is shown until the flags are cleared.
        ASSERT_TRUE(m->ShowHintByName(u"hintlesson", false));
        EXPECT_TRUE(m->WasHintShown(u"hintlesson"));
        EXPECT_FALSE(player->ValueExists(PopupHintsManager::kShownSection, u"hintlesson"));
        m->ClearShownFlags();
        EXPECT_FALSE(m->WasHintShown(u"hintlesson"));
        EXPECT_TRUE(m->WasHintShown(u"hintonce")) << "clearing the flags keeps the player's marks";
        ASSERT_TRUE(player->Flush());
    }
    // The game starts again: a new player file and a new manager.
    hints.reset();
    MainCast().EndAnimationCycle();
    player = std::make_unique<ConfigFile>(u"Anna.plr", true);
    owner.player = player.get();
    PopupHintsManager* again = MakeManager();
    EXPECT_TRUE(again->WasHintShown(u"hintonce"));
    EXPECT_FALSE(again->WasHintShown(u"hintlesson"));
}

TEST_F(Manager, MarkingAHintMakesItOnceOnly)
{
    PopupHintsManager* m = MakeManager();
    m->MarkHintShown(u"hintlesson");
    EXPECT_TRUE(m->WasHintShown(u"hintlesson"));
    EXPECT_TRUE(player->ValueExists(PopupHintsManager::kShownSection, u"hintlesson"));
    m->ClearShownFlags();
    EXPECT_TRUE(m->WasHintShown(u"hintlesson"));

    // Without a player file only the flags change.
    owner.player = nullptr;
    m->MarkHintShown(u"hintbare");
    EXPECT_TRUE(m->WasHintShown(u"hintbare"));
    EXPECT_FALSE(player->ValueExists(PopupHintsManager::kShownSection, u"hintbare"));
}

TEST_F(Manager, ShowingFillsABalloonForTheHint)
{
    PopupHintsManager* m = MakeManager();
    ASSERT_TRUE(m->ShowHintByName(u"hintlesson", false));
    EXPECT_EQ(owner.closes, 1) << "the screen's dialogs are cleared first";
    PopupHintsDialog* balloon = m->GetCurrentDialog();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->GetID(), PopupHintsDialog::kDialogId);
    EXPECT_EQ(balloon->GetListener(), nullptr) << "the dialog itself reports to nobody";
    EXPECT_EQ(balloon->GetBalloonListener(), &listener);
    EXPECT_EQ(balloon->GetPriority(), 7);
    EXPECT_EQ(m->GetCurrentHintName(), u"hintlesson");
    EXPECT_TRUE(m->IsHintOnScreen());
    // The lesson's own shape 2 (UL) moves the controls by its offset; the
    // button stands just under the one line of text.
    const std::vector<DialogItem*> lines = Lines(balloon);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->GetText(), u"Swap these two.");
    EXPECT_EQ(lines[0]->GetX(), 10);
    EXPECT_EQ(lines[0]->GetY(), 20);
    DialogItem* done = balloon->GetItemByID(PopupHintsDialog::kDoneButtonId);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->GetX(), 150);
    const int doneY = lines[0]->GetY() + lines[0]->GetH() + HintBalloonFit::kTextToButtonGap;
    EXPECT_EQ(done->GetY(), doneY);
    EXPECT_EQ(balloon->GetEnterKeyItem(), done);
    EXPECT_EQ(balloon->GetEscKeyItem(), done);

    // In place at its point, the DL balloon is moved there when it shows;
    // fitted to its one line, it is as much shorter as its button moved up
    // (from 70), and comes down as much, so its tail stays where it was.
    ASSERT_TRUE(m->ShowHintWithBalloon(u"hintbare", -1, Pt(120, 140), 0, true));
    PopupHintsDialog* second = m->GetCurrentDialog();
    ASSERT_NE(second, balloon);
    DialogItem* secondDone = second->GetItemByID(PopupHintsDialog::kDoneButtonId);
    ASSERT_NE(secondDone, nullptr);
    const int change = secondDone->GetY() - 70;
    EXPECT_LT(change, 0);
    EXPECT_EQ(second->GetStartPoint(), Pt(120, 140 - change));
    EXPECT_EQ(second->GetEndPoint(), Pt(120, 140 - change));
    PopIn();
    EXPECT_EQ(second->GetX(), 120);
    EXPECT_EQ(second->GetY(), 140 - change);
    EXPECT_EQ(second->GetW(), kBalloonW);
    EXPECT_EQ(second->GetH(), kBalloonH + change);
}

// A balloon used to keep its picture's height whatever its text: two lines
// over a large empty band. It is cut (or grown) to its text, the button a
// fixed gap under the last line, and a balloon whose tail is at its bottom
// moves down by the rows cut, so its tail still reaches the point it names.
TEST_F(Manager, ABalloonIsFittedToItsTextWithItsTailOnItsPoint)
{
    struct Case {
        const char16* text;
        int shape;
        bool taller;
    };
    const Case cases[] = {
        {u"Short.", PopupHint::kDownLeft, false},
        {u"Short.", PopupHint::kUpRight, false},
        {u"A long text that wraps onto many lines of the balloon, more lines than the "
         u"picture has room for above its button, so the balloon grows to hold it all.",
         PopupHint::kDownLeft, true},
    };
    PopupHintsManager* m = MakeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(dialogtest::Narrow(c.text));
        SCOPED_TRACE(c.shape);
        m->SetHintText(u"hintbare", c.text);
        ASSERT_TRUE(m->ShowHintWithBalloon(u"hintbare", c.shape, Pt(100, 300), 0, true));
        PopupHintsDialog* balloon = m->GetCurrentDialog();
        PopIn();
        const std::vector<DialogItem*> lines = Lines(balloon);
        ASSERT_FALSE(lines.empty());
        const DialogItem* last = lines.back();
        DialogItem* done = balloon->GetItemByID(PopupHintsDialog::kDoneButtonId);
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->GetY(), last->GetY() + last->GetH() + HintBalloonFit::kTextToButtonGap);
        const int change = balloon->GetH() - kBalloonH;
        EXPECT_EQ(change, done->GetY() - (70 + m->GetDefaultHint().controlsOffsets[c.shape].y));
        EXPECT_EQ(change > 0, c.taller);
        EXPECT_EQ(balloon->GetW(), kBalloonW);
        // The bottom (the tail of a DL or DR balloon) or the top stays put.
        const bool tailBelow = c.shape == PopupHint::kDownLeft || c.shape == PopupHint::kDownRight;
        EXPECT_EQ(balloon->GetY(), tailBelow ? 300 - change : 300);
        EXPECT_EQ(balloon->GetEndPoint(), Pt(100, tailBelow ? 300 - change : 300));
    }
}

TEST_F(Manager, AnAnchorTakesTheOffsetOfTheShapeLastPlaced)
{
    PopupHintsManager* m = MakeManager();
    // A target in the right half, below the middle: DR, from its top left.
    const Pt anchor = m->PlaceNearRects(Rectangle(500, 400, 40, 40), Rectangle(540, 400, 40, 40));
    EXPECT_EQ(m->GetCurrentBalloonIndex(), PopupHint::kDownRight);
    ASSERT_TRUE(m->ShowHintAtAnchor(u"hintbare", anchor.x, anchor.y, 0, false));
    // Fitted to its text, the balloon comes down by the rows it lost.
    PopupHintsDialog* shown = m->GetCurrentDialog();
    DialogItem* done = shown->GetItemByID(PopupHintsDialog::kDoneButtonId);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(shown->GetEndPoint(), Pt(500 - 190, 400 - 100 - (done->GetY() - 70)));
    // The next show is back at the hint's own shape.
    EXPECT_EQ(m->GetCurrentBalloonIndex(), 0);
    // A shape without a picture of its own takes the first shape's (cut to
    // the text): the DL balloon's colour, not the UR one's.
    Image* background = shown->GetBackground();
    ASSERT_NE(background, nullptr);
    const Color corner = background->GetCanvas()->GetPixel(kBalloonW / 2, 1);
    EXPECT_EQ(corner.GetR(), 240);
    EXPECT_EQ(corner.GetB(), 200);
}

TEST_F(Manager, TextIsWrappedIntoOneItemALine)
{
    PopupHintsManager* m = MakeManager();
    TTF_Font* font = m->GetDefaultHint().font->GetRawFont();
    const int lineHeight = StringUtils::TextDim(u"Swap", font).h;
    const int emptyHeight = StringUtils::TextDim(u"", font).h;
    struct Row {
        const char16* text;
        std::vector<wstring16> lines;
        int firstY;           // the balloon's text starts at y 8
        int gapAfterFirst;    // from the first line's y to the second's
    };
    const Row rows[] = {
        {u"Swap these two.", {u"Swap these two."}, 8, 0},
        {u"One line@and another", {u"One line", u"and another"}, 8, lineHeight - 1},
        // An empty paragraph: a gap 6 px smaller than the line above it;
        // before the first line (no line above) it draws the text 6 px up.
        {u"One line@@and another", {u"One line", u"and another"}, 8, 2 * lineHeight - 7},
        {u"@Starts with a break", {u"Starts with a break"}, 8 - 6, 0},
        // A first word wider than the width: an empty line (a dialog text
        // item shows an empty text as a space), then the word.
        {u"Abracadabracadabracadabracadabracadabra then more",
         {u" ", u"Abracadabracadabracadabracadabracadabra", u"then more"},
         8,
         emptyHeight - 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(dialogtest::Narrow(row.text));
        m->SetHintText(u"hintbare", row.text);
        ASSERT_TRUE(m->ShowHintByName(u"hintbare", true));
        const std::vector<DialogItem*> lines = Lines(m->GetCurrentDialog());
        ASSERT_EQ(lines.size(), row.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]->GetText(), row.lines[i]);
            EXPECT_EQ(lines[i]->GetID(), PopupHintsManager::kFirstTextItemId + int(i));
            EXPECT_EQ(lines[i]->GetX(), 10);
        }
        EXPECT_EQ(lines[0]->GetY(), row.firstY);
        if (lines.size() > 1) {
            EXPECT_EQ(lines[1]->GetY() - lines[0]->GetY(), row.gapAfterFirst);
        }
    }

    // A long paragraph: greedy lines that each fit the width and together
    // give the paragraph back.
    const wstring16 sentence = u"The quick brown fox jumps over the lazy dog beside the old harbour wall at dusk";
    m->SetHintText(u"hintbare", sentence);
    ASSERT_TRUE(m->ShowHintByName(u"hintbare", true));
    const std::vector<DialogItem*> lines = Lines(m->GetCurrentDialog());
    ASSERT_GE(lines.size(), 3u);
    wstring16 joined;
    for (DialogItem* line : lines) {
        EXPECT_LE(StringUtils::TextDim(line->GetText(), m->GetDefaultHint().font->GetRawFont()).w, 180);
        joined += (joined.empty() ? u"" : u" ") + line->GetText();
    }
    EXPECT_EQ(joined, sentence);
    EXPECT_EQ(m->GetConfiguredHintText(u"hintbare"), u"Text is empty");
}

// A paragraph whose greedy last line is one short word ("here." stood
// alone under a balloon) takes the last words of the line above while that
// line keeps two words; without the rule, or when the words would not fit,
// the greedy lines stay.
TEST_F(Manager, ALoneShortLastWordTakesTheLastWordsOfTheLineAbove)
{
    PopupHintsManager* m = MakeManager();
    PopupHint* hint = m->FindHint(u"hintbare");
    ASSERT_NE(hint, nullptr);
    TTF_Font* font = hint->font->GetRawFont();
    auto laid = [&](const wstring16& text, int shortest) {
        hint->shortestLastLine = shortest;
        m->SetHintText(u"hintbare", text);
        EXPECT_TRUE(m->ShowHintByName(u"hintbare", true));
        std::vector<wstring16> out;
        for (DialogItem* line : Lines(m->GetCurrentDialog()))
            out.push_back(line->GetText());
        return out;
    };
    // A text whose greedy break leaves one word on its last line.
    wstring16 text = u"Restart the board from the menu";
    std::vector<wstring16> greedy = laid(text, 0);
    for (const char16* more : {u" here.", u" now.", u" ok."}) {
        if (greedy.size() >= 2 && greedy.back().find(u' ') == wstring16::npos)
            break;
        text += more;
        greedy = laid(text, 0);
    }
    ASSERT_GE(greedy.size(), 2u);
    ASSERT_EQ(greedy.back().find(u' '), wstring16::npos) << dialogtest::Narrow(greedy.back());
    const std::vector<wstring16> kept = laid(text, 120);
    ASSERT_EQ(kept.size(), greedy.size());
    EXPECT_NE(kept.back().find(u' '), wstring16::npos) << dialogtest::Narrow(kept.back());
    wstring16 joined;
    for (const wstring16& line : kept) {
        EXPECT_LE(StringUtils::TextDim(line, font).w, 180) << dialogtest::Narrow(line);
        joined += (joined.empty() ? u"" : u" ") + line;
    }
    EXPECT_EQ(joined, text);
    // A line above of two words keeps them both.
    EXPECT_EQ(laid(u"Abracadabracadabra abracadabra x.", 120), laid(u"Abracadabracadabra abracadabra x.", 0));
    // One line alone is left as it is.
    EXPECT_EQ(laid(u"Swap.", 120), std::vector<wstring16>{u"Swap."});
}

TEST_F(Manager, PlacesABalloonBesideTwoRectangles)
{
    PopupHintsManager* m = MakeManager();
    enum Op { kNear, kAbove, kBelow };
    struct Row {
        const char* what;
        Op op;
        Rectangle a, b;
        int balloon;
        Pt point;
    };
    // The union of the two rectangles decides; its centre is halved toward zero.
    const Row rows[] = {
        {"near, lower left", kNear, Rectangle(100, 400, 40, 40), Rectangle(140, 400, 40, 40), 0, Pt(180, 400)},
        {"near, lower right", kNear, Rectangle(600, 400, 40, 40), Rectangle(600, 440, 40, 40), 1, Pt(600, 400)},
        {"near, upper left", kNear, Rectangle(100, 100, 40, 40), Rectangle(100, 140, 40, 40), 2, Pt(140, 180)},
        {"near, upper right", kNear, Rectangle(600, 100, 40, 40), Rectangle(640, 100, 40, 40), 3, Pt(600, 140)},
        {"near, centred at 400,300", kNear, Rectangle(380, 280, 40, 40), Rectangle(380, 280, 40, 40), 3,
         Pt(380, 320)},
        {"near, one pixel below the middle", kNear, Rectangle(380, 281, 40, 40), Rectangle(380, 281, 40, 40), 1,
         Pt(380, 281)},
        {"near, the rectangles apart", kNear, Rectangle(100, 500, 20, 20), Rectangle(300, 300, 20, 20), 0,
         Pt(320, 300)},
        {"above, left", kAbove, Rectangle(100, 100, 40, 40), Rectangle(100, 100, 40, 40), 0, Pt(140, 100)},
        {"above, right", kAbove, Rectangle(600, 500, 40, 40), Rectangle(600, 500, 40, 40), 1, Pt(600, 500)},
        {"below, left", kBelow, Rectangle(100, 500, 40, 40), Rectangle(100, 500, 40, 40), 2, Pt(140, 540)},
        {"below, right", kBelow, Rectangle(600, 100, 40, 40), Rectangle(600, 100, 40, 40), 3, Pt(600, 140)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        m->SetCurrentBalloonIndex(-1);
        const Pt p = row.op == kNear    ? m->PlaceNearRects(row.a, row.b)
                     : row.op == kAbove ? m->PlaceAboveRects(row.a, row.b)
                                        : m->PlaceBelowRects(row.a, row.b);
        EXPECT_EQ(p, row.point);
        EXPECT_EQ(m->GetCurrentBalloonIndex(), row.balloon);
    }
    // The board's names for the same placements.
    EXPECT_EQ(m->PlaceBetween(Rectangle(600, 100, 40, 40), Rectangle(640, 100, 40, 40)), Pt(600, 140));
    EXPECT_EQ(m->PlaceBeside(Rectangle(100, 500, 40, 40), Rectangle(100, 500, 40, 40)), Pt(140, 500));
    EXPECT_EQ(m->GetCurrentBalloonIndex(), 0);

    EXPECT_EQ(m->GetBalloonSize(u"hintbare", 0), Dimension(kBalloonW, kBalloonH));
    EXPECT_EQ(m->GetBalloonSize(u"hintbare", 1), Dimension(0, 0));
}

// A balloon placed clear of what it names stands whole on the screen, off
// the named rectangle (grown by the hint's margin) and off what the player
// reads, its tail's tip on the named rectangle's edge; where the screen's
// half would have put it over them (or off the screen, pushed back with its
// tail pointing elsewhere) it takes another side or slides along the edge.
TEST_F(Manager, ABalloonPlacedClearOfWhatItNamesCoversNeitherItNorWhatIsRead)
{
    struct Case {
        const char* what;
        Rectangle target;
        std::vector<Rectangle> keepClear;
        int margin;
        int placement;
        int shape;   // expected
        std::vector<Rectangle> keepOff = {};   // kept off below the tail
    };
    const Case cases[] = {
        {"upper left, room below", Rectangle(100, 100, 40, 40), {}, 0, PopupHint::kSideNear, PopupHint::kUpLeft},
        {"lower right, room above", Rectangle(600, 400, 40, 40), {}, 0, PopupHint::kSideNear,
         PopupHint::kDownRight},
        {"upper left, a readout below: above it", Rectangle(100, 200, 40, 40), {Rectangle(0, 240, 800, 200)}, 0,
         PopupHint::kSideNear, PopupHint::kDownLeft},
        {"asked above, at the top: below it", Rectangle(100, 20, 40, 40), {}, 0, PopupHint::kSideAbove,
         PopupHint::kUpLeft},
        {"near the right edge in the left half: the tip slides", Rectangle(100, 100, 580, 40), {}, 0,
         PopupHint::kSideNear, PopupHint::kUpLeft},
        {"the margin keeps the neighbours clear", Rectangle(300, 400, 80, 40), {}, 40, PopupHint::kSideNear,
         PopupHint::kDownLeft},
        {"a readout beside the corner: the other tail", Rectangle(200, 100, 40, 40), {Rectangle(250, 140, 300, 60)},
         0, PopupHint::kSideNear, PopupHint::kUpRight},
        // A square's margin round the pair put the tip on a neighbour: the
        // tip on the pair, the tail over the line's square above it.
        {"a pair below its line: the tip on the pair, the balloon past the line", Rectangle(300, 400, 80, 40), {}, 0,
         PopupHint::kSideNear, PopupHint::kDownRight, {Rectangle(340, 360, 40, 40), Rectangle(340, 320, 40, 40)}},
    };
    PopupHintsManager* m = MakeManager();
    PopupHint* hint = m->FindHint(u"hintbare");
    ASSERT_NE(hint, nullptr);
    hint->balloons[PopupHint::kDownRight] = hint->balloons[PopupHint::kDownLeft];
    hint->balloons[PopupHint::kUpLeft] = hint->balloons[PopupHint::kUpRight];
    hint->text = u"Swap these two.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hint->targetMargin = c.margin;
        hint->placement = c.placement;
        const Pt tip = m->PlaceClearOf(u"hintbare", c.target, c.keepClear, {}, c.keepOff);
        const int shape = m->GetCurrentBalloonIndex();
        EXPECT_EQ(shape, c.shape);
        const Rectangle r = m->BalloonRect(u"hintbare", shape, tip);
        // Whole on the screen.
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 800);
        EXPECT_LE(r.y + r.h, 600);
        // The tip on the edge of the named rectangle grown by the margin,
        // the rest off it and off what is read.
        const Rectangle kept(short(c.target.x - c.margin), short(c.target.y - c.margin),
                             short(c.target.w + 2 * c.margin), short(c.target.h + 2 * c.margin));
        EXPECT_GE(tip.x, kept.x);
        EXPECT_LE(tip.x, kept.x + kept.w);
        EXPECT_TRUE(tip.y == kept.y || tip.y == kept.y + kept.h) << tip.y;
        const bool above = shape == PopupHint::kDownLeft || shape == PopupHint::kDownRight;
        const Rectangle body(r.x, short(above ? r.y : r.y + 2), r.w, short(r.h - 2));
        auto overlaps = [&body](const Rectangle& k) {
            return body.x < k.x + k.w && k.x < body.x + body.w && body.y < k.y + k.h && k.y < body.y + body.h;
        };
        EXPECT_FALSE(overlaps(kept));
        for (const Rectangle& k : c.keepClear)
            EXPECT_FALSE(overlaps(k));
        const int tail = hint->controlsOffsets[PopupHint::kUpLeft].y;
        const Rectangle cloth(r.x, short(above ? r.y : r.y + tail), r.w, short(r.h - tail));
        for (const Rectangle& k : c.keepOff)
            EXPECT_FALSE(cloth.x < k.x + k.w && k.x < cloth.x + cloth.w && cloth.y < k.y + k.h && k.y < cloth.y + cloth.h)
                << k.x << "," << k.y;
        // Shown there, the balloon stands where it was reckoned.
        ASSERT_TRUE(m->ShowHintAtAnchor(u"hintbare", tip.x, tip.y, 0, true));
        PopupHintsDialog* shown = m->GetCurrentDialog();
        EXPECT_EQ(shown->GetEndPoint(), Pt(r.x, r.y));
        ASSERT_NE(shown->GetBackground(), nullptr);
        EXPECT_EQ(shown->GetBackground()->GetH(), r.h);
        EXPECT_EQ(shown->GetBackground()->GetW(), r.w);
    }
    // Nowhere clear: where the screen's half puts it.
    hint->targetMargin = 0;
    const Rectangle target(380, 280, 40, 40);
    const Pt tip = m->PlaceClearOf(u"hintbare", target, {Rectangle(0, 0, 800, 600)});
    EXPECT_EQ(tip, Pt(380, 320));
    EXPECT_EQ(m->GetCurrentBalloonIndex(), PopupHint::kUpRight);
}

// A balloon whose tail leaves its side stands beside what it names: where
// nothing but a narrow room at a target's side is free (a column of boards
// beside a card's texts), a tip above or below put the body on the next
// board or on the texts.
TEST_F(Manager, ABalloonPlacedBesideWhatItNamesHasItsTailOverTheEdgeAndItsBodyOffIt)
{
    constexpr int kTail = 16;
    struct Case {
        const char* what;
        Rectangle target;
        std::vector<Rectangle> keepClear;
        int shape;   // expected
        int tipY;    // expected; kAbove: above the edge's middle
    };
    constexpr int kAbove = -1;
    const Case cases[] = {
        {"left half, room at its right: the balloon there, the tip at the edge's middle", Rectangle(100, 200, 100, 100),
         {}, PopupHint::kUpLeft, 250},
        {"right half, room at its left", Rectangle(500, 200, 100, 100), {}, PopupHint::kUpRight, 250},
        {"left half, its right side read: the balloon at its left", Rectangle(240, 200, 100, 100),
         {Rectangle(340, 0, 460, 600)}, PopupHint::kUpRight, 250},
        {"at the screen's top: the tip slides down to the edge's end", Rectangle(300, 0, 100, 20), {},
         PopupHint::kUpLeft, 20},
        {"a neighbour from its middle down at that side: the tip slides up", Rectangle(300, 100, 100, 300),
         {Rectangle(416, 250, 200, 300)}, PopupHint::kUpLeft, kAbove},
        // A column of boards 4 px apart beside a card's texts: the first
        // board's balloon at the column's left, off the boards below.
        {"the first of a column of boards beside a card's texts", Rectangle(226, 20, 100, 96),
         {Rectangle(226, 120, 100, 96), Rectangle(226, 220, 100, 96), Rectangle(326, 0, 474, 600)}, PopupHint::kUpRight,
         68},
    };
    PopupHintsManager* m = MakeManager();
    PopupHint* hint = m->FindHint(u"hintbare");
    ASSERT_NE(hint, nullptr);
    hint->placement = PopupHint::kSideBeside;
    hint->tailWidth = kTail;
    hint->balloons[PopupHint::kUpLeft] = hint->balloons[PopupHint::kUpRight];
    // The tip stands 20 rows down the balloon's side: at its left edge for
    // the up-left shape, one past its right edge for the up-right one.
    hint->balloonOffsets[PopupHint::kUpLeft] = Pt(0, -20);
    hint->balloonOffsets[PopupHint::kUpRight] = Pt(-kBalloonW, -20);
    hint->controlsOffsets[PopupHint::kUpLeft] = Pt(kTail, 0);
    hint->controlsOffsets[PopupHint::kUpRight] = Pt(0, 0);
    hint->text = u"Click a board.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool fitted = false;
        const Pt tip = m->PlaceClearOf(u"hintbare", c.target, c.keepClear, {}, {}, &fitted);
        EXPECT_TRUE(fitted);
        const int shape = m->GetCurrentBalloonIndex();
        EXPECT_EQ(shape, c.shape);
        if (c.tipY == kAbove)
            EXPECT_LT(tip.y, c.target.y + c.target.h / 2);
        else
            EXPECT_EQ(tip.y, c.tipY);
        const Rectangle r = m->BalloonRect(u"hintbare", shape, tip);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 800);
        EXPECT_LE(r.y + r.h, 600);
        // The tail's columns over the target's edge, the tip on the target,
        // the body beside it and off what is read.
        const bool bodyLeft = shape == PopupHint::kUpRight;
        EXPECT_EQ(tip.x, bodyLeft ? c.target.x + kTail : c.target.x + c.target.w - kTail);
        EXPECT_GE(tip.y, c.target.y);
        EXPECT_LE(tip.y, c.target.y + c.target.h);
        const Rectangle body(short(bodyLeft ? r.x : r.x + kTail), r.y, short(r.w - kTail), r.h);
        auto overlaps = [&body](const Rectangle& k) {
            return body.x < k.x + k.w && k.x < body.x + body.w && body.y < k.y + k.h && k.y < body.y + body.h;
        };
        EXPECT_FALSE(overlaps(c.target));
        for (const Rectangle& k : c.keepClear)
            EXPECT_FALSE(overlaps(k)) << k.x << "," << k.y;
    }
    // No room at either side: where the screen's half puts it.
    bool fitted = true;
    const Pt tip = m->PlaceClearOf(u"hintbare", Rectangle(100, 100, 600, 400), {}, {}, {}, &fitted);
    EXPECT_FALSE(fitted);
    EXPECT_EQ(tip, Pt(100, 500));
    EXPECT_EQ(m->GetCurrentBalloonIndex(), PopupHint::kUpRight);
}

}  // namespace
}  // namespace hinttest
