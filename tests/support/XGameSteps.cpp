/*
 * Drives the game from outside: it reads positions and progress from the log text, sends clicks
 * and keys through the X server, and measures captured pixels. The log is the only feedback the
 * input steps use, so each one acts and then waits for the line that proves it worked.
 */
#include "XGameSteps.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace testsupport {

int Occurrences(const std::string& log, const std::string& text)
{
    int n = 0;
    // The search moves on by one character, so overlapping matches count: "aa" occurs twice in
    // "aaa".
    for (size_t at = log.find(text); !text.empty() && at != std::string::npos; at = log.find(text, at + 1))
        ++n;
    return n;
}

Pt HintButton(const std::string& log, const std::string& name)
{
    const std::string key = "Hint " + name + " button at ";
    // The last match is taken, since a hint shown again may have moved.
    const size_t at = log.rfind(key);
    if (at == std::string::npos)
        return Pt(-1, -1);
    int bx = -1, by = -1;
    if (std::sscanf(log.c_str() + at + key.size(), "%d,%d", &bx, &by) != 2)
        return Pt(-1, -1);
    return Pt(bx, by);
}

ScreenRect HintBalloonRect(const std::string& log, const std::string& name)
{
    ScreenRect r;
    const std::string key = "Hint " + name + " balloon at ";
    const size_t at = log.rfind(key);
    if (at == std::string::npos ||
        std::sscanf(log.c_str() + at + key.size(), "%d,%d %dx%d", &r.x, &r.y, &r.w, &r.h) != 4)
        return ScreenRect();
    return r;
}

double ShareOf(const std::vector<unsigned char>& pixels, const std::function<bool(int, int, int)>& wanted)
{
    // Pixels are three bytes each and an incomplete last one is ignored: 7 bytes make 2 pixels.
    size_t count = 0;
    for (size_t i = 0; i + 2 < pixels.size(); i += 3)
        if (wanted(pixels[i], pixels[i + 1], pixels[i + 2]))
            ++count;
    return pixels.size() < 3 ? 0.0 : double(count) / double(pixels.size() / 3);
}

int MeanColumnOf(const std::vector<unsigned char>& pixels, int width,
                 const std::function<bool(int, int, int)>& wanted)
{
    if (width <= 0)
        return -1;
    long sum = 0, count = 0;
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
        if (wanted(pixels[i], pixels[i + 1], pixels[i + 2])) {
            // With a width of 4, byte 15 starts pixel 5, which lies in column 1.
            sum += static_cast<long>((i / 3) % static_cast<size_t>(width));
            ++count;
        }
    }
    return count == 0 ? -1 : static_cast<int>(sum / count);
}

bool CloseHintWithItsButton(GameSession& game, XServer& x, const std::string& name, int seconds,
                            const std::function<void(const std::string&)>& shot)
{
    if (!game.WaitForLog("Hint " + name + " shown", 1, seconds))
        return false;
    // A balloon refuses clicks for a moment after it stands; it logs when
    // it takes them (once for every time the hint was shown).
    const int shows = Occurrences(game.Log(), "Hint " + name + " shown");
    // Waiting for as many of these lines as there were showings keeps an earlier showing's line
    // from answering for this one. If the wait runs out, the click is still tried.
    game.WaitForLog("Hint " + name + " takes clicks", shows, 5);
    if (shot)
        shot(name);
    const Pt done = HintButton(game.Log(), name);
    return done.x >= 0 && x.Click(done.x, done.y) && game.WaitForLog("Hint " + name + " closed", 1, 20);
}

bool PlayFromTheZoomedCard(GameSession& game, XServer& x, const std::function<void(const std::string&)>& shot)
{
    bool asked = false;
    // A key press may go unheeded, so Return is sent up to eight times, with five seconds for the
    // dialog to appear after each.
    for (int tries = 0; tries < 8 && !asked; ++tries) {
        if (shot)
            shot("card-enter");
        x.Key("Return");
        asked = game.WaitForLog("Board preview dialog shown", 1, 5);
    }
    bool playing = false;
    // Skipped when the dialog never appeared, so the result is then false.
    for (int tries = 0; asked && tries < 12 && !playing; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        if (shot)
            shot("preview-enter");
        x.Key("Return");
        playing = game.WaitForLog("Splash state 136", 1, 6);
    }
    return playing;
}

}  // namespace testsupport
