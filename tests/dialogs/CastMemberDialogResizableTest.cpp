// Dialogs laid out from a configuration section: the defaults section and
// the margins, the text wrapping, the size in whole tiles and the place on
// the screen, the tiled face with its strips, the background control, the
// label control with the skin's defaults, what is baked into the face, the
// mark-up text and the menu dialog's own placing of its buttons.
#include "ControlFixture.h"

#include "core/StringUtils.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/ControlBackground.h"
#include "dialogs/ControlKind.h"
#include "dialogs/ControlLabel.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemKind.h"
#include "dialogs/MenuDialog.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/Resources.h"

namespace dialogtest {
namespace {

// The nine tiles of the test sheet, each one colour: [column][row].
const Color kTile[3][3] = {
    {Color(200, 0, 0), Color(0, 200, 0), Color(0, 0, 200)},
    {Color(200, 200, 0), Color(0, 200, 200), Color(200, 0, 200)},
    {Color(100, 0, 0), Color(0, 100, 0), Color(0, 0, 100)},
};
const Color kFill(2, 5, 9);

bool SameRgb(const Color& a, const Color& b)
{
    return a.GetR() == b.GetR() && a.GetG() == b.GetG() && a.GetB() == b.GetB();
}

class DialogLayoutTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ImageResource* tiles = new ImageResource(3, 3, 16, 16, Canvas::FileFormat(), false);
        _tiles.reset(tiles);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                tiles->FillRect(Rectangle(short(c * 16), short(r * 16), 16, 16), kTile[c][r]);
        services.sheets[u"img_tiles"] = tiles;
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        _tiles.reset();
    }
    // A section with the given keys over the test's background control.
    static std::string Background(const std::string& keys = "")
    {
        return "[bg]\ntype=background\nimg=img_tiles\ntilecols=3\ntilerows=3\n" + keys;
    }
    template <typename Dialog = CastMemberDialogResizable>
    Dialog* Laid(ConfigFile* cfg, const wstring16& section)
    {
        auto* dialog = new Dialog(cfg, &MainCast(), 9, nullptr);
        dialog->Init(cfg, section);
        return dialog;
    }
    static Color FacePixel(CastMemberDialogResizable* dialog, int x, int y)
    {
        return dialog->GetFaceImage()->GetCanvas()->GetPixel(x, y);
    }
    int TextWidth(const wstring16& text) const { return StringUtils::TextDim(text, font->GetRawFont()).w; }
    int TextHeight(const wstring16& text) const { return StringUtils::TextDim(text, font->GetRawFont()).h; }

private:
    std::unique_ptr<ImageResource> _tiles;
};

// The "dialog" section is read first; its margin reaches the side margins
// that no section sets, and a later margin key changes none of them.
TEST_F(DialogLayoutTest, TheDefaultsSectionAndTheMargins)
{
    struct Case {
        const char* name;
        std::string defaults;   // the [dialog] section's keys; empty: none
        std::string own;        // the [box] section's keys; empty: [dialog] is laid out
        int left, right, top, bottom;
    };
    const Case cases[] = {
        {"defaults' margin wins", "margin=30\n", "margin=10\n", 30, 30, 30, 30},
        {"the defaults section itself", "margin=12\n", "", 12, 12, 12, 12},
        {"a side key overrides", "margin=30\nmargintop=4\n", "marginleft=5\n", 5, 30, 4, 30},
        {"an own margin comes too late", "maxlines=10\n", "margin=12\n", 20, 20, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = Background() + "[list]\na=bg\n";
        text += "[dialog]\ncontrols=list\nmaxlines=4\nfontcolor=1,2,3\n" + c.defaults;
        if (!c.own.empty())
            text += "[box]\ncontrols=list\n" + c.own;
        ConfigFile* cfg = Load(text, std::string(c.name) + ".cfg");
        CastMemberDialogResizable* dialog = Laid(cfg, c.own.empty() ? u"dialog" : u"box");
        EXPECT_EQ(dialog->GetMarginLeft(), c.left);
        EXPECT_EQ(dialog->GetMarginRight(), c.right);
        EXPECT_EQ(dialog->GetMarginTop(), c.top);
        EXPECT_EQ(dialog->GetMarginBottom(), c.bottom);
        EXPECT_EQ(dialog->GetMaxLines(), c.defaults == "maxlines=10\n" ? 10 : 4)
            << "a key missing from the own section keeps the defaults'";
        EXPECT_EQ(dialog->GetControlsSection(), u"list");
        EXPECT_NE(dialog->GetBackgroundControl(), nullptr);
    }
}

// Wrapping: a line breaks at the first word boundary after it has grown
// wider than shortestfullline, so the word that crossed stays on it; past
// maxlines the text is cut at the break; "@" is a line break; "0" is none.
TEST_F(DialogLayoutTest, TextWrapping)
{
    const std::string four = "word word word word";
    const int threeWords = TextWidth(u"word word word");
    struct Case {
        const char* name;
        std::string text;
        int shortest;
        int maxLines;
        std::string wrapped;
    };
    const Case cases[] = {
        {"crossing word stays", four + " " + four, threeWords + 1, 10, four + "\n" + four},
        {"cut past maxlines", four + " " + four + " " + four, threeWords + 1, 1, four + "\n" + four},
        {"wide enough", four, 1000, 10, four},
        {"a break of its own", "one@two", 1000, 10, "one\ntwo"},
        {"a lone break", "@", 1000, 10, "\n"},
        {"no text", "0", 1000, 10, ""},
        {"last word past the width", "a longerword", 5, 10, "a\nlongerword"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigFile* cfg = Load(Background() + "[list]\na=bg\n[box]\ncontrols=list\ntext=" + c.text +
                                   "\nshortestfullline=" + std::to_string(c.shortest) +
                                   "\nmaxlines=" + std::to_string(c.maxLines) + "\n",
                               std::string(c.name) + ".cfg");
        auto* dialog = new CastMemberDialogResizable(cfg, &MainCast(), 9, nullptr);
        dialog->LoadConfigOptions(cfg, u"box");
        int w = -1;
        int h = -1;
        dialog->CalculateTextDims(w, h, c.shortest);
        const wstring16 wrapped = AsciiTo16(c.wrapped);
        EXPECT_EQ(dialog->GetText(), wrapped);
        if (wrapped.empty()) {
            EXPECT_EQ(w, 0);
            EXPECT_EQ(h, 0);
        } else {
            EXPECT_EQ(w, TextWidth(wrapped));
            EXPECT_EQ(h, TextHeight(wrapped));
        }
        Cast::SafeDelete(&MainCast(), dialog);
    }
    // Laid out, each line is a text item and "0" makes none.
    ConfigFile* cfg = Load(Background() + "[list]\na=bg\n[two]\ncontrols=list\ntext=one@two\n[none]\ncontrols=list\n"
                                          "text=0\n");
    CastMemberDialogResizable* two = Laid(cfg, u"two");
    ASSERT_EQ(two->GetTextItemCount(), 2);
    EXPECT_EQ(two->GetTextItem(1)->GetText(), u"two");
    EXPECT_EQ(two->GetTextItem(1)->GetY() - two->GetTextItem(0)->GetY(), TextHeight(u"one"));
    EXPECT_EQ(two->GetTextItem(2), nullptr);
    EXPECT_EQ(two->GetTextItem(-1), nullptr);
    EXPECT_EQ(Laid(cfg, u"none")->GetTextItemCount(), 0);
}

// The size is rounded up to whole tiles: the width, and the height below
// the header strip; the footer takes no part.
TEST_F(DialogLayoutTest, WholeTiles)
{
    struct Case {
        int minW, minH;
        int header, footer;
        int width, height;
    };
    const Case cases[] = {
        {101, 40, 0, 0, 112, 48},
        {96, 96, 0, 0, 96, 96},
        {96, 40, 5, 0, 96, 53},
        {96, 40, 5, 9, 96, 53},
        {16, 16, 0, 0, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minW << " x " << c.minH << " header " << c.header);
        ConfigFile* cfg = Load(Background("headerheight=" + std::to_string(c.header) +
                                          "\nfooterheight=" + std::to_string(c.footer) + "\n") +
                                   "[list]\na=bg\n[dialog]\nmargin=0\n[box]\ncontrols=list\nminsize=" +
                                   std::to_string(c.minW) +
                                   "," + std::to_string(c.minH) + "\n",
                               "tiles" + std::to_string(&c - cases) + ".cfg");
        CastMemberDialogResizable* dialog = Laid(cfg, u"box");
        EXPECT_EQ(dialog->GetW(), c.width);
        EXPECT_EQ(dialog->GetH(), c.height);
        EXPECT_EQ((dialog->GetH() - c.header) % 16, 0);
    }
}

// Numbers far off in a dialog's sections are held where they are read and
// told on standard error; no sum of them overflows, and the dialog is never
// laid out larger than the screen (a face of thousands of pixels a side
// was scaled whole at every frame of its fade).
TEST_F(DialogLayoutTest, AbsurdNumbersLeaveADialogNoLargerThanTheScreen)
{
    const struct {
        const char* background;   // keys of the background control
        const char* box;          // keys of the dialog's section
        const char* told;         // the key standard error names
    } rows[] = {
        {"headerheight=-2147483648\n", "", "headerheight=-2147483648"},
        {"footerheight=2147483647\n", "", "footerheight=2147483647"},
        {"", "minsize=2147483647,2147483647\n", "minsize=2147483647,2147483647"},
        {"", "margin=2147483647\n", "margin=2147483647"},
        {"", "marginleft=-2147483648\nmarginright=2147483647\n", "marginleft=-2147483648"},
        {"", "pos=2147483647,-2147483648\n", "pos=2147483647,-2147483648"},
        {"", "textoffset=-2147483648,2147483647\ntext=Hello\n", "textoffset=-2147483648,2147483647"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.told);
        const std::string name = "absurd" + std::to_string(&row - rows) + ".cfg";
        ConfigFile* cfg = Load(Background(row.background) + "[list]\na=bg\n[box]\ncontrols=list\n" + row.box, name);
        testing::internal::CaptureStderr();
        CastMemberDialogResizable* dialog = Laid(cfg, u"box");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(name + " ["), std::string::npos) << err;
        EXPECT_NE(err.find(row.told), std::string::npos) << err;
        // Whole tiles of 16 around at most the screen's 800 x 600.
        EXPECT_LE(dialog->GetW(), 800 + 16);
        EXPECT_LE(dialog->GetH(), 600 + 16);
        EXPECT_GT(dialog->GetW(), 0);
        EXPECT_GT(dialog->GetH(), 0);
    }
}

// pos places the top-left corner; -1 on an axis centres on that axis.
TEST_F(DialogLayoutTest, Placement)
{
    ConfigFile* cfg = Load(Background() +
                           "[list]\na=bg\n[dialog]\nminsize=160,96\n[top]\ncontrols=list\npos=-1,50\n[corner]\n"
                           "controls=list\npos=10,20\n[middle]\ncontrols=list\n");
    struct Case {
        const char16* section;
        int x, y;
    };
    // 160 x 97: the header strip is 1 by default, and 96 more in whole tiles.
    for (const Case& c : {Case{u"top", 320, 50}, Case{u"corner", 10, 20}, Case{u"middle", 320, 251}}) {
        SCOPED_TRACE(Narrow(c.section));
        CastMemberDialogResizable* dialog = Laid(cfg, c.section);
        EXPECT_EQ(dialog->GetX(), c.x);
        EXPECT_EQ(dialog->GetY(), c.y);
    }
    // Shown, a laid-out dialog keeps that place unless told otherwise.
    CastMemberDialogResizable* dialog = Laid(cfg, u"top");
    dialog->Show(0, 0, -1, -1, false);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetX(), 320);
    EXPECT_EQ(dialog->GetY(), 50);
}

// The text sits below the top margin and the header, centred in the room
// between the margins; pinned buttons go to the margins and the bottom.
TEST_F(DialogLayoutTest, TextAndPinnedButtons)
{
    ConfigFile* cfg = Load(Background("headerheight=6\n") +
                           "[yes]\ntype=button\nimg=img_btn\nid=1\npin=9\n[no]\ntype=button\nimg=img_btn\nid=2\npin=10\n"
                           "[list]\na=bg\nb=yes\nc=no\n"
                           "[dialog]\nmargin=10\n[box]\ncontrols=list\ntext=Hello there\nbuttonspacebetween=8\nminsize=200,40\n");
    CastMemberDialogResizable* dialog = Laid(cfg, u"box");
    const int textW = TextWidth(u"Hello there");
    const int textH = TextHeight(u"Hello there");
    // 10 + 6 + text + 8 + 25 + 10, rounded up below the header.
    const int h = 10 + 6 + textH + 8 + 25 + 10;
    const int spare = 16 - (h - 6 - 1) % 16;
    ASSERT_EQ(dialog->GetW(), 208);
    ASSERT_EQ(dialog->GetH(), h + spare - 1);
    ASSERT_EQ(dialog->GetTextItemCount(), 1);
    DialogItem* line = dialog->GetTextItem(0);
    EXPECT_EQ(line->GetX(), 10 + (208 - 20 - textW) / 2);
    EXPECT_EQ(line->GetY(), 10 + 6 + spare / 2);
    DialogItem* yes = dialog->GetItemByID(1);
    DialogItem* no = dialog->GetItemByID(2);
    EXPECT_EQ(yes->GetX(), 10);
    EXPECT_EQ(no->GetX(), 208 - 50 - 10);
    EXPECT_EQ(yes->GetY(), dialog->GetH() - 25 - 10);
    EXPECT_EQ(no->GetY(), yes->GetY());
    // SetInactive finds the button by its id; an unknown id changes nothing.
    dialog->SetInactive(2, true);
    dialog->SetInactive(77, true);
    EXPECT_TRUE(no->GetInactive());
    EXPECT_FALSE(yes->GetInactive());
}

// The face: corners, edges and the interior from their tiles, with the
// header and footer strips left in the see-through key colour. The tiles
// stop above the bottom edge, so none reaches into the footer strip.
TEST_F(DialogLayoutTest, FaceTilesAndStrips)
{
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "alpha face" : "plain face");
        CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(alpha);
        ConfigFile* cfg = Load(Background("headerheight=12\nfooterheight=8\n") +
                                   "[list]\na=bg\n[box]\ncontrols=list\nminsize=64,70\n",
                               alpha ? "alpha.cfg" : "plain.cfg");
        CastMemberDialogResizable* dialog = Laid(cfg, u"box");
        ASSERT_EQ(dialog->GetW(), 64);
        ASSERT_EQ(dialog->GetH(), 76);
        const int bottom = 76 - 16 - 8;
        struct Probe {
            int x, y;
            int column, row;   // -1: the see-through strip
        };
        const Probe probes[] = {
            {1, 13, 0, 0},           {20, 13, 1, 0},      {63, 13, 2, 0},    {1, 30, 0, 1},
            {20, 30, 1, 1},          {40, 45, 1, 1},      {63, 30, 2, 1},    {1, bottom, 0, 2},
            {20, bottom + 15, 1, 2}, {63, bottom, 2, 2},  {20, 5, -1, -1},   {20, bottom + 17, -1, -1},
            {1, 75, -1, -1},         {63, 70, -1, -1},
        };
        for (const Probe& p : probes) {
            SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
            const Color c = FacePixel(dialog, p.x, p.y);
            if (p.column < 0) {
                if (alpha)
                    EXPECT_EQ(c.GetA(), 0);
                else
                    EXPECT_TRUE(SameRgb(c, kFill));
            } else {
                EXPECT_TRUE(SameRgb(c, kTile[p.column][p.row]))
                    << int(c.GetR()) << "," << int(c.GetG()) << "," << int(c.GetB());
            }
        }
        // The plain face treats the key colour as see-through.
        EXPECT_EQ(dialog->UsesTransparentBackground(), !alpha);
    }
}

// The background control: the fade times (a dialog without fade keys fades
// in a millisecond), the drop shadow it gives, and the key colour, taken
// from the sheet's first pixel when the sheet is colour keyed.
TEST_F(DialogLayoutTest, BackgroundControlKeys)
{
    struct Case {
        std::string keys;
        int in, out;
    };
    const Case cases[] = {
        {"", 1, 1},
        {"fadetime=300\nfadeouttime=0\n", 300, 1},
        {"fadeintime=200\n", 200, 1},
        {"fadetime=100\nfadeintime=50\nfadeouttime=70\n", 50, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ConfigFile* cfg = Load(Background(c.keys + "shadow=4,5\nshadowcol=10,20,30\n") +
                                   "[list]\na=bg\n[box]\ncontrols=list\n",
                               "fade" + std::to_string(&c - cases) + ".cfg");
        CastMemberDialogResizable* dialog = Laid(cfg, u"box");
        ControlBackground* background = dialog->GetBackgroundControl();
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->GetFadeInTime(), c.in);
        EXPECT_EQ(background->GetFadeOutTime(), c.out);
        EXPECT_EQ(dialog->GetFadeInTime(), c.in);
        EXPECT_EQ(dialog->GetFadeOutTime(), c.out);
        EXPECT_EQ(dialog->GetShadowPos().x, 4);
        EXPECT_EQ(dialog->GetShadowPos().y, 5);
        EXPECT_TRUE(SameRgb(background->GetKeyColor(), kFill)) << "a sheet with alpha takes fillcolor's default";
        EXPECT_EQ(background->GetW(), 16);
        EXPECT_EQ(background->GetH(), 16);
    }
    auto* keyed = new ImageResource(3, 3, 16, 16, nullptr, false);
    std::unique_ptr<ImageResource> owner(keyed);
    keyed->Clear(Color(255, 0, 255));
    keyed->FillRect(Rectangle(0, 0, 1, 1), Color(9, 99, 199));
    Color key(9, 99, 199);
    keyed->SetColorKey(key, false);
    services.sheets[u"img_keyed"] = keyed;
    ConfigFile* cfg = Load(
        "[keyed]\ntype=background\nimg=img_keyed\ntilecols=3\ntilerows=3\nfillcolor=1,1,1\n"
        "[filled]\ntype=background\nimg=img_tiles\ntilecols=3\ntilerows=3\nfillcolor=7,8,9\n"
        "[none]\ntype=background\nimg=img_missing\n");
    ControlBackground fromPixel;
    EXPECT_TRUE(fromPixel.Load(cfg, u"keyed"));
    EXPECT_TRUE(SameRgb(fromPixel.GetKeyColor(), key));
    ControlBackground fromKey;
    fromKey.Load(cfg, u"filled");
    EXPECT_TRUE(SameRgb(fromKey.GetKeyColor(), Color(7, 8, 9)));
    ControlBackground missing;
    EXPECT_FALSE(missing.Load(cfg, u"none"));
    EXPECT_EQ(missing.GetW(), 0);
    services.sheets.erase(u"img_keyed");
}

// Labels take the skin's [controllabel] defaults and their own keys over
// them; without a skin they keep theirs. A label without str keeps its
// single space and says so, and is added all the same.
TEST_F(DialogLayoutTest, LabelsAndTheSkin)
{
    Font serif(stagetest::SansFontPath(), 12);
    services.fonts[u"FONT_SKIN"] = &serif;
    ConfigFile* cfg = Load(
        "[plain]\ntype=label\nstr=Hello\npos=5,6\nid=3\n"
        "[own]\ntype=label\nstr=Hi\ncol=1,2,3\nfont=FONT_DEFAULT\njustify=1\n"
        "[empty]\ntype=label\nfont=FONT_DEFAULT\n");
    {
        ControlLabel::ForgetThemeLogged();
        ControlLabel noSkin;
        EXPECT_TRUE(noSkin.Load(cfg, u"plain"));
        EXPECT_EQ(noSkin.GetFont(), nullptr);
        EXPECT_TRUE(SameRgb(noSkin.GetColor(), Color(255, 255, 255)));
        EXPECT_EQ(noSkin.GetJustify(), 2);
        EXPECT_EQ(noSkin.GetShadowDepth(), 2);
    }
    ConfigFile* skin = Load("[controllabel]\nfont=FONT_SKIN\ncol=43,29,20\njustify=3\nshadowdepth=0\n", "skin.cfg");
    Resources::RegisterCfg(new ConfigFile(skin->GetFileName()), u"CFG_SKIN");
    ControlLabel plain;
    EXPECT_TRUE(plain.Load(cfg, u"plain"));
    EXPECT_EQ(plain.GetFont(), &serif);
    EXPECT_TRUE(SameRgb(plain.GetColor(), Color(43, 29, 20)));
    EXPECT_EQ(plain.GetJustify(), 3);
    EXPECT_EQ(plain.GetShadowDepth(), 0);
    ControlLabel own;
    own.Load(cfg, u"own");
    EXPECT_EQ(own.GetFont(), font.get());
    EXPECT_TRUE(SameRgb(own.GetColor(), Color(1, 2, 3)));
    EXPECT_EQ(own.GetJustify(), 1);
    ControlLabel empty;
    EXPECT_FALSE(empty.Load(cfg, u"empty"));
    EXPECT_EQ(empty.GetText(), u" ");
    auto* dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
    plain.AddTo(dialog);
    empty.AddTo(dialog);
    ASSERT_NE(plain.GetItem(), nullptr);
    EXPECT_EQ(plain.GetItem()->GetText(), u"Hello");
    EXPECT_EQ(plain.GetItem()->GetID(), 3);
    EXPECT_EQ(plain.GetItem()->GetX(), 5);
    EXPECT_EQ(plain.GetItem()->GetAlignmentWidth(), 40) << "dim's default width";
    EXPECT_EQ(plain.GetW(), StringUtils::TextDim(u"Hello", serif.GetRawFont()).w);
    ASSERT_NE(empty.GetItem(), nullptr);
    EXPECT_EQ(empty.GetItem()->GetText(), u" ");
    Resources::DestroyCfgs();
}

// With textcombine the text lines are painted into the face and leave;
// a combined label does too, with its control.
TEST_F(DialogLayoutTest, CombinedTextAndLabelsAreBakedIntoTheFace)
{
    ConfigFile* cfg = Load(Background() +
                           "[title]\ntype=label\nstr=Title\nfont=FONT_DEFAULT\ncol=0,0,0\npos=16,16\ndim=80,20\n"
                           "combine=1\nshadowdepth=0\n"
                           "[list]\na=bg\nb=title\n"
                           "[box]\ncontrols=list\ntext=Baked words\ntextcombine=1\nfontcolor=0,0,0\nshadowdepth=0\n"
                           "margintop=40\n");
    CastMemberDialogResizable* dialog = Laid(cfg, u"box");
    EXPECT_EQ(dialog->GetTextItemCount(), 0);
    EXPECT_EQ(dialog->GetTextItem(0), nullptr);
    EXPECT_TRUE(dialog->GetItems().empty());
    EXPECT_EQ(Kinds(dialog), (std::vector<int>{kControlBackground}));
    // Ink where the title and the text were.
    auto inkIn = [&](int x0, int y0, int w, int h) {
        int ink = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
            {
                const Color c = FacePixel(dialog, x, y);
                ink += c.GetR() + c.GetG() + c.GetB() < 100;
            }
        return ink;
    };
    EXPECT_GT(inkIn(16, 16, 80, 20), 20);
    EXPECT_GT(inkIn(16, 40, dialog->GetW() - 32, 20), 20);
}

// Mark-up: a header line alone in the header font, then the plain line;
// the last style pair found wins; an opening tag without its close stays;
// a clickable text of two characters or more goes below.
TEST_F(DialogLayoutTest, MarkupText)
{
    Font header(stagetest::SansFontPath(), 24);
    ConfigFile* cfg = Load(Background("headerheight=4\n") + "[list]\na=bg\n[box]\ncontrols=list\nmarginleft=10\nmargintop=10\n");
    CastMemberDialogResizable* dialog = Laid(cfg, u"box");
    dialog->SetHTMLText(u"<H>The Title</H><BR>a plain line<BR>x<B><I>word</I></B>y<BR><U>open", u"more",
                        Color(0, 0, 0), Pt(0, 0), font.get(), &header);
    std::vector<DialogItem*> texts;
    for (DialogItem* item : dialog->GetItems())
        texts.push_back(item);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0]->GetText(), u"The Title");
    EXPECT_EQ(texts[0]->GetFont(), &header);
    EXPECT_EQ(texts[0]->GetX(), 20);
    EXPECT_EQ(texts[0]->GetY(), 4 + 10);
    EXPECT_EQ(texts[1]->GetText(), u"a plain line");
    EXPECT_EQ(texts[1]->GetFont(), font.get());
    EXPECT_EQ(texts[1]->GetY(), 14 + header.LineSkip() - 2);
    EXPECT_EQ(texts[2]->GetText(), u"word") << "each pair found takes the line between its tags";
    EXPECT_EQ(texts[3]->GetText(), u"<U>open");
    EXPECT_EQ(texts[4]->GetType(), kDialogItemClickableText);
    EXPECT_EQ(texts[4]->GetText(), u"more");
    EXPECT_EQ(texts[4]->GetID(), 5);
    EXPECT_EQ(font->GetStyle(), 0) << "the fonts go back to normal";
    EXPECT_EQ(header.GetStyle(), 0);
    EXPECT_EQ(dialog->GetPriority(), -1);
}

// The menu dialog's column is centred between the margins (plus xoffset)
// and stacked from the controls' top; its row runs right to left along the
// bottom margin and stays inside the face.
TEST_F(DialogLayoutTest, MenuDialogPlacesItsButtons)
{
    const std::string buttons =
        "[b1]\ntype=button\nimg=img_btn\nid=1\n[b2]\ntype=button\nimg=img_btn\nid=2\n"
        "[b3]\ntype=button\nimg=img_btn\nid=3\n[list]\na=bg\nb=b1\nc=b2\nd=b3\n";
    ConfigFile* cfg = Load(Background("headerheight=0\n") + buttons +
                           "[column]\ncontrols=list\norientation=1\nxoffset=4\n"
                           "[row]\ncontrols=list\norientation=2\n");
    MenuDialog* column = Laid<MenuDialog>(cfg, u"column");
    // 20 + 3 x 25 + 2 x 8 + 20 = 131, rounded to 144; the least width 100,
    // to 112.
    ASSERT_EQ(column->GetW(), 112);
    ASSERT_EQ(column->GetH(), 144);
    const int ys[] = {27, 60, 93};
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(column->GetItemByID(id)->GetX(), 35);
        EXPECT_EQ(column->GetItemByID(id)->GetY(), ys[id - 1]);
    }
    MenuDialog* row = Laid<MenuDialog>(cfg, u"row");
    // Three 50 wide buttons with their spacing and the margins: 214, to 224.
    ASSERT_EQ(row->GetW(), 224);
    const int xs[] = {151, 93, 35};
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        DialogItem* button = row->GetItemByID(id);
        EXPECT_EQ(button->GetX(), xs[id - 1]);
        EXPECT_EQ(button->GetY(), row->GetH() - 20 - 25);
        EXPECT_GE(button->GetX(), 0);
        EXPECT_LE(button->GetX() + 50, row->GetW());
    }
}

// A menu reads its sort key; sorted or not it takes its controls in the
// order of the list's keys, which is the order a section's keys come in.
TEST_F(DialogLayoutTest, SortKeyIsReadAndTheListComesInKeyOrder)
{
    ConfigFile* cfg = Load(Background("headerheight=0\n") +
                           "[b1]\ntype=button\nimg=img_btn\nid=1\n[b2]\ntype=button\nimg=img_btn\nid=2\n"
                           "[list]\nz=bg\ny=b2\nx=b1\n"
                           "[sorted]\ncontrols=list\norientation=1\n[unsorted]\ncontrols=list\norientation=1\nsort=0\n");
    MenuDialog* sorted = Laid<MenuDialog>(cfg, u"sorted");
    EXPECT_TRUE(sorted->GetSortControls());
    EXPECT_LT(sorted->GetItemByID(1)->GetY(), sorted->GetItemByID(2)->GetY());
    MenuDialog* unsorted = Laid<MenuDialog>(cfg, u"unsorted");
    EXPECT_FALSE(unsorted->GetSortControls());
    EXPECT_LT(unsorted->GetItemByID(1)->GetY(), unsorted->GetItemByID(2)->GetY());
    EXPECT_EQ(Kinds(unsorted), Kinds(sorted));
}

// The pictures a layout's controls name, asked of the loader before the
// dialog is made: each once, in the list's order, only from the section's
// own list; a control without a picture, or a name that is no control,
// adds none.
TEST_F(DialogLayoutTest, ThePicturesOfALayoutAreThoseItsControlsName)
{
    ConfigFile* cfg = Load(Background() +
                           "[b1]\ntype=button\nimg=img_btn\nid=1\n[b2]\ntype=button\nimg=img_btn\nid=2\n"
                           "[t]\ntype=label\nid=3\n[win]\ntype=animation\nimg=img_window\n"
                           "[list]\na=bg\nb=b1\nc=t\nd=nothing\ne=win\nf=b2\n[other]\nx=b1\n"
                           "[dialog]\ncontrols=other\n[box]\ncontrols=list\n[bare]\n");
    EXPECT_EQ(CastMemberDialogResizable::PictureNames(cfg, u"box"),
              (std::vector<wstring16>{u"img_tiles", u"img_btn", u"img_window"}));
    EXPECT_EQ(CastMemberDialogResizable::PictureNames(cfg, u"dialog"), std::vector<wstring16>{u"img_btn"});
    EXPECT_TRUE(CastMemberDialogResizable::PictureNames(cfg, u"bare").empty());
    EXPECT_TRUE(CastMemberDialogResizable::PictureNames(nullptr, u"box").empty());
}

// A dialog whose controls list no background still lays out, without a
// face of tiles, and logs it.
TEST_F(DialogLayoutTest, NoBackgroundControl)
{
    ConfigFile* cfg = Load("[b1]\ntype=button\nimg=img_btn\nid=1\npin=24\n[list]\na=b1\n[box]\ncontrols=list\n");
    CastMemberDialogResizable* dialog = Laid(cfg, u"box");
    EXPECT_EQ(dialog->GetBackgroundControl(), nullptr);
    EXPECT_EQ(dialog->GetHeaderHeight(), 0);
    EXPECT_FALSE(dialog->UsesTiles());
    EXPECT_EQ(dialog->GetW(), 100);
    EXPECT_EQ(dialog->GetH(), 65);
    EXPECT_EQ(dialog->GetItemByID(1)->GetY(), 20);
    dialog->Show(0, 0, -1, -1, false);
    EXPECT_TRUE(dialog->IsShown());
}

// An item placed off its dialog (a button the only way out of it) is held
// where the whole item lies on the dialog, and told on standard error. A
// place on the dialog, and -1 (centred), are kept.
TEST_F(DialogLayoutTest, AButtonPlacedOffItsDialogIsHeldWhereItCanBeClicked)
{
    const struct {
        const char* button;   // the button's place
        const char* box;      // the dialog's place
        const char* told;     // "" when nothing is told
    } rows[] = {
        {"4000,-4000", "-1,-1", "its item 1 at 4000,-4000 is outside"},
        {"-4000,4000", "-1,-1", "its item 1 at -4000,4000 is outside"},
        {"20,30", "-1,-1", ""},
        {"-1,30", "10,20", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button + std::string(" ") + row.box);
        const std::string name = "off" + std::to_string(&row - rows) + ".cfg";
        ConfigFile* cfg = Load(Background() + "[go]\ntype=button\nimg=img_btn\nid=1\npos=" + row.button +
                                   "\n[list]\na=bg\nb=go\n[box]\ncontrols=list\nminsize=300,200\npos=" + row.box + "\n",
                               name);
        testing::internal::CaptureStderr();
        CastMemberDialogResizable* dialog = Laid(cfg, u"box");
        const std::string err = testing::internal::GetCapturedStderr();
        DialogItem* go = dialog->GetItemByID(1);
        ASSERT_NE(go, nullptr);
        if (std::string(row.button) != "-1,30") {
            EXPECT_GE(go->GetX(), 0);
            EXPECT_LE(go->GetX() + go->GetW(), dialog->GetW());
        }
        EXPECT_GE(go->GetY(), 0);
        EXPECT_LE(go->GetY() + go->GetH(), dialog->GetH());
        if (*row.told)
            EXPECT_NE(err.find(row.told), std::string::npos) << err;
        else
            EXPECT_EQ(err, "");
    }
}

}  // namespace
}  // namespace dialogtest
