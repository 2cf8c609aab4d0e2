// Control is one element of a dialog laid out from configuration: it reads
// its own section of the dialog's configuration (Load), then adds one or
// more items to the dialog through the dialog's builders (AddTo) and keeps a
// pointer to its item, through which the layout moves and measures it. The
// factory CreateControlFromConfig makes the control of the kind a section's
// "type" word names. The dialog owns its controls and its items; a control
// owns the images it loaded and never its item.
#pragma once

#include "core/Debug.h"
#include "core/Pt.h"

class CastMemberDialog;
class ConfigFile;
class DialogItem;
class Image;

class Control : public Debug {
public:
    Control();
    explicit Control(int kind);
    ~Control() override = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The control of the kind the section's "type" names, not yet loaded;
    // null for "0", a missing type or a word that names no kind (the words
    // are compared exactly).
    static Control* CreateControlFromConfig(ConfigFile* cfg, const wstring16& section);
    // A new image of the named image resource, owned by the caller; null
    // for "0", an empty name or one that names none.
    static Image* NewImage(const wstring16& name);

    // Every number of a dialog is a count or a size, an offset, a margin or
    // a time of a few seconds on an 800 x 600 screen: one far beyond is held
    // (and told), so no sum of them overflows.
    static constexpr int kLargestNumber = 4000;
    static int Number(ConfigFile* cfg, const wstring16& section, const wstring16& key, int def);
    static Pt Point(ConfigFile* cfg, const wstring16& section, const wstring16& key, const Pt& def);

    // Reads the keys every control has; true.
    virtual bool Load(ConfigFile* cfg, const wstring16& section);
    // Every kind overrides it; the base only logs.
    virtual void AddTo(CastMemberDialog* dialog);
    virtual int GetH() { return 0; }
    virtual int GetW() { return 0; }
    // Keeps the item and gives it the pin, visibility, activity, tooltip and
    // sounds of the control.
    virtual void SetItem(DialogItem* item);
    // Moves the item; the dialog repaints.
    virtual void Move(int x, int y);

    DialogItem* GetItem() const { return _item; }
    // The dialog deleted the item.
    void ForgetItem() { _item = nullptr; }
    int GetKind() const { return _kind; }
    int GetID() const { return _id; }
    int GetPin() const { return _pin; }
    Pt GetPos() const { return _position; }
    bool GetVisible() const { return _visible != 0; }
    bool GetEnabled() const { return _enabled != 0; }
    bool GetCombine() const { return _combine != 0; }
    const wstring16& GetTooltip() const { return _tooltip; }

protected:
    int _enabled = 1;          // read by the button only
    int _id = 0;
    int _pin = 0;              // DialogItem's pin bits
    bool _noMargins = false;
    Pt _position = Pt(-1, -1);
    int _visible = 1;
    int _kind = 0;
    wstring16 _tooltip;        // the name of a tooltip configuration
    int _combine = 0;          // labels and animations: painted into the face
    wstring16 _clickSound;
    wstring16 _overSound;
    wstring16 _downSound;
    wstring16 _upSound;
    DialogItem* _item = nullptr;   // the dialog's; not owned
};
