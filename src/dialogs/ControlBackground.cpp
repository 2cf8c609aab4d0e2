#include "dialogs/ControlBackground.h"

#include "dialogs/ControlKind.h"

ControlBackground::ControlBackground() : ControlStandIn(kControlBackground, u"background")
{
    SetName(u"ControlBackground");
}
