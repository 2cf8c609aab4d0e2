// One parsed text configuration: sections of key = value lines read once at
// construction into a table by name, looked up with defaults at each call
// site (falling back to the file's globals section, a parent configuration
// and CFG_GLOBALS), changed in memory and written back by Flush, which saves
// through a temporary file and keeps the previous file as its backup. The
// parent is not owned; the registry holds no ownership either.
#pragma once

#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Debug.h"
#include "core/FileEncoding.h"
#include "core/MultiType.h"
#include "core/Color.h"
#include "core/Dimension.h"
#include "core/Pt.h"

class ConfigFile : public Debug {
public:
    // A player's own file (the player list, a progress file) is made with
    // setDamagedAside: a damaged copy of it in the per-user folder is
    // renamed beside itself and said so on standard error, and its other
    // copy or its backup is read instead.
    ConfigFile(const wstring16& name, bool plainOnly = false, bool requireScrambled = false,
               bool quietIfMissing = false, bool keepBareLines = false, bool setDamagedAside = false);
    ConfigFile(const wstring16& name, ConfigFile* parent, bool plainOnly = false, bool requireScrambled = false,
               bool quietIfMissing = false, bool keepBareLines = false, bool setDamagedAside = false);
    ~ConfigFile() override;
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    // Lookups. "DoesNotExist" is what Find gives for a key found nowhere;
    // the default "NoDefault" marks a required value, reported when missing.
    MultiType Find(const wstring16& section, const wstring16& key) const;
    MultiType Value(const wstring16& section, const wstring16& key, const wstring16& def) const;
    MultiType Value(const wstring16& section, const wstring16& key, const char16* def) const;
    MultiType Value(const wstring16& section, const wstring16& key, double def) const;
    MultiType Value(const wstring16& section, const wstring16& key, int def) const;
    bool ValueAsBool(const wstring16& section, const wstring16& key, bool def) const;
    // A whole number held to [low, high]: one outside (or not a number) is
    // told on standard error and logged with the file, section and key, and
    // held to the nearer bound.
    int ValueInRange(const wstring16& section, const wstring16& key, int def, int low, int high) const;
    // The same for a number that picks one of a few ways (a choice, not an
    // amount): one outside [low, high] gives the default, told, since the
    // nearer bound would be another choice than the one meant.
    int ChoiceInRange(const wstring16& section, const wstring16& key, int def, int low, int high) const;
    // A real number held in the same way. For both, "nan" gives the
    // default (told too).
    double RealInRange(const wstring16& section, const wstring16& key, double def, double low, double high) const;
    // A point whose coordinates are each held to [low, high] in the same way.
    Pt PointInRange(const wstring16& section, const wstring16& key, const Pt& def, int low, int high) const;
    // A point held to the rectangle from low to high (each end included),
    // each coordinate to its own bounds: a place that must stay on a screen
    // or inside an area.
    Pt PointInRange(const wstring16& section, const wstring16& key, const Pt& def, const Pt& low,
                    const Pt& high) const;
    Pt ValueAsPoint(const wstring16& section, const wstring16& key, const Pt& def) const;
    Dimension ValueAsDimension(const wstring16& section, const wstring16& key, const Dimension& def) const;
    Color ValueAsColor(const wstring16& section, const wstring16& key, const Color& def) const;
    // This file only: no fallbacks, no rewriting.
    virtual bool ValueExists(const wstring16& section, const wstring16& key) const;
    // The value as this file stores it, or def: no fallbacks and no
    // rewriting, so a text that looks like a display text, a define or a
    // random number reads back as it was written.
    MultiType StoredValue(const wstring16& section, const wstring16& key, const MultiType& def) const;

    // Changes live in memory until Flush.
    void Write(const wstring16& section, const wstring16& key, const wstring16& value);
    void Write(const wstring16& section, const wstring16& key, const char16* value);
    void Write(const wstring16& section, const wstring16& key, int value);
    void Write(const wstring16& section, const wstring16& key, double value);
    void Write(const wstring16& section, const wstring16& key, const Pt& value);
    void Write(const wstring16& section, const wstring16& key, const Dimension& value);
    void Write(const wstring16& section, const wstring16& key, const Color& value);
    void DeleteKey(const wstring16& section, const wstring16& key);
    void DeleteSection(const wstring16& section);
    std::vector<wstring16> GetKeysInSection(const wstring16& section) const;
    std::vector<wstring16> GetSectionsThatStartWith(const wstring16& prefix) const;
    // Writes the file back when it changed and flushes are allowed; true
    // when nothing needed writing or the file was saved.
    // With the copy writer writing in the background, the saving is its
    // own: the values are taken at once, and the writer writes them; a read
    // of the file meanwhile is answered from the text the writer holds, so
    // it reads what was saved without waiting for the disk. A save the
    // writer could not make is told in the log and by the next Flush of
    // the file returning false.
    bool Flush();
    // Waits for the saves of the file (as named to the constructor) the
    // copy writer still holds; true when there were any.
    static bool AwaitSave(const wstring16& fileName);

    virtual void AllowFlushes(bool allow);
    virtual void InitAllowFlushes();
    // Writes the scrambled copy of a plain file; false when the plain file
    // cannot be read or the copy cannot be written.
    static bool Encrypt(const wstring16& scrambledName, const wstring16& plainName);
    static wstring16 EncryptLine(const wstring16& line, int index);
    static wstring16 DecryptLine(const wstring16& line, int index);

    const wstring16& GetFileName() const { return _fileName; }
    const wstring16& GetCfgFileName() const { return _registryName; }
    void SetCfgFileName(const wstring16& name) { _registryName = name; }
    int NumErrors() const { return _errorCount; }
    bool IsChanged() const { return _changed; }
    ConfigFile* GetParent() const { return _parent; }
    void SetParent(ConfigFile* parent) { _parent = parent; }
    Encoding GetEncodingRead() const { return _encodingRead; }
    // The path the last read came from (empty when nothing was read).
    const wstring16& GetPathRead() const { return _pathRead; }
    // How the constructor's read ended, quiet files included: what tells a
    // file that is not there from one that is there but cannot be read.
    enum ReadResult { kReadDone = 0, kReadMissing = 1, kReadUnreadable = 2 };
    ReadResult GetReadResult() const { return _readResult; }
    // Whether the file holds what it is meant to: no line that was neither
    // a section nor a key, nothing its reader found lacking, and some
    // values read from it unless it may be missing and is not there (one
    // made in memory). What the game wrote into it in memory does not
    // count: a missing or emptied file stays not whole. An animation or a
    // scene whose file is not whole is not run at all.
    bool IsWhole() const
    {
        return _damagedLines == 0 && _lacking.empty() && (_valuesRead || (_mayBeMissing && _readResult != kReadDone));
    }
    // A reader that finds the file without something it cannot do without
    // (a state, a cue point, a button) says so: standard error names the
    // file and what it lacks, once, and from then on the file is not whole,
    // so every reader takes it as a missing one.
    void TellLacking(const wstring16& what);
    const wstring16& Lacking() const { return _lacking; }
    // Whether the shipped file read, itself or through its scrambled copy,
    // ended in the middle of a line: it was cut short, and what it lost is
    // not there. Told on standard error once when read.
    bool IsCutShort() const { return _cutShort; }
    // One value as stored under section + "/" + key.
    using Entry = std::pair<const wstring16, MultiType>;
    // Every entry in ascending name order (16-bit code units), the order
    // Flush writes; good until the next key is added or deleted.
    using OrderedEntries = std::vector<const Entry*>;
    const OrderedEntries& GetEntries() const;

    static void TurnEncryption(bool on);
    static bool IsEncryptionOn();
    static void SetFastFailure(bool on);
    static void LoadGlobals();
    static void AddEnumsToGlobals();

    // Whether Flush leaves the backup copy of the file unwritten.
    static void DisableCfgBackupGeneration(bool on) { _disableCfgBackupGeneration = on; }

protected:
    // A subclass may choose the encoding Flush writes.
    void SetEncodingRead(Encoding encoding) { _encodingRead = encoding; }
    // A subclass names itself in the messages of the typed lookups.
    void SetDescription(const wstring16& description) { _description = description; }

private:
    // The lines of one file as read, before any unscrambling.
    struct Loaded {
        wstring16 path;
        bool opened = false;
        bool scrambled = false;
        Encoding encoding = kEncodingNone;
        long size = 0;
        std::vector<wstring16> lines;
        bool endsMidLine = false;   // the last line has no line end
        bool madeOfCutFile = false;   // a whole scrambled copy made of a shipped file cut short
    };

    void Read(bool requireScrambled, bool quietIfMissing);
    // Takes the text of the file's last save the copy writer still holds,
    // as the file will read once it is written; false when none is held.
    bool ReadPendingSave();
    // Takes the lines read as the file's values.
    void Take(const Loaded& text, bool quietIfMissing);
    wstring16 SetDamagedCopiesAside();
    void ReadCopies(bool requireScrambled, bool quietIfMissing);
    bool ChoosePath(wstring16& path, bool& scrambled, bool requireScrambled, bool quietIfMissing);
    // Gives the writer thread the making of the scrambled copy and leaves
    // the plain file to be read; true.
    bool ReadPlainWhileCopyIsMade(const wstring16& scrambledName);
    static bool MayMakeCopyInBackground(const wstring16& plainFound);
    // Writes the text as the file at path (in the per-user folder: target),
    // the file it replaces kept as the backup; false, told in the log, when
    // it could not be saved.
    static bool Save(const wstring16& path, const wstring16& target, Encoding encoding, const wstring16& text,
                     bool backup);
    Loaded ReadScrambled(const wstring16& path, bool quietIfMissing);
    Loaded ReadPlain(const wstring16& path, bool quietIfMissing);
    Loaded Restore(Loaded backup, const wstring16& target);
    static Loaded Load(const wstring16& exactPath, bool scrambled);
    // Whether a copy of that size could be any good at all: a shorter one
    // is restored from its backup.
    static bool TooSmall(long size);
    // A scrambled copy of a usable size whose check line matches; the check
    // line is then taken off its lines.
    bool IsWholeCopy(Loaded& copy) const;
    // Sets the read result for a file that gave nothing, and unless quiet
    // logs it and tells the player.
    void ReportUnread(int sourceLine, const wstring16& aka, bool quiet);
    void Parse(const Loaded& text);
    // False for a line that is neither a comment, a section nor a key.
    bool ParseLine(const wstring16& line, wstring16& section);
    void Error(int sourceLine, const wstring16& text) const;
    // The file's text as Flush writes it in that encoding.
    wstring16 WrittenText(Encoding encoding) const;

    // The entries whose names start with prefix, in name order.
    std::pair<OrderedEntries::const_iterator, OrderedEntries::const_iterator> StartingWith(
        const wstring16& prefix) const;

    MultiType Rewrite(const wstring16& value) const;
    wstring16 DefinedValue(const wstring16& name) const;
    void LogRewriteLimit(const wstring16& value) const;
    // The range between value[begin] and the "]" at close; real when a "."
    // follows the "[" anywhere in the value.
    wstring16 RandomNumber(const wstring16& value, size_t begin, size_t close, bool real) const;
    void LogPointError(const wstring16& section, const wstring16& key, const char16* what) const;
    // Tells and logs a value held to [low, high].
    void TellHeld(const wstring16& section, const wstring16& key, const wstring16& value, const wstring16& low,
                  const wstring16& high,
                  const wstring16& held) const;

    wstring16 _description;          // "Config File: " + file name
    mutable int _errorCount = 0;
    wstring16 _fileName;
    wstring16 _registryName;
    // section + "/" + key -> value. Lookups go by name; the walks in name
    // order (a section's keys, Flush) use the names sorted once when first
    // needed after a key came or went. The lock keeps two threads reading
    // the same file from sorting at once.
    std::unordered_map<wstring16, MultiType> _entries;
    mutable OrderedEntries _ordered;
    mutable bool _orderedValid = false;
    mutable std::mutex _orderedLock;
    bool _changed = false;
    bool _fastFailureCopy = false;
    Encoding _encodingRead = kEncodingNone;
    bool _plainOnly = false;
    bool _keepBareLines = false;
    bool _setDamagedAside = false;
    int _damagedLines = 0;   // lines of the file read that were neither sections nor keys
    bool _mayBeMissing = false;   // made quiet if missing: its values may all be written in memory
    bool _valuesRead = false;     // the last read found values in the file
    wstring16 _lacking;           // what a reader found the file without, or empty
    bool _cutShort = false;       // the shipped file read ended in the middle of a line
    bool _isStringsFile = false;
    bool _isGlobalsFile = false;
    ConfigFile* _parent = nullptr;
    bool _flushesAllowed = true;
    bool _flushDecided = false;
    bool _beingDestroyed = false;
    wstring16 _pathRead;
    ReadResult _readResult = kReadMissing;
    mutable bool _rewriteLimitLogged = false;

    static bool _scramble;
    static bool _fastFailure;
    static bool _disableCfgBackupGeneration;
    static int _cfgRestoreFromBackupIfSmallerThan;
};
