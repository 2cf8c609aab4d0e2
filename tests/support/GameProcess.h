// Runs the real executable of the build's game folder the way a player's
// desktop would, with a private data home and runtime folder, under the
// dummy drivers unless told otherwise, and reports how it ended.
#pragma once

#include <string>

namespace testsupport {

struct GameRun {
    std::string home;          // the data home (and runtime folder)
    std::string folder;        // the folder it is started from
    std::string executable;    // the program started; empty: the build's game
    std::string args;          // command-line arguments, already quoted
    std::string environment;   // more VAR=value words, e.g. to force a video driver
    std::string prefix;        // a command the executable runs under (strace ...)
    std::string waitFor;       // text in the log after which it is asked to quit
    double waitSeconds = 2;    // without waitFor: how long it runs; with it: at most 30 s
    std::string quitSignal = "TERM";
};

struct GameEnd {
    bool exited = false;       // ended by itself (else: by a signal)
    int code = -1;             // its exit code, when it exited
    int signal = 0;            // the signal that ended it otherwise
    std::string errors;        // what it wrote on standard error
};

// The per-user folder of the shipped distributor under a data home.
std::string UserFolder(const std::string& home);
GameEnd Run(const GameRun& run);

// A start the test drives while it runs: the game starts with the session
// and is asked to quit (with the run's signal) by End or the destructor
// unless it ended by itself.
class GameSession {
public:
    explicit GameSession(const GameRun& run);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Waits until the log holds the text at least the given number of
    // times, the game ends or the seconds pass; true for the first. An
    // empty text waits for the end or the time.
    bool WaitForLog(const std::string& text, int times = 1, double seconds = 30);
    // The game's own end, waited for at most the seconds, then asked for.
    GameEnd End(double seconds = 0);
    std::string Log() const;

private:
    void Start();
    bool Reap();
    bool RestartAfterRefusedDisplay();

    GameRun _run;
    std::string _log;
    std::string _errors;
    int _pid = -1;
    bool _done = false;
    int _status = 0;
    int _restarts = 0;
};

}  // namespace testsupport
