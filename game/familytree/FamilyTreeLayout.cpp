#include "familytree/FamilyTreeLayout.h"

#include <algorithm>
#include <cmath>

#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/TextFormat.h"
#include "stage/CastMember.h"
#include "stage/Resources.h"
#include "familytree/FamilyMemberConfig.h"

namespace {

const wstring16 kMissing = u"DoesNotExist";

constexpr int kLargestSetting = 100000;

// Bounds that keep the cards on the screen and within reach: the tree's
// cards are shown at a quarter of their pictures' size or a little more
// (the members' places on the tree are 110 px apart, and a larger card
// would lie over its neighbours), a zoomed card fits the screen (its
// picture is 360 x 500), the previews stand on the zoomed card, and the
// gaps between cards are less than a card.
constexpr double kSmallestScale = 0.01;
constexpr double kLargestCardScaleOnTheTree = 0.3;
// A board's preview is 560 x 480 at full size: at most this share of it
// stands beside the zoomed card on the screen.
constexpr double kLargestPreviewScale = 0.7;
// The previews' scales without settings: home on the zoomed card, in the
// preview window, on the card to be played.
constexpr double kPreviewScale = 0.1;
constexpr double kPreviewSelectedScale = 0.33;
constexpr double kPreviewDialogScale = 0.5;
// The zoomed card is read and closed by its tab: at least half its size.
constexpr double kSmallestSelectedScale = 0.5;
constexpr double kLargestSelectedScale = 1.2;
constexpr int kLargestGap = 200;
constexpr int kLargestPreviewSpacing = 100;
constexpr int kLargestBorder = 200;
const Pt kScreenCorner(800, 600);

// Reads the keys of one section with the value kinds of the tree settings:
// numbers as reals, ints truncated toward zero, flags non-zero, fonts by
// their registered names.
class SectionReader {
public:
    SectionReader(ConfigFile* cfg, Debug* log, const wstring16& section) : _cfg(cfg), _log(log), _section(section) {}

    // Every number of the tree's settings is a position, a size, a time or
    // a count: one far beyond any screen or time is held (and logged), so
    // no sum of them overflows.
    int Int(const wstring16& key, int def) const
    {
        return _cfg->ValueInRange(_section, key, def, -kLargestSetting, kLargestSetting);
    }
    float Real(const wstring16& key, double def) const
    {
        const double value = static_cast<double>(_cfg->Value(_section, key, def));
        return std::isfinite(value) ? float(std::clamp(value, -double(kLargestSetting), double(kLargestSetting)))
                                    : float(def);
    }
    // A number that must stay within bounds of its own to keep what it
    // sizes or places on the screen: held and told.
    int Int(const wstring16& key, int def, int low, int high) const
    {
        return _cfg->ValueInRange(_section, key, def, low, high);
    }
    float Real(const wstring16& key, double def, double low, double high) const
    {
        return float(_cfg->RealInRange(_section, key, def, low, high));
    }
    Pt Point(const wstring16& key, const Pt& def, const Pt& low, const Pt& high) const
    {
        return _cfg->PointInRange(_section, key, def, low, high);
    }
    bool Flag(const wstring16& key, bool def) const { return Int(key, def ? 1 : 0) != 0; }
    Pt Point(const wstring16& key, const Pt& def) const
    {
        const Pt p = _cfg->ValueAsPoint(_section, key, def);
        return Pt(std::clamp(p.x, -kLargestSetting, kLargestSetting), std::clamp(p.y, -kLargestSetting, kLargestSetting));
    }
    Color Colour(const wstring16& key, const Color& def) const { return _cfg->ValueAsColor(_section, key, def); }
    // A font by name; def null marks a key that must be there. Each missing
    // required key and each name that no font answers is one error line.
    Font* FontNamed(const wstring16& key, const char16* def) const
    {
        wstring16 name = _cfg->Find(_section, key).Text();
        if (name == kMissing) {
            if (!def) {
                Report(key, u"is missing and has no default; the text it styles is not drawn");
                return nullptr;
            }
            name = def;
        }
        Font* font = Resources::GetFont(name);
        if (!font)
            Report(key, (u"names the font " + name + u", which is not registered").c_str());
        return font;
    }
    void Style(FamilyTreeTextStyle& s, const wstring16& name, const char16* posSuffix, const Pt& posDef,
               int priorityDef) const
    {
        s.color = Colour(name + u"Color", Color(1, 1, 10, 255));
        s.font = FontNamed(name + u"Font", u"FONT20");
        s.pos = Point(name + posSuffix, posDef);
        s.shadow = Point(name + u"Shadow", Pt(0, 0));
        s.justify = Int(name + u"Justify", 1);
        s.priority = Int(name + u"Priority", priorityDef);
        s.width = Int(name + u"Width", 0);
        s.spacing = Int(name + u"Spacing", 0);
    }

private:
    void Report(const wstring16& key, const char16* what) const
    {
        if (_log)
            _log->DebugVar2(-1, u"%ls [%ls] %ls %ls", _cfg->GetFileName().c_str(), _section.c_str(), key.c_str(),
                            what);
    }

    ConfigFile* _cfg;
    Debug* _log;
    wstring16 _section;
};

}  // namespace

void FamilyTreeLayout::Read(ConfigFile* cfg, Debug* log)
{
    if (!cfg)
        return;
    screenBorderHeight = SectionReader(cfg, log, u"tree").Int(u"screenBorderHeight", 20, 0, kLargestBorder);
    heightAdjustment =
        SectionReader(cfg, log, u"generationStrip").Int(u"heightAdjustment", 0, -kScreenCorner.y, kScreenCorner.y);
    ReadNode(cfg, log);
    ReadNodeBack(cfg, log);
    puzzlePieceAcceptableDelta = SectionReader(cfg, log, u"node").Int(u"puzzlePieceAcceptableDelta", 5);
}

void FamilyTreeLayout::HoldPreviewScalesApart(ConfigFile* cfg)
{
    // A preview's flight is known by the scale it ends at: home on the
    // zoomed card, in the preview window, or on the card to be played. Two
    // of those alike as the screen shows them (both held to the same bound,
    // say) would take a flight home for one to be played, and the card
    // would close in a way that never ends: all three take their defaults.
    auto same = [](float a, float b) { return std::fabs(CastMember::LimitScale(a) - CastMember::LimitScale(b)) < 0.001f; };
    const float home = orbelBoardPreviewScale;
    const float window = orbelBoardPreviewSelectedScale;
    const float card = orbelBoardPreviewDialogScale;
    if (!same(home, window) && !same(home, card) && !same(window, card))
        return;
    orbelBoardPreviewScale = kPreviewScale;
    orbelBoardPreviewSelectedScale = kPreviewSelectedScale;
    orbelBoardPreviewDialogScale = kPreviewDialogScale;
    Debug::TellUser(TextFormat::Format(
        u"%ls [node] orbelBoardPreviewScale=%g, orbelBoardPreviewSelectedScale=%g and orbelBoardPreviewDialogScale=%g "
        u"must differ as shown; %g, %g and %g are used.",
        cfg ? cfg->GetFileName().c_str() : u"", double(home), double(window), double(card), kPreviewScale,
        kPreviewSelectedScale, kPreviewDialogScale));
}

void FamilyTreeLayout::ReadNode(ConfigFile* cfg, Debug* log)
{
    const SectionReader r(cfg, log, u"node");
    betweenHeight = r.Int(u"betweenHeight", 5, -kLargestGap, kLargestGap);
    betweenWidth = r.Int(u"betweenWidth", 5, -kLargestGap, kLargestGap);
    unselectedScale = r.Real(u"unselectedScale", 0.25, kSmallestScale, kLargestCardScaleOnTheTree);
    selectedScale = r.Real(u"selectedScale", 1.0, kSmallestSelectedScale, kLargestSelectedScale);
    selectedScreenBorderHeight = r.Int(u"selectedScreenBorderHeight", 0, 0, kLargestBorder);
    selectedScreenBorderWidth = r.Int(u"selectedScreenBorderWidth", 0, 0, kLargestBorder);
    useNodeSelectedDropShadow = r.Flag(u"useNodeSelectedDropShadow", false);
    selectedDropShadowAlpha = r.Int(u"selectedDropShadowAlpha", 80);
    selectedDropShadowX = r.Int(u"selectedDropShadowX", 27);
    selectedDropShadowY = r.Int(u"selectedDropShadowY", 27);
    orbelBoardPreviewOverlap = r.Int(u"orbelBoardPreviewOverlap", 0, -kLargestPreviewSpacing, kLargestPreviewSpacing);
    orbelBoardPreviewScale = r.Real(u"orbelBoardPreviewScale", kPreviewScale, kSmallestScale, kLargestPreviewScale);
    orbelBoardPreviewDialogScale =
        r.Real(u"orbelBoardPreviewDialogScale", kPreviewDialogScale, kSmallestScale, kLargestPreviewScale);
    orbelBoardPreviewSelectedScale =
        r.Real(u"orbelBoardPreviewSelectedScale", kPreviewSelectedScale, kSmallestScale, kLargestPreviewScale);
    HoldPreviewScalesApart(cfg);
    orbelBoardPreviewStartScale = r.Real(u"orbelBoardPreviewStartScale", 0.01, kSmallestScale, kLargestPreviewScale);
    orbelBoardPreviewVerticalSpacing =
        r.Int(u"orbelBoardPreviewVerticalSpacing", 0, -kLargestPreviewSpacing, kLargestPreviewSpacing);
    orbelBoardPreviewPos = r.Point(u"orbelBoardPreviewPos", Pt(0, 0), Pt(0, 0), kScreenCorner);
    const Pt dim = r.Point(u"orbelBoardPreviewDim", Pt(0, 0), Pt(0, 0), kScreenCorner);
    orbelBoardPreviewDim = Dimension(dim.x, dim.y);
    imgPos = r.Point(u"imgPos", Pt(kUnsetX, -5678));
    imgYAdjustment = r.Int(u"imgYAdjustment", 0);
    glowPosAdjustment = r.Point(u"glowPosAdjustment", Pt(0, 0));
    glowFadeInTime = r.Int(u"glowFadeInTime", 300);
    glowFadeOutTime = r.Int(u"glowFadeOutTime", 300);
    glowClickFadeOutTime = r.Int(u"glowClickFadeOutTime", 200);
    builtInShadowWidthLeftSide = r.Int(u"builtInShadowWidthLeftSide", 0);
    builtInShadowWidthRightSide = r.Int(u"builtInShadowWidthRightSide", 0);
    frontTextBetweenYAdustment = r.Int(u"frontTextBetweenYAdustment", 0);
    frontTextShadowDistX = r.Int(u"frontTextShadowDistX", 2);
    frontTextShadowDistY = r.Int(u"frontTextShadowDistY", 2);
    frontTextShadowColor = r.Colour(u"frontTextShadowColor", Color(255, 255, 255, 255));
    frontTextShadowAlpha = r.Int(u"frontTextShadowAlpha", 150);
    fullNameColor = r.Colour(u"fullNameColor", Color(0, 0, 0, 255));
    fullNameFont = r.FontNamed(u"fullNameFont", nullptr);
    fullNameFontAlt = r.FontNamed(u"fullNameFontAlt", u"FONT20");
    fullNameSeperatorHeight = r.Int(u"fullNameSeperatorHeight", 5);
    fullNameYAdustment = r.Int(u"fullNameYAdustment", 0);
    lifeSpanColor = r.Colour(u"lifeSpanColor", Color(0, 0, 0, 255));
    lifeSpanFont = r.FontNamed(u"lifeSpanFont", nullptr);
    lifeSpanSeperatorHeight = r.Int(u"lifeSpanSeperatorHeight", 5);
    maidenNameColor = r.Colour(u"maidenNameColor", Color(0, 0, 0, 255));
    maidenNameFont = r.FontNamed(u"maidenNameFont", nullptr);
    maidenNameSeperatorHeight = r.Int(u"maidenNameSeperatorHeight", 5);
    maidenNameShowWhenUnselected = r.Flag(u"maidenNameShowWhenUnselected", false);
}

void FamilyTreeLayout::ReadNodeBack(ConfigFile* cfg, Debug* log)
{
    const SectionReader r(cfg, log, u"nodeback");
    backFullName.color = r.Colour(u"fullNameColor", Color(1, 1, 10, 255));
    backFullName.font = r.FontNamed(u"fullNameFont", u"FONT20");
    backFullNameFontSmall = r.FontNamed(u"fullNameFontSmall", u"FONT18");
    backFullNameFontSmallest = r.FontNamed(u"fullNameFontSmallest", u"FONT14");
    backFullName.pos = r.Point(u"fullNamePos", Pt(kUnsetX, -5678));
    backFullNamePosY = r.Int(u"fullNamePosY", 0);
    backFullName.shadow = r.Point(u"fullNameShadow", Pt(0, 0));
    backFullName.justify = r.Int(u"fullNameJustify", 1);
    backFullName.priority = r.Int(u"fullNamePriority", 80);
    backFullName.width = r.Int(u"fullNameWidth", 0);
    backFullName.spacing = r.Int(u"fullNameSpacing", 0);
    backFullNameSeperatorHeight = r.Int(u"fullNameSeperatorHeight", 0);

    struct Entry {
        const char16* name;
        const char16* posSuffix;
        int posY;
        int priority;   // -1: one more than the title read just before it
    };
    static const Entry kTexts[kBackTextCount] = {
        {u"birthAndDeathDates", u"Pos", -5678, 80}, {u"birthDateTitle", u"Pos", -5678, 80},
        {u"birthDate", u"PosAdjustment", -5678, 100}, {u"deathDateTitle", u"Pos", -5678, 80},
        {u"deathDate", u"PosAdjustment", 0, 80},     {u"birthPlaceTitle", u"Pos", -5678, 80},
        {u"birthPlace", u"PosAdjustment", 0, 80},    {u"spouseTitle", u"Pos", -5678, 80},
        {u"spouse", u"PosAdjustment", 0, 80},        {u"marriageDateTitle", u"Pos", -5678, 80},
        {u"marriageDate", u"PosAdjustment", 0, 80},  {u"bioTitle", u"Pos", -5678, 80},
        {u"bio", u"Pos", -5678, -1},
    };
    for (int i = 0; i < kBackTextCount; ++i) {
        const Entry& e = kTexts[i];
        const int title = backTexts[i > 0 ? i - 1 : 0].priority;
        const int priority = e.priority >= 0 ? e.priority : (title < 2147483647 ? title + 1 : title);
        r.Style(backTexts[i], e.name, e.posSuffix, Pt(kUnsetX, e.posY), priority);
    }
}
