// Writes 16-bit text in one of the three encodings, with its byte-order
// mark, line by line, into the application-data folder. Line ends are
// written exactly as passed. The object owns its C file and closes it; a
// replacing write that was never committed leaves no temporary file behind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/FileEncoding.h"
#include "core/Text.h"

class OutputFile {
public:
    OutputFile(const wstring16& path, Encryption encryption = kEncryptionOff, Encoding encoding = kEncoding8Bit,
               OpenMode mode = kModeText);
    virtual ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    virtual void SetEncoding(Encoding encoding);
    virtual void SetEncryption(Encryption encryption);
    virtual void SetMode(OpenMode mode) { _mode = mode; }
    virtual bool OpenW() { return Open(u"w"); }
    virtual bool OpenA() { return Open(u"a"); }
    // Counts as the C library reports them: bytes for 8-bit and UTF-8,
    // units for UCS-2; 0 when not open.
    virtual size_t Write(const char16* units, size_t count);
    virtual size_t Write(const uint8_t* bytes, size_t count);
    virtual bool WriteLine(const wstring16& text, bool lineEnd = true);
    virtual bool WriteLine(const std::string& text, bool lineEnd = true);
    virtual void Flush();
    virtual void Close();
    virtual const wstring16& GetFileName() const { return _path; }
    virtual bool IsOpened() const { return _state == 2; }
    // "w" truncates (making the folders), "a" appends to the application-data
    // copy, first copied from the one beside the game when only that exists.
    virtual bool Open(const wstring16& mode);
    // Opens a temporary file beside the target ("<target>.new") in place of
    // the target. Commit then closes it and puts it in the target's place on
    // the disk, so that a reader, or the next start after a kill, finds the
    // old file or the whole new one, never a part of it.
    bool OpenReplacing();
    // False when a write failed or the file could not take the target's
    // place; the target is then left as it was.
    bool Commit();
    virtual long Tell();
    virtual long Seek(long offset, int whence);
    virtual void WriteBOM(Encoding encoding);

    // The native path last opened.
    const std::string& GetOpenedPath() const { return _openedPath; }
    // Whether any write or the closing of the file failed since the last
    // open: a full disk shows here.
    bool HadWriteError() const { return _writeError; }

private:
    size_t WriteRaw(const uint8_t* bytes, size_t count);

    wstring16 _path;
    int _state = 0;                  // as File::State
    bool _bomWritten = false;
    Encryption _encryption;
    Encoding _encoding;
    OpenMode _mode;                  // kept, no effect
    std::FILE* _file = nullptr;
    std::string _openedPath;
    size_t _written = 0;             // bytes since the start of the file (scrambler key)
    bool _writeError = false;
    bool _replacing = false;         // open on a temporary file not yet committed
    std::string _targetPath;         // native path the temporary file replaces
};
