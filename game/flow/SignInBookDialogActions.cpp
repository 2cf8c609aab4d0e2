// What the sign-in book's OK, Cancel and Delete do: signing a player in,
// adding a new one, the order of the list, deleting a player, the message
// boxes that refuse or ask, and the hand-over to the game screen once the
// book has closed.
#include <algorithm>

#include "core/ConfigFilePlayers.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/DialogItem.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeSlider.h"
#include "flow/GameScript.h"
#include "flow/SignInBookDialog.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberTextImage.h"
#include "stage/CastMemberTextInput.h"
#include "stage/Resources.h"

namespace {

const char16* const kSelectSound = u"AU_DIALOG_SELECT";
const char16* const kPlayersSection = u"players";
// The message boxes' layouts and the icon frame each shows.
const char16* const kYesNoBox = u"guestbook_yesno";
const char16* const kOkBox = u"guestbook_ok";
constexpr int kYesNoIconFrame = 1;
constexpr int kOkIconFrame = 2;
constexpr int kYesItem = 1;
constexpr int kNoItem = 2;
constexpr int kIconItem = 20;
constexpr int kCaptionItem = 21;

bool IsBlank(const wstring16& text)
{
    return !text.empty() && text.find_first_not_of(u' ') == wstring16::npos;
}

}  // namespace

wstring16 SignInBookDialog::FormatCaption(const wstring16& caption, const wstring16& name)
{
    // The caption is data: it is never handed to a formatter, only its one
    // placeholder is replaced.
    for (const char16* placeholder : {u"%ls", u"%s"}) {
        const size_t at = caption.find(placeholder);
        if (at != wstring16::npos) {
            return caption.substr(0, at) + name + caption.substr(at + wstring16(placeholder).size());
        }
    }
    return caption;
}

// ---------------------------------------------------------------------------
// OK, Cancel and Delete

void SignInBookDialog::ValidateAndApply(int id)
{
    if (!IsTakingInput() || !_layout) {
        return;
    }
    _lastButton = id;
    switch (id) {
    case kOkButtonId:
        Accept();
        break;
    case kCancelButtonId:
        CancelBook();
        break;
    case kDeleteButtonId:
        if (IsValidRow(_selectedRow)) {
            ShowMessage(SignInBookDialogConfigFile::kDeletePlayer, _rows[size_t(_selectedRow)]->GetText());
        }
        break;
    default:
        break;
    }
}

void SignInBookDialog::Accept()
{
    const wstring16 typed = TypedName();
    const bool newName = !IsValidRow(_selectedRow) && !typed.empty();
    if (newName) {
        PlaySound(kSelectSound);
        ConfigFilePlayers* players = Players();
        // A listed player beyond the rows shown is in use too: adding him
        // again would hand his progress to whoever typed his name.
        if (FindPlayerRow(typed) >= 0 || (players && !players->ContainsPlayer(typed).empty())) {
            // The caption names the name that is taken.
            ShowMessage(SignInBookDialogConfigFile::kNameInUse, typed);
            return;
        }
        if (IsBlank(typed)) {
            ShowMessage(SignInBookDialogConfigFile::kBlankName, u"");
            return;
        }
        if (int(_rows.size()) >= _layout->GetListItemsLimit() && !_rows.empty()) {
            ShowMessage(SignInBookDialogConfigFile::kDeleteLastPlayer, _rows.back()->GetText());
            return;
        }
    }
    if (!IsValidRow(_selectedRow) && typed.empty()) {
        PlaySound(kSelectSound);
        ShowMessage(SignInBookDialogConfigFile::kNameRequired, u"");
        return;
    }
    const wstring16 name = newName ? typed : _rows[size_t(_selectedRow)]->GetText();
    CloseBook();
    ConfigFilePlayers* players = Players();
    if (newName && (!players || !players->AddPlayer(name))) {
        DebugVar2(-1, u"The new player \"%ls\" could not be added to the player list; nobody signs in", name.c_str());
        GiveTreeItsInputBack();
        return;
    }
    SignIn(name);
    SavePlayerOrder(name);
    GiveTreeItsInputBack();
}

bool SignInBookDialog::CancelMayClose() const
{
    const wstring16& typed = TypedName();
    const bool chosen = IsValidRow(_selectedRow) || !typed.empty();
    return (!_rows.empty() && chosen) || (!typed.empty() && !IsBlank(typed));
}

void SignInBookDialog::CancelBook()
{
    if (!CancelMayClose()) {
        PlaySound(kSelectSound);
        ShowMessage(SignInBookDialogConfigFile::kNameRequired, u"");
        return;
    }
    CloseBook();
    // Whoever is first in the book, the last to sign in, plays on.
    if (!_rows.empty()) {
        SignIn(_rows.front()->GetText());
    }
    GiveTreeItsInputBack();
}

void SignInBookDialog::CloseBook()
{
    if (AnimationManager* inner = GetSecondaryAnim()) {
        inner->SetMasterInput(false);
    }
    if (_animation) {
        ContinueAnimation(_animation, nullptr, kCloseState, 1);
    } else {
        // Without its animation the book closes at once and hands over.
        Hide();
        ChangeState(kClosedState, 1);
    }
}

void SignInBookDialog::HandOver(bool quiet)
{
    if (_script) {
        _script->ReloadPlayer(quiet);
    }
}

void SignInBookDialog::SignIn(const wstring16& name)
{
    ConfigFilePlayers* players = Players();
    if (_script) {
        _script->PlayAsDialogClosed(true, name);
    }
    // The menu makes the player current only once it shows his name; the
    // book signs him in wherever it was opened.
    if (players && players->GetCurrentPlayer() != name) {
        players->SetCurrentPlayer(name);
    }
    DebugVar2(0, u"%ls signs in through the sign-in book", name.c_str());
    Debug::DebugFlush();
}

void SignInBookDialog::SavePlayerOrder(const wstring16& signedIn)
{
    ConfigFilePlayers* players = Players();
    if (!players) {
        return;
    }
    // Every listed player stays listed: those beyond the rows shown keep
    // their order after the rows.
    const std::vector<wstring16> listed = players->GetSortedPlayers();
    auto isListed = [&listed](const wstring16& name) {
        return std::find(listed.begin(), listed.end(), name) != listed.end();
    };
    std::vector<wstring16> order;
    auto add = [&order, &isListed](const wstring16& name) {
        if (isListed(name) && std::find(order.begin(), order.end(), name) == order.end()) {
            order.push_back(name);
        }
    };
    add(signedIn);
    for (CastMemberTextImage* row : _rows) {
        add(row->GetText());
    }
    for (const wstring16& name : listed) {
        add(name);
    }
    // The list sorts by number, lowest first.
    players->DeleteSection(kPlayersSection);
    for (size_t i = 0; i < order.size(); ++i) {
        players->Write(kPlayersSection, order[i], int(i) + 1);
    }
    players->Flush();
}

void SignInBookDialog::GiveTreeItsInputBack()
{
    FamilyTree* tree = _script ? static_cast<OrbelBoardInterface*>(_script)->GetFamilyTree() : nullptr;
    if (!tree) {
        return;
    }
    tree->AllowWidgetsInput(true);
    tree->AllowNodesInput(true);
    tree->AllowBackingInput(true);
    if (FamilyTreeSlider* slider = tree->GetSlider()) {
        slider->AllowInput(true);
    }
}

// ---------------------------------------------------------------------------
// deleting a player

void SignInBookDialog::DeletePlayerAt(int row)
{
    if (!IsValidRow(row)) {
        return;
    }
    const wstring16 name = _rows[size_t(row)]->GetText();
    ConfigFilePlayers* players = Players();
    // The signed-in player's open file would be written again when it is
    // closed: it goes unwritten, and nobody is signed in, before his files
    // are deleted.
    if (players && players->GetCurrentPlayer() == name && _script) {
        _script->SignOutForDeletion();
    }
    // The list deletes the player's file with its scrambled copy and both
    // backups.
    if (players && !players->DeletePlayer(name)) {
        DebugVar2(0, u"%ls was not in the player list", name.c_str());
    }
    CastMemberTextImage* gone = _rows[size_t(row)];
    _rows.erase(_rows.begin() + row);
    Cast::SafeDelete(gone->GetCast(), gone);
    SelectRow(_rows.empty() ? -1 : 0);
    DebugVar2(0, u"%ls was deleted through the sign-in book", name.c_str());
    Debug::DebugFlush();
}

// ---------------------------------------------------------------------------
// messages

void SignInBookDialog::ShowMessage(Message code, const wstring16& name)
{
    AllowButtons(false);
    const SignInBookDialogConfigFile::MessageRecord& record = _layout->GetMessage(code);
    if (_script) {
        static_cast<OrbelBoardInterface*>(_script)->CloseActiveDialog();
    }
    DeleteMessageBox();
    if (!_messageFont) {
        _messageFont = Resources::GetFont(u"FONT16");
    }
    const bool question = code == SignInBookDialogConfigFile::kDeletePlayer ||
                          code == SignInBookDialogConfigFile::kDeleteLastPlayer;
    auto* box = new CastMemberDialogResizable(_layout, GetCast(), code, this);
    const SignInBookDialogConfigFile::BodyStyle& body = _layout->GetBodyStyle();
    if (DialogItem* text = box->AddTextBox(record.text, body.pos.x, body.pos.y, body.color, _messageFont, body.justify,
                                           body.size, 0, 0)) {
        text->SetColor2(Color(0, 0, 0, 255));
        text->SetShadowDepth(1);
    }
    box->Init(_layout, question ? kYesNoBox : kOkBox);
    box->SetDropShadow(5, 5, Color(0, 0, 0, 255), 64);
    box->SetName(u"MessageBox");
    // The box stands over the book even after the book rose to the top of
    // its cast (it does while it is dragged, and a press may start a drag).
    box->SetPriority(std::min(box->GetPriority(), GetPriority() - 1), false);
    // A question is answered No by a click beside it as by Esc: the player
    // is never left with a box he cannot get rid of.
    if (question) {
        box->DisposeOnMouseDownOutside();
    }
    if (DialogItem* caption = box->GetItemByID(kCaptionItem)) {
        caption->SetText(FormatCaption(record.caption, name));
    }
    if (DialogItem* icon = box->GetItemByID(kIconItem)) {
        icon->SetFrame(question ? kYesNoIconFrame : kOkIconFrame, 0);
    }
    for (int id : {kYesItem, kNoItem}) {
        if (DialogItem* button = box->GetItemByID(id)) {
            button->SetHotRect(4, 4, button->GetW() - 7, button->GetH() - 11);
            button->SetMouseClickSound(kSelectSound);
            button->SetMouseOverSound(u"AU_BUTTON_MOUSE_OVER");
        }
    }
    _messageBox = box;
    _messageCode = code;
    _messageName = name;
    box->SetFadeInTime(400);
    box->SetFadeOutTime(150);
    box->SetAlpha(0);
    box->Show(0, 0, -1, -1, false, 400);
    box->SetScale(0.1f, 0.0f);
    box->ScaleTo(1.05f, 400, nullptr, 2, 1.0f, 0.0f);
    box->SetCueListener(this);
    box->SetTimeCue(400, kMessageSettleCue);
    PlaySound(u"AU_MESSAGEBOX_OPEN");
    if (record.pos.x != -1) {
        box->Move(record.pos.x, record.pos.y, true);
    }
    // Where the box and its buttons are drawn, for whoever reads the log.
    auto centre = [box](int id) {
        DialogItem* item = box->GetItemByID(id);
        return item ? Pt(box->GetX() + item->GetX() + item->GetW() / 2, box->GetY() + item->GetY() + item->GetH() / 2)
                    : Pt(-1, -1);
    };
    const Pt first = centre(kYesItem);
    const Pt second = centre(kNoItem);
    DebugVar2(0, u"The sign-in book shows \"%ls\" over itself at %d, %d (%d x %d), its buttons at %d, %d and %d, %d",
              FormatCaption(record.caption, name).c_str(), box->GetX(), box->GetY(), box->GetW(), box->GetH(), first.x,
              first.y, second.x, second.y);
    Debug::DebugFlush();
}

void SignInBookDialog::DeleteMessageBox()
{
    if (!_messageBox) {
        return;
    }
    CastMemberDialogResizable* box = _messageBox;
    _messageBox = nullptr;
    _messageCode = -1;
    box->SetListener(nullptr);
    box->SetCueListener(nullptr);
    if (Cast* cast = box->GetCast()) {
        Cast::SafeDelete(cast, box);
    } else {
        delete box;
    }
}

void SignInBookDialog::AllowButtons(bool on)
{
    for (CastMemberButton* button : _buttons) {
        if (button) {
            button->AllowMouseMoves(on);
            button->AllowClicks(on);
            button->AllowInput(on);
        }
    }
    // While a question waits for its answer the whole book waits: a row
    // chosen meanwhile must not become the one the answer deletes, and the
    // book is not dragged over the question.
    if (AnimationManager* inner = GetSecondaryAnim()) {
        inner->SetMasterInput(on);
    }
    AllowDragging(on);
}

void SignInBookDialog::DialogButtonClicked(int dialogId, int itemId, int)
{
    if (dialogId != _messageCode) {
        return;
    }
    const wstring16 name = _messageName;
    _messageCode = -1;
    _messageName.clear();
    AllowButtons(true);
    if (itemId != kYesItem) {
        UpdateLayout();
        return;
    }
    // The player the question named, whichever row he is on now.
    const int row = RowNamed(name);
    if (dialogId == SignInBookDialogConfigFile::kDeletePlayer) {
        DeletePlayerAt(row);
    } else if (dialogId == SignInBookDialogConfigFile::kDeleteLastPlayer) {
        DeletePlayerAt(row);
        // The typed name is still in the line: OK adds it now.
        ValidateAndApply(kOkButtonId);
    } else {
        UpdateLayout();
    }
}

void SignInBookDialog::DialogDetached(int dialogId)
{
    // An answered box reports its button before it has faded away; one
    // closed by the game never does. The question stays open to its answer
    // in case the report is still to come.
    if (dialogId == _messageCode) {
        AllowButtons(true);
        UpdateLayout();
    }
}
