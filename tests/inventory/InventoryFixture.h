// Shared pieces of the inventory bar tests: a host that answers what the bar
// asks of the tree screen (mouse, family tree, scores, state changes) and
// records the notifications, the bar's settings and pictures made in memory
// (a bar of 800 x 130, a panel of 660 x 100 at 48,0, pieces of 100 x 200
// shown 50 high, so 25 wide), and whole frames run as the framework runs
// them, nested screens included.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../familytree/FamilyTreeFixture.h"
#include "core/ConfigFile.h"
#include "inventory/ImageClipAnimationManager.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryItemState.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"

namespace invtest {

class TreeScreenHost : public treetest::FakeHost {
public:
    Pt GetCursorPos() override { return mouse; }
    FamilyTree* GetFamilyTree() override { return tree; }
    int GetTotalScore() override { return score; }
    int GetCompletionPercent() override { return percent; }
    int GetBottomBorderHeight() override { return border; }
    void ShowPieceUseHint() override { calls.push_back("piece use hint"); }
    void ResetHintTriggers() override { calls.push_back("hint triggers reset"); }
    Inventory* GetInventory() override { return inventory; }
    void MarkPieceUseHintShown() override { calls.push_back("piece use hint done"); }

    Pt mouse = Pt(-1234, -1234);
    Inventory* inventory = nullptr;
    FamilyTree* tree = nullptr;
    int score = 0;
    int percent = 0;
    int border = 12;
};

// The bar's shipped layout, in memory.
inline ConfigFile* BarSettings()
{
    ConfigFile* cfg = treetest::MemoryCfg(u"CFG_INVENTORY");
    const wstring16 s = u"inventory";
    cfg->Write(s, u"posClosed", Pt(0, 610));
    cfg->Write(s, u"posOpen", Pt(0, 470));
    cfg->Write(s, u"timeToOpen", 700);
    cfg->Write(s, u"timeToClose", 700);
    cfg->Write(s, u"posBtnLeft", Pt(8, 40));
    cfg->Write(s, u"posBtnRight", Pt(756, 40));
    cfg->Write(s, u"posPanel", Pt(48, 0));
    cfg->Write(s, u"mirrorAlpha", 90);
    cfg->Write(s, u"mirrorClipForPanelItemsPos", Pt(48, 100));
    cfg->Write(s, u"mirrorClipForPanelItemsDim", Pt(660, 16));
    cfg->Write(s, u"mirrorClipForDraggedItemsPos", Pt(0, 100));
    cfg->Write(s, u"mirrorClipForDraggedItemsDim", Pt(800, 16));
    cfg->Write(u"playername", u"pos", Pt(40, 12));
    cfg->Write(u"playername", u"width", 220);
    cfg->Write(u"playername", u"registeredFont", u"FONT18");
    cfg->Write(u"score", u"text", u"Family score");
    cfg->Write(u"score", u"labelPos", Pt(300, 12));
    cfg->Write(u"score", u"pos", Pt(440, 12));
    cfg->Write(u"score", u"width", 120);
    cfg->Write(u"score", u"labelWidth", 140);
    cfg->Write(u"score", u"registeredFont", u"FONT18");
    cfg->Write(u"percent", u"text", u"of the chart");
    cfg->Write(u"percent", u"pos", Pt(600, 12));
    cfg->Write(u"percent", u"width", 170);
    cfg->Write(u"percent", u"registeredFont", u"FONT18");
    cfg->Write(u"percent", u"registeredFontPercentSign", u"FONT14");
    return cfg;
}

// A tree screen with the bar's pictures and settings, piece pictures of
// 100 x 200 ("img_pz_a_1" ...) listed in CFG_IMAGES, and a player file.
class InventoryTest : public treetest::TreeOnScreenTest {
protected:
    void SetUp() override
    {
        TreeOnScreenTest::SetUp();
        screen.app = framework.get();
        screen.cast = &MainCast();
        screen.player = player;
        Picture(u"img_inventorybacking", 800, 130, Color(110, 70, 40));
        Picture(u"img_inventorybackingfront", 800, 14, Color(60, 40, 20));
        Picture(u"img_inventorypanel", 660, 100, Color(45, 28, 17));
        Picture(u"img_inventorybtnleft", 144, 60, Color(230, 180, 70), 4);
        Picture(u"img_inventorybtnright", 144, 60, Color(230, 180, 70), 4);
        images = treetest::MemoryCfg(u"CFG_IMAGES");
        settings = BarSettings();
        // The screens' clocks start at now; the nested ones work once the
        // main one has run four frames.
        for (int i = 0; i < 5; ++i)
            Step(0);
        for (const char16* piece : {u"img_pz_a_1", u"img_pz_a_2", u"img_pz_b_1", u"img_pz_b_2", u"img_pz_c_1",
                                    u"img_tablet1"})
            Piece(piece);
    }
    void TearDown() override
    {
        DropBar();
        TreeOnScreenTest::TearDown();
    }
    // A piece picture of w x h, listed as a game image.
    void Piece(const wstring16& name, int w = 100, int h = 200)
    {
        Picture(name, w, h, Color(200, 160, 90));
        images->Write(u"gameimages", name, u"images/pieces/" + name + u".png");
    }
    void Own(const wstring16& key, InventoryItemState state) { player->Write(u"inventory", key, int(state)); }
    int State(const wstring16& key) { return int(double(player->Value(u"inventory", key, 0.0))); }
    Inventory* MakeBar()
    {
        bar = new Inventory(&screen);
        return bar;
    }
    void DropBar()
    {
        if (!bar)
            return;
        Cast::SafeDelete(bar->GetCast(), bar);
        bar = nullptr;
        MainCast().EndAnimationCycle();
    }
    // One frame as the framework runs it: the nested screens, then the main one.
    void Step(unsigned ms = 16)
    {
        now += ms;
        stagetest::Ticks() = now;
        framework->DoIt();
    }
    void Run(unsigned ms)
    {
        for (unsigned t = 0; t < ms; t += 16)
            Step();
    }
    // The mouse moves to (x, y), held down or not.
    void MouseTo(int x, int y, bool held)
    {
        screen.mouse = Pt(x, y);
        framework->OnMouseMove(Uint16(x), Uint16(y), 0, 0, held, false, false, false);
    }
    void Press(int x, int y)
    {
        screen.mouse = Pt(x, y);
        framework->OnLButtonDown(Uint16(x), Uint16(y));
    }
    void Release(int x, int y)
    {
        screen.mouse = Pt(x, y);
        framework->OnLButtonUp(Uint16(x), Uint16(y));
    }
    // Names of the pieces in the bar, left to right.
    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (InventoryItem* item : bar->GetItems())
            names.push_back(Debug::WS2S(item->GetItemName()));
        return names;
    }
    // Opens the bar and lets it arrive, with the nested screens started.
    void OpenBar()
    {
        bar->Appear(true, true, -1);
        Run(800);
    }
    int Count(const std::vector<wstring16>& log, const wstring16& what) const
    {
        int n = 0;
        for (const wstring16& s : log)
            n += s == what;
        return n;
    }

    // The tree screen the bar stands on (the base's host serves trees).
    TreeScreenHost screen;
    ConfigFile* images = nullptr;
    ConfigFile* settings = nullptr;
    Inventory* bar = nullptr;
    unsigned now = 1000;
};

}  // namespace invtest
