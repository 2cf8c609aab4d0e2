// Developer tool: opens the game's 800 x 600 window on one board of the
// shipped definitions, seeded, and plays it with the mouse. The host screen
// owns the board through the owner interface's defaults; it answers only
// what a board needs to be played (its menu button, which the board turns
// on and off) and plays the next seed when the board leaves. At each of the
// player's turns it prints a move the board lists, as the screen points of
// the two cells to click ("move x1 y1 x2 y2"), for scripted play. It keeps
// the side panel a board may slide in, as the game screen does. The arrow
// keys act as the gamepad's directions and Y as its hide-all button, so
// pad play can be tried without a pad; Esc is the menu key.
// The third argument picks the art set (2..13) whose backing, spaces and
// gold look the board wears.
//   boardview [board [seed [set]]]      (run from the game folder)
#include <SDL/SDL.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "board/OrbelBoard.h"
#include "dialogs/DialogListener.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardPanel.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelGame.h"
#include "board/OrbelSpace.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/TextFormat.h"
#include "app/Framework.h"
#include "stage/Resources.h"
#include "stage/Script.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "core/Color.h"
#include "stage/Image.h"

namespace {

class HostScreen : public Script, public OrbelBoardInterface {
public:
    HostScreen(Framework* framework, GameTime* clock, wstring16 board, int seed, int set)
        : Script(clock), _framework(framework), _boardName(std::move(board)), _seed(seed), _set(set)
    {
        SetName(u"BoardViewHost");
    }
    ~HostScreen() override
    {
        if (_board && _board->GetCast()) _board->GetCast()->Remove(_board, true);
        delete _board;
        if (_panel && _panel->GetCast()) _panel->GetCast()->Remove(_panel, true);
        delete _panel;
    }

    void DoState(int state) override
    {
        switch (state) {
        case 0:
            // The board's pictures and sounds, as the game screen loads them.
            Resources::Queue(RESOURCE_IMAGES, u"CFG_IMAGES", u"gameimages", nullptr, 0);
            Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"GameSounds", nullptr, 0);
            Resources::Queue(RESOURCE_FONTS, u"CFG_FONTS", u"Fonts", nullptr, 0);
            if (!Resources::GetCfg(u"CFG_ORBEL"))
                Resources::RegisterCfg(new ConfigFile(u"cfg/game/orbel.cfg"), u"CFG_ORBEL");
            ChangeState(1, 50);
            break;
        case 1:
            if (!Resources::IsGroupLoaded(u"CFG_IMAGES", u"gameimages") ||
                !Resources::IsGroupLoaded(u"CFG_AUDIO", u"GameSounds") ||
                !Resources::IsGroupLoaded(u"CFG_FONTS", u"Fonts")) {
                SameState(50);
                break;
            }
            _game.reset(new OrbelGame(this));
            _panel = new OrbelBoardPanel(_framework, _framework->GetAnimationManager()->GetCast());
            MakeBoard();
            ChangeState(3, 500);
            break;
        case 2:
            DeleteBoard();
            ++_seed;
            MakeBoard();
            ChangeState(3, 500);
            break;
        case 3:
            PrintMove();
            SameState(250);
            break;
        default:
            break;
        }
    }

    // --- the owner: the defaults, and the menu button the board switches ---
    void SetMenuButtonEnabled(bool enabled) override { _menuButton = enabled; }
    bool IsMenuButtonEnabled() override { return _menuButton; }
    Cast* GetGameCast() override { return _framework->GetAnimationManager()->GetCast(); }
    int GetGameMode() override { return 1; }
    void OnBoardExit(OrbelBoard* board) override
    {
        CloseBoardPanel(board);
        ChangeState(2, 1500);
    }
    OrbelBoardPanel* GetBoardPanel() override { return _panel; }
    void OpenBoardPanel(OrbelBoard* board) override
    {
        if (!board || !board->IsPanelEnabled() || !_panel) return;
        _panel->OpenPanel(board);
    }
    void CloseBoardPanel(OrbelBoard* board) override
    {
        if (!board || !board->IsPanelEnabled() || !_panel) return;
        _panel->ClosePanel();
    }
    bool IsGamepadInput() override { return _padUsed; }
    // No message boxes here: the lose dialog and the confirmations are
    // answered at once with their first button (play again, yes).
    void ShowMessageBox(wstring16 section, int dialogId, DialogListener* listener, int, int, int, bool) override
    {
        std::printf("message box %s: answered with its first button\n", Debug::WS2S(section).c_str());
        std::fflush(stdout);
        if (listener) listener->DialogButtonClicked(dialogId, 1, 0);
    }

    // The pause watch of the board's play script, once a frame.
    void BoardFrame()
    {
        if (_board && _board->GetScript()) _board->GetScript()->DoIt();
    }

    // --- Script: keys as the pad's buttons ---
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric) override
    {
        Script::KeyDown(key, mod, character, alphanumeric);
        if (!_board) return false;
        if (key == SDLK_ESCAPE) return _board->HandleMenuKey();
        int code = 0;
        switch (key) {
        case SDLK_UP: code = 111; break;
        case SDLK_LEFT: code = 115; break;
        case SDLK_DOWN: code = 119; break;
        case SDLK_RIGHT: code = 123; break;
        case SDLK_y: code = 145; break;
        default: return false;
        }
        _padUsed = true;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        _board->HandleInput(x, y, code, false);
        return true;
    }

private:
    void MakeBoard()
    {
        AnimationManager* screen = _framework->GetAnimationManager();
        Cast* cast = screen->GetCast();
        const wstring16 backing = TextFormat::Format(u"img_boardbacking%d_1", _set);
        _board = new OrbelBoard(_framework, _game.get(), this, cast, _boardName, _set, backing, this,
                                _seed, nullptr, u"SorelleVerrow", 1, 70);
        _board->Move(_board->GetBackingScreenPos().x, _board->GetBackingScreenPos().y, true);
        screen->SetMasterInput(true);
        _board->RestartBoard();
        DebugVar2(0, u"Board %ls with seed %d", _boardName.c_str(), _board->GetSeed());
    }
    void PrintMove()
    {
        OrbelBoardScript* play = _board ? _board->GetScript() : nullptr;
        const bool turn = play && play->GetState() == OrbelBoardScript::kPlayerTurn && _board->IsInputAccepted();
        if (!turn) {
            _printed = false;
            return;
        }
        if (_printed || _board->GetSwapMoves1().empty()) return;
        _printed = true;
        auto centre = [this](const Pt& cell) {
            OrbelSpace* s = _board->GetSpace(cell.x, cell.y);
            return Pt(_board->GetX() + s->GetX() + 20, _board->GetY() + s->GetY() + 20);
        };
        // The lowest move: scripted play then works from the bottom up.
        size_t best = 0;
        const auto& first = _board->GetSwapMoves1();
        const auto& second = _board->GetSwapMoves2();
        for (size_t i = 1; i < first.size(); ++i)
            if (std::min(first[i].y, second[i].y) < std::min(first[best].y, second[best].y)) best = i;
        const Pt a = centre(first[best]), b = centre(second[best]);
        std::printf("move %d %d %d %d\n", a.x, a.y, b.x, b.y);
        std::fflush(stdout);
    }
    void DeleteBoard()
    {
        if (!_board) return;
        _padUsed = false;
        // Deleted by its cast at the end of the frame, as members leave.
        Cast::SafeDelete(_board->GetCast(), _board);
        _board = nullptr;
    }

    Framework* _framework;
    std::unique_ptr<OrbelGame> _game;
    OrbelBoard* _board = nullptr;   // owned
    OrbelBoardPanel* _panel = nullptr;   // owned; kept for every board
    bool _padUsed = false;          // the keys stood in for the pad since the board began
    wstring16 _boardName;
    int _seed;
    int _set;
    bool _menuButton = false;
    bool _printed = false;   // the move of this turn is out
};

class BoardViewApp : public Framework {
public:
    BoardViewApp(wstring16 board, int seed, int set) : _board(std::move(board)), _seed(seed), _set(set)
    {
        SetName(u"BoardView");
        SetProductName(u"Orbel Vane - Elderfold");
        SetProductVersion(u"1.011");
        SetTitle(u"Orbel Vane - board view", u"images/gameicon.png");
    }
    ~BoardViewApp() override
    {
        delete _host;
        if (GetAnimationManager() && GetAnimationManager()->GetCast()) GetAnimationManager()->GetCast()->SetBackground(static_cast<Image*>(nullptr));
    }

    bool OnInit(int argc, char** argv) override
    {
        if (!Framework::OnInit(argc, argv)) return false;
        // The settings' detail level, as the splash screen applies it.
        if (GetSettings()) SetHighDetail(GetSettings()->GetHighDetail());
        AnimationManager* manager = GetAnimationManager();
        if (!manager) return false;
        // A plain backdrop, so that whatever moves over it is painted over
        // again where it was.
        auto* canvas = new Canvas(GetAppWidth(), GetAppHeight(), nullptr);
        canvas->Clear(Color(38, 30, 24, 255));
        _backdrop.reset(new Image(canvas));
        _backdrop->ForceCanvasDelete();
        manager->GetCast()->SetBackground(_backdrop.get());
        _host = new HostScreen(this, manager->GetGameTime(), _board, _seed, _set);
        manager->SetScript(_host);
        if (ConfigFile* cursors = Resources::GetCfg(u"CFG_SPLASH")) {
            CreateCursors(cursors, manager->GetCast());
            ShowCursor();
        }
        return true;
    }
    wstring16 GetGameName() override { return u"Orbel Vane - board view"; }
    void DoIt() override
    {
        Framework::DoIt();
        if (_host) _host->BoardFrame();
    }

private:
    wstring16 _board;
    int _seed;
    int _set;
    HostScreen* _host = nullptr;   // owned
    std::unique_ptr<Image> _backdrop;
};

}  // namespace

int main(int argc, char** argv)
{
    std::atexit(SDL_Quit);
    Framework::SetCommandLine(argc, argv);
    const wstring16 board = argc > 1 ? Debug::S2WS(argv[1]) : wstring16(u"sorelle4");
    const int seed = argc > 2 ? std::atoi(argv[2]) : 1;
    const int set = argc > 3 ? std::clamp(std::atoi(argv[3]), 2, 13) : 2;
    auto* app = new BoardViewApp(board, seed, set);
    const int code = Application::Execute(argc, argv);
    delete app;
    Framework::ExitChecks();
    return code;
}
