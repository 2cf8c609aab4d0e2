// Names of the single-instance lock, unique per scope: per display, per login
// session or per user. The scope's identity is gathered once from the system
// (Current) or given by the caller, so the naming itself is a pure function.
#pragma once

#include <cstdint>

#include "core/Text.h"

class ExclusionName {
public:
    enum Kind {
        kUnchanged = 0,
        kPerDesktop = 1,
        kPerSession = 2,
        kPerUser = 3,
    };

    // What the scopes are made of; an empty text or a missing session means
    // the system could not tell.
    struct Identity {
        wstring16 desktop;          // the X or Wayland display the program draws on
        bool hasSession = false;
        std::uint64_t session = 0;  // the login session number
        wstring16 domain;           // the machine's host name
        wstring16 user;             // the login name of the effective user
    };

    static Identity Current();
    static wstring16 Create(const wstring16& name, int kind);
    static wstring16 Create(const wstring16& name, int kind, const Identity& identity);
};
