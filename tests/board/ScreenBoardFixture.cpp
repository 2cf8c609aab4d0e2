/*
 * Runs a whole board, with its framework, animation manager, image sets and host script, on a
 * clock that moves only when a test steps it. The constructor sets up process-wide state (tick
 * source, working directory, SDL, registered resources) before it builds the board, and the
 * destructor takes the objects down in the reverse direction. Frame is the one place where time
 * advances: the RunUntil loops, Click and Drag all go through it. The free functions supply
 * configuration text and letter rows, and Ready joins them into a board waiting for its first
 * move.
 */
#include "ScreenBoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "BoardFixture.h"
#include "board/OrbelBoardPanel.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpaceKind.h"
#include "core/ConfigFile.h"
#include "stage/Resources.h"
#include "core/TickSource.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "core/Rectangle.h"

namespace boardtest {

namespace {

// Kept outside ScreenBoard because the tick source is given a lambda without captures, which
// cannot reach a member. Frame copies its own time here, so two boards alive at once would share
// one clock.
unsigned& Clock()
{
    static unsigned ticks = 1;
    return ticks;
}

// The constructor sets this back to true, so a test that wants the focus gone must take it away
// after the board is built, or in prepare.
bool& Focus()
{
    static bool focus = true;
    return focus;
}

// A framework whose window has the focus the test gives it.
class TestFramework : public Framework {
public:
    bool HasInputFocus() override { return Focus(); }
};

}  // namespace

void SetInputFocus(bool focus) { Focus() = focus; }

void RecordingOwner::OpenBoardPanel(OrbelBoard* board)
{
    // Counted even when no panel slides in, so a test can check the call without having a panel.
    ++panelOpened;
    if (slidePanel && panel)
        panel->OpenPanel(board);
}

std::string NeutralRow(int row, int columns)
{
    std::string s;
    // Row 0 reads abcdabcd, row 1 cdabcdab, and row 2 is row 0 again. Neighbours differ by one
    // letter along a row and by two along a column, so no two touching cells match.
    for (int c = 0; c < columns; ++c) s += static_cast<char>('a' + (c + 2 * row) % 4);
    return s;
}

std::vector<std::string> Neutral()
{
    std::vector<std::string> rows;
    for (int r = 0; r < OrbelBoard::kRows; ++r) rows.push_back(NeutralRow(r));
    return rows;
}

int Count(const std::vector<wstring16>& log, const char16* sound)
{
    return static_cast<int>(std::count(log.begin(), log.end(), wstring16(sound)));
}

bool Entered(ScreenBoard& b, int state)
{
    // Sees only what the script's history still holds; RunUntilEntered looks for entries newer
    // than its call.
    return std::find(b.States().begin(), b.States().end(), state) != b.States().end();
}

std::string ScoreKeys()
{
    return "scoresEnabled=1\nscoreText=Score\nscoreLablePos=0,22\nscorePos=0,22\nscoreWidth=150\n"
           "scoreLableWidth=150\nscoreRegisteredFont=FONT_PANEL\nscoreCol=60,38,18\nscoreShadow=1,1\n"
           "scoreAlighByPosAndSize=10,170\npopupScoresEnabled=1\npopupTime=900\npopupDistance=40\npopupWidth=80\n"
           "popupJustify=2\npopupRegisteredFont=FONT_POPUP\npopupCol=255,236,160\npopupShadow=2,2\npointsGold=50\n"
           "pointsLimit=10\n";
}

std::string PlainDefinition(const std::string& keys, const std::string& layout)
{
    // The keys are joined in as they stand, so each must bring its own line end or it would run
    // into the layout.
    return "[test]\nboardGoal=1\nitem1type=2\nitem2type=3\nitem3type=4\nitem4type=5\nbonusEnabled=0\n" + keys +
           (layout.empty() ? FullLayout() : layout);
}

std::unique_ptr<ScreenBoard> Ready(const std::string& keys, const std::string& layout,
                                  std::vector<std::string> rows, bool shippedArt)
{
    auto b = std::make_unique<ScreenBoard>(PlainDefinition("allowRefill=0\n" + keys, layout), "test", 1, shippedArt);
    // The position is laid out only after the opening has led to the player's turn, and the log is
    // cleared last so that opening sounds don't count. A timeout records a failure but still
    // returns the board.
    EXPECT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    b->Set(rows);
    b->Board().ClearSoundLog();
    return b;
}

// _folder is read from _dir in the initializer list, which relies on _dir being declared first in
// the class.
ScreenBoard::ScreenBoard(const std::string& definition, const std::string& board, int seed, bool shippedArt,
                         const std::function<void(ScreenBoard&)>& prepare, CueListener* previewListener,
                         int boardIndex, int framesBeforePlay)
    : _dir(new testsupport::TempDir()), _folder(_dir->Path()), _shipped(shippedArt)
{
    Rectangle::SetScreenWH(800, 600);
    // Matches the starting value of _now, so the first frame moves the clock from 1 to 11.
    Clock() = 1;
    Focus() = true;
    TickSource::SetForTest([] { return Clock(); });
    setenv("XDG_DATA_HOME", _dir->Path().c_str(), 1);
    // Must be read before the move into the game folder, since the destructor returns to it.
    _oldDir = std::filesystem::current_path().string();
    if (shippedArt) std::filesystem::current_path(GAME_DIR);
    if (SDL_Init(SDL_INIT_VIDEO) == 0) _screen = SDL_SetVideoMode(800, 600, 32, 0);
    _framework.reset(new TestFramework());
    // As the game's start-up once its window is open: pictures loaded from
    // now on are kept in the window's format.
    Canvas::SetDefaultPixelFormat(_screen ? _screen->format : nullptr);
    _manager.reset(new AnimationManager(_framework.get(), _screen, false, true));
    _framework->SetAnimationManager(_manager.get());
    if (shippedArt) {
        Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), u"gameimages", nullptr);
        Resources::CreateFonts(Resources::GetCfg(u"CFG_FONTS"), u"Fonts", nullptr);
        Resources::RegisterCfg(new ConfigFile(u"cfg/game/orbel.cfg", true), u"CFG_ORBEL");
    } else {
        // The backing and the space tiles only: the spaces take the clicks
        // on their pictures; the items go without theirs.
        const std::string images = std::string(GAME_DIR) + "/images/board/";
        Resources::RegisterImageResourceName(u"img_boardbacking2_1", Debug::S2WS(images + "backing2_1.png,1,1,opaque"));
        Resources::RegisterImageResourceName(u"img_boardspaces2", Debug::S2WS(images + "spaces2.png,13,11,opaque"));
    }
    // With an empty definition nothing is registered as CFG_BOARDS here.
    if (!definition.empty()) {
        const std::string path = _dir->Path() + "/boards.cfg";
        testsupport::WriteFile(path, definition);
        Resources::RegisterCfg(new ConfigFile(Debug::S2WS(path), true), u"CFG_BOARDS");
    }
    _host.reset(new HostScript(_manager->GetGameTime()));
    _manager->SetScript(_host.get());
    _game.reset(shippedArt ? new OrbelGame(&_owner) : new OrbelGame(&_owner, nullptr, OrbelGame::AllImages()));
    // The sets and the owner exist by now but _board is still null, so prepare must not call
    // Board, Play or Nested.
    if (prepare) prepare(*this);
    const wstring16 backing = u"img_boardbacking2_1";
    _board = new OrbelBoard(_framework.get(), _game.get(), _host.get(), _manager->GetCast(), Debug::S2WS(board), 2,
                            backing, &_owner, seed, previewListener, u"SorelleVerrow", boardIndex, 70);
    // The host's own frames come first, as the game's screen runs them.
    for (int i = 0; i < framesBeforePlay; ++i) Frame();
    if (!previewListener && framesBeforePlay > 0) _board->RestartBoard();
}

// The board goes first, while the sets, host script and manager it was given still exist. No
// further frame will run, so EndAnimationCycle is called by hand to carry out the deletion.
ScreenBoard::~ScreenBoard()
{
    if (_board) {
        // As the game lets a board go: out of its cast, deleted at the end
        // of the frame.
        Cast::SafeDelete(_board->GetCast(), _board);
        _manager->GetCast()->EndAnimationCycle();
    }
    _game.reset();
    _host.reset();
    // Detached before the manager is destroyed, so the framework never holds a dangling pointer.
    _framework->SetAnimationManager(nullptr);
    _manager.reset();
    _framework.reset();
    SDL_Quit();
    TickSource::SetForTest(nullptr);
    std::filesystem::current_path(_oldDir);
}

void ScreenBoard::Frame()
{
    _now += kFrameMs;
    Clock() = _now;
    // Every nested screen of the game cast (the board, its panel, the
    // timer, the counters), then the primary one, then the paintings.
    _framework->DoIt();
    // The game screen runs its sub-scripts' per-frame duties.
    if (_board && _board->GetScript()) _board->GetScript()->DoIt();
}

void ScreenBoard::RunFor(unsigned ms)
{
    // Rounds up to whole frames: 25 ms runs three frames, 30 ms of board time.
    for (unsigned t = 0; t < ms; t += kFrameMs) Frame();
}

bool ScreenBoard::RunUntilState(int state, unsigned maxMs)
{
    for (unsigned t = 0; t < maxMs; t += kFrameMs) {
        // Tested before stepping, so a state already reached costs no frame. The script may be
        // null while play has not started.
        OrbelBoardScript* play = _board->GetScript();
        if (play && play->GetState() == state && !play->IsChangePending()) return true;
        Frame();
    }
    return false;
}

bool ScreenBoard::RunUntilEntered(int state, unsigned maxMs)
{
    const size_t start = Play().GetStatesEntered();
    for (unsigned t = 0; t < maxMs; t += kFrameMs) {
        Frame();
        const std::vector<int>& history = States();
        // Only entries added since the call count: if the total went from 12 to 14, the last two
        // are searched. The minimum keeps the range inside a history shorter than that. A state
        // entered and left within one frame is still found.
        const size_t fresh = std::min(history.size(), Play().GetStatesEntered() - start);
        if (std::find(history.end() - static_cast<long>(fresh), history.end(), state) != history.end()) return true;
    }
    return false;
}

bool ScreenBoard::RunUntilTurnEnds(unsigned maxMs)
{
    for (unsigned t = 0; t < maxMs; t += kFrameMs) {
        // Steps before testing, so a click made just before the call can take effect instead of
        // the old turn being taken for the end.
        Frame();
        OrbelBoardScript* play = _board->GetScript();
        if (play && play->GetState() == OrbelBoardScript::kPlayerTurn && !play->IsChangePending() &&
            _board->IsInputAccepted() && !_board->Resolving() && _board->CountPendingMoves() == 0)
            return true;
    }
    return false;
}

Pt ScreenBoard::CellCentre(int column, int row)
{
    OrbelSpace* s = _board->GetSpace(column, row);
    // A cell without a space gives (-1, -1), which Click and Drag pass on unchecked.
    return s ? Pt(s->GetX() + OrbelBoard::kCellSize / 2, s->GetY() + OrbelBoard::kCellSize / 2) : Pt(-1, -1);
}

void ScreenBoard::Click(int column, int row)
{
    const Pt p = CellCentre(column, row);
    Nested().MouseDown(p.x, p.y, 1);
    // The press gets a frame of its own, so the board handles it before the release arrives.
    Frame();
    Nested().MouseUp(p.x, p.y, 1);
    Frame();
}

void ScreenBoard::Drag(int column, int row, int toColumn, int toRow)
{
    const Pt from = CellCentre(column, row);
    const Pt to = CellCentre(toColumn, toRow);
    Nested().MouseDown(from.x, from.y, 1);
    Frame();
    // One jump straight to the target's centre, with no points between.
    Nested().MouseDrag(to.x, to.y);
    Frame();
    Nested().MouseUp(to.x, to.y, 1);
    Frame();
}

void ScreenBoard::Set(const std::vector<std::string>& rowsBottomFirst)
{
    for (size_t r = 0; r < rowsBottomFirst.size(); ++r)
        for (size_t c = 0; c < rowsBottomFirst[r].size(); ++c) {
            const int type = Fixture::TypeOf(rowsBottomFirst[r][c]);
            // Characters without a type leave their cell as it was.
            if (type < 0) continue;
            _board->SetItemTypeAt(static_cast<int>(c), static_cast<int>(r), type);
            if (OrbelSpace* s = _board->GetSpace(static_cast<int>(c), static_cast<int>(r)))
                if (s->Item()) s->Item()->Move(s->GetX(), s->GetY(), true);
        }
    // Types were written directly, not played, so marks are dropped and the valid moves searched
    // again for the new position.
    _board->ClearReceivedMarks();
    _board->FindValidMoves(false);
}

}  // namespace boardtest
