// The resting picture of an item (frame 0 of its sheet, 40 x 40, on
// transparency with soft edges), for the generators that build the item's
// other images from it.
#pragma once

#include "Assets.h"

// The look of every item type the boards deal; an unknown type gives an
// empty picture.
Picture ItemRestPicture(int type);
