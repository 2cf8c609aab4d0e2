// The button beside a lesson board that shows the lesson's hint again. It
// is its own button listener; the board shows, enables and disables it.
#pragma once

#include "core/ButtonListener.h"
#include "stage/CastMemberButton.h"

class OrbelBoard;

class HelpAgainButton : public CastMemberButton, public ButtonListener {
public:
    static constexpr int kId = 113;
    static constexpr int kPriority = 77;

    HelpAgainButton(int x, int y, const wstring16& image, OrbelBoard* board, Cast* cast);

    // --- ButtonListener ---
    void ButtonClicked(int id, int mouseButton) override;

private:
    OrbelBoard* _board;
};
