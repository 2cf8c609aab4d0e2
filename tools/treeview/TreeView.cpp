// Developer tool: shows the family tree screen as the game data builds it,
// in a window of its own, so the cards can be looked at on a desktop or
// under Xvfb. Run it from a game folder (build/release/game):
//   treeview [--root MEMBER] [--zoom] [--mode 1|2] [--won] [--complete]
// --root shows that member as the root card (in memory only), --zoom shows
// the root card at its zoomed size in the middle of the screen, --mode sets
// the game mode (normal 1, expert 2), --won counts every board of the root
// member as won and --complete the whole game as complete, so its frames
// show. Nothing is written: the player file is an empty one in memory.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/ConfigFile.h"
#include "app/Framework.h"
#include "stage/Resources.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "stage/AnimationManager.h"

namespace {

struct Options {
    std::string root;
    bool zoom = false;
    int mode = 1;
    bool won = false;
    bool complete = false;
};

class ViewHost : public FamilyTreeHost {
public:
    ViewHost(Framework* app, ConfigFile* player, const Options& options)
        : _app(app), _player(player), _options(options)
    {
    }
    Framework* GetApplication() override { return _app; }
    Cast* GetGameCast() override { return _app->GetAnimationManager()->GetCast(); }
    ConfigFile* GetPlayerConfig() override { return _player; }
    int GetGameMode() override { return _options.mode; }
    bool IsGameComplete() override { return _options.complete; }

private:
    Framework* _app;
    ConfigFile* _player;
    Options _options;
};

class TreeView : public Framework {
public:
    explicit TreeView(const Options& options) : _options(options) {}
    ~TreeView() override
    {
        // The cards leave the screen's cast before the framework closes it.
        delete _tree;
        _tree = nullptr;
    }

    wstring16 GetGameName() override { return u"Orbel Vane - Elderfold: family tree"; }

    bool OnInit(int argc, char** argv) override
    {
        if (!Framework::OnInit(argc, argv))
            return false;
        Resources::CreateFonts(Resources::GetCfg(u"CFG_FONTS"), u"Fonts", nullptr);
        Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), u"gameimages", nullptr);
        ConfigFile* settings = Resources::GetCfg(u"CFG_FAMILYTREE");
        if (settings && !_options.root.empty()) {
            settings->AllowFlushes(false);
            settings->Write(u"tree", u"root", Debug::S2WS(_options.root));
        }
        _player = std::make_unique<ConfigFile>(u"treeview-player.plr", true, false, true);
        _player->AllowFlushes(false);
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
        FamilyTreeNode* root = _tree->GetNode(_tree->GetRootNodeName());
        if (root) {
            root->UpdateFrame(0);
            if (_options.zoom) {
                root->SetScale(_tree->GetLayout()._selectedScale, 0.0f);
                root->Move(GetAppWidth() / 2 - root->GetW() / 2, GetAppHeight() / 2 - root->GetH() / 2, true);
            }
        }
        return true;
    }

private:
    Options _options;
    std::unique_ptr<ConfigFile> _player;
    std::unique_ptr<ViewHost> _host;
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
        std::fprintf(stderr, "usage: treeview [--root MEMBER] [--zoom] [--mode 1|2] [--won] [--complete]\n");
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
