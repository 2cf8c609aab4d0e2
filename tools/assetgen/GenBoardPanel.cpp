// The board screen's furniture: the side panel (a parchment sheet on a
// walnut board, under a front frame with brass corners), the timer (a
// chameleon on a branch whose tongue is the time bar: green, or brass or
// silver on the boards whose timer art asks for them), the panel's
// digits and the big words that bounce over the board ("Ready?", "Go!",
// ...). Pictures with soft edges keep their alpha; the chameleon's parts
// are colour-keyed, as the nested screens they belong to key their
// backgrounds.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Assets.h"
#include "Drawing.h"
#include "TextRender.h"
#include "FastHypot.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

const Tone kLeaf{94, 140, 58};
const Tone kLeafDeep{52, 92, 36};
const Tone kSkin{88, 168, 72};
const Tone kSkinLight{160, 214, 110};
const Tone kSkinDeep{40, 104, 44};
const Tone kTongue{226, 104, 124};
const Tone kTongueDeep{168, 56, 80};

void Disc(Picture& p, double cx, double cy, double r, Tone c, double opacity = 1.0)
{
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x)
            p.Blend(x, y, c.r, c.g, c.b, std::clamp(r + 0.5 - Hypot(x + 0.5 - cx, y + 0.5 - cy), 0.0, 1.0) * opacity);
}

void Ellipse(Picture& p, double cx, double cy, double rx, double ry, Tone top, Tone bottom)
{
    for (int y = int(cy - ry - 1); y <= int(cy + ry + 1); ++y)
        for (int x = int(cx - rx - 1); x <= int(cx + rx + 1); ++x) {
            const double d = Hypot((x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry);
            const double coverage = std::clamp((1.0 - d) * std::min(rx, ry) + 0.5, 0.0, 1.0);
            const Tone c = Mix(top, bottom, std::clamp((y + 0.5 - (cy - ry)) / (2 * ry), 0.0, 1.0));
            p.Blend(x, y, c.r, c.g, c.b, coverage);
        }
}

// --- the side panel --------------------------------------------------------------------

bool Panel(const std::string& gameDir)
{
    const int w = 190, h = 480;
    Picture backing(w, h, 0x00000000);
    RoundedPlate(backing, 0, 0, w, h, 16, Mix(kWalnut, kSunstoneDeep, 0.25), Mix(kWalnut, kInk, 0.35), kInk, 2);
    RoundedPlate(backing, 9, 9, w - 18, h - 18, 10, kParchment, kParchmentShade, Mix(kParchmentShade, kWalnut, 0.5), 1.5);
    // The walnut's long grain round the sheet, and the sheet's paper grain.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &backing.rgba[size_t((y * w + x) * 4)];
            if (px[3] == 0) continue;
            const bool wood = x < 10 || y < 10 || x >= w - 10 || y >= h - 10;
            const double along = wood && (x < 10 || x >= w - 10) ? y : x, across = wood && (x < 10 || x >= w - 10) ? x : y;
            const double grain = wood ? 0.07 * std::sin(across * 1.3 + 2.5 * std::sin(along * 0.021 + across)) : 0;
            const double f = 1 + grain + PaperNoise(x, y);
            for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::clamp(std::lround(px[k] * f), 0L, 255L));
        }
    // A faint rule under the score and above the buttons.
    Stroke(backing, 26, 58, w - 26, 58, 0.6, Mix(kParchmentShade, kWalnut, 0.35));
    Stroke(backing, 26, 392, w - 26, 392, 0.6, Mix(kParchmentShade, kWalnut, 0.35));
    FlattenToKey(backing);
    bool ok = WritePng(gameDir + "images/board/panelbacking.png", backing);

    Picture front(w, h, 0x00000000);
    const Tone brass = Mix(kSunstone, kWalnut, 0.2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The thin ink line just inside the parchment.
            const bool edge = (x == 12 || x == w - 13) && y >= 12 && y <= h - 13;
            const bool rule = (y == 12 || y == h - 13) && x >= 12 && x <= w - 13;
            if (edge || rule) front.Set(x, y, kInk.r, kInk.g, kInk.b, 170);
        }
    for (int corner = 0; corner < 4; ++corner) {
        const double cx = corner % 2 ? w - 14 : 14, cy = corner / 2 ? h - 14 : 14;
        const double sx = corner % 2 ? -1 : 1, sy = corner / 2 ? -1 : 1;
        FillPolygon(front, {{cx - 6 * sx, cy - 6 * sy}, {cx + 26 * sx, cy - 6 * sy}, {cx - 6 * sx, cy + 26 * sy}},
                    Mix(brass, kInk, 0.35));
        FillPolygon(front, {{cx - 4 * sx, cy - 4 * sy}, {cx + 20 * sx, cy - 4 * sy}, {cx - 4 * sx, cy + 20 * sy}}, brass);
        Disc(front, cx + 1 * sx, cy + 1 * sy, 2.2, kSunstoneLight);
    }
    return WritePng(gameDir + "images/board/panelfront.png", front) && ok;
}

// --- the timer: a chameleon on a branch -------------------------------------------------

// The colours of a chameleon, and what sets the metal ones apart: the
// brass one is a clockwork toy with rivets and a winding key, the silver
// one carries a crescent on its casque and a fine engraving.
struct ChameleonLook {
    Tone skin, skinLight, skinDeep, tongue, tongueDeep;
    enum class Kind { Green, Brass, Silver } kind;
};

const ChameleonLook kGreenChameleon{kSkin, kSkinLight, kSkinDeep, kTongue, kTongueDeep, ChameleonLook::Kind::Green};
const ChameleonLook kBrassChameleon{Mix(kSunstone, kSunstoneDeep, 0.45), Mix(kSunstoneLight, kParchment, 0.2),
                                    Mix(kSunstoneDeep, kWalnut, 0.45), Tone{204, 112, 64}, Tone{138, 62, 32},
                                    ChameleonLook::Kind::Brass};
const ChameleonLook kSilverChameleon{kSilver, Mix(kSilver, kParchment, 0.6), kSilverDeep, Tone{150, 182, 224},
                                     Mix(kSilverDeep, kDusk, 0.45), ChameleonLook::Kind::Silver};

// open: 1 the mouth wide open (the tongue out) to 0 shut.
void Head(Picture& p, int x0, double open, const ChameleonLook& look)
{
    const double jaw = open * 0.32;
    // The casque and the head.
    Ellipse(p, x0 + 30, 30, 24, 20, look.skinLight, look.skin);
    FillPolygon(p, {{double(x0 + 10), 24}, {double(x0 + 24), 6}, {double(x0 + 40), 14}}, look.skin);
    // The lower jaw, turned down about the hinge when the mouth opens.
    const double hx = x0 + 24, hy = 38;
    auto turn = [&](double x, double y) {
        const double dx = x - hx, dy = y - hy;
        return std::pair<double, double>(hx + dx * std::cos(jaw) - dy * std::sin(jaw), hy + dx * std::sin(jaw) + dy * std::cos(jaw));
    };
    if (open > 0.05) FillPolygon(p, {{hx, hy}, {double(x0 + 60), 36}, {double(x0 + 60), 37 + open * 14}, {hx, hy + 2}}, look.tongueDeep);
    FillPolygon(p, {turn(hx, hy), turn(x0 + 61, 37), turn(x0 + 56, 47), turn(x0 + 30, 52), turn(x0 + 16, 46)}, look.skinDeep);
    Stroke(p, hx, hy, x0 + 61, 36, 1.0, Mix(look.skinDeep, kInk, 0.5));
    // The turret eye.
    Disc(p, x0 + 30, 20, 9.5, Mix(look.skinDeep, kInk, 0.3));
    Disc(p, x0 + 30, 20, 8, look.skinLight);
    Disc(p, x0 + 32, 20, 3, kInk);
    Disc(p, x0 + 31, 19, 1, kParchment);
    switch (look.kind) {
    case ChameleonLook::Kind::Green:
        // Scales: a few dots along the casque.
        for (int k = 0; k < 5; ++k) Disc(p, x0 + 14 + k * 5, 34 + (k % 2) * 3, 1.2, Mix(look.skinLight, kParchment, 0.3));
        break;
    case ChameleonLook::Kind::Brass:
        // The seam between two plates, riveted, and the jaw's hinge pin.
        Stroke(p, x0 + 12, 33, x0 + 44, 36, 0.6, Mix(look.skinDeep, kInk, 0.4));
        for (int k = 0; k < 5; ++k) {
            Disc(p, x0 + 14 + k * 7, 34 + k * 0.4, 1.4, Mix(look.skinDeep, kInk, 0.3));
            Disc(p, x0 + 13.6 + k * 7, 33.6 + k * 0.4, 0.7, kSunstoneLight);
        }
        Disc(p, hx, hy, 2.2, Mix(look.skinDeep, kInk, 0.35));
        Disc(p, hx - 0.5, hy - 0.5, 1.0, kSunstoneLight);
        break;
    case ChameleonLook::Kind::Silver: {
        // A crescent on the casque, and a fine engraved line along it.
        Disc(p, x0 + 14, 25, 4.0, Mix(kDusk, look.skinDeep, 0.35));
        Disc(p, x0 + 15.8, 23.6, 3.6, look.skinLight);
        for (int k = 0; k < 14; ++k) {
            const double t = k / 13.0;
            Disc(p, x0 + 12 + 30 * t, 35 + 2.5 * std::sin(t * 2 * kPi), 0.6, look.skinDeep);
        }
        break;
    }
    }
}

// The body and the curled tail behind the head.
Picture Body(const ChameleonLook& look)
{
    Picture body(70, 40, 0x00000000);
    Ellipse(body, 34, 16, 26, 13, look.skin, look.skinDeep);
    for (int a = 0; a < 24; ++a) {
        const double t = a / 24.0 * 1.6 * kPi;
        const double r = 9 - a * 0.25;
        Disc(body, 10 + r * std::cos(t + kPi), 26 + r * std::sin(t + kPi), 3.2 - a * 0.08, look.skinDeep);
    }
    for (double fx : {22.0, 46.0}) Disc(body, fx, 29, 3.5, look.skinDeep);
    if (look.kind == ChameleonLook::Kind::Brass) {
        // The winding key on its back, and a row of rivets along the spine.
        Stroke(body, 36, 4, 36, 9, 1.0, Mix(look.skinDeep, kInk, 0.3));
        for (int side : {-1, 1}) {
            Disc(body, 36 + side * 4.5, 2.5, 3.2, Mix(look.skinDeep, kInk, 0.25));
            Disc(body, 36 + side * 4.5, 2.5, 2.0, look.skinLight);
        }
        for (int k = 0; k < 6; ++k) Disc(body, 16 + k * 7, 9 + std::abs(k - 2.5) * 0.8, 1.1, kSunstoneLight);
    } else if (look.kind == ChameleonLook::Kind::Silver) {
        // Moonlight along its back.
        for (int x = 14; x < 54; ++x) body.Blend(x, int(6 + 0.004 * (x - 34) * (x - 34)), 255, 255, 255, 0.45);
    }
    FlattenToKey(body);
    return body;
}

// The tongue: its length is the time left; the tip at the right.
Picture Tongue(const ChameleonLook& look)
{
    Picture tongue(112, 12, 0x00000000);
    Stroke(tongue, 0, 6, 104, 6, 2.4, look.tongue);
    Stroke(tongue, 0, 5, 104, 5, 0.6, Mix(look.tongue, kParchment, 0.45));
    if (look.kind == ChameleonLook::Kind::Brass)
        // A copper spring: its coils show as fine bands.
        for (int x = 3; x < 102; x += 5) Stroke(tongue, x, 4, x, 8, 0.45, look.tongueDeep);
    Disc(tongue, 105, 6, 5.5, look.tongueDeep);
    Disc(tongue, 104, 5, 4, look.tongue);
    FlattenToKey(tongue);
    return tongue;
}

// The back, the head's five frames (mouth open to shut) and the tongue of
// a look, under the names of its art set.
bool ChameleonSet(const std::string& gameDir, const std::string& set, const ChameleonLook& look)
{
    bool ok = WritePng(gameDir + "images/board/timer" + set + "back.png", Body(look));
    Picture head(5 * 64, 64, 0x00000000);
    for (int f = 0; f < 5; ++f) Head(head, f * 64, 1.0 - f / 4.0, look);
    FlattenToKey(head);
    ok = WritePng(gameDir + "images/board/timer" + set + "head.png", head) && ok;
    return WritePng(gameDir + "images/board/timer" + set + "tongue.png", Tongue(look)) && ok;
}

bool Timer(const std::string& gameDir)
{
    bool ok = true;
    // The branch the chameleon sits on: the timer's own picture.
    Picture branch(172, 84, 0x00000000);
    for (int x = 0; x < 172; ++x) {
        const double y = 66 + 3 * std::sin(x / 30.0);
        Stroke(branch, x, y, x + 1, y, 4.5, Mix(kWalnut, kSunstoneDeep, 0.2));
        if (x % 9 == 0) Stroke(branch, x, y - 2, x + 3, y - 2, 0.5, Mix(kWalnut, kInk, 0.3));
    }
    for (double lx : {116.0, 150.0}) {
        FillPolygon(branch, {{lx, 64}, {lx + 10, 54}, {lx + 18, 58}, {lx + 8, 66}}, kLeaf);
        Stroke(branch, lx, 64, lx + 16, 57, 0.6, kLeafDeep);
    }
    FlattenToKey(branch);
    ok = WritePng(gameDir + "images/board/timerheadback.png", branch) && ok;

    // The three chameleons: the green one of most boards, and the brass
    // and the silver of the boards whose timer art names them.
    ok = ChameleonSet(gameDir, "", kGreenChameleon) && ok;
    ok = ChameleonSet(gameDir, "brass", kBrassChameleon) && ok;
    ok = ChameleonSet(gameDir, "silver", kSilverChameleon) && ok;

    // Behind the tongue: the track it runs along, so the whole time shows.
    Picture track(116, 48, 0x00000000);
    for (int x = 4; x < 112; x += 6) Disc(track, x, 36, 1.2, Mix(kParchmentShade, kWalnut, 0.45));
    FlattenToKey(track);
    ok = WritePng(gameDir + "images/board/timertongueback.png", track) && ok;

    Picture eye(12, 12, 0x00000000);
    Disc(eye, 6, 6, 5.5, kSunstone);
    Disc(eye, 6, 6, 4, kSunstoneLight);
    Disc(eye, 7, 6, 2.2, kInk);
    FlattenToKey(eye);
    ok = WritePng(gameDir + "images/board/timereye.png", eye) && ok;

    Picture flash(3 * 40, 40, 0x00000000);
    for (int f = 0; f < 3; ++f) {
        const double strength = 0.35 + f * 0.3;
        for (int k = 0; k < 8; ++k) {
            const double a = k * kPi / 4;
            Stroke(flash, f * 40 + 20 + 8 * std::cos(a), 20 + 8 * std::sin(a), f * 40 + 20 + (12 + f * 3) * std::cos(a),
                   20 + (12 + f * 3) * std::sin(a), 1.0, kSunstoneLight);
        }
        Disc(flash, f * 40 + 20, 20, 7, kSunstoneLight, strength * 0.5);
    }
    ok = WritePng(gameDir + "images/board/timereyeflash.png", flash) && ok;
    return ok;
}

// --- digits ---------------------------------------------------------------------------------

bool Digits(const std::string& gameDir)
{
    const std::string font = FontFile("DejaVuSerif-Bold.ttf");
    Picture nums(10 * 20, 32, 0x00000000);
    for (int d = 0; d < 10; ++d)
        if (!DrawCentredText(nums, font, 26, std::string(1, char('0' + d)), d * 20 + 10, 16, kInk.r, kInk.g, kInk.b))
            return false;
    bool ok = WritePng(gameDir + "images/board/panelnums.png", nums);
    Picture slot(60, 40, 0x00000000);
    RoundedPlate(slot, 1, 1, 58, 38, 8, Mix(kWalnut, kInk, 0.3), kWalnut, kInk, 1.5);
    RoundedPlate(slot, 5, 5, 50, 30, 6, kParchmentShade, kParchment, Mix(kWalnut, kInk, 0.2), 1.0);
    return WritePng(gameDir + "images/board/minibackslot.png", slot) && ok;
}

// --- the big words ---------------------------------------------------------------------------

bool BigWord(const std::string& path, const std::string& text)
{
    Picture word(400, 100, 0x00000000);
    return BigWords(word, text, 64) && WritePng(path, word);
}

// The tally's digits in the big words' style, 0 to 9 in one row, each
// narrow enough that its outline stays in its own cell.
bool BonusDigits(const std::string& gameDir)
{
    const int w = 48, h = 72;
    Picture sheet(10 * w, h, 0x00000000);
    for (int d = 0; d < 10; ++d)
        if (!Letters(sheet, std::string(1, char('0' + d)), 60, d * w + w / 2, h / 2, 56, kBigWordsLook)) return false;
    return WritePng(gameDir + "images/board/bonusnums.png", sheet);
}

bool AllBigWords(const std::string& gameDir)
{
    const std::pair<const char*, const char*> words[] = {
        {"ready", "Ready?"},
        {"go", "Go!"},
        {"complete", "Board complete!"},
        {"nomoremoves", "No more moves"},
        {"nomoreswaps", "No more swaps"},
        {"swapsmode", "Count your swaps!"},
        {"limitedorbelsmode", "Count your orbels!"},
        {"timesup", "Time's up!"},
        {"newhighscore", "New best score!"},
        {"paused", "Paused"},
        {"bonus", "Bonus"},
    };
    bool ok = true;
    for (const auto& word : words)
        ok = BigWord(gameDir + "images/board/bigtext_" + word.first + ".png", word.second) && ok;
    return ok;
}

}  // namespace

ASSET_GENERATOR(BoardPanel)
{
    bool ok = Panel(gameDir);
    ok = Timer(gameDir) && ok;
    ok = Digits(gameDir) && ok;
    ok = BonusDigits(gameDir) && ok;
    return AllBigWords(gameDir) && ok;
}
