#include "core/ConfigFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "core/CopyWriter.h"
#include "core/DamagedCopy.h"
#include "core/File.h"
#include "core/InputFile.h"
#include "core/OutputFile.h"
#include "core/RandomNumbers.h"
#include "core/ResourceLookup.h"
#include "core/ScrambledCopy.h"
#include "core/TextFormat.h"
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

// section + "/" + key in one buffer per thread: a lookup allocates nothing
// for the name once the buffer has grown. Good until the next call.
const wstring16& EntryName(const wstring16& section, const wstring16& key)
{
    thread_local wstring16 name;
    name.assign(section).push_back(u'/');
    name.append(key);
    return name;
}

// Whether an opened file's last line has no line end.
bool EndsMidLine(const InputFile& in)
{
    if (in.GetEncoding() == kEncodingUCS2) {
        const char16* units = in.GetWData();
        return units && in.GetWDataSize() > 0 && units[in.GetWDataSize() - 1] != u'\n';
    }
    const uint8_t* bytes = in.GetData();
    return bytes && in.GetDataSize() > 0 && bytes[in.GetDataSize() - 1] != '\n';
}

}  // namespace

ConfigFile::ConfigFile(const wstring16& name, bool plainOnly, bool requireScrambled, bool quietIfMissing,
                       bool keepBareLines, bool setDamagedAside)
    : ConfigFile(name, nullptr, plainOnly, requireScrambled, quietIfMissing, keepBareLines, setDamagedAside)
{
}

ConfigFile::ConfigFile(const wstring16& name, ConfigFile* parent, bool plainOnly, bool requireScrambled,
                       bool quietIfMissing, bool keepBareLines, bool setDamagedAside)
    : Debug(u"ConfigFile"),
      _description(u"Config File: " + name),
      _fileName(name),
      _fastFailureCopy(_fastFailure),
      _plainOnly(plainOnly),
      _keepBareLines(keepBareLines),
      _setDamagedAside(setDamagedAside),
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

bool ConfigFile::TooSmall(long size)
{
    return size < _cfgRestoreFromBackupIfSmallerThan;
}

ConfigFile::Loaded ConfigFile::Load(const wstring16& exactPath, bool scrambled)
{
    Loaded text;
    text.path = exactPath;
    text.scrambled = scrambled;
    InputFile in(exactPath, kEncryptionOff, kModeText);
    if (!File::Exists(exactPath) || !in.OpenExactly()) {
        return text;
    }
    text.opened = true;
    text.encoding = in.GetEncoding();
    text.size = static_cast<long>(in.GetFileSize());
    text.endsMidLine = EndsMidLine(in);
    wstring16 line;
    while (in.ReadLine(line)) {
        text.lines.push_back(std::move(line));
    }
    return text;
}

bool ConfigFile::IsWholeCopy(Loaded& copy) const
{
    if (!copy.opened || (!_disableCfgBackupGeneration && TooSmall(File::FileSize(copy.path)))) {
        return false;
    }
    return ScrambledCopy::Open(copy.lines, &copy.madeOfCutFile);
}

void ConfigFile::Read(bool requireScrambled, bool quietIfMissing)
{
    _mayBeMissing = quietIfMissing;
    // What was saved is read, not the file before the save: from the text
    // the writer holds, or, saved in the other form (scrambled or plain),
    // from the disk once the saves are written.
    if (ReadPendingSave()) {
        return;
    }
    AwaitSave(_fileName);
    const wstring16 aside = _setDamagedAside ? SetDamagedCopiesAside() : wstring16();
    ReadCopies(requireScrambled, quietIfMissing);
    if (!aside.empty()) {
        // Whether what was read in its place is whole itself.
        const long smallest = _cfgRestoreFromBackupIfSmallerThan;
        const bool scrambledRead = !_pathRead.empty() && _pathRead.back() == u'e';
        const bool whole = _readResult == kReadDone && !_entries.empty() &&
                           (scrambledRead ? DamagedCopy::ScrambledProblem(_pathRead, smallest)
                                          : DamagedCopy::PlainProblem(_pathRead, smallest))
                               .empty();
        const wstring16 keptAs = aside.substr(aside.find_last_of(u'/') + 1);
        DamagedCopy::NoteKeptAside(keptAs);
        Debug::TellUser(_fileName + u" was damaged and is kept beside it as " + keptAs +
                        (whole ? u"; the game goes on from its last whole copy."
                               : u"; nothing of it was left whole, so it starts again from what could be read."));
    }
}

// The player's copies in the per-user folder, plain and scrambled, judged
// before either is read: a damaged one is kept beside itself, so that
// neither reading it nor the next save loses what it holds. The name of the
// last one kept, or empty.
wstring16 ConfigFile::SetDamagedCopiesAside()
{
    wstring16 aside;
    const long smallest = _cfgRestoreFromBackupIfSmallerThan;
    for (const bool scrambled : {false, true}) {
        const wstring16 copy = File::AppDataPath(scrambled ? _fileName + u"e" : _fileName);
        if (!File::IsInAppData(copy) || !File::Present(copy)) {
            continue;
        }
        const wstring16 problem =
            scrambled ? DamagedCopy::ScrambledProblem(copy, smallest) : DamagedCopy::PlainProblem(copy, smallest);
        if (problem.empty()) {
            continue;
        }
        // A damaged plain copy would be made into the scrambled one: it goes.
        // A damaged scrambled copy stays where the reader restores it from
        // its backup, or reads what is left of it, and a copy of it is kept.
        const wstring16 renamed = scrambled ? DamagedCopy::CopyAside(copy) : DamagedCopy::SetAside(copy);
        DebugVar2(0, u"%ls is damaged (%ls); set aside as %ls", copy.c_str(), problem.c_str(), renamed.c_str());
        if (!renamed.empty()) {
            aside = renamed;
        }
    }
    return aside;
}

void ConfigFile::ReadCopies(bool requireScrambled, bool quietIfMissing)
{
    _valuesRead = false;
    wstring16 path = _fileName;
    bool scrambled = false;
    if (!ChoosePath(path, scrambled, requireScrambled, quietIfMissing)) {
        return;
    }
    Loaded text = scrambled ? ReadScrambled(path, quietIfMissing) : ReadPlain(path, quietIfMissing);
    if (!text.opened) {
        _encodingRead = kEncodingNone;
        ReportUnread(181, u" (aka " + path + u")", quietIfMissing);
        return;
    }
    Take(text, quietIfMissing);
}

void ConfigFile::Take(const Loaded& text, bool quietIfMissing)
{
    _readResult = kReadDone;
    _pathRead = text.path;
    _encodingRead = text.encoding;
    Parse(text);
    // Every shipped file ends with a line end: one whose last line has none
    // was cut short, and what it lost is left out. Said once, whatever the
    // log says. A scrambled copy always ends whole: its seal says whether
    // the shipped file it was made of was cut.
    _cutShort = text.scrambled ? text.madeOfCutFile : text.endsMidLine && !File::IsInAppData(text.path);
    if (_cutShort) {
        DebugVar2(0, u"%ls ends in the middle of a line", _fileName.c_str());
        Debug::TellUser(_fileName + u" ends in the middle of a line: it was cut short, and what it lost is left out.");
    }
    _valuesRead = !_entries.empty();
    // A file that holds nothing at all was emptied: said once, as a missing
    // one is. One that may be missing is told of too when it is shipped
    // data (a player's own file is judged where it is read).
    if (_entries.empty() && (!quietIfMissing || !File::IsInAppData(_pathRead))) {
        DebugVar2(0, u"%ls holds no values", _fileName.c_str());
        Debug::TellUser(_fileName + u" is empty.");
    }
}

void ConfigFile::TellLacking(const wstring16& what)
{
    if (!_lacking.empty()) {
        return;
    }
    _lacking = what;
    DebugVar2(0, u"%ls is damaged: it has no %ls", _fileName.c_str(), what.c_str());
    Debug::TellUser(_fileName + u" is damaged: it has no " + what + u"; it is left out.");
}

// A file the program cannot do without is missing or cannot be read: the
// log says which, and so does standard error, which the player sees even
// when the log is off or not open yet.
void ConfigFile::ReportUnread(int sourceLine, const wstring16& aka, bool quiet)
{
    bool present = false;
    for (const wstring16& name : {_fileName, _fileName + u"e"}) {
        present = present || File::Present(File::AppDataPath(name)) || File::Present(name);
    }
    _readResult = present ? kReadUnreadable : kReadMissing;
    if (quiet) {
        return;
    }
    Error(sourceLine, (present ? u"FILE CANNOT BE READ! - " : u"FILE NOT FOUND! - ") + _fileName + aka);
    Debug::TellUser(_fileName + (present ? u" could not be read." : u" could not be found."));
    ++_errorCount;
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
    // A file named by an absolute path outside the per-user folder gets no
    // copy made beside it: the game folder is never written.
    const bool copyMayBeWritten = File::IsInAppData(File::AppDataPath(s));
    if (present) {
        if (plainPresent && File::ModifiedTime(plainRead) > File::ModifiedTime(sRead)) {
            if (!copyMayBeWritten) {
                return true;
            }
            DebugVar2(0, u"SCRAMBLED COPY OLDER THAN %ls, MAKING IT AGAIN", plainRead.c_str());
            if (MayMakeCopyInBackground(plainRead)) {
                return ReadPlainWhileCopyIsMade(s);
            }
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
        if (!copyMayBeWritten) {
            return true;
        }
        if (IsVerbose()) {
            DebugVar2(1, u"ENCRYPTED FILE NOT FOUND! ENCRYPTING...%ls", s.c_str());
        }
        if (plainPresent && MayMakeCopyInBackground(plainRead)) {
            return ReadPlainWhileCopyIsMade(s);
        }
        if (!Encrypt(s, _fileName)) {
            if (plainPresent) {
                // The copy cannot be written: read the plain file instead.
                DebugVar2(0, u"SCRAMBLED COPY %ls CANNOT BE WRITTEN, READING %ls", s.c_str(), plainRead.c_str());
                return true;
            }
            ReportUnread(120, wstring16(), quietIfMissing);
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

// Only shipped files: a player's own file is the game's to write, and its
// copy is made at once, so no copy made later from its plain file can
// stand over what the game saved meanwhile.
bool ConfigFile::MayMakeCopyInBackground(const wstring16& plainFound)
{
    return CopyWriter::IsWritingInBackground() && !File::IsInAppData(plainFound);
}

// The copy is made on the writer thread from the plain file, which is read
// now: it holds what the copy will.
bool ConfigFile::ReadPlainWhileCopyIsMade(const wstring16& scrambledName)
{
    CopyWriter::Write([scrambledName, plain = _fileName] {
        if (!Encrypt(scrambledName, plain)) {
            Debug log(u"ConfigFile");
            log.DebugVar2(0, u"SCRAMBLED COPY %ls CANNOT BE WRITTEN", scrambledName.c_str());
        }
    });
    return true;
}

// The size check, the restore and (in Flush) the backup all act on the one
// copy that is read and written: the application-data copy once it exists.
// A scrambled copy must also pass its check; one that does not is never
// read while something better exists: its backup, else the plain file it
// is made from.
ConfigFile::Loaded ConfigFile::ReadScrambled(const wstring16& path, bool quietIfMissing)
{
    const wstring16 target = File::AppDataPath(path);
    const wstring16 found = File::Exists(target) ? target : path;
    Loaded copy = Load(found, true);
    if (IsWholeCopy(copy)) {
        return copy;
    }
    if (!copy.opened) {
        if (!quietIfMissing) {
            DebugVar2(0, u"MISSING FILE %ls", found.c_str());
        }
    } else if (TooSmall(copy.size)) {
        DebugVar2(0, u"EMPTY, TRUNCATED OR CORRUPT FILE? %ls size %d", found.c_str(), static_cast<int>(copy.size));
    } else {
        DebugVar2(0, u"TRUNCATED OR CORRUPT FILE? %ls fails its check", found.c_str());
    }
    if (!_disableCfgBackupGeneration) {
        for (const wstring16& backup : {target + u"b", path + u"b"}) {
            Loaded saved = Load(backup, true);
            if (!saved.opened) {
                continue;
            }
            if (!IsWholeCopy(saved)) {
                DebugVar2(0, u"BACKUP %ls FAILS ITS CHECK TOO", backup.c_str());
                continue;
            }
            return Restore(saved, target);
        }
    }
    const wstring16 plain = File::ReadPath(_fileName);
    if (File::Exists(plain)) {
        DebugVar2(0, u"MAKING %ls AGAIN FROM %ls", target.c_str(), plain.c_str());
        if (File::IsInAppData(target) && Encrypt(path, _fileName)) {
            Loaded made = Load(target, true);
            if (IsWholeCopy(made)) {
                return made;
            }
        }
        DebugVar2(0, u"SCRAMBLED COPY %ls CANNOT BE WRITTEN, READING %ls", target.c_str(), plain.c_str());
        return Load(plain, false);
    }
    // Nothing better exists: what is left of the copy is read rather than
    // lost, and the next save writes it whole again.
    if (copy.opened && copy.size > 0) {
        DebugVar2(0, u"NO WHOLE COPY OF %ls: READING WHAT IS LEFT OF IT", found.c_str());
    }
    return copy;
}

ConfigFile::Loaded ConfigFile::ReadPlain(const wstring16& path, bool quietIfMissing)
{
    const wstring16 target = File::AppDataPath(path);
    const wstring16 found = File::Exists(target) ? target : path;
    if (_disableCfgBackupGeneration) {
        return Load(found, false);
    }
    if (File::Exists(found)) {
        const long size = File::FileSize(found);
        if (!TooSmall(size)) {
            return Load(found, false);
        }
        DebugVar2(0, u"EMPTY, TRUNCATED OR CORRUPT FILE? %ls size %d", found.c_str(), static_cast<int>(size));
    } else if (!quietIfMissing) {
        DebugVar2(0, u"MISSING FILE %ls", found.c_str());
    }
    for (const wstring16& backup : {target + u"b", found + u"b"}) {
        if (File::Exists(backup) && !TooSmall(File::FileSize(backup))) {
            return Restore(Load(backup, false), target);
        }
    }
    // The copy the program wrote is lost and has no backup: the first
    // values, beside the game, are read instead of nothing.
    if (found == target && target != path && File::Exists(path) && !TooSmall(File::FileSize(path))) {
        DebugVar2(0, u"READING %ls BESIDE THE GAME INSTEAD", path.c_str());
        return Load(path, false);
    }
    return Load(found, false);
}

ConfigFile::Loaded ConfigFile::Restore(Loaded backup, const wstring16& target)
{
    DebugVar2(0, u"BACKUP FOUND %ls RESTORING %ls", backup.path.c_str(), target.c_str());
    File::CreateFolderChain(File::SplitPath(target));
    if (File::Copy(backup.path, target)) {
        backup.path = target;
    } else {
        // The backup itself is read, so what it holds is not lost.
        DebugVar2(0, u"RESTORE FAILED!");
    }
    return backup;
}

void ConfigFile::Parse(const Loaded& text)
{
    wstring16 section;
    wstring16 unscrambled;
    int skipped = 0;
    int firstSkipped = 0;
    for (size_t index = 0; index < text.lines.size(); ++index) {
        if (text.scrambled) {
            unscrambled = DecryptLine(text.lines[index], static_cast<int>(index));
        }
        if (!ParseLine(text.scrambled ? unscrambled : text.lines[index], section) && skipped++ == 0) {
            firstSkipped = static_cast<int>(index) + 1;
        }
    }
    _damagedLines = skipped;
    if (skipped > 0) {
        // One line for the whole file: a damaged file says so even when the
        // object is not verbose, without a line for each piece of it.
        DebugVar2(0, u"%ls: %d lines are neither sections nor keys and were skipped (the first is line %d)",
                  _fileName.c_str(), skipped, firstSkipped);
        Debug::TellUser(_fileName + u" is damaged: " + AsciiTo16(std::to_string(skipped)) +
                        u" of its lines could not be read.");
    }
}

bool ConfigFile::ParseLine(const wstring16& line, wstring16& section)
{
    if (line.empty() || line[0] == u'#' || line[0] == u';') {
        return true;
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
        return true;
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
        _orderedValid = false;
    } else if (_keepBareLines && n > 0) {
        wstring16 bare = line.substr(0, n);
        _entries.insert_or_assign(section + u"/" + bare, MultiType(bare));
        _orderedValid = false;
    } else if (line.find_first_not_of(u" \t", 0) < n) {
        if (IsVerbose()) {
            DebugVar2(-1, u"%ls", (u"Bad line: " + line.substr(0, n) + u" in " + _fileName).c_str());
        }
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- writing

void ConfigFile::Write(const wstring16& section, const wstring16& key, const wstring16& value)
{
    if (_entries.insert_or_assign(section + u"/" + key, MultiType(value)).second) {
        _orderedValid = false;
    }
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
    if (_entries.erase(EntryName(section, key)) > 0) {
        _orderedValid = false;
    }
    _changed = true;
    InitAllowFlushes();
}

void ConfigFile::DeleteSection(const wstring16& section)
{
    if (!_entries.empty()) {
        _changed = true;
    }
    const wstring16 prefix = section + u"/";
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->first.compare(0, prefix.size(), prefix) == 0) {
            it = _entries.erase(it);
            _orderedValid = false;
        } else {
            ++it;
        }
    }
    InitAllowFlushes();
}

std::vector<wstring16> ConfigFile::GetKeysInSection(const wstring16& section) const
{
    // In ascending key order (16-bit code units: "b10" before "b2"),
    // whatever order the file lists them in. Data whose order matters names
    // its keys so that this order is the intended one.
    std::vector<wstring16> keys;
    const wstring16 prefix = section + u"/";
    const auto range = StartingWith(prefix);
    for (auto it = range.first; it != range.second; ++it) {
        keys.push_back((*it)->first.substr(prefix.size()));
    }
    return keys;
}

std::vector<wstring16> ConfigFile::GetSectionsThatStartWith(const wstring16& prefix) const
{
    std::vector<wstring16> sections;
    const auto range = StartingWith(prefix);
    for (auto it = range.first; it != range.second; ++it) {
        sections.push_back((*it)->first.substr(0, (*it)->first.find(u'/')));
    }
    return sections;
}

const ConfigFile::OrderedEntries& ConfigFile::GetEntries() const
{
    std::lock_guard<std::mutex> hold(_orderedLock);
    if (!_orderedValid) {
        _ordered.clear();
        _ordered.reserve(_entries.size());
        for (const Entry& entry : _entries) {
            _ordered.push_back(&entry);
        }
        std::sort(_ordered.begin(), _ordered.end(),
                  [](const Entry* a, const Entry* b) { return a->first < b->first; });
        _orderedValid = true;
    }
    return _ordered;
}

std::pair<ConfigFile::OrderedEntries::const_iterator, ConfigFile::OrderedEntries::const_iterator>
ConfigFile::StartingWith(const wstring16& prefix) const
{
    const OrderedEntries& ordered = GetEntries();
    const auto first = std::lower_bound(ordered.begin(), ordered.end(), prefix,
                                        [](const Entry* e, const wstring16& p) { return e->first < p; });
    const auto last = std::partition_point(first, ordered.end(), [&prefix](const Entry* e) {
        return e->first.compare(0, prefix.size(), prefix) == 0;
    });
    return {first, last};
}

bool ConfigFile::ValueExists(const wstring16& section, const wstring16& key) const
{
    return _entries.count(EntryName(section, key)) > 0;
}

MultiType ConfigFile::StoredValue(const wstring16& section, const wstring16& key, const MultiType& def) const
{
    const auto it = _entries.find(EntryName(section, key));
    return it == _entries.end() ? def : it->second;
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
    // The switch is the file's own: only its own [Defines] can forbid it to
    // be saved. Through the ordinary lookup every file would take the
    // globals file's ALLOW_FLUSHES=0, which only keeps the globals file
    // itself from being written over, and the settings would never be saved.
    _flushesAllowed = !ValueExists(u"Defines", u"ALLOW_FLUSHES") ||
                      static_cast<double>(Find(u"Defines", u"ALLOW_FLUSHES")) != 0;
    _flushDecided = true;
}

wstring16 ConfigFile::WrittenText(Encoding encoding) const
{
    const bool scrambled = _scramble && !_plainOnly;
    wstring16 text;
    std::vector<wstring16> lines;
    wstring16 previous;
    for (const Entry* entry : GetEntries()) {
        size_t slash = entry->first.find(u'/');
        wstring16 section = entry->first.substr(0, slash);
        wstring16 key = slash == wstring16::npos ? wstring16() : entry->first.substr(slash + 1);
        wstring16 line = key + u"=" + entry->second.Text();
        if (scrambled) {
            // Every line counts in the index that keys the scrambling, the
            // empty one before a section header too.
            if (section != previous) {
                lines.emplace_back();
                lines.push_back(EncryptLine(u"[" + section + u"]", static_cast<int>(lines.size())));
            }
            lines.push_back(EncryptLine(line, static_cast<int>(lines.size())));
        } else {
            if (section != previous) {
                text += u"\n[" + section + u"]\r\n";
            }
            text += line + u"\r\n";
        }
        previous = section;
    }
    return scrambled ? ScrambledCopy::Seal(lines, encoding) : text;
}

// The new contents go to a temporary file beside the old one; only when it
// is complete and on the disk does the old file become the backup and the
// new one take its name, so a crash or a full disk never loses the file.
namespace {

// The per-user files whose saves the copy writer still holds, by path, so
// that reading one of them waits for what was saved. Never freed: a write
// may still end while the program's statics go.
// A file whose last save there failed stays named in failed until one
// succeeds, so that the next save of it reports the failure.
// The text of the last save of each of them is kept with its encoding
// until its last save is written: a read meanwhile takes it from there.
struct PendingText {
    Encoding encoding = kEncodingNone;
    std::shared_ptr<const wstring16> text;
};

struct PendingSaves {
    std::mutex mutex;
    std::multiset<wstring16> paths;
    std::map<wstring16, PendingText> latest;
    std::set<wstring16> failed;
};

PendingSaves& Pending()
{
    static PendingSaves* pending = new PendingSaves();
    return *pending;
}

bool IsSavePending(const wstring16& path)
{
    std::lock_guard<std::mutex> lock(Pending().mutex);
    return Pending().paths.count(path) > 0;
}

PendingText PendingSave(const wstring16& path)
{
    std::lock_guard<std::mutex> lock(Pending().mutex);
    const auto it = Pending().latest.find(path);
    return it == Pending().latest.end() ? PendingText() : it->second;
}

}  // namespace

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
    // A copy of the file as read that the writer was given to make cannot
    // stand over this save: the writer writes in the order given, and one
    // turned off has written what it was given.
    const Encoding encoding = _encodingRead == kEncodingNone ? kEncoding8Bit : _encodingRead;
    const bool backup = !_disableCfgBackupGeneration;
    if (CopyWriter::IsWritingInBackground()) {
        // The values are taken now; the writing, the backup and the wait
        // for the disk are the writer thread's, in the order of the saves.
        // A save that failed there is told by the next one (it writes the
        // whole file again), since the saver has gone on by then.
        bool failedBefore = false;
        auto text = std::make_shared<const wstring16>(WrittenText(encoding));
        {
            std::lock_guard<std::mutex> lock(Pending().mutex);
            Pending().paths.insert(target);
            Pending().latest[target] = PendingText{encoding, text};
            failedBefore = Pending().failed.count(target) > 0;
        }
        CopyWriter::Write([path, target, encoding, backup, text] {
            const bool saved = Save(path, target, encoding, *text, backup);
            std::lock_guard<std::mutex> lock(Pending().mutex);
            Pending().paths.erase(Pending().paths.find(target));
            if (Pending().paths.count(target) == 0) {
                Pending().latest.erase(target);
            }
            if (saved) {
                Pending().failed.erase(target);
            } else {
                Pending().failed.insert(target);
            }
        });
        _changed = false;
        return !failedBefore;
    }
    if (!Save(path, target, encoding, WrittenText(encoding), backup)) {
        return false;
    }
    _changed = false;
    return true;
}

bool ConfigFile::Save(const wstring16& path, const wstring16& target, Encoding encoding, const wstring16& text,
                      bool backup)
{
    OutputFile out(path, kEncryptionOff, encoding);
    bool ok = out.OpenReplacing();
    if (ok) {
        ok = text.empty() || out.Write(text.data(), text.size()) > 0;
        // Closed first, so that a full disk shows before the backup is made.
        out.Close();
        ok = ok && !out.HadWriteError();
    }
    if (ok && backup && File::Exists(target) && !File::Copy(target, target + u"b")) {
        Debug(u"ConfigFile").DebugVar2(0, u"BACKUP OF %ls FAILED", target.c_str());
    }
    if (!ok || !out.Commit()) {
        Debug(u"ConfigFile").DebugVar2(-1, u"COULD NOT SAVE %ls", target.c_str());
        return false;
    }
    return true;
}

bool ConfigFile::ReadPendingSave()
{
    const bool scrambled = _scramble && !_plainOnly;
    const wstring16 target = File::AppDataPath(scrambled ? _fileName + u"e" : _fileName);
    const PendingText pending = PendingSave(target);
    if (!pending.text) {
        return false;
    }
    Loaded text;
    text.path = target;
    text.opened = true;
    text.scrambled = scrambled;
    text.encoding = pending.encoding;
    text.size = static_cast<long>(pending.text->size());
    text.lines = ScrambledCopy::LinesAsRead(*pending.text, pending.encoding);
    // Sealed by the save itself; the check takes the seal off.
    if (scrambled && !ScrambledCopy::Open(text.lines, &text.madeOfCutFile)) {
        return false;
    }
    Take(text, _mayBeMissing);
    return true;
}

bool ConfigFile::AwaitSave(const wstring16& fileName)
{
    for (const wstring16& name : {fileName, fileName + u"e"}) {
        if (IsSavePending(File::AppDataPath(name))) {
            CopyWriter::Drain();
            return true;
        }
    }
    return false;
}

bool ConfigFile::Encrypt(const wstring16& scrambledName, const wstring16& plainName)
{
    // Something that is no readable file (a folder, say) makes no copy.
    InputFile in(plainName, kEncryptionOff, kModeText);
    if (!File::Exists(File::ReadPath(plainName)) || !in.Open()) {
        return false;
    }
    // A shipped file cut short makes a copy that says so; a player's own
    // plain file is judged where it is read.
    const bool cut = EndsMidLine(in) && !File::IsInAppData(File::ReadPath(plainName));
    std::vector<wstring16> lines;
    wstring16 line;
    while (in.ReadLine(line)) {
        lines.push_back(EncryptLine(line, static_cast<int>(lines.size())));
    }
    OutputFile out(scrambledName, kEncryptionOff, in.GetEncoding());
    if (!out.OpenReplacing()) {
        return false;
    }
    const wstring16 text = ScrambledCopy::Seal(lines, in.GetEncoding(), cut);
    return out.Write(text.data(), text.size()) > 0 && out.Commit();
}

wstring16 ConfigFile::EncryptLine(const wstring16& line, int index)
{
    return ScrambledCopy::EncryptLine(line, index);
}

wstring16 ConfigFile::DecryptLine(const wstring16& line, int index)
{
    return ScrambledCopy::DecryptLine(line, index);
}

// ---------------------------------------------------------------- lookups

MultiType ConfigFile::Find(const wstring16& section, const wstring16& key) const
{
    auto it = _entries.find(EntryName(section, key));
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
        it = _entries.find(EntryName(u"globals", key));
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

int ConfigFile::ValueInRange(const wstring16& section, const wstring16& key, int def, int low, int high) const
{
    // The default is the caller's own and passes as it is.
    const double value = static_cast<double>(Value(section, key, def));
    if (value == def || (value >= low && value <= high)) {
        return static_cast<int>(value);
    }
    const int held = std::isnan(value) ? def : value > high ? high : low;
    TellHeld(section, key, TextFormat::Format(u"%.15g", value), TextFormat::Format(u"%d", low),
             TextFormat::Format(u"%d", high), TextFormat::Format(u"%d", held));
    return held;
}

int ConfigFile::ChoiceInRange(const wstring16& section, const wstring16& key, int def, int low, int high) const
{
    const double value = static_cast<double>(Value(section, key, def));
    if (value == def || (value >= low && value <= high)) {
        return static_cast<int>(value);
    }
    TellHeld(section, key, TextFormat::Format(u"%.15g", value), TextFormat::Format(u"%d", low),
             TextFormat::Format(u"%d", high), TextFormat::Format(u"%d", def));
    return def;
}

double ConfigFile::RealInRange(const wstring16& section, const wstring16& key, double def, double low,
                               double high) const
{
    const double value = static_cast<double>(Value(section, key, def));
    if (value == def || (value >= low && value <= high)) {
        return value;
    }
    const double held = std::isnan(value) ? def : value > high ? high : low;
    TellHeld(section, key, TextFormat::Format(u"%.15g", value), TextFormat::Format(u"%.15g", low),
             TextFormat::Format(u"%.15g", high), TextFormat::Format(u"%g", held));
    return held;
}

Pt ConfigFile::PointInRange(const wstring16& section, const wstring16& key, const Pt& def, int low, int high) const
{
    const Pt value = ValueAsPoint(section, key, def);
    if (value == def || (value.x >= low && value.x <= high && value.y >= low && value.y <= high)) {
        return value;
    }
    const Pt held(std::clamp(value.x, low, high), std::clamp(value.y, low, high));
    TellHeld(section, key, TextFormat::Format(u"%d,%d", value.x, value.y), TextFormat::Format(u"%d", low),
             TextFormat::Format(u"%d", high), TextFormat::Format(u"%d,%d", held.x, held.y));
    return held;
}

Pt ConfigFile::PointInRange(const wstring16& section, const wstring16& key, const Pt& def, const Pt& low,
                            const Pt& high) const
{
    const Pt value = ValueAsPoint(section, key, def);
    if (value == def || (value.x >= low.x && value.x <= high.x && value.y >= low.y && value.y <= high.y)) {
        return value;
    }
    const Pt held(std::clamp(value.x, low.x, std::max(low.x, high.x)), std::clamp(value.y, low.y, std::max(low.y, high.y)));
    TellHeld(section, key, TextFormat::Format(u"%d,%d", value.x, value.y), TextFormat::Format(u"%d,%d", low.x, low.y),
             TextFormat::Format(u"%d,%d", high.x, high.y), TextFormat::Format(u"%d,%d", held.x, held.y));
    return held;
}

void ConfigFile::TellHeld(const wstring16& section, const wstring16& key, const wstring16& value,
                          const wstring16& low, const wstring16& high, const wstring16& held) const
{
    const wstring16 text =
        TextFormat::Format(u"%ls [%ls] %ls=%ls is outside %ls to %ls; %ls is used.", _fileName.c_str(), section.c_str(),
                           key.c_str(), value.c_str(), low.c_str(), high.c_str(), held.c_str());
    const_cast<ConfigFile*>(this)->DebugVar2(0, u"%ls", text.c_str());
    Debug::TellUser(text);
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
    const wstring16 name = u"cfg/Enums.cfg";
    InputFile in(name, kEncryptionOff, kModeText);
    if (!in.Open()) {
        // Every <NAME> of the enumerations will read as undefined.
        const bool present = File::Present(File::AppDataPath(name)) || File::Present(name);
        const wstring16 what = name + (present ? u" could not be read." : u" could not be found.");
        Debug log(u"ConfigFile");
        log.DebugVar2(-1, u"%ls Its names are not defined.", what.c_str());
        Debug::TellUser(what);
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
