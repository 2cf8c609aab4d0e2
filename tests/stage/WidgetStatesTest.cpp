// Widgets driven by the animation-state language: a super button's look
// states and the text keywords of a text image.
#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "FontFixture.h"
#include "core/ButtonListener.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Font.h"

namespace {

class SuperProbe : public CastMemberButton {
public:
    SuperProbe(Cast* cast, ImageResource* sheet) : CastMemberButton(cast, 9, 0, 0, 1, sheet) {}
    void DoState(int state) override
    {
        entered.push_back(state);
        CastMemberButton::DoState(state);
    }
    std::vector<int> entered;
};

// Notes how many states the button had entered when it heard the click.
class ClickOrder : public ButtonListener {
public:
    explicit ClickOrder(SuperProbe*& button) : _button(button) {}
    void ButtonClicked(int, int) override { statesAtClick = int(_button->entered.size()); }
    int statesAtClick = -1;

private:
    SuperProbe*& _button;
};

using WidgetStates = animtest::AnimationTest;

}  // namespace

TEST_F(WidgetStates, SuperButtonRunsItsLookStates)
{
    services.cfgs[u"CFG_SUPER"] =
        Config("[State0]\n[State100]\n[State200]\n[State300]\n[State400]\nFrame=2\n", "cfg/anims/super.cfg");
    SuperProbe* b = new SuperProbe(&cast, sheet);
    ClickOrder order(b);
    b->SetButtonListener(&order);
    b->SetSuperButton(u"CFG_SUPER");
    EXPECT_TRUE(b->IsSuperButton());
    Run(1, 5);
    b->OnMouseOver(1, 1, true);
    Run(6, 20);
    b->OnMouseDown(1, 1, 1);
    Run(21, 40);
    b->OnMouseExit(1, 1);
    Run(41, 60);
    EXPECT_EQ(b->entered, (std::vector<int>{0, 300, 200, 100}));
    // The click state runs at once, after the listener heard the click.
    b->Clicked(nullptr, 1);
    EXPECT_EQ(order.statesAtClick, 4);
    EXPECT_EQ(b->entered.back(), CastMemberButton::kClickedState);
    EXPECT_EQ(b->GetFrame(), 2);
    // A disabled super button does not run its states.
    b->SetEnabled(false);
    b->Clicked(nullptr, 1);
    b->OnMouseDown(1, 1, 1);
    Run(61, 100);
    EXPECT_EQ(b->entered.size(), 5u);
}

TEST_F(WidgetStates, TextImageKeywords)
{
    ASSERT_EQ(TTF_Init(), 0);
    {
        Font font(stagetest::SansFontPath(), 14);
        ConfigFile* config = Config(
            "[State0]\nText=Ahoy\nFontCol=10,20,30\nSpacing=4\n[State1]\nSpacing=0\n[State2]\nText=Still\n");
        auto* m = new CastMemberTextImage(u"", config, &owner, nullptr);
        m->SetCast(&cast);
        m->Init(u"Start", &font, Color(1, 1, 1), 0, 2);
        m->DoState(0);
        EXPECT_EQ(m->GetText(), u"Ahoy");
        EXPECT_TRUE(m->GetColor().Equals(Color(10, 20, 30)));
        EXPECT_EQ(m->GetSpacing(), 4);
        m->DoState(1);
        EXPECT_EQ(m->GetSpacing(), 0);
        // Absent keys leave the text's spacing and colour as they are.
        m->SetSpacing(3, true);
        m->DoState(2);
        EXPECT_EQ(m->GetText(), u"Still");
        EXPECT_EQ(m->GetSpacing(), 3);
        EXPECT_TRUE(m->GetColor().Equals(Color(10, 20, 30)));
        cast.DestroyCastMembers();
    }
    TTF_Quit();
}
