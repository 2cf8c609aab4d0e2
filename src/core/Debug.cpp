/*
 * Gives each object its id and its entry in the live table, and writes the lines of all objects to
 * one shared log. The constructors go through Construct, which takes the defaults from the
 * process-wide LogState and opens the log once it is allowed. Formatted lines meet in DebugVar2V,
 * which drops a line, keeps it for a log not open yet, or writes it. CloseDebugFile reports the
 * objects still in the table and then closes the log, so it belongs at the end of a run.
 */
#include "core/Debug.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "core/File.h"
#include "core/LogFile.h"
#include "core/Rectangle.h"
#include "core/TextFormat.h"

namespace {

constexpr int kLastId = 99998;   // ids wrap to kWrapId after this one
constexpr int kWrapId = 999;

// Process-wide state of the log. The mutex is recursive because the logging
// path takes it again while it is held (construction logs the log's opening).
struct LogState {
    std::recursive_mutex mutex;
    std::unique_ptr<LogFile> log;
    int nextId = 0;
    // The names of the live objects by id (ids 0 to 99998). Only live ids
    // have an entry: a table of every id would hold 100000 empty strings,
    // 3 MB, for the few thousand objects alive at a time.
    std::map<int, wstring16> liveObjects;
    bool logSwitch = true;
    bool verboseDefault = false;
    bool pendingForce = false;
    bool fastFailure = false;
    bool keepEarly = false;
    std::vector<std::pair<int, wstring16>> early;   // code and text, kept until the log opens
    std::set<wstring16> told;                       // what standard error already said
    wstring16 version = u"Unknown";
    wstring16 name = u"Unknown";
    wstring16 shortName = u"Unknown";
    wstring16 distributor = u"Tolv";
};

LogState& State()
{
    // Never destroyed: objects with static storage may log during exit.
    static LogState* state = new LogState();
    return *state;
}

const wstring16 kEngineVersion = u"2.033";
// Once this many lines are kept, later ones are dropped, so the earliest messages of the start-up
// are the ones that survive.
constexpr size_t kMaxEarlyLines = 200;

// Opens the log when it is allowed and not open yet; true when this call
// opened it. The caller holds the mutex.
bool OpenLogIfAllowed(LogState& s)
{
    if (s.log || !Debug::DebugDotTextAllowed()) {
        return false;
    }
    s.log = std::make_unique<LogFile>(u"debug.txt", false);
    // The kept lines already carry the name of their object, so they are written as they are; the
    // code only chooses between an error line and a plain one.
    for (const auto& line : s.early) {
        if (line.first < 0) {
            s.log->ErrLine(line.first, line.second);
        } else {
            s.log->OutLine(line.second);
        }
    }
    s.early.clear();
    return true;
}

}  // namespace

bool Debug::_allowDebugDotText = false;

Debug::Debug()
{
    Construct(wstring16());
}

Debug::Debug(const wstring16& name)
{
    Construct(name);
}

// A copy is a new object with its own id: it takes over the name only, while the short name, log
// level and flags start from the defaults.
Debug::Debug(const Debug& other)
{
    Construct(other._name);
}

Debug& Debug::operator=(const Debug& other)
{
    if (this != &other) {
        SetName(other._name);
        _shortName = other._shortName;
    }
    return *this;
}

void Debug::Construct(const wstring16& name)
{
    LogState& s = State();
    bool created = false;
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        _verbose = s.verboseDefault;
        created = OpenLogIfAllowed(s);
        _name = name;
        _sourceLine = 0;
        // The request made by ForceDebugOn is used up here, so it forces exactly one object, the
        // next one constructed.
        _forced = s.pendingForce;
        s.pendingForce = false;
        // Ids 0 to 99998 are handed out in turn. When nextId is 99999 the object gets 999 and
        // nextId becomes 1000, so the ids below 999 are not given a second time.
        _objectId = s.nextId > kLastId ? kWrapId : s.nextId;
        s.nextId = _objectId + 1;
        s.liveObjects[_objectId] = name.empty() ? wstring16(u"noname") : name;
        _idText = AsciiTo16(std::to_string(_objectId));
        _logLevel = 0;
        _debugFlag = true;
    }
    // Logging has to wait until the name, level and flags above are set. The line has code 1 and
    // the level is 0, so ShouldLog passes it only for a forced object.
    if (created) {
        const LogFile* log = s.log.get();
        DebugVar2(1, u"%ls %lsopened.", File::FromNative(log->GetOpenedPath()).c_str(), log->IsOpened() ? u"" : u"not ");
    }
}

Debug::~Debug()
{
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.liveObjects.erase(_objectId);
}

void Debug::DebugFinal(const wstring16&)
{
}

wstring16 Debug::GetBannerText() const
{
    return u"Orbelvane 2D engine on SDL 1.2";
}

void Debug::SetName(const wstring16& name)
{
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    _name = name;
    // The table follows each renaming, so the report at the exit shows the latest name. "noname"
    // stands in the table only; _name itself stays empty.
    s.liveObjects[_objectId] = name.empty() ? wstring16(u"noname") : name;
}

wstring16 Debug::GetFullName() const
{
    // A short name replaces all the other parts. Without one, an object "CpuCheck" with id 12 and
    // neither position nor size gives "(CpuCheck:::12)".
    if (!_shortName.empty()) {
        return u"(" + _shortName + u")";
    }
    return u"(" + _name + u":" + _pos + u":" + _size + u":" + _idText + u")";
}

void Debug::SetLogLevel(int level)
{
    std::lock_guard<std::recursive_mutex> lock(State().mutex);
    _logLevel = level;
}

int Debug::GetLogLevel() const
{
    std::lock_guard<std::recursive_mutex> lock(State().mutex);
    return _logLevel;
}

void Debug::SetDebugFlag(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(State().mutex);
    _debugFlag = on;
}

bool Debug::GetDebugFlag() const
{
    std::lock_guard<std::recursive_mutex> lock(State().mutex);
    return _debugFlag;
}

void Debug::DebugOn(bool global)
{
    SetDebugFlag(true);
    if (global) {
        std::lock_guard<std::recursive_mutex> lock(State().mutex);
        State().logSwitch = true;
    }
}

void Debug::DebugOff(bool global)
{
    SetDebugFlag(false);
    if (global) {
        std::lock_guard<std::recursive_mutex> lock(State().mutex);
        State().logSwitch = false;
    }
}

bool Debug::LogAllowedIgnoringLevel() const
{
    return State().log != nullptr && ObjectMayLog();
}

bool Debug::ObjectMayLog() const
{
    // Forcing overrides both the global switch and the object's own flag; otherwise both must be
    // on.
    return _forced || (State().logSwitch && _debugFlag);
}

bool Debug::ShouldLog(int code) const
{
    // At log level 3 the codes 1 and 2 pass and 3 does not. Zero and negative codes ignore the
    // level, and so does a forced object.
    if (!_forced && code > 0 && code >= _logLevel) {
        return false;
    }
    return LogAllowedIgnoringLevel();
}

void Debug::DebugVar2(int code, const char16* format, ...)
{
    va_list args;
    va_start(args, format);
    DebugVar2V(code, format, args);
    va_end(args);
}

void Debug::DebugVar2V(int code, const char16* format, va_list args)
{
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // A line is kept only while there is no log, and only an error or a plain message: verbose
    // lines with positive codes are lost until the log opens.
    const bool keep = !s.log && s.keepEarly && code <= 0 && ObjectMayLog() && s.early.size() < kMaxEarlyLines;
    if (!keep && !ShouldLog(code)) {
        return;
    }
    wstring16 text;
    // The position given to DebugSet serves one error. Setting the line to 0 uses it up, while
    // plain messages and dropped lines leave it waiting.
    if (code < 0 && _sourceLine != 0) {
        text = u"\n\n" + TextFormat::Format(u"----> Code: %d   File: %ls   Line: %d", code,
                                            _sourceFile.c_str(), _sourceLine)
             + u"\n\n***Error***      ";
        _sourceLine = 0;
    }
    text += TextFormat::FormatV(format, args);
    if (keep) {
        s.early.emplace_back(code, GetFullName() + u": " + text);
        // A kept line ends here, so DebugFinal does not hear of it, not even when the line is
        // written into the log later.
        return;
    }
    if (code < 0) {
        // After ShowFastFailure(true), a logged error makes the next call of ShowFastFailure
        // return false.
        s.fastFailure = false;
        s.log->ErrLine(code, GetFullName() + u": " + text);
    } else {
        s.log->OutLine(GetFullName() + u": " + text);
    }
    // An override runs with the mutex held. It may log through another object, as the mutex is
    // recursive, but DebugVar2 on the same object would lead straight back here.
    DebugFinal(text);
}

void Debug::DebugOut(const wstring16& text)
{
    std::lock_guard<std::recursive_mutex> lock(State().mutex);
    // The text is written as given, so a percent sign in it is harmless. The log level is not
    // asked, nothing is kept for a later log and DebugFinal is not called.
    if (LogAllowedIgnoringLevel()) {
        State().log->OutLine(GetFullName() + u": " + text);
    }
}

void Debug::DebugOut(const wstring16& text, int value)
{
    DebugOut(TextFormat::Format(u"%ls %d", text.c_str(), value));
}

void Debug::DebugOut(const wstring16& text, const wstring16& more)
{
    DebugOut(text + u" " + more);
}

void Debug::DebugRect(int code, const wstring16& text, const Rectangle& rect)
{
    // Being verbose is not enough: the code must still pass the log level in DebugVar2.
    if (_verbose) {
        DebugVar2(code, u"%ls - %d, %d, %d, %d", text.c_str(), rect.x, rect.y, rect.w, rect.h);
    }
}

void Debug::DebugRaw(const wstring16& text)
{
    std::lock_guard<std::recursive_mutex> lock(State().mutex);
    // Neither the object's switches nor the global one are asked and no name is put in front, so
    // the start banner appears even for an object that is switched off.
    if (State().log) {
        State().log->OutLine(text);
    }
}

void Debug::DebugSet(const char* file, int line)
{
    _sourceFile = S2WS(file ? file : "");
    _sourceLine = line;
}

void Debug::DebugInit()
{
    DebugRaw(wstring16(50, u'-'));
    DebugRaw(GetBannerText());
    DebugRaw(TextFormat::Format(u"Framework version: %ls", kEngineVersion.c_str()));
    DebugRaw(TextFormat::Format(u"%ls Version: %ls (%ls)", GetProductName().c_str(),
                                GetProductVersion().c_str(), GetProductDistributor().c_str()));
    DebugRaw(wstring16(49, u'-'));
}

const char16* Debug::C2W(const char* text)
{
    if (!text) {
        return nullptr;
    }
    _wide = S2WS(text);
    return _wide.c_str();
}

const char* Debug::W2C(const char16* text)
{
    if (!text) {
        return nullptr;
    }
    _narrow = WS2S(text);
    return _narrow.c_str();
}

std::string Debug::WS2S(const wstring16& text)
{
    std::string out;
    out.reserve(text.size());
    // Only the low byte survives: 0xFFE9, which S2WS makes of the byte 0xE9, narrows back to 0xE9,
    // but 0x20AC becomes 0xAC.
    for (char16 c : text) {
        out.push_back(static_cast<char>(c & 0xFF));
    }
    return out;
}

wstring16 Debug::S2WS(const std::string& text)
{
    wstring16 out;
    out.reserve(text.size());
    for (char c : text) {
        // Sign extension: 0x80..0xFF become 0xFF80..0xFFFF.
        out.push_back(static_cast<char16>(static_cast<short>(static_cast<signed char>(c))));
    }
    return out;
}

wstring16 Debug::SPN(const wstring16& text, int n)
{
    return TextFormat::Format(u"%ls%d", text.c_str(), n);
}

void Debug::CloseDebugFile()
{
    LogState& s = State();
    { Debug profile(u"Debug using DumpProfile"); }
    // The reporter's own id bounds the search below, which keeps the reporter out of its report.
    // Being an object too, it opens the log if that is allowed and has not happened yet.
    auto reporter = std::make_unique<Debug>(u"Debug using DebugVar2");
    int count = 0;
    std::vector<std::pair<int, wstring16>> left;
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        // The names are copied under the lock and logged after it. If the reporter has id 11, ids
        // 4 to 10 are looked at; the first three ids and id 3 are passed over.
        for (auto it = s.liveObjects.lower_bound(4); it != s.liveObjects.end() && it->first < reporter->GetObjectId();
             ++it)
            left.push_back(*it);
    }
    for (const auto& [id, name] : left) {
        reporter->DebugVar2(0, u"Object Not Cleaned UP: %d-%ls", id, name.c_str());
        ++count;
    }
    if (count > 0) {
        reporter->DebugVar2(0, u"You Left %d objects not cleaned up - out of %d objects used", count,
                            s.nextId - 3);
    } else {
        reporter->DebugVar2(0, u"Total objects used - %d", s.nextId - 3);
    }
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        // An object constructed after this opens the log again as long as it is still allowed.
        s.log.reset();
        s.early.clear();
    }
}

void Debug::DebugCatch(const wstring16& text)
{
    Debug temp;
    // The text goes in as an argument and not as the format, so percent signs in an exception's
    // message are not read as conversions.
    temp.DebugVar2(-2, u"%ls", text.c_str());
}

void Debug::DebugFlush()
{
    std::lock_guard<std::recursive_mutex> lock(State().mutex);
    if (State().log) {
        State().log->Flush();
    }
}

void Debug::SetProductVersion(const wstring16& v) { State().version = v; }
void Debug::SetProductName(const wstring16& v) { State().name = v; }
void Debug::SetProductNameShort(const wstring16& v) { State().shortName = v; }
void Debug::SetProductDistributor(const wstring16& v) { State().distributor = v; }
wstring16 Debug::GetProductVersion() { return State().version; }
wstring16 Debug::GetProductName() { return State().name; }
wstring16 Debug::GetProductNameShort() { return State().shortName; }
wstring16 Debug::GetProductDistributor() { return State().distributor; }
wstring16 Debug::GetEngineVersion() { return kEngineVersion; }

void Debug::UseDebugVar(bool verbose)
{
    std::lock_guard<std::recursive_mutex> lock(State().mutex);
    State().verboseDefault = verbose;
}

void Debug::ForceDebugOn()
{
    std::lock_guard<std::recursive_mutex> lock(State().mutex);
    State().pendingForce = true;
}

bool Debug::ShowFastFailure(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(State().mutex);
    bool previous = State().fastFailure;
    State().fastFailure = on;
    return previous;
}

void Debug::WriteSemaphoreFile(const wstring16& path)
{
    OutputFile file(path, kEncryptionOff, kEncoding8Bit, kModeText);
    // A file that cannot be opened is passed over silently; the caller gets no sign of it.
    if (file.OpenW()) {
        file.WriteLine(std::string("1"), true);
    }
}

bool Debug::FileExists(const wstring16& path)
{
    return File::Exists(path);
}

bool Debug::HasLog()
{
    std::lock_guard<std::recursive_mutex> lock(State().mutex);
    return State().log != nullptr;
}

void Debug::KeepEarlyLines(bool on)
{
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.keepEarly = on;
    if (!on) {
        // The log must be opened before the list is cleared, since opening it is what writes the
        // kept lines. The clear then drops them when no log is allowed.
        OpenLogIfAllowed(s);
        s.early.clear();
    }
}

void Debug::TellUser(const wstring16& text)
{
    {
        // A file read again (a font at a second size, a picture remade)
        // is told of once.
        LogState& s = State();
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        // Only exactly the same text counts as told. The lock covers just this test, so writing to
        // standard error does not hold up threads that log.
        if (!s.told.insert(text).second) return;
    }
    std::fprintf(stderr, "%s: %s\n", File::Native(File::GetAppName()).c_str(), File::Native(text).c_str());
    std::fflush(stderr);
}

LogFile* Debug::GetLog()
{
    // The log stays owned by the shared state: the pointer is null before the log opens and must
    // not be used after CloseDebugFile.
    return State().log.get();
}

int Debug::GetNextId()
{
    std::lock_guard<std::recursive_mutex> lock(State().mutex);
    return State().nextId;
}

void Debug::SetNextIdForTest(int next)
{
    std::lock_guard<std::recursive_mutex> lock(State().mutex);
    // With 99998 the next object still gets that id, and the one after it gets 999.
    State().nextId = next;
}
