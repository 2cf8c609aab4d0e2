// ControlBackground carries the face of a dialog laid out from
// configuration (its tile sheet and strips). Until that layout is built it
// is a stand-in that reads the common keys and adds nothing; the dialog
// already finds it as its background control.
#pragma once

#include "dialogs/ControlStandIn.h"

class ControlBackground : public ControlStandIn {
public:
    ControlBackground();
};
