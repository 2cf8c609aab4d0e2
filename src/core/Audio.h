// Audio opens, queries and closes the one SDL_mixer device. All operations
// are static. While no device is open every sound and music call of the
// engine is a harmless no-op; ReportClosed writes the log line for it.
#pragma once

#include "core/Debug.h"

class Audio : public Debug {
public:
    // Closes any open device first; true when the mixer accepts the format.
    static bool Open(int chunkSize, int frequency, unsigned short format, int channels);
    // Closes the device as many times as it was opened.
    static void Close();
    static bool IsOpen();
    // Each 0 while the device is closed.
    static int GetFrequency();
    static unsigned short GetFormat();
    static int GetChannels();

    // Logs that a call was skipped because no device is open: the first time
    // as a plain message, later only at verbosity 2, so a silent machine does
    // not flood the log.
    static void ReportClosed(const char16* what);
};
