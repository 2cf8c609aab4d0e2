// The input-method event queue: plain functions, prefix InputMethod_, that a
// back-end feeds with the editor's events (opened, composition changed,
// result committed, closed) and a text-entry handler reads one at a time.
// The queue owns each event's text until the event is moved past. Linux has
// no back-end here, so InputMethod_Init answers "no back-end" and typed text
// comes through SDL's UNICODE key events; a caller may install its own
// back-end with InputMethod_InitFromOther. Main thread only.
#pragma once

#include "core/Text.h"

enum InputMethodEventType {
    INPUTMETHOD_OPENED = 0,
    INPUTMETHOD_COMPOSITION = 1,   // text: the composition, empty when cleared
    INPUTMETHOD_RESULT = 2,        // text: the committed result
    INPUTMETHOD_CLOSED = 3,
    INPUTMETHOD_NONE = 4,          // what an empty queue answers
};

enum InputMethodError {
    INPUTMETHOD_OK = 0,
    INPUTMETHOD_ALREADY_INIT = 1,
    INPUTMETHOD_NO_MEMORY = 2,
    INPUTMETHOD_NEED_TEXT = 3,
    INPUTMETHOD_BAD_TYPE = 4,
    INPUTMETHOD_NO_BACKEND = 8,
};

// A back-end's entry points: available answers nonzero when usable, init 0
// on success or an error code.
typedef int (*InputMethodAvailableFn)();
typedef int (*InputMethodInitFn)();
typedef void (*InputMethodQuitFn)();
typedef void (*InputMethodResetFn)();

int InputMethod_Init();
int InputMethod_InitFromOther(const char* name, InputMethodAvailableFn available, InputMethodInitFn init,
                              InputMethodQuitFn quit, InputMethodResetFn reset);
void InputMethod_Quit();
void InputMethod_Reset();
int InputMethod_GetEventNumber();
void InputMethod_MoveNextEvent();
int InputMethod_GetCurrentMessage();
// The head event's text, or null; valid until the event is moved past.
const char16* InputMethod_GetCurrentEditingString();
// Bytes of the 16-bit text before the cursor.
int InputMethod_GetCurrentCursorPosition();
const char* InputMethod_GetInputMethodName();
int InputMethod_PostEvent(int type, const char16* text, int cursor);
