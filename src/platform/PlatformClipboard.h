// The desktop clipboard for text, in UTF-8. On X11 it is the CLIPBOARD
// selection of the game window: a copy takes ownership of the selection and
// answers other programs' requests as they come through SDL's event queue;
// a paste converts the selection and waits briefly for the answer. Without
// an X display (the dummy video driver, or before the window exists) a
// buffer inside the process stands in, so copy and paste still work within
// the game. Main thread only.
#pragma once

#include <string>

class PlatformClipboard {
public:
    // False when the text cannot be offered (no window manager information).
    static bool SetText(const std::string& utf8);
    // The clipboard's text; empty when there is none or the owner does not
    // answer within the wait.
    static std::string GetText();
    // Whether the X11 selection is used (true once a window on an X display
    // exists), as opposed to the process-local buffer.
    static bool UsesDesktop();
    // Answers pending selection requests now; the event filter does this as
    // events arrive, tests call it while another program reads.
    static void ServiceRequests();
};
