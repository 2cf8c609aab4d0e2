// ButtonListener hears from buttons: clicks, the pointer entering or leaving,
// releases. All operations default to nothing; the button does not own its
// listener.
#pragma once

class ButtonListener {
public:
    ButtonListener() = default;
    virtual ~ButtonListener() = default;
    ButtonListener(const ButtonListener&) {}
    ButtonListener& operator=(const ButtonListener&) { return *this; }

    virtual void ButtonClicked(int /*id*/, int /*mouseButton*/) {}
    virtual void OnButtonOver(int /*id*/, bool /*over*/) {}
    virtual void OnMouseUp(int /*id*/) {}
    // For whoever wants the click sound played; nothing here.
    virtual void ButtonClickSound() {}
};
