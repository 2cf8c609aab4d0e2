// Reads a whole text file into memory, tells its encoding from its
// byte-order mark (8-bit, UCS-2 little-endian, UTF-8), drops CRs in text
// mode and hands out lines as 16-bit texts. The file is closed once read;
// the object owns the bytes until it is destroyed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/FileEncoding.h"
#include "core/Text.h"

class InputFile {
public:
    InputFile(const wstring16& path, Encryption encryption = kEncryptionOff, OpenMode mode = kModeText);
    virtual ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    virtual void SetEncryption(Encryption encryption);
    virtual void SetMode(OpenMode mode);
    // Reads the application-data copy when it exists, else the path.
    virtual bool Open();
    // Reads the path as given, never its application-data copy.
    bool OpenExactly();
    virtual Encoding GetEncoding() const { return _encoding; }
    // The bytes after the byte-order mark, or null without data.
    virtual const uint8_t* GetData() const;
    virtual size_t GetDataSize() const { return _dataSize; }
    // The same as 16-bit units; null for an 8-bit file.
    virtual const char16* GetWData() const;
    virtual size_t GetWDataSize() const { return _dataSize / 2; }
    virtual size_t Read(char16* units, size_t count);
    virtual size_t Read(uint8_t* bytes, size_t count);
    // False at the end of the data, and when a UTF-8 sequence is cut off by
    // the end of the file.
    virtual bool ReadLine(wstring16& line, int* length = nullptr);
    virtual bool ReadLine(std::string& line, int* length = nullptr);
    virtual size_t LoadData(std::vector<uint8_t>& bytes);
    virtual void Close();
    virtual const wstring16& GetFileName() const { return _path; }
    virtual size_t GetFileSize() const { return _fileSize; }
    virtual bool IsOpened() const { return _hasContents; }
    virtual long Seek(long offset, int whence);
    virtual long Tell();
    virtual Encoding DetermineEncoding(size_t* markLength) const;
    // Decodes one unit at the cursor; false when the sequence is cut off.
    virtual bool DecodeUTF8(char16& unit);
    virtual bool DecodeUCS2(char16& unit);

private:
    bool OpenNative(const std::string& nativePath);

    wstring16 _path;
    int _state = 0;                  // as File::State
    std::FILE* _file = nullptr;      // open only during Open
    size_t _fileSize = 0;            // bytes, after CR removal
    OpenMode _mode;
    Encoding _encoding = kEncodingNone;
    Encryption _encryption;
    std::vector<uint8_t> _buffer;    // the whole file
    size_t _dataOffset = 0;          // first byte after the byte-order mark
    size_t _dataSize = 0;
    size_t _cursor = 0;              // byte offset from the buffer's start
    bool _hasContents = false;
};
