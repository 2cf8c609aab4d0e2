/*
 * Hands the target point and the dialog's arguments to the pop-in base class.
 */
#include "flow/GameRulesDialog.h"

GameRulesDialog::GameRulesDialog(int id, Cast* cast, ConfigFile* cfg, DialogListener* listener, int targetX,
                                 int targetY)
    : PopInDialog<RulesDialog>(Pt(targetX, targetY), cfg, cast, id, listener)
{
    SetName(u"GameRulesDialog");
}
