// Developer tool: shows the inventory bar on the family tree screen as the
// game data builds it, in a window of its own, so that the bar, its pieces
// and its reflections can be looked at on a desktop or under Xvfb. Run it
// from a game folder (build/release/game):
//   inventoryview [--pieces N] [--name NAME] [--score N] [--percent N]
//                 [--closed] [--expert]
// --pieces gives the player the first N pieces of the shipped members'
// puzzles (in the tree's member order), --name, --score and --percent set
// what the bar's top row shows, --closed leaves the bar closed at the start
// and --expert makes the pieces expert-mode ones. Keys: O opens the bar,
// C closes it, H hides it, A makes it appear from hidden. Pieces are dragged
// with the mouse; nothing takes them, so each glides back into the bar.
// Nothing is written: the player file is an empty one in memory.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Framework.h"
#include "core/ConfigFile.h"
#include "core/TextFormat.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeHost.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/Resources.h"

namespace {

struct Options {
    int pieces = 6;
    std::string name = "Alice";
    int score = 12345;
    int percent = 37;
    bool closed = false;
    bool expert = false;
};

// The tree screen around the bar, as far as the bar asks for it.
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
    int GetGameMode() override { return _options.expert ? 2 : 1; }
    FamilyTree* GetFamilyTree() override { return _tree; }
    Pt GetCursorPos() override
    {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        return Pt(x, y);
    }
    int GetTotalScore() override { return _options.score; }
    int GetCompletionPercent() override { return _options.percent; }
    void ChangeScreenState(int state, int) override { std::printf("screen state %d\n", state); }

private:
    Framework* _app;
    ConfigFile* _player;
    Options _options;
    FamilyTree* _tree = nullptr;
};

// The first n piece images of the members' puzzles, front before back.
std::vector<wstring16> ShippedPieces(int n)
{
    std::vector<wstring16> pieces;
    ConfigFile* tree = Resources::GetCfg(u"CFG_FAMILYTREE");
    const int members = tree ? int(double(tree->Value(u"tree", u"numNodes", 0.0))) : 0;
    for (int k = 1; k <= members && int(pieces.size()) < n; ++k) {
        const FamilyMemberConfig member =
            FamilyMemberConfig::Of(tree->Value(u"nodes", TextFormat::Format(u"%d", k), u""));
        for (bool back : {false, true}) {
            for (int i = 1; i <= FamilyMemberConfig::kSeriesLength && int(pieces.size()) < n; ++i) {
                const wstring16 image = member.GetPuzzlePieceImage(i, back);
                if (image.empty())
                    break;
                pieces.push_back(image);
            }
        }
    }
    return pieces;
}

class InventoryView : public Framework {
public:
    explicit InventoryView(const Options& options) : _options(options) {}
    ~InventoryView() override
    {
        // The bar and the cards leave the screen's cast before it closes.
        if (_inventory)
            Cast::SafeDelete(_inventory->GetCast(), _inventory);
        delete _tree;
        if (GetAnimationManager() && GetAnimationManager()->GetCast())
            GetAnimationManager()->GetCast()->EndAnimationCycle();
    }

    wstring16 GetGameName() override { return u"Orbel Vane - Elderfold: inventory bar"; }

    bool OnInit(int argc, char** argv) override
    {
        if (!Framework::OnInit(argc, argv))
            return false;
        Resources::CreateFonts(Resources::GetCfg(u"CFG_FONTS"), u"Fonts", nullptr);
        Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), u"gameimages", nullptr);
        Resources::CreateSounds(Resources::GetCfg(u"CFG_AUDIO"), u"GameSounds", nullptr);
        SetPlayerName(Debug::S2WS(_options.name));
        _player = std::make_unique<ConfigFile>(u"inventoryview-player.plr", true, false, true);
        _player->AllowFlushes(false);
        _player->Write(u"familytree", u"generation12", 1);
        for (const wstring16& piece : ShippedPieces(_options.pieces))
            _player->Write(u"inventory", InventoryItem::PieceKey(piece, _options.expert ? 2 : 1), 1);
        _host = std::make_unique<ViewHost>(this, _player.get(), _options);
        _tree = new FamilyTree(_host.get());
        _host->SetTree(_tree);
        _inventory = new Inventory(_host.get());
        if (!_options.closed)
            _inventory->Appear(true, true, -1);
        GetAnimationManager()->SetMasterInput(true);
        return true;
    }

    void OnKeyDown(SDLKey key, SDLMod mod, unsigned short unicode) override
    {
        Framework::OnKeyDown(key, mod, unicode);
        if (!_inventory)
            return;
        switch (key) {
        case SDLK_o:
            _inventory->Appear(true, true, -1);
            break;
        case SDLK_c:
            _inventory->Disappear(true, false, -1);
            break;
        case SDLK_h:
            _inventory->Disappear(true, true, -1);
            break;
        case SDLK_a:
            _inventory->Appear(true, true, -1);
            break;
        default:
            break;
        }
    }

private:
    Options _options;
    std::unique_ptr<ConfigFile> _player;
    std::unique_ptr<ViewHost> _host;
    FamilyTree* _tree = nullptr;
    Inventory* _inventory = nullptr;
};

bool Parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pieces" && i + 1 < argc)
            options.pieces = std::atoi(argv[++i]);
        else if (arg == "--name" && i + 1 < argc)
            options.name = argv[++i];
        else if (arg == "--score" && i + 1 < argc)
            options.score = std::atoi(argv[++i]);
        else if (arg == "--percent" && i + 1 < argc)
            options.percent = std::atoi(argv[++i]);
        else if (arg == "--closed")
            options.closed = true;
        else if (arg == "--expert")
            options.expert = true;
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
        std::fprintf(stderr, "usage: inventoryview [--pieces N] [--name NAME] [--score N] [--percent N] "
                             "[--closed] [--expert]\n");
        return 2;
    }
    std::atexit(SDL_Quit);
    // The tool's own options are not the game's command line.
    auto* view = new InventoryView(options);
    const int code = Application::Execute(1, argv);
    delete view;
    Framework::ExitChecks();
    return code;
}
