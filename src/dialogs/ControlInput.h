// ControlInput is a one-line text field on a dialog laid out from
// configuration: the label's keys give its text, box (dim), font and
// colour, and its own its background, length limit and whether it takes
// letters, digits, spaces and underscores only. Its id starts at 6. The
// dialog owns the item.
#pragma once

#include "dialogs/ControlLabel.h"

class ControlInput : public ControlLabel {
public:
    ControlInput();

    // backcol, limit, alphanumeric, then the label's keys; the label's answer.
    bool Load(ConfigFile* cfg, const wstring16& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    virtual void AddTo(CastMemberDialog* dialog, int id);
    // dim.
    int GetW() override { return _dim.w; }
    int GetH() override { return _dim.h; }

    const Color& GetBackColor() const { return _backColor; }
    int GetLimit() const { return _limit; }
    bool GetAlphaNumeric() const { return _alphaNumeric; }

private:
    Color _backColor = Color(0, 0, 0, 255);
    int _limit = 12;
    bool _alphaNumeric = true;
};
