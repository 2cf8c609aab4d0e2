// The sign-in book: an open guest book bound in teal leather, its left page
// ruled for the guests who signed in before, its right page for the next
// guest's name; the check mark beside the chosen entry; the book's OK,
// Cancel and Delete buttons; and the wax seal of its message boxes (frame
// 0 plain, 1 asks, 2 tells). The ruled lines match cfg/Dialogs/SignInBook.cfg.
#include <algorithm>
#include <cmath>
#include <string>

#include "Assets.h"
#include "Drawing.h"
#include "TextRender.h"
#include "FastHypot.h"

namespace {

constexpr int kBookW = 520;
constexpr int kBookH = 420;
constexpr double kCoverRadius = 18;
// The pages inside the cover, left and right of the spine.
constexpr int kPageTop = 14;
constexpr int kPageBottom = 404;
constexpr int kLeftPageX = 16;
constexpr int kSpineX = 260;
constexpr int kRightPageEnd = 504;
// The rows of the list and the new name's line (as the configuration
// places them): text tops, and the rule a little under each.
constexpr int kListTop = 96;
constexpr int kRowHeight = 30;
constexpr int kRows = 5;
constexpr int kInputTop = 176;
constexpr int kRuleBelowTop = 27;

const Tone kLeather{28, 86, 92};
const Tone kLeatherDeep{17, 54, 60};

Tone Grained(Tone c, int x, int y, double amount)
{
    const double f = 1.0 + PaperNoise(x, y) * amount;
    auto g = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * f), 0L, 255L)); };
    return {g(c.r), g(c.g), g(c.b)};
}

// Distance inside a rounded rectangle's outline (negative outside).
double Inside(double px, double py, double x0, double y0, double x1, double y1, double radius)
{
    const double cx = std::clamp(px, x0 + radius, x1 - radius);
    const double cy = std::clamp(py, y0 + radius, y1 - radius);
    return radius - Hypot(px - cx, py - cy) + std::min({cx - x0 - radius, x1 - radius - cx, cy - y0 - radius,
                                                             y1 - radius - cy});
}

void Cover(Picture& p)
{
    for (int y = 0; y < kBookH; ++y) {
        for (int x = 0; x < kBookW; ++x) {
            const double depth = Inside(x + 0.5, y + 0.5, 0, 0, kBookW, kBookH, kCoverRadius);
            const double coverage = std::clamp(depth + 0.5, 0.0, 1.0);
            if (coverage <= 0)
                continue;
            // Lit from the top left; a darker rim, a gilt line inside it.
            Tone c = Mix(kLeather, kLeatherDeep, std::clamp((x + y) / double(kBookW + kBookH), 0.0, 1.0));
            if (depth < 2)
                c = kInk;
            else if (depth > 6 && depth < 7.5)
                c = kSunstoneDeep;
            c = Grained(c, x, y, 1.6);
            p.Set(x, y, c.r, c.g, c.b, uint8_t(std::lround(coverage * 255)));
        }
    }
}

// One page: parchment that shades towards the spine, with the edges of
// the pages under it along its outer and lower sides.
void Page(Picture& p, int x0, int x1, bool left)
{
    for (int y = kPageTop; y < kPageBottom; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double toSpine = left ? double(x1 - x) : double(x - x0);
            const double shade = std::exp(-toSpine / 18.0) * 0.55;
            Tone c = Mix(kParchment, Mix(kParchmentShade, kWalnut, 0.25), shade);
            c = Grained(c, x, y, 0.9);
            p.Set(x, y, c.r, c.g, c.b);
        }
    }
    // The stack of pages under this one.
    const Tone edge = Mix(kParchmentShade, kWalnut, 0.35);
    for (int i = 1; i <= 3; ++i) {
        const double outer = left ? x0 - i + 0.5 : x1 + i - 0.5;
        Stroke(p, outer, kPageTop + 2 * i, outer, kPageBottom + i - 1, 0.45, edge);
        Stroke(p, x0 + (left ? 0 : 2), kPageBottom + i - 0.5, x1 - (left ? 2 : 0), kPageBottom + i - 0.5, 0.45, edge);
    }
}

void Rule(Picture& p, int x0, int x1, int y)
{
    const Tone line = Mix(kTeal, kParchment, 0.55);
    Stroke(p, x0, y + 0.5, x1, y + 0.5, 0.55, line);
}

// A small stamp of the great tree: a round frame, a trunk and a crown of
// leaves, in faded walnut ink.
void TreeStamp(Picture& p, double cx, double cy, double r)
{
    const Tone ink = Mix(kWalnut, kParchment, 0.45);
    constexpr double kPi = 3.14159265358979323846;
    for (int i = 0; i < 72; ++i) {
        const double a0 = i * 2 * kPi / 72;
        const double a1 = (i + 1) * 2 * kPi / 72;
        Stroke(p, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1), 0.9, ink);
    }
    Stroke(p, cx, cy + r * 0.75, cx, cy - r * 0.05, r * 0.07, ink);
    Stroke(p, cx, cy + r * 0.1, cx - r * 0.32, cy - r * 0.2, r * 0.035, ink);
    Stroke(p, cx, cy + r * 0.05, cx + r * 0.3, cy - r * 0.25, r * 0.035, ink);
    Stroke(p, cx - r * 0.55, cy + r * 0.75, cx + r * 0.55, cy + r * 0.75, 0.9, ink);
    const double leaves[][3] = {{0, -0.42, 0.3},    {-0.32, -0.28, 0.22}, {0.32, -0.3, 0.22},
                                {-0.18, -0.58, 0.2}, {0.2, -0.6, 0.2},    {-0.48, -0.05, 0.16},
                                {0.46, -0.08, 0.16}};
    for (const auto& leaf : leaves) {
        const double lx = cx + leaf[0] * r;
        const double ly = cy + leaf[1] * r;
        const double lr = leaf[2] * r;
        for (int i = 0; i < 36; ++i) {
            const double a0 = i * 2 * kPi / 36;
            const double a1 = (i + 1) * 2 * kPi / 36;
            Stroke(p, lx + lr * std::cos(a0), ly + lr * std::sin(a0), lx + lr * std::cos(a1), ly + lr * std::sin(a1),
                   0.7, ink);
        }
    }
    Sparkle(p, cx + r * 0.02, cy - r * 0.42, r * 0.08, kSunstone);
}

bool Heading(Picture& p, const std::string& text, int cx, int cy)
{
    if (!DrawCentredText(p, FontFile("DejaVuSerif-Bold.ttf"), 22, text, cx, cy, kWalnut.r, kWalnut.g, kWalnut.b))
        return false;
    const int half = TextWidth(FontFile("DejaVuSerif-Bold.ttf"), 22, text) / 2;
    const Tone flourish = Mix(kSunstoneDeep, kParchment, 0.2);
    Stroke(p, cx - half, cy + 17, cx + half, cy + 17, 0.8, flourish);
    Sparkle(p, cx - half - 8, cy + 17, 3, flourish);
    Sparkle(p, cx + half + 8, cy + 17, 3, flourish);
    return true;
}

Picture Book(bool& ok)
{
    Picture p(kBookW, kBookH, 0x00000000);
    Cover(p);
    Page(p, kLeftPageX, kSpineX - 2, true);
    Page(p, kSpineX + 2, kRightPageEnd, false);
    // The spine's fold.
    Stroke(p, kSpineX, kPageTop, kSpineX, kPageBottom, 1.6, Mix(kWalnut, kInk, 0.3));

    // Left page: the guests before, ruled, with a margin line for the mark.
    ok = Heading(p, "Our Guests", (kLeftPageX + kSpineX) / 2, 52) && ok;
    for (int i = 0; i < kRows; ++i)
        Rule(p, kLeftPageX + 4, kSpineX - 8, kListTop + i * kRowHeight + kRuleBelowTop);
    const Tone margin = Mix(kBrick, kParchment, 0.55);
    Stroke(p, 47.5, kListTop - 6, 47.5, kListTop + kRows * kRowHeight + 2, 0.5, margin);

    // Right page: where the next guest signs.
    const int rightMiddle = (kSpineX + kRightPageEnd) / 2;
    ok = Heading(p, "Sign Here", rightMiddle, 52) && ok;
    const std::string serif = FontFile("DejaVuSerif.ttf");
    const Tone hint = Mix(kWalnut, kParchment, 0.2);
    ok = DrawCentredText(p, serif, 14, "Write your name on the line,", rightMiddle, 104, hint.r, hint.g, hint.b) && ok;
    ok = DrawCentredText(p, serif, 14, "then press OK.", rightMiddle, 126, hint.r, hint.g, hint.b) && ok;
    Rule(p, kSpineX + 6, kRightPageEnd - 6, kInputTop + kRuleBelowTop);
    TreeStamp(p, rightMiddle, 272, 44);
    return p;
}

// A quill's tick in sunstone ink with a dark edge.
Picture Checkmark()
{
    Picture p(24, 24, 0x00000000);
    Stroke(p, 4, 13, 9.5, 19, 2.6, kInk);
    Stroke(p, 9.5, 19, 20, 5, 2.6, kInk);
    Stroke(p, 4, 13, 9.5, 19, 1.5, kSunstoneDeep);
    Stroke(p, 9.5, 19, 20, 5, 1.5, kSunstone);
    return p;
}

// A round wax seal: plain, with a question mark, with an exclamation mark.
bool Seal(const std::string& path)
{
    constexpr int kSize = 48;
    Picture sheet(3 * kSize, kSize, 0x00000000);
    const char* marks[] = {"", "?", "!"};
    for (int f = 0; f < 3; ++f) {
        const double cx = f * kSize + kSize / 2.0;
        RoundedPlate(sheet, cx - 21, 3, 42, 42, 21, Mix(kBrick, kSunstoneLight, 0.25), Mix(kBrick, kInk, 0.25),
                     Mix(kBrick, kInk, 0.5), 2.0);
        RoundedPlate(sheet, cx - 15, 9, 30, 30, 15, Mix(kBrick, kSunstoneLight, 0.1), kBrick, Mix(kBrick, kInk, 0.35),
                     1.2);
        if (*marks[f] && !DrawCentredText(sheet, FontFile("DejaVuSerif-Bold.ttf"), 22, marks[f], int(cx), 24,
                                          kParchment.r, kParchment.g, kParchment.b))
            return false;
    }
    return WritePng(path, sheet);
}

}  // namespace

ASSET_GENERATOR(SignInBook)
{
    const std::string dir = gameDir + "images/dialogs/";
    bool ok = true;
    const Picture book = Book(ok);
    const ButtonStyle style{kParchment, kParchmentShade, kWalnut, kWalnut, 17};
    return ok && WritePng(dir + "signinbook.png", book) && WritePng(dir + "signinbook_check.png", Checkmark()) &&
           ButtonSheet(dir + "signinbook_ok.png", 100, 36, "OK", style) &&
           ButtonSheet(dir + "signinbook_cancel.png", 100, 36, "Cancel", style) &&
           ButtonSheet(dir + "signinbook_delete.png", 100, 36, "Delete", style) &&
           Seal(dir + "guestbook_seal.png");
}
