// ControlCheckBox is a check box with its text on a dialog laid out from
// configuration: a 4-frame image resource (off, on, inactive off, inactive
// on), whether it starts ticked, the gap to its text, whether a change is
// reported at once, and the label's keys for the text. It owns its image;
// the dialog owns the item. The radio buttons derive it.
#pragma once

#include "dialogs/ControlLabel.h"

class Image;

class ControlCheckBox : public ControlLabel {
public:
    ControlCheckBox();
    ~ControlCheckBox() override;

    // img, state, indent, immediateaction, ytextoffset, then the label's
    // keys; true when the label's answer is and the image loaded.
    bool Load(ConfigFile* cfg, const wstring16& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    virtual void AddTo(CastMemberDialog* dialog, int id, bool state, bool immediate);
    // The larger of the text's and the image's heights.
    int GetH() override;
    // One frame of the image, the gap and the item's text; 0 without an
    // image.
    int GetW() override;

    Image* GetImage() const { return _image; }
    bool GetState() const { return _state; }
    int GetIndent() const { return _indent; }
    bool GetImmediate() const { return _immediate; }

protected:
    explicit ControlCheckBox(int kind);

    Image* _image = nullptr;   // owned
    bool _state = false;
    int _indent = 8;           // between the box and its text
    bool _immediate = false;
    int _yTextOffset = 0;
};
