/*
 * Encodes text into bytes and writes them to a C file, with the byte-order mark ahead of the first
 * text. Both Write overloads end in WriteRaw, which scrambles if asked, counts the bytes and notes
 * short writes. That count is also the scrambler's position, so Open starts it at the file's
 * length when appending. OpenReplacing directs the same writes to a temporary file that Commit
 * moves into place; opening again or destroying the object first discards it.
 */
#include "core/OutputFile.h"

#include <vector>

#include "core/File.h"
#include "platform/PlatformFiles.h"

OutputFile::OutputFile(const wstring16& path, Encryption encryption, Encoding encoding, OpenMode mode)
    : _path(path), _encryption(encryption), _encoding(encoding), _mode(mode)
{
}

OutputFile::~OutputFile()
{
    // Closed before removal, since some systems refuse to delete an open file.
    Close();
    if (_replacing) {
        PlatformFiles::Remove(_openedPath);
    }
}

void OutputFile::SetEncoding(Encoding encoding)
{
    // The state is 0 only before the first opening and Close sets it to 1, so the encoding stays
    // fixed even between openings. SetEncryption follows the same rule.
    if (_state == 0) {
        _encoding = encoding;
    }
}

void OutputFile::SetEncryption(Encryption encryption)
{
    if (_state == 0) {
        _encryption = encryption;
    }
}

bool OutputFile::Open(const wstring16& mode)
{
    Close();
    if (_replacing) {
        PlatformFiles::Remove(_openedPath);
        _replacing = false;
    }
    wstring16 full = File::AppDataPath(_path);
    if (mode == u"a" && !File::Exists(full) && File::Exists(_path)) {
        File::CopyToAppData(_path);
    }
    if (mode == u"w" || mode == u"a") {
        File::CreateFolderChain(File::SplitPath(full));
    }
    _openedPath = File::Native(full);
    // Binary mode keeps the C library from turning 10 into 13 10 on Windows, which would double
    // the carriage returns and break two-byte text.
    std::string native = File::Native(mode) + "b";
    _file = std::fopen(_openedPath.c_str(), native.c_str());
    _state = _file ? 2 : 3;
    // Opening clears the error flag, so HadWriteError has to be read before the file is opened
    // again.
    _writeError = false;
    _written = 0;
    if (_file && mode == u"a") {
        // Appending continues a file: it has its mark already when not empty.
        std::fseek(_file, 0, SEEK_END);
        long at = std::ftell(_file);
        _written = at > 0 ? static_cast<size_t>(at) : 0;
        _bomWritten = at > 0;
    } else {
        _bomWritten = false;
    }
    return _file != nullptr;
}

bool OutputFile::OpenReplacing()
{
    Close();
    if (_replacing) {
        // _openedPath still names the earlier temporary file here, so it is removed before the
        // path is rebuilt.
        PlatformFiles::Remove(_openedPath);
    }
    const wstring16 full = File::AppDataPath(_path);
    File::CreateFolderChain(File::SplitPath(full));
    _targetPath = File::Native(full);
    _openedPath = _targetPath + ".new";
    _file = std::fopen(_openedPath.c_str(), "wb");
    _state = _file ? 2 : 3;
    _writeError = false;
    _written = 0;
    _bomWritten = false;
    // Set only on success, so after a failed opening Commit returns false and the destructor
    // removes nothing.
    _replacing = _file != nullptr;
    return _file != nullptr;
}

bool OutputFile::Commit()
{
    if (!_replacing) {
        return false;
    }
    // Closing writes out what the C library still buffers, so a full disk may show only now. The
    // error flag is therefore tested afterwards.
    Close();
    _replacing = false;
    if (_writeError) {
        PlatformFiles::Remove(_openedPath);
        return false;
    }
    return PlatformFiles::ReplaceFile(_openedPath, _targetPath);
}

size_t OutputFile::WriteRaw(const uint8_t* bytes, size_t count)
{
    size_t n;
    if (_encryption == kEncryptionOn) {
        // Scrambling works in place, so it is done on a copy and the caller's bytes stay as they
        // were.
        std::vector<uint8_t> scrambled(bytes, bytes + count);
        File::DecryptData(scrambled.data(), count, _written);
        n = std::fwrite(scrambled.data(), 1, count, _file);
    } else {
        n = std::fwrite(bytes, 1, count, _file);
    }
    _written += n;
    if (n != count) {
        _writeError = true;
    }
    return n;
}

void OutputFile::WriteBOM(Encoding encoding)
{
    // Set for 8-bit text as well, which has no mark, so the question comes up once per opening.
    _bomWritten = true;
    static const uint8_t kUcs2[] = {0xFF, 0xFE};
    static const uint8_t kUtf8[] = {0xEF, 0xBB, 0xBF};
    if (encoding == kEncodingUCS2) {
        // The mark goes through WriteRaw like text, so it is scrambled and counted too.
        WriteRaw(kUcs2, sizeof kUcs2);
    } else if (encoding == kEncodingUTF8) {
        WriteRaw(kUtf8, sizeof kUtf8);
    }
}

size_t OutputFile::Write(const char16* units, size_t count)
{
    if (!_file || count == 0 || !units) {
        return 0;
    }
    if (!_bomWritten) {
        WriteBOM(_encoding);
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(count * (_encoding == kEncoding8Bit ? 1 : 3));
    for (size_t i = 0; i < count; ++i) {
        uint32_t u = units[i];
        if (_encoding == kEncodingUCS2) {
            // Low byte first, matching the FF FE mark.
            bytes.push_back(static_cast<uint8_t>(u & 0xFF));
            bytes.push_back(static_cast<uint8_t>(u >> 8));
        } else if (_encoding == kEncodingUTF8) {
            // Each unit on its own, a surrogate included.
            if (u < 0x80) {
                bytes.push_back(static_cast<uint8_t>(u));
            } else if (u < 0x800) {
                // Two bytes hold 11 bits: 0xE9 becomes C3 A9.
                bytes.push_back(static_cast<uint8_t>(0xC0 | (u >> 6)));
                bytes.push_back(static_cast<uint8_t>(0x80 | (u & 0x3F)));
            } else {
                // Three bytes hold 16 bits: 0x20AC becomes E2 82 AC. A surrogate pair thus takes
                // six bytes.
                bytes.push_back(static_cast<uint8_t>(0xE0 | (u >> 12)));
                bytes.push_back(static_cast<uint8_t>(0x80 | ((u >> 6) & 0x3F)));
                bytes.push_back(static_cast<uint8_t>(0x80 | (u & 0x3F)));
            }
        } else {
            // Only the low byte survives: 0x20AC is written as AC.
            bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        }
    }
    size_t n = WriteRaw(bytes.data(), bytes.size());
    return _encoding == kEncodingUCS2 ? n / 2 : n;
}

size_t OutputFile::Write(const uint8_t* bytes, size_t count)
{
    if (!_file || count == 0 || !bytes) {
        return 0;
    }
    if (_encoding == kEncoding8Bit) {
        if (!_bomWritten) {
            WriteBOM(_encoding);
        }
        return WriteRaw(bytes, count);
    }
    // Each byte becomes the unit of the same value, so the input is read as Latin-1. Text that is
    // already UTF-8 would be encoded a second time.
    std::u16string units(bytes, bytes + count);
    return Write(units.data(), units.size());
}

bool OutputFile::WriteLine(const wstring16& text, bool lineEnd)
{
    bool ok = true;
    // Write returns 0 for empty text, which would look like a failure, so it is not called then.
    if (!text.empty()) {
        ok = Write(text.data(), text.size()) != 0;
    }
    if (lineEnd) {
        // Write stands before ok, so the line end is still attempted after the text failed.
        ok = Write(u"\r\n", 2) != 0 && ok;
    }
    return ok;
}

bool OutputFile::WriteLine(const std::string& text, bool lineEnd)
{
    bool ok = true;
    if (!text.empty()) {
        ok = Write(reinterpret_cast<const uint8_t*>(text.data()), text.size()) != 0;
    }
    if (lineEnd) {
        static const uint8_t kCrLf[] = {13, 10};
        ok = Write(kCrLf, 2) != 0 && ok;
    }
    return ok;
}

// Pushes the data out by closing and then continuing in append mode. Not for use between
// OpenReplacing and Commit, because Open discards the temporary file.
void OutputFile::Flush()
{
    Close();
    OpenA();
}

void OutputFile::Close()
{
    if (_file) {
        if (std::fclose(_file) != 0) {
            _writeError = true;
        }
        _file = nullptr;
        _state = 1;
    }
}

long OutputFile::Tell()
{
    return _file ? std::ftell(_file) : -1;
}

long OutputFile::Seek(long offset, int whence)
{
    if (!_file) {
        return -1;
    }
    // -2 tells a failed seek from the -1 of a file that is not open.
    return std::fseek(_file, offset, whence) == 0 ? std::ftell(_file) : -2;
}
