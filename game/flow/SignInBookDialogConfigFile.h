// The sign-in book's look and messages, "cfg/Dialogs/SignInBook.cfg", read
// once at construction into typed records: the list of players, the name
// line, the check mark, the three buttons, the five messages and the body
// text of their boxes. The file also holds the two message-box layouts,
// which the boxes read from it themselves. It is never written back.
#pragma once

#include "core/ConfigFile.h"

class Font;

class SignInBookDialogConfigFile : public ConfigFile {
public:
    static const char16* const kPath;    // "cfg/Dialogs/SignInBook.cfg"

    // The book's three buttons, in the order they are made.
    enum Button { kOk = 0, kCancel = 1, kDelete = 2, kButtonCount = 3 };
    // The messages, by their code (also the message box's dialog id).
    enum Message {
        kDeletePlayer = 0,
        kDeleteLastPlayer = 1,
        kNameInUse = 2,
        kNameRequired = 3,
        kBlankName = 4,
        kMessageCount = 5
    };

    struct ButtonRecord {
        wstring16 image;        // an image resource name; required
        Pt pos{0, 0};
        wstring16 clickSound;   // none when empty
        wstring16 overSound;
    };
    struct MessageRecord {
        wstring16 section;
        wstring16 caption;      // may hold one "%s" for a player's name
        wstring16 text;
        Pt pos{-1, -1};         // an x of -1 centres the box
    };
    struct BodyStyle {
        Pt pos{0, 0};
        Color color{0, 0, 0, 255};
        Dimension size{0, 0};
        int justify = 1;
    };

    SignInBookDialogConfigFile();
    explicit SignInBookDialogConfigFile(const wstring16& path);
    ~SignInBookDialogConfigFile() override = default;
    SignInBookDialogConfigFile(const SignInBookDialogConfigFile&) = delete;
    SignInBookDialogConfigFile& operator=(const SignInBookDialogConfigFile&) = delete;

    // FONT_GUESTBOOK: the rows and the name line; null when not registered.
    Font* GetFont() const { return _font; }
    const Color& GetListColor() const { return _listColor; }
    const Pt& GetListPos() const { return _listPos; }
    int GetListItemsLimit() const { return _listItemsLimit; }
    const Dimension& GetListItemDim() const { return _listItemDim; }
    const Pt& GetInputPos() const { return _inputPos; }
    const wstring16& GetCheckmarkImage() const { return _checkmarkImage; }
    int GetGuestListX() const { return _guestListX; }
    int GetNewGuestX() const { return _newGuestX; }
    const ButtonRecord& GetButton(Button button) const { return _buttons[button]; }
    const MessageRecord& GetMessage(Message message) const { return _messages[message]; }
    const BodyStyle& GetBodyStyle() const { return _body; }

private:
    void ReadAll();

    Font* _font = nullptr;              // the registry's
    Color _listColor{0, 0, 0, 255};
    Pt _listPos{0, 0};                  // row 0's corner inside the book
    int _listItemsLimit = 5;
    Dimension _listItemDim{0, 0};       // a row's size; its width is the name line's too
    Pt _inputPos{0, 0};
    wstring16 _checkmarkImage;
    int _guestListX = 0;                // the check mark beside a row
    int _newGuestX = 0;                 // and beside the name line
    ButtonRecord _buttons[kButtonCount];
    MessageRecord _messages[kMessageCount];
    BodyStyle _body;
};
