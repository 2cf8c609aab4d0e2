// PopInDialog gives one of the engine's dialogs the game screen's entrance
// and exit: it pops in from the middle of the screen (or along a curve from
// a target point), overshoots a little and settles; closing it swells it,
// then shrinks and fades it away before the engine's own detaching runs.
// Unlike a message box it does not delete itself: whoever holds it (the
// menu's dialog fields) disposes of it as before.
#pragma once

#include <utility>

#include "core/Pt.h"
#include "flow/AnimatedDialog.h"

template <class DialogBase>
class PopInDialog : public DialogBase {
public:
    // The options and rules dialogs' curved move.
    static constexpr int kPopInCurve = 2;

    // Builds the base with those arguments; target (-1, -1) pops in from
    // the middle of the screen.
    template <class... Args>
    PopInDialog(Pt target, Args&&... args) : DialogBase(std::forward<Args>(args)...), _target(target)
    {
        // The animation is what is seen: the engine's fades take 1 ms.
        this->InitFade(1, 1, 255);
        this->ChangeState(AnimatedDialog::kStatePopIn, 1);
    }

    // The layout keeps the 1 ms fades, whatever its background asks for.
    using DialogBase::Init;
    void Init(ConfigFile* cfg, const wstring16& section) override
    {
        DialogBase::Init(cfg, section);
        this->InitFade(1, 1, 255);
    }
    void DoState(int state) override
    {
        DialogBase::DoState(state);
        AnimatedDialog::RunPopState(*this, state, _target, kPopInCurve, this);
    }
    // Starts the pop-out; a second close while it runs changes nothing.
    void DetachDialog() override
    {
        if (_closing) {
            return;
        }
        this->AllowInput(false);
        _closing = true;
        this->ChangeState(AnimatedDialog::kStateSwell);
    }
    using DialogBase::Cue;
    void Cue(CastMember* member, int code, int value) override
    {
        DialogBase::Cue(member, code, value);
        if (code == kScaleEndedCue && _closing) {
            _closing = false;
            DialogBase::DetachDialog();
        }
    }
    // Enter and Esc reach the dialog only while it is not on its way out.
    bool EnterKeyPressed() override { return !_closing && DialogBase::EnterKeyPressed(); }
    bool EscKeyPressed() override { return !_closing && DialogBase::EscKeyPressed(); }

    Pt GetTarget() const { return _target; }
    bool IsClosing() const { return _closing; }

private:
    static constexpr int kScaleEndedCue = 4;

    Pt _target;             // where the dialog pops in from; x -1: none
    bool _closing = false;  // the pop-out runs
};
