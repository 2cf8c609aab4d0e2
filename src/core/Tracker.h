// The usage tracker: turns a game start and the end of a level into query
// strings and hands each to a tracker web request. It exists only when the
// settings turn it on (game.cfg "betatracker"); times are whole seconds of
// the run. The screen script owns it; the host is not owned.
#pragma once

#include "core/Debug.h"

class TrackerHost;

class Tracker : public Debug {
public:
    static constexpr size_t kQueryBuffer = 1000;   // a query is at most 999 characters

    explicit Tracker(TrackerHost* host);

    void TrackerStartGame(const wstring16& var);
    void TrackerLevelStart(int score, int lives);
    // True when play pauses, false when it goes on again; the seconds in
    // between add up in the pause total. A repeated call changes nothing.
    void TrackerLevelPaused(bool paused);
    void TrackerLevelEnd(int level, int endScore, int endLives, int endCause, int prevTime, int misc1, int misc2,
                         int misc3, int misc4, int misc5, int misc6, int misc7, int misc8, int misc9, int misc10);
    // Seconds since the level started, less the time spent paused.
    int GetLevelTimeMinusPauses() const;
    int GetPauseTotal() const;

    // The query texts, made but not sent; empty when one would not fit.
    wstring16 StartGameQuery(const wstring16& var) const;
    wstring16 LevelEndQuery(const int values[15]) const;

private:
    int Now() const;
    // The pause total with a pause still running counted up to now.
    int PausedSeconds(int now) const;
    void Send(const wstring16& query);

    int _levelStartScore = 0;
    int _levelStartLives = 0;
    int _levelStartTime = 0;
    int _pauseTotal = 0;     // seconds paused since the level started
    int _markTime = 0;       // when the running pause began
    bool _paused = false;
    TrackerHost* _host;      // not owned
};
