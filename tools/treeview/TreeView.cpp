// Developer tool: shows the family tree screen as the game data builds it,
// in a window of its own, so the cards can be looked at on a desktop or
// under Xvfb. Run it from a game folder (build/release/game):
//   treeview [--root MEMBER] [--zoom] [--mode 1|2] [--won] [--complete]
//            [--open GENERATION] [--scroll PIXELS]
// --root shows that member as the root card (in memory only), --zoom shows
// the root card at its zoomed size in the middle of the screen, --mode sets
// the game mode (normal 1, expert 2), --won counts every board of the root
// member as won and --complete the whole game as complete, so its frames
// show. --open opens the generations from the youngest down to that one,
// so their cards and lines are built, and --scroll scrolls the tree down by
// that many pixels at the start (to look at the upper generations). A click
// on a card zooms it as on the game screen; its close button sends it back.
// The tree scrolls as on the game screen: drag it or the slider's knob,
// click the track or hold an arrow, roll the wheel; F1 to F12 scroll to that
// generation on their own, Home jumps to the top. Nothing is written: the
// player file is an empty one in memory.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/ConfigFile.h"
#include "app/Framework.h"
#include "stage/Resources.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "core/GameTime.h"
#include "core/NextChange.h"
#include "core/TextFormat.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/Script.h"

namespace {

struct Options {
    std::string root;
    bool zoom = false;
    int mode = 1;
    bool won = false;
    bool complete = false;
    int open = 12;
    int scroll = 0;
};

// The screen around the tree: the game screen's states of selecting a card,
// in the few steps the tree needs while there are no board previews.
class ViewHost : public FamilyTreeHost {
public:
    ViewHost(Framework* app, ConfigFile* player, const Options& options)
        : _app(app), _player(player), _options(options)
    {
    }
    void SetTree(FamilyTree* tree) { _tree = tree; }
    Framework* GetApplication() override { return _app; }
    Cast* GetGameCast() override { return _app->GetAnimationManager()->GetCast(); }
    ConfigFile* GetPlayerConfig() override { return _player; }
    int GetGameMode() override { return _options.mode; }
    bool IsGameComplete() override { return _options.complete; }
    int GetScreenState() override { return _state; }
    void ChangeScreenState(int state, int delayMs) override
    {
        _next = state;
        _due = Now() + unsigned(delayMs < 0 ? 0 : delayMs);
    }
    // Once a frame: enters the state asked for once it is due.
    void Step()
    {
        if (_next < 0 || Now() < _due || !_tree)
            return;
        _state = _next;
        _next = -1;
        switch (_state) {
        case kTreeIdle:
            _tree->AllowInput(true);
            _tree->AllowWidgetsInput(true);
            break;
        case kCardRaising:
            _tree->BeginNodeSelect();
            break;
        case kCardZoomingIn:
            _tree->AnimateNodeSelect();
            break;
        case kBoardPreviews:
            // No previews to show yet: the zoomed card waits with its controls.
            _tree->SetSelectedNodeInputState(true, true);
            ChangeScreenState(kCardZoomed, 0);
            break;
        case kCardZoomingOut:
            _tree->AnimateNodeDeselect();
            break;
        case kGenerationOpening:
            ChangeScreenState(kTreeIdle, 0);
            break;
        default:
            break;
        }
    }

private:
    unsigned Now() const
    {
        GameTime* clock = _app->GetAnimationManager()->GetGameTime();
        return clock ? clock->Time() : 0;
    }

    Framework* _app;
    ConfigFile* _player;
    Options _options;
    FamilyTree* _tree = nullptr;
    int _state = 0;
    int _next = -1;
    unsigned _due = 0;
};

// Steps the automatic scroll once a frame as the game screen does, keeps the
// main loop at the frame rate while it runs, and answers the keys.
class ViewScript : public Script {
public:
    explicit ViewScript(GameTime* clock) : Script(clock) {}
    void SetTree(FamilyTree* tree) { _tree = tree; }
    void DoScript(unsigned now) override
    {
        Script::DoScript(now);
        if (_tree)
            _tree->UpdateAutoScroll();
    }
    unsigned TimeToNextChange(unsigned now) const override
    {
        const unsigned own = _tree ? _tree->TimeToNextChange() : NextChange::kNone;
        return std::min(own, Script::TimeToNextChange(now));
    }
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric) override
    {
        if (_tree && key >= SDLK_F1 && key <= SDLK_F12)
            _tree->AutoScrollToGeneration(int(key - SDLK_F1) + 1, nullptr, 0);
        else if (_tree && key == SDLK_HOME)
            _tree->ScrollToPercent(100.0f);
        return Script::KeyDown(key, mod, character, alphanumeric);
    }

private:
    FamilyTree* _tree = nullptr;
};

class TreeView : public Framework {
public:
    explicit TreeView(const Options& options) : _options(options) {}
    ~TreeView() override
    {
        // The cards leave the screen's cast before the framework closes it.
        if (_script)
            _script->SetTree(nullptr);
        delete _tree;
        _tree = nullptr;
        if (GetAnimationManager())
            GetAnimationManager()->SetScript(nullptr);
    }

    wstring16 GetGameName() override { return u"Orbel Vane - Elderfold: family tree"; }

    bool OnInit(int argc, char** argv) override
    {
        if (!Framework::OnInit(argc, argv))
            return false;
        Resources::CreateFonts(Resources::GetCfg(u"CFG_FONTS"), u"Fonts", nullptr);
        Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), u"gameimages", nullptr);
        Resources::CreateSounds(Resources::GetCfg(u"CFG_AUDIO"), u"GameSounds", nullptr);
        ConfigFile* settings = Resources::GetCfg(u"CFG_FAMILYTREE");
        if (settings && !_options.root.empty()) {
            settings->AllowFlushes(false);
            settings->Write(u"tree", u"root", Debug::S2WS(_options.root));
        }
        _player = std::make_unique<ConfigFile>(u"treeview-player.plr", true, false, true);
        _player->AllowFlushes(false);
        for (int g = 12; g >= _options.open && g >= 1; --g)
            _player->Write(u"familytree", TextFormat::Format(u"generation%d", g), 1);
        _host = std::make_unique<ViewHost>(this, _player.get(), _options);
        if (_options.won && settings) {
            const FamilyMemberConfig member = FamilyMemberConfig::Of(static_cast<wstring16>(
                settings->Value(u"tree", u"root", u"")));
            for (int n = 1; n <= member.GetBoardCount(); ++n) {
                _player->Write(u"familytree_" + member.GetMemberName(), member.GetBoardName(n), 1000);
                _player->Write(u"familytree_" + member.GetMemberName(), member.GetBoardName(n) + u"Expert", 1000);
            }
        }
        _tree = new FamilyTree(_host.get());
        _host->SetTree(_tree);
        if (_options.scroll != 0 && _tree->CanScrollBy(_options.scroll))
            _tree->ScrollBy(0, _options.scroll, nullptr);
        _script = std::make_unique<ViewScript>(GetAnimationManager()->GetGameTime());
        _script->SetTree(_tree);
        GetAnimationManager()->SetScript(_script.get());
        FamilyTreeNode* root = _tree->GetNode(_tree->GetRootNodeName());
        if (root) {
            root->UpdateFrame(0);
            if (_options.zoom) {
                root->SetScale(_tree->GetLayout()._selectedScale, 0.0f);
                root->Move(GetAppWidth() / 2 - root->GetW() / 2, GetAppHeight() / 2 - root->GetH() / 2, true);
            }
        }
        GetAnimationManager()->SetMasterInput(true);
        if (!_options.zoom)
            _host->ChangeScreenState(FamilyTreeHost::kTreeIdle, 0);
        return true;
    }

    void DoIt() override
    {
        Framework::DoIt();
        if (!_tree)
            return;
        _host->Step();
        _tree->UpdateLeaves();
        _tree->UpdateNodesMouseOver();
    }

    // The wheel as the game screen takes it: one notch up is one percent,
    // one notch down two.
    void OnWheelButtonDown(unsigned short x, unsigned short y) override
    {
        Wheel(2.0f);
        Framework::OnWheelButtonDown(x, y);
    }
    void OnWheelButtonUp(unsigned short x, unsigned short y) override
    {
        Wheel(-1.0f);
        Framework::OnWheelButtonUp(x, y);
    }

private:
    void Wheel(float delta)
    {
        Cast* cast = GetAnimationManager() ? GetAnimationManager()->GetCast() : nullptr;
        if (!_tree || !cast || cast->GetDragObj() || !_tree->IsBackingVisible() || !_tree->IsSliderKnobInputAllowed())
            return;
        _tree->StopAutoScroll();
        _tree->ScrollSliderBy(delta);
    }

    Options _options;
    std::unique_ptr<ConfigFile> _player;
    std::unique_ptr<ViewHost> _host;
    std::unique_ptr<ViewScript> _script;
    FamilyTree* _tree = nullptr;
};

bool Parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc)
            options.root = argv[++i];
        else if (arg == "--zoom")
            options.zoom = true;
        else if (arg == "--mode" && i + 1 < argc)
            options.mode = std::atoi(argv[++i]);
        else if (arg == "--won")
            options.won = true;
        else if (arg == "--complete")
            options.complete = true;
        else if (arg == "--open" && i + 1 < argc)
            options.open = std::atoi(argv[++i]);
        else if (arg == "--scroll" && i + 1 < argc)
            options.scroll = std::atoi(argv[++i]);
        else
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: treeview [--root MEMBER] [--zoom] [--mode 1|2] [--won] [--complete] "
                             "[--open GENERATION] [--scroll PIXELS]\n");
        return 2;
    }
    std::atexit(SDL_Quit);
    // The tool's own options are not the game's command line.
    auto* view = new TreeView(options);
    const int code = Application::Execute(1, argv);
    delete view;
    Framework::ExitChecks();
    return code;
}
