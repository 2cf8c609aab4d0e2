/*
 * Loads a file whole into _buffer and hands out its contents from there through one byte cursor.
 * Opening reads, decrypts, finds the encoding and strips CRs, in that order, and closes the file
 * before the decrypting starts. ReadLine and the byte Read share _cursor, so each goes on where
 * the last call stopped. The data spans _dataSize bytes from _dataOffset, while the cursor counts
 * from the start of the buffer, mark included.
 */
#include "core/InputFile.h"

#include <algorithm>

#include "core/File.h"

InputFile::InputFile(const wstring16& path, Encryption encryption, OpenMode mode)
    : _path(path), _mode(mode), _encryption(encryption)
{
}

InputFile::~InputFile()
{
    Close();
}

void InputFile::SetEncryption(Encryption encryption)
{
    // Accepted only while _state is 0, its value before the first open; otherwise the call is
    // ignored without notice.
    if (_state == 0) {
        _encryption = encryption;
    }
}

void InputFile::SetMode(OpenMode mode)
{
    if (_state == 0) {
        _mode = mode;
    }
}

bool InputFile::Open()
{
    return OpenNative(File::Native(File::ReadPath(_path)));
}

bool InputFile::OpenExactly()
{
    return OpenNative(File::Native(_path));
}

bool InputFile::OpenNative(const std::string& nativePath)
{
    Close();
    _buffer.clear();
    _hasContents = false;
    // The handle is a member, so if growing the buffer throws, Close can still release the file.
    _file = std::fopen(nativePath.c_str(), "rb");
    if (!_file) {
        _state = File::kOpenFailed;
        return false;
    }
    _state = File::kOpen;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, _file)) > 0) {
        _buffer.insert(_buffer.end(), chunk, chunk + n);
    }
    std::fclose(_file);
    _file = nullptr;
    _state = File::kClosed;
    _fileSize = _buffer.size();
    // Decryption comes before the encoding check because the byte-order mark is looked for in the
    // decrypted bytes.
    if (_encryption == kEncryptionOn) {
        File::DecryptData(_buffer.data(), _buffer.size());
    }
    size_t mark = 0;
    _encoding = DetermineEncoding(&mark);
    _dataOffset = mark;
    _dataSize = _fileSize - mark;
    _cursor = mark;
    if (_mode == kModeText && _dataSize > 0) {
        auto begin = _buffer.begin() + static_cast<long>(mark);
        size_t removed = 0;
        // A UCS-2 CR is the pair 0D 00. Removing single 0D bytes would damage units such as
        // U+010D, stored as 0D 01, and shift the units after it.
        if (_encoding == kEncodingUCS2) {
            // Whole 16-bit units are compared and moved; a last odd byte stays.
            size_t out = mark;
            size_t i = mark;
            for (; i + 1 < _buffer.size(); i += 2) {
                if (_buffer[i] == 0x0D && _buffer[i + 1] == 0) {
                    removed += 2;
                    continue;
                }
                _buffer[out++] = _buffer[i];
                _buffer[out++] = _buffer[i + 1];
            }
            if (i < _buffer.size()) {
                _buffer[out++] = _buffer[i];
            }
            _buffer.resize(out);
        } else {
            // No multi-byte UTF-8 sequence contains the byte 0D, so removing it byte by byte suits
            // both remaining encodings.
            auto end = std::remove(begin, _buffer.end(), static_cast<uint8_t>(0x0D));
            removed = static_cast<size_t>(_buffer.end() - end);
            _buffer.erase(end, _buffer.end());
        }
        // Both sizes shrink together: FF FE 41 00 0D 00 0A 00 starts as 8 bytes with 6 of data and
        // ends as 6 with 4.
        _fileSize -= removed;
        _dataSize -= removed;
    }
    // An empty file gets here too: IsOpened is then true, but GetData returns null and ReadLine
    // false.
    _hasContents = true;
    return true;
}

Encoding InputFile::DetermineEncoding(size_t* markLength) const
{
    *markLength = 0;
    if (_buffer.size() >= 2 && _buffer[0] == 0xFF && _buffer[1] == 0xFE) {
        *markLength = 2;
        return kEncodingUCS2;
    }
    if (_buffer.size() >= 3 && _buffer[0] == 0xEF && _buffer[1] == 0xBB && _buffer[2] == 0xBF) {
        *markLength = 3;
        return kEncodingUTF8;
    }
    return kEncoding8Bit;
}

const uint8_t* InputFile::GetData() const
{
    return _dataSize > 0 ? _buffer.data() + _dataOffset : nullptr;
}

const char16* InputFile::GetWData() const
{
    if (_encoding == kEncoding8Bit || _dataSize == 0) {
        return nullptr;
    }
    return reinterpret_cast<const char16*>(_buffer.data() + _dataOffset);
}

size_t InputFile::Read(char16*, size_t)
{
    return 0;
}

size_t InputFile::Read(uint8_t* bytes, size_t count)
{
    size_t end = _dataOffset + _dataSize;
    if (_encoding == kEncodingUCS2 || !bytes || count == 0 || _dataSize == 0 || _cursor >= end) {
        return 0;
    }
    size_t n = std::min(count, end - _cursor);
    std::copy(_buffer.begin() + static_cast<long>(_cursor), _buffer.begin() + static_cast<long>(_cursor + n), bytes);
    _cursor += n;
    return n;
}

size_t InputFile::LoadData(std::vector<uint8_t>& bytes)
{
    bytes.assign(_dataSize, 0);
    if (_dataSize > 0) {
        Read(bytes.data(), bytes.size());
    }
    return _dataSize;
}

bool InputFile::DecodeUTF8(char16& unit)
{
    size_t end = _dataOffset + _dataSize;
    uint8_t first = _buffer[_cursor];
    size_t length = 1;
    uint32_t value = first;
    // The lead byte gives the length and the top bits of the value; a byte outside the three
    // ranges stands as a unit of its own. The cursor must be before the end of the data, as
    // ReadLine makes sure.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        value = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        value = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        value = first & 0x07;
    }
    // The cursor stays on the cut sequence, so a further ReadLine fails here as well.
    if (end - _cursor < length) {
        return false;
    }
    for (size_t k = 1; k < length; ++k) {
        // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (_buffer[_cursor + k] & 0x3F);
    }
    _cursor += length;
    unit = static_cast<char16>(value & 0xFFFF);
    return true;
}

bool InputFile::DecodeUCS2(char16& unit)
{
    size_t end = _dataOffset + _dataSize;
    uint8_t low = _buffer[_cursor];
    // An odd last byte is read as a unit with high byte 0. The cursor then ends one past the data,
    // which the readers' >= tests allow for.
    uint8_t high = _cursor + 1 < end ? _buffer[_cursor + 1] : 0;
    _cursor += 2;
    unit = static_cast<char16>(low | (high << 8));
    return true;
}

bool InputFile::ReadLine(wstring16& line, int* length)
{
    line.clear();
    size_t end = _dataOffset + _dataSize;
    if (_dataSize == 0 || _cursor >= end) {
        return false;
    }
    if (_encoding == kEncoding8Bit) {
        const uint8_t* start = _buffer.data() + _cursor;
        const uint8_t* stop = _buffer.data() + end;
        const uint8_t* lf = std::find(start, stop, static_cast<uint8_t>(10));
        line.assign(start, lf);
        // Steps over the LF if there is one. For ab, LF, cd without a mark, the first call leaves
        // the cursor at 3 and the second at 5. A file that ends in LF gives no extra empty line.
        _cursor = static_cast<size_t>(lf - _buffer.data()) + (lf < stop ? 1 : 0);
        if (length) {
            *length = static_cast<int>(line.size());
        }
        return true;
    }
    while (_cursor < end) {
        char16 unit = 0;
        if (_encoding == kEncodingUTF8) {
            if (!DecodeUTF8(unit)) {
                line.clear();
                return false;
            }
        } else {
            DecodeUCS2(unit);
        }
        if (unit == 10) {
            break;
        }
        line.push_back(unit);
    }
    if (length) {
        *length = static_cast<int>(line.size());
    }
    return true;
}

bool InputFile::ReadLine(std::string& line, int* length)
{
    line.clear();
    size_t end = _dataOffset + _dataSize;
    // Bytes pass through undecoded, so a UTF-8 line comes out as UTF-8. UCS-2 is refused, since a
    // byte search for LF could match half a unit.
    if (_encoding == kEncodingUCS2 || _dataSize == 0 || _cursor >= end) {
        return false;
    }
    const uint8_t* start = _buffer.data() + _cursor;
    const uint8_t* stop = _buffer.data() + end;
    const uint8_t* lf = std::find(start, stop, static_cast<uint8_t>(10));
    line.assign(reinterpret_cast<const char*>(start), static_cast<size_t>(lf - start));
    _cursor = static_cast<size_t>(lf - _buffer.data()) + (lf < stop ? 1 : 0);
    if (length) {
        *length = static_cast<int>(line.size());
    }
    return true;
}

void InputFile::Close()
{
    // Leaves the buffer and the cursor alone, so lines can still be read after Close.
    if (_file) {
        std::fclose(_file);
        _file = nullptr;
    }
    if (_state == File::kOpen) {
        _state = File::kClosed;
    }
}

long InputFile::Seek(long offset, int whence)
{
    if (!_file) {
        return -1;
    }
    return std::fseek(_file, offset, whence) == 0 ? std::ftell(_file) : -2;
}

long InputFile::Tell()
{
    return _file ? std::ftell(_file) : -1;
}
