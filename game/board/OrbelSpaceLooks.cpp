// A space's looks (plain, silver, gold, the exclusive flash and its look,
// the brighter tally looks), its own small state machine that runs their
// frames, the decorative animations around its changes, the sparkle it
// sends to an exclusive orbel and the score pop-up of the points it earned.

#include <algorithm>

#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelGame.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelScorePopup.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "core/ConfigFile.h"
#include "core/RuntimeRandom.h"
#include "core/TextFormat.h"
#include "stage/Cast.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"

namespace {

// The exclusive flash's cue point, which brings the exclusive look.
constexpr int kExclusiveCuePoint = 3;
// The exclusive look's own state in the space animations.
constexpr int kExclusiveLookState = 20;

}  // namespace

// --- looks -------------------------------------------------------------------------

Pt OrbelSpace::SheetFrame(int column, int row, const Pt& spacesGridOffset, int sheetRows)
{
    // The sheet's row 0 is the board's top row.
    const int sheetRow = sheetRows - (spacesGridOffset.y + row + 1);
    return Pt(column + spacesGridOffset.x, sheetRow < 0 ? 0 : sheetRow);
}

void OrbelSpace::ShowPlainLook()
{
    _showsGold = _showsSilver = _showsExclusive = false;
    _isTunnel = false;
    RemoveOverlay(_goalLock);
    if (!GetCast() || _hasMonkeyTrap) return;
    ImageResource* sheet = Resources::GetImageResource(_board->GetSpaceSheetName());
    if (!sheet) return;
    const Pt frame = SheetFrame(_column, _row, _board->SpacesGridOffset(), sheet->GetNumRows());
    const bool visible = IsVisible();
    SetImageResource(sheet, 0, 0, false);
    SetFrame(frame.x, frame.y);
    SetPriority(kPlainPriority);
    UseTransparency(false);
    Show(visible);
}

void OrbelSpace::ShowSilverLook()
{
    _showsSilver = true;
    _showsGold = _showsExclusive = _isTunnel = false;
    if (!GetCast() || !_silverImage) return;
    const bool visible = IsVisible();
    SetImage(_silverImage);
    SetFrame(0, 0);
    SetPriority(kLookPriority);
    UseTransparency(true);
    Show(visible);
    PlaySpaceAnimation(1);
}

void OrbelSpace::ShowGoldLook(int look)
{
    _showsExclusive = look == 3;
    _showsGold = look != 3;
    _showsSilver = _isTunnel = false;
    if (GetCast() && _goldImage) {
        const bool visible = IsVisible();
        SetImage(_goldImage);
        SetFrame(0, 0);
        SetPriority(kLookPriority);
        UseTransparency(false);
        Show(visible);
    }
    if (GetCast()) PlaySpaceAnimation(look);
}

void OrbelSpace::ShowExclusiveLook()
{
    Image* exclusive = _game ? _game->GetExclusiveSpaceImage() : nullptr;
    if (!_showsExclusive || !exclusive || !GetCast()) return;
    SetImage(exclusive);
    SetFrame(0, 0);
    SetCueListener(this);
    ConfigFile* animations = Resources::GetCfg(OrbelBoard::kSpaceAnimations);
    if (animations) {
        ContinueAnimation(animations, this, kExclusiveLookState, 1);
    } else {
        // Nothing to run the look's cycle: it passes at once.
        Cue(this, CUE_CYCLE_ENDED, 0);
    }
}

void OrbelSpace::ShowBonusLook(bool gold)
{
    Image* image = !_game ? nullptr : (gold ? _game->GetGoldSpaceImage2() : _game->GetSilverSpaceImage2());
    if (!GetCast() || !image) return;
    const bool visible = IsVisible();
    SetImage(image);
    SetFrame(0, 0);
    // The silver form is keyed like the silver look; the gold one covers
    // its cell.
    UseTransparency(!gold);
    Show(visible);
}

bool OrbelSpace::EndShimmer()
{
    if (!_showsGold && !_showsSilver) return false;
    Image* image = _showsGold ? _goldImage : _silverImage;
    if (GetCast() && image) {
        const bool visible = IsVisible();
        SetImage(image);
        SetFrame(0, 0);
        Show(visible);
    }
    ChangeState(4);
    return true;
}

// --- animation members ------------------------------------------------------------------

void OrbelSpace::PlaySpaceAnimation(int type)
{
    const bool drawn = _board->HighDetail() && Resources::GetCfg(OrbelBoard::kSpaceAnimations) && GetCast();
    if (!drawn) {
        // The exclusive flash still hands over to the exclusive look.
        if (type == 3) CuePoint(this, CUE_ANIMATION_DONE, kExclusiveCuePoint);
        return;
    }
    const int back = type == 2 ? 7 : 20;
    _board->StartEffect(OrbelBoard::kSpaceAnimations, GetCast(), type, GetX() - back, GetY() - back, this);
}

void OrbelSpace::PlayCurseAnimation(bool gold)
{
    if (!_board->HighDetail()) return;
    _board->StartEffect(u"CFG_CURSEANIMATIONS", OverlayCast(), gold ? 0 : 1, GetX(), GetY(), this);
}

void OrbelSpace::PlayFreeGoldAward()
{
    _board->StartEffect(u"CFG_SPECIAL", OverlayCast(), 30, GetX() - 80, GetY() - 30, this);
}

OrbelItem* OrbelSpace::SendExclusiveSparkle()
{
    if (!_board->HighDetail()) return nullptr;
    // The walk goes ring by ring around the space; rows grow upwards, so a
    // ring runs up its left side, right along its top, down its right side
    // and left along its bottom. Each start is a neighbour with the
    // direction that walks its ring that way.
    enum Direction { kUp, kDown, kLeft, kRight };
    struct Start {
        int dc, dr;
        Direction dir;
    };
    static const Start kStarts[8] = {{-1, -1, kUp},  {0, -1, kLeft}, {1, -1, kLeft}, {-1, 0, kUp},
                                     {1, 0, kDown},  {-1, 1, kRight}, {0, 1, kRight}, {1, 1, kDown}};
    const Start& first = kStarts[RuntimeRandom::Next() * 8 / 32768];
    int ring = 1;
    int startC = _column + first.dc, startR = _row + first.dr;
    int c = startC, r = startR;
    Direction dir = first.dir;
    constexpr int kMaxCells = 143;
    constexpr int kMaxRing = 12;
    for (int visited = 0; visited < kMaxCells && ring <= kMaxRing; ++visited) {
        OrbelSpace* s = _board->GetSpace(c, r);
        OrbelItem* item = s ? s->_item : nullptr;
        if (item && item->Type() == ItemExclusive && item->HasSparkleSlot() && item->GetCast()) {
            auto* sparkle = new CastMemberImage(item->GetCast(), u"img_item27m1", GetX() + GetW() / 2,
                                                GetY() + GetH() / 2, 5, false);
            sparkle->SetName(u"Exclusive Sparkle Animation");
            sparkle->SetID(OrbelItem::kSparkleId);
            sparkle->UseTransparency(true);
            sparkle->Show();
            sparkle->SetAlpha(256);
            sparkle->SetFrame(1, 0);
            sparkle->Loop(667);
            sparkle->SetCueListener(item);
            sparkle->SetMoveCue();
            sparkle->MoveTo(item->GetX(), item->GetY(), 334, 2, 1.0f, 100);
            item->TakeSparkle(sparkle);
            return item;
        }
        switch (dir) {
        case kUp: ++r; break;
        case kDown: --r; break;
        case kLeft: --c; break;
        case kRight: ++c; break;
        }
        if (c == startC && r == startR) {
            ++ring;
            auto outward = [](int v, int centre) { return v == centre ? v : (v < centre ? v - 1 : v + 1); };
            startC = outward(startC, _column);
            startR = outward(startR, _row);
            c = startC;
            r = startR;
        }
        if (dir == kUp && r >= _row + ring)
            dir = kRight;
        else if (dir == kDown && r <= _row - ring)
            dir = kLeft;
        else if (dir == kRight && c >= _column + ring)
            dir = kDown;
        else if (dir == kLeft && c <= _column - ring)
            dir = kUp;
    }
    return nullptr;
}

void OrbelSpace::ShowScorePopup()
{
    if (!_board->PopupScoresEnabled() || _points == 0) return;
    const wstring16 text = TextFormat::Format(_points > 0 ? u"+%d" : u"%d", _points);
    if (!_board->HighDetail() || (_owner && !_owner->GetShowPopupPoints())) return;
    // The pop-up floats over the whole screen, outside the board's surface.
    Cast* cast = _board->GetGameCast() ? _board->GetGameCast() : _board->GetCast();
    Font* font = Resources::GetFont(_board->PopupRegisteredFont());
    if (!cast || !font) return;
    // The pop-up's box is centred over the space, so its text rises from
    // the middle of the square that earned it, and it is held within the
    // board: the points of the outer columns stand whole over their squares
    // instead of half beyond them.
    const int width = _board->PopupWidth();
    const int left = _board->GetX();
    int x = left + GetX() + GetW() / 2 - width / 2;
    x = std::max(left, std::min(x, left + _board->GetW() - width));
    new OrbelScorePopup(cast, text, font, _board->PopupCol(), x, _board->GetY() + GetY(), _board);
}

// --- the space's own states ------------------------------------------------------------------

void OrbelSpace::DoState(int state)
{
    switch (state) {
    case 1:
    case 7:
        _frameCounter = 0;
        if (_flashing) {
            ChangeState(0);
        } else {
            _flashing = true;
            ChangeState(state + 1);
        }
        break;
    case 2:
    case 8:
        SetFrame(_frameCounter++, 0);
        ChangeState(_frameCounter >= 4 ? 3 : state, 70);
        break;
    case 3:
        SetFrame(0, 0);
        _flashing = false;
        ChangeState(0);
        break;
    case 4:
        _frameCounter = 0;
        ChangeState(5);
        break;
    case 5:
        SetFrame(_frameCounter++, 0);
        ChangeState(_frameCounter >= 4 ? 6 : 5, 70);
        break;
    case 6:
        ShowPlainLook();
        Show();
        ChangeState(0);
        break;
    case 9:
        SetFrame(0, 0);
        ChangeState(0);
        break;
    default:
        if (state >= 10) CastMemberImage::DoState(state);
        break;
    }
}
