// The window icon: a gold orb on a deep violet tile.
#include <cmath>

#include "Assets.h"

ASSET_GENERATOR(GameIcon)
{
    Picture icon(32, 32, 0x00000000);
    icon.FillRect(0, 0, 32, 32, 46, 30, 74);
    icon.FillCircle(16, 16, 12, 150, 104, 20);
    icon.FillCircle(15, 15, 10, 222, 176, 52);
    icon.FillCircle(12, 11, 4, 255, 236, 160);
    return WritePng(gameDir + "images/gameicon.png", icon);
}
