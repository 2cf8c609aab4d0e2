// ControlStandIn takes the place of a control kind that is not built yet:
// it reads the keys every control has, logs its kind and adds nothing to
// the dialog, so a controls section that names such a kind still loads.
#pragma once

#include "dialogs/Control.h"

class ControlStandIn : public Control {
public:
    ControlStandIn(int kind, const wstring16& typeWord);

    bool Load(ConfigFile* cfg, const wstring16& section) override;
    void AddTo(CastMemberDialog* dialog) override;

    const wstring16& GetTypeWord() const { return _typeWord; }

private:
    wstring16 _typeWord;   // the "type" the section gave
    wstring16 _section;    // the section it was loaded from
};
