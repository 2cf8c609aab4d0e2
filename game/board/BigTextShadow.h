// The drop shadow under the big words of the game (the bounce texts, the
// bonus tally, the award's words): a few pixels down and right, so it
// reads as the words' own shadow. One far below them (27 px) read as a
// dark second copy of the words.
#pragma once

struct BigTextShadow {
    static constexpr int kDistance = 4;        // right and down, for the words
    static constexpr int kDigitDistance = 2;   // for the tally's digits
    static constexpr int kAlpha = 80;
};
