// The debug log: an 8-bit text file in the application-data folder whose
// lines begin with the SDL tick count and end with CR LF. Error blocks are
// flushed at once, so a crash never loses what led to it.
#pragma once

#include "core/OutputFile.h"

class LogFile : public OutputFile {
public:
    // Truncates the file first unless append is set; the folders are made.
    LogFile(const wstring16& path, bool append);

    void OutLine(const wstring16& text);
    void ErrLine(int code, const wstring16& text);
};
