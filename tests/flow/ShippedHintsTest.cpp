// The game's own hints and lose dialog: every hint of the shipped hints
// configuration has its text, and in every balloon shape its lines stay
// inside the balloon and above its done button, its last line no lone
// short word; a hint shown at its own
// place stays on the screen; every generation's lose texts and every offer
// resolve and fit the lose dialog uncut. With DIALOG_SCENE_SHOT set, the
// screen is saved with a balloon of each shape and with a filled lose dialog.
#include "../dialogs/ShippedDataFixture.h"

#include "../hints/PopupHintsFixture.h"
#include "flow/AnimatedDialog.h"
#include "flow/LoseDialogTexts.h"

namespace flowtest {
namespace {

using hinttest::HintOwner;

class ShippedHints : public dialogtest::ShippedDataTest {
protected:
    void SetUp() override
    {
        dialogtest::ShippedDataTest::SetUp();
        owner.cast = &MainCast();
    }
    void TearDown() override
    {
        hints.reset();
        dialogtest::ShippedDataTest::TearDown();
    }
    HintOwner owner;
    std::unique_ptr<PopupHintsManager> hints;
};

TEST_F(ShippedHints, EveryHintFitsItsBalloonInEveryShape)
{
    hints = std::make_unique<PopupHintsManager>(&owner, u"CFG_HINTS", &MainCast(), nullptr);
    ASSERT_EQ(hints->GetHints().size(), 49u);
    const PopupHint& def = hints->GetDefaultHint();
    for (int shape = 0; shape < PopupHint::kBalloons; ++shape)
        ASSERT_NE(hints->BalloonPicture(def, shape), nullptr) << shape;
    ASSERT_NE(hints->ButtonPicture(def), nullptr);
    ASSERT_NE(def.font, nullptr);
    EXPECT_GT(def.shortestLastLine, 0);
    for (const auto& [name, hint] : hints->GetHints()) {
        SCOPED_TRACE(dialogtest::Narrow(name));
        EXPECT_NE(hint.text, u"Text is empty");
        EXPECT_EQ(hint.text.find(u"NoDefault"), wstring16::npos);
        for (int shape = 0; shape < PopupHint::kBalloons; ++shape) {
            SCOPED_TRACE(shape);
            ASSERT_TRUE(hints->ShowHintWithBalloon(name, shape, Pt(200, 200), 0, true));
            PopupHintsDialog* balloon = hints->GetCurrentDialog();
            const int top = hint.controlsOffsets[shape].y;
            // A balloon whose tail leaves its side: the text in from the
            // body's side (not the tail's), in the narrow room a little
            // closer to the edge.
            const bool sideways = hint.placement == PopupHint::kSideBeside;
            const int tailLeft = sideways ? hint.controlsOffsets[shape].x : 0;
            const int tailRight = sideways && tailLeft == 0 ? hint.tailWidth : 0;
            const int inset = sideways ? 10 : 16;
            // The balloon is fitted to its text: the button stands under it.
            DialogItem* done = balloon->GetItemByID(PopupHintsDialog::kDoneButtonId);
            ASSERT_NE(done, nullptr);
            const int buttonTop = done->GetY() - top;
            int lines = 0;
            DialogItem* lastLine = nullptr;
            for (DialogItem* item : balloon->GetItems()) {
                if (item->GetID() < PopupHintsManager::kFirstTextItemId)
                    continue;
                ++lines;
                if (!lastLine || item->GetID() > lastLine->GetID())
                    lastLine = item;
                EXPECT_GE(item->GetY(), top + 6);
                EXPECT_GE(item->GetX() + item->GetOffsetX(), tailLeft + inset);
                const int right = item->GetX() + item->GetOffsetX() + item->GetTextSize().w;
                if (hint.ButtonBesideText()) {
                    // A low balloon: the lines stand left of the button,
                    // inside the body (the tail takes the rest).
                    const int body = hints->BalloonPicture(hint, shape)->GetH() - 26;
                    EXPECT_LE(item->GetY() + item->GetTextSize().h, top + body - 4) << dialogtest::Narrow(item->GetText());
                    EXPECT_LE(right, done->GetX() - 8) << dialogtest::Narrow(item->GetText());
                    EXPECT_LE(done->GetY() + done->GetH(), top + body);
                } else {
                    EXPECT_LE(item->GetY() + item->GetTextSize().h, top + buttonTop) << dialogtest::Narrow(item->GetText());
                    EXPECT_LE(right, hints->ShownBalloonPicture(hint, shape)->GetW() - tailRight - inset);
                }
            }
            EXPECT_GE(lines, 1);
            // No balloon ends on a lone short word ("here." stood alone
            // under the low-orbels balloon, "more." under the one after
            // the first lesson).
            if (lines > 1 && lastLine) {
                const wstring16 last = lastLine->GetText();
                EXPECT_TRUE(last.find(u' ') != wstring16::npos || lastLine->GetTextSize().w >= hint.shortestLastLine)
                    << "lone last word: " << dialogtest::Narrow(last);
            }
        }
        // A hint with a place of its own stays on the screen there.
        if (hint.startPos != Pt(0, 0) || hint.endPos != Pt(0, 0)) {
            const Dimension size = hints->GetBalloonSize(name, hint.balloonIndex);
            EXPECT_GE(hint.endPos.x, 0);
            EXPECT_GE(hint.endPos.y, 0);
            EXPECT_LE(hint.endPos.x + size.w, 800);
            EXPECT_LE(hint.endPos.y + size.h, 600);
        }
    }
    // The lessons are not once-only; the game screen's hints are.
    EXPECT_FALSE(hints->FindHint(u"hintstandardplay")->onceOnly);
    EXPECT_TRUE(hints->FindHint(u"hintpuzzlepieceawarded")->onceOnly);
    EXPECT_TRUE(hints->FindHint(u"hintburiedorbels")->onceOnly);
}

TEST_F(ShippedHints, BalloonsOnScreen)
{
    // The balloons stay up side by side: nothing clears the screen's dialogs.
    owner.cast = nullptr;
    hints = std::make_unique<PopupHintsManager>(&owner, u"CFG_HINTS", &MainCast(), nullptr);
    // Each shape pointing at a marker square: the tail's tip is on it.
    const Pt targets[PopupHint::kBalloons] = {Pt(120, 330), Pt(680, 330), Pt(120, 300), Pt(680, 300)};
    const char16* names[PopupHint::kBalloons] = {u"hintexpertmode", u"hintlocks", u"hintstandardplay",
                                                 u"hintswapsmatchnotrequired"};
    for (int shape = 0; shape < PopupHint::kBalloons; ++shape) {
        hints->SetCurrentBalloonIndex(shape);
        ASSERT_TRUE(hints->ShowHintAtAnchor(names[shape], targets[shape].x, targets[shape].y, 0, true));
        RunTo(_now + 500);
        // Without the cast's dialog slot free the next balloon would not
        // show: each one leaves the slot to the next, staying on screen.
        MainCast().AttachDialog(nullptr, false, false);
    }
    Shoot("-balloons.bmp");
    // The first balloon's tail comes down towards its point: parchment in
    // the tail below the body (the DL balloon's tip is 40 in from its left).
    const Color tail = stagetest::PixelAt(screen, targets[0].x + 30, targets[0].y - 26);
    EXPECT_GT(tail.GetR(), 180);
    EXPECT_GT(tail.GetG(), 160);
}

TEST_F(ShippedHints, TheLoseDialogTakesEveryGenerationsTextsUncut)
{
    ConfigFile* cfg = Resources::GetCfg(u"CFG_MESSAGEBOX");
    ASSERT_NE(cfg, nullptr);
    cfg->AllowFlushes(false);
    const char16* types[] = {u"boardtype_swaps", u"boardtype_limitedorbels", u"boardtype_standard"};
    for (int index = 2; index <= 13; ++index) {
        for (int variant = 1; variant <= 4; ++variant) {
            SCOPED_TRACE(testing::Message() << "Lose" << index << "_" << variant);
            LoseDialogTexts texts = LoseDialogTexts::ForGeneration(index, variant);
            texts.DecideOffer(3, false, (index + variant) % 5, types[(index + variant) % 3]);
            texts.WriteTo(cfg);
            auto* box = new AnimatedDialog(cfg, &MainCast(), 103, nullptr, -1, -1);
            box->Init(cfg, LoseDialogTexts::kSection);
            const wstring16 text = Resources::GetString(texts.text.substr(1, texts.text.size() - 2));
            ASSERT_FALSE(text.empty());
            ASSERT_FALSE(Resources::GetString(texts.title.substr(1, texts.title.size() - 2)).empty());
            wstring16 shown;
            for (int i = 0; i < box->GetTextItemCount(); ++i)
                shown += (shown.empty() ? u"" : u" ") + box->GetTextItem(i)->GetText();
            EXPECT_EQ(shown, text);
            DialogItem* offer = box->GetItemByID(5);
            ASSERT_NE(offer, nullptr);
            EXPECT_TRUE(offer->GetVisible());
            EXPECT_FALSE(offer->GetText().empty());
            EXPECT_EQ(offer->GetText().find(u"NoDefault"), wstring16::npos);
            EXPECT_LE(offer->GetX() + offer->GetFrameWidth() + offer->GetIndent() + offer->GetTextSize().w,
                      box->GetW() - box->GetMarginRight());
            Cast::SafeDelete(&MainCast(), box);
        }
    }
    RunTo(_now + 20);
}

}  // namespace
}  // namespace flowtest
