// The debug log: an 8-bit text file in the application-data folder whose
// lines begin with the SDL tick count and end with CR LF. Error blocks are
// flushed at once, so a crash never loses what led to it.
#pragma once

#include <cstdio>
#include <string>

#include "core/Text.h"

class LogFile {
public:
    // Truncates the file first unless append is set; the folders are made.
    LogFile(const wstring16& path, bool append);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void OutLine(const wstring16& text);
    void ErrLine(int code, const wstring16& text);
    void Flush();
    bool IsOpened() const { return _file != nullptr; }
    const std::string& GetFileName() const { return _path; }

private:
    void WriteRaw(const wstring16& text);

    std::string _path;   // full 8-bit path of the open file
    std::FILE* _file = nullptr;
};
