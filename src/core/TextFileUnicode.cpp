/*
 * Moves lines between a file and 16-bit text, in one direction per opening. OpenIn loads and
 * decodes the whole file and closes it at once, after which GetLine only walks the units in
 * memory. OpenOut keeps the C file open, and WriteLine encodes each line and passes it to Put. The
 * open state guards these paths, and Close must come before the object can be opened again.
 */
#include "core/TextFileUnicode.h"

#include "core/File.h"

// File names are UTF-8 on this system, so 16-bit names always work and a
// new file starts as UTF-16; no probe file is written anywhere.
TextFileUnicode::TextFileUnicode(const wstring16& path) : Debug(path), _path(path)
{
}

TextFileUnicode::~TextFileUnicode()
{
    Close();
}

bool TextFileUnicode::OpenIn(bool quiet)
{
    if (_openState != kClosed) {
        if (!quiet) {
            DebugSet(".\\src\\TextFileUnicode", 73);
            DebugVar2(-1, u"OpenIn failed - already open");
        }
        return false;
    }
    std::FILE* f = std::fopen(File::Native(File::ReadPath(_path)).c_str(), "rb");
    if (!f) {
        if (!quiet) {
            DebugSet(".\\src\\TextFileUnicode", 98);
            DebugVar2(-1, u"OpenIn failed - fopen returned NULL");
        }
        return false;
    }
    std::string bytes;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        bytes.append(chunk, n);
    }
    std::fclose(f);
    _units.clear();
    // The bytes FF FE are the UTF-16 little-endian byte order mark. A file without them is read as
    // 8-bit.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        _kind = kUtf16;
        // Starts behind the mark and joins two bytes, low one first: 41 00 gives 0x0041. An odd
        // byte at the end is ignored.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            char16 u = static_cast<char16>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8));
            if (u != 0x000D) {
                _units.push_back(u);
            }
        }
    } else {
        _kind = kEightBit;
        // Each byte becomes the unit of the same value; no code page or UTF-8 decoding takes
        // place.
        for (unsigned char c : bytes) {
            if (c != 0x0D) {
                _units.push_back(static_cast<char16>(c));
            }
        }
    }
    _cursor = 0;
    _openState = kReading;
    return true;
}

bool TextFileUnicode::OpenOut(int kind)
{
    _kind = kind;
    if (_openState != kClosed) {
        DebugSet(".\\src\\TextFileUnicode", 176);
        DebugVar2(-1, u"OpenOut failed - already open");
        return false;
    }
    wstring16 full = File::AppDataPath(_path);
    // fopen creates the file but not its folders, so the chain must exist first.
    File::CreateFolderChain(File::SplitPath(full));
    _file = std::fopen(File::Native(full).c_str(), "wb");
    if (!_file) {
        return false;
    }
    _openState = kWriting;
    _bytesWritten = 0;
    return true;
}

bool TextFileUnicode::GetLine(wstring16& line)
{
    if (IsVerbose()) {
        DebugVar2(2, u"TextFileUnicode - GetLine");
    }
    // At the end of the text the caller's line is left unchanged.
    if (_openState != kReading || _cursor >= _units.size()) {
        return false;
    }
    size_t end = _cursor;
    while (end < _units.size() && _units[end] != 10) {
        ++end;
    }
    line.assign(_units.begin() + static_cast<long>(_cursor), _units.begin() + static_cast<long>(end));
    // Steps over the line feed. "a\nb\n" gives two lines, with no empty third one, while an empty
    // line in between is returned as such.
    _cursor = end < _units.size() ? end + 1 : end;
    return true;
}

// Needs an open _file; WriteLine checks the state before it calls this.
bool TextFileUnicode::Put(const std::string& bytes)
{
    size_t n = std::fwrite(bytes.data(), 1, bytes.size(), _file);
    _bytesWritten += n;
    return n == bytes.size();
}

bool TextFileUnicode::WriteLine(const wstring16& line)
{
    if (_openState != kWriting) {
        return false;
    }
    std::string bytes;
    if (_kind == kEightBit) {
        for (char16 u : line) {
            bytes.push_back(static_cast<char>(u & 0xFF));
        }
        bytes += "\r\n";
    } else {
        // The byte order mark goes out together with the first line, so a file closed before any
        // line was written stays empty.
        if (_bytesWritten == 0) {
            bytes += "\xFF\xFE";
        }
        for (char16 u : line + u"\r\n") {
            bytes.push_back(static_cast<char>(u & 0xFF));
            bytes.push_back(static_cast<char>(u >> 8));
        }
    }
    return Put(bytes);
}

bool TextFileUnicode::Close()
{
    // While reading, _file is null because OpenIn has already closed its handle; then only the
    // state is reset. A repeated Close does the same.
    if (_file) {
        std::fclose(_file);
        _file = nullptr;
    }
    _openState = kClosed;
    return true;
}
