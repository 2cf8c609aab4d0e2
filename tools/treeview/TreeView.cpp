// Developer tool: shows the family tree screen as the game data builds it,
// in a window of its own, so the cards can be looked at on a desktop or
// under Xvfb. Run it from a game folder (build/release/game):
//   treeview [--root MEMBER] [--zoom] [--mode 1|2] [--won] [--complete]
//            [--open GENERATION] [--scroll PIXELS] [--reveal] [--placed]
//            [--select] [--tablet PIECES]
// --root shows that member as the root card (in memory only), --zoom shows
// the root card at its zoomed size in the middle of the screen, --mode sets
// the game mode (normal 1, expert 2), --won counts every board of the root
// member as won and --complete the whole game as complete, so its frames
// show. --open opens the generations from the youngest down to that one,
// so their cards and lines are built, and --scroll scrolls the tree down by
// that many pixels at the start (to look at the upper generations), and
// --reveal opens the next generation a second after the start, with its
// strip's reveal and its cards' appear effect (R does the same at any time
// on the idle tree); --placed counts every front puzzle piece of the listed
// members as placed, so every card turns to its back; --select clicks the
// root card once the tree is idle, so it zooms as on the game screen (even
// one out of sight), and --tablet lays that many of the root member's back
// puzzle pieces in the player file; T then drops the next missing piece in
// its place on the zoomed card's back, as the inventory bar would, so the
// last one completes the back puzzle (the emperor's plays the end of the
// game; its closing story is only logged here). A click on a card
// zooms it as on the game screen (a
// card whose picture is complete turns to its back); its close button, or
// Esc, sends it back; P plays the completed-puzzle burst on the zoomed card.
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
#include "board/OrbelBoard.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "inventory/InventoryItem.h"
#include "stage/CastMemberButton.h"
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
    bool reveal = false;
    bool placed = false;
    bool select = false;
    int tablet = 0;
};

// The screen around the tree: the game screen's states of selecting a card
// and of its board previews, in the few steps the tree needs. Playing a
// board is not part of the viewer: Play fades out, counts the board as won
// with a score of 1234 and fades back in, so the preview flies home and
// earns its check mark.
class ViewHost : public FamilyTreeHost {
public:
    ViewHost(Framework* app, ConfigFile* player, const Options& options)
        : _app(app), _player(player), _options(options)
    {
    }
    ~ViewHost() override { DeleteBoards(true); }
    void SetTree(FamilyTree* tree) { _tree = tree; }
    OrbelBoard* FindBoard(const wstring16& name, bool includePreviews) override
    {
        for (OrbelBoard* board : _boards)
            if (board->GetBoardName() == name && (includePreviews || !board->IsPreview()))
                return board;
        return nullptr;
    }
    void AddBoard(OrbelBoard* board) override { _boards.push_back(board); }
    void DeleteBoards(bool /*previews*/) override
    {
        for (OrbelBoard* board : _boards) {
            board->DeleteBoardImages();
            Cast::SafeDelete(board->GetCast(), board);
        }
        _boards.clear();
    }
    void ShowBoards(bool show) override
    {
        for (OrbelBoard* board : _boards)
            board->Show(show);
    }
    void UpdateBoardPreviews(bool flag) override
    {
        for (OrbelBoard* board : _boards)
            _tree->AddBoardCheckmark(board, flag);
    }
    void SetGameMode(int mode) override { _options.mode = mode; }
    int GetTotalScore() override { return int(double(_player->Value(u"stats", u"totalScore", 0))); }
    int GetTotalBoards() override { return int(double(_player->Value(u"stats", u"totalBoards", 0))); }
    int GetTotalTutorials() override { return int(double(_player->Value(u"stats", u"totalTutorials", 0))); }
    Framework* GetApplication() override { return _app; }
    Cast* GetGameCast() override { return _app->GetAnimationManager()->GetCast(); }
    ConfigFile* GetPlayerConfig() override { return _player; }
    int GetGameMode() override { return _options.mode; }
    bool IsGameComplete() override { return _options.complete; }
    void StartClosingStory() override { std::fprintf(stderr, "treeview: the closing story would play now\n"); }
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
            ChangeScreenState(kPreviewsMoving, 0);
            break;
        case kPreviewsMoving:
            _tree->CreateBoardPreviews();
            if (!_tree->MoveBoardPreviewsIntoPlace())
                ChangeScreenState(kPreviewsInPlace, 0);
            break;
        case kPreviewsInPlace:
            _tree->UpdateLockedBoardPreviews();
            _tree->SetSelectedNodeInputState(true, true);
            if (FamilyTreeNode* card = _tree->GetSelectedNode())
                card->AddPuzzleReceiver();
            ChangeScreenState(kPreviewsReady, 0);
            break;
        case kPreviewsReady:
            _tree->AddCheckmarksToBoardPreviews();
            _tree->AllowBoardPreviewsInput(true);
            ChangeScreenState(kCardZoomed, 0);
            break;
        case kBoardChosen:
            // The board is "won" and the screen comes back.
            _tree->SaveBoardScore(1234, _options.mode, false);
            _tree->ShowAll();
            ShowBoards(true);
            UpdateBoardPreviews(true);
            _app->GetAnimationManager()->SetMasterInput(true);
            _app->GetAnimationManager()->FadeIn(1000, nullptr, true);
            _state = kCardZoomed;
            _tree->CloseBoardPreviewDialog(false);
            break;
        case kCardZoomingOut:
            _tree->AnimateNodeDeselect();
            break;
        case kGenerationOpening:
            // The scroll to the new generation, then its cards are made.
            if (_tree->GetPendingGeneration() > 0) {
                _tree->AutoScrollToGeneration(_tree->GetPendingGeneration(), nullptr, 0);
                ChangeScreenState(kGenerationBuilt, 1200);
            } else {
                ChangeScreenState(kTreeIdle, 0);
            }
            break;
        case kGenerationBuilt:
            ChangeScreenState(_tree->FinishGenerationOpening() ? kStripReveal : kTreeIdle, 0);
            break;
        case kStripReveal:
            ChangeScreenState(kCardsAppear, _tree->StartGenerationStripReveal());
            break;
        case kCardsAppear: {
            const int ms = _tree->PlayNodeAppearEffect();
            ChangeScreenState(ms > 0 ? kCardsAppear : kGenerationShown, ms);
            break;
        }
        case kGenerationShown:
            for (int g = 1; g <= 12; ++g) {
                if (_tree->IsGenerationOpen(g)) {
                    _tree->DrawGenerationLines(g);
                    break;
                }
            }
            ChangeScreenState(kTreeIdle, 0);
            break;
        default:
            break;
        }
    }

    // Opens the generation above the oldest open one, as a won board does.
    void RevealNextGeneration()
    {
        if (!_tree || _state != kTreeIdle || _next >= 0)
            return;
        int oldest = 12;
        while (oldest > 1 && _tree->IsGenerationOpen(oldest - 1))
            --oldest;
        if (oldest <= 1)
            return;
        _tree->OpenGeneration(oldest - 1);
        _tree->AllowInput(false);
        ChangeScreenState(kGenerationOpening, 0);
    }

private:
    // The game screen's states of a generation's opening, as the viewer
    // numbers them.
    static constexpr int kGenerationBuilt = 155;
    static constexpr int kStripReveal = 119;
    static constexpr int kCardsAppear = 120;
    static constexpr int kGenerationShown = 121;

    unsigned Now() const
    {
        GameTime* clock = _app->GetAnimationManager()->GetGameTime();
        return clock ? clock->Time() : 0;
    }

    static constexpr int kPreviewsReady = 129;

    Framework* _app;
    ConfigFile* _player;
    Options _options;
    FamilyTree* _tree = nullptr;
    std::vector<OrbelBoard*> _boards;        // the previews; their cast deletes them
    int _state = 0;
    int _next = -1;
    unsigned _due = 0;
};

// Steps the automatic scroll once a frame as the game screen does, keeps the
// main loop at the frame rate while it runs, and answers the keys.
class ViewScript : public Script {
public:
    ViewScript(GameTime* clock, ViewHost* host) : Script(clock), _host(host) {}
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
        else if (key == SDLK_r)
            _host->RevealNextGeneration();
        else if (_tree && key == SDLK_p && _tree->GetSelectedNode())
            _tree->PlayPuzzleCompleteEffect(nullptr);
        else if (_tree && key == SDLK_t && _host->GetScreenState() == FamilyTreeHost::kCardZoomed)
            LayNextBackPiece();
        else if (_tree && key == SDLK_ESCAPE && _host->GetScreenState() == FamilyTreeHost::kCardZoomed)
            CloseZoomedCard();
        return Script::KeyDown(key, mod, character, alphanumeric);
    }

private:
    // The next back piece the player file lacks, dropped in its place.
    void LayNextBackPiece()
    {
        FamilyTreeNode* card = _tree->GetSelectedNode();
        FamilyTreeNodeBack* back = card ? card->GetBack() : nullptr;
        ConfigFile* player = _host->GetPlayerConfig();
        if (!back || card->IsFrontShowing() || !player)
            return;
        for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
            const wstring16 image = card->GetPuzzlePieceImage(n, true);
            if (image.empty())
                return;
            const wstring16 key = _host->IsGameComplete() ? image + u"Expert" : image;
            if (int(double(player->Value(u"familytree_" + card->GetMemberName(), key, 0))) == 1)
                continue;
            const Pt offset = back->GetBackPieceOffset(n);
            auto* piece = new InventoryItem(back->GetX() + back->GetBackPos().x + offset.x,
                                            back->GetY() + back->GetBackPos().y + offset.y, nullptr,
                                            _host->GetGameCast(), image, 80);
            piece->SetMode(_host->GetGameMode());
            if (!back->ReceiverAccepts(piece, true))
                Cast::SafeDelete(piece->GetCast(), piece);
            return;
        }
    }
    // Esc on the zoomed card: its back's close button while the back shows,
    // else the front's.
    void CloseZoomedCard()
    {
        FamilyTreeNode* card = _tree->GetSelectedNode();
        if (card && card->GetBack() && !card->IsFrontShowing())
            card->GetBack()->OnBackKeyDown(27);
        else if (card && card->GetCloseButton() && card->GetCloseButton()->IsVisible())
            card->ButtonClicked(FamilyTreeNode::kCloseButtonId, 1);
    }

    ViewHost* _host;
    FamilyTree* _tree = nullptr;
};

class TreeView : public Framework {
public:
    explicit TreeView(const Options& options) : _options(options) {}
    ~TreeView() override
    {
        // The cards and previews leave the screen's cast before the
        // framework closes it.
        if (_script)
            _script->SetTree(nullptr);
        if (_host)
            _host->DeleteBoards(true);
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
        // As the game does: each sheet is made when it is first drawn.
        Resources::RegisterImageResourceNames(Resources::GetCfg(u"CFG_IMAGES"), u"gameimages");
        Resources::CreateSounds(Resources::GetCfg(u"CFG_AUDIO"), u"GameSounds", nullptr);
        Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), u"mainmenuimages", nullptr);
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
        if (_options.placed && settings)
            PlaceEveryPiece(settings);
        if (_options.tablet > 0 && settings)
            LayBackPieces(settings);
        _tree = new FamilyTree(_host.get());
        _host->SetTree(_tree);
        if (_options.scroll != 0 && _tree->CanScrollBy(_options.scroll))
            _tree->ScrollBy(0, _options.scroll, nullptr);
        _script = std::make_unique<ViewScript>(GetAnimationManager()->GetGameTime(), _host.get());
        _script->SetTree(_tree);
        GetAnimationManager()->SetScript(_script.get());
        FamilyTreeNode* root = _tree->GetNode(_tree->GetRootNodeName());
        if (root) {
            root->UpdateFrame(0);
            if (_options.zoom) {
                root->SetScale(_tree->GetLayout().selectedScale, 0.0f);
                root->Move(GetAppWidth() / 2 - root->GetW() / 2, GetAppHeight() / 2 - root->GetH() / 2, true);
            }
        }
        GetAnimationManager()->SetMasterInput(true);
        if (!_options.zoom)
            _host->ChangeScreenState(FamilyTreeHost::kTreeIdle, 0);
        _revealPending = _options.reveal;
        _selectPending = _options.select;
        return true;
    }

    void DoIt() override
    {
        Framework::DoIt();
        if (!_tree)
            return;
        _host->Step();
        if (_revealPending && GetAnimationManager()->GetGameTime()->Time() > 1000) {
            _revealPending = false;
            _host->RevealNextGeneration();
        }
        if (_selectPending && _host->GetScreenState() == FamilyTreeHost::kTreeIdle &&
            GetAnimationManager()->GetGameTime()->Time() > 500) {
            _selectPending = false;
            _tree->OnNodeClicked(_tree->GetNode(_tree->GetRootNodeName()));
        }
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
    void PlaceEveryPiece(ConfigFile* settings)
    {
        const int count = int(double(settings->Value(u"tree", u"numNodes", 0)));
        for (int n = 1; n <= count; ++n) {
            const FamilyMemberConfig member =
                FamilyMemberConfig::Of(static_cast<wstring16>(settings->Value(u"nodes", TextFormat::Format(u"%d", n), u"")));
            for (int i = 1; i <= FamilyMemberConfig::kSeriesLength; ++i) {
                const wstring16 piece = member.GetPuzzlePieceImage(i, false);
                if (piece.empty())
                    break;
                _player->Write(u"familytree_" + member.GetMemberName(), piece, 1);
            }
        }
    }
    void LayBackPieces(ConfigFile* settings)
    {
        const FamilyMemberConfig member =
            FamilyMemberConfig::Of(static_cast<wstring16>(settings->Value(u"tree", u"root", u"")));
        for (int i = 1; i <= _options.tablet && i <= FamilyMemberConfig::kSeriesLength; ++i) {
            const wstring16 piece = member.GetPuzzlePieceImage(i, true);
            if (piece.empty())
                break;
            _player->Write(u"familytree_" + member.GetMemberName(), _options.complete ? piece + u"Expert" : piece, 1);
        }
    }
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
    bool _revealPending = false;
    bool _selectPending = false;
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
        else if (arg == "--reveal")
            options.reveal = true;
        else if (arg == "--placed")
            options.placed = true;
        else if (arg == "--select")
            options.select = true;
        else if (arg == "--tablet" && i + 1 < argc)
            options.tablet = std::atoi(argv[++i]);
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
                             "[--open GENERATION] [--scroll PIXELS] [--reveal] [--placed] [--select] "
                             "[--tablet PIECES]\n");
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
