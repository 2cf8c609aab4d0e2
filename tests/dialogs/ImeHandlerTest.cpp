// The input-method handler with and without a back-end. Without one (as on
// Linux) it is not usable: a field drops it and keeps its own typed text,
// and the main loop's check finds nothing. With a back-end installed the
// editor's events reach the field: the composition shows after the typed
// text, a result is appended within the field's limit, keys meant for the
// editor are swallowed and the caret turns red while it composes.
#include "DialogFixture.h"

#include "core/Application.h"
#include "core/InputMethod.h"
#include "dialogs/CastMemberDialogImage.h"
#include "dialogs/DialogItem.h"
#include "dialogs/ImeHandler.h"
#include "stage/Cast.h"
#include "stage/CastMemberText.h"

namespace dialogtest {
namespace {

int resets = 0;
int Available() { return 1; }
int Init() { return 0; }
void Quit() {}
void Reset() { ++resets; }

class ImeHandlerTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        InputMethod_Quit();
        resets = 0;
        dialog = new CastMemberDialogImage(&MainCast(), 1, nullptr);
        dialog->InitBackground(PlainImage(300, 200, Color(230, 220, 200)), false);
        field = dialog->AddTextInput(u"abc", 20, 30, 200, 26, 20, font.get(), Color(0, 0, 0), Color(255, 255, 255),
                                     8, true, 0);
        dialog->Show(0, 0, 100, 100, false, 200);
        RunTo(_now + 100);
    }
    void TearDown() override
    {
        Application::SetIme(nullptr);
        InputMethod_Quit();
        DialogTest::TearDown();
    }
    static void Post(int type, const char16* text = nullptr, int cursor = 0)
    {
        ASSERT_EQ(InputMethod_PostEvent(type, text, cursor), 0);
    }

    CastMemberDialogImage* dialog = nullptr;
    DialogItem* field = nullptr;
};

TEST_F(ImeHandlerTest, WithoutABackEndTheFieldKeepsItsOwnTyping)
{
    ImeHandler handler;
    Application::SetIme(&handler);
    EXPECT_EQ(ImeHandler::Get(), &handler);
    EXPECT_FALSE(handler.IsUsable());
    field->GetIme(&handler);
    EXPECT_EQ(field->GetImeHandler(), nullptr) << "dropped: it cannot start";
    EXPECT_EQ(handler.StartInput(field, font.get()), 0);
    EXPECT_EQ(handler.EndInput(field), 0);
    handler.ImeCheck();
    EXPECT_FALSE(handler.IsComposing());
    EXPECT_EQ(handler.OnKeyDown(SDLK_a, KMOD_NONE, 'a'), 1);
    EXPECT_EQ(handler.OnKeyUp(SDLK_a, KMOD_NONE, 'a'), 1);
    EXPECT_TRUE(MainCast().KeyDown(SDLK_d, KMOD_NONE, 'd', true));
    EXPECT_EQ(field->GetText(), u"abcd");
    field->GetIme(nullptr);
    EXPECT_EQ(field->GetImeHandler(), nullptr);
}

TEST_F(ImeHandlerTest, ABackEndsEventsReachTheField)
{
    ASSERT_EQ(InputMethod_InitFromOther("Test", Available, Init, Quit, Reset), 0);
    ImeHandler handler;
    ASSERT_TRUE(handler.IsUsable());
    field->GetIme(&handler);
    ASSERT_EQ(field->GetImeHandler(), &handler);
    EXPECT_EQ(handler.GetItem(), field);
    CastMemberText* member = handler.GetCastMemberText();
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(MainCast().Contains(member));
    EXPECT_EQ(member->GetX(), 100 + 20);
    EXPECT_EQ(member->GetY(), 100 + 30);
    EXPECT_EQ(handler.StartInput(field, font.get()), 0) << "one field at a time";

    // The editor opens: keys go to it, but Return passes with nothing composed.
    Post(INPUTMETHOD_OPENED);
    handler.ImeCheck();
    EXPECT_TRUE(handler.IsComposing());
    EXPECT_EQ(handler.OnKeyDown(SDLK_n, KMOD_NONE, 'n'), 0);
    EXPECT_EQ(handler.OnKeyDown(SDLK_RETURN, KMOD_NONE, 13), 1);
    EXPECT_EQ(handler.OnKeyUp(SDLK_n, KMOD_NONE, 'n'), 0);
    Color caret(0, 0, 0);
    handler.GetCaretColor(&caret);
    EXPECT_EQ(caret.GetR(), 255);
    EXPECT_EQ(caret.GetG(), 0);

    // A composition, the cursor at its end (bytes of 16-bit text): shown
    // after the field's text; Return now goes to the editor.
    Post(INPUTMETHOD_COMPOSITION, u"nihon", 10);
    handler.ImeCheck();
    EXPECT_EQ(member->GetText(), u"nihon");
    EXPECT_EQ(handler.OnKeyDown(SDLK_RETURN, KMOD_NONE, 13), 0);
    // Too long a composition is cut to the room the field has left.
    Post(INPUTMETHOD_COMPOSITION, u"nihongoga", 18);
    handler.ImeCheck();
    EXPECT_EQ(member->GetText(), u"nihon");

    // A result joins the field, within its limit of 8.
    Post(INPUTMETHOD_RESULT, u"DEFGHIJK", 16);
    handler.ImeCheck();
    EXPECT_EQ(field->GetText(), u"abcDEFGH");
    EXPECT_EQ(member->GetText(), u"");
    EXPECT_GT(resets, 0);

    Post(INPUTMETHOD_CLOSED);
    handler.ImeCheck();
    EXPECT_FALSE(handler.IsComposing());
    EXPECT_EQ(handler.OnKeyDown(SDLK_n, KMOD_NONE, 'n'), 1);

    // Letting go appends what is composed and removes the member.
    field->SetText(u"ab");
    Post(INPUTMETHOD_COMPOSITION, u"xy", 4);
    handler.ImeCheck();
    field->ReleaseIme();
    EXPECT_EQ(field->GetImeHandler(), nullptr);
    EXPECT_EQ(field->GetText(), u"abxy");
    EXPECT_EQ(handler.GetCastMemberText(), nullptr);
    EXPECT_EQ(handler.GetItem(), nullptr);
    RunTo(_now + 20);
    EXPECT_FALSE(MainCast().Contains(member));
}

// A Cancel ends the input method's input with the rest of the dialog's.
TEST_F(ImeHandlerTest, CancelEndsTheInput)
{
    ASSERT_EQ(InputMethod_InitFromOther("Test", Available, Init, Quit, Reset), 0);
    ImeHandler handler;
    DialogItem* cancel = dialog->AddButton(FramedImage(4, 60, 30), 20, 150, 2, 2);
    field->GetIme(&handler);
    ASSERT_EQ(field->GetImeHandler(), &handler);
    dialog->SetEscKeyItem(cancel);
    EXPECT_TRUE(dialog->EscKeyPressed());
    EXPECT_EQ(field->GetImeHandler(), nullptr);
    EXPECT_EQ(handler.GetItem(), nullptr);
}

}  // namespace
}  // namespace dialogtest
