// AnimatedDialog is the game screen's message box: a dialog laid out from a
// section of the message-box configuration that pops in (from its target
// point along a curve when it has one), grows past its full size while it
// fades in and settles, and, when closed by a button, a key or the screen
// clearing its dialogs, swells a little and shrinks away before it leaves
// its cast. Its buttons report to its listener at once, as any dialog's do;
// only the leaving waits for the shrink.
//
// Ownership: the box belongs to its cast alone and deletes itself once it
// has shrunk away (it is marked for deletion before it leaves). Whoever
// wants to keep naming it holds an AnimatedDialog::Ref, which reads null
// once the box is deleted; the listener and the configuration are not owned.
#pragma once

#include "core/Pt.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/SelfClosingDialog.h"

class AnimatedDialog : public SelfClosingDialog<CastMemberDialogResizable> {
public:
    // The curved move of a message box; the options and rules dialogs use 2.
    static constexpr int kMessageBoxCurve = 3;

    // A field naming one box: it reads null once the box is deleted, and a
    // box it still names forgets it when the field goes. Not copyable.
    class Ref {
    public:
        Ref() = default;
        ~Ref() { Set(nullptr); }
        Ref(const Ref&) = delete;
        Ref& operator=(const Ref&) = delete;
        Ref& operator=(AnimatedDialog* box)
        {
            Set(box);
            return *this;
        }
        void Set(AnimatedDialog* box);
        AnimatedDialog* Get() const { return _box; }
        AnimatedDialog* operator->() const { return _box; }
        operator AnimatedDialog*() const { return _box; }

    private:
        friend class AnimatedDialog;
        // The box named is being deleted.
        void Forget() { _box = nullptr; }

        AnimatedDialog* _box = nullptr;
    };

    // No target point: (-1, -1). The configuration is laid out by Init.
    AnimatedDialog(ConfigFile* cfg, Cast* cast, int dialogId, DialogListener* listener, int targetX, int targetY);
    ~AnimatedDialog() override;

    // The layout, keeping the box's own 1 ms fades: its animation is what is
    // seen, whatever fade times the layout's background asks for.
    using CastMemberDialogResizable::Init;
    void Init(ConfigFile* cfg, const wstring16& section) override;
    void DoState(int state) override;
    using CastMemberDialogResizable::Cue;
    void Cue(CastMember* member, int code, int value) override;

    // One step of the pop-in (states 10 to 13) or the pop-out (20 and 21) of
    // a dialog centred on the 800 x 600 screen, coming from target when it
    // has one (x -1: none) along a curve of that time transform; the end of
    // the shrink cues shrinkListener with code 4. False for other states.
    static bool RunPopState(CastMemberDialog& dialog, int state, Pt target, int curve, CueListener* shrinkListener);
    // Where such a dialog stands once it has popped in: centred on the screen.
    static Pt RestingPlace(const CastMemberDialog& dialog);

    Pt GetTarget() const { return _target; }
    ConfigFile* GetConfig() const { return _config; }
private:
    // The field naming this box, the last one set; null: none.
    Ref* GetRef() const { return _ref; }
    void SetRef(Ref* ref) { _ref = ref; }

    Pt _target;                  // where the box pops in from; x -1: none
    ConfigFile* _config;         // not owned
    Ref* _ref = nullptr;         // the field naming the box, cleared at deletion
};
