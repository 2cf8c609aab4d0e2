// Developer tool: shows the game screen's pop-up hints and message boxes
// over the family tree's backing, without playing up to them, so that they
// can be looked at on a desktop or under Xvfb. Run it from a game folder
// (build/release/game):
//   hintview hint <name> [balloon 0..3 x y]   one hint, at its own place or
//                                            with that balloon at the point
//   hintview box <section>                   a message box of CFG_MESSAGEBOX
//   hintview lose <generation> [lost [offers accepted [board type]]]
//                                            the lose dialog, worded as the
//                                            game words it
// The game starts as usual; where its first splash page would show, the
// hint or box shows instead. Closing it shows it again; Alt+F4 ends the
// program. Nothing is written: nobody is signed in.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/Application.h"
#include "core/ConfigFile.h"
#include "flow/Game.h"
#include "flow/GameScript.h"
#include "flow/LoseDialogTexts.h"
#include "hints/PopupHintsManager.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/Resources.h"

#include "../common/ViewerResources.h"

namespace {

// The script's state that shows the piece once the screen shows the game's cast.
constexpr int kShowPiece = 198;

struct Request {
    std::string kind;   // "hint", "box" or "lose"
    std::string name;   // the hint or section; the generation for "lose"
    int balloon = -1;   // a hint's balloon shape, -1: its own place
    int x = 0;
    int y = 0;
    int lost = 3;       // the lose dialog's: how often the board was lost,
    int accepted = 0;   // offers accepted,
    std::string boardType = "boardtype_swaps";  // and the board's type
};

class HintViewScript : public GameScript {
public:
    HintViewScript(Game* game, GameTime* clock, Request request)
        : GameScript(game, clock), _request(std::move(request))
    {
    }

    void DoState(int state) override
    {
        if (state == kNextPage) {
            StartHintView();
            return;
        }
        if (state == kShowPiece) {
            ShowPiece();
            return;
        }
        GameScript::DoState(state);
    }
    // Whatever closed the piece, it comes back a moment later.
    void DialogButtonClicked(int, int, int) override { ChangeState(kShowPiece, 1500); }

private:
    void StartHintView()
    {
        viewer::LoadGameScreenResources();
        AnimationManager* manager = GetGame()->GetAnimationManager();
        manager->SetCast(GetGameCast());
        GetGameCast()->SetBackground(u"img_backingfull");
        manager->FadeIn(500, nullptr, true);
        // The menu is skipped, and with it the moment it lets input through.
        manager->SetMasterInput(true);
        // The cast switch comes with the screen's next frame: the hints are
        // made on the game's cast once it shows.
        ChangeState(kShowPiece, 600);
    }
    void ShowPiece()
    {
        const wstring16 name = AsciiTo16(_request.name);
        CreateHintsManager();
        if (_request.kind == "hint") {
            PopupHintsManager* hints = GetPopupHintsManager();
            const bool shown = _request.balloon < 0
                                   ? hints->ShowHintByName(name, true)
                                   : hints->ShowHintWithBalloon(name, _request.balloon, Pt(_request.x, _request.y),
                                                                0, true);
            if (!shown)
                std::fprintf(stderr, "hintview: no hint %s\n", _request.name.c_str());
            return;
        }
        if (_request.kind == "lose") {
            const int generation = std::atoi(_request.name.c_str());
            LoseDialogTexts texts = LoseDialogTexts::ForGeneration(GenerationToIndex(generation), 1 + _variant++ % 4);
            texts.DecideOffer(_request.lost, false, _request.accepted, AsciiTo16(_request.boardType));
            ConfigFile* boxes = Resources::GetCfg(u"CFG_MESSAGEBOX");
            boxes->AllowFlushes(false);
            texts.WriteTo(boxes);
            ShowMessageBox(LoseDialogTexts::kSection, 103, this, 2, -1, -1, false);
            return;
        }
        ShowMessageBox(name, 101, this, 2, -1, -1, false);
    }

    Request _request;
    int _variant = 0;   // the lose dialog shows its four texts in turn
};

class HintViewGame : public Game {
public:
    explicit HintViewGame(Request request) : _request(std::move(request)) {}

protected:
    GameScript* CreateGameScript(GameTime* clock) override { return new HintViewScript(this, clock, _request); }

private:
    Request _request;
};

bool ParseRequest(int argc, char** argv, Request& request)
{
    if (argc < 3)
        return false;
    request.kind = argv[1];
    request.name = argv[2];
    if (request.kind == "hint") {
        if (argc == 6) {
            request.balloon = std::atoi(argv[3]);
            request.x = std::atoi(argv[4]);
            request.y = std::atoi(argv[5]);
            return request.balloon >= 0 && request.balloon <= 3;
        }
        return argc == 3;
    }
    if (request.kind == "box")
        return argc == 3;
    if (request.kind == "lose") {
        const int generation = std::atoi(argv[2]);
        if (argc > 3)
            request.lost = std::atoi(argv[3]);
        if (argc > 4)
            request.accepted = std::atoi(argv[4]);
        if (argc > 5)
            request.boardType = argv[5];
        return generation >= 1 && generation <= 12 && argc <= 6;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    Request request;
    if (!ParseRequest(argc, argv, request)) {
        std::fprintf(stderr,
                     "usage: hintview hint <name> [balloon x y] | box <section> | "
                     "lose <generation 1..12> [lost [accepted [board type]]]\n");
        return 2;
    }
    ConfigFile::TurnEncryption(true);
    Framework::SetCommandLine(1, argv);
    auto* game = new HintViewGame(request);
    const int code = Application::Execute(1, argv);
    delete game;
    Framework::ExitChecks();
    return code;
}
