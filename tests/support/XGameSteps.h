// Steps of the game that the tests playing the real executable on X share:
// counting lines of its log, reading where a balloon's done button stands,
// finding a drawn thing by its colour in the screen's pixels and starting a
// board from a zoomed card with the keys a player may use for it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "XServer.h"
#include "core/Pt.h"

namespace testsupport {

// How many times the log holds TEXT.
int Occurrences(const std::string& log, const std::string& text);

// The middle of a hint's done button, from the last line that showed it:
// "Hint NAME button at X,Y"; (-1, -1) without one.
Pt HintButton(const std::string& log, const std::string& name);

// Where a hint's balloon comes to rest, from the last line that showed it:
// "Hint NAME balloon at X,Y WxH"; w 0 without one.
struct ScreenRect {
    int x = -1, y = -1, w = 0, h = 0;
};
ScreenRect HintBalloonRect(const std::string& log, const std::string& name);

// The share (0 to 1) of the pixels of a region read by XServer::Region for
// which wanted(red, green, blue) holds; 0 for an empty region.
double ShareOf(const std::vector<unsigned char>& pixels, const std::function<bool(int, int, int)>& wanted);

// The mean column, counted from the region's left edge, of the pixels of a
// region read by XServer::Region (width pixels a row) for which wanted(red,
// green, blue) holds; -1 when there are none.
int MeanColumnOf(const std::vector<unsigned char>& pixels, int width,
                 const std::function<bool(int, int, int)>& wanted);

// Closes the hint NAME with its done button, where the balloon logged it
// once it stood, as soon as the balloon takes clicks (the shot is told the
// hint's name first); false when the hint did not show within the seconds
// or did not close.
bool CloseHintWithItsButton(GameSession& game, XServer& x, const std::string& name, int seconds = 30,
                            const std::function<void(const std::string&)>& shot = nullptr);

// Enter on the zoomed card opens one of its boards in the preview dialog,
// and Enter there is Play; true once the board starts. Each key waits for
// the state that takes it: one that a loaded machine lets arrive before
// (the card still turning its close button in, the dialog still growing)
// is swallowed and pressed again; one that comes after Play does nothing
// (the card takes no keys then). Before each key, shot is told its name.
bool PlayFromTheZoomedCard(GameSession& game, XServer& x,
                           const std::function<void(const std::string&)>& shot = nullptr);

}  // namespace testsupport
