/*
 * Opens files through SDL streams and offers static path services on top of PlatformFiles. Open
 * decides which copy of a file is used: writing modes go to the per-user folder, reading prefers
 * the copy there and falls back to the path as given. The load, save and flush methods build on
 * Open, Read, Write, Seek and Close. Paths are UTF-16 inside the program and pass through Native
 * before reaching the system. The vendor name and the cached folder are shared by all File objects
 * and guarded by one mutex.
 */
#include "core/File.h"

#include <cstdio>
#include <mutex>

#include "core/Debug.h"
#include "platform/PlatformFiles.h"

wstring16 File::_vendorName;
bool File::_vendorSet = false;

namespace {

// The folder is computed lazily and again whenever the distributor changes;
// the loader thread opens files too, so the cache is guarded.
struct AppDataCache {
    // Guards _vendorName and _vendorSet as well, although they live outside this struct.
    std::mutex mutex;
    wstring16 folder;
    bool initialized = false;
};

AppDataCache& Cache()
{
    // Created on first use and never destroyed, so it can still be used by code that runs during
    // static initialisation or at exit.
    static AppDataCache* cache = new AppDataCache();
    return *cache;
}

bool IsSafeFolderName(const wstring16& name)
{
    // The name becomes a single folder in a path, so anything that could add or climb a level is
    // refused. An empty name would leave that level out.
    if (name.empty() || name.find(u"..") != wstring16::npos) {
        return false;
    }
    for (char16 c : name) {
        if (c == u'/' || c == u'\\' || c < 0x20) {
            return false;
        }
    }
    return true;
}

bool IsAbsolute(const wstring16& path)
{
    return !path.empty() && path[0] == u'/';
}

}  // namespace

File::File(const wstring16& path) : _path(path)
{
}

File::~File()
{
    // During destruction a virtual call resolves to this class, so an override of Close in a
    // derived class does not run here.
    Close();
}

wstring16 File::GetExtension() const
{
    // The search runs from the front, so "save.tar.gz" gives "tar.gz".
    size_t dot = _path.find(u'.');
    return dot == wstring16::npos ? wstring16() : _path.substr(dot + 1);
}

bool File::Open(const char* mode)
{
    // Releases a stream left from an earlier Open, which would otherwise leak when _stream is
    // overwritten below.
    Close();
    const std::string m = mode ? mode : "";
    wstring16 full = AppDataPath(_path);
    std::string chosen;
    std::string native;
    if (m == "w") {
        CreateFolderChain(SplitPath(full));
        chosen = Native(full);
        native = "wb";
    } else if (m == "a" || m == "rw") {
        // The first change to a file brings its existing contents into the per-user folder;
        // without this step, appending would start from an empty file.
        if (!Exists(full) && Exists(_path)) {
            CopyToAppData(_path);
        }
        chosen = Native(full);
        if (m == "a") {
            CreateFolderChain(SplitPath(full));
            native = "ab";
        } else {
            // Read-write keeping the contents; a missing file is created.
            native = Exists(full) ? "r+b" : "w+b";
            if (native == "w+b") {
                CreateFolderChain(SplitPath(full));
            }
        }
    } else if (m == "r") {
        chosen = Native(Exists(full) ? full : _path);
        native = "rb";
    } else {
        // Any other mode string goes to SDL unchanged, with the path as given and no per-user
        // lookup.
        chosen = Native(_path);
        native = m;
    }
    _stream = SDL_RWFromFile(chosen.c_str(), native.c_str());
    _state = _stream ? kOpen : kOpenFailed;
    return _stream != nullptr;
}

int File::Read(void* bytes, size_t count)
{
    if (!_stream || !bytes || count == 0) {
        return 0;
    }
    // The block is requested as one object of count bytes, so a short read yields 0 objects and is
    // reported as failure, even if some bytes have reached the buffer.
    return SDL_RWread(_stream, bytes, static_cast<int>(count), 1) == 1 ? 1 : 0;
}

int File::Write(const void* bytes, size_t count)
{
    if (!_stream || !bytes || count == 0) {
        return 0;
    }
    return SDL_RWwrite(_stream, bytes, static_cast<int>(count), 1) == 1 ? 1 : 0;
}

int File::Write(const wstring16& text, size_t count)
{
    if (!_stream || text.empty()) {
        return 0;
    }
    std::string bytes = Debug::WS2S(text);
    // The limit counts converted bytes, and 0 or too large a count means the whole text: "abc"
    // with a count of 2 writes "ab".
    size_t n = (count > 0 && count < bytes.size()) ? count : bytes.size();
    return Write(bytes.data(), n);
}

long File::Seek(long offset, int whence)
{
    if (!_stream) {
        return -1;
    }
    int pos = SDL_RWseek(_stream, static_cast<int>(offset), whence);
    return pos < 0 ? -2 : pos;
}

long File::Tell()
{
    if (!_stream) {
        return -1;
    }
    return SDL_RWtell(_stream);
}

void File::Close()
{
    // Without a stream the state is left alone, so a failed open still reads as kOpenFailed after
    // Close.
    if (_stream) {
        SDL_RWclose(_stream);
        _stream = nullptr;
        _state = kClosed;
    }
}

void File::Flush()
{
    // Closing hands buffered bytes to the system. The file is then reopened for appending, because
    // mode "w" would empty what was just written.
    Close();
    OpenA();
}

bool File::LoadData(std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (!OpenR()) {
        return false;
    }
    long size = Seek(0, SEEK_END);
    // Both error codes of Seek are negative, so one test covers them. The vector was cleared at
    // the start and is empty whenever loading fails.
    if (size < 0 || Seek(0, SEEK_SET) < 0) {
        Close();
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    // An empty file skips Read, which returns 0 for a zero count and would make it look like a
    // failure.
    if (size > 0 && Read(bytes.data(), bytes.size()) != 1) {
        bytes.clear();
        Close();
        return false;
    }
    Close();
    return true;
}

bool File::LoadData(wstring16& text)
{
    std::vector<uint8_t> bytes;
    if (!LoadData(bytes)) {
        return false;
    }
    text = Debug::S2WS(std::string(bytes.begin(), bytes.end()));
    return true;
}

bool File::SaveData(const uint8_t* bytes, size_t count)
{
    if (!OpenW() && !OpenW()) {
        return false;
    }
    Seek(0, SEEK_SET);
    // Zero bytes is a valid save that leaves an empty file; Write would report it as 0.
    bool ok = count == 0 || Write(bytes, count) == 1;
    Close();
    return ok;
}

bool File::SaveData(const wstring16& text)
{
    std::string bytes = Debug::WS2S(text);
    bytes.push_back('\0');
    return SaveData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool File::SetVendor(const wstring16& name)
{
    if (!IsSafeFolderName(name)) {
        Debug log(u"File");
        log.DebugVar2(-1, u"Distributor name \"%ls\" refused: it may not hold \"/\", \"\\\" or \"..\"", name.c_str());
        return false;
    }
    // Name and flag change under one lock, since GetAppDataFolder reads them as a pair. The cached
    // folder needs no reset, as the next call there notices the different path.
    std::lock_guard<std::mutex> lock(Cache().mutex);
    _vendorName = name;
    _vendorSet = true;
    return true;
}

bool File::IsVendorSet()
{
    std::lock_guard<std::mutex> lock(Cache().mutex);
    return _vendorSet;
}

wstring16 File::GetAppName()
{
    // The executable never changes while the process runs.
    static const wstring16 name = [] {
        std::string exe = PlatformFiles::ExecutablePath();
        // Without a slash, npos + 1 wraps to 0 and the whole string is kept.
        // "/opt/game/play.x86_64" gives "play.x86_64" here and "play" below.
        std::string stem = exe.substr(exe.find_last_of('/') + 1);
        return FromNative(stem.substr(0, stem.find('.')));
    }();
    return name;
}

wstring16 File::GetAppDataFolder()
{
    // Fetched before locking: the mutex is not recursive, so nothing called while it is held may
    // come back to this class's vendor or folder methods.
    wstring16 distributor = Debug::GetProductDistributor();
    AppDataCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    wstring16 vendor = _vendorSet ? _vendorName : distributor;
    if (!IsSafeFolderName(vendor)) {
        vendor = u"Tolv";
    }
    // Recomputed on every call (it is cheap) so that a change of the data
    // home or the distributor is followed; folders are made only on change.
    wstring16 folder = FromNative(PlatformFiles::DataHome()) + u"/" + vendor + u"/" + GetAppName() + u"/";
    if (!cache.initialized || cache.folder != folder) {
        // The directory is made without the final slash, while the cached form keeps it so that
        // callers can append a relative path directly.
        PlatformFiles::MakeDirectories(Native(folder.substr(0, folder.size() - 1)));
        cache.folder = folder;
        cache.initialized = true;
    }
    return cache.folder;
}

std::string File::GetAppDataFolderAsString()
{
    return Native(GetAppDataFolder());
}

wstring16 File::AppDataPath(const wstring16& path)
{
    if (IsAbsolute(path)) {
        return path;
    }
    return GetAppDataFolder() + path;
}

bool File::IsInAppData(const wstring16& fullPath)
{
    const wstring16 folder = GetAppDataFolder();
    // The folder ends with "/", so a sibling whose name merely begins the same, such as "play2"
    // beside "play", does not match.
    return fullPath.compare(0, folder.size(), folder) == 0;
}

wstring16 File::ReadPath(const wstring16& path)
{
    wstring16 full = AppDataPath(path);
    return Exists(full) ? full : path;
}

std::string File::Native(const wstring16& path)
{
    std::string out;
    out.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        uint32_t c = path[i];
        // Joins a surrogate pair into one code point: D83D DE00 becomes 1F600, written below as F0
        // 9F 98 80. A lone surrogate skips this and takes the three-byte form, which FromNative
        // turns back into the same unit.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < path.size() && path[i + 1] >= 0xDC00 && path[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (path[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

wstring16 File::FromNative(const std::string& native)
{
    wstring16 out;
    out.reserve(native.size());
    size_t i = 0;
    while (i < native.size()) {
        unsigned char b = static_cast<unsigned char>(native[i]);
        size_t len = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (b >= 0x80 && b < 0xC0) {
            len = 1;
        }
        // A sequence cut off by the end of the string is taken as a single byte, which keeps the
        // reads below in bounds.
        if (i + len > native.size()) {
            len = 1;
        }
        uint32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; k < len; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(native[i + k]) & 0x3F);
        }
        if (c >= 0x10000) {
            // Code points above FFFF need two units: 1F600 less 10000 is F600, whose upper bits
            // give D83D and lower ten bits DE00.
            c -= 0x10000;
            out.push_back(static_cast<char16>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16>(c));
        }
        i += len;
    }
    return out;
}

bool File::Exists(const wstring16& path)
{
    return !path.empty() && PlatformFiles::IsReadableFile(Native(path));
}

bool File::Present(const wstring16& path)
{
    return !path.empty() && PlatformFiles::Exists(Native(path));
}

long File::FileSize(const wstring16& path)
{
    std::FILE* f = std::fopen(Native(path).c_str(), "rb");
    if (!f) {
        // Missing, unreadable and empty files all give 0; Exists tells them apart.
        return 0;
    }
    long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : 0;
    std::fclose(f);
    return size < 0 ? 0 : size;
}

bool File::Copy(const wstring16& from, const wstring16& to)
{
    std::FILE* in = std::fopen(Native(from).c_str(), "rb");
    if (!in) {
        return false;
    }
    // Copied beside the target and then put in its place, so that a copy cut
    // short (a kill, a full disk) never stands where the target was.
    const std::string target = Native(to);
    const std::string temporary = target + ".new";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        if (std::fwrite(buffer, 1, n, out) != n) {
            ok = false;
            break;
        }
    }
    // fread returns 0 both at the end and on an error, so the error flag has to be asked before
    // closing.
    ok = ok && !std::ferror(in);
    std::fclose(in);
    // fclose comes first in the expression so that it runs even after a failure. It also writes
    // out buffered data, so a full disk may show up only here.
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        PlatformFiles::Remove(temporary);
        return false;
    }
    return PlatformFiles::ReplaceFile(temporary, target);
}

bool File::Rename(const wstring16& from, const wstring16& to)
{
    return PlatformFiles::Rename(Native(from), Native(to));
}

bool File::Delete(const wstring16& path)
{
    return PlatformFiles::Remove(Native(AppDataPath(path)));
}

bool File::CreateFolder(const wstring16& path)
{
    return PlatformFiles::MakeDirectory(Native(path));
}

bool File::CreateFolderChain(const wstring16& path)
{
    // An absolute path starts at the root: the first component is made
    // relative to "/", not to the working directory.
    wstring16 reached = IsAbsolute(path) ? u"/" : u"";
    bool any = false;
    size_t start = 0;
    // Each pass handles one component: "/x//y/" makes "/x" and then "/x/y". Doubled or trailing
    // separators give empty components, which are skipped, and a path with no component at all
    // returns false.
    while (start <= path.size()) {
        size_t end = path.find_first_of(u"/\\", start);
        if (end == wstring16::npos) {
            end = path.size();
        }
        if (end > start) {
            reached += path.substr(start, end - start);
            if (!PlatformFiles::IsDirectory(Native(reached)) && !CreateFolder(reached)) {
                return false;
            }
            reached += u"/";
            any = true;
        }
        start = end + 1;
    }
    return any;
}

wstring16 File::SplitPath(const wstring16& path)
{
    size_t last = path.find_last_of(u"/\\");
    // The separator stays on the result: "a/b.txt" gives "a/". A bare name, or a file directly
    // under the root, gives an empty string.
    if (last == wstring16::npos || last == 0) {
        return wstring16();
    }
    return path.substr(0, last + 1);
}

bool File::CopyToAppData(const wstring16& path)
{
    wstring16 target = AppDataPath(path);
    // The two are equal for an absolute path, which AppDataPath returns unchanged; copying would
    // then have the same source and target.
    if (target == path || Exists(target)) {
        return false;
    }
    wstring16 folder = SplitPath(target);
    if (!folder.empty() && !CreateFolderChain(folder)) {
        return false;
    }
    return Copy(path, target);
}

int64_t File::ModifiedTime(const wstring16& path)
{
    return PlatformFiles::ModifiedTime(Native(path));
}

void File::DecryptData(uint8_t* bytes, size_t count, size_t offset)
{
    for (size_t i = 0; i < count; ++i) {
        size_t p = offset + i;
        // The key byte depends only on the position, so a block taken from the middle needs its
        // offset in the file. Position 0 gives 5A, position 1 gives 13 and position 256 gives 47;
        // the shifted term keeps the pattern from repeating every 256 bytes.
        bytes[i] ^= static_cast<uint8_t>(0x5A ^ (p * 73 + (p >> 8) * 29));
    }
}

bool File::LoadEncryptedFile(const wstring16& path, std::vector<uint8_t>& bytes)
{
    File f(path);
    if (!f.LoadData(bytes)) {
        return false;
    }
    // The vector holds the file from its first byte, so the default offset of 0 fits.
    DecryptData(bytes.data(), bytes.size());
    return true;
}
