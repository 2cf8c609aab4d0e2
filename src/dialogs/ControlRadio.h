// ControlRadio is a radio button on a dialog laid out from configuration:
// a check box with its value in its group (subid); radios of one group
// share their id. A radio always reports its changes at once.
#pragma once

#include "dialogs/ControlCheckBox.h"

class ControlRadio : public ControlCheckBox {
public:
    ControlRadio();

    // subid, then the check box's keys.
    bool Load(ConfigFile* cfg, const wstring16& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    using ControlCheckBox::AddTo;
    virtual void AddTo(CastMemberDialog* dialog, int id, int subId, bool state, bool immediate);

    int GetSubID() const { return _subId; }

protected:
    explicit ControlRadio(int kind);

    bool _radioImmediate = true;   // not read from configuration
    int _subId = 0;
};
