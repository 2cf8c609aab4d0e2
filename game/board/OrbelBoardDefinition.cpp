// The board's definition: the lookups through the board's own section, its
// type section and "boardtype_standard" (expert variants first), the scalar
// keys with their defaults, the loader's adjustments, the layout rows and
// the item definitions.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "board/OrbelBoard.h"
#include "board/OrbelBoardConfig.h"
#include "board/OrbelBoardConfigFile.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelItemType.h"
#include "core/TextFormat.h"

namespace {

// Passed as the default to a lookup so that a key missing from one section can be told from a key
// that is present but empty. A section that held this very text as a value would be treated as
// lacking the key.
const char16 kAbsent[] = u"DoesNotExist";
// The last section each lookup falls back to, and also the type given to a board whose own section
// names no boardType.
const char16 kStandardType[] = u"boardtype_standard";
// Marks a colour key as missing while GetBoardValueColor walks the sections. The cost is that a
// board or type section asking for exactly this colour is passed over in favour of the next
// section.
const Color kAbsentColor(225, 188, 100);
// Plays the same part for points as the absent colour does for colours, with coordinates far from
// the offsets and positions that appear as defaults in the key table.
const Pt kAbsentPoint(-98765, -98765);

// Value forms of the definition keys.
enum class Form { Text, Number, Real, Flag, IntFlag, Colour, Point, Font };

// One row of the key table. LoadDefinition turns each row into one entry of _definition, so a new
// scalar key needs a row here before ApplyDefinitionKeys can ask for it.
struct KeySpec {
    // The name is used unchanged for the plain lookup. In game mode 2, BoardValueIn also tries it
    // with "Expert" appended.
    const char16* key;
    // Chooses the lookup and the way the result is brought to text. Number, Real, Flag and IntFlag
    // share one path while loading; the difference between Flag and IntFlag shows later, in
    // ApplyDefinitionKeys.
    Form form;
    // A null pointer is allowed in Text rows, where LoadDefinition builds the default from the
    // board's art set. Colour and Point rows need a text, since theirs goes straight to the
    // parsers.
    const char16* defaultText;   // for colours "r,g,b", for points "x,y"
};

// Every scalar key of a board definition, in the order the loader reads
// them. The adjustments run after all of them have been read; none of them
// depends on a key read later.
const KeySpec kKeys[] = {
    // identity and board state
    {u"name1", Form::Text, u""},
    {u"name2", Form::Text, u""},
    {u"allowBoardDragging", Form::IntFlag, u"0"},
    {u"boardTutorial", Form::Flag, u"0"},
    {u"lockedUntilAnotherBoardIsPlayed", Form::IntFlag, u"0"},
    {u"oneOfFinalSetOfBoards", Form::IntFlag, u"0"},
    // rules of play
    {u"addExtraItemOnMatch", Form::Flag, u"0"},
    {u"allowChainReactions", Form::Flag, u"1"},
    {u"matchedSwapsOnly", Form::Flag, u"1"},
    {u"replaceItemsOnly", Form::Flag, u"0"},
    {u"allowRefill", Form::IntFlag, u"1"},
    {u"allowRefillFromQueues", Form::IntFlag, u"1"},
    {u"allowRefillWithRandomItems", Form::IntFlag, u"1"},
    {u"allowSameTypeSwaps", Form::IntFlag, u"0"},
    {u"maxItemsAtStart", Form::Number, u"-1"},
    {u"maxItemsToRefillPerRow", Form::Number, u"-1"},
    {u"maxRowsToFillAtStart", Form::Number, u"1000"},
    {u"maxRowsToFillFromQueues", Form::Number, u"1000"},
    {u"unlockPadlocksWithMatchAnimations", Form::Flag, u"1"},
    {u"noKeysUntilAllGold", Form::Flag, u"0"},
    {u"boardGoal", Form::Number, u"0"},
    {u"extraGoal", Form::Number, u"0"},
    // swaps
    {u"swapsPlaceToPanel", Form::Flag, u"0"},
    {u"swapsEnabled", Form::Flag, u"0"},
    {u"swapsCount", Form::Number, u"0"},
    {u"boardSwapsOffset", Form::Point, u"0,0"},
    {u"boardSwapsLabelImgName", Form::Text, u""},
    {u"boardSwapsNumOffset", Form::Point, u"0,0"},
    {u"boardSwapsNumDim", Form::Point, u"0,0"},
    {u"boardSwapsNumsImgName", Form::Text, u""},
    {u"swapsRemainingImageEchoOffsetPos", Form::Point, u"0,0"},
    {u"swapsLabelPos", Form::Point, u"0,0"},
    {u"swapsLabelText", Form::Text, u"NoDefault"},
    {u"swapsLabelCol", Form::Colour, u"0,0,0"},
    {u"swapsLabelShadow", Form::Point, u"0,0"},
    {u"swapsLabelWidth", Form::Number, u"NoDefault"},
    {u"swapsLabelRegisteredFont", Form::Font, u"NoDefault"},
    // time
    {u"timerEnabled", Form::Flag, u"0"},
    {u"time", Form::Number, u"480"},
    {u"addTime", Form::Number, u"10"},
    // points
    {u"pointsGold", Form::Number, u"50"},
    {u"pointsLimit", Form::Number, u"10"},
    {u"pointsRemainingItemBonus", Form::Number, u"0"},
    {u"pointsRemainingPreviewItemBonus", Form::Number, u"0"},
    {u"pointsSilver", Form::Number, u"25"},
    {u"pointsRemainingTimeBonus", Form::Number, u"NoDefault"},
    {u"pointsRemainingGoldSpaceBonus", Form::Number, u"NoDefault"},
    {u"pointsRemainingSilverSpaceBonus", Form::Number, u"NoDefault"},
    {u"pointsRemainingSwapsBonus", Form::Number, u"NoDefault"},
    // art of the board (the three image names are filled in by the loader)
    {u"hidePreviewSpaces", Form::IntFlag, u"1"},
    {u"previewSpaceItemOffset", Form::Point, u"0,0"},
    {u"backingSize", Form::Number, u"1"},
    {u"backingImg", Form::Text, nullptr},
    {u"spacesImg", Form::Text, nullptr},
    {u"boardShadows", Form::Text, nullptr},
    {u"backingScreenPos", Form::Point, u"0,0"},
    {u"backingGridOffset", Form::Point, u"0,0"},
    {u"backingGridPixelOffset", Form::Point, u"0,0"},
    {u"spacesGridOffset", Form::Point, u"0,0"},
    // preview form
    {u"previewDropShadowAlpha", Form::Number, u"80"},
    {u"previewDropShadowX", Form::Number, u"27"},
    {u"previewDropShadowY", Form::Number, u"27"},
    {u"checkMarkImg", Form::Text, u""},
    {u"checkMarkPos", Form::Point, u"0,0"},
    {u"newCheckMarkGoldImg", Form::Text, u"img_previewboard_checkmark_gold"},
    {u"newCheckMarkGreenImg", Form::Text, u"img_previewboard_checkmark_green"},
    {u"previewLockImg", Form::Text, u"img_previewboard_lock"},
    {u"newCheckMarkPos", Form::Point, u"0,0"},
    {u"previewCloseButtonImg", Form::Text, u""},
    {u"previewCloseButtonPos", Form::Point, u"340,460"},
    {u"previewPlayButtonImg", Form::Text, u""},
    {u"previewPlayButtonPos", Form::Point, u"470,460"},
    {u"previewViewButtonImg", Form::Text, u""},
    {u"previewViewButtonPos", Form::Point, u"100,440"},
    {u"highlightImg", Form::Text, u"img_preview_highlight"},
    {u"highlightPos", Form::Point, u"0,0"},
    {u"highlightScaleX", Form::Real, u"1"},
    {u"highlightScaleY", Form::Real, u"1"},
    {u"highlightOffsetX", Form::Number, u"0"},
    {u"highlightOffsetY", Form::Number, u"0"},
    {u"previewTextBoardName1Font", Form::Font, u"FONT24"},
    {u"previewTextBoardName1Color", Form::Colour, u"0,0,0"},
    {u"previewTextBoardName2Font", Form::Font, u"FONT18"},
    {u"previewTextBoardName2Color", Form::Colour, u"0,0,0"},
    {u"previewTextBoardHighFont", Form::Font, u"FONT24"},
    {u"previewTextBoardHighColor", Form::Colour, u"0,0,0"},
    {u"previewTextBoardHighByFont", Form::Font, u"FONT24"},
    {u"previewTextBoardHighByColor", Form::Colour, u"0,0,0"},
    {u"previewTextBoardYourBestFont", Form::Font, u"FONT24"},
    {u"previewTextBoardYourBestColor", Form::Colour, u"0,0,0"},
    // special button
    {u"specialButtonEnabled", Form::IntFlag, u"0"},
    {u"specialCoinAnimDestPos", Form::Point, u"0,0"},
    {u"specialButtonOffset", Form::Point, u"0,0"},
    {u"specialButtonNumsOffset", Form::Point, u"0,0"},
    {u"specialLabelOffset", Form::Point, u"0,0"},
    {u"specialHotRectXY", Form::Point, u"20,20"},
    {u"specialHotRectWH", Form::Point, u"62,34"},
    {u"specialEchoOffsetPos", Form::Point, u"0,36"},
    {u"specialEchoOffsetPriority", Form::Number, u"10"},
    {u"specialLabelText", Form::Text, u"NoDefault"},
    {u"specialLabelCol", Form::Colour, u"0,0,0"},
    {u"specialLabelShadow", Form::Point, u"0,0"},
    {u"specialLabelWidth", Form::Number, u"NoDefault"},
    {u"specialLabelRegisteredFont", Form::Font, u"NoDefault"},
    {u"specialPlaceToPanel", Form::Flag, u"0"},
    // timer art
    {u"orbelTimerHeadBackImgName", Form::Text, u"NoDefault"},
    {u"orbelTimerHeadImgName", Form::Text, u"NoDefault"},
    {u"orbelTimerBackImgName", Form::Text, u"NoDefault"},
    {u"orbelTimerTongueImgName", Form::Text, u"NoDefault"},
    {u"orbelTimerEyeImgName", Form::Text, u""},
    {u"orbelTimerPos", Form::Point, u"0,0"},
    {u"orbelTimerBackPos", Form::Point, u"0,0"},
    {u"orbelTimerBarOffset", Form::Point, u"35,28"},
    {u"orbelTimerEyePos", Form::Point, u"153,468"},
    {u"orbelTimerEyeFlashOffset", Form::Point, u"-22,-25"},
    {u"orbelTimerMoveAnimToPos", Form::Point, u"0,0"},
    {u"orbelTimerTicks", Form::Number, u"160"},
    {u"orbelTimerEchoOffsetPos", Form::Point, u"0,0"},
    {u"timerArt", Form::Number, u"1"},
    // help-again button
    {u"helpAgainButtonImg", Form::Text, u"img_btn_help_again"},
    {u"helpAgainButtonPos", Form::Point, u"115,545"},
    {u"helpAgainButtonPosForPanel", Form::Point, u"100,545"},
    {u"helpAgainButtonEchoOffsetPos", Form::Point, u"0,30"},
    {u"helpAgainButtonEchoOffsetPriority", Form::Number, u"10"},
    // score display
    {u"scoresPlaceToPanel", Form::Flag, u"0"},
    {u"scoresEnabled", Form::Flag, u"0"},
    {u"scoreText", Form::Text, u"NoDefault"},
    {u"scoreLablePos", Form::Point, u"0,0"},
    {u"scorePos", Form::Point, u"0,0"},
    {u"scoreCol", Form::Colour, u"0,0,0"},
    {u"scoreShadow", Form::Point, u"0,0"},
    {u"scoreWidth", Form::Number, u"NoDefault"},
    {u"scoreLableWidth", Form::Number, u"NoDefault"},
    {u"scoreRegisteredFont", Form::Font, u"NoDefault"},
    {u"scoreAlighByPosAndSize", Form::Point, u"-1,-1"},
    // score pop-ups
    {u"popupScoresEnabled", Form::Flag, u"0"},
    {u"popupTime", Form::Number, u"NoDefault"},
    {u"popupDistance", Form::Number, u"NoDefault"},
    {u"popupCol", Form::Colour, u"0,0,0"},
    {u"popupShadow", Form::Point, u"0,0"},
    {u"popupWidth", Form::Number, u"NoDefault"},
    {u"popupJustify", Form::Number, u"NoDefault"},
    {u"popupRegisteredFont", Form::Font, u"NoDefault"},
    // end-of-board bonus display
    {u"bonusEnabled", Form::Flag, u"0"},
    {u"bonusSpaceBetweenDigits", Form::Number, u"NoDefault"},
    {u"bonusTextOffset", Form::Number, u"NoDefault"},
    {u"bonusBigTextBonusImg", Form::Text, u"NoDefault"},
    {u"bonusBigTextNumsImg", Form::Text, u"NoDefault"},
    {u"bonusPointsMin", Form::Number, u"NoDefault"},
    {u"bonusPointsMax", Form::Number, u"NoDefault"},
    {u"bonusDigitToScorePosOffset", Form::Point, u"0,0"},
    {u"bonusCaptionFont", Form::Font, u""},
    {u"bonusCaptionCol", Form::Colour, u"255,236,160"},
    {u"bonusCaptionShadow", Form::Point, u"2,2"},
    {u"bonusCaptionOffset", Form::Point, u"0,4"},
    {u"timerBonusAnimEnabled", Form::Flag, u"1"},
    {u"spacesBonusAnimEnabled", Form::Flag, u"1"},
    {u"swapsBonusAnimEnabled", Form::Flag, u"1"},
    {u"itemsBonusAnimEnabled", Form::Flag, u"1"},
    // silver coins
    {u"silverCoinsPlaceToPanel", Form::Flag, u"0"},
    {u"silverCoinsEnabled", Form::Flag, u"0"},
    {u"silverCoinsCountDown", Form::Flag, u"1"},
    {u"silverCoinsRequired", Form::Number, u"100"},
    {u"silverCoinsPos", Form::Point, u"0,0"},
    {u"silverCoinsDestPos", Form::Point, u"0,0"},
    {u"silverCoinsCol", Form::Colour, u"0,0,0"},
    {u"silverCoinsShadow", Form::Point, u"0,0"},
    {u"silverCoinsWidth", Form::Number, u"NoDefault"},
    {u"silverCoinsFont", Form::Font, u"NoDefault"},
    {u"silverCoinsText", Form::Text, u"NoDefault"},
    {u"silverCoinsLablePos", Form::Point, u"0,0"},
    {u"silverCoinsLableWidth", Form::Number, u"NoDefault"},
    {u"boardSilverCoinsNumOffset", Form::Point, u"0,0"},
    {u"boardSilverCoinsNumDim", Form::Point, u"0,0"},
    {u"boardSilverCoinsNumsImgName", Form::Text, u""},
    {u"numSilverCoinsImageEchoOffsetPos", Form::Point, u"0,0"},
    // side panel and casts
    {u"orbelBoardPanelEnabled", Form::Flag, u"0"},
    {u"useGameCastForOrbelsFallOffAnimation", Form::Flag, u"0"},
    {u"useBigTextOnGameCast", Form::Flag, u"1"},
};

// Splits at the first comma and cuts both halves to whole numbers: "35,28" gives (35, 28), while
// "7" gives (7, 0).
Pt ParsePoint(const wstring16& text)
{
    // Without a comma this is npos, so substr(0, comma) below takes the whole text as x and y
    // falls back to 0.
    size_t comma = text.find(u',');
    return Pt(static_cast<int>(OrbelBoardConfig::ToNumber(text.substr(0, comma))),
              comma == wstring16::npos ? 0 : static_cast<int>(OrbelBoardConfig::ToNumber(text.substr(comma + 1))));
}

// Writes the form ParsePoint reads, so a point can be kept as text in _definition and read back
// unchanged.
wstring16 PointText(const Pt& p) { return TextFormat::Format(u"%d,%d", p.x, p.y); }

// The counterpart of ParseColor. Three components are written, so anything else a Color may carry
// is not kept in the definition text.
wstring16 ColorText(const Color& c) { return TextFormat::Format(u"%d,%d,%d", c.GetR(), c.GetG(), c.GetB()); }

// Reads up to three numbers parted by commas. Components the text does not reach stay 0, so "255"
// gives (255, 0, 0).
Color ParseColor(const wstring16& text)
{
    int rgb[3] = {0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        size_t comma = text.find(u',', start);
        // For the last component comma is npos and the length comma - start is huge; substr cuts
        // it to the end of the text, so no separate case is needed.
        rgb[i] = static_cast<int>(OrbelBoardConfig::ToNumber(text.substr(start, comma - start)));
        if (comma == wstring16::npos) break;
        // The position after a comma is at most the text's length, which substr accepts, so a
        // trailing comma yields an empty component and does not throw.
        start = comma + 1;
    }
    return Color(static_cast<Color::uchar>(rgb[0]), static_cast<Color::uchar>(rgb[1]), static_cast<Color::uchar>(rgb[2]));
}

}  // namespace

// The text lookup for the current board. It depends on _boardType and _gameMode, which
// LoadDefinition therefore sets before it reads any key of the table.
wstring16 OrbelBoard::GetBoardValue(const wstring16& key, const wstring16& defaultText)
{
    // With no configuration each key takes its default. "NoDefault" is a marker and not a value,
    // so it becomes "0", which the numeric readers can parse.
    if (!_boardsConfig) return defaultText == u"NoDefault" ? wstring16(u"0") : defaultText;
    return BoardValueIn(*_boardsConfig, _boardName, _boardType, _gameMode, key, defaultText);
}

// Works from its parameters alone, which lets PreviewPictureNames use the same search for a board
// that has not been loaded.
wstring16 OrbelBoard::BoardValueIn(OrbelBoardConfig& boards, const wstring16& board, const wstring16& type,
                                   int gameMode, const wstring16& key, const wstring16& defaultText)
{
    wstring16 value = kAbsent;
    // The expert key is tried in all three sections before the plain key is tried in any. If the
    // board has time=300 and the standard section has timeExpert=200, mode 2 gives 200 and the
    // other modes give 300.
    if (gameMode == 2) {
        wstring16 expertKey = key + u"Expert";
        value = boards.Value(board, expertKey, kAbsent);
        // An empty type names no section, so that step is left out and the search goes on to the
        // standard type.
        if (value == kAbsent && !type.empty()) value = boards.Value(type, expertKey, kAbsent);
        if (value == kAbsent) value = boards.Value(kStandardType, expertKey, kAbsent);
    }
    // Reached with the marker still in place in the other modes, or when no section holds the
    // expert variant.
    if (value == kAbsent) {
        value = boards.Value(board, key, kAbsent);
        if (value == kAbsent && !type.empty()) value = boards.Value(type, key, kAbsent);
        // The last step passes the caller's default instead of the marker, so a key found nowhere
        // comes back as that default.
        if (value == kAbsent) value = boards.Value(kStandardType, key, defaultText);
    }
    return value;
}

// Finds four picture names of a board straight from the file, without loading its definition. A
// null file gives an empty list; otherwise there are four names, in the order of the key table:
// shadows, gold check mark, green check mark, highlight.
std::vector<wstring16> OrbelBoard::PreviewPictureNames(ConfigFile* file, const wstring16& board, int gameMode)
{
    std::vector<wstring16> names;
    if (!file) return names;
    // Wraps the file in the configuration interface that BoardValueIn expects, for the length of
    // this call.
    OrbelBoardConfigFile boards(file);
    // Read from the board's own section, just as LoadDefinition does, so both settle on the same
    // type section.
    const wstring16 type = boards.Value(board, u"boardType", kStandardType);
    for (const KeySpec& spec : kKeys) {
        const wstring16 key = spec.key;
        // The row for boardShadows has a null default, which must not reach a string constructor,
        // hence the test in the call below. The name built from the backing set in LoadDefinition
        // is not built here.
        if (key == u"boardShadows" || key == u"highlightImg" || key == u"newCheckMarkGreenImg" ||
            key == u"newCheckMarkGoldImg")
            names.push_back(BoardValueIn(boards, board, type, gameMode, key, spec.defaultText ? spec.defaultText : u""));
    }
    return names;
}

// Sends the default through text and back, so the one text search, expert variants included, also
// serves numbers.
double OrbelBoard::GetBoardValueFloat(const wstring16& key, double defaultValue)
{
    return OrbelBoardConfig::ToNumber(GetBoardValue(key, OrbelBoardConfig::FormatNumber(defaultValue)));
}

// Limits a number before it is recorded, so that the later casts to int and the sums made from it
// stay within an int. Infinities and NaN become 0, because clamp cannot bring a NaN into range.
double OrbelBoard::HeldNumber(const wstring16& key, double value)
{
    // Far beyond any count, time, score or size a board uses, and far
    // enough below the integers' limits that no sum of them overflows.
    const double held = std::isfinite(value) ? std::clamp(value, -kLargestBoardNumber, kLargestBoardNumber) : 0.0;
    // NaN compares unequal to everything, itself included, so it is reported here along with the
    // values that were cut.
    if (held != value)
        TellHeld(key, OrbelBoardConfig::FormatNumber(value), OrbelBoardConfig::FormatNumber(held));
    return held;
}

// Limits each axis by itself: if x alone is out of range, y is kept as it was read.
Pt OrbelBoard::HeldPoint(const wstring16& key, const Pt& value)
{
    // A position or offset far off the screen in either direction.
    const Pt held(std::clamp(value.x, -kLargestBoardOffset, kLargestBoardOffset),
                  std::clamp(value.y, -kLargestBoardOffset, kLargestBoardOffset));
    // One message covers the pair and shows both axes, even if just one of them was changed.
    if (!(held == value))
        TellHeld(key, TextFormat::Format(u"%d,%d", value.x, value.y), TextFormat::Format(u"%d,%d", held.x, held.y));
    return held;
}

// Reports a replaced value with its source, section and key, so whoever edits the definition can
// find the entry. The caller has already chosen the replacement; nothing is changed here.
void OrbelBoard::TellHeld(const wstring16& key, const wstring16& value, const wstring16& held)
{
    // The pointers from c_str() have to last until Format returns. Temporaries made inside this
    // statement do, but they would not if a pointer were stored first and used in a later
    // statement.
    const wstring16 text =
        TextFormat::Format(u"%ls [%ls] %ls=%ls is out of range; %ls is used.",
                           _boardsConfig ? _boardsConfig->Describe().c_str() : u"CFG_BOARDS", _boardName.c_str(),
                           key.c_str(), value.c_str(), held.c_str());
    // The text goes in as an argument and not as the format, so a percent sign in a section name
    // or value is printed as it stands.
    DebugVar2(0, u"%ls", text.c_str());
    Debug::TellUser(text);
}

// Searches the board's section, the type section and the standard type in that order. Unlike
// GetBoardValue it tries no "Expert" key, so a colour is the same in every game mode.
Color OrbelBoard::GetBoardValueColor(const wstring16& key, const Color& defaultColor)
{
    // There is no section to search without a configuration, and the caller's default is already a
    // Color, so it is returned as it is.
    if (!_boardsConfig) return defaultColor;
    Color value = _boardsConfig->ValueAsColor(_boardName, key, kAbsentColor);
    if (value.Equals(kAbsentColor) && !_boardType.empty())
        value = _boardsConfig->ValueAsColor(_boardType, key, kAbsentColor);
    // The real default goes in at the last section, so the absent colour does not come back merely
    // because no section has the key.
    if (value.Equals(kAbsentColor)) value = _boardsConfig->ValueAsColor(kStandardType, key, defaultColor);
    return value;
}

// The same three-step search for points, also without expert variants. If the board lacks the key
// and the type section has "35,28", the second step gives (35, 28) and the standard type is not
// asked.
Pt OrbelBoard::GetBoardValuePoint(const wstring16& key, const Pt& defaultPoint)
{
    if (!_boardsConfig) return defaultPoint;
    Pt value = _boardsConfig->ValueAsPoint(_boardName, key, kAbsentPoint);
    if (value == kAbsentPoint && !_boardType.empty()) value = _boardsConfig->ValueAsPoint(_boardType, key, kAbsentPoint);
    // As with colours, the caller's default is used at this last step, and the result is not yet
    // limited; LoadDefinition passes it through HeldPoint.
    if (value == kAbsentPoint) value = _boardsConfig->ValueAsPoint(kStandardType, key, defaultPoint);
    return value;
}

// One character stands for a code from 0 to 35, and letters count the same in either case: '7'
// gives 7, 'C' and 'c' give 12, 'Z' gives 35. Any other character gives 0, the code for no space.
int OrbelBoard::LayoutCode(char16 c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
    if (c >= u'a' && c <= u'z') return c - u'a' + 10;
    return 0;
}

// Reads the rows stored by LoadLayout. With the row text "0A1", column 1 gives 10 and column 3,
// past the end, gives 0. Callers may therefore ask for cells outside the grid.
int OrbelBoard::GetLayoutCode(int row, int column) const
{
    // A short row, or a missing one, reads as "no space" in the cells it lacks.
    if (row < 0 || row >= static_cast<int>(_layoutRows.size()) || column < 0) return 0;
    const wstring16& text = _layoutRows[row];
    if (column >= static_cast<int>(text.size())) return 0;
    return LayoutCode(text[column]);
}

// Stores exactly kRows texts, an empty one for a row the definition lacks, so the index in
// _layoutRows is the row number. The rows go through GetBoardValue and can come from the type
// section or from an expert variant.
void OrbelBoard::LoadLayout()
{
    _layoutRows.clear();
    for (int r = 0; r < kRows; ++r) {
        // The row number is hexadecimal in lower case, so row 9 is "row9" and row 10 would be
        // "rowa".
        wstring16 key = TextFormat::Format(u"row%x", r);
        wstring16 text = GetBoardValue(key, u"");
        _layoutRows.push_back(text);
        // Recorded beside the scalar keys so that DumpDefinition shows the layout too.
        _definition.push_back({key, text});
    }
}

// Reads the numbered items from 1 upwards, each with its alternative, and notes which special
// kinds occur among the main items. Slot 0 is not filled and keeps type 0.
void OrbelBoard::LoadItemDefinitions()
{
    // The type tells whether a slot is in use. The other fields are not cleared here, so they mean
    // nothing while the type is 0.
    for (int i = 0; i < kItemDefSlots; ++i) _itemDefs[i].type = _altItemDefs[i].type = 0;
    // Records the number actually used, defaults included, so the dump shows the complete item
    // even where the file names only its type.
    auto readInt = [this](const wstring16& key, int def) {
        int v = static_cast<int>(GetBoardValueFloat(key, def));
        _definition.push_back({key, TextFormat::Format(u"%d", v)});
        return v;
    };
    // Items must be numbered without a gap. If item1type and item2type are set and item3type is
    // missing, the loop ends at 3, and an item 4 in the file is not read.
    for (int n = 1; n < kItemDefSlots; ++n) {
        OrbelItemDef& main = _itemDefs[n];
        OrbelItemDef& alt = _altItemDefs[n];
        main.type = readInt(TextFormat::Format(u"item%dtype", n), 0);
        alt.type = readInt(TextFormat::Format(u"item%dalttype", n), 0);
        // Looks at the main type alone; an alternative type sets none of these flags.
        switch (main.type) {
        case ItemGoldCoin: _hasGoldCoins = true; break;
        case ItemBlackCrow: _hasBlackCrows = true; break;
        case ItemCoin11: _hasType11 = true; break;
        case ItemMonkey: _hasMonkeys = true; break;
        case ItemSilverCoin: _hasSilverCoins = true; break;
        case ItemBonusCoin: _hasBonusCoins = true; break;
        case ItemWhitePearl: _hasWhitePearls = true; break;
        case ItemDelicate: _hasDelicate = true; break;
        case ItemUnswappable: _hasUnswappable = true; break;
        case ItemExclusive: _hasExclusive = true; break;
        case ItemKey: _hasKeys = true; break;
        default: break;
        }
        // This break leaves the for loop, unlike those inside the switch. Both types of the ending
        // slot have been read and recorded by now, so the dump shows where the list stopped.
        if (main.type < 1) break;
        main.freq = readInt(TextFormat::Format(u"item%dfreq", n), -1);
        alt.freq = readInt(TextFormat::Format(u"item%daltfreq", n), -1);
        main.max = readInt(TextFormat::Format(u"item%dmax", n), 99);
        alt.max = readInt(TextFormat::Format(u"item%daltmax", n), 99);
        main.row = readInt(TextFormat::Format(u"item%drow", n), 1);
        alt.row = readInt(TextFormat::Format(u"item%daltrow", n), 1);
        // The default of 3 is the same length GetMinimumRun answers for a type it cannot find, so
        // the two should be changed together.
        main.minNumInSequence = readInt(TextFormat::Format(u"item%dminnuminsequence", n), 3);
        alt.minNumInSequence = readInt(TextFormat::Format(u"item%daltminnuminsequence", n), 3);
        main.inNonBonusMode = readInt(TextFormat::Format(u"item%dinnonbonusmode", n), 1) != 0;
        alt.inNonBonusMode = readInt(TextFormat::Format(u"item%daltinnonbonusmode", n), 1) != 0;
    }
    // Needs all four flags, so it has to wait until the loop is over. One missing kind is enough
    // to make it false.
    _hasAllCoinTypes = _hasGoldCoins && _hasType11 && _hasSilverCoins && _hasBonusCoins;
}

// Asks the table by type first, then searches the working item definitions, and answers 3 if
// neither knows the type.
int OrbelBoard::GetMinimumRun(int type) const
{
    // Types below 1 are not items. Leaving here keeps a negative type from indexing the table and
    // keeps type 0 from matching an unused slot below.
    if (type < 1) return 3;
    // A table entry of 0 or less means no length is stored for the type, and the search below
    // decides.
    if (type < kRunTableSize && _minRunByType[type] > 0) return _minRunByType[type];
    // The lowest slot with the type wins, and within a slot the main definition comes before the
    // alternative.
    for (int n = 1; n < kItemDefSlots; ++n) {
        if (_workItemDefs[n].type == type) return _workItemDefs[n].minNumInSequence;
        if (_workAltItemDefs[n].type == type) return _workAltItemDefs[n].minNumInSequence;
    }
    return 3;
}

// Rebuilds _definition as a list of key and text, then lets ApplyDefinitionKeys fill the members
// from it. The mode and the type come first because the lookups use both.
void OrbelBoard::LoadDefinition(bool preview)
{
    // Entries are appended from here on and GetDefinitionValue returns the first match, so entries
    // left from an earlier load would hide the new ones.
    _definition.clear();
    // Without an owner the mode is 0, so no expert variants are read.
    _gameMode = _owner ? _owner->GetGameMode() : 0;
    // The type is read from the board's own section only, never as an
    // expert variant.
    _boardType = _boardsConfig ? _boardsConfig->Value(_boardName, u"boardType", kStandardType) : wstring16(kStandardType);
    // boardType is not in the key table, so it is recorded by hand, as the first entry.
    _definition.push_back({u"boardType", _boardType});

    // Whatever its form, each value is brought to text here, so the list holds one kind of entry
    // and the adjustments can overwrite it.
    for (const KeySpec& spec : kKeys) {
        wstring16 value;
        switch (spec.form) {
        case Form::Colour:
            value = ColorText(GetBoardValueColor(spec.key, ParseColor(spec.defaultText)));
            break;
        case Form::Point:
            // Limited before it is stored, so anyone who later parses the text gets a point within
            // range.
            value = PointText(HeldPoint(spec.key, GetBoardValuePoint(spec.key, ParsePoint(spec.defaultText))));
            break;
        case Form::Number:
        case Form::Real:
        case Form::Flag:
        case Form::IntFlag:
            // Ten characters take in the nine letters and the closing zero, so just the exact text
            // matches. Such rows have no number to offer as a default, so the marker itself is
            // passed on.
            if (spec.defaultText && std::char_traits<char16>::compare(spec.defaultText, u"NoDefault", 10) == 0) {
                value = GetBoardValue(spec.key, u"NoDefault");
            } else {
                value = OrbelBoardConfig::FormatNumber(
                    HeldNumber(spec.key, GetBoardValueFloat(spec.key, OrbelBoardConfig::ToNumber(spec.defaultText))));
            }
            break;
        case Form::Text:
        case Form::Font:
            // Rows with a default are plain text lookups. The three image names without one get a
            // default that depends on the board's backing set.
            if (spec.defaultText) {
                value = GetBoardValue(spec.key, spec.defaultText);
            } else {
                // The image names default to the board's art set and size.
                wstring16 key = spec.key;
                wstring16 def;
                // With backing set 3 and backingSize 2 the default is "img_boardbacking3_2". The
                // size is looked up in the configuration again, because its recorded value sits
                // somewhere in _definition.
                if (key == u"backingImg") {
                    int size = static_cast<int>(GetBoardValueFloat(u"backingSize", 1));
                    def = TextFormat::Format(u"img_boardbacking%d_%d", _backingSet, size);
                } else if (key == u"spacesImg") {
                    def = TextFormat::Format(u"img_boardspaces%d", _backingSet);
                } else {
                    // Taken by every remaining key with a null default, which today is
                    // boardShadows. A new row with a null default needs its own branch above, or
                    // it would get the shadow picture's name.
                    def = TextFormat::Format(u"img_boardshadows%d", _backingSet);
                }
                // The built name is just the default; a name given in any of the three sections
                // comes before it.
                value = GetBoardValue(spec.key, def);
            }
            break;
        }
        _definition.push_back({spec.key, value});
    }
    LoadLayout();
    LoadItemDefinitions();
    // Has to run after the loop over the table, since it looks up those entries and throws if one
    // is missing. It may also rewrite them, so the recorded texts are final when it returns.
    ApplyDefinitionKeys(preview);
}

// Copies the recorded texts into the members and settles settings that contradict each other.
// Refill switches, queue limit, timer pictures and panel switches are written back to the list
// when changed, so GetDefinitionValue and the dump agree with the members.
void OrbelBoard::ApplyDefinitionKeys(bool preview)
{
    // Holds pointers into the entries of _definition. Nothing may be added to that list while this
    // function runs, since a growing vector moves its entries and would leave the pointers
    // dangling.
    std::map<wstring16, wstring16*> values;
    for (DefinitionEntry& e : _definition) values[e.key] = &e.value;
    // at() throws std::out_of_range for an unknown key, so a misspelt name here fails at once and
    // is not read as an empty value.
    auto text = [&](const char16* key) -> wstring16& { return *values.at(key); };
    auto number = [&](const char16* key) { return OrbelBoardConfig::ToNumber(text(key)); };
    auto integer = [&](const char16* key) { return static_cast<int>(number(key)); };
    // Any number but zero counts as on, fractions included: 0.5 is on.
    auto flag = [&](const char16* key) { return number(key) != 0.0; };
    // Cuts to a whole number first, so 0.5 is off here though flag() would call it on. Choose the
    // one that matches the key's form in the table.
    auto intFlag = [&](const char16* key) { return integer(key) != 0; };
    // Changes the recorded text alone; the member has to be set beside it, as the adjustments
    // below do.
    auto setFlag = [&](const char16* key, bool on) { text(key) = OrbelBoardConfig::FormatNumber(on ? 1 : 0); };

    _name1 = text(u"name1");
    _name2 = text(u"name2");
    // A preview cannot be dragged whatever the definition says. The recorded text keeps the value
    // as read.
    _allowBoardDragging = !preview && intFlag(u"allowBoardDragging");
    // A played board may be picked up and moved; a drag never leaves it
    // raised (EndDragging).
    if (!preview && !_headless) AllowDragging(_allowBoardDragging);
    _boardTutorial = flag(u"boardTutorial");
    _lockedUntilAnotherBoardIsPlayed = intFlag(u"lockedUntilAnotherBoardIsPlayed");
    _oneOfFinalSetOfBoards = intFlag(u"oneOfFinalSetOfBoards");
    _addExtraItemOnMatch = flag(u"addExtraItemOnMatch");
    _allowChainReactions = flag(u"allowChainReactions");
    _matchedSwapsOnly = flag(u"matchedSwapsOnly");
    _replaceItemsOnly = flag(u"replaceItemsOnly");
    _allowRefill = intFlag(u"allowRefill");
    _allowRefillFromQueues = intFlag(u"allowRefillFromQueues");
    _allowRefillWithRandomItems = intFlag(u"allowRefillWithRandomItems");
    _allowSameTypeSwaps = intFlag(u"allowSameTypeSwaps");
    _maxItemsAtStart = integer(u"maxItemsAtStart");
    _maxItemsToRefillPerRow = integer(u"maxItemsToRefillPerRow");
    _maxRowsToFillAtStart = integer(u"maxRowsToFillAtStart");
    _maxRowsToFillFromQueues = integer(u"maxRowsToFillFromQueues");
    _unlockPadlocksWithMatchAnimations = flag(u"unlockPadlocksWithMatchAnimations");
    _noKeysUntilAllGold = flag(u"noKeysUntilAllGold");
    _boardGoal = integer(u"boardGoal");
    _extraGoal = integer(u"extraGoal");

    // A per-row refill limit only makes sense with the refill on.
    if (_maxItemsToRefillPerRow > 0) {
        // With allowRefill=0 and maxItemsToRefillPerRow=2 the refill is turned on. The default
        // limit of -1 leaves allowRefill as it was read.
        _allowRefill = true;
        setFlag(u"allowRefill", true);
    }
    // Refilling cannot look further ahead than a queue is long, so a larger limit, such as a
    // default above kQueueLength, is cut to that length.
    if (_maxRowsToFillFromQueues > kQueueLength) _maxRowsToFillFromQueues = kQueueLength;
    // A limit of 0 or less, say -4, becomes 0 and turns the refill from queues off, so the switch
    // and the limit cannot disagree.
    if (_maxRowsToFillFromQueues <= 0) {
        _maxRowsToFillFromQueues = 0;
        _allowRefillFromQueues = false;
        setFlag(u"allowRefillFromQueues", false);
    }
    // Written back in every case, so the text holds the limit in force whether or not it was cut.
    text(u"maxRowsToFillFromQueues") = OrbelBoardConfig::FormatNumber(_maxRowsToFillFromQueues);
    // The value 1 alone makes this false; the default of 0 makes it true.
    _extraGoalNotCoins = _extraGoal != 1;

    _swapsEnabled = flag(u"swapsEnabled");
    _swapsCount = integer(u"swapsCount");
    _timerEnabled = flag(u"timerEnabled");
    _time = integer(u"time");
    _addTime = integer(u"addTime");
    _pointsGold = integer(u"pointsGold");
    _pointsLimit = integer(u"pointsLimit");
    _pointsSilver = integer(u"pointsSilver");
    _pointsRemainingItemBonus = integer(u"pointsRemainingItemBonus");
    _pointsRemainingPreviewItemBonus = integer(u"pointsRemainingPreviewItemBonus");
    _pointsRemainingGoldSpaceBonus = integer(u"pointsRemainingGoldSpaceBonus");
    _pointsRemainingSilverSpaceBonus = integer(u"pointsRemainingSilverSpaceBonus");
    _pointsRemainingSwapsBonus = integer(u"pointsRemainingSwapsBonus");
    _hidePreviewSpaces = intFlag(u"hidePreviewSpaces");
    _previewSpaceItemOffset = ParsePoint(text(u"previewSpaceItemOffset"));
    _backingName = text(u"backingImg");
    _spaceSheetName = text(u"spacesImg");
    _shadowName = text(u"boardShadows");
    _backingScreenPos = ParsePoint(text(u"backingScreenPos"));
    // The backing is at most a grid's width or height beside the grid.
    _backingGridOffset = ParsePoint(text(u"backingGridOffset"));
    // Limits the members alone. The recorded text still has the offset as read, so
    // GetDefinitionPoint may return a larger one.
    _backingGridOffset.x = std::clamp(_backingGridOffset.x, -kColumns, kColumns);
    _backingGridOffset.y = std::clamp(_backingGridOffset.y, -kRows, kRows);
    _backingGridPixelOffset = ParsePoint(text(u"backingGridPixelOffset"));
    _spacesGridOffset = ParsePoint(text(u"spacesGridOffset"));

    _timerArt = integer(u"timerArt");
    if (_timerArt == 2 || _timerArt == 3) {
        // Art 2 gives names such as "img_timerbrassback" and art 3 "img_timersilverback". These
        // replace any names in the definition; with other art numbers the definition's own names
        // stand.
        const char16* metal = _timerArt == 2 ? u"brass" : u"silver";
        text(u"orbelTimerBackImgName") = wstring16(u"img_timer") + metal + u"back";
        text(u"orbelTimerHeadImgName") = wstring16(u"img_timer") + metal + u"head";
        text(u"orbelTimerTongueImgName") = wstring16(u"img_timer") + metal + u"tongue";
    }
    // Read after the art set has been applied, or the members would keep the replaced names.
    _orbelTimerBackImgName = text(u"orbelTimerBackImgName");
    _orbelTimerHeadImgName = text(u"orbelTimerHeadImgName");
    _orbelTimerTongueImgName = text(u"orbelTimerTongueImgName");

    _specialButtonEnabled = intFlag(u"specialButtonEnabled");
    _specialPlaceToPanel = flag(u"specialPlaceToPanel");
    _scoresPlaceToPanel = flag(u"scoresPlaceToPanel");
    _scoresEnabled = flag(u"scoresEnabled");
    _popupScoresEnabled = flag(u"popupScoresEnabled");
    _popupTime = integer(u"popupTime");
    _popupDistance = integer(u"popupDistance");
    _popupWidth = integer(u"popupWidth");
    _popupJustify = integer(u"popupJustify");
    _popupRegisteredFont = text(u"popupRegisteredFont");
    _popupCol = ParseColor(text(u"popupCol"));
    _popupShadow = ParsePoint(text(u"popupShadow"));
    _silverCoinsPlaceToPanel = flag(u"silverCoinsPlaceToPanel");
    _silverCoinsEnabled = flag(u"silverCoinsEnabled");
    _silverCoinsCountDown = flag(u"silverCoinsCountDown");
    _silverCoinsRequired = integer(u"silverCoinsRequired");
    _bonusEnabled = flag(u"bonusEnabled");
    _timerBonusAnimEnabled = flag(u"timerBonusAnimEnabled");
    _spacesBonusAnimEnabled = flag(u"spacesBonusAnimEnabled");
    _swapsBonusAnimEnabled = flag(u"swapsBonusAnimEnabled");
    _itemsBonusAnimEnabled = flag(u"itemsBonusAnimEnabled");
    _useGameCastForOrbelsFallOffAnimation = flag(u"useGameCastForOrbelsFallOffAnimation");
    _useBigTextOnGameCast = flag(u"useBigTextOnGameCast");
    _orbelBoardPanelEnabled = flag(u"orbelBoardPanelEnabled");
    // Comes after the members were filled, because it overrides them. The panel is off by default,
    // so a board that sets timerEnabled=1 without orbelBoardPanelEnabled=1 plays without a timer.
    if (!_orbelBoardPanelEnabled) {
        // Without the side panel there is nowhere to show these.
        _specialPlaceToPanel = _scoresPlaceToPanel = _silverCoinsPlaceToPanel = _timerEnabled = false;
        for (const char16* key : {u"specialPlaceToPanel", u"scoresPlaceToPanel", u"silverCoinsPlaceToPanel", u"timerEnabled"})
            setFlag(key, false);
    }
}

// Turns "boardtype_standard" into "standard". A type without the prefix is returned whole.
wstring16 OrbelBoard::GetBoardTypeWord() const
{
    static const wstring16 prefix = u"boardtype_";
    // compare limits the count to the text's length, so a type shorter than the prefix, even an
    // empty one, is simply unequal.
    if (_boardType.compare(0, prefix.size(), prefix) == 0) return _boardType.substr(prefix.size());
    return _boardType;
}

// Writes the list in the order it was loaded, in the form of a configuration section. The values
// are those after the defaults and adjustments, which need not be what the file says.
wstring16 OrbelBoard::DumpDefinition() const
{
    wstring16 out = u"[" + _boardName + u"]\n";
    for (const DefinitionEntry& e : _definition) out += e.key + u"=" + e.value + u"\n";
    return out;
}

// Searches the list from the front, so the cost grows with its length. An unknown key gives an
// empty text, the same answer as a key whose value is empty.
wstring16 OrbelBoard::GetDefinitionValue(const wstring16& key) const
{
    for (const DefinitionEntry& e : _definition)
        if (e.key == key) return e.value;
    return wstring16();
}

// Parses the text anew at each call, so it sees adjustments written back to the list but not
// limits applied to a member alone.
Pt OrbelBoard::GetDefinitionPoint(const wstring16& key) const { return ParsePoint(GetDefinitionValue(key)); }

Color OrbelBoard::GetDefinitionColor(const wstring16& key) const { return ParseColor(GetDefinitionValue(key)); }

// Meant for keys recorded as numbers; the text was written by FormatNumber for those with a
// numeric default, and ToNumber reads it back.
double OrbelBoard::GetDefinitionNumber(const wstring16& key) const
{
    return OrbelBoardConfig::ToNumber(GetDefinitionValue(key));
}
