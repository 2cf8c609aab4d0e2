// CastMemberButton is the engine's push button: an image member whose sheet
// holds one frame per look (0 normal, 1 pressed, 2 pointer over, 3
// disabled), reporting clicks, releases and hovering to its ButtonListener
// under the member's id. A super button also drives its looks through the
// animation states 100 normal, 200 pressed, 300 over and 400 clicked of a
// configuration. The listener is not owned; a sheet given to the sheet
// constructor is freed with the button only when the button was given it to
// own.
#pragma once

#include "stage/CastMemberImage.h"

class CastMemberButton : public CastMemberImage {
public:
    // The frames of the four looks in row 0 of the sheet.
    static constexpr int kNormalFrame = 0;
    static constexpr int kPressedFrame = 1;
    static constexpr int kOverFrame = 2;
    static constexpr int kDisabledFrame = 3;
    // The states of a super button's configuration.
    static constexpr int kNormalState = 100;
    static constexpr int kPressedState = 200;
    static constexpr int kOverState = 300;
    static constexpr int kClickedState = 400;

    CastMemberButton();
    CastMemberButton(Cast* cast, Image* image, int id, int x, int y, int priority);
    CastMemberButton(Cast* cast, const wstring16& key, int id, int x, int y, int priority);
    // ownsSheet: the button frees the sheet when it goes (the last image
    // over the sheet deletes it); otherwise its creator keeps it.
    CastMemberButton(Cast* cast, int id, int x, int y, int priority, ImageResource* sheet, bool ownsSheet = false);
    CastMemberButton(const wstring16& name, ConfigFile* cfg, CueListener* listener, RemoveListener* removeListener);
    ~CastMemberButton() override;

    virtual void SetEnabled(bool enabled);
    // Runs the named configuration's states, starting with state 0 1 ms later.
    virtual void SetSuperButton(const wstring16& configName);
    bool IsSuperButton() const { return _superButton; }
    bool IsOver() const { return _over; }
    ButtonListener* GetButtonListener() const { return _buttonListener; }

    // --- CastMember and CastMemberImage ---
    int GetClassMemberType() const override { return 2; }
    bool GetEnabled() override { return _enabled; }
    void SetButtonListener(ButtonListener* listener) override { _buttonListener = listener; }
    bool Clicked(Receiver* receiver, int button) override;
    void DoBlinkState(int state) override;
    void OnMouseDown(int x, int y, int button) override;
    void OnMouseUp(int x, int y, int button) override;
    void OnMouseEnter(int x, int y) override;
    void OnMouseExit(int x, int y) override;
    void OnMouseOver(int x, int y, bool inside) override;

private:
    void Init();
    // Shows a look, and for a super button asks for its state 10 ms later.
    void ShowLook(int frame, int state);

    ButtonListener* _buttonListener = nullptr;   // not owned
    bool _enabled = true;
    bool _over = false;                          // the pointer is over the button
    ImageResource* _sheet = nullptr;             // given to the sheet constructor
    bool _ownsSheet = false;
    bool _superButton = false;
    int _blinkCount = 0;                         // blinks done in the present Blink
};
