#include "core/ConfigFile.h"

#include <cstring>
#include <limits>

#include "core/File.h"
#include "core/InputFile.h"
#include "core/OutputFile.h"
#include "core/RandomNumbers.h"
#include "core/ResourceLookup.h"
#include "platform/PlatformFiles.h"

bool ConfigFile::_disableCfgBackupGeneration = false;
int ConfigFile::_cfgRestoreFromBackupIfSmallerThan = 8;
bool ConfigFile::_scramble = true;
bool ConfigFile::_fastFailure = false;

namespace {

const wstring16 kDoesNotExist = u"DoesNotExist";
const wstring16 kNoDefault = u"NoDefault";
constexpr double kUndefined = -92573;
// Bounds on the rewriting of a value: a define that refers to itself, or any
// cycle of defines or parents, stops here instead of looping forever.
// The substitutions are counted over the whole outermost lookup, so that
// nested defines cannot multiply the work, and a value may not grow past a
// bound either.
constexpr int kMaxSubstitutions = 1000;
constexpr int kMaxDepth = 16;
constexpr size_t kMaxValueLength = 65536;
thread_local int lookupDepth = 0;
thread_local int substitutionsTotal = 0;
// Set when a bound is hit; every rewrite under the outermost lookup then
// stops at once, and the outermost lookup clears it.
thread_local bool rewriteAborted = false;

// The configuration registered under the name, or null.
ConfigFile* RegisteredCfg(const wstring16& name)
{
    ResourceLookup* registry = ResourceLookup::Get();
    return registry ? registry->FindCfg(name) : nullptr;
}

struct DepthGuard {
    DepthGuard() { ++lookupDepth; }
    ~DepthGuard()
    {
        if (--lookupDepth == 0) {
            rewriteAborted = false;
            substitutionsTotal = 0;
        }
    }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// Leading blanks, an optional sign and digits; 0 when there are none.
int LeadingInt(const wstring16& text, size_t from = 0, size_t to = wstring16::npos)
{
    size_t end = std::min(to, text.size());
    size_t i = from;
    while (i < end && (text[i] == u' ' || text[i] == u'\t')) {
        ++i;
    }
    bool negative = false;
    if (i < end && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    while (i < end && text[i] >= u'0' && text[i] <= u'9') {
        if (value < 10000000000LL) {
            value = value * 10 + (text[i] - u'0');
        }
        ++i;
    }
    if (negative) {
        value = -value;
    }
    if (value > 2147483647LL) return 2147483647;
    if (value < -2147483648LL) return -2147483647 - 1;
    return static_cast<int>(value);
}

// The scrambling shifts each printable ASCII unit around the 95 printable
// characters by an amount keyed by its position in the line and the line's
// index; every other unit stays. So no line end, no byte beyond 8 bits and
// no control character is ever made, and every encoding can carry it.
constexpr int kPrintable = 95;

int ShiftFor(size_t position, int index)
{
    long long k = static_cast<long long>(position) * 31 + static_cast<long long>(index) * 17 + 53;
    return static_cast<int>(k % kPrintable);
}

wstring16 Shift(const wstring16& line, int index, bool forward)
{
    wstring16 out = line;
    for (size_t i = 0; i < out.size(); ++i) {
        char16 u = out[i];
        if (u < 0x20 || u > 0x7E) {
            continue;
        }
        int shift = ShiftFor(i, index);
        int v = u - 0x20;
        v = forward ? (v + shift) % kPrintable : (v - shift + kPrintable) % kPrintable;
        out[i] = static_cast<char16>(0x20 + v);
    }
    return out;
}

}  // namespace

ConfigFile::ConfigFile(const wstring16& name, bool plainOnly, bool requireScrambled, bool quietIfMissing,
                       bool keepBareLines)
    : ConfigFile(name, nullptr, plainOnly, requireScrambled, quietIfMissing, keepBareLines)
{
}

ConfigFile::ConfigFile(const wstring16& name, ConfigFile* parent, bool plainOnly, bool requireScrambled,
                       bool quietIfMissing, bool keepBareLines)
    : Debug(u"ConfigFile"),
      _description(u"Config File: " + name),
      _fileName(name),
      _fastFailureCopy(_fastFailure),
      _plainOnly(plainOnly),
      _keepBareLines(keepBareLines),
      _isStringsFile(name.find(u"strings.cfg") != wstring16::npos),
      _isGlobalsFile(name.find(u"globals.cfg") != wstring16::npos),
      _parent(parent)
{
    SetName(name);
    Read(requireScrambled, quietIfMissing);
}

ConfigFile::~ConfigFile()
{
    _beingDestroyed = true;
    Flush();
    if (ResourceLookup* registry = ResourceLookup::Get()) {
        registry->ForgetCfg(this);
    }
}

void ConfigFile::TurnEncryption(bool on)
{
    _scramble = on;
}

bool ConfigFile::IsEncryptionOn()
{
    return _scramble;
}

void ConfigFile::SetFastFailure(bool on)
{
    _fastFailure = on;
    Debug::ShowFastFailure(false);
}

void ConfigFile::Error(int sourceLine, const wstring16& text) const
{
    ConfigFile* self = const_cast<ConfigFile*>(this);
    self->DebugSet(".\\src\\ConfigFile", sourceLine);
    self->DebugVar2(-1, u"%ls", text.c_str());
}

// ---------------------------------------------------------------- reading

void ConfigFile::Read(bool requireScrambled, bool quietIfMissing)
{
    wstring16 path = _fileName;
    bool scrambled = false;
    if (!ChoosePath(path, scrambled, requireScrambled, quietIfMissing)) {
        return;
    }
    wstring16 readPath = RestoreIfNeeded(path, scrambled, quietIfMissing);
    Parse(readPath, scrambled);
    if (_encodingRead == kEncodingNone && !quietIfMissing) {
        Error(181, u"FILE NOT FOUND! - " + _fileName + u" (aka " + path + u")");
        ++_errorCount;
    }
}

bool ConfigFile::ChoosePath(wstring16& path, bool& scrambled, bool requireScrambled, bool quietIfMissing)
{
    path = _fileName;
    scrambled = false;
    if (!_scramble || _plainOnly) {
        return true;
    }
    const wstring16 s = _fileName + u"e";
    const wstring16 sRead = File::ReadPath(s);
    const wstring16 plainRead = File::ReadPath(_fileName);
    const bool present = File::Exists(sRead);
    const bool plainPresent = File::Exists(plainRead);
    // A lost copy whose backup survived is restored, not made anew.
    const bool backupPresent = File::Exists(File::AppDataPath(s) + u"b") || File::Exists(s + u"b");
    if (present) {
        if (plainPresent && File::ModifiedTime(plainRead) > File::ModifiedTime(sRead)) {
            DebugVar2(0, u"SCRAMBLED COPY OLDER THAN %ls, MAKING IT AGAIN", plainRead.c_str());
            if (!Encrypt(s, _fileName)) {
                DebugVar2(0, u"SCRAMBLED COPY %ls CANNOT BE WRITTEN, READING %ls", s.c_str(), plainRead.c_str());
                return true;
            }
        }
    } else if (requireScrambled && !backupPresent) {
        if (!quietIfMissing) {
            Error(109, u"FILE NOT FOUND!(required encrypt)! - " + _fileName);
        }
        ++_errorCount;
        return false;
    } else if (!backupPresent) {
        if (IsVerbose()) {
            DebugVar2(1, u"ENCRYPTED FILE NOT FOUND! ENCRYPTING...%ls", s.c_str());
        }
        if (!Encrypt(s, _fileName)) {
            if (plainPresent) {
                // The copy cannot be written: read the plain file instead.
                DebugVar2(0, u"SCRAMBLED COPY %ls CANNOT BE WRITTEN, READING %ls", s.c_str(), plainRead.c_str());
                return true;
            }
            if (!quietIfMissing) {
                Error(120, u"FILE NOT FOUND! - " + _fileName);
                ++_errorCount;
            }
            return false;
        }
    }
    if (IsVerbose()) {
        DebugVar2(1, u"READING FROM ENCRYPTED FILE %ls", s.c_str());
    }
    path = s;
    scrambled = true;
    return true;
}

// The size check, the restore and (in Flush) the backup all act on the one
// copy that is read and written: the application-data copy once it exists.
wstring16 ConfigFile::RestoreIfNeeded(const wstring16& path, bool scrambledPresent, bool quietIfMissing)
{
    const wstring16 target = File::AppDataPath(path);
    wstring16 readPath = File::Exists(target) ? target : path;
    if (_disableCfgBackupGeneration) {
        return readPath;
    }
    bool restore = false;
    if (File::Exists(readPath)) {
        long size = File::FileSize(readPath);
        if (size < _cfgRestoreFromBackupIfSmallerThan) {
            DebugVar2(0, u"EMPTY, TRUNCATED OR CORRUPT FILE? %ls size %d", readPath.c_str(), static_cast<int>(size));
            restore = true;
        }
    } else {
        if (!quietIfMissing && !scrambledPresent) {
            DebugVar2(0, u"MISSING FILE %ls", readPath.c_str());
        }
        restore = true;
    }
    if (!restore) {
        return readPath;
    }
    wstring16 backup = target + u"b";
    if (!File::Exists(backup)) {
        backup = readPath + u"b";
        if (!File::Exists(backup)) {
            return readPath;
        }
    }
    DebugVar2(0, u"BACKUP FOUND %ls RESTORING %ls", backup.c_str(), target.c_str());
    File::CreateFolderChain(File::SplitPath(target));
    if (File::Copy(backup, target)) {
        return target;
    }
    // The backup itself is read, so what it holds is not lost.
    DebugVar2(0, u"RESTORE FAILED!");
    return backup;
}

void ConfigFile::Parse(const wstring16& readPath, bool scrambled)
{
    InputFile in(readPath, kEncryptionOff, kModeText);
    if (!in.Open()) {
        _encodingRead = kEncodingNone;
        return;
    }
    _pathRead = readPath;
    _encodingRead = in.GetEncoding();
    wstring16 section;
    wstring16 line;
    int index = 0;
    while (in.ReadLine(line)) {
        if (scrambled) {
            line = DecryptLine(line, index);
        }
        ++index;
        ParseLine(line, section);
    }
}

void ConfigFile::ParseLine(wstring16& line, wstring16& section)
{
    if (line.empty() || line[0] == u'#' || line[0] == u';') {
        return;
    }
    // n is the end of the line's text: outside the strings file everything
    // from the first "#" on is dropped. Bounds are moved instead of copying,
    // so a key line costs two allocations, its key and its value.
    size_t n = line.size();
    if (!_isStringsFile) {
        size_t hash = line.find(u'#');
        if (hash != wstring16::npos) {
            n = hash;
        }
    }
    if (line[0] == u'[') {
        size_t close = line.find(u']');
        section.assign(line, 1, (close == wstring16::npos || close > n ? n : close) - 1);
        return;
    }
    size_t eq = line.find(u'=');
    if (eq != wstring16::npos && eq < n) {
        size_t vb = eq + 1;
        size_t ve = n;
        if (!_isStringsFile) {
            while (vb < ve && (line[vb] == u' ' || line[vb] == u'\t')) {
                ++vb;
            }
            while (ve > vb && (line[ve - 1] == u' ' || line[ve - 1] == u'\t')) {
                --ve;
            }
        }
        size_t ke = eq;
        while (ke > 0 && line[ke - 1] == u' ') {
            --ke;
        }
        wstring16 key;
        key.reserve(section.size() + 1 + ke);
        key.append(section).push_back(u'/');
        key.append(line, 0, ke);
        _entries.insert_or_assign(std::move(key), MultiType(line.substr(vb, ve - vb)));
    } else if (_keepBareLines && n > 0) {
        wstring16 bare = line.substr(0, n);
        _entries.insert_or_assign(section + u"/" + bare, MultiType(bare));
    } else if (IsVerbose()) {
        DebugVar2(-1, u"%ls", (u"Bad line: " + line.substr(0, n) + u" in " + _fileName).c_str());
    }
}

// ---------------------------------------------------------------- writing

void ConfigFile::Write(const wstring16& section, const wstring16& key, const wstring16& value)
{
    _entries.insert_or_assign(section + u"/" + key, MultiType(value));
    _changed = true;
    InitAllowFlushes();
}

void ConfigFile::Write(const wstring16& section, const wstring16& key, const char16* value)
{
    Write(section, key, wstring16(value ? value : u""));
}

void ConfigFile::Write(const wstring16& section, const wstring16& key, int value)
{
    Write(section, key, AsciiTo16(std::to_string(value)));
}

void ConfigFile::Write(const wstring16& section, const wstring16& key, double value)
{
    Write(section, key, MultiType::Fixed(value));
}

void ConfigFile::Write(const wstring16& section, const wstring16& key, const Pt& value)
{
    Write(section, key, AsciiTo16(std::to_string(value.x) + "," + std::to_string(value.y)));
}

void ConfigFile::Write(const wstring16& section, const wstring16& key, const Dimension& value)
{
    Write(section, key, AsciiTo16(std::to_string(value.w) + "," + std::to_string(value.h)));
}

void ConfigFile::Write(const wstring16& section, const wstring16& key, const Color& value)
{
    Write(section, key,
          AsciiTo16(std::to_string(value.GetR()) + "," + std::to_string(value.GetG()) + "," +
                    std::to_string(value.GetB())));
}

void ConfigFile::DeleteKey(const wstring16& section, const wstring16& key)
{
    _entries.erase(section + u"/" + key);
    _changed = true;
    InitAllowFlushes();
}

void ConfigFile::DeleteSection(const wstring16& section)
{
    if (!_entries.empty()) {
        _changed = true;
    }
    const wstring16 prefix = section + u"/";
    auto it = _entries.lower_bound(prefix);
    while (it != _entries.end() && it->first.compare(0, prefix.size(), prefix) == 0) {
        it = _entries.erase(it);
    }
    InitAllowFlushes();
}

std::vector<wstring16> ConfigFile::GetKeysInSection(const wstring16& section) const
{
    std::vector<wstring16> keys;
    const wstring16 prefix = section + u"/";
    for (auto it = _entries.lower_bound(prefix);
         it != _entries.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        keys.push_back(it->first.substr(prefix.size()));
    }
    return keys;
}

std::vector<wstring16> ConfigFile::GetSectionsThatStartWith(const wstring16& prefix) const
{
    std::vector<wstring16> sections;
    for (auto it = _entries.lower_bound(prefix);
         it != _entries.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        sections.push_back(it->first.substr(0, it->first.find(u'/')));
    }
    return sections;
}

bool ConfigFile::ValueExists(const wstring16& section, const wstring16& key) const
{
    return _entries.count(section + u"/" + key) > 0;
}

void ConfigFile::AllowFlushes(bool allow)
{
    _flushesAllowed = allow;
    _flushDecided = true;
}

void ConfigFile::InitAllowFlushes()
{
    if (_flushDecided || _beingDestroyed) {
        return;
    }
    _flushesAllowed = static_cast<double>(Value(u"Defines", u"ALLOW_FLUSHES", 1)) != 0;
    _flushDecided = true;
}

wstring16 ConfigFile::WrittenText() const
{
    const bool scrambled = _scramble && !_plainOnly;
    wstring16 text;
    wstring16 previous;
    int index = 0;
    for (const auto& entry : _entries) {
        size_t slash = entry.first.find(u'/');
        wstring16 section = entry.first.substr(0, slash);
        wstring16 key = slash == wstring16::npos ? wstring16() : entry.first.substr(slash + 1);
        if (section != previous) {
            if (scrambled) {
                text += u"\r\n";
                ++index;
                text += EncryptLine(u"[" + section + u"]", index++);
            } else {
                text += u"\n[" + section + u"]";
            }
            text += u"\r\n";
            previous = section;
        }
        wstring16 line = key + u"=" + entry.second.Text();
        text += scrambled ? EncryptLine(line, index++) : line;
        text += u"\r\n";
    }
    return text;
}

// The new contents go to a temporary file beside the old one; only when it
// is complete and on the disk does the old file become the backup and the
// new one take its name, so a crash or a full disk never loses the file.
bool ConfigFile::Flush()
{
    if (!_changed) {
        return true;
    }
    InitAllowFlushes();
    if (!_changed || !_flushesAllowed || _fileName.empty()) {
        return true;
    }
    const wstring16 path = _scramble && !_plainOnly ? _fileName + u"e" : _fileName;
    const wstring16 target = File::AppDataPath(path);
    const wstring16 temp = target + u".new";
    {
        OutputFile out(temp, kEncryptionOff, _encodingRead == kEncodingNone ? kEncoding8Bit : _encodingRead);
        bool ok = out.OpenW();
        if (ok) {
            wstring16 text = WrittenText();
            ok = text.empty() || out.Write(text.data(), text.size()) > 0;
            out.Close();
            ok = ok && !out.HadWriteError() && PlatformFiles::SyncFile(File::Native(temp));
        }
        if (!ok) {
            DebugVar2(-1, u"COULD NOT SAVE %ls", target.c_str());
            PlatformFiles::Remove(File::Native(temp));
            return false;
        }
    }
    if (!_disableCfgBackupGeneration && File::Exists(target) && !File::Copy(target, target + u"b")) {
        DebugVar2(0, u"BACKUP OF %ls FAILED", target.c_str());
    }
    if (!File::Rename(temp, target)) {
        DebugVar2(-1, u"COULD NOT SAVE %ls", target.c_str());
        PlatformFiles::Remove(File::Native(temp));
        return false;
    }
    _changed = false;
    return true;
}

bool ConfigFile::Encrypt(const wstring16& scrambledName, const wstring16& plainName)
{
    InputFile in(plainName, kEncryptionOff, kModeText);
    if (!in.Open()) {
        return false;
    }
    OutputFile out(scrambledName, kEncryptionOff, in.GetEncoding());
    if (!out.OpenW()) {
        return false;
    }
    wstring16 text;
    wstring16 line;
    int index = 0;
    while (in.ReadLine(line)) {
        text += EncryptLine(line, index++);
        text += u"\r\n";
    }
    bool ok = text.empty() || out.Write(text.data(), text.size()) > 0;
    out.Close();
    if (!ok || out.HadWriteError()) {
        PlatformFiles::Remove(out.GetOpenedPath());
        return false;
    }
    return true;
}

wstring16 ConfigFile::EncryptLine(const wstring16& line, int index)
{
    return Shift(line, index, true);
}

wstring16 ConfigFile::DecryptLine(const wstring16& line, int index)
{
    return Shift(line, index, false);
}

// ---------------------------------------------------------------- lookups

MultiType ConfigFile::Find(const wstring16& section, const wstring16& key) const
{
    // One buffer per thread for the entry's name: a lookup allocates nothing
    // for it once the buffer has grown.
    thread_local wstring16 name;
    name.assign(section).push_back(u'/');
    name.append(key);
    auto it = _entries.find(name);
    if (_isStringsFile) {
        if (it != _entries.end()) {
            return it->second;
        }
        if (IsVerbose()) {
            const_cast<ConfigFile*>(this)->DebugVar2(0, u"Looking for Strings %ls, %ls", section.c_str(), key.c_str());
        }
        return kDoesNotExist;
    }
    if (it == _entries.end()) {
        name.assign(u"globals/").append(key);
        it = _entries.find(name);
    }
    if (it == _entries.end()) {
        if (lookupDepth >= kMaxDepth) {
            return kDoesNotExist;
        }
        DepthGuard guard;
        if (_parent && _parent != this) {
            return _parent->Find(section, key);
        }
        if (_isGlobalsFile) {
            return kDoesNotExist;
        }
        const ConfigFile* globals = RegisteredCfg(u"CFG_GLOBALS");
        return globals && globals != this ? globals->Find(section, key) : MultiType(kDoesNotExist);
    }
    return Rewrite(it->second.Text());
}

MultiType ConfigFile::Rewrite(const wstring16& value) const
{
    // Every rewrite counts towards the depth: display texts, defines and
    // parents that lead back to themselves stop at the bound.
    DepthGuard guard;
    if (lookupDepth > kMaxDepth) {
        rewriteAborted = true;
    }
    if (rewriteAborted) {
        LogRewriteLimit(value);
        return value;
    }
    // A display text: "=(name)" or "(name)" stands for the text of that name.
    size_t open = value.find(u'(');
    if (open != wstring16::npos) {
        size_t eq = value.find(u'=');
        if ((eq != wstring16::npos && open == eq + 1) || (eq == wstring16::npos && open == 0)) {
            size_t close = value.find(u')');
            wstring16 name = close == wstring16::npos || close < open ? value.substr(open + 1)
                                                                      : value.substr(open + 1, close - open - 1);
            const ConfigFile* strings = RegisteredCfg(u"CFG_STRINGS");
            if (!strings) {
                const_cast<ConfigFile*>(this)->DebugVar2(0, u"No display texts registered for %ls", name.c_str());
                return name;
            }
            return strings->Value(u"text", name, kNoDefault);
        }
    }
    if (value.find(u'<') == wstring16::npos && value.find(u'[') == wstring16::npos) {
        return value;
    }
    wstring16 v = value;
    // The text before the first "<" holds none, so each search may start
    // where the last substitution was put.
    size_t from = 0;
    while (!rewriteAborted) {
        size_t lt = v.find(u'<', from);
        size_t gt = lt == wstring16::npos ? lt : v.find(u'>', lt);
        if (gt == wstring16::npos) {
            break;
        }
        if (++substitutionsTotal > kMaxSubstitutions || v.size() > kMaxValueLength) {
            rewriteAborted = true;
            break;
        }
        v.replace(lt, gt - lt + 1, DefinedValue(v.substr(lt + 1, gt - lt - 1)));
        from = lt;
    }
    if (rewriteAborted) {
        LogRewriteLimit(value);
    }
    if (v.find(u'[') == wstring16::npos) {
        return v;
    }
    // A number put in place of a range holds no "[", so the scan goes on
    // after it.
    wstring16 out;
    const size_t lastDot = v.rfind(u'.');
    from = 0;
    while (true) {
        size_t lb = v.find(u'[', from);
        size_t rb = lb == wstring16::npos ? lb : v.find(u']', lb);
        if (rb == wstring16::npos) {
            out.append(v, from, wstring16::npos);
            break;
        }
        out.append(v, from, lb - from);
        out += RandomNumber(v, lb + 1, rb, lastDot != wstring16::npos && lastDot > lb);
        from = rb + 1;
    }
    return out;
}

void ConfigFile::LogRewriteLimit(const wstring16& value) const
{
    if (!_rewriteLimitLogged) {
        _rewriteLimitLogged = true;
        const_cast<ConfigFile*>(this)->DebugVar2(
            -1, u"%ls", (u"Values in " + _fileName + u" refer to themselves; stopped rewriting " + value).c_str());
    }
}

wstring16 ConfigFile::DefinedValue(const wstring16& name) const
{
    MultiType v = Value(u"Defines", name, kUndefined);
    if (static_cast<double>(v) == kUndefined) {
        const ConfigFile* globals = RegisteredCfg(u"CFG_GLOBALS");
        if (globals) {
            v = globals->Value(u"globals", name, kUndefined);
        }
        if (static_cast<double>(v) == kUndefined && IsVerbose()) {
            const_cast<ConfigFile*>(this)->DebugVar2(1, u"Defined Value: %ls was not found in ConfigFile: %ls",
                                                     name.c_str(), _fileName.c_str());
        }
    }
    return v.Text();
}

wstring16 ConfigFile::RandomNumber(const wstring16& value, size_t begin, size_t close, bool real) const
{
    size_t comma = value.find(u',', begin);
    if (comma > close) {
        comma = close;
    }
    wstring16 low = value.substr(begin, comma - begin);
    wstring16 high = comma == close ? low : value.substr(comma + 1, close - comma - 1);
    if (real) {
        float lo = static_cast<float>(MultiType::ToNumber(low));
        float hi = static_cast<float>(MultiType::ToNumber(high));
        return MultiType::FromNumber(RandomNumbers::RandFloat(lo, hi));
    }
    return MultiType::FromNumber(RandomNumbers::RandInt(LeadingInt(low), LeadingInt(high)));
}

MultiType ConfigFile::Value(const wstring16& section, const wstring16& key, const wstring16& def) const
{
    MultiType v = Find(section, key);
    if (v != kDoesNotExist) {
        return v;
    }
    if (def == kNoDefault) {
        if (_fastFailure && _fastFailureCopy) {
            Error(370, u"Missing Value for " + _fileName + u"::[" + section + u"]" + key + u" - Default Used - " + def);
        }
        return MultiType(u"0");
    }
    return def;
}

MultiType ConfigFile::Value(const wstring16& section, const wstring16& key, const char16* def) const
{
    return Value(section, key, wstring16(def ? def : u""));
}

MultiType ConfigFile::Value(const wstring16& section, const wstring16& key, double def) const
{
    return Value(section, key, MultiType::Fixed(def));
}

MultiType ConfigFile::Value(const wstring16& section, const wstring16& key, int def) const
{
    return Value(section, key, static_cast<double>(def));
}

bool ConfigFile::ValueAsBool(const wstring16& section, const wstring16& key, bool def) const
{
    return static_cast<double>(Value(section, key, def ? wstring16(u"1") : wstring16(u"0"))) != 0;
}

void ConfigFile::LogPointError(const wstring16& section, const wstring16& key, const char16* what) const
{
    if (IsVerbose()) {
        wstring16 text = u"INFO: " + _description + u" " + section + u"/" + key + u" does not represent a " + what;
        const_cast<ConfigFile*>(this)->DebugVar2(1, u"%ls", text.c_str());
    }
    ++_errorCount;
}

Pt ConfigFile::ValueAsPoint(const wstring16& section, const wstring16& key, const Pt& def) const
{
    wstring16 v = Find(section, key).Text();
    if (v == kDoesNotExist) {
        return def;
    }
    size_t comma = v.find(u',');
    if (comma == wstring16::npos || v.find(u',', comma + 1) != wstring16::npos) {
        LogPointError(section, key, u"Pt");
        return def;
    }
    return Pt(LeadingInt(v, 0, comma), LeadingInt(v, comma + 1));
}

Dimension ConfigFile::ValueAsDimension(const wstring16& section, const wstring16& key, const Dimension& def) const
{
    Pt p = ValueAsPoint(section, key, Pt(def.w, def.h));
    return Dimension(p.x, p.y);
}

Color ConfigFile::ValueAsColor(const wstring16& section, const wstring16& key, const Color& def) const
{
    wstring16 v = Find(section, key).Text();
    if (v == kDoesNotExist) {
        return def;
    }
    size_t first = v.find(u',');
    size_t second = first == wstring16::npos ? wstring16::npos : v.find(u',', first + 1);
    if (second == wstring16::npos) {
        LogPointError(section, key, u"Color");
        return def;
    }
    int r = LeadingInt(v, 0, first);
    int g = LeadingInt(v, first + 1, second);
    int b = LeadingInt(v, second + 1);
    bool inRange = r >= 0 && r <= 255 && g >= 0 && g <= 255 && b >= 0 && b <= 255;
    return Color(static_cast<Color::uchar>(r & 0xFF), static_cast<Color::uchar>(g & 0xFF),
                 static_cast<Color::uchar>(b & 0xFF), inRange ? 255 : 0);
}

// ---------------------------------------------------------------- globals

void ConfigFile::LoadGlobals()
{
    _fastFailure = true;
    ConfigFile* globals = RegisteredCfg(u"CFG_GLOBALS");
    if (globals) {
        globals->_fastFailureCopy = true;
    }
    Debug::ShowFastFailure(true);
    AddEnumsToGlobals();
}

void ConfigFile::AddEnumsToGlobals()
{
    InputFile in(u"cfg/Enums.cfg", kEncryptionOff, kModeText);
    if (!in.Open()) {
        return;
    }
    ConfigFile* globals = RegisteredCfg(u"CFG_GLOBALS");
    if (!globals) {
        Debug log(u"ConfigFile");
        log.DebugVar2(-1, u"cfg/Enums.cfg read while no CFG_GLOBALS is registered: the enumerations are dropped");
        return;
    }
    bool inside = false;
    int next = 0;
    wstring16 line;
    while (in.ReadLine(line)) {
        if (!inside) {
            if (line.find(u"enum") != wstring16::npos) {
                inside = true;
                next = 0;
            }
            continue;
        }
        if (line.find(u"};") != wstring16::npos) {
            inside = false;
            continue;
        }
        size_t eq = line.find(u'=');
        size_t comma = line.find(u',');
        wstring16 name = line.substr(0, eq != wstring16::npos ? eq : comma);
        int number = next;
        if (eq != wstring16::npos) {
            size_t end = line.find(u',', eq);
            number = LeadingInt(line, eq + 1, end);
        }
        globals->Write(u"globals", name, number);
        // The name after the largest number keeps that number, not an overflow.
        next = number < std::numeric_limits<int>::max() ? number + 1 : number;
    }
}
