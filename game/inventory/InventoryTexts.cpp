// The inventory bar's three texts: the player's name, the family score with
// its label and the completion percentage with its "%" sign and label, each
// laid out from its section of "CFG_INVENTORY", at its configured place or
// centred in a band ("alighByPosAndSize": left edge and width).
#include "app/Framework.h"
#include "core/ConfigFile.h"
#include "core/StringUtils.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryHost.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Font.h"
#include "stage/Resources.h"

namespace {

// The default for the band reads in BuildTexts: a section without the key gets a value that IsBand
// refuses, so its texts are laid out from their configured positions.
const Pt kNoBand(-1, -1);

// A missing font counts as 0 by 0, so the layout sums still run and that text takes no room in its
// group.
Dimension TextSize(const wstring16& text, Font* font)
{
    return font && font->GetRawFont() ? StringUtils::TextDim(text, font->GetRawFont()) : Dimension(0, 0);
}

// A band with either value at -1 is no band.
bool IsBand(const Pt& band)
{
    return band.x != -1 && band.y != -1;
}

// The left edge of a group of width w centred in a band (each half cut on
// its own).
int BandLeft(const Pt& band, int w)
{
    // For the band (100, 200) and a group 51 wide this is 100 + 100 - 25 = 175; halving the
    // difference instead, 149 / 2 = 74, would give 174. A group wider than its band starts left of
    // it.
    return band.x + band.y / 2 - w / 2;
}

}  // namespace

// Rereads the settings on each call but makes a text only where its pointer is still null, so a
// second call adds no duplicates and leaves the existing texts as they look. Without a
// configuration nothing is read or made.
void Inventory::BuildTexts()
{
    if (!_config)
        return;
    Cast* cast = GetNestedCast();
    auto make = [&](Font* f, const wstring16& value, const Pt& at, int width, int spacing,
                    int justify, int priority, const Color& color, const Pt& shadow) {
        auto* member = new CastMemberTextImage(cast, value, f, color, at.x, at.y, priority, width, spacing);
        member->Justify(justify, true);
        member->SetDropShadow(shadow.x, shadow.y, Color(0, 0, 0, 255), 255);
        member->AllowMouseMoves(false);
        member->Show();
        return member;
    };

    const wstring16 name = u"playername";
    _namePos = ReadPoint(name, u"pos", Pt(0, 0));
    _nameColor = _config->ValueAsColor(name, u"col", Color(0, 0, 0, 255));
    _nameShadow = ReadPoint(name, u"shadow", Pt(0, 0));
    _nameWidth = ReadRequiredNumber(name, u"width");
    _nameFont = ReadFont(name, u"registeredFont");
    _namePriority = ReadNumber(name, u"priority", 100);
    _nameJustify = ReadNumber(name, u"justify", 3);
    _nameSpacing = ReadNumber(name, u"spacing", 0);
    _nameAlign = ReadPoint(name, u"alighByPosAndSize", kNoBand);
    if (!_nameText) {
        const wstring16 player = _framework ? _framework->GetPlayerName() : wstring16();
        _nameText = make(_nameFont, player, _namePos, _nameWidth, _nameSpacing, _nameJustify, _namePriority,
                         _nameColor, _nameShadow);
        // The name is centred once, here, because UpdateScoreTexts does not touch it. Only x
        // changes; y stays as configured.
        if (IsBand(_nameAlign))
            _nameText->Move(BandLeft(_nameAlign, TextSize(player, _nameFont).w), _nameText->GetY(), true);
    }

    const wstring16 score = u"score";
    _scoreLabelText = ReadRequiredText(score, u"text");
    _scoreLabelPos = ReadPoint(score, u"labelPos", Pt(0, 0));
    _scorePos = ReadPoint(score, u"pos", Pt(0, 0));
    _scoreColor = _config->ValueAsColor(score, u"col", Color(0, 0, 0, 255));
    _scoreShadow = ReadPoint(score, u"shadow", Pt(0, 0));
    _scoreWidth = ReadRequiredNumber(score, u"width");
    _scoreLabelWidth = ReadRequiredNumber(score, u"labelWidth");
    _scoreFont = ReadFont(score, u"registeredFont");
    _scorePriority = ReadNumber(score, u"priority", 100);
    _scoreLabelJustify = ReadNumber(score, u"labelJustify", 1);
    _scoreJustify = ReadNumber(score, u"justify", 1);
    _scoreLabelSpacing = ReadNumber(score, u"labelSpacing", 0);
    _scoreSpacing = ReadNumber(score, u"spacing", 0);
    // Only read here: the group's width depends on the digits shown, so UpdateScoreTexts applies
    // the band each time it sets the score.
    _scoreAlign = ReadPoint(score, u"alighByPosAndSize", kNoBand);
    if (!_scoreLabel)
        _scoreLabel = make(_scoreFont, _scoreLabelText, _scoreLabelPos, _scoreLabelWidth, _scoreLabelSpacing,
                           _scoreLabelJustify, _scorePriority, _scoreColor, _scoreShadow);
    if (!_scoreValue)
        _scoreValue = make(_scoreFont, u"0", _scorePos, _scoreWidth, _scoreSpacing, _scoreJustify,
                           _scorePriority, _scoreColor, _scoreShadow);

    const wstring16 percent = u"percent";
    _percentLabelText = ReadRequiredText(percent, u"text");
    _percentPos = ReadPoint(percent, u"pos", Pt(0, 0));
    _percentColor = _config->ValueAsColor(percent, u"col", Color(0, 0, 0, 255));
    _percentShadow = ReadPoint(percent, u"shadow", Pt(0, 0));
    _percentWidth = ReadRequiredNumber(percent, u"width");
    _percentFont = ReadFont(percent, u"registeredFont");
    _percentSignFont = ReadFont(percent, u"registeredFontPercentSign");
    _percentPriority = ReadNumber(percent, u"priority", 999);
    _percentSpacing = ReadNumber(percent, u"spacing", 0);
    _percentAlign = ReadPoint(percent, u"alighByPosAndSize", kNoBand);
    // Number, sign and label all start at the same configured position. UpdateScoreTexts spreads
    // them out, so it has to run before the three can be read side by side.
    auto percentText = [&](Font* f, const wstring16& value) {
        return make(f, value, _percentPos, _percentWidth, _percentSpacing, 3, _percentPriority,
                    _percentColor, _percentShadow);
    };
    if (!_percentNumber)
        _percentNumber = percentText(_percentFont, wstring16());
    if (!_percentSign)
        _percentSign = percentText(_percentSignFont, u"%");
    if (!_percentLabel)
        _percentLabel = percentText(_percentFont, _percentLabelText);
}

// Takes score and percentage from the game script, or 0 without one, and then places the texts
// again, since a number with more digits widens its group. Score and percentage are handled apart,
// so one may be missing without stopping the other.
void Inventory::UpdateScoreTexts()
{
    if (_scoreValue) {
        _scoreValue->SetTextNumber(_gameScript ? _gameScript->GetTotalScore() : 0, false);
        if (IsBand(_scoreAlign) && _scoreLabel) {
            // The band layout replaces the two configured justifications, which may differ, so
            // that both x values below are meant the same way.
            _scoreLabel->Justify(1, true);
            _scoreValue->Justify(1, true);
            const int lw = TextSize(_scoreLabel->GetText(), _scoreFont).w;
            const int vw = TextSize(_scoreValue->GetText(), _scoreFont).w;
            const int sw = TextSize(u" ", _scoreFont).w;
            // With the band (100, 200), a label 60 wide, a space of 5 and a number of 35, the
            // group is 100 wide and x is 150. The number then starts at 215 and ends at 250, as
            // far from the right edge, 300, as the label is from the left.
            const int x = BandLeft(_scoreAlign, vw + sw + lw);
            // Label, one space, number.
            _scoreLabel->Move(x, _scoreLabelPos.y, true);
            _scoreValue->Move(x + sw + lw, _scorePos.y, true);
        }
    }
    if (!_percentNumber)
        return;
    // The old text is kept so that the log gets a line, and a flush, only when the percentage
    // shown changes.
    const wstring16 was = _percentNumber->GetText();
    _percentNumber->SetTextNumber(_gameScript ? _gameScript->GetCompletionPercent() : 0, false);
    if (_percentNumber->GetText() != was) {
        DebugVar2(0, u"The satchel shows %ls%% of the chart", _percentNumber->GetText().c_str());
        Debug::DebugFlush();
    }
    if (!_percentSign || !_percentLabel)
        return;
    if (IsBand(_percentAlign)) {
        _percentNumber->Justify(1, true);
        _percentSign->Justify(1, true);
        _percentLabel->Justify(1, true);
        const Dimension number = TextSize(_percentNumber->GetText(), _percentFont);
        const int lw = TextSize(_percentLabel->GetText(), _percentFont).w;
        const Dimension sign = TextSize(u"%", _percentSignFont);
        const int sw = TextSize(u" ", _percentFont).w;
        const int x = BandLeft(_percentAlign, number.w + sign.w + sw + lw);
        // Number, "%", one space, label; the sign sits on the number's middle.
        const int labelY = _percentLabel->GetY();
        _percentNumber->Move(x, _percentNumber->GetY(), true);
        // With the label at y 10, a number 30 high and a sign 20 high, the sign goes to 10 + 15 -
        // 10 = 15.
        _percentSign->Move(x + number.w, labelY + number.h / 2 - sign.h / 2, true);
        _percentLabel->Move(x + number.w + sign.w + sw, labelY, true);
        return;
    }
    // Without a band the label stays where it is and the others are placed leftwards from it. With
    // the label at x 400 and 80 wide and a sign 15 wide, the sign moves to 320 and the number to
    // 305.
    const Dimension label = TextSize(_percentLabelText, _percentFont);
    const Dimension sign = TextSize(u"%", _percentSignFont);
    // The height terms line up the bottom edges of sign and label. The sign has to move before the
    // number, which reads the sign's new x.
    _percentSign->Move(_percentLabel->GetX() - label.w, _percentLabel->GetY() + label.h - sign.h, true);
    _percentNumber->Move(_percentSign->GetX() - sign.w, _percentNumber->GetY(), true);
}
