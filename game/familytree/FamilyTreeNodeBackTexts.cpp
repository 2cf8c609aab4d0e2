// The texts on the back of a card: the member's full name (centred beside
// the portrait and split over two lines when too wide, or fitted part by
// part into a set place), the life span, the birth date, death date and
// birth place with their titles, the spouse, the marriage date and the
// biography. Every style comes from the tree's "nodeback" settings; the
// words from the member's configuration and the display texts. A text that
// runs into the place of a later one pushes the later ones down (the shift).
#include "familytree/FamilyTreeNodeBack.h"

#include "core/ConfigFile.h"
#include "core/StringUtils.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeNodePortrait.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Font.h"
#include "stage/Resources.h"

namespace {

const Color kShadowColor(230, 230, 187, 255);
constexpr int kShadowOpacity = 110;
constexpr char16 kLineBreak = u'@';
// How far a centred full name keeps from the portrait (or from the back's
// edges without one) before it is split.
constexpr int kPortraitMargin = 25;
constexpr int kEdgeMargin = 50;
// How far a spouse's name keeps from the back's right edge.
constexpr int kSpouseMargin = 25;

using Layout = FamilyTreeLayout;

bool IsSet(const Pt& pos)
{
    return pos.x != FamilyTreeTextStyle::kUnsetX;
}

int PixelWidth(const wstring16& text, Font* font)
{
    TTF_Font* raw = font ? font->GetRawFont() : nullptr;
    return raw ? StringUtils::TextDim(text, raw).w : 0;
}

// Its bottom and the separator: where a later text may begin.
int BottomOf(CastMemberTextImage* text, int separator)
{
    return text->GetY() + text->GetH() + separator;
}

void CentreIn(CastMemberTextImage* text, int available, int y)
{
    text->Move(available / 2 - text->GetScaledWidth() / 2, y, true);
}

}  // namespace

// ---------------------------------------------------------------- composing

wstring16 FamilyTreeNodeBack::BackLifeSpan(const wstring16& birth, const wstring16& death, const wstring16& hyphen,
                                           const wstring16& pad)
{
    if (birth.empty() && death.empty())
        return wstring16();
    return FamilyTreeNode::BuildLifeSpan(birth, death, hyphen, pad);
}

bool FamilyTreeNodeBack::FitFullNamePart(Font*& font, wstring16& line, const wstring16& part, int width, int spacing,
                                         Font* smallFont, Font* smallestFont, const Measure& measure)
{
    // A style without a width grows with its text: nothing is ever too wide.
    if (width <= 0)
        return false;
    auto tooWide = [&](const wstring16& text) {
        const size_t lastBreak = text.rfind(kLineBreak);
        const wstring16 row = lastBreak == wstring16::npos ? text : text.substr(lastBreak + 1);
        const int spaced = row.empty() ? 0 : (int(row.size()) - 1) * spacing;
        return measure(row, font) + spaced > width;
    };
    if (!tooWide(line + part))
        return false;
    // A part too wide on its own takes the smaller fonts, and keeps them.
    if (tooWide(part) && font != smallFont && font != smallestFont)
        font = smallFont;
    if (tooWide(part) && font != smallestFont)
        font = smallestFont;
    if (!tooWide(line + part))
        return false;
    line += kLineBreak;
    return true;
}

wstring16 FamilyTreeNodeBack::ComposeFullName(const FamilyTreeTextStyle& style, Font*& font) const
{
    const wstring16 space = Resources::GetString(u"betweenNameSpace");
    const wstring16 first = Personal(u"firstName");
    const wstring16 last = Personal(u"lastName");
    if (!IsSet(style.pos))
        return first + space + last;
    const Layout& layout = _tree->GetLayout();
    const Measure measure = PixelWidth;
    auto fit = [&](wstring16& line, const wstring16& part) {
        return FitFullNamePart(font, line, part, style.width, style.spacing, layout.backFullNameFontSmall,
                               layout.backFullNameFontSmallest, measure);
    };
    wstring16 line;
    fit(line, first);
    line += first;
    const wstring16 maiden = Personal(u"maidenName");
    const wstring16 parts[] = {
        Personal(u"middleName"), last,
        maiden.empty() ? wstring16()
                       : Resources::GetString(u"MaidenNameOpenParenthesis") + maiden +
                             Resources::GetString(u"MaidenNameCloseParenthesis")};
    for (const wstring16& part : parts) {
        if (part.empty())
            continue;
        if (!fit(line, part) && !line.empty())
            line += space;
        line += part;
    }
    return line;
}

wstring16 FamilyTreeNodeBack::SpouseName(wstring16& first, wstring16& last) const
{
    const wstring16 space = Resources::GetString(u"betweenNameSpace");
    const FamilyMemberConfig member(wstring16(), _memberCfg);
    wstring16 name;
    // The last spouse named wins; a spouse without card or configuration
    // is shown by the name the entry gives.
    for (const char16* key : {u"husband1", u"husband2", u"husband3", u"wife1", u"wife2", u"wife3"}) {
        const wstring16 entry = member.Text(u"spouses", key);
        if (entry.empty())
            continue;
        first.clear();
        last.clear();
        name = entry;
        if (FamilyTreeNode* card = _tree ? _tree->GetNode(entry) : nullptr) {
            first = card->GetFirstName();
            last = card->GetLastName();
            name = first + space + last;
        } else if (Resources::GetCfg(FamilyMemberConfig::ConfigName(entry))) {
            const FamilyMemberConfig spouse = FamilyMemberConfig::Of(entry);
            first = spouse.GetFirstName();
            last = spouse.GetLastName();
            name = first + space + last;
        }
    }
    return name;
}

// ---------------------------------------------------------------- laying out

CastMemberTextImage* FamilyTreeNodeBack::AddText(TextMember which, const FamilyTreeTextStyle& style,
                                                 const wstring16& text, int x, int y, bool wrapped, Font* font)
{
    // A text wrapped in a width of its own is rendered once, wrapped: made
    // over a blank, it is laid out when its text is set. (A long biography
    // rendered first on one line, and again justified, took milliseconds.)
    const bool laidOutOnce = wrapped && style.width > 0;
    auto* member = new CastMemberTextImage(BackCast(), laidOutOnce ? wstring16(u" ") : text,
                                           font ? font : style.font, style.color, x, y, style.priority, style.width,
                                           style.spacing);
    member->SetDropShadow(style.shadow.x, style.shadow.y, kShadowColor, kShadowOpacity);
    if (wrapped) {
        member->SetUseAtAsLineBreak(true);
        member->SetWrap(true);
    }
    member->Justify(style.justify, !laidOutOnce);
    // Set again, so that a wrapped text is laid out in its width.
    if (wrapped)
        member->SetText(text, false);
    member->Show();
    _texts[which] = member;
    return member;
}

Pt FamilyTreeNodeBack::LayOutTitledPair(TextMember title, TextMember value, const char16* titleText,
                                        const wstring16& text, int shift)
{
    const Layout& layout = _tree->GetLayout();
    const FamilyTreeTextStyle& titleStyle = layout.backTexts[TitleStyle(title)];
    const FamilyTreeTextStyle& valueStyle = layout.backTexts[TitleStyle(title) + 1];
    const wstring16 words = Resources::GetString(titleText);
    AddText(title, titleStyle, words, titleStyle.pos.x, titleStyle.pos.y + shift, false);
    // The value follows its title on the same line.
    const Pt at(titleStyle.pos.x + PixelWidth(words, titleStyle.font) + valueStyle.pos.x,
                titleStyle.pos.y + valueStyle.pos.y + shift);
    if (!text.empty())
        AddText(value, valueStyle, text, at.x, at.y, false);
    return at;
}

int FamilyTreeNodeBack::TitleStyle(TextMember title)
{
    switch (title) {
    case kBirthDateTitle:
        return Layout::kBirthDateTitle;
    case kDeathDateTitle:
        return Layout::kDeathDateTitle;
    case kBirthPlaceTitle:
        return Layout::kBirthPlaceTitle;
    case kSpouseTitle:
        return Layout::kSpouseTitle;
    case kMarriageDateTitle:
        return Layout::kMarriageDateTitle;
    default:
        return Layout::kBioTitle;
    }
}

void FamilyTreeNodeBack::BuildTextsAboveBio()
{
    _bioShift = 0;
    if (!_tree)
        return;
    const Layout& layout = _tree->GetLayout();
    const FamilyTreeTextStyle& nameStyle = layout.backFullName;
    const int separator = layout.backFullNameSeperatorHeight;
    int shift = 0;

    // The full name.
    Font* fitted = nameStyle.font;
    const wstring16 fullName = ComposeFullName(nameStyle, fitted);
    CastMemberTextImage* name = nullptr;
    if (!fullName.empty() && !IsSet(nameStyle.pos)) {
        name = AddText(kFullName, nameStyle, fullName, 0, 0, false);
        const int available = _portrait ? _portrait->GetScaledX() : GetW();
        CentreIn(name, available, layout.backFullNamePosY);
        const int limit = _portrait ? _portrait->GetScaledX() - kPortraitMargin : GetW() - kEdgeMargin;
        if (name->GetScaledWidth() > limit) {
            // First name on the first line, last name on the second.
            name->SetText(Personal(u"firstName"), true);
            CentreIn(name, available, layout.backFullNamePosY);
            shift = name->GetScaledHeight() + separator;
            CentreIn(AddText(kFullName2, nameStyle, Personal(u"lastName"), 0, 0, false), available,
                     layout.backFullNamePosY + shift);
        }
    } else if (!fullName.empty()) {
        name = AddText(kFullName, nameStyle, fullName, nameStyle.pos.x, nameStyle.pos.y, true, fitted);
    }

    // The life span, below the name when the name reaches its place. A
    // back without a name has nothing above to keep clear of.
    const FamilyTreeTextStyle& lifeStyle = layout.backTexts[Layout::kBirthAndDeathDates];
    wstring16 lifeSpan;
    if (!(lifeStyle.pos.x == FamilyTreeTextStyle::kUnsetX && lifeStyle.pos.y == 0)) {
        if (name && BottomOf(name, separator) > lifeStyle.pos.y)
            shift = BottomOf(name, separator) - lifeStyle.pos.y;
        lifeSpan = BackLifeSpan(Personal(u"birthDate"), Personal(u"deathDate"),
                                Resources::GetString(u"LifeSpanHyphen"), Resources::GetString(u"LifeSpanCharPad"));
        AddText(kLifeSpan, lifeStyle, lifeSpan, lifeStyle.pos.x, lifeStyle.pos.y + shift, false);
    }

    // The dates and the place, each after its title.
    struct Pair {
        TextMember title, value;
        const char16* titleText;
        const char16* key;
    };
    for (const Pair& p : {Pair{kBirthDateTitle, kBirthDate, u"titleBirthDate", u"birthDate"},
                          Pair{kDeathDateTitle, kDeathDate, u"titleDeathDate", u"deathDate"},
                          Pair{kBirthPlaceTitle, kBirthPlace, u"titleBirthPlace", u"birthPlace"}}) {
        if (IsSet(layout.backTexts[TitleStyle(p.title)].pos))
            LayOutTitledPair(p.title, p.value, p.titleText, Personal(p.key), shift);
    }

    // The spouse, split over two lines when too wide for the back.
    const FamilyTreeTextStyle& spouseTitle = layout.backTexts[Layout::kSpouseTitle];
    if (IsSet(spouseTitle.pos)) {
        wstring16 first;
        wstring16 last;
        const wstring16 spouse = SpouseName(first, last);
        const Pt at = LayOutTitledPair(kSpouseTitle, kSpouse, u"titleSpouse", spouse, shift);
        CastMemberTextImage* line = _texts[kSpouse];
        // A name given only as the entry has no first and last name to
        // split into: it stays on one line.
        const bool splittable = !first.empty() || !last.empty();
        if (line && splittable && line->GetScaledWidth() > GetW() - kSpouseMargin - at.x) {
            line->SetText(first, true);
            shift += line->GetScaledHeight() + separator;
            const FamilyTreeTextStyle& spouseStyle = layout.backTexts[Layout::kSpouse];
            AddText(kSpouse2, spouseStyle, last, at.x, spouseStyle.pos.y + spouseTitle.pos.y + shift, false);
        }
    }

    if (IsSet(layout.backTexts[Layout::kMarriageDateTitle].pos))
        LayOutTitledPair(kMarriageDateTitle, kMarriageDate, u"titleMarriageDate", Personal(u"marriageDate"), shift);

    // The biography, below the lowest text above it when the name has a
    // place of its own.
    const FamilyTreeTextStyle& bioTitle = layout.backTexts[Layout::kBioTitle];
    if (!IsSet(bioTitle.pos))
        return;
    if (IsSet(nameStyle.pos)) {
        shift = 0;
        CastMemberTextImage* lowest = !lifeSpan.empty() && _texts[kLifeSpan] ? _texts[kLifeSpan] : name;
        if (lowest && BottomOf(lowest, separator) > bioTitle.pos.y)
            shift = BottomOf(lowest, separator) - bioTitle.pos.y;
    }
    _bioShift = shift;
}

void FamilyTreeNodeBack::BuildBioTexts()
{
    if (!_tree)
        return;
    const Layout& layout = _tree->GetLayout();
    const FamilyTreeTextStyle& bioTitle = layout.backTexts[Layout::kBioTitle];
    if (!IsSet(bioTitle.pos))
        return;
    const int shift = _bioShift;
    AddText(kBioTitle, bioTitle, Resources::GetString(u"titleBio"), bioTitle.pos.x, bioTitle.pos.y + shift, false);
    const wstring16 bio = Personal(u"bio");
    const FamilyTreeTextStyle& bioStyle = layout.backTexts[Layout::kBio];
    if (!bio.empty())
        AddText(kBio, bioStyle, bio, bioStyle.pos.x, bioStyle.pos.y + shift, true);
}

std::vector<Rectangle> FamilyTreeNodeBack::TextScreenRects() const
{
    // The texts stand in the back's own cast, which lies where the back does.
    std::vector<Rectangle> out;
    for (CastMemberTextImage* text : _texts) {
        if (!text || !text->IsVisible() || text->GetW() <= 0 || text->GetH() <= 0)
            continue;
        out.push_back(Rectangle(short(GetX() + text->GetX()), short(GetY() + text->GetY()), short(text->GetW()),
                                short(text->GetH())));
    }
    return out;
}
