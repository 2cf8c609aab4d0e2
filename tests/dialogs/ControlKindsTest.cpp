// The control kinds beyond the button, background and label: the radio set
// from its numbered texts, the input with its first id and limit, the check
// box and radio, the animation's frames, passes, timing and sound, and the
// line, list box, slider and text box with what they give their items.
#include "ControlFixture.h"

#include "core/StringUtils.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/ControlAnimation.h"
#include "dialogs/ControlCheckBox.h"
#include "dialogs/ControlInput.h"
#include "dialogs/ControlKind.h"
#include "dialogs/ControlLine.h"
#include "dialogs/ControlListBox.h"
#include "dialogs/ControlRadio.h"
#include "dialogs/ControlRadioSet.h"
#include "dialogs/ControlSlider.h"
#include "dialogs/ControlTextBox.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemKind.h"

namespace dialogtest {
namespace {

class ControlKindsTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        services.sheets[u"img_box"] = sheets.Sheet(4, 20, 18, Color(90, 58, 34));
        services.sheets[u"img_anim"] = sheets.Sheet(4, 30, 30, Color(200, 100, 0));
        services.sheets[u"img_track"] = sheets.Sheet(1, 120, 20, Color(100, 100, 100));
        services.sheets[u"img_knob"] = sheets.Sheet(1, 16, 20, Color(10, 10, 10));
        dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
    }
    template <typename Kind>
    std::unique_ptr<Kind> Loaded(ConfigFile* cfg, const wstring16& section, bool* result = nullptr)
    {
        auto control = std::make_unique<Kind>();
        const bool loaded = control->Load(cfg, section);
        if (result)
            *result = loaded;
        return control;
    }
    int TextH(const wstring16& text) const { return StringUtils::TextDim(text, font->GetRawFont()).h; }
    int TextW(const wstring16& text) const { return StringUtils::TextDim(text, font->GetRawFont()).w; }

    CastMemberDialog* dialog = nullptr;
};

// text1, text2, text4: the set stops at the first missing text; the radios
// share the id with sub ids from subid on, setsubid selects one, and the
// layout moves them as one.
TEST_F(ControlKindsTest, RadioSetFromItsNumberedTexts)
{
    ConfigFile* cfg = Load(
        "[set]\ntype=radioset\nid=9\nsubid=3\nsetsubid=4\nspacebetween=6\nimg=img_box\nfont=FONT_DEFAULT\n"
        "text1=Relaxed\ntext2=Expert\ntext4=Lost\npos=10,20\n");
    bool loaded = false;
    auto set = Loaded<ControlRadioSet>(cfg, u"set", &loaded);
    EXPECT_FALSE(loaded) << "no str: the label's answer, which the list reader does not consult";
    EXPECT_EQ(set->GetTexts(), (std::vector<wstring16>{u"Relaxed", u"Expert"}));
    set->AddTo(dialog);
    ASSERT_EQ(set->GetItems().size(), 2u);
    DialogItem* relaxed = set->GetItems()[0];
    DialogItem* expert = set->GetItems()[1];
    EXPECT_EQ(relaxed->GetType(), kDialogItemRadioButton);
    EXPECT_EQ(relaxed->GetID(), 9);
    EXPECT_EQ(expert->GetID(), 9);
    EXPECT_EQ(relaxed->GetSubID(), 3);
    EXPECT_EQ(expert->GetSubID(), 4);
    EXPECT_FALSE(relaxed->GetState());
    EXPECT_TRUE(expert->GetState()) << "setsubid 4 selects the second";
    EXPECT_EQ(dialog->GetRadioSetting(0), 4);
    EXPECT_EQ(set->GetItem(), expert);
    EXPECT_TRUE(relaxed->ImmediateAction()) << "radios report at once";
    EXPECT_EQ(expert->GetY() - relaxed->GetY(), font->GetH());
    const int boxH = std::max(18, TextH(u" "));
    EXPECT_EQ(set->GetH(), 2 * boxH + 6);
    EXPECT_EQ(set->GetW(), 20 + 8 + TextW(u"Relaxed"));
    set->Move(40, 50);
    EXPECT_EQ(relaxed->GetX(), 40);
    EXPECT_EQ(relaxed->GetY(), 50);
    EXPECT_EQ(expert->GetY(), 50 + relaxed->GetH() + 6);
}

// An input with no id has id 6, starts empty without str, and takes its
// limit, background and filter from its keys.
TEST_F(ControlKindsTest, InputKeys)
{
    ConfigFile* cfg = Load(
        "[name]\ntype=input\npos=10,20\ndim=150,26\nfont=FONT_DEFAULT\nlimit=10\nalphanumeric=0\nbackcol=1,2,3\n"
        "[named]\ntype=input\nid=7\nstr=Sorelle\nfont=FONT_DEFAULT\ndim=150,26\n");
    auto name = Loaded<ControlInput>(cfg, u"name");
    name->AddTo(dialog);
    DialogItem* field = name->GetItem();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetType(), kDialogItemTextInput);
    EXPECT_EQ(field->GetID(), 6);
    EXPECT_EQ(field->GetText(), u"");
    EXPECT_EQ(field->GetMaxChars(), 10);
    EXPECT_FALSE(field->AlphaNumericOnly());
    EXPECT_EQ(field->GetBoxSize().w, 150);
    EXPECT_EQ(field->GetBackgroundColor().GetB(), 3);
    EXPECT_EQ(name->GetW(), 150);
    EXPECT_EQ(name->GetH(), 26);
    EXPECT_EQ(dialog->GetFocusedTextInput(), field);
    auto named = Loaded<ControlInput>(cfg, u"named");
    named->AddTo(dialog);
    ASSERT_NE(named->GetItem(), nullptr);
    EXPECT_EQ(named->GetItem()->GetID(), 7);
    EXPECT_EQ(named->GetItem()->GetText(), u"Sorelle");
    EXPECT_EQ(named->GetItem()->GetMaxChars(), 12) << "the default limit";
    EXPECT_EQ(dialog->GetTextInputs().size(), 2u);
}

// A check box: its state, gap, report at once and text drop; its size is
// one frame, the gap and the text; it loads only with its image. A radio
// reports at once whatever immediateaction says.
TEST_F(ControlKindsTest, CheckBoxAndRadio)
{
    ConfigFile* cfg = Load(
        "[box]\ntype=checkbox\nimg=img_box\nstr=Music\nfont=FONT_DEFAULT\nstate=1\nindent=6\nimmediateaction=1\n"
        "id=4\npos=5,5\n"
        "[bare]\ntype=checkbox\nstr=Nothing\nfont=FONT_DEFAULT\n"
        "[radio]\ntype=radio\nimg=img_box\nstr=One\nfont=FONT_DEFAULT\nid=8\nsubid=2\nimmediateaction=0\nstate=1\n");
    bool loaded = false;
    auto box = Loaded<ControlCheckBox>(cfg, u"box", &loaded);
    EXPECT_TRUE(loaded);
    box->AddTo(dialog);
    DialogItem* item = box->GetItem();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->GetState());
    EXPECT_TRUE(item->GetSavedState());
    EXPECT_TRUE(item->ImmediateAction());
    EXPECT_EQ(item->GetIndent(), 6);
    EXPECT_EQ(box->GetW(), 20 + TextW(u"Music") + 6);
    EXPECT_EQ(box->GetH(), std::max(18, TextH(u"Music")));
    auto bare = Loaded<ControlCheckBox>(cfg, u"bare", &loaded);
    EXPECT_FALSE(loaded) << "no image";
    EXPECT_EQ(bare->GetW(), 0);
    auto radio = Loaded<ControlRadio>(cfg, u"radio");
    radio->AddTo(dialog);
    ASSERT_NE(radio->GetItem(), nullptr);
    EXPECT_EQ(radio->GetItem()->GetSubID(), 2);
    EXPECT_TRUE(radio->GetItem()->ImmediateAction());
    EXPECT_EQ(dialog->GetRadioSetting(0), 2);
}

// An animation of 4 frames played twice forwards shows 1, 2, 3, 0, 1, 2,
// 3, 0 and stops on 0; its sound plays on the steps that leave frame 1;
// frame 0 stays speed x repeatstart, the last frame speed x repeatend.
TEST_F(ControlKindsTest, AnimationFramesPassesTimingAndSound)
{
    ConfigFile* cfg = Load(
        "[twice]\ntype=animation\nimg=img_anim\nloops=2\nspeed=100\nrepeatstart=5\nrepeatend=3\nsound=AU_TICK\n"
        "[backwards]\ntype=animation\nimg=img_anim\nloops=1\ndirection=0\nsound=none\n"
        "[ever]\ntype=animation\nimg=img_anim\nloops=-1\n"
        "[never]\ntype=animation\nimg=img_anim\nloops=0\n"
        "[missing]\ntype=animation\nimg=img_nothing\n");
    auto twice = Loaded<ControlAnimation>(cfg, u"twice");
    twice->AddTo(dialog);
    ASSERT_NE(twice->GetItem(), nullptr);
    EXPECT_EQ(twice->GetW(), 30);
    std::vector<int> frames;
    std::vector<unsigned> stays;
    unsigned now = twice->GetNextStepTime();
    services.played.clear();
    while (twice->IsPlaying() && frames.size() < 20) {
        twice->Animate(now);
        frames.push_back(twice->GetItem()->GetFrame());
        stays.push_back(twice->GetNextStepTime() - now);
        now = twice->GetNextStepTime();
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0}));
    EXPECT_EQ(stays, (std::vector<unsigned>{100, 100, 300, 500, 100, 100, 300, 500}));
    EXPECT_EQ(services.played, (std::vector<wstring16>{u"AU_TICK", u"AU_TICK"}));
    twice->Animate(now + 1000);
    EXPECT_EQ(twice->GetItem()->GetFrame(), 0) << "stopped";
    // Restarted, it plays its passes again.
    twice->Reset(now);
    EXPECT_TRUE(twice->IsPlaying());

    auto backwards = Loaded<ControlAnimation>(cfg, u"backwards");
    backwards->AddTo(dialog);
    frames.clear();
    services.played.clear();
    now = backwards->GetNextStepTime();
    while (backwards->IsPlaying() && frames.size() < 20) {
        backwards->Animate(now);
        frames.push_back(backwards->GetItem()->GetFrame());
        now = backwards->GetNextStepTime();
    }
    EXPECT_EQ(frames, (std::vector<int>{3})) << "one pass: wrapping past 0 ends it";
    EXPECT_TRUE(services.played.empty());

    auto ever = Loaded<ControlAnimation>(cfg, u"ever");
    ever->AddTo(dialog);
    now = ever->GetNextStepTime();
    for (int i = 0; i < 50; ++i) {
        ever->Animate(now);
        now = ever->GetNextStepTime();
    }
    EXPECT_TRUE(ever->IsPlaying());
    auto never = Loaded<ControlAnimation>(cfg, u"never");
    never->AddTo(dialog);
    EXPECT_FALSE(never->IsPlaying());
    never->Animate(1000000);
    EXPECT_EQ(never->GetItem()->GetFrame(), 0);
    bool loaded = true;
    auto missing = Loaded<ControlAnimation>(cfg, u"missing", &loaded);
    EXPECT_FALSE(loaded);
    missing->AddTo(dialog);
    EXPECT_EQ(missing->GetItem(), nullptr);
    missing->Animate(1000000);
    EXPECT_EQ(missing->GetW(), 0);
}

// A laid-out dialog plays its animations each frame and plays them again
// after a press outside it.
TEST_F(ControlKindsTest, LaidOutDialogsDriveTheirAnimations)
{
    services.sheets[u"img_tiles"] = sheets.Sheet(1, 16, 16, Color(200, 200, 200));
    ConfigFile* cfg = Load(
        "[bg]\ntype=background\nimg=img_tiles\n[anim]\ntype=animation\nimg=img_anim\nloops=1\nspeed=50\npos=10,10\n"
        "[list]\na=bg\nb=anim\n[box]\ncontrols=list\n");
    auto* laid = new CastMemberDialogResizable(cfg, &MainCast(), 9, nullptr);
    laid->Init(cfg, u"box");
    laid->Show(0, 0, -1, -1, false, 200);
    auto* anim = static_cast<ControlAnimation*>(laid->GetControls()[1]);
    ASSERT_EQ(anim->GetKind(), kControlAnimation);
    RunTo(_now + 400);
    EXPECT_FALSE(anim->IsPlaying()) << "one pass of four frames played out";
    laid->MouseDownOutsideOfDialog();
    EXPECT_TRUE(anim->IsPlaying());
}

// A line includes both corners; a list box starts empty with its size,
// font and arrow column; a slider starts at 50 with its knob's offsets; a
// text box wraps into its dim.
TEST_F(ControlKindsTest, LineListBoxSliderAndTextBox)
{
    ConfigFile* cfg = Load(
        "[line]\ntype=line\nupperleft=10,20\nlowerright=10,60\ncol=1,2,3\n"
        "[list]\ntype=listbox\ndim=180,96\nfont=FONT_DEFAULT\nbuttonwidth=20\nid=30\npos=5,6\n"
        "[slide]\ntype=slider\nleftimagename=img_track\nrightimagename=img_track\nknobimagename=img_knob\n"
        "knoboffset=3\nknobleftrightoffset=8\nid=12\n"
        "[upright]\ntype=slider\nleftimagename=img_track\nknobimagename=img_knob\norientation=0\n"
        "[noknob]\ntype=slider\nleftimagename=img_track\n"
        "[text]\ntype=textbox\nstr=Swap two neighbouring orbels to line up three or more.\nfont=FONT_DEFAULT\n"
        "dim=150,60\nid=14\n");
    auto line = Loaded<ControlLine>(cfg, u"line");
    EXPECT_EQ(line->GetW(), 1);
    EXPECT_EQ(line->GetH(), 41);
    line->AddTo(dialog);
    ASSERT_NE(line->GetItem(), nullptr);
    EXPECT_EQ(line->GetItem()->GetLineHeight(), 41);

    dialog->SetListEntries({u"stale"});
    auto list = Loaded<ControlListBox>(cfg, u"list");
    list->AddTo(dialog);
    DialogItem* box = list->GetItem();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dialog->GetListboxItem(), box);
    EXPECT_TRUE(dialog->GetListEntries().empty());
    EXPECT_EQ(box->GetScrollWidth(), 20);
    EXPECT_EQ(list->GetW(), 180);
    box->SetListBoxEntries({u"Ada", u"Bram"});
    EXPECT_EQ(box->GetListBoxSelectedText(), u"Ada");

    bool loaded = false;
    auto slide = Loaded<ControlSlider>(cfg, u"slide", &loaded);
    EXPECT_TRUE(loaded);
    slide->AddTo(dialog);
    DialogItem* knob = slide->GetItem();
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->GetSliderValue(), 50);
    EXPECT_EQ(knob->GetIndent(), 3);
    EXPECT_EQ(knob->GetSliderMargin(), 8);
    EXPECT_TRUE(knob->IsHorizontalSlider());
    EXPECT_EQ(slide->GetW(), 120);
    auto upright = Loaded<ControlSlider>(cfg, u"upright");
    upright->AddTo(dialog);
    ASSERT_NE(upright->GetItem(), nullptr);
    EXPECT_FALSE(upright->GetItem()->IsHorizontalSlider());
    Loaded<ControlSlider>(cfg, u"noknob", &loaded);
    EXPECT_FALSE(loaded);

    auto text = Loaded<ControlTextBox>(cfg, u"text");
    text->AddTo(dialog);
    ASSERT_NE(text->GetItem(), nullptr);
    EXPECT_EQ(text->GetItem()->GetType(), kDialogItemTextBox);
    EXPECT_GT(text->GetItem()->GetTextBoxLineCount(), 1);
    EXPECT_EQ(text->GetW(), 150);
    EXPECT_EQ(text->GetH(), 60);
}

}  // namespace
}  // namespace dialogtest
