// ControlButton is a button of a dialog laid out from configuration: a
// 4-frame image resource, the exit code it gives the dialog, and whether it
// answers the Enter or the Esc key. It owns its image; the dialog owns the
// button item made from it.
#pragma once

#include "dialogs/Control.h"

class ControlButton : public Control {
public:
    ControlButton();
    ~ControlButton() override;

    // The common keys, then img, exitcode, enabled, enter and esc; true
    // when the image loaded.
    bool Load(ConfigFile* cfg, const wstring16& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    virtual void AddTo(CastMemberDialog* dialog, int id, int exitCode);
    int GetH() override;
    int GetW() override;

    bool IsEnterKey() const { return _enter; }
    bool IsEscKey() const { return _esc; }
    int GetExitCode() const { return _exitCode; }
    Image* GetImage() const { return _image; }

private:
    bool _enter = false;
    bool _esc = false;
    int _exitCode = 1;
    Image* _image = nullptr;   // owned
};
