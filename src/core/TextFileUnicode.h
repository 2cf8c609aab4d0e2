// A self-contained text file for 8-bit or UTF-16 little-endian lines: read
// whole (CRs dropped) from the application-data copy or the one beside the
// game, or written line by line (CR LF) into the application-data folder.
// Owns its C file and its buffers.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/Debug.h"

class TextFileUnicode : public Debug {
public:
    enum Kind { kEightBit = 1, kUtf16 = 2 };

    explicit TextFileUnicode(const wstring16& path);
    ~TextFileUnicode() override;
    TextFileUnicode(const TextFileUnicode&) = delete;
    TextFileUnicode& operator=(const TextFileUnicode&) = delete;

    virtual bool OpenIn(bool quiet);
    virtual bool OpenOut(int kind);
    virtual bool GetLine(wstring16& line);
    virtual bool WriteLine(const wstring16& line);
    virtual bool Close();
    virtual int Unicode() const { return _kind; }

private:
    enum OpenState { kClosed = 0, kReading = 1, kWriting = 2 };

    bool Put(const std::string& bytes);

    wstring16 _path;
    std::FILE* _file = nullptr;
    int _kind = kUtf16;
    int _openState = kClosed;
    std::vector<char16> _units;      // the units read, CRs removed
    size_t _cursor = 0;              // in units
    size_t _bytesWritten = 0;
};
