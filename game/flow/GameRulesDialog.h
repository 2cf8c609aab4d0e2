// GameRulesDialog is the engine's rules book as the game screen shows it:
// the same pages, popping in and out as the screen's other dialogs do. The
// menu's rules-dialog field holds it; the configuration is only used.
#pragma once

#include "dialogs/RulesDialog.h"
#include "flow/PopInDialog.h"

class GameRulesDialog : public PopInDialog<RulesDialog> {
public:
    GameRulesDialog(int id, Cast* cast, ConfigFile* cfg, DialogListener* listener, int targetX, int targetY);
};
