/*
 * Keeps a first-in, first-out queue of input-method events and at most one active back-end. A
 * back-end becomes current through InputMethod_Init or InputMethod_InitFromOther, and neither
 * replaces one in use: InputMethod_Quit must come first. InputMethod_PostEvent adds at the tail,
 * the InputMethod_GetCurrent functions look at the head without removing it, and
 * InputMethod_MoveNextEvent drops it. A successful start, a reset and a quit each empty the queue.
 */
#include "core/InputMethod.h"

#include <deque>
#include <new>
#include <string>

namespace {

struct InputMethodEvent {
    int type = INPUTMETHOD_NONE;
    // Tells an empty text from none: when set, an empty text is handed out as an empty string, not
    // as null.
    bool hasText = false;
    wstring16 text;
    int cursor = 0;
};

struct BackEnd {
    std::string name;
    InputMethodAvailableFn available = nullptr;
    InputMethodInitFn init = nullptr;
    InputMethodQuitFn quit = nullptr;
    InputMethodResetFn reset = nullptr;
};

// The built-in back-ends, first usable one wins. This platform has none: the
// system's input method reaches the game through SDL's UNICODE keys.
const BackEnd* const kBuiltIn[] = {nullptr};

std::deque<InputMethodEvent> _queue;
const BackEnd* _current = nullptr;   // the back-end in use, or null
BackEnd* _installed = nullptr;       // owned: the record made by InputMethod_InitFromOther

void ClearQueue()
{
    _queue.clear();
}

void ForgetBackEnd()
{
    // Only the allocated record is deleted; _current may point at a built-in one, which isn't
    // owned.
    delete _installed;
    _installed = nullptr;
    _current = nullptr;
}

}  // namespace

int InputMethod_Init()
{
    if (_current) {
        return INPUTMETHOD_ALREADY_INIT;
    }
    for (const BackEnd* candidate : kBuiltIn) {
        if (!candidate || !candidate->available || !candidate->available()) {
            continue;
        }
        int error = candidate->init ? candidate->init() : INPUTMETHOD_OK;
        // A failing init ends the search; later candidates are not tried.
        if (error != INPUTMETHOD_OK) {
            if (candidate->quit) {
                candidate->quit();
            }
            return error;
        }
        _current = candidate;
        ClearQueue();
        return INPUTMETHOD_OK;
    }
    return INPUTMETHOD_NO_BACKEND;
}

int InputMethod_InitFromOther(const char* name, InputMethodAvailableFn available, InputMethodInitFn init,
                              InputMethodQuitFn quit, InputMethodResetFn reset)
{
    if (_current) {
        return INPUTMETHOD_ALREADY_INIT;
    }
    if (!available || !available()) {
        return INPUTMETHOD_NO_BACKEND;
    }
    int error = init ? init() : INPUTMETHOD_OK;
    if (error != INPUTMETHOD_OK) {
        return error;
    }
    BackEnd* record = new (std::nothrow) BackEnd;
    if (!record) {
        // init has already succeeded by now, so quit has to undo it.
        if (quit) {
            quit();
        }
        return INPUTMETHOD_NO_MEMORY;
    }
    try {
        record->name = name ? name : "";
    } catch (const std::bad_alloc&) {
        delete record;
        if (quit) {
            quit();
        }
        return INPUTMETHOD_NO_MEMORY;
    }
    record->available = available;
    record->init = init;
    record->quit = quit;
    record->reset = reset;
    _installed = record;
    _current = record;
    // Emptied after init, so events posted during init are dropped.
    ClearQueue();
    return INPUTMETHOD_OK;
}

void InputMethod_Quit()
{
    if (_current && _current->quit) {
        // Called before ForgetBackEnd, which may free the record that holds this pointer. The
        // queue is emptied last, so events posted by quit go too.
        _current->quit();
    }
    ForgetBackEnd();
    ClearQueue();
}

void InputMethod_Reset()
{
    // Cleared before the back-end's own reset, so events it posts from there are kept.
    ClearQueue();
    if (_current && _current->reset) {
        _current->reset();
    }
}

int InputMethod_GetEventNumber()
{
    return int(_queue.size());
}

void InputMethod_MoveNextEvent()
{
    if (!_queue.empty()) {
        _queue.pop_front();
    }
}

int InputMethod_GetCurrentMessage()
{
    return _queue.empty() ? INPUTMETHOD_NONE : _queue.front().type;
}

const char16* InputMethod_GetCurrentEditingString()
{
    if (_queue.empty() || !_queue.front().hasText) {
        return nullptr;
    }
    // The text belongs to the head event: the pointer lasts until that event leaves the queue, and
    // later posts don't disturb it.
    return _queue.front().text.c_str();
}

int InputMethod_GetCurrentCursorPosition()
{
    return _queue.empty() ? 0 : _queue.front().cursor;
}

const char* InputMethod_GetInputMethodName()
{
    return _current ? _current->name.c_str() : nullptr;
}

int InputMethod_PostEvent(int type, const char16* text, int cursor)
{
    // Negative types are as meaningless as those above 3.
    if (type < INPUTMETHOD_OPENED || type > INPUTMETHOD_CLOSED) {
        return INPUTMETHOD_BAD_TYPE;
    }
    bool carriesText = type == INPUTMETHOD_COMPOSITION || type == INPUTMETHOD_RESULT;
    if (carriesText && !text) {
        return INPUTMETHOD_NEED_TEXT;
    }
    // The event is built before it is queued, so running out of memory leaves the queue as it was.
    try {
        InputMethodEvent event;
        event.type = type;
        if (carriesText) {
            event.hasText = true;
            event.text = text;
            event.cursor = cursor;
        }
        _queue.push_back(std::move(event));
    } catch (const std::bad_alloc&) {
        return INPUTMETHOD_NO_MEMORY;
    }
    return INPUTMETHOD_OK;
}
