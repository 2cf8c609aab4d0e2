// Text inputs, list boxes and sliders as a player uses them: typing,
// Backspace, Tab, copy and paste with their filters and limits, the mask
// character; a list of 10 entries scrolled in a box of 4 lines with its
// arrows and slider, and its lines chosen; the slider's geometry, value and
// reports, and a track with no room for its knob.
#include "DialogFixture.h"

#include "core/StringUtils.h"
#include "dialogs/CastMemberDialogImage.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemKind.h"
#include "stage/AnimationServices.h"
#include "stage/Cast.h"

namespace dialogtest {
namespace {

class SoundLog : public AnimationServices {
public:
    int SoundPlay(const wstring16& name, int, CueListener*, int, int) override
    {
        played.push_back(Narrow(name));
        return 1;
    }
    std::vector<std::string> played;
};

using Dialog = LoggingDialog<CastMemberDialogImage>;

class DialogFieldsTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        AnimationServices::Install(&sounds);
    }
    void TearDown() override
    {
        AnimationServices::Install(nullptr);
        DialogTest::TearDown();
    }
    // A 400 x 300 dialog (id 1) at (200, 150), shown and past the cast's
    // guard against early presses.
    Dialog* MakeDialog(DialogListener* owner = nullptr)
    {
        auto* dialog = new Dialog(&MainCast(), 1, owner, log);
        dialog->InitBackground(PlainImage(400, 300, Color(230, 220, 200)), false);
        dialog->InitTextFont(font.get(), Color(0, 0, 0), 0, Color(0, 0, 0));
        return dialog;
    }
    void ShowDialog(Dialog* dialog)
    {
        dialog->Show(0, 0, 200, 150, false, 200);
        RunTo(_now + 400);
    }
    DialogItem* Input(Dialog* dialog, int id, int y, int maxChars = 8, bool alphanumeric = true)
    {
        return dialog->AddTextInput(u"", 20, y, 200, 26, id, font.get(), Color(0, 0, 0), Color(255, 255, 255),
                                    maxChars, alphanumeric, 0);
    }
    bool Key(SDLKey key, unsigned short character, bool alphanumeric, SDLMod mod = KMOD_NONE)
    {
        return MainCast().KeyDown(key, mod, character, alphanumeric);
    }
    void Press(int x, int y)
    {
        MainCast().MouseDown(x, y, 1);
        MainCast().MouseUp(x, y, 1);
    }

    SoundLog sounds;
};

// The editing keys, as a table over one field of max 8 characters.
TEST_F(DialogFieldsTest, EditingKeys)
{
    struct Case {
        const char* name;
        const char16* before;
        SDLKey key;
        unsigned short character;
        bool alphanumeric;
        SDLMod mod;
        bool alphanumericOnly;
        bool uppercase;
        bool taken;
        const char16* after;
    };
    const Case cases[] = {
        {"a letter", u"ab", SDLK_c, 'c', true, KMOD_NONE, true, false, true, u"abc"},
        {"full: taken, not typed", u"abcdefgh", SDLK_i, 'i', true, KMOD_NONE, true, false, true, u"abcdefgh"},
        {"not alphanumeric", u"ab", SDLK_MINUS, '-', false, KMOD_NONE, true, false, false, u"ab"},
        {"any character allowed", u"ab", SDLK_MINUS, '-', false, KMOD_NONE, false, false, true, u"ab-"},
        {"space", u"ab", SDLK_SPACE, ' ', true, KMOD_NONE, true, false, true, u"ab "},
        {"underscore", u"ab", SDLK_MINUS, '_', true, KMOD_LSHIFT, true, false, true, u"ab_"},
        {"upper case only", u"AB", SDLK_c, 'c', true, KMOD_NONE, true, true, true, u"ABC"},
        {"backspace", u"ab", SDLK_BACKSPACE, 8, false, KMOD_NONE, true, false, true, u"a"},
        {"backspace on empty", u"", SDLK_BACKSPACE, 8, false, KMOD_NONE, true, false, true, u""},
        {"tab, one field", u"ab", SDLK_TAB, 9, false, KMOD_NONE, true, false, false, u"ab"},
        {"a control character", u"ab", SDLK_a, 1, true, KMOD_LCTRL, true, false, true, u"ab"},
        {"beyond 7 bits", u"ab", SDLK_WORLD_0, 0xE9, false, KMOD_NONE, false, false, true, u"ab"},
    };
    Dialog* dialog = MakeDialog();
    DialogItem* field = Input(dialog, 20, 20);
    ASSERT_NE(field, nullptr);
    ShowDialog(dialog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->SetText(c.before);
        field->SetAlphaNumericOnly(c.alphanumericOnly);
        field->SetUppercaseOnly(c.uppercase);
        sounds.played.clear();
        EXPECT_EQ(Key(c.key, c.character, c.alphanumeric, c.mod), c.taken);
        EXPECT_EQ(field->GetText(), c.after);
        const bool typed = wstring16(c.after).size() > wstring16(c.before).size();
        EXPECT_EQ(sounds.played, typed ? std::vector<std::string>{"AU_KEY_CLICK"} : std::vector<std::string>{});
    }
}

// The first field built has the focus; Tab moves it through the fields in
// the order they were built, and the caret follows; a press focuses too.
TEST_F(DialogFieldsTest, TabAndPressMoveTheFocus)
{
    Dialog* dialog = MakeDialog();
    DialogItem* first = Input(dialog, 20, 20);
    DialogItem* second = Input(dialog, 21, 60);
    ShowDialog(dialog);
    EXPECT_EQ(dialog->GetFocusedTextInput(), first);
    EXPECT_TRUE(Key(SDLK_TAB, 9, false));
    EXPECT_EQ(dialog->GetFocusedTextInput(), second);
    EXPECT_TRUE(second->GetCaret());
    EXPECT_FALSE(first->GetCaret());
    EXPECT_TRUE(Key(SDLK_x, 'x', true));
    EXPECT_EQ(second->GetText(), u"x");
    EXPECT_TRUE(Key(SDLK_TAB, 9, false));
    EXPECT_EQ(dialog->GetFocusedTextInput(), first);
    Press(200 + 30, 150 + 70);
    EXPECT_EQ(dialog->GetFocusedTextInput(), second);
    EXPECT_TRUE(second->GetCaret());
}

// Copy puts the whole text on the clipboard, paste inserts it when every
// character is allowed and it fits; a refused paste changes nothing.
TEST_F(DialogFieldsTest, CopyAndPaste)
{
    Dialog* dialog = MakeDialog();
    DialogItem* from = Input(dialog, 20, 20);
    DialogItem* to = Input(dialog, 21, 60);
    ShowDialog(dialog);
    from->SetText(u"Orbel 7");
    EXPECT_TRUE(Key(SDLK_c, 3, true, KMOD_LCTRL));
    EXPECT_EQ(DialogItem::GetClipboardText(), u"Orbel 7");
    EXPECT_TRUE(Key(SDLK_TAB, 9, false));
    EXPECT_TRUE(Key(SDLK_v, 22, true, KMOD_RCTRL));
    EXPECT_EQ(to->GetText(), u"Orbel 7");
    EXPECT_FALSE(Key(SDLK_INSERT, 0, false, KMOD_LSHIFT)) << "7 + 7 characters pass the limit";
    EXPECT_EQ(to->GetText(), u"Orbel 7");

    struct Case {
        const char16* text;
        bool alphanumericOnly;
        bool uppercase;
        bool inserted;
        const char16* after;
    };
    const Case cases[] = {
        {u"", true, false, true, u"ab"},          {u"c d_1", true, false, true, u"abc d_1"},
        {u"c-d", true, false, false, u"ab"},      {u"c-d", false, false, true, u"abc-d"},
        {u"cdefghi", true, false, false, u"ab"},  {u"cdefgh", true, false, true, u"abcdefgh"},
        {u"\u00e9", false, false, false, u"ab"}, {u"\tx", false, false, false, u"ab"},
        {u"cd", true, true, true, u"abCD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        to->SetText(u"ab");
        to->SetAlphaNumericOnly(c.alphanumericOnly);
        to->SetUppercaseOnly(c.uppercase);
        EXPECT_EQ(to->InsertText(c.text), c.inserted);
        EXPECT_EQ(to->GetText(), c.after);
    }
}

// A mask shows one mask character for each character; the commit gives
// the real text.
TEST_F(DialogFieldsTest, MaskCharacter)
{
    Log owner;
    LogListener listener(owner, "owner");
    Dialog* dialog = MakeDialog(&listener);
    DialogItem* field = dialog->AddTextInput(u"abcd", 20, 20, 200, 26, 20, font.get(), Color(0, 0, 0),
                                             Color(255, 255, 255), 8, true, '*');
    DialogItem* ok = dialog->AddButton(FramedImage(4, 60, 30), 20, 200, 1, 1);
    ShowDialog(dialog);
    EXPECT_EQ(field->GetShownTextWidth(), StringUtils::TextDim(u"****", font->GetRawFont()).w);
    EXPECT_NE(field->GetShownTextWidth(), StringUtils::TextDim(u"abcd", font->GetRawFont()).w);
    Press(200 + ok->GetX() + 30, 150 + ok->GetY() + 15);
    EXPECT_EQ(owner.front(), "owner text 1,20,0,abcd");
}

// A field without a font is not made; a text too wide for its box loses
// its end.
TEST_F(DialogFieldsTest, BuildersRefuseWithoutAFont)
{
    Dialog* dialog = MakeDialog();
    EXPECT_EQ(dialog->AddTextInput(u"x", 0, 0, 100, 20, 20, nullptr, Color(), Color(), 8, true, 0), nullptr);
    EXPECT_EQ(dialog->AddListBox({u"a"}, 0, 0, 0, 100, 80, 30, nullptr, Color(), Color(), Color(), 16), nullptr);
    EXPECT_EQ(dialog->GetListboxItem(), nullptr);
    EXPECT_TRUE(dialog->GetItems().empty());
    EXPECT_EQ(dialog->GetFocusedTextInput(), nullptr);
    DialogItem* narrow = dialog->AddTextInput(u"a rather long name", 0, 0, 60, 20, 20, font.get(), Color(), Color(),
                                              40, false, 0);
    ASSERT_NE(narrow, nullptr);
    EXPECT_LE(narrow->GetTextSize().w, 60 - 16 - 10);
    EXPECT_EQ(wstring16(u"a rather long name").find(narrow->GetText()), 0u);
}

class ListBoxTest : public DialogFieldsTest {
protected:
    // A list of n entries in a box of 4 lines, with its arrows (ids 40, 41)
    // and slider (id 42) items.
    void Make(int n, DialogListener* owner = nullptr)
    {
        dialog = MakeDialog(owner);
        std::vector<wstring16> entries;
        for (int i = 0; i < n; ++i)
            entries.push_back(u"Player " + AsciiTo16(std::to_string(i)));
        lineHeight = StringUtils::TextDim(u"L", font->GetRawFont()).h;
        list = dialog->AddListBox(entries, 0, 20, 20, 200, 4 * lineHeight, 30, font.get(), Color(0, 0, 0),
                                  Color(255, 255, 255), Color(200, 220, 80), 16);
        ASSERT_NE(list, nullptr);
        up = dialog->AddButton(FramedImage(4, 16, 16), 204, 20, 40, 0);
        down = dialog->AddButton(FramedImage(4, 16, 16), 204, 20 + 4 * lineHeight - 16, 41, 0);
        slider = dialog->AddSlider(PlainImage(16, 40, Color(90, 90, 90)), PlainImage(16, 40, Color(60, 60, 60)),
                                   PlainImage(16, 10, Color(10, 10, 10)), 0, false, 0, 204, 36, 42);
        dialog->SetUpArrowItem(up);
        dialog->SetDownArrowItem(down);
        dialog->SetSliderItem(slider);
        dialog->CheckArrows();
    }
    bool AllShown() const { return dialog->UpArrowShown() && dialog->DownArrowShown() && dialog->SliderShown(); }
    bool NoneShown() const
    {
        return !dialog->UpArrowShown() && !dialog->DownArrowShown() && !dialog->SliderShown();
    }

    Dialog* dialog = nullptr;
    DialogItem* list = nullptr;
    DialogItem* up = nullptr;
    DialogItem* down = nullptr;
    DialogItem* slider = nullptr;
    int lineHeight = 0;
};

// 10 entries over 4 lines scroll from 0 to 6; the slider follows from 100
// at the top to 0 at the bottom; 3 entries show no arrows and no slider.
TEST_F(ListBoxTest, TenEntriesOverFourLines)
{
    Make(10);
    EXPECT_EQ(list->GetListBoxNumLines(), 4);
    EXPECT_EQ(dialog->GetListboxItem(), list);
    EXPECT_TRUE(AllShown()) << "the list can scroll";
    EXPECT_EQ(slider->GetSliderValue(), 100);
    for (int i = 0; i < 8; ++i)
        list->ListBoxScrollDown();
    EXPECT_EQ(list->GetListBoxScrollPos(), 6);
    EXPECT_TRUE(AllShown());
    EXPECT_EQ(slider->GetSliderValue(), 0);
    list->ListBoxScrollUp();
    EXPECT_EQ(slider->GetSliderValue(), 100 - 5 * 100 / 6);
    list->SetListBoxScrollPos(99);
    EXPECT_EQ(list->GetListBoxScrollPos(), 6);
    list->SetListBoxScrollPos(-3);
    EXPECT_EQ(list->GetListBoxScrollPos(), 0);
    // Fewer entries: index and scroll come back inside the list.
    list->SetListBoxIndex(9);
    list->SetListBoxScrollPos(6);
    list->SetListBoxEntries({u"a", u"b", u"c"});
    EXPECT_EQ(list->GetListBoxIndex(), 0);
    EXPECT_EQ(list->GetListBoxScrollPos(), 0);
    EXPECT_TRUE(NoneShown());
    list->ListBoxScrollDown();
    EXPECT_EQ(list->GetListBoxScrollPos(), 0);
    EXPECT_EQ(list->GetListBoxSelectedText(), u"a");
    list->SetListBoxIndex(3);
    EXPECT_EQ(list->GetListBoxIndex(), 0) << "out of range: ignored";
    // The list operations answer nothing on other kinds.
    EXPECT_EQ(up->GetListBoxIndex(), -1);
    EXPECT_EQ(up->GetListBoxSelectedText(), u"");
    EXPECT_EQ(up->GetListBoxNumLines(), 0);
}

// A press on a line chooses it and reports it to the dialog and its owner,
// also when it was chosen already; a press below the entries reports
// nothing. The hidden arrows take no presses.
TEST_F(ListBoxTest, PressingALine)
{
    LogListener owner(log, "owner");
    Make(3, &owner);
    ShowDialog(dialog);
    EXPECT_TRUE(NoneShown());
    const int x = 200 + 20 + 50;
    const int line2 = 150 + 20 + 2 * lineHeight + lineHeight / 2;
    Press(x, line2);
    EXPECT_EQ(list->GetListBoxIndex(), 2);
    EXPECT_EQ(list->GetListBoxSelectedText(), u"Player 2");
    EXPECT_EQ(log, (Log{"self set 1,30,0,0", "owner set 1,30,0,0"}));
    log.clear();
    Press(x, line2);
    EXPECT_EQ(log, (Log{"self set 1,30,0,0", "owner set 1,30,0,0"})) << "chosen again, reported again";
    log.clear();
    Press(x, 150 + 20 + 3 * lineHeight + 2);
    EXPECT_TRUE(log.empty()) << "below the entries";
    EXPECT_EQ(list->GetListBoxIndex(), 2);
    Press(200 + 204 + 8, 150 + 20 + 8);
    EXPECT_TRUE(log.empty()) << "the hidden up arrow is not hit";
}

// Slider geometry: the knob's travel is the track less the margin and the
// knob; a horizontal slider reads its value from the left, a vertical one
// from the bottom; a drag reports each change to both listeners.
TEST_F(DialogFieldsTest, SliderGeometryAndReports)
{
    LogListener owner(log, "owner");
    Dialog* dialog = MakeDialog(&owner);
    DialogItem* h = dialog->AddSlider(PlainImage(200, 20, Color(90, 90, 90)), PlainImage(200, 20, Color(60, 60, 60)),
                                      PlainImage(20, 20, Color(10, 10, 10)), 50, true, 10, 20, 20, 7);
    DialogItem* v = dialog->AddSlider(PlainImage(20, 120, Color(90, 90, 90)), PlainImage(20, 120, Color(60, 60, 60)),
                                      PlainImage(20, 20, Color(10, 10, 10)), 100, false, 10, 300, 20, 8);
    ShowDialog(dialog);
    EXPECT_EQ(h->GetSliderSpan(), 170);
    EXPECT_EQ(h->GetSliderKnobOffset(), 5 + 85);
    EXPECT_EQ(v->GetSliderKnobOffset(), 5) << "a vertical slider at 100 has its knob at the top";
    const int left = 200 + 20;
    struct Case {
        int x;
        int value;
    };
    for (const Case& c : {Case{left, 0}, Case{left + 10 + 85, 50}, Case{left + 10 + 170, 100}, Case{left + 500, 100},
                          Case{left - 50, 0}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(h->SetSlider(c.x, 0), c.value);
    }
    EXPECT_EQ(h->GetSliderKnobOffset(), 5) << "at 0 the knob sits half the margin in";
    EXPECT_EQ(v->SetSlider(0, 150 + 20 + 10 + 110), 0) << "the bottom of the vertical track";
    log.clear();
    // A drag over the horizontal slider reports its values as it goes.
    MainCast().MouseDown(left + 10, 150 + 30, 1);
    MainCast().MouseDrag(left + 10 + 34, 150 + 30);
    MainCast().MouseUp(left + 10 + 34, 150 + 30, 1);
    EXPECT_EQ(log, (Log{"self set 1,7,20,0", "owner set 1,7,20,0"}));
}

// A knob that fills its track with the margin cannot travel: the value
// stays and nothing is reported (the value would divide by no travel).
TEST_F(DialogFieldsTest, SliderWithoutTravelKeepsItsValue)
{
    LogListener owner(log, "owner");
    Dialog* dialog = MakeDialog(&owner);
    DialogItem* tight = dialog->AddSlider(PlainImage(30, 20, Color(90, 90, 90)), nullptr,
                                          PlainImage(20, 20, Color(10, 10, 10)), 40, true, 10, 20, 20, 7);
    ShowDialog(dialog);
    EXPECT_EQ(tight->GetSliderSpan(), 0);
    EXPECT_EQ(tight->SetSlider(200 + 20 + 25, 0), 40);
    EXPECT_EQ(tight->GetSliderValue(), 40);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tight->GetSliderKnobOffset(), 5);
    RunTo(_now + 20);   // and it paints
}

}  // namespace
}  // namespace dialogtest
