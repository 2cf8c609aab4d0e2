// The scrolling tests' fixture: a tree over a tall backing with its root
// card and a slider with a track, a knob and both buttons, and a listener
// that records the cues it hears.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "FamilyTreeFixture.h"
#include "core/CueListener.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeSlider.h"
#include "familytree/FamilyTreeSliderKnob.h"
#include "stage/Cast.h"

namespace treetest {

struct Recorder : public CueListener {
    using CueListener::Cue;
    void Cue(CastMember* member, int code, int) override
    {
        codes.push_back(code);
        senders.push_back(member);
    }
    std::vector<int> codes;
    std::vector<CastMember*> senders;
};

// A tree with a backing of the given height over the 800 x 600 screen, its
// root card and a slider as the game's: a track 560 high at (770, 20), its
// buttons at its two ends and a 40 high knob between them (range 44..516).
class ScrollTest : public TreeScreenTest {
protected:
    void SetUp() override
    {
        TreeScreenTest::SetUp();
        Picture(u"img_nodebacking", 360, 500);
        Picture(u"img_track", 24, 560, Color(90, 58, 34));
        Picture(u"img_knob", 24, 40, Color(233, 185, 73));
        Picture(u"img_familyTreeSliderBtnUp", 96, 24, Color(90, 58, 34), 4);
        Picture(u"img_familyTreeSliderBtnDown", 96, 24, Color(90, 58, 34), 4);
        Picture(u"img_strip", 170, 40);
        Picture(u"img_button", 160, 36, Color(90, 58, 34), 4);
        settings = TreeSettings(u"Ada");
        settings->Write(u"slider", u"img", u"img_track");
        settings->Write(u"slider", u"pos", u"770,20");
        settings->Write(u"slider", u"knobImg", u"img_knob");
        settings->Write(u"slider", u"upBtnPos", u"0,0");
        settings->Write(u"slider", u"downBtnPos", u"0,536");
        settings->Write(u"slider", u"knobRangeY", u"44,516");
        Member(u"Ada");
    }
    void TearDown() override
    {
        delete tree;
        tree = nullptr;
        TreeScreenTest::TearDown();
    }
    void Build(int backingHeight = 1800)
    {
        Picture(u"img_backingfull", 800, backingHeight, Color(20, 60, 60));
        tree = new FamilyTree(&host);
    }
    FamilyTreeNode* Root() { return tree->GetNode(u"Ada"); }
    FamilyTreeSliderKnob* Knob() { return tree->GetSlider()->GetKnob(); }
    // Steps the automatic scroll at game time t (ms since the test began).
    void Step(unsigned t)
    {
        stagetest::Ticks() = t;
        tree->UpdateAutoScroll();
    }
    // A press, drags to each y in turn and a release at x on the game cast.
    void Drag(int x, int fromY, std::initializer_list<int> ys)
    {
        MainCast().MouseDown(x, fromY, 1);
        int last = fromY;
        for (int y : ys) {
            MainCast().MouseDrag(x, y);
            last = y;
        }
        MainCast().MouseUp(x, last, 1);
    }

    ConfigFile* settings = nullptr;
    FamilyTree* tree = nullptr;
};

}  // namespace treetest
