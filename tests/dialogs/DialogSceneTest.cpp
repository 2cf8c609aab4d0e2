// A dialog built in code, as a player sees it: a tiled parchment face with
// a walnut border and a soft shadow over the screen, a title, wrapped body
// text, check boxes, radio buttons and the OK and Cancel buttons. The test
// checks what reaches the screen; with DIALOG_SCENE_SHOT set to a file
// stem it also saves the screen as <stem>-plain.bmp and <stem>-alpha.bmp
// to be looked at.
#include "DialogFixture.h"

#include <cstdlib>

#include "dialogs/CastMemberDialogImage.h"
#include "dialogs/CastMemberPopupDialog.h"
#include "dialogs/DialogItem.h"
#include "stage/Cast.h"
#include "stage/TextSurface.h"

namespace dialogtest {
namespace {

const Color kParchment(243, 230, 200);
const Color kShade(224, 203, 160);
const Color kWalnut(90, 58, 34);
const Color kInk(43, 29, 20);
const Color kSunstone(233, 185, 73);
const Color kDusk(30, 42, 68);

// The magenta of test art becomes clear pixels of the alpha sheet.
void ClearMagenta(ImageResource* sheet)
{
    for (int y = 0; y < sheet->GetH(); ++y)
        for (int x = 0; x < sheet->GetW(); ++x) {
            const Color c = sheet->GetPixel(x, y);
            if (c.GetR() == 255 && c.GetG() == 0 && c.GetB() == 255) {
                Color clear(0, 0, 0, 0);
                sheet->SetPixel(x, y, clear);
            }
        }
}

class DialogSceneTest : public DialogTest {
protected:
    // A 48 x 48 parchment tile with a faint grain.
    Image* ParchmentTile()
    {
        ImageResource* sheet = sheets.Sheet(1, 48, 48, kParchment);
        unsigned seed = 7;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                seed = seed * 1103515245u + 12345u;
                const int d = int((seed >> 16) % 9) - 4;
                Color c(Color::uchar(kParchment.GetR() + d), Color::uchar(kParchment.GetG() + d),
                        Color::uchar(kParchment.GetB() + d));
                sheet->SetPixel(x, y, c);
            }
        return Keep(new Image(sheet, 0, 0, false, false));
    }
    // Four frames of a labelled button: normal, pressed, hover, disabled;
    // the art keeps a clear margin below the face, as the buttons row sits
    // on the dialog's bottom edge.
    Image* LabelledButton(const wstring16& label)
    {
        const int w = 96;
        const int h = 30;
        const int margin = 10;
        const Color faces[4] = {kWalnut, Color(60, 38, 22), Color(150, 100, 50), Color(150, 140, 130)};
        ImageResource* sheet = sheets.Sheet(4, w, h + margin, Color(255, 0, 255));
        Color text = kParchment;
        for (int f = 0; f < 4; ++f) {
            const short x0 = short(f * w);
            sheet->FillRect(Rectangle(short(x0 + 2), 0, short(w - 4), short(h)), faces[f]);
            sheet->FillRect(Rectangle(x0, 2, short(w), short(h - 4)), faces[f]);
            sheet->FillRect(Rectangle(short(x0 + 3), 3, short(w - 6), 1), f == 2 ? kSunstone : kShade);
            TextSurface surface(label, font.get(), text, 255, 0);
            surface.Blit(sheet, x0 + (w - surface.GetW()) / 2 + (f == 1 ? 1 : 0),
                         (h - surface.GetH()) / 2 + (f == 1 ? 1 : 0));
        }
        ClearMagenta(sheet);
        return Keep(new Image(sheet, 0, 0, false, false));
    }
    // Four frames of a 20 x 20 box: off, ticked, inactive off, inactive ticked.
    Image* Box(bool round)
    {
        ImageResource* sheet = sheets.Sheet(4, 20, 20, Color(255, 0, 255));
        for (int f = 0; f < 4; ++f) {
            const short x0 = short(f * 20);
            const Color edge = f >= 2 ? Color(150, 140, 130) : kWalnut;
            sheet->FillRect(Rectangle(short(x0 + (round ? 3 : 1)), 1, short(round ? 14 : 18), 18), edge);
            sheet->FillRect(Rectangle(short(x0 + 1), short(round ? 4 : 1), 18, short(round ? 12 : 18)), edge);
            sheet->FillRect(Rectangle(short(x0 + 3), 3, 14, 14), kParchment);
            if (f % 2 == 1)
                sheet->FillRect(Rectangle(short(x0 + 6), 6, 8, 8), f >= 2 ? Color(150, 140, 130) : kInk);
        }
        ClearMagenta(sheet);
        return Keep(new Image(sheet, 0, 0, false, false));
    }
};

// The game draws its dialogs on alpha-blended canvases; the engine's
// default is a canvas in the screen's format. Both look the same.
class DialogSceneModes : public DialogSceneTest, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Canvas, DialogSceneModes, testing::Values(false, true));

TEST_P(DialogSceneModes, ADialogBuiltInCodeShowsItsFaceItemsAndShadow)
{
    CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(GetParam());
    MainCast().SetBackground(PlainImage(800, 600, kDusk));
    Font title(stagetest::SansFontPath(), 22, 1);
    auto* dialog = new CastMemberDialog(&MainCast(), 4, nullptr);
    dialog->InitBackground(ParchmentTile(), false);
    dialog->InitBorders(kWalnut, kShade, 3);
    dialog->InitTextFont(font.get(), kInk, 0, kShade);
    dialog->SetDropShadow(10, 10, Color(0, 0, 0), 110);
    dialog->SetCheckBoxImage(Box(false));
    dialog->SetRadioImage(Box(true));
    dialog->SetButtonImages(LabelledButton(u"OK"), LabelledButton(u"Cancel"));
    dialog->AddText(u"Options", 24, 18, 0, kInk, &title, 2, 392);
    dialog->AddLine(24, 54, 392, 2, kWalnut, 2);
    dialog->AddTextBox(u"Sorelle keeps her lantern lit while you choose.@Changes take effect when you press OK.",
                       24, 66, kInk, font.get(), 1, Dimension(392, 44), 0, 30);
    dialog->AddCheckBox(u"Play sound effects", 30, 124, 10, true, 10, false, nullptr);
    dialog->AddCheckBox(u"Play music", 30, 152, 11, false, 10, false, nullptr);
    DialogItem* locked = dialog->AddCheckBox(u"Full screen (not available)", 30, 180, 12, false, 10, false, nullptr);
    locked->SetInactive(true);
    dialog->AddRadioButton(u"Relaxed", 250, 124, 20, 1, true, false);
    dialog->AddRadioButton(u"Expert", 250, 152, 20, 2, false, false);
    dialog->Show(1, 0, -1, -1, false);
    ASSERT_TRUE(dialog->IsShown());
    RunTo(_now + 100);
    // The pointer rests on Cancel, which lights up.
    DialogItem* cancel = dialog->GetSecondButton();
    ASSERT_NE(cancel, nullptr);
    manager->MouseMove(dialog->GetX() + cancel->GetX() + 40, dialog->GetY() + cancel->GetY() + 12);
    RunTo(_now + 100);
    EXPECT_TRUE(cancel->GetHover());

    if (const char* shot = std::getenv("DIALOG_SCENE_SHOT"))
        SDL_SaveBMP(screen, (std::string(shot) + (GetParam() ? "-alpha.bmp" : "-plain.bmp")).c_str());

    const Rectangle r = dialog->GetRect();
    EXPECT_EQ(r.w, 24 + 392 + 20);
    // The border's corner, the parchment inside, the shadow beside it, the
    // screen beyond it.
    const Color corner = stagetest::PixelAt(screen, r.x, r.y);
    EXPECT_EQ(corner.GetR(), kWalnut.GetR());
    const Color inside = stagetest::PixelAt(screen, r.x + 10, r.y + 110);
    EXPECT_NEAR(inside.GetR(), kParchment.GetR(), 5);
    const Color shadow = stagetest::PixelAt(screen, r.x + r.w + 5, r.y + r.h / 2);
    EXPECT_LT(shadow.GetB(), kDusk.GetB());
    EXPECT_GT(shadow.GetB(), 0);
    const Color beyond = stagetest::PixelAt(screen, r.x + r.w + 20, r.y + r.h / 2);
    EXPECT_EQ(beyond.GetB(), kDusk.GetB());
    // Ink of the title, the ticked box and the OK button's face.
    int ink = 0;
    for (int x = r.x + 150; x < r.x + 290; ++x)
        for (int y = r.y + 18; y < r.y + 48; ++y)
            ink += stagetest::PixelAt(screen, x, y).GetR() < 120;
    EXPECT_GT(ink, 40);
    const Color tick = stagetest::PixelAt(screen, r.x + 30 + 9, r.y + 124 + 9);
    EXPECT_EQ(tick.GetR(), kInk.GetR());
    DialogItem* ok = dialog->GetOKButton();
    ASSERT_NE(ok, nullptr);
    const Color face = stagetest::PixelAt(screen, r.x + ok->GetX() + 8, r.y + ok->GetY() + 20);
    EXPECT_EQ(face.GetR(), kWalnut.GetR());
    const Color lit = stagetest::PixelAt(screen, r.x + cancel->GetX() + 8, r.y + cancel->GetY() + 20);
    EXPECT_EQ(lit.GetR(), 150) << "the hover frame";
}

// A pop-up caught while it grows: the zoomed face, faded in part, centred
// on its place with its shadow.
TEST_P(DialogSceneModes, APopUpIsDrawnScaledWhileItGrows)
{
    CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(GetParam());
    MainCast().SetBackground(PlainImage(800, 600, kDusk));
    ImageResource* face = sheets.Sheet(1, 240, 120, kParchment);
    face->FillRect(Rectangle(0, 0, 240, 4), kWalnut);
    face->FillRect(Rectangle(0, 116, 240, 4), kWalnut);
    Color ink = kInk;
    TextSurface hint(u"Match three orbels in a row!", font.get(), ink, 255, 0);
    hint.Blit(face, (240 - hint.GetW()) / 2, 50);
    auto* popup = new CastMemberPopupDialog(&MainCast(), 104, nullptr);
    popup->InitBackground(Keep(new Image(face, 0, 0, false, false)), false);
    popup->Show(0, 0, -1, -1, false);
    RunTo(_now + 130);
    EXPECT_GT(popup->GetScaleX(), 0.5f);
    EXPECT_LT(popup->GetScaleX(), 1.0f);
    if (const char* shot = std::getenv("DIALOG_SCENE_SHOT"))
        SDL_SaveBMP(screen, (std::string(shot) + (GetParam() ? "-popup-alpha.bmp" : "-popup-plain.bmp")).c_str());
    const Color middle = stagetest::PixelAt(screen, 400 - 40, 300 - 10);
    EXPECT_GT(middle.GetR(), kDusk.GetR() + 60) << "the face, part faded in";
    const Color outside = stagetest::PixelAt(screen, 400 - 130, 300);
    EXPECT_EQ(outside.GetB(), kDusk.GetB()) << "outside the scaled face";
}

}  // namespace
}  // namespace dialogtest
