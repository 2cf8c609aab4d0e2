// The pop-up hints the game screen opens at its own moments: the tutorial
// notice, the first board, the awarded and used pieces, the final win; the
// hints manager the screen keeps for them, and what the screen does when
// one of them is closed. Every hint but the final one respects the player's
// pop-up help option; the piece and first-board hints are for normal mode.
#include "core/ConfigFile.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeGenerationStrip.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "familytree/FamilyTreeSlider.h"
#include "board/OrbelBoard.h"
#include "flow/GameScript.h"
#include "hints/PopupHintsManager.h"
#include "inventory/Inventory.h"

namespace {

const char16* const kPieceAwardedHint = u"hintpuzzlepieceawarded";
const char16* const kPieceUseHint = u"hintpuzzlepieceuse";
const char16* const kFirstBoardHint = u"hintfirstorbelboard";
const char16* const kTutorialHint = u"hintinformabouttutorial";
const char16* const kYouWinHint = u"hintyouwin";
const char16* const kExpertModeHint = u"hintexpertmode";

// Where the member is drawn on the screen.
Rectangle ScreenRect(CastMember* member)
{
    return Rectangle(short(member->GetScaledX()), short(member->GetScaledY()), short(member->GetScaledWidth()),
                     short(member->GetScaledHeight()));
}

}  // namespace

void GameScript::CreateHintsManager()
{
    if (!_hints)
        _hints = new PopupHintsManager(this, u"CFG_HINTS", GetCast(), this);
}

bool GameScript::HintWanted(const wstring16& name, bool normalModeOnly)
{
    return _hints && GetShowPopupHelp() && !(normalModeOnly && _gameMode == kGameModeExpert) &&
           !_hints->WasHintShown(name);
}

bool GameScript::ShowTutorialInfoHint()
{
    if (!_familyTree || !HintWanted(kTutorialHint, false) || GetTotalBoards() + GetTotalTutorials() != 0)
        return false;
    ConfigFile* tree = _familyTree->GetConfig();
    const wstring16 tutorial = tree ? static_cast<wstring16>(tree->Value(u"tree", u"tutorials", u"")) : wstring16();
    if (tutorial.empty() || !_familyTree->GetNode(tutorial))
        return false;
    return _hints->ShowHintByName(kTutorialHint, false);
}

bool GameScript::ShowPieceAwardedHint(const wstring16& piece)
{
    if (!HintWanted(kPieceAwardedHint, true))
        return false;
    // The hint names the member whose card the piece belongs to, so the
    // player knows which card to open: "%s" in its text stands for him.
    const wstring16 owner = PieceOwnerName(piece);
    _hints->SetHintText(kPieceAwardedHint, NameIntoText(_hints->GetConfiguredHintText(kPieceAwardedHint), owner));
    return _hints->ShowHintByName(kPieceAwardedHint, false);
}

bool GameScript::ShowPieceAwardedHint()
{
    return ShowPieceAwardedHint(wstring16());
}

wstring16 GameScript::PieceOwnerName(const wstring16& piece) const
{
    if (!_familyTree || piece.empty())
        return wstring16();
    // The card whose boards award the piece names the member it goes to;
    // that member's card may not be on the tree yet.
    for (FamilyTreeNode* card : _familyTree->GetNodes()) {
        for (int n = 1; card && n <= FamilyMemberConfig::kSeriesLength; ++n) {
            if (card->GetBoardAwardImage(n) != piece)
                continue;
            const FamilyMemberConfig owner = FamilyMemberConfig::Of(card->GetPuzzleMember(n));
            const wstring16 first = owner.GetFirstName();
            const wstring16 last = owner.GetLastName();
            return last.empty() ? first : first + u" " + last;
        }
    }
    return wstring16();
}

wstring16 GameScript::NameIntoText(const wstring16& text, const wstring16& name)
{
    // Without a name the placeholder reads as any card's.
    const wstring16 with = name.empty() ? wstring16(u"a card's") : name + u"'s";
    wstring16 out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] == u's') {
            out += with;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void GameScript::ShowPieceUseHint()
{
    // The inventory button's hover reads the mark, hint or no hint.
    _pieceUseMarked = true;
    if (!_familyTree || !HintWanted(kPieceUseHint, true))
        return;
    FamilyTreeNode* card = _familyTree->GetNode(_familyTree->GetSelectedNodeName());
    if (!card || card->GetBack() || card->IsPuzzleComplete())
        return;
    // Beside the card, clear of its name, dates and puzzle, which the player
    // reads and drops the piece on, and of the open satchel the piece is
    // dragged from; clear of the tree's generation strips too where there
    // is room between them; without room beside the card, at its own place.
    std::vector<Rectangle> chrome;
    if (_inventory)
        chrome.push_back(_inventory->PanelScreenRect());
    std::vector<Rectangle> strips;
    for (CastMember* strip : _familyTree->GetGenerationStrips())
        if (strip)
            strips.push_back(Rectangle(short(strip->GetX()), short(strip->GetY()), short(strip->GetW()),
                                       short(strip->GetH())));
    bool fitted = false;
    Pt anchor = _hints->PlaceClearOf(kPieceUseHint, ScreenRect(card), strips, chrome, {}, &fitted);
    if (!fitted)
        anchor = _hints->PlaceClearOf(kPieceUseHint, ScreenRect(card), {}, chrome, {}, &fitted);
    if (fitted)
        _hints->ShowHintAtAnchor(kPieceUseHint, anchor.x, anchor.y, 0, false);
    else
        _hints->ShowHintByName(kPieceUseHint, false);
}

void GameScript::ResetHintTriggers()
{
    _pieceUseMarked = false;
    _inventoryByHover = false;
    _inventoryHoverHeld = false;
}

void GameScript::ShowFirstBoardHint()
{
    if (!_familyTree || !_hints || !GetShowPopupHelp())
        return;
    if (GetTotalTutorials() != 0 || GetTotalBoards() != 0 || _gameMode == kGameModeExpert)
        return;
    FamilyTreeNode* card = _familyTree->GetNode(_familyTree->GetSelectedNodeName());
    OrbelBoard* board = card ? FindBoard(card->GetBoardName(1), true) : nullptr;
    if (!board)
        return;
    // Beside the first preview, its tail's tip on the preview (a balloon
    // put twice the preview's height down pointed at the card's text
    // instead), clear of the card's texts, which the player reads, and of
    // the member's other previews.
    std::vector<Rectangle> clear =
        card->GetBack() ? card->GetBack()->TextScreenRects() : std::vector<Rectangle>();
    for (int n = 2; n <= FamilyMemberConfig::kSeriesLength; ++n) {
        OrbelBoard* other = card->GetBoardName(n).empty() ? nullptr : FindBoard(card->GetBoardName(n), true);
        if (other && other->IsVisible())
            clear.push_back(ScreenRect(other));
    }
    const Pt anchor = _hints->PlaceClearOf(kFirstBoardHint, ScreenRect(board), clear);
    _hints->ShowHintAtAnchor(kFirstBoardHint, anchor.x, anchor.y, 0, true);
}

void GameScript::ShowYouWinHint()
{
    if (_hints)
        _hints->ShowHintByName(IsExpertModeComplete() ? kYouWinHint : kExpertModeHint, false);
    _bigTextShowing = false;
    if (!_familyTree)
        return;
    if (FamilyTreeSlider* slider = _familyTree->GetSlider())
        slider->AllowInput(true);
    _familyTree->AllowGenerationButtonsInput(true);
    _familyTree->AllowWidgetsInput(true);
    _familyTree->AllowNodesInput(true);
    _familyTree->AllowBackingInput(true);
}

void GameScript::HintClosed()
{
    const wstring16 hint = _hints ? _hints->GetCurrentHintName() : wstring16();
    if (hint == kPieceAwardedHint) {
        // The bar, held open for the hint, closes and the screen goes on.
        CloseInventoryAfterAward();
    } else if (hint == kYouWinHint) {
        SaveGame();
        ChangeState(kReturnToMainMenu);
    }
}

void GameScript::MarkPieceUseHintShown()
{
    if (_hints)
        _hints->MarkHintShown(kPieceUseHint);
}
