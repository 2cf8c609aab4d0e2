// GameTime is the clock that pauses with the game: milliseconds over the
// tick count, held while stopped. Two process-wide test speeds can slow it
// to 1 ms per reading or run it several times faster; switching a speed
// never makes the clock jump, so no timer expires from the switch.
#pragma once

class GameTime {
public:
    explicit GameTime(int slow = 0);
    virtual ~GameTime() = default;
    GameTime(const GameTime&) = delete;
    GameTime& operator=(const GameTime&) = delete;

    virtual void Start();
    virtual void Stop();
    virtual bool Stopped() const { return !_running; }
    virtual unsigned Time();
    // Milliseconds since the clock was stopped; -1 while it runs.
    virtual int TimeSinceStopped() const;
    void SetPauseable(bool pauseable) { _pauseable = pauseable; }
    bool Pauseable() const { return _pauseable; }

    // Slow: each reading of Time() sleeps 10 x factor - 9 ms and advances
    // exactly 1 ms. Fast: time runs factor times as fast as the ticks. Each
    // switches the other off; 0 switches it off.
    static void SetTestSlow(int factor);
    static void SetTestFast(int factor);
    static int GetTestSlow() { return _slowFactor; }
    static int GetTestFast() { return _fastFactor; }

private:
    // The test-speed clock without advancing the slow counter: what start and
    // stop ticks are taken from, so they share Time()'s scale.
    static unsigned Now();
    // Makes the current reading the base from which a new speed counts.
    static void Rebase();

    unsigned _startTick = 0;     // clock reading at the last start
    unsigned _accumulated = 0;   // time run up to the last stop
    unsigned _stopTick = 0;      // clock reading at the last stop
    bool _pauseable = true;      // whether Stop has an effect
    bool _running = true;

    static int _slowFactor;      // 0: off
    static int _fastFactor;      // 0: off
    static unsigned _slowCounter;  // the reading while slow; 1 ms a call
    static unsigned _baseReading;  // the clock reading when the speed last changed
    static unsigned _baseTicks;    // the tick count when the speed last changed
};
