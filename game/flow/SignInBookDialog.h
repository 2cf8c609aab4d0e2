// The sign-in book: the game's player chooser, an open guest book over the
// menu or the family tree with the players listed most recent first, a line
// for a new name, a check mark beside the chosen entry and the OK, Cancel
// and Delete buttons. OK (or Return, or a double click on a row) signs the
// chosen or typed player in and puts him first in the list; Delete removes a
// player and his files after a yes/no question. Refusals are message boxes.
// Its opening and closing are the animation CFG_SIGN_IN_BOOK (states 20 and
// 100); reaching state 103 hands over to GameScript::ReloadPlayer.
//
// The book owns its layout configuration and the message box it shows last;
// its rows, buttons, name line and check mark live in its own nested screen,
// which the book owns through its base. The owning GameScript makes one
// book per opening and deletes it (after Clear) through its cast.
#pragma once

#include <vector>

#include "core/ButtonListener.h"
#include "dialogs/DialogListener.h"
#include "flow/SignInBookDialogConfigFile.h"
#include "stage/CastMemberAnimationManager.h"
#include "stage/KeyListener.h"

class CastMemberButton;
class CastMemberDialogResizable;
class CastMemberTextImage;
class CastMemberTextInput;
class ConfigFilePlayers;
class Font;
class GameScript;

class SignInBookDialog : public CastMemberAnimationManager,
                         public DialogListener,
                         public KeyListener,
                         public ButtonListener {
public:
    static constexpr int kOkButtonId = 601;
    static constexpr int kCancelButtonId = 602;
    static constexpr int kDeleteButtonId = 603;
    // The states of CFG_SIGN_IN_BOOK the book starts and those it reacts to.
    static constexpr int kOpenState = 20;
    static constexpr int kCloseState = 100;
    static constexpr int kSignedInState = 12;
    static constexpr int kClosedState = 103;
    static constexpr int kPriority = 10;
    static constexpr int kMaxNameLength = 10;
    static constexpr unsigned kDoubleClickMs = 350;
    // The time cue of a message box as it reaches its full size.
    static constexpr int kMessageSettleCue = 10101;
    // What the name line takes: nothing else can be typed or pasted.
    static const char16* const kNameCharacters;

    explicit SignInBookDialog(GameScript* script);
    ~SignInBookDialog() override;

    // Shows the book with its list built afresh and the name line empty.
    virtual void Open(GameScript* script);
    // Takes every member of the book out of its screen and drops the
    // layout; the book cannot be opened again. Called before the book goes.
    virtual void Clear();
    // Acts on OK, Cancel or Delete (their button ids); ignored once closing.
    virtual void ValidateAndApply(int id);

    int GetSelectedRow() const { return _selectedRow; }
    const std::vector<CastMemberTextImage*>& GetRows() const { return _rows; }
    CastMemberTextInput* GetNameInput() const { return _nameInput; }
    CastMemberImage* GetCheckmark() const { return _checkmark; }
    CastMemberButton* GetButton(int id) const;
    // The message box shown last (it may be closing), or null.
    CastMemberDialogResizable* GetMessageBox() const { return _messageBox; }
    int GetMessageCode() const { return _messageCode; }
    int GetLastButton() const { return _lastButton; }
    bool CanOpen() const { return _canOpen; }
    // Input is taken: open, not closing, no message box waiting.
    bool IsTakingInput() const;
    SignInBookDialogConfigFile* GetLayout() const { return _layout; }
    // The caption of a message with the name in place of its one "%s" (or
    // "%ls"); any other "%" stays as it is.
    static wstring16 FormatCaption(const wstring16& caption, const wstring16& name);
    // The row of rows under a point inside the book, or -1: outside the
    // list, or rows without a height.
    static int RowAt(int x, int y, const Pt& listPos, const Dimension& rowSize, int rows);

    // --- CastMember and CastMemberImage ---
    void OnMouseDown(int x, int y, int button) override;
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric) override;
    void OnMove(int x, int y, bool byAnimation) override;
    void DoState(int state) override;
    // Dropped anywhere, the book stays there (kept on the screen).
    bool Dragged(Receiver* receiver) override;

    // --- CueListener ---
    using CastMemberImage::Cue;
    void Cue(CastMember* member, int code, int value) override;

    // --- DialogListener ---
    void DialogButtonClicked(int dialogId, int itemId, int how) override;
    // A message box that went without an answer (closed by the game)
    // leaves the book free again.
    void DialogDetached(int dialogId) override;

    // --- ButtonListener ---
    using ButtonListener::OnMouseUp;
    void ButtonClicked(int id, int mouseButton) override;

private:
    using Message = SignInBookDialogConfigFile::Message;

    Cast* InnerCast() const;
    ConfigFilePlayers* Players() const;
    void CreateButton(SignInBookDialogConfigFile::Button which, int id);
    void CreateNameInput();
    void BuildPlayerList();
    void AddRow(const wstring16& name);
    void RemoveRows();
    void UpdateLayout();
    // The row showing the name, ignoring the case of A-Z; -1.
    int FindPlayerRow(const wstring16& name) const;
    // The row showing exactly the name; -1.
    int RowNamed(const wstring16& name) const;
    void SelectRow(int row);
    bool IsValidRow(int row) const { return row >= 0 && row < int(_rows.size()); }
    const wstring16& TypedName() const;
    static void PlaySound(const wstring16& sound);
    void PlayButtonSound(SignInBookDialogConfigFile::Button which);

    // The actions (SignInBookDialogActions.cpp).
    void Accept();
    void CancelBook();
    // Cancel closes the book: a row is chosen or a name typed, and there
    // are rows or the name is more than blanks.
    bool CancelMayClose() const;
    void CloseBook();
    void HandOver(bool quiet);
    void SignIn(const wstring16& name);
    void SavePlayerOrder(const wstring16& signedIn);
    void GiveTreeItsInputBack();
    void ShowMessage(Message code, const wstring16& name);
    void DeleteMessageBox();
    void AllowButtons(bool on);
    void DeletePlayerAt(int row);

    bool _canOpen = true;
    GameScript* _script;                            // the owner; not owned
    SignInBookDialogConfigFile* _layout = nullptr;  // owned
    ConfigFile* _animation = nullptr;               // CFG_SIGN_IN_BOOK; the registry's
    CastMemberDialogResizable* _messageBox = nullptr;   // owned until its cast takes it
    Font* _messageFont = nullptr;                   // FONT16, the registry's
    int _selectedRow = -1;
    std::vector<CastMemberTextImage*> _rows;        // top to bottom; the inner cast's
    CastMemberButton* _buttons[SignInBookDialogConfigFile::kButtonCount] = {};
    CastMemberTextInput* _nameInput = nullptr;
    CastMemberImage* _checkmark = nullptr;
    unsigned _lastClickTime = 0;                    // of the last row press; 0 for none
    int _lastButton = kCancelButtonId;              // the last of OK, Cancel, Delete acted on
    int _messageCode = -1;                          // of the box waiting for its answer; -1 none
    wstring16 _messageName;                         // the player the waiting question is about
};
