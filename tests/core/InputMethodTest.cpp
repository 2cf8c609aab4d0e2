/*
 * The tests drive a process-wide queue of input-method events through free functions: events go in
 * at the back with InputMethod_PostEvent, the getters read the one at the head, and
 * InputMethod_MoveNextEvent drops it. A back end is played by four plain functions that count
 * their calls in globals. Because the queue and the installed back end outlive a test, the fixture
 * shuts both down before and after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/InputMethod.h"

namespace {

int g_quits, g_resets, g_initResult;
int Available() { return 1; }
int Unavailable() { return 0; }
// A test picks the outcome of starting the back end through g_initResult; 0 lets
// InputMethod_InitFromOther succeed.
int Init() { return g_initResult; }
void Quit() { ++g_quits; }
void Reset() { ++g_resets; }

class InputMethodQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shutdown comes before the counters are cleared: a back end still installed would
        // have its Quit called here and leave g_quits at 1.
        InputMethod_Quit();
        g_quits = g_resets = g_initResult = 0;
    }
    void TearDown() override { InputMethod_Quit(); }
};

}  // namespace

TEST_F(InputMethodQueue, EmptyQueueAnswers)
{
    EXPECT_EQ(InputMethod_GetEventNumber(), 0);
    EXPECT_EQ(InputMethod_GetCurrentMessage(), INPUTMETHOD_NONE);
    EXPECT_EQ(InputMethod_GetCurrentEditingString(), nullptr);
    EXPECT_EQ(InputMethod_GetCurrentCursorPosition(), 0);
    InputMethod_MoveNextEvent();   // nothing to move past
    EXPECT_EQ(InputMethod_GetEventNumber(), 0);
}

TEST_F(InputMethodQueue, PostEventTable)
{
    struct Row {
        int type;
        const char16* text;
        int cursor;
        int result;
        int queued;   // events in the queue after the call
    } rows[] = {
        {0, nullptr, 0, INPUTMETHOD_OK, 1},
        {1, u"ka", 2, INPUTMETHOD_OK, 2},
        {1, u"", 0, INPUTMETHOD_OK, 3},           // a cleared composition
        {2, u"\u304b", 2, INPUTMETHOD_OK, 4},
        {3, u"ignored", 6, INPUTMETHOD_OK, 5},    // closing keeps no text
        {5, u"x", 0, INPUTMETHOD_BAD_TYPE, 5},
        {-1, u"x", 0, INPUTMETHOD_BAD_TYPE, 5},
        {1, nullptr, 0, INPUTMETHOD_NEED_TEXT, 5},
        {2, nullptr, 0, INPUTMETHOD_NEED_TEXT, 5},
    };
    // The rows share one queue and depend on their order. The first five are accepted and raise
    // the count from 1 to 5; the four refused ones must leave it at 5.
    for (const Row& r : rows) {
        EXPECT_EQ(InputMethod_PostEvent(r.type, r.text, r.cursor), r.result) << "type " << r.type;
        EXPECT_EQ(InputMethod_GetEventNumber(), r.queued) << "type " << r.type;
    }

    struct Head {
        int type;
        const char16* text;   // null: no text
        int cursor;
    } heads[] = {{0, nullptr, 0}, {1, u"ka", 2}, {1, u"", 0}, {2, u"\u304b", 2}, {3, nullptr, 0}};
    // The heads are the five accepted rows in posting order. The last was posted with text and
    // cursor 6, yet must read back as null and 0.
    for (const Head& h : heads) {
        EXPECT_EQ(InputMethod_GetCurrentMessage(), h.type);
        const char16* text = InputMethod_GetCurrentEditingString();
        if (h.text) {
            // ASSERT ends the test here, before a null pointer could reach the wstring16
            // constructor.
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(wstring16(text), wstring16(h.text));
        } else {
            EXPECT_EQ(text, nullptr);
        }
        EXPECT_EQ(InputMethod_GetCurrentCursorPosition(), h.cursor);
        InputMethod_MoveNextEvent();
    }
    EXPECT_EQ(InputMethod_GetCurrentMessage(), INPUTMETHOD_NONE);
}

TEST_F(InputMethodQueue, PostedTextIsACopy)
{
    char16 buffer[] = u"abc";
    InputMethod_PostEvent(INPUTMETHOD_RESULT, buffer, 0);
    // Overwriting the caller's buffer after the post shows whether the queue kept its own
    // characters: a stored pointer would now read "zbc".
    buffer[0] = u'z';
    EXPECT_EQ(wstring16(InputMethod_GetCurrentEditingString()), u"abc");
}

TEST_F(InputMethodQueue, NoBackEndOnThisPlatform)
{
    EXPECT_EQ(InputMethod_Init(), INPUTMETHOD_NO_BACKEND);
    // The second call must give the same answer, not INPUTMETHOD_ALREADY_INIT: a failed start does
    // not count as started.
    EXPECT_EQ(InputMethod_Init(), INPUTMETHOD_NO_BACKEND);
    EXPECT_EQ(InputMethod_GetInputMethodName(), nullptr);
    // The queue still works without one.
    EXPECT_EQ(InputMethod_PostEvent(INPUTMETHOD_OPENED, nullptr, 0), INPUTMETHOD_OK);
    InputMethod_Reset();
    EXPECT_EQ(InputMethod_GetEventNumber(), 0);
}

TEST_F(InputMethodQueue, InstalledBackEndLifecycle)
{
    InputMethod_PostEvent(INPUTMETHOD_OPENED, nullptr, 0);
    EXPECT_EQ(InputMethod_InitFromOther("Test", &Available, &Init, &Quit, &Reset), INPUTMETHOD_OK);
    EXPECT_EQ(InputMethod_GetEventNumber(), 0);   // starting empties the queue
    EXPECT_STREQ(InputMethod_GetInputMethodName(), "Test");
    EXPECT_EQ(InputMethod_Init(), INPUTMETHOD_ALREADY_INIT);
    // A second back end is refused under another name too, until InputMethod_Quit removes the
    // first.
    EXPECT_EQ(InputMethod_InitFromOther("Other", &Available, &Init, &Quit, &Reset), INPUTMETHOD_ALREADY_INIT);

    InputMethod_PostEvent(INPUTMETHOD_COMPOSITION, u"a", 2);
    InputMethod_Reset();
    EXPECT_EQ(InputMethod_GetEventNumber(), 0);
    EXPECT_EQ(g_resets, 1);

    InputMethod_PostEvent(INPUTMETHOD_COMPOSITION, u"a", 2);
    InputMethod_Quit();
    EXPECT_EQ(g_quits, 1);
    EXPECT_EQ(InputMethod_GetEventNumber(), 0);
    EXPECT_EQ(InputMethod_GetInputMethodName(), nullptr);
    // The answer is no longer INPUTMETHOD_ALREADY_INIT, so quitting has also forgotten the
    // installed back end.
    EXPECT_EQ(InputMethod_Init(), INPUTMETHOD_NO_BACKEND);
}

TEST_F(InputMethodQueue, RefusedBackEnds)
{
    EXPECT_EQ(InputMethod_InitFromOther("Off", &Unavailable, &Init, &Quit, &Reset), INPUTMETHOD_NO_BACKEND);
    EXPECT_EQ(InputMethod_InitFromOther("None", nullptr, &Init, &Quit, &Reset), INPUTMETHOD_NO_BACKEND);
    // A non-zero result from the back end's own start is handed to the caller unchanged, and its
    // name is not kept.
    g_initResult = 7;
    EXPECT_EQ(InputMethod_InitFromOther("Broken", &Available, &Init, &Quit, &Reset), 7);
    EXPECT_EQ(InputMethod_GetInputMethodName(), nullptr);
    g_initResult = 0;
    // None of the three refusals may leave anything behind, or this start would answer
    // INPUTMETHOD_ALREADY_INIT.
    EXPECT_EQ(InputMethod_InitFromOther("Works", &Available, &Init, &Quit, &Reset), INPUTMETHOD_OK);
}
