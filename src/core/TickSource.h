// TickSource is the millisecond tick count the engine's clocks and the sound
// layer's repeat limit read: SDL's tick count, unless a test has put its own
// function in, so tests step time instead of sleeping.
#pragma once

class TickSource {
public:
    using Function = unsigned (*)();

    static unsigned Now();
    // Null restores SDL's tick count.
    static void SetForTest(Function function);
};
