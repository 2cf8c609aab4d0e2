// The congratulation that ends the game, played on the last member's back
// once its tablet is complete: the completed game counted, the triumph and
// the big text, the tablet framed by its coronas while the pieces fly into
// it, the OK button and the hand-over to the closing story. The animation
// data sends the cue points; each reaction runs whenever its point comes,
// and one that needs the tablet's picture does nothing without it.
#include "familytree/FamilyTreeNodeBack.h"

#include "app/Framework.h"
#include "core/Channel.h"
#include "core/ConfigFile.h"
#include "core/RandomNumbers.h"
#include "core/Sound.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "inventory/InventoryItem.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"

namespace {

constexpr const char16* kCongratulation = u"CFG_CONGRATULATION";
// Section of values shared with the animations. What is written here has to be written before the
// animation that reads it starts.
constexpr const char16* kDefines = u"Defines";
// The numbers below are entry states in the animation data and must agree with it.
constexpr int kBigTextState = 903;
constexpr int kTabletState = 1;
constexpr int kTabletEndState = 10;
constexpr int kCoronaAState = 110;
constexpr int kCoronaACycleState = 111;
constexpr int kCoronaBState = 120;
constexpr int kCoronaEndState = 150;
constexpr int kOkButtonState = 70;
constexpr int kOkButtonPressedState = 80;
constexpr int kPicturePriority = 90;
// In effect endless: the triumph sounds until ReturnTablet fades it out.
constexpr int kTriumphLoops = 9999;
constexpr int kMusicFadeMs = 2000;
constexpr int kTriumphFadeMs = 2500;
constexpr int kScreenW = 800;
constexpr int kScreenH = 600;

// Indexed by the Corona enum, so the order must match it: set A before set B, and in each set
// bottom, left, right, top.
const char16* const kCoronaImages[FamilyTreeNodeBack::kCoronaCount] = {
    u"img_tabletcorona_A_bottom", u"img_tabletcorona_A_left", u"img_tabletcorona_A_right",
    u"img_tabletcorona_A_top",    u"img_tabletcorona_B_bottom", u"img_tabletcorona_B_left",
    u"img_tabletcorona_B_right",  u"img_tabletcorona_B_top",
};

// Tested before a member is deleted through its cast; false for null as well as for a member that
// is in no cast.
bool InCast(CastMember* member)
{
    return member && member->GetCast();
}

}  // namespace

Cast* FamilyTreeNodeBack::GameCast() const
{
    // Null without a screen, so callers test the result before they make or move anything there.
    return _gameScript ? _gameScript->GetGameCast() : nullptr;
}

// ---------------------------------------------------------------- the start

void FamilyTreeNodeBack::StartCongratulation()
{
    // Set before any animation starts, because CuePoint ignores every point until then.
    _congratulating = true;
    if (ConfigFile* player = _gameScript ? _gameScript->GetPlayerConfig() : nullptr) {
        // A missing entry reads as 0, so the first completed game writes 1.
        const int complete = FamilyMemberConfig::NumberToInt(double(player->Value(u"stats", u"complete", 0)));
        player->Write(u"stats", u"complete", complete + 1);
        // Written out at once, so that the count does not depend on the congratulation being
        // watched to its end.
        player->Flush();
    }
    if (_tree) {
        _tree->AllowInput(false);
        _tree->AllowBoardPreviewsInput(false);
    }
    // The channel is kept because the loop has to be stopped by hand later.
    _triumphChannel = Sound::Play(u"AU_TRIUMPHANT", kTriumphLoops, nullptr, -1, 1);
    if (_gameScript)
        _gameScript->ControlMusic(0, kMusicFadeMs, kMusicFadeMs, 1.0f);
    ShowCongratulationsText();
}

void FamilyTreeNodeBack::ShowCongratulationsText()
{
    // A second call reuses the text and starts its animation again.
    if (!_congratulationsText) {
        Cast* game = GameCast();
        if (!game)
            return;
        // The first value is the priority the finished tablet will get, and 10 less puts the text
        // in front of it: a mask at 85 gives 84 for the tablet and 74 for the text.
        const int p = _mask ? _mask->GetPriority() - 1 : kPicturePriority;
        _congratulationsText = new CastMemberImage(game, u"img_bigtext_congratulations", 0, 0, p - 10, false);
    }
    // Centred by its own size: a text 600 wide stands at x = 400 - 300 = 100.
    _congratulationsText->Move(kScreenW / 2 - _congratulationsText->GetW() / 2,
                               kScreenH / 2 - _congratulationsText->GetH() / 2, true);
    _congratulationsText->Hide();
    // The back listens, so the cue points of this animation reach CuePoint and carry the
    // congratulation on.
    _congratulationsText->ContinueAnimation(FamilyTree::GetAnimationConfig(u"CFG_BIGTEXT_BOUNCE"), this,
                                            kBigTextState, 1);
}

// ---------------------------------------------------------------- cue points

void FamilyTreeNodeBack::CuePoint(CastMember* member, int, int point)
{
    // Only the congratulation's animations speak to the back this way: a
    // cue point of another member's puzzle-to-picture change must not lay
    // out a tablet and lock the back.
    if (!_congratulating)
        return;
    // The steps lean on each other: point 1 stores the home that point 300 returns the tablet to,
    // and point 200 makes the picture that the coronas and the OK button are placed by.
    switch (point) {
    case 1:
        PrepareTablet();
        break;
    case 10:
        NextCoronaCycle();
        break;
    case 200:
        if (member && member == _congratulationsText) {
            // The text is still running the animation that sent this point, hence SafeDelete and
            // not a plain delete.
            if (InCast(member))
                member->GetCast()->SafeDelete(member);
            // Cleared so that ReleaseGameCastMembers does not touch the deleted text.
            _congratulationsText = nullptr;
        }
        PlayPuzzleToTablet(true);
        break;
    case 300:
        ReturnTablet();
        break;
    case 400:
        MakeOkButton();
        break;
    case 500:
        EndCongratulation(member);
        break;
    default:
        break;
    }
}

void FamilyTreeNodeBack::PrepareTablet()
{
    // The close button is out of use while the tablet is shown; ReturnTablet enables it and its
    // clicks again.
    if (_closeButton) {
        _closeButton->AllowInput(false);
        _closeButton->AllowClicks(false);
        _closeButton->SetEnabled(false);
    }
    if (_tree) {
        _tree->AllowBoardPreviewsInput(false);
        _tree->SetSelectedNodeInputState(false, false);
    }
    ConfigFile* cfg = FamilyTree::GetAnimationConfig(kCongratulation);
    if (cfg) {
        // Hands the back's scale to the tablet's animation, for both axes; it must be there before
        // ContinueAnimation below.
        cfg->Write(kDefines, u"OLD_SCALE_X", double(_backScale));
        cfg->Write(kDefines, u"OLD_SCALE_Y", double(_backScale));
    }
    // Home is the puzzle's origin on the back. The cast is kept with it, since the tablet itself
    // may be in the game cast by now.
    _tabletHomePos = _backPos;
    _tabletCast = BackCast();
    if (!_backPicture)
        return;
    _backPicture->AllowKeystrokes(true);
    _backPicture->AllowInput(true);
    _backPicture->ContinueAnimation(cfg, this, kTabletState, 1);
    Cast* game = GameCast();
    if (!game)
        return;
    // The warm A coronas only in high detail; the pale B ones always. A
    // second cue point 1 makes none again.
    const int picture = _backPicture->GetPriority();
    Framework* app = _tree ? _tree->GetGame() : nullptr;
    const bool high = app && app->GetHighDetail();
    for (int i = 0; i < kCoronaCount; ++i) {
        // The enum lists the four A coronas first, so an index below kBBottom means set A.
        const bool a = i < kBBottom;
        if (_coronas[i] || (a && !high))
            continue;
        // Higher priorities lie further behind: with the tablet at 84 the A coronas get 85 and the
        // B ones 86.
        _coronas[i] = new CastMemberImage(game, kCoronaImages[i], 0, 0, picture + (a ? 1 : 2), false);
    }
    // Does nothing in low detail, where set A was not made.
    PlaceCoronas(kABottom, kCoronaAState);
    PlaceCoronas(kBBottom, kCoronaBState);
}

// The four coronas of a set, from first on (bottom, left, right, top),
// round the back picture as it stands, with the configured offsets.
void FamilyTreeNodeBack::PlaceCoronas(int first, int state)
{
    CastMemberImage* bottom = _coronas[first];
    CastMemberImage* left = _coronas[first + 1];
    CastMemberImage* right = _coronas[first + 2];
    CastMemberImage* top = _coronas[first + 3];
    // A set is placed whole or not at all.
    if (!bottom || !left || !right || !top || !_backPicture)
        return;
    ConfigFile* cfg = FamilyTree::GetAnimationConfig(kCongratulation);
    const auto offset = [cfg](const char16* key) {
        return cfg ? cfg->ValueAsPoint(kDefines, key, Pt(0, 0)) : Pt(0, 0);
    };
    const Pt b = offset(u"CORONA_BOTTOM_OFFSET");
    const Pt l = offset(u"CORONA_LEFT_OFFSET");
    const Pt r = offset(u"CORONA_RIGHT_OFFSET");
    const Pt t = offset(u"CORONA_TOP_OFFSET");
    const int x = _backPicture->GetX();
    const int y = _backPicture->GetY();
    const int w = _backPicture->GetW();
    const int h = _backPicture->GetH();
    // The side coronas start higher by the height of the top one, so that they reach up beside it.
    const int topH = top->GetH();
    // With a tablet of 200 by 150 at (300, 200), a top corona 20 high, a left one 30 wide and no
    // offsets, the bottom goes to (300, 350), left to (270, 180), right to (500, 180) and top to
    // (300, 180).
    bottom->Move(x + b.x, y + h + b.y, true);
    left->Move(x + l.x - left->GetW(), y + l.y - topH, true);
    right->Move(x + w + r.x, y + r.y - topH, true);
    top->Move(x + t.x, y + t.y - topH, true);
    for (CastMemberImage* corona : {bottom, left, right, top}) {
        // Hidden and fully transparent at first, so that no corona flashes up before its animation
        // brings it in.
        corona->Hide();
        corona->SetAlpha(0);
        // The A bottom corona tells the back when its glow has cycled.
        CueListener* listener = corona == _coronas[kABottom] ? static_cast<CueListener*>(this) : nullptr;
        corona->ContinueAnimation(cfg, listener, state, 1);
    }
}

void FamilyTreeNodeBack::NextCoronaCycle()
{
    // All four A coronas are needed. In low detail, or once EndCongratulation has let them go, the
    // cycle stops here.
    for (int i = kABottom; i <= kATop; ++i)
        if (!_coronas[i])
            return;
    ConfigFile* cfg = FamilyTree::GetAnimationConfig(kCongratulation);
    if (!cfg)
        return;
    const auto read = [cfg](const char16* key, int def) {
        return FamilyMemberConfig::NumberToInt(double(cfg->Value(kDefines, key, def)));
    };
    // New fade times are drawn for each cycle, from 500 to 750 unless configured, so that the glow
    // does not pulse evenly.
    const int fadeIn = RandomNumbers::RandInt(read(u"CORONA_A_FADEIN_TIME_MIN", 500),
                                              read(u"CORONA_A_FADEIN_TIME_MAX", 750));
    const int fadeOut = RandomNumbers::RandInt(read(u"CORONA_A_FADEOUT_TIME_MIN", 500),
                                               read(u"CORONA_A_FADEOUT_TIME_MAX", 750));
    // Stored before the restart below; the four coronas read the same two values and so glow in
    // step.
    cfg->Write(kDefines, u"CORONA_A_FADEIN_TIME", fadeIn);
    cfg->Write(kDefines, u"CORONA_A_FADEOUT_TIME", fadeOut);
    // The bottom corona alone reports, so one cycle asks for one next cycle and not for four.
    for (int i = kABottom; i <= kATop; ++i)
        _coronas[i]->ContinueAnimation(cfg, i == kABottom ? static_cast<CueListener*>(this) : nullptr,
                                       kCoronaACycleState, 1);
}

void FamilyTreeNodeBack::ReturnTablet()
{
    if (_backPicture && _tabletCast) {
        // The cast changes first, because the home position is relative to the back and not to the
        // screen.
        _backPicture->SetCast(_tabletCast);
        _backPicture->Move(_tabletHomePos.x, _tabletHomePos.y, true);
    }
    if (_closeButton) {
        _closeButton->SetEnabled(true);
        _closeButton->AllowClicks(true);
    }
    if (_tree)
        _tree->StartClosingStory();
    if (_triumphChannel >= 0) {
        Channel::FadeOutChannel(_triumphChannel, kTriumphFadeMs);
        // Marks the triumph as ended, so a repeated point does not fade a channel that may play
        // something else by then.
        _triumphChannel = -1;
    }
    // The finished tablet now stands for the pieces. The list is emptied right after, so no
    // deleted piece stays in it.
    for (InventoryItem* piece : _placedPieces)
        if (InCast(piece))
            piece->GetCast()->SafeDelete(piece);
    _placedPieces.clear();
    // Copied last, when the tablet is home again and belongs to the picture of the back.
    CopyImageToCard();
}

void FamilyTreeNodeBack::MakeOkButton()
{
    Cast* game = GameCast();
    // The button is placed by the tablet, so it needs the picture; a repeated point makes no
    // second button.
    if (!_backPicture || !game || _okButton)
        return;
    ConfigFile* cfg = FamilyTree::GetAnimationConfig(kCongratulation);
    // Both offsets have no default: a missing one reads as 0.
    const double dx = cfg ? double(cfg->Value(kDefines, u"OK_BUTTON_POS_X", 0.0)) : 0.0;
    const double dy = cfg ? double(cfg->Value(kDefines, u"OK_BUTTON_POS_Y", 0.0)) : 0.0;
    // The sum is cut to whole pixels: 300 + 45.7 gives 345.
    const int x = int(_backPicture->GetX() + dx);
    const int y = int(_backPicture->GetY() + dy);
    // One less than the tablet's priority, so the button lies in front of it.
    _okButton = new CastMemberButton(game, u"img_tabletokbutton", kOkButtonId, x, y, _backPicture->GetPriority() - 1);
    // The back hears the button in two ways, its clicks here and its animation's cue points below;
    // ReleaseGameCastMembers has to undo both.
    _okButton->SetButtonListener(this);
    _okButton->Hide();
    _okButton->ContinueAnimation(cfg, this, kOkButtonState, 1);
    _okButton->SetMouseClickSound(u"AU_SELECT");
    _okButton->SetMouseOverSound(u"AU_BUTTON_MOUSE_OVER");
}

void FamilyTreeNodeBack::EndCongratulation(CastMember* sender)
{
    if (InCast(sender)) {
        // The sender may be either button, so the matching pointer is cleared before the button is
        // deleted.
        if (sender == _pressedOkButton)
            _pressedOkButton = nullptr;
        if (sender == _okButton)
            _okButton = nullptr;
        sender->GetCast()->SafeDelete(sender);
    }
    ConfigFile* cfg = FamilyTree::GetAnimationConfig(kCongratulation);
    if (_backPicture)
        _backPicture->ContinueAnimation(cfg, this, kTabletEndState, 1);
    // Each set fades and deletes itself; the back lets go of it.
    for (int first : {int(kABottom), int(kBBottom)}) {
        // A set that was not made, such as A in low detail, or one already let go is skipped.
        bool all = true;
        for (int i = first; i < first + 4; ++i)
            all = all && _coronas[i];
        if (!all)
            continue;
        for (int i = first; i < first + 4; ++i) {
            // Set before the last animation starts, as nobody keeps a pointer to delete the corona
            // by afterwards.
            _coronas[i]->SetAnimDeleteOnDone(true);
            // Without a listener, the A bottom corona no longer asks for another glow cycle.
            _coronas[i]->ContinueAnimation(cfg, nullptr, kCoronaEndState, 1);
            _coronas[i] = nullptr;
        }
    }
}

void FamilyTreeNodeBack::PressOkButton()
{
    if (!_okButton)
        return;
    _okButton->ContinueAnimation(FamilyTree::GetAnimationConfig(kCongratulation), this, kOkButtonPressedState, 1);
    // The button's own animation removes it (cue point 500).
    _pressedOkButton = _okButton;
    // A second press finds no button and does nothing, while _pressedOkButton still lets
    // ReleaseGameCastMembers reach the one playing its way out.
    _okButton = nullptr;
}

void FamilyTreeNodeBack::FadeHideEmperorOverlay(CueListener* listener)
{
    // On any other member's back, or without a picture, no fade starts and the listener hears
    // nothing from it.
    if (_node && _node->GetMemberName() == kEmperor && _backPicture)
        _backPicture->FadeHide(1000, listener);
}

// What the back lent the game cast goes with it: nothing there may keep
// reporting to a back that is gone.
void FamilyTreeNodeBack::ReleaseGameCastMembers()
{
    Cast* own = BackCast();
    const auto release = [&](CastMember* member) {
        // Members in the back's own cast are left alone, since that cast owns them; a tablet that
        // has returned is one of these.
        if (!member || !member->GetCast() || member->GetCast() == own)
            return;
        // The link to the back is cut before the member is disposed of, so nothing can reach the
        // back through it on the way out.
        member->SetCueListener(nullptr);
        FamilyTree::Dispose(member, false);
    };
    // Button listeners are separate from cue listeners and are cleared while both buttons still
    // exist.
    if (_okButton)
        _okButton->SetButtonListener(nullptr);
    if (_pressedOkButton)
        _pressedOkButton->SetButtonListener(nullptr);
    release(_congratulationsText);
    release(_okButton);
    release(_pressedOkButton);
    // Taken by reference, so that the array itself is emptied.
    for (CastMemberImage*& corona : _coronas) {
        release(corona);
        corona = nullptr;
    }
    release(_backPicture);
    // Covers pieces that PlayPuzzleToTablet moved to the game cast and ReturnTablet has not yet
    // deleted.
    for (InventoryItem* piece : _placedPieces)
        release(piece);
    _congratulationsText = nullptr;
    _okButton = nullptr;
    _pressedOkButton = nullptr;
}
