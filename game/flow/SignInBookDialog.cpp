// The sign-in book's members, its list of players, its layout and the
// player's presses and keys. What OK, Cancel and Delete do, the message
// boxes and the saving of the order are in SignInBookDialogActions.cpp.
#include "flow/SignInBookDialog.h"

#include "core/ConfigFile.h"
#include "core/ConfigFilePlayers.h"
#include "core/Sound.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "flow/Game.h"
#include "flow/GameScript.h"
#include "stage/AnimationManager.h"
#include "stage/AnimationNeeds.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberTextImage.h"
#include "stage/CastMemberTextInput.h"
#include "stage/Resources.h"

// KeyDown tests against the same set that filters the name line. FindPlayerRow folds only a-z,
// which covers the letters here; other letters would need their case folded there too.
const char16* const SignInBookDialog::kNameCharacters =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";

namespace {

const char16* const kBackground = u"img_sign-in_dialog_back";
// What the book is drawn on without its picture.
const Dimension kPlainBookSize(520, 420);
const Color kPlainBookColor(243, 230, 200, 255);
const char16* const kAnimation = u"CFG_SIGN_IN_BOOK";
const char16* const kSelectSound = u"AU_DIALOG_SELECT";
const char16* const kKeySound = u"AU_KEY_CLICK";

// Keys that click while the name line has the focus although they type
// nothing: they edit or move the caret.
bool IsEditingKey(SDLKey key)
{
    return key == SDLK_BACKSPACE || key == SDLK_DELETE || key == SDLK_KP_PERIOD || key == SDLK_RIGHT ||
           key == SDLK_LEFT;
}

}  // namespace

SignInBookDialog::SignInBookDialog(GameScript* script)
    : CastMemberAnimationManager(script ? script->GetGame() : nullptr, script ? script->GetActiveCast() : nullptr,
                                 BackgroundOrPlain(kBackground, kPlainBookSize, kPlainBookColor), 0, 0, kPriority,
                                 true),
      _script(script)
{
    SetName(u"SignInBookDialog");
    if (!Resources::GetImageResource(kBackground)) {
        DebugVar2(-1, u"The sign-in book's picture %ls is not registered: the book is a plain page", kBackground);
    }
    AllowInput(true);
    AllowKeystrokes(true);
    // Nothing inside reacts before the book is opened.
    if (AnimationManager* inner = GetSecondaryAnim()) {
        inner->SetMasterInput(false);
    }
    // The layout comes before the buttons, the name line and the check mark, which all read their
    // pictures, places or fonts from it.
    _layout = new SignInBookDialogConfigFile();
    // A damaged animation would leave the book hidden, or never hand the
    // screen back: the book goes without it. The close starts the closing
    // state, whose cue moves it on to the state that reaches the closed one.
    ConfigFile* animation = Resources::GetCfg(kAnimation);
    _animation = AnimationNeeds::Whole(animation, {kOpenState, kCloseState, kCloseState + 1}, {});
    if (!_animation) {
        DebugVar2(-1, u"%ls is %ls: the sign-in book opens and closes without its animation", kAnimation,
                  animation ? u"damaged" : u"not registered");
    }
    CreateButton(SignInBookDialogConfigFile::kOk, kOkButtonId);
    CreateButton(SignInBookDialogConfigFile::kCancel, kCancelButtonId);
    CreateButton(SignInBookDialogConfigFile::kDelete, kDeleteButtonId);
    CreateNameInput();
    _checkmark = new CastMemberImage(InnerCast(), _layout->GetCheckmarkImage(), 0, 0, 0, false);
    _checkmark->AllowInput(false);
    _checkmark->Hide();
}

// Frees only what the book holds outside its inner screen; after Clear both steps find null and do
// nothing. DeleteMessageBox also unhooks the book as the box's listener, so a box that outlives it
// cannot call a book that is gone.
SignInBookDialog::~SignInBookDialog()
{
    DeleteMessageBox();
    delete _layout;
    _layout = nullptr;
}

Cast* SignInBookDialog::InnerCast() const
{
    AnimationManager* inner = GetSecondaryAnim();
    return inner ? inner->GetCast() : nullptr;
}

ConfigFilePlayers* SignInBookDialog::Players() const
{
    Game* game = _script ? _script->GetGame() : nullptr;
    return game ? game->GetPlayers() : nullptr;
}

void SignInBookDialog::CreateButton(SignInBookDialogConfigFile::Button which, int id)
{
    const SignInBookDialogConfigFile::ButtonRecord& record = _layout->GetButton(which);
    auto* button = new CastMemberButton(InnerCast(), record.image, id, record.pos.x, record.pos.y, kPriority);
    button->SetButtonListener(this);
    if (!record.clickSound.empty()) {
        button->SetMouseClickSound(record.clickSound);
    }
    if (!record.overSound.empty()) {
        button->SetMouseOverSound(record.overSound);
    }
    _buttons[which] = button;
}

void SignInBookDialog::CreateNameInput()
{
    _nameInput = new CastMemberTextInput();
    _nameInput->Init(_layout->GetFont(), _layout->GetListItemDim().w, kMaxNameLength);
    _nameInput->SetCast(InnerCast());
    _nameInput->SetAllowedSymbols(kNameCharacters);
    // The engine counts the blank as alphanumeric; a name never holds one.
    _nameInput->SetAllowedSymbolsOnly(true);
    Color color = _layout->GetListColor();
    _nameInput->SetColor(color);
    _nameInput->SetCaretOffset(0);
    _nameInput->SetMouseClickSound(kSelectSound);
    _nameInput->SetKeyListener(this);
    _nameInput->SetPriority(kPriority);
    _nameInput->Move(_layout->GetInputPos().x, _layout->GetInputPos().y, false);
}

// Buttons are stored by the layout's Button value but looked up by id, so both must run in the
// same order: id 602 gives index 1, which has to be Cancel's. An unknown id gives null, and after
// Clear so does a known one.
CastMemberButton* SignInBookDialog::GetButton(int id) const
{
    const int index = id - kOkButtonId;
    return index >= 0 && index < SignInBookDialogConfigFile::kButtonCount ? _buttons[index] : nullptr;
}

// The inner screen's master input is the switch behind this: Open and an answered message turn it
// on, CloseBook and a waiting message box turn it off.
bool SignInBookDialog::IsTakingInput() const
{
    AnimationManager* inner = GetSecondaryAnim();
    return inner && inner->MasterInput();
}

const wstring16& SignInBookDialog::TypedName() const
{
    // Static, so the returned reference still points at something when there is no name line, as
    // after Clear.
    static const wstring16 kNone;
    return _nameInput ? _nameInput->GetText() : kNone;
}

void SignInBookDialog::PlaySound(const wstring16& sound)
{
    if (!sound.empty()) {
        Sound::Play(sound, nullptr, -1, 1);
    }
}

void SignInBookDialog::PlayButtonSound(SignInBookDialogConfigFile::Button which)
{
    if (_layout) {
        PlaySound(_layout->GetButton(which).clickSound);
    }
}

// ---------------------------------------------------------------------------
// opening and clearing

void SignInBookDialog::Open(GameScript* script)
{
    if (AnimationManager* inner = GetSecondaryAnim()) {
        inner->SetMasterInput(true);
    }
    _script = script;
    if (!_canOpen) {
        return;
    }
    _lastClickTime = 0;
    if (_nameInput) {
        _nameInput->Clear();
        _nameInput->SetFocus(true);
    }
    // Runs after the line is emptied, since UpdateLayout drops the row selection while a name is
    // typed. With players listed, the first row is chosen and takes the focus off the line again;
    // an empty list leaves it there.
    BuildPlayerList();
    if (_animation) {
        Hide();
        ContinueAnimation(_animation, nullptr, kOpenState, 1);
    } else {
        Show();
    }
    if (CastMemberButton* cancel = GetButton(kCancelButtonId)) {
        cancel->SetEnabled(true);
    }
    wstring16 names;
    for (CastMemberTextImage* row : _rows) {
        names += (names.empty() ? u"" : u", ") + row->GetText();
    }
    DebugVar2(0, u"The sign-in book opens listing %d players: %ls", int(_rows.size()), names.c_str());
    Debug::DebugFlush();
}

void SignInBookDialog::Clear()
{
    Cast* inner = InnerCast();
    auto remove = [inner](CastMember* member) {
        if (member) {
            member->DeleteOnRemovedFromCast(true);
            Cast::SafeDelete(member->GetCast() ? member->GetCast() : inner, member);
        }
    };
    for (CastMemberButton*& button : _buttons) {
        remove(button);
        button = nullptr;
    }
    remove(_nameInput);
    _nameInput = nullptr;
    remove(_checkmark);
    _checkmark = nullptr;
    RemoveRows();
    // The box was built from the layout, so it goes before the layout is deleted.
    DeleteMessageBox();
    delete _layout;
    _layout = nullptr;
    _selectedRow = -1;
    _canOpen = false;
}

// ---------------------------------------------------------------------------
// the list and its layout

void SignInBookDialog::BuildPlayerList()
{
    RemoveRows();
    ConfigFilePlayers* players = Players();
    if (players && _layout) {
        // A copy: adding rows never touches the list, but the list answers
        // with a buffer it rebuilds on each call.
        const std::vector<wstring16> sorted = players->GetSortedPlayers();
        const int limit = _layout->GetListItemsLimit();
        for (int i = 0; i < int(sorted.size()) && i < limit; ++i) {
            // FindPlayerRow ignores case, so of "Ann" and "ANN" only the one sorted first gets a
            // row. The limit counts list entries, so the skipped one still uses up a place.
            if (FindPlayerRow(sorted[size_t(i)]) < 0) {
                AddRow(sorted[size_t(i)]);
            }
        }
    }
    SelectRow(_rows.empty() ? -1 : 0);
}

// Puts each row at the top of the list; UpdateLayout spreads them out, so a call to it has to
// follow. Without a font no row is made.
void SignInBookDialog::AddRow(const wstring16& name)
{
    Font* font = _layout->GetFont();
    if (!font) {
        return;
    }
    auto* row = new CastMemberTextImage(InnerCast(), name, font, _layout->GetListColor(), _layout->GetListPos().x,
                                        _layout->GetListPos().y, kPriority, _layout->GetListItemDim().w, 0);
    // Presses on a row are the book's own: the row must not take them.
    row->AllowInput(false);
    row->Justify(1, true);
    _rows.push_back(row);
}

// Leaves _selectedRow as it was, so callers must reset it: BuildPlayerList does so through
// SelectRow, Clear directly.
void SignInBookDialog::RemoveRows()
{
    for (CastMemberTextImage* row : _rows) {
        Cast::SafeDelete(row->GetCast() ? row->GetCast() : InnerCast(), row);
    }
    _rows.clear();
}

// Brings the row places, check mark and button states in line with the rows, the typed name and
// _selectedRow, so it must run after a change to one of them. It leaves the focus alone.
void SignInBookDialog::UpdateLayout()
{
    if (!_layout) {
        return;
    }
    const Pt& listPos = _layout->GetListPos();
    const int rowHeight = _layout->GetListItemDim().h;
    for (size_t i = 0; i < _rows.size(); ++i) {
        _rows[i]->Move(listPos.x, listPos.y + int(i) * rowHeight, false);
    }
    // A typed name and a chosen row exclude each other, and the typed name wins. When the line is
    // emptied again the choice falls back to the first row.
    const bool typed = !TypedName().empty();
    if (typed) {
        _selectedRow = -1;
    } else if (_selectedRow < 0 && !_rows.empty()) {
        _selectedRow = 0;
    }
    if (_checkmark) {
        const int markHeight = _checkmark->GetH();
        if (IsValidRow(_selectedRow)) {
            // Centres the mark on its row: with the list at y 100, rows 30 high and a mark of 20,
            // row 2 puts it at 100 + 60 + 5 = 165.
            _checkmark->Move(_layout->GetGuestListX(), listPos.y + _selectedRow * rowHeight + (rowHeight - markHeight) / 2,
                             false);
            _checkmark->Show();
        } else if (typed && _nameInput) {
            _checkmark->Move(_layout->GetNewGuestX(), _layout->GetInputPos().y + (_nameInput->GetH() - markHeight) / 2,
                             false);
            _checkmark->Show();
        } else {
            _checkmark->Hide();
        }
    }
    // Delete needs a chosen row; Cancel stays usable whenever it can close
    // the book, a name typed into the line included.
    if (CastMemberButton* button = GetButton(kDeleteButtonId)) {
        button->SetEnabled(IsValidRow(_selectedRow));
    }
    if (CastMemberButton* button = GetButton(kCancelButtonId)) {
        button->SetEnabled(CancelMayClose());
    }
}

// Finds names that differ only in case, for leaving out duplicates and for refusing a name already
// in use. The lambda takes its text by value, so the rows keep their spelling.
int SignInBookDialog::FindPlayerRow(const wstring16& name) const
{
    if (name.empty()) {
        return -1;
    }
    auto upper = [](wstring16 text) {
        for (char16& c : text) {
            if (c >= u'a' && c <= u'z') {
                c = char16(c - u'a' + u'A');
            }
        }
        return text;
    };
    const wstring16 wanted = upper(name);
    for (size_t i = 0; i < _rows.size(); ++i) {
        if (upper(_rows[i]->GetText()) == wanted) {
            return int(i);
        }
    }
    return -1;
}

// Case matters here because the row found is the one to delete: DialogButtonClicked looks up the
// name its question was about, and -1 makes DeletePlayerAt do nothing.
int SignInBookDialog::RowNamed(const wstring16& name) const
{
    for (size_t i = 0; i < _rows.size(); ++i) {
        if (_rows[i]->GetText() == name) {
            return int(i);
        }
    }
    return -1;
}

// Moves the focus with the choice: off the name line for a row, onto it for none. Text left in the
// line undoes the choice, as UpdateLayout resets _selectedRow while a name is typed. OnMouseDown
// therefore clears the line first, while deleting the last player to make room relies on the text
// staying, so that the OK that follows adds the typed name.
void SignInBookDialog::SelectRow(int row)
{
    if (IsValidRow(row)) {
        _selectedRow = row;
        if (_nameInput) {
            _nameInput->SetFocus(false);
        }
    } else {
        _selectedRow = -1;
        if (_nameInput) {
            _nameInput->SetFocus(true);
        }
    }
    UpdateLayout();
}

// ---------------------------------------------------------------------------
// presses and keys

void SignInBookDialog::OnMouseDown(int x, int y, int)
{
    if (!IsTakingInput() || !_layout) {
        return;
    }
    const int row = RowAt(x - GetX(), y - GetY(), _layout->GetListPos(), _layout->GetListItemDim(), int(_rows.size()));
    if (!IsValidRow(row)) {
        return;
    }
    const unsigned now = GetCurTime();
    // Only a second press on the row already chosen counts, up to and including 350 ms: presses at
    // 1000 and 1350 sign in, at 1000 and 1351 they do not. The unsigned difference stays right
    // when the clock wraps round.
    if (row == _selectedRow && _lastClickTime != 0 && now - _lastClickTime <= kDoubleClickMs) {
        _lastClickTime = 0;
        ValidateAndApply(kOkButtonId);
        return;
    }
    PlaySound(kSelectSound);
    if (_nameInput) {
        _nameInput->Clear();
    }
    SelectRow(row);
    _lastClickTime = now;
}

int SignInBookDialog::RowAt(int x, int y, const Pt& listPos, const Dimension& rowSize, int rows)
{
    // Without a height no row can be told from another.
    if (rowSize.h <= 0 || rows <= 0) {
        return -1;
    }
    if (x < listPos.x || x > listPos.x + rowSize.w || y < listPos.y || y > listPos.y + rows * rowSize.h) {
        return -1;
    }
    const int row = (y - listPos.y) / rowSize.h;
    // The range test lets the bottom edge in: with the list at y 100 and three rows of 20, y 160
    // passes and gives row 3, which is turned away here.
    return row < rows ? row : -1;
}

bool SignInBookDialog::KeyDown(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric)
{
    if (!IsTakingInput()) {
        return false;
    }
    const bool allowed = character != 0 && wstring16(kNameCharacters).find(char16(character)) != wstring16::npos;
    if (alphanumeric || allowed) {
        PlaySound(kKeySound);
        // The name line took the key itself when it had the focus.
        if (_nameInput && !_nameInput->HasFocus()) {
            _nameInput->SetFocus(true);
            // Passing the key on keeps the first letter typed while a row was chosen; UpdateLayout
            // below then finds a typed name and drops the row.
            _nameInput->KeyDown(key, mod, character, alphanumeric);
        }
    } else if (_nameInput && _nameInput->HasFocus() && IsEditingKey(key)) {
        PlaySound(kKeySound);
    }
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        PlayButtonSound(SignInBookDialogConfigFile::kOk);
        ValidateAndApply(kOkButtonId);
    } else if (key == SDLK_ESCAPE) {
        PlayButtonSound(SignInBookDialogConfigFile::kCancel);
        ValidateAndApply(kCancelButtonId);
    } else {
        UpdateLayout();
    }
    return true;
}

void SignInBookDialog::OnMove(int, int, bool)
{
    UpdateLayout();
}

bool SignInBookDialog::Dragged(Receiver* receiver)
{
    SetReceiver(receiver);
    ForceOnScreen(true);
    Repaint();
    return true;
}

void SignInBookDialog::ButtonClicked(int id, int)
{
    ValidateAndApply(id);
}

// ---------------------------------------------------------------------------
// the animation's states and cues

void SignInBookDialog::DoState(int state)
{
    CastMemberImage::DoState(state);
    // State 12 hands over only after OK; state 103 does so after either button, quietly after
    // Cancel. ValidateAndApply sets _lastButton before CloseBook starts the closing, so it tells
    // which button closed the book.
    if (state == kSignedInState && _lastButton == kOkButtonId) {
        HandOver(false);
    } else if (state == kClosedState) {
        HandOver(_lastButton == kCancelButtonId);
    }
}

void SignInBookDialog::Cue(CastMember* member, int code, int value)
{
    if (code == CUE_TIME && value == kMessageSettleCue && member) {
        // ShowMessage grows the box to 1.05 in 400 ms and sets this cue for the same moment;
        // another 60 ms bring it back to its true size.
        member->ScaleTo(1.0f, 60, nullptr, 1, 1.0f, 0.0f);
    }
    // Only the book's own animation moves it on: a message box's cues and
    // the book's drop are no steps of it.
    if (member == this && code != CUE_DROPPED_ON_RECEIVER) {
        // A cue of the animation is one step: closing starts at state 100 and its cue leads to
        // 101. A stray cue let through here would move the book on too early.
        ChangeState(GetState() + 1);
    }
}
