/*
 * Types, pastes, clicks and presses keys in text fields and checks the text, the caret, the focus
 * and what the key listener hears. Helpers turn characters into the key events a keyboard would
 * send and pass them to KeyDown, whose result tells whether the field took the key. A field takes
 * keys while it has the focus, and making a new field moves the focus there. Paste and copy go
 * through the platform's clipboard, which tests fill beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontFixture.h"
#include "platform/PlatformClipboard.h"
#include "stage/CastMemberTextInput.h"
#include "stage/KeyListener.h"

namespace {

class Keys : public KeyListener {
public:
    // Texts are kept in call order, so the sizes also show whether a key was reported at all. One
    // log serves all fields of a test.
    std::vector<wstring16> enters;
    std::vector<wstring16> keys;
    void OnEnterKey(CastMember*, wstring16 text) override { enters.push_back(text); }
    void OnKeyDown(CastMember*, SDLKey, SDLMod, unsigned short, bool, wstring16 text) override
    {
        keys.push_back(text);
    }
};

class TextInputTest : public stagetest::FontTest {
protected:
    TextInputTest() : FontTest(16) {}

    // A field in the test cast, wide enough unless told otherwise.
    CastMemberTextInput* MakeField(int width = 400, int maxLength = 20)
    {
        auto* field = new CastMemberTextInput();
        field->Init(font.get(), width, maxLength);
        field->SetCast(&cast);
        field->Move(10, 10, false);
        field->SetKeyListener(&keys);
        return field;
    }
    static bool Type(CastMemberTextInput* f, char c, SDLMod mod = KMOD_NONE)
    {
        // The blank and the underscore are flagged as alphanumeric too, which is why they pass
        // without being listed as allowed symbols.
        bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                     c == '_';
        // The key code is that of the lower-case letter, as SDL names keys by their unshifted
        // sign; the case travels in the character.
        return f->KeyDown(static_cast<SDLKey>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c), mod,
                          static_cast<unsigned short>(c), alnum);
    }
    static bool Press(CastMemberTextInput* f, SDLKey key, SDLMod mod = KMOD_NONE)
    {
        // Character 0 marks a key that types nothing, such as an arrow or Backspace.
        return f->KeyDown(key, mod, 0, false);
    }
    static void TypeAll(CastMemberTextInput* f, const std::string& s)
    {
        for (char c : s) Type(f, c);
    }

    Keys keys;
};

}  // namespace

TEST_F(TextInputTest, MaximumLengthRefusesMoreButBackspaceAndEnterWork)
{
    CastMemberTextInput* f = MakeField(400, 10);
    TypeAll(f, "abcdefghij");
    ASSERT_EQ(f->GetText(), u"abcdefghij");
    size_t before = keys.keys.size();
    // A full field refuses the key, and the listener does not hear of it.
    EXPECT_FALSE(Type(f, 'k'));
    EXPECT_EQ(keys.keys.size(), before);
    EXPECT_TRUE(Press(f, SDLK_BACKSPACE));
    EXPECT_EQ(f->GetText(), u"abcdefghi");
    EXPECT_TRUE(Press(f, SDLK_RETURN));
    ASSERT_EQ(keys.enters.size(), 1u);
    EXPECT_EQ(keys.enters[0], u"abcdefghi");
}

TEST_F(TextInputTest, AllowedSymbolsAndPathCharactersTable)
{
    CastMemberTextInput* f = MakeField();
    f->SetAllowedSymbols(u"-./:\\");
    struct Row { char c; bool inserted; };
    // Of the five listed symbols just '-' gets in: '.', '/', ':' and the backslash stay barred
    // even when allowed. The letter needs no listing.
    for (Row r : {Row{'-', true}, Row{'!', false}, Row{'.', false}, Row{'/', false}, Row{':', false},
                  Row{'\\', false}, Row{'x', true}}) {
        wstring16 before = f->GetText();
        size_t calls = keys.keys.size();
        // Unlike in a full field, a barred character counts as taken and is reported, though the
        // text stays the same.
        EXPECT_TRUE(Type(f, r.c)) << r.c;
        EXPECT_EQ(keys.keys.size(), calls + 1) << r.c;
        EXPECT_EQ(f->GetText().size(), before.size() + (r.inserted ? 1 : 0)) << r.c;
    }
    EXPECT_EQ(f->GetText(), u"-x");
}

// A field that takes only its listed symbols refuses the blank the engine
// counts as alphanumeric, typed or pasted.
TEST_F(TextInputTest, OnlyTheListedSymbolsWhenSoSet)
{
    CastMemberTextInput* f = MakeField();
    f->SetAllowedSymbols(u"ABab01_-");
    f->SetAllowedSymbolsOnly(true);
    struct Row { char c; bool inserted; };
    for (Row r : {Row{'a', true}, Row{' ', false}, Row{'_', true}, Row{'-', true}, Row{'c', false}, Row{'1', true},
                  Row{'.', false}}) {
        const size_t before = f->GetText().size();
        Type(f, r.c);
        EXPECT_EQ(f->GetText().size(), before + (r.inserted ? 1 : 0)) << "'" << r.c << "'";
    }
    EXPECT_EQ(f->GetText(), u"a_-1");
    PlatformClipboard::SetText("ab ba");
    // One blank spoils the whole paste; the permitted letters around it are not inserted either.
    EXPECT_FALSE(f->KeyDown(SDLK_v, KMOD_LCTRL, 0, false));
    PlatformClipboard::SetText("ab");
    EXPECT_TRUE(f->KeyDown(SDLK_v, KMOD_LCTRL, 0, false));
    EXPECT_EQ(f->GetText(), u"a_-1ab");
}

TEST_F(TextInputTest, UppercaseOnlyAndTheNumLockKeypad)
{
    CastMemberTextInput* f = MakeField();
    f->SetUppercaseOnly(true);
    Type(f, 'a');
    EXPECT_EQ(f->GetText(), u"A");
    // The event carries no character, so the digit comes from the key itself. Without Num Lock
    // keypad 4 acts as the left arrow and moves the caret from 2 to 1.
    EXPECT_TRUE(f->KeyDown(SDLK_KP7, KMOD_NUM, 0, false));
    EXPECT_EQ(f->GetText(), u"A7");
    EXPECT_EQ(f->GetCaretIndex(), 2);
    EXPECT_TRUE(f->KeyDown(SDLK_KP4, KMOD_NONE, 0, false));
    EXPECT_EQ(f->GetText(), u"A7");
    EXPECT_EQ(f->GetCaretIndex(), 1);
    // Removes the character after the caret, the 7.
    Press(f, SDLK_DELETE);
    EXPECT_EQ(f->GetText(), u"A");
}

TEST_F(TextInputTest, PasteIsFilteredWholeAndCopyTakesVisibleOrWholeText)
{
    CastMemberTextInput* f = MakeField();
    PlatformClipboard::SetText("ab 12_cd");
    EXPECT_TRUE(f->KeyDown(SDLK_v, KMOD_LCTRL, 0, false));
    EXPECT_EQ(f->GetText(), u"ab 12_cd");

    PlatformClipboard::SetText("bad-one");
    size_t calls = keys.keys.size();
    // '-' has not been allowed for this field, so nothing is inserted and the listener is not
    // called.
    EXPECT_FALSE(f->KeyDown(SDLK_v, KMOD_LCTRL, 0, false));
    EXPECT_EQ(f->GetText(), u"ab 12_cd");
    EXPECT_EQ(keys.keys.size(), calls);

    PlatformClipboard::SetText("x/../y");
    f->SetAllowedSymbols(u"/.");
    // Shift and Insert paste as well, and the bar on path characters holds there even for listed
    // ones.
    EXPECT_FALSE(f->KeyDown(SDLK_INSERT, KMOD_LSHIFT, 0, false));

    CastMemberTextInput* empty = MakeField();
    EXPECT_TRUE(empty->KeyDown(SDLK_c, KMOD_LCTRL, 0, false));
    // Ctrl+C copies the visible text, a blank for an empty field; Ctrl+Insert copies the whole
    // text, which is empty.
    EXPECT_EQ(PlatformClipboard::GetText(), " ");
    EXPECT_TRUE(empty->KeyDown(SDLK_INSERT, KMOD_LCTRL, 0, false));
    EXPECT_EQ(PlatformClipboard::GetText(), "");
    EXPECT_TRUE(Press(empty, SDLK_RETURN));
    // Enter in an empty field likewise reports a blank, so a listener cannot test for an empty
    // string.
    EXPECT_EQ(keys.enters.back(), u" ");
}

TEST_F(TextInputTest, NonAsciiPasteCrossesAsUtf8)
{
    CastMemberTextInput* f = MakeField();
    f->SetAllowedSymbols(u"\u00e9");
    PlatformClipboard::SetText("caf\xc3\xa9");
    EXPECT_TRUE(f->KeyDown(SDLK_v, KMOD_LCTRL, 0, false));
    // The clipboard's five bytes become four characters: the last two bytes are one letter in
    // UTF-8.
    EXPECT_EQ(f->GetText(), u"caf\u00e9");
}

TEST_F(TextInputTest, ScrollingKeepsTheCaretVisible)
{
    CastMemberTextInput* f = MakeField(60, 40);
    f->SetScrollable(true);
    TypeAll(f, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(f->GetText(), u"abcdefghijklmnopqrstuvwxyz");
    EXPECT_GT(f->GetScroll(), 0);
    const wstring16& shown = f->GetVisibleText();
    EXPECT_LT(shown.size(), f->GetText().size());
    // With the caret at the end, the visible part is the tail of the text.
    EXPECT_EQ(f->GetText().substr(f->GetText().size() - shown.size()), shown);
    // The listener receives what is visible, not the whole text.
    EXPECT_EQ(keys.keys.back(), shown);
    // One step for each letter brings the caret to 0, and the scroll must follow it back.
    for (int i = 0; i < 26; ++i) Press(f, SDLK_LEFT);
    EXPECT_EQ(f->GetScroll(), 0);
    EXPECT_EQ(f->GetVisibleText()[0], u'a');
}

TEST_F(TextInputTest, NarrowFieldDropsWhatDoesNotFitButTakesTheKey)
{
    CastMemberTextInput* f = MakeField(30, 40);
    TypeAll(f, "wwwwwwwwww");
    EXPECT_LT(f->GetText().size(), 10u);
    // A letter that does not fit is dropped, yet the key counts as taken; at the maximum length
    // the result is false.
    EXPECT_TRUE(Type(f, 'w'));
}

TEST_F(TextInputTest, FocusMovesToTheNewestFieldAndBackWhenItIsDeleted)
{
    CastMemberTextInput* first = MakeField();
    EXPECT_TRUE(first->HasFocus());
    CastMemberTextInput* second = MakeField();
    EXPECT_FALSE(first->HasFocus());
    EXPECT_TRUE(second->HasFocus());
    // Without the focus the key is refused and can go elsewhere.
    EXPECT_FALSE(Type(first, 'a'));
    EXPECT_TRUE(first->GetText().empty());
    first->OnMouseDown(first->GetX() + 1, first->GetY() + 1, 1);
    EXPECT_TRUE(first->HasFocus());
    EXPECT_FALSE(second->HasFocus());
    // The click above took the focus away; the second field needs it again so that its deletion
    // has a focus to pass on.
    second->SetFocus(true);
    cast.SafeDelete(second);
    cast.EndAnimationCycle();
    EXPECT_TRUE(first->HasFocus());
    // The list of inputs is shared by the class, so a deleted field must also leave it.
    EXPECT_EQ(CastMemberTextInput::AllInputs().size(), 1u);
}

TEST_F(TextInputTest, CaretFollowsTheFieldAndSitsJustBelowIt)
{
    CastMemberTextInput* f = MakeField();
    f->SetPriority(20);
    EXPECT_EQ(f->GetCaret()->GetPriority(), 19);
    TypeAll(f, "ab");
    f->Move(100, 50, false);
    EXPECT_EQ(f->GetCaret()->GetY(), 52);
    // The caret is placed at the field's x plus its offset within the text, and 2 pixels below the
    // field's top; moving the field must move both.
    EXPECT_EQ(f->GetCaret()->GetX(), 100 + f->GetCaretPixelPos());
    EXPECT_GT(f->GetCaretPixelPos(), -3);
    EXPECT_TRUE(cast.Contains(f->GetCaret()));
}

TEST_F(TextInputTest, ClickPlacesTheCaretAtACharacterBoundary)
{
    CastMemberTextInput* f = MakeField();
    TypeAll(f, "abcd");
    f->OnMouseDown(f->GetX(), f->GetY(), 1);
    EXPECT_EQ(f->GetCaretIndex(), 0);
    f->OnMouseDown(f->GetX() + 1000, f->GetY(), 1);
    // A click far past the text puts the caret after the last character, not beyond it.
    EXPECT_EQ(f->GetCaretIndex(), 4);
}
