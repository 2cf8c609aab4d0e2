// Opens a web address in the desktop's browser. Only http and https
// addresses are opened, and the address reaches `xdg-open` as one argument
// of a directly started process: no shell ever sees it, so a configured
// address cannot run commands. Nothing is owned; finished openers are
// reaped on the next call.
#pragma once

#include <string>

class UrlOpener {
public:
    // An http or https address with a host and only printable characters
    // other than space; the scheme's case does not matter.
    static bool IsOpenable(const std::string& url);
    // Starts the opener without waiting for it. False when the address is
    // refused or the opener could not be started.
    static bool Open(const std::string& url);
};
