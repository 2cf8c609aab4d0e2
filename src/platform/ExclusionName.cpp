#include "platform/ExclusionName.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

#include "core/File.h"
#include "core/TextFormat.h"

namespace {

// Host and user names are cut to 64 characters as the lock's name has always
// been; the result is also a file name, so a "/" never gets through.
wstring16 NamePart(const std::string& text)
{
    wstring16 part = File::FromNative(text).substr(0, 64);
    for (char16& c : part) {
        if (c == u'/') {
            c = u'_';
        }
    }
    return part;
}

// The audit login session of the process; 4294967295 means "not in one".
bool ReadLoginSession(std::uint64_t& session)
{
    std::ifstream in("/proc/self/sessionid");
    unsigned long long value = 0;
    if (!(in >> value) || value == 4294967295ULL) {
        return false;
    }
    session = value;
    return true;
}

}  // namespace

ExclusionName::Identity ExclusionName::Current()
{
    Identity identity;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        display = std::getenv("WAYLAND_DISPLAY");
    }
    if (display && *display) {
        identity.desktop = NamePart(display);
    }
    identity.hasSession = ReadLoginSession(identity.session);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        identity.domain = NamePart(host);
    }
    if (const passwd* pw = getpwuid(geteuid())) {
        if (pw->pw_name && *pw->pw_name) {
            identity.user = NamePart(pw->pw_name);
        }
    }
    return identity;
}

wstring16 ExclusionName::Create(const wstring16& name, int kind)
{
    return Create(name, kind, Current());
}

wstring16 ExclusionName::Create(const wstring16& name, int kind, const Identity& identity)
{
    switch (kind) {
    case kPerDesktop:
        // Without a display there is no desktop to tell apart: one name for all.
        return identity.desktop.empty() ? name : name + u"-" + identity.desktop;
    case kPerSession:
        if (!identity.hasSession) {
            return name;
        }
        return name + TextFormat::Format(u"-%08x%08x",
                                         static_cast<unsigned>(identity.session >> 32),
                                         static_cast<unsigned>(identity.session & 0xFFFFFFFFu));
    case kPerUser:
        if (identity.user.empty()) {
            return name;
        }
        return name + u"-" + identity.domain + u"-" + identity.user;
    default:
        return name;
    }
}
