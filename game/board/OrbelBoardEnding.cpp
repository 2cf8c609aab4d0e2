// The end of a board: the lose dialog and the in-game menu's restart and
// leave confirmations with their answers, the board's exit and what fades
// with it, the story-win dialog and the tablet reveal of a won board, the
// free gold spent on a space and the ice that melts when a play ends.

#include "board/BonusImage.h"
#include "board/HelpAgainButton.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelItem.h"
#include "board/OrbelMarker.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "core/Application.h"
#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/RuntimeRandom.h"
#include "core/StringUtils.h"
#include "core/TextFormat.h"
#include "stage/Cast.h"
#include "stage/CastMemberImage.h"
#include "stage/Image.h"
#include "stage/Resources.h"

#include <algorithm>
#include <vector>

const char16* const OrbelBoard::kStoryWinDialog = u"CFG_STORY_WIN_DIALOG";

namespace {

constexpr unsigned kHelpAgainFadeMs = 1500;
constexpr unsigned kFlyingItemFadeMs = 250;
// The storytellers and titles of the dialog are numbered 14 - generation:
// 2 for the present day (generation 12) up to 13, the emperor's court.
constexpr int kFirstStory = 1;
constexpr int kLastStory = 13;
// The music of the dialog, and its fade when the dialog goes.
constexpr int kMusicStoryWin = 4;
constexpr int kMusicOff = 0;

}  // namespace

void OrbelBoard::SetControlsState(bool on)
{
    if (_owner) _owner->SetMenuButtonEnabled(on);
    if (_helpAgainButton) _helpAgainButton->SetEnabled(on);
}

void OrbelBoard::EnableHelpAgain(bool on)
{
    if (_helpAgainButton) _helpAgainButton->SetEnabled(on);
}

void OrbelBoard::FadeOutHelpAgain()
{
    if (_helpAgainButton && _helpAgainButton->IsVisible()) _helpAgainButton->FadeHide(kHelpAgainFadeMs, nullptr);
}

void OrbelBoard::ApplyFreeGold(int column, int row)
{
    OrbelSpace* s = GetSpace(column, row);
    if (!s) return;
    ClearMatchMarks();
    ClearTurnMarks();
    _specialSpace = s;
    s->SetMatchMark(1);
    TurnSpace(column, row, false, false);
    _comboPoints = 0;
    ScoreMatch(3, 0, false);
}

// --- the lose dialog and the confirmations ---------------------------------------------------

void OrbelBoard::ShowLoseChoices(int choice)
{
    switch (choice) {
    case kLoseDialog:
        _inPlay = false;
        if (_loseDialogShown) return;
        ++_loseCount;
        _loseDialogShown = true;
        if (!_owner) return;
        _owner->PrepareLoseDialog();
        _owner->ShowMessageBox(u"losedialog", kLoseDialog, this, 2, -1, -1, false);
        _owner->ControlMusic(4, 1000, 1000, 1.0f);
        break;
    case kRestartDialog:
        if (_owner) _owner->ShowMessageBox(u"restartboard", kRestartDialog, this, 2, -1, -1, false);
        break;
    case kLeaveDialog:
        if (_owner) _owner->ShowMessageBox(u"returntofamilytree", kLeaveDialog, this, 2, -1, -1, false);
        break;
    default:
        break;
    }
}

void OrbelBoard::DialogItemSet(int dialogId, int item, int, bool ticked)
{
    if (dialogId != kLoseDialog || item != kEasierRetryBox) return;
    if (ticked) {
        // In expert mode the easier retry is one level, however often asked.
        _helpLevel = (_gameMode == 2 ? 0 : _helpLevel) + 1;
        _helpRequested = true;
    } else {
        _helpRequested = false;
    }
}

void OrbelBoard::DialogButtonClicked(int dialogId, int button, int)
{
    switch (dialogId) {
    case kLoseDialog:
        if (_owner) _owner->ResumeInteraction(true);
        if (button == 1)
            GiveUp();
        else
            ExitBoard();
        break;
    case kHintDialog:
        // A balloon that closes while another is up was put aside by the
        // later one (or closed after it came): what follows is decided when
        // the one still up closes. Decided now, it was decided from the
        // later hint, whose balloon it took away unread and whose step it
        // skipped.
        if (!IsPopupHintOpen())
            DecidePlayHint();
        break;
    case kRestartDialog:
        if (_owner) _owner->ResumeInteraction(true);
        if (button == 1) {
            SetMarkerMode(0);
            _restartChosen = true;
            GiveUp();
        }
        break;
    case kLeaveDialog:
        if (button == 1)
            ExitBoard();
        else if (_owner)
            _owner->ResumeInteraction(true);
        break;
    default:
        break;
    }
}

// --- leaving -------------------------------------------------------------------------------

void OrbelBoard::ExitBoard()
{
    EnableHelpAgain(false);
    _exiting = true;
    _pauseAllowed = false;
    FadeOutForExit();
    if (_owner) _owner->OnBoardExit(this);
}

bool OrbelBoard::LetPicturesGo()
{
    if (_headless || !_exiting || IsVisible() || !_memberCast) return false;
    ReleaseAllItems();
    for (int kind = 0; kind < kBigTextKinds; ++kind) RemoveBigText(kind);
    DropBonusImage();
    for (auto& column : _grid)
        for (OrbelSpace* space : column)
            if (space) space->DeleteImage();
    delete _spaceSheetImage;
    _spaceSheetImage = nullptr;
    // With the board out of sight nothing needs its backing again, nor the
    // pixels its inner screen last painted.
    ReleaseBackgroundImage();
    RestHiddenScreen();
    return true;
}

void OrbelBoard::FadeOutForExit()
{
    FadeOutHelpAgain();
    _useBigTextOnGameCast = false;
    // The texts and the tally still up leave with the board: moved into
    // its own cast where they stand, they fade with it.
    auto intoBoard = [this](CastMember* m) {
        if (!m || !_memberCast || m->GetCast() == _memberCast) return;
        const bool onGameCast = m->GetCast() == GetGameCast();
        m->SetCast(_memberCast);
        if (onGameCast) m->Move(m->GetX() - GetX(), m->GetY() - GetY(), true);
    };
    for (CastMemberImage* text : _bigTexts) intoBoard(text);
    intoBoard(_bonusImage);
    if (Cast* game = GetGameCast()) {
        const auto members = game->GetCastMembers();
        for (CastMember* m : members)
            if (m->GetClassMemberType() == OrbelItem::kClassMemberType && m->IsVisible())
                m->FadeHide(kFlyingItemFadeMs, nullptr);
    }
}

// --- the end of a play ---------------------------------------------------------------------

void OrbelBoard::MeltIce()
{
    bool any = false;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (!s || s->Kind() != KindIce || !s->Item()) continue;
            s->Item()->StartIceMelt();
            any = true;
        }
    if (any) PlayBoardSound(u"AU_ICEMELTED");
}

int OrbelBoard::CountIceMelting() const
{
    int n = 0;
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->Kind() == KindIce && s->Item() && s->Item()->IsMelting()) ++n;
    return n;
}

bool OrbelBoard::IceMelting() const
{
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->Item() && s->Item()->IsMelting()) return true;
    return false;
}

bool OrbelBoard::EndGoldShimmer()
{
    bool any = false;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            OrbelSpace* s = _grid[c][r];
            if (s && s->EndShimmer()) any = true;
        }
    if (any) PlayBoardSound(u"AU_END_GOLD_SHIMMER");
    return any;
}

std::vector<Pt> OrbelBoard::TabletBlockCells() const
{
    // The block is 5 x 5 cells from its first row (x) and first column (y),
    // row by row; cells outside the grid or without a space are skipped.
    std::vector<Pt> cells;
    for (int r = _specialRevealPosition.x; r < _specialRevealPosition.x + kTabletBlock; ++r)
        for (int c = _specialRevealPosition.y; c < _specialRevealPosition.y + kTabletBlock; ++c)
            if (c >= 0 && c < kColumns && r >= 0 && r < kRows && _grid[c][r]) cells.emplace_back(c, r);
    return cells;
}

void OrbelBoard::RevealTabletPiece()
{
    if (_script) _script->ChangeState(OrbelBoardScript::kAfterCutScene, kTabletRevealMs);
    ConfigFile* reveal = Resources::GetCfg(u"CFG_TABLET_PIECE_REVEAL");
    PlayBoardSound(u"AU_BOARD_TABLET_REVEAL_CRANK");
    int left = 1000, top = 1000, right = 0, bottom = 0;
    int k = 0;
    for (const Pt& cell : TabletBlockCells()) {
        OrbelSpace* s = _grid[cell.x][cell.y];
        if (reveal && !_headless) s->ContinueAnimation(reveal, nullptr, 101 + k, 1);
        left = std::min(left, s->GetX());
        top = std::min(top, s->GetY());
        right = std::max(right, s->GetX() + s->GetW());
        bottom = std::max(bottom, s->GetY() + s->GetH());
        const int dx = RuntimeRandom::Next() * 21 / 32768 - 10;
        const int dy = RuntimeRandom::Next() * 21 / 32768 - 10;
        if (_memberCast && !_headless) {
            auto* dust = new CastMemberImage(_memberCast, u"img_dust", s->GetX() + dx - 20, s->GetY() + dy - 20, 70, false);
            if (reveal) dust->ContinueAnimation(reveal, nullptr, 201 + k, 1);
            dust->Hide();
        }
        ++k;
    }
    _revealCenter = Pt((left + right) / 2, (top + bottom) / 2);
    if (_owner) _owner->ShowAwardImage(_memberCast, _revealCenter.x, _revealCenter.y);
    if (_memberCast && !_headless) {
        DropMember(_revealImage);
        _revealImage = new CastMemberImage(_memberCast, u"img_board13inside", 1000, 1000, 93, false);
        _revealImage->Move(_revealCenter.x - _revealImage->GetW() / 2, _revealCenter.y - _revealImage->GetH() / 2, true);
    }
}

void OrbelBoard::WriteCenterDefines(ConfigFile* config, CastMemberImage* image)
{
    const Pt at(GetX() + _revealCenter.x, GetY() + _revealCenter.y);
    if (config) {
        // Run-time values for the award show only: never written back.
        config->AllowFlushes(false);
        config->Write(u"Defines", u"CENTER_X", at.x);
        config->Write(u"Defines", u"CENTER_Y", at.y);
    }
    if (image) image->CenterAt(at.x, at.y, true);
}

// --- the story-win dialog ----------------------------------------------------------------------

int OrbelBoard::StoryWinCharacter(int generation)
{
    // Generations run 1..12, which gives 2..13; anything outside (a broken
    // member file, generation 14 or more) keeps to the stories there are
    // instead of asking for story 0 or a negative one.
    return std::clamp(14 - generation, kFirstStory, kLastStory);
}

std::vector<wstring16> OrbelBoard::StoryWinPictureNames()
{
    std::vector<wstring16> names;
    ConfigFile* dialog = Resources::GetCfg(kStoryWinDialog);
    if (!dialog) return names;
    for (const wstring16& key : dialog->GetKeysInSection(u"Objects")) {
        const wstring16 picture = dialog->Value(dialog->Value(u"Objects", key, u""), u"ImgName", u"");
        if (!picture.empty() && std::find(names.begin(), names.end(), picture) == names.end())
            names.push_back(picture);
    }
    return names;
}

bool OrbelBoard::ShowStoryWinDialog()
{
    if (!_script) return false;
    ConfigFile* dialog = Resources::GetCfg(kStoryWinDialog);
    if (!dialog || !dialog->IsWhole()) {
        // Without its dialog the board still goes on to its award show.
        DebugVar2(-1, u"Board %ls: the story-win dialog %ls is not registered or damaged; it is skipped",
                  _boardName.c_str(), kStoryWinDialog);
        _script->ChangeState(OrbelBoardScript::kAfterCutScene);
        return true;
    }
    // The values are this board's: they change the loaded dialog only.
    dialog->AllowFlushes(false);
    const int story = StoryWinCharacter(_owner ? _owner->GetCurrentGeneration() : 0);
    dialog->Write(u"T1", u"Name", _memberName + TextFormat::Format(u"%d", _boardIndex));
    dialog->Write(u"T1", u"Name2", TextFormat::Format(u"(Lose%dTitle)", story));
    dialog->Write(u"T1", u"Score", Resources::GetString(u"Score") + u": " + StringUtils::FormatNum(_score, std::locale()));
    dialog->Write(u"Default", u"ImagePic", TextFormat::Format(u"images/dialogs/gamestorycharacter%d.gif", story));
    EndCutScene();
    _cutScene = _owner ? _owner->StartCutScene(kStoryWinDialog, _script, 1, OrbelBoardScript::kAfterCutScene,
                                               kStoryWinPriority)
                       : nullptr;
    if (!_cutScene) {
        DebugVar2(-1, u"Board %ls: the story-win dialog could not be shown; it is skipped", _boardName.c_str());
        _script->ChangeState(OrbelBoardScript::kAfterCutScene);
        return true;
    }
    _owner->ControlMusic(kMusicStoryWin, 1000, 1000, 1.0f);
    return true;
}

void OrbelBoard::EndCutScene()
{
    if (!_cutScene) return;
    // Forgotten first: clearing it may move the play script on at once.
    CutScene* scene = _cutScene;
    _cutScene = nullptr;
    if (!_owner) return;
    _owner->ClearCutScene(scene, _script != nullptr);
    if (!Application::QuitRequested()) _owner->ControlMusic(kMusicOff, 0, 1000, 1.0f);
}
