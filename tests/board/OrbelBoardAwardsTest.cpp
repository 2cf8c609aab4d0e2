// The silver-coin counter of a board whose extra goal is silver coins: the
// count it shows after coins are collected, on the side panel and on the
// board; and the help-again button across a give-up and a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreenBoardFixture.h"
#include "board/CastMemberNumber.h"
#include "board/HelpAgainButton.h"
#include "board/OrbelBoardPanel.h"
#include "core/ConfigFile.h"
#include "stage/Cast.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Resources.h"

using namespace boardtest;

namespace {

// Counting down from 12 coins; the counter on the panel or on the board.
std::string SilverCoinKeys(bool onPanel)
{
    return std::string("allowRefill=0\nextraGoal=6\nitem5type=19\nitem5freq=4\nsilverCoinsEnabled=1\n"
                       "silverCoinsCountDown=1\nsilverCoinsRequired=12\nsilverCoinsText=Moon coins\n"
                       "silverCoinsFont=FONT_PANEL\nsilverCoinsLablePos=20,214\nsilverCoinsLableWidth=150\n"
                       "silverCoinsPos=20,330\nsilverCoinsWidth=150\nsilverCoinsDestPos=95,254\n"
                       "boardSilverCoinsNumOffset=45,240\nboardSilverCoinsNumDim=100,32\n"
                       "boardSilverCoinsNumsImgName=img_panelnums\n") +
           (onPanel ? "orbelBoardPanelEnabled=1\nsilverCoinsPlaceToPanel=1\n" : "orbelBoardPanelEnabled=0\n");
}

}  // namespace

// Three coins matched bring the count from 12 to 9, and the counter shows
// 9 once their flight has reached it, with its pop on the panel.
TEST(SilverCoinCounter, ShowsTheCountAfterACollection)
{
    for (bool onPanel : {true, false}) {
        SCOPED_TRACE(onPanel ? "on the panel" : "on the board");
        OrbelBoardPanel* panel = nullptr;
        ScreenBoard b(PlainDefinition(SilverCoinKeys(onPanel)), "test", 1, true, [&](ScreenBoard& s) {
            if (!onPanel) return;
            panel = new OrbelBoardPanel(&s.App(), s.Screen().GetCast());
            s.Owner().panel = panel;
        });
        ASSERT_NE(Resources::GetCfg(u"CFG_SILVERCOINSBUMPED"), nullptr);
        ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
        OrbelBoard& board = b.Board();
        CastMemberNumber* number = board.GetSilverCoinNumber();
        CastMemberTextImage* text = board.GetSilverCoinText();
        ASSERT_EQ(number != nullptr, onPanel);
        ASSERT_EQ(text != nullptr, !onPanel);
        if (number) {
            EXPECT_EQ(number->GetNumber(), 12);
        }
        if (text) {
            EXPECT_EQ(text->GetText(), u"12");
        }
        auto rows = Neutral();
        rows[0] = "SSb" + NeutralRow(0).substr(3);
        rows[1][2] = 'S';
        b.Set(rows);
        board.ClearSoundLog();
        b.Click(2, 0);
        b.Click(2, 1);
        // The run breaks, its coins fly and the board settles within 4 s.
        float biggest = 0.0f;
        for (unsigned t = 0; t < 4000; t += ScreenBoard::kFrameMs) {
            b.Frame();
            if (number) biggest = std::max(biggest, number->GetScale());
        }
        ASSERT_EQ(b.Play().GetState(), OrbelBoardScript::kPlayerTurn);
        EXPECT_EQ(board.SilverCoinCount(), 9);
        if (number) {
            EXPECT_EQ(number->GetNumber(), 9);
            EXPECT_GT(biggest, 1.0f) << "the number pops";
        }
        if (text) {
            EXPECT_EQ(text->GetText(), u"9");
        }
        EXPECT_EQ(Count(board.GetSoundLog(), u"AU_SILVER_NUMBER_BUMPED"), 1);
        b.Owner().panel = nullptr;
        if (panel) {
            board.DeleteAttachedMembers(true);
            Cast::SafeDelete(panel->GetCast(), panel);
        }
    }
}

// A give-up disables the lesson's help-again button; the next attempt's
// restart enables it again at once.
TEST(HelpAgainButton, AGiveUpDisablesItAndARestartEnablesIt)
{
    auto b = std::make_unique<ScreenBoard>(PlainDefinition("allowRefill=0\nboardTutorial=1\nhelpAgainButtonImg=img_btn_helpagain\n"), "test", 1, true,
                                           [](ScreenBoard&) {
                                               if (!Resources::GetCfg(u"CFG_HINTS"))
                                                   Resources::RegisterCfg(new ConfigFile(u"cfg/hints/hints.cfg", true),
                                                                          u"CFG_HINTS");
                                           });
    b->Board().SetHelpAgainWanted(1);
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    HelpAgainButton* button = b->Board().GetHelpAgainButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetEnabled());
    b->Board().GiveUp();
    EXPECT_FALSE(button->GetEnabled());
    b->Board().RestartBoard();
    EXPECT_TRUE(button->GetEnabled());
}
