// The player list "players.cfg": who is known on this machine, in the order
// they were added, each with a random id, a location and a rating, and who
// played last. Every change is flushed at once. Player names become keys of
// this file and the stems of the players' own files, so the list refuses any
// name that would not read back unchanged or could leave the data folder, and
// builds file names from an escaped form that cannot collide after narrowing.
#pragma once

#include <vector>

#include "core/ConfigFile.h"

class ConfigFilePlayers : public ConfigFile {
public:
    // Why a name cannot be stored; None when it can.
    enum class NameProblem {
        None,
        Empty,
        TooLong,
        BlankAtEnd,         // leading or trailing blank or tab
        ControlCharacter,
        PathCharacter,      // "/", "\" or ".."
        FormatCharacter,    // "#" or "=" anywhere, "[" or ";" first
    };

    static constexpr size_t kMaxNameLength = 40;

    explicit ConfigFilePlayers(const wstring16& path);
    ~ConfigFilePlayers() override;
    ConfigFilePlayers(const ConfigFilePlayers&) = delete;
    ConfigFilePlayers& operator=(const ConfigFilePlayers&) = delete;

    // The players in the order they were added; rebuilt on every call.
    virtual const std::vector<wstring16>& GetSortedPlayers();
    // False, with a log line and nothing written, for a name that cannot be
    // stored. An existing name gets a new order number and a new id.
    virtual bool AddPlayer(const wstring16& name);
    virtual bool AddLocation(const wstring16& name, const wstring16& location);
    virtual bool AddRating(const wstring16& name, int rating);
    // Removes the player, the player's id, location and rating, and the
    // player's file with its scrambled copy and both backups. Deleting the
    // current player leaves no current player.
    virtual bool DeletePlayer(const wstring16& name);
    virtual bool SetCurrentPlayer(const wstring16& name);
    // Nobody is signed in any more: the current player, id, location and
    // rating leave [info]; flushed.
    virtual void ClearCurrentPlayer();
    // The listed name equal to name ignoring the case of A-Z, as stored; "".
    virtual wstring16 ContainsPlayer(const wstring16& name);

    const wstring16& GetCurrentPlayer() const { return _currentPlayer; }
    int GetCurrentPlayerId() const { return _currentPlayerId; }
    const wstring16& GetCurrentLocation() const { return _currentLocation; }
    const wstring16& GetCurrentRating() const { return _currentRating; }
    int GetNextNumber() const { return _nextNumber; }
    const wstring16& GetSavedGamePlayerName() const { return _savedGamePlayerName; }
    void SetSavedGamePlayerName(const wstring16& name) { _savedGamePlayerName = name; }

    static NameProblem CheckName(const wstring16& name);
    static const char16* DescribeProblem(NameProblem problem);
    // The stem of a player's files: A-Z, a-z, 0-9 and "-" as they are, every
    // other unit as "_" and four hex digits. Pure ASCII, so narrowing keeps it,
    // and distinct names always give distinct stems.
    static wstring16 FileStem(const wstring16& name);
    // The player's progress file: the stem followed by ".plr".
    static wstring16 PlayerFileName(const wstring16& name);

private:
    bool Refuse(const char16* action, const wstring16& name);
    bool IsStorableValue(const wstring16& value) const;

    std::vector<wstring16> _sortedPlayers;
    int _nextNumber = 1;                // order number of the next player added
    wstring16 _currentPlayer;
    wstring16 _currentLocation;
    wstring16 _currentRating;           // kept as the text read
    int _currentPlayerId = 0;
    wstring16 _savedGamePlayerName;     // set by the menu for a saved-game start
};
