// Debug is the base of nearly every object of the engine and the game: a
// debug name, a process-unique id, a log level and a debug flag, and the
// logging calls that write the one process-wide log "debug.txt". A live-object
// table keeps the name of every object not yet destroyed; at exit it becomes
// the leak report. The log exists only once _allowDebugDotText is set.
#pragma once

#include <cstdarg>
#include <string>

#include "core/Text.h"

class LogFile;
class Rectangle;

class Debug {
public:
    Debug();
    explicit Debug(const wstring16& name);
    virtual ~Debug();

    Debug(const Debug& other);
    Debug& operator=(const Debug& other);

    // Called with the formatted text after each line logged through DebugVar2.
    virtual void DebugFinal(const wstring16& text);
    // One line naming the engine, written into the start banner.
    virtual wstring16 GetBannerText() const;

    void SetName(const wstring16& name);
    const wstring16& GetName() const { return _name; }
    void SetShortName(const wstring16& name) { _shortName = name; }
    const wstring16& GetShortName() const { return _shortName; }
    void SetPos(const wstring16& pos) { _pos = pos; }
    void SetSize(const wstring16& size) { _size = size; }
    void SetId(const wstring16& id) { _idText = id; }
    wstring16 GetFullName() const;
    int GetObjectId() const { return _objectId; }

    void SetLogLevel(int level);
    int GetLogLevel() const;
    void SetDebugFlag(bool on);
    bool GetDebugFlag() const;
    bool IsVerbose() const { return _verbose; }

    void DebugOn(bool global);
    void DebugOff(bool global);

    // The main logging call. Negative codes are errors (-2 a caught
    // exception), 0 a plain message, positive codes a verbosity level logged
    // only below the object's log level.
    void DebugVar2(int code, const char16* format, ...);
    void DebugVar2V(int code, const char16* format, va_list args);
    void DebugOut(const wstring16& text);
    void DebugOut(const wstring16& text, int value);
    void DebugOut(const wstring16& text, const wstring16& more);
    void DebugRaw(const wstring16& text);
    // "text - x, y, w, h" at the code's level, only while the object is verbose.
    void DebugRect(int code, const wstring16& text, const Rectangle& rect);
    // Records a source position for the next error line.
    void DebugSet(const char* file, int line);
    void DebugInit();

    // Conversions by the low byte; widening extends the sign, so narrowing
    // back restores the bytes. The pointers stay valid until the next call
    // on the same object.
    const char16* C2W(const char* text);
    const char* W2C(const char16* text);
    static std::string WS2S(const wstring16& text);
    static wstring16 S2WS(const std::string& text);
    static wstring16 SPN(const wstring16& text, int n);

    static void CloseDebugFile();
    static void DebugCatch(const wstring16& text);
    static void DebugFlush();
    static void SetProductVersion(const wstring16& v);
    static void SetProductName(const wstring16& v);
    static void SetProductNameShort(const wstring16& v);
    static void SetProductDistributor(const wstring16& v);
    static wstring16 GetProductVersion();
    static wstring16 GetProductName();
    static wstring16 GetProductNameShort();
    static wstring16 GetProductDistributor();
    static wstring16 GetEngineVersion();
    static void UseDebugVar(bool verbose);
    static void ForceDebugOn();
    static bool ShowFastFailure(bool on);
    static void WriteSemaphoreFile(const wstring16& path);
    static bool FileExists(const wstring16& path);
    // Whether the process-wide log is open (tests and the framework ask).
    static bool HasLog();
    // While on, errors and messages logged before the log exists are kept
    // (a bounded number), and go into the log when it opens; turning it off
    // opens the log if it is allowed and writes them there, else drops them.
    // The start-up keeps what it logs before the settings say whether there
    // is a log at all.
    static void KeepEarlyLines(bool on);
    // One line on standard error, for what the player must hear of even
    // without a log: a data file missing, unreadable or damaged. The same
    // text is said once a run.
    static void TellUser(const wstring16& text);
    static LogFile* GetLog();
    // Next id to be handed out; tests use it to check the id wrap.
    static int GetNextId();
    static void SetNextIdForTest(int next);

    // Whether the log may be written at all (the settings' debug key).
    static bool DebugDotTextAllowed() { return _allowDebugDotText; }
    static void AllowDebugDotText(bool on) { _allowDebugDotText = on; }

private:
    void Construct(const wstring16& name);
    bool ShouldLog(int code) const;
    bool LogAllowedIgnoringLevel() const;
    // The object's own switches and the global one allow it to log.
    bool ObjectMayLog() const;

    int _logLevel = 0;
    bool _forced = false;
    bool _verbose = false;
    std::string _narrow;        // last result of W2C
    wstring16 _wide;            // last result of C2W
    wstring16 _name;
    wstring16 _pos;
    wstring16 _size;
    wstring16 _idText;
    wstring16 _sourceFile;      // set by DebugSet
    wstring16 _shortName;
    int _sourceLine = 0;        // 0: no pending source position
    int _objectId = 0;
    bool _debugFlag = true;

    static bool _allowDebugDotText;
};
