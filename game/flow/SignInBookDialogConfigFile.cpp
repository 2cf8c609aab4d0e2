/*
 * Fills a set of typed members from one configuration file in a single pass. The constructor hands
 * the path to ConfigFile, turns flushing off and then calls ReadAll, which copies each section
 * into the members that the inline getters return. A missing font or a row height of zero or less
 * is only logged, and construction still completes.
 */
#include "flow/SignInBookDialogConfigFile.h"

#include "core/StringUtils.h"
#include "stage/Resources.h"

const char16* const SignInBookDialogConfigFile::kPath = u"cfg/Dialogs/SignInBook.cfg";

namespace {

const char16* const kBook = u"SignInBook";
const char16* const kCheckmark = u"Checkmark";
const char16* const kBody = u"guestbook_text";
// Indexed by the Button enum, so the order must match: entry 2, DeleteButton, is what
// GetButton(kDelete) returns. The loop in ReadAll runs to kButtonCount, so a new enum value needs
// a name here too.
const char16* const kButtonSections[] = {u"OkButton", u"CancelButton", u"DeleteButton"};
// Same rule for the Message enum: code 2, kNameInUse, reads the section NameInUse.
const char16* const kMessageSections[] = {u"DeletePlayer", u"DeleteLastPlayer", u"NameInUse", u"NameRequired",
                                          u"BlankName"};

}  // namespace

SignInBookDialogConfigFile::SignInBookDialogConfigFile() : SignInBookDialogConfigFile(kPath) {}

SignInBookDialogConfigFile::SignInBookDialogConfigFile(const wstring16& path) : ConfigFile(path)
{
    SetName(u"SignInBookDialogConfigFile");
    SetDescription(u"SignInBookDialogConfigFile");
    // The message boxes are laid out from this file; nothing of a run may
    // reach the shipped file.
    AllowFlushes(false);
    ReadAll();
}

void SignInBookDialogConfigFile::ReadAll()
{
    _font = Resources::GetFont(u"FONT_GUESTBOOK");
    if (!_font) {
        DebugVar2(-1, u"The sign-in book's font FONT_GUESTBOOK is not registered: its names cannot be shown");
    }
    _listColor = ValueAsColor(kBook, u"PlayersListColor", Color(0, 0, 0, 255));
    _listPos = ValueAsPoint(kBook, u"PlayersListPos", Pt(0, 0));
    // The value goes through double and is then cut toward zero, so 7.9 would give 7.
    _listItemsLimit = int(double(Value(kBook, u"PlayersListItemsLimit", 5)));
    _listItemDim = ValueAsDimension(kBook, u"PlayersListItemDim", Dimension(0, 0));
    _inputPos = ValueAsPoint(kBook, u"NewPlayerInputPos", Pt(0, 0));
    // An absent PlayersListItemDim falls back to 0 by 0 and is reported here as well.
    if (_listItemDim.h <= 0) {
        DebugVar2(-1, u"%ls [%ls] PlayersListItemDim gives the rows no height: no row can be chosen",
                  GetFileName().c_str(), kBook);
    }

    _checkmarkImage = StringUtils::Trim(Value(kCheckmark, u"ImgName", u"NoDefault"));
    _guestListX = int(double(Value(kCheckmark, u"GuestListX", u"NoDefault")));
    _newGuestX = int(double(Value(kCheckmark, u"NewGuestX", u"NoDefault")));

    for (int i = 0; i < kButtonCount; ++i) {
        ButtonRecord& button = _buttons[i];
        const char16* section = kButtonSections[i];
        button.image = StringUtils::Trim(Value(section, u"ImgName", u"NoDefault"));
        button.pos = ValueAsPoint(section, u"Pos", Pt(0, 0));
        button.clickSound = StringUtils::Trim(Value(section, u"ClickSound", u""));
        button.overSound = StringUtils::Trim(Value(section, u"OverSound", u""));
    }
    for (int i = 0; i < kMessageCount; ++i) {
        MessageRecord& message = _messages[i];
        message.section = kMessageSections[i];
        message.caption = Value(message.section, u"Caption", u"NoDefault").Text();
        message.text = Value(message.section, u"Text", u"NoDefault").Text();
        // The fallback is -1 rather than 0 because 0 is a real position, while an x of -1 asks for
        // centring.
        message.pos = ValueAsPoint(message.section, u"Pos", Pt(-1, -1));
    }

    // This section's keys are lower case, unlike the Pos read above.
    _body.pos = ValueAsPoint(kBody, u"pos", Pt(0, 0));
    _body.color = ValueAsColor(kBody, u"col", Color(0, 0, 0, 255));
    _body.size = ValueAsDimension(kBody, u"dim", Dimension(0, 0));
    _body.justify = int(double(Value(kBody, u"justify", 1)));
}
