// Keys and presses on the game screen that reach the zoomed card: Esc and
// Enter go to the card only while no dialog is over it.
#include <gtest/gtest.h>

#include "GameScreenFixture.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "stage/CastMemberButton.h"
#include "stage/DialogMember.h"

using gamescreentest::GameScreenTest;

namespace {

// A dialog as the cast sees one, which takes no key itself (as a preview
// dialog still fading in).
class QuietDialog : public DialogMember {
public:
    explicit QuietDialog(Cast* cast) : DialogMember(cast, 0, 0, 1) { SetDimensions(10, 10); }
    bool IsModeless() const override { return false; }
    void MouseDownOutsideOfDialog() override {}
    void DetachDialog() override { GetCast()->AttachDialog(nullptr, false, false); }
    void Detach() override {}
    void SetMembersDirty() override {}
};

class GameScriptInputTest : public GameScreenTest {
protected:
    // Sorelle's card zoomed and waiting, its previews settled beside it.
    FamilyTreeNode* ZoomedCard()
    {
        // The close buttons need a picture to be shown.
        Resources::RegisterImageResource(new ImageResource(4, 1, 440, 44, Canvas::FileFormat(), false),
                                         u"img_node_btn_close");
        tree = EnterTree();
        FamilyTreeNode* card = tree->GetNode(u"SorelleVerrow");
        tree->OnNodeClicked(card);
        RunFor(600);
        return card;
    }
    bool Key(SDLKey key, unsigned short character) { return script->KeyDown(key, KMOD_NONE, character, false); }

    FamilyTree* tree = nullptr;
};

}  // namespace

TEST_F(GameScriptInputTest, EnterOnTheZoomedCardPicksItsBoardOtherKeysPass)
{
    FamilyTreeNode* card = ZoomedCard();
    ASSERT_EQ(script->GetState(), GameScript::kCardZoomed);
    // Her picture has no pieces: she shows her back, whose close button
    // answers.
    ASSERT_NE(card->GetBack(), nullptr);
    EXPECT_FALSE(Key(SDLK_a, 'a'));
    EXPECT_EQ(script->GetState(), GameScript::kCardZoomed);
    EXPECT_TRUE(Key(SDLK_RETURN, 13));
    EXPECT_EQ(tree->GetCurrentBoardName(), u"sorelle4");
}

TEST_F(GameScriptInputTest, EscOnTheZoomedCardClosesIt)
{
    ZoomedCard();
    ASSERT_EQ(script->GetState(), GameScript::kCardZoomed);
    EXPECT_TRUE(Key(SDLK_ESCAPE, 27));
    RunFor(1500);
    EXPECT_EQ(script->GetState(), GameScript::kTreeIdle);
    EXPECT_EQ(tree->GetSelectedNode(), nullptr);
}

TEST_F(GameScriptInputTest, ADialogOverTheZoomedCardKeepsItsKeys)
{
    FamilyTreeNode* card = ZoomedCard();
    ASSERT_EQ(script->GetState(), GameScript::kCardZoomed);
    Cast* cast = script->GetCast();
    ASSERT_NE(cast, nullptr);
    auto* dialog = new QuietDialog(cast);
    ASSERT_TRUE(cast->AttachDialog(dialog, false, false));
    for (SDLKey key : {SDLK_ESCAPE, SDLK_RETURN}) {
        EXPECT_FALSE(Key(key, key == SDLK_ESCAPE ? 27 : 13)) << key;
        EXPECT_EQ(script->GetState(), GameScript::kCardZoomed) << key;
        EXPECT_EQ(tree->GetSelectedNode(), card) << key;
        EXPECT_TRUE(tree->GetCurrentBoardName().empty()) << key;
    }
    // Gone again: the card answers.
    cast->AttachDialog(nullptr, false, false);
    EXPECT_TRUE(Key(SDLK_ESCAPE, 27));
    Cast::SafeDelete(cast, dialog);
}

// A press beside the zoomed card makes the close button it shows blink;
// a press that a member took (a preview, the bar, a button) or one on the
// card itself does not, and none of them closes the card.
TEST_F(GameScriptInputTest, OnlyAPressNothingTookBesideTheZoomedCardMakesItsCloseButtonBlink)
{
    FamilyTreeNode* card = ZoomedCard();
    ASSERT_EQ(script->GetState(), GameScript::kCardZoomed);
    ASSERT_NE(card->GetBack(), nullptr);
    CastMemberButton* close = card->GetBack()->GetCloseButton();
    ASSERT_NE(close, nullptr);
    const struct {
        const char* what;
        int x, y;
        bool handled;
        int blinks;
    } rows[] = {
        {"taken by a member", 5, 5, true, 0},
        {"on the card", card->GetX() + 10, card->GetY() + 10, false, 0},
        {"beside the card", 5, 5, false, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        close->StopBlinking();
        script->MouseDown(row.x, row.y, 1, row.handled);
        EXPECT_EQ(close->GetBlinkTimes(), row.blinks);
        EXPECT_EQ(script->GetState(), GameScript::kCardZoomed);
        EXPECT_EQ(tree->GetSelectedNode(), card);
    }
}
