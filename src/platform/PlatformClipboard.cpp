#include "platform/PlatformClipboard.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The text offered while the game owns the selection, and the stand-in
// clipboard when there is no X display.
std::string& OwnedText()
{
    static std::string text;
    return text;
}

struct X11Handles {
    Display* display = nullptr;
    Window window = 0;
    void (*lock)() = nullptr;
    void (*unlock)() = nullptr;
};

bool GetHandles(X11Handles& h)
{
    if (!SDL_GetVideoSurface()) {
        return false;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    h.display = info.info.x11.display;
    h.window = info.info.x11.window;
    h.lock = info.info.x11.lock_func;
    h.unlock = info.info.x11.unlock_func;
    return h.display != nullptr && h.window != 0;
}

class DisplayLock {
public:
    explicit DisplayLock(const X11Handles& h) : _h(h)
    {
        if (_h.lock) {
            _h.lock();
        }
    }
    ~DisplayLock()
    {
        if (_h.unlock) {
            _h.unlock();
        }
    }
    DisplayLock(const DisplayLock&) = delete;
    DisplayLock& operator=(const DisplayLock&) = delete;

private:
    const X11Handles& _h;
};

// A requestor that vanished before its answer must not end the game
// (Xlib's default handler exits on any error).
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// Answers one request for the selection the game owns: the list of targets,
// or the text as UTF-8 or as plain string; anything else is refused.
void Answer(Display* display, const XSelectionRequestEvent& request)
{
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom targets = XInternAtom(display, "TARGETS", False);
    XSelectionEvent reply = {};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    Atom property = request.property != None ? request.property : request.target;
    const std::string& text = OwnedText();
    XErrorHandler previous = XSetErrorHandler(&IgnoreXError);
    if (request.target == targets) {
        Atom offered[] = {targets, utf8, XA_STRING};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(offered), 3);
        reply.property = property;
    } else if (request.target == utf8 || request.target == XA_STRING) {
        XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        reply.property = property;
    }
    XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
    XSync(display, False);
    XSetErrorHandler(previous);
}

// SDL passes X events it does not use itself as window-manager events; the
// selection requests among them are answered here and not queued.
int SelectionFilter(const SDL_Event* event)
{
    if (event->type != SDL_SYSWMEVENT || !event->syswm.msg) {
        return 1;
    }
    XEvent& xevent = event->syswm.msg->event.xevent;
    if (xevent.type == SelectionRequest) {
        Answer(xevent.xselectionrequest.display, xevent.xselectionrequest);
        return 0;
    }
    if (xevent.type == SelectionClear) {
        return 0;
    }
    return 1;
}

void InstallFilter()
{
    static bool installed = false;
    if (!installed) {
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        SDL_SetEventFilter(&SelectionFilter);
        installed = true;
    }
}

}  // namespace

bool PlatformClipboard::UsesDesktop()
{
    X11Handles h;
    return GetHandles(h);
}

bool PlatformClipboard::SetText(const std::string& utf8)
{
    OwnedText() = utf8;
    X11Handles h;
    if (!GetHandles(h)) {
        return true;
    }
    InstallFilter();
    DisplayLock lock(h);
    Atom clipboard = XInternAtom(h.display, "CLIPBOARD", False);
    XSetSelectionOwner(h.display, clipboard, h.window, CurrentTime);
    bool owned = XGetSelectionOwner(h.display, clipboard) == h.window;
    XFlush(h.display);
    return owned;
}

std::string PlatformClipboard::GetText()
{
    X11Handles h;
    if (!GetHandles(h)) {
        return OwnedText();
    }
    Atom clipboard;
    Atom property;
    {
        DisplayLock lock(h);
        clipboard = XInternAtom(h.display, "CLIPBOARD", False);
        Window owner = XGetSelectionOwner(h.display, clipboard);
        if (owner == h.window) {
            return OwnedText();
        }
        if (owner == None) {
            return std::string();
        }
        Atom utf8 = XInternAtom(h.display, "UTF8_STRING", False);
        // An owner that answered after an earlier paste had stopped waiting
        // left its answer queued: it is dropped, and each paste asks for its
        // answer in a property of its own (four in turn), so a late answer
        // to an earlier request is never read as this one's.
        XEvent late;
        while (XCheckTypedWindowEvent(h.display, h.window, SelectionNotify, &late)) {
        }
        static unsigned pastes = 0;
        const std::string name = "ORBELVANE_PASTE" + std::to_string(pastes++ % 4);
        property = XInternAtom(h.display, name.c_str(), False);
        XDeleteProperty(h.display, h.window, property);
        XConvertSelection(h.display, clipboard, utf8, property, h.window, CurrentTime);
        XFlush(h.display);
    }
    // Wait up to a second for the owner's answer, without blocking on it.
    for (int waited = 0; waited < 1000; waited += 5) {
        XEvent notify;
        bool got = false;
        {
            DisplayLock lock(h);
            got = XCheckTypedWindowEvent(h.display, h.window, SelectionNotify, &notify);
        }
        if (got && notify.xselection.property != None && notify.xselection.property != property) {
            continue;   // the answer to an earlier request, come late
        }
        if (got) {
            if (notify.xselection.property == None) {
                return std::string();
            }
            DisplayLock lock(h);
            Atom type;
            int format;
            unsigned long count;
            unsigned long remaining;
            unsigned char* data = nullptr;
            std::string text;
            if (XGetWindowProperty(h.display, h.window, notify.xselection.property, 0, 1 << 20, True,
                                   AnyPropertyType, &type, &format, &count, &remaining, &data) == Success &&
                data && format == 8) {
                text.assign(reinterpret_cast<char*>(data), count);
            }
            if (data) {
                XFree(data);
            }
            return text;
        }
        SDL_Delay(5);
    }
    return std::string();
}

void PlatformClipboard::ServiceRequests()
{
    X11Handles h;
    if (!GetHandles(h)) {
        return;
    }
    InstallFilter();
    SDL_PumpEvents();
    SDL_Event event;
    // Requests are answered by the filter as they are pumped; drop nothing else.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_EVENTMASK(SDL_SYSWMEVENT)) > 0) {
    }
}
