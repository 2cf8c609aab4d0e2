// The card front: its layout, built once from the member's configuration
// and the tree's layout values, and the frame the member has earned.
#include "familytree/FamilyTreeNode.h"

#include "core/ConfigFile.h"
#include "stage/Resources.h"
#include "core/TextFormat.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeHost.h"
#include "stage/AnimationManager.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Font.h"
#include "stage/Image.h"

namespace {

// Used when the member's "front" section gives no "closeBtnPriority".
constexpr int kCloseButtonPriority = 85;
// Tablet keys run from img_tablet1 up to this number, and each must be placed before the tablets
// count as done.
constexpr int kTabletPieces = 6;

}  // namespace

// Joins the dates around the hyphen, then pads the outer side of the shorter one, one pad for each
// missing character, so the hyphen stays in the middle when the line is centred. A birth of "1901"
// with no death gives "1901", the hyphen and four pads; a death alone gets its pads in front. At
// most one of the two loops runs, and with both dates empty the hyphen is left alone.
wstring16 FamilyTreeNode::BuildLifeSpan(const wstring16& birth, const wstring16& death, const wstring16& hyphen,
                                        const wstring16& pad)
{
    wstring16 text = birth + hyphen + death;
    for (size_t i = death.size(); i < birth.size(); ++i)
        text += pad;
    for (size_t i = birth.size(); i < death.size(); ++i)
        text = pad + text;
    return text;
}

// Centres a line in the strip between the two built-in shadows, not on the whole picture. With a
// card 200 wide, shadows of 10 and 20 and a line of 80, the result is 170 / 2 - 40 + 10 = 55, so
// the line's middle lies at 95, halfway between 10 and 180. A line wider than the strip starts
// left of it.
int FamilyTreeNode::CentredX(int cardWidth, int leftShadow, int rightShadow, int lineWidth)
{
    return (cardWidth - leftShadow - rightShadow) / 2 - lineWidth / 2 + leftShadow;
}

// Stacks the front from top to bottom: each build step takes the y where the stack ends and
// returns the new end, with 0 meaning that nothing has been placed yet. The steps must therefore
// keep this order. They use the tree without testing it, so they run only under the check here,
// while the frames are made even for a card without configuration because UpdateFrame relies on
// both.
void FamilyTreeNode::Init()
{
    if (_familyTree)
        _sizedFonts = _familyTree->GetSizedFonts();
    if (HasConfig() && _familyTree) {
        const int memberNameAdjustment = Number(u"personal", u"fullNameYAdustment", 0);
        _firstName = GetFirstName();
        _middleName = GetMiddleName();
        _lastName = GetLastName();
        _maidenName = GetMaidenName();
        const bool showLifeSpan = Number(u"personal", u"showLifeSpan", 0) != 0;
        _birthDate = GetDate(u"birthDate");
        _deathDate = GetDate(u"deathDate");
        _frontLine1 = _firstName;
        _frontLine2 = _lastName;
        if (showLifeSpan)
            _lifeSpan = BuildLifeSpan(_birthDate, _deathDate, Resources::GetString(u"LifeSpanHyphen"),
                                      Resources::GetString(u"LifeSpanCharPad"));
        int runningY = BuildPortrait();
        runningY = BuildNameLines(runningY, memberNameAdjustment);
        runningY = BuildMaidenLine(runningY);
        // BuildMaidenLine may make the line and then hide it. A hidden line takes no room, so it
        // must not count as a line above the life span.
        const bool maidenShows = _maidenNameText && _maidenNameText->IsVisible();
        if (showLifeSpan && !_lifeSpan.empty())
            BuildLifeSpanLine(runningY, _lastNameText || maidenShows);
        BuildCloseButtonAndBand();
    }
    BuildFrames();
}

// Returns the portrait's bottom edge, or 0 when the card has none or its own back picture serves
// as the portrait; the lines below then centre themselves on the card. Until the puzzle is
// complete the puzzle's back image stands in for the portrait, so the height returned is that
// image's.
int FamilyTreeNode::BuildPortrait()
{
    const wstring16 img = Text(u"personal", u"img");
    if (img.empty() || Number(u"personal", u"imgIsNodeBack", 0) != 0)
        return 0;
    const bool complete = IsPuzzleComplete();
    _portrait = new CastMemberImage(FaceCast(), complete ? img : GetPuzzleBackImage(), 0, 0, kPortraitPriority,
                                    false);
    const FamilyTreeLayout& layout = _familyTree->GetLayout();
    int x = layout.imgPos.x;
    int y = layout.imgPos.y + layout.imgYAdjustment;
    // An unset x centres the portrait both ways and the layout's y is ignored; only the
    // adjustments still count. On a card of 300 by 400 a portrait of 200 by 240 goes to 50, 80
    // before them.
    if (layout.imgPos.x == FamilyTreeLayout::kUnsetX) {
        x = GetW() / 2 - _portrait->GetW() / 2;
        y = GetH() / 2 - _portrait->GetH() / 2 + layout.imgYAdjustment;
    }
    y += Number(u"personal", u"imgYAdustment", 0);
    _portrait->Move(x, y, true);
    if (!complete)
        CreatePuzzlePieces();
    return y + _portrait->GetH();
}

// Makes a line centred across the card at the given y. The builders pass 0, measure the finished
// line and then move it down, keeping the x found here.
FamilyTreeNodeLine* FamilyTreeNode::AddLine(const wstring16& text, Font* font, const Color& color, int y)
{
    const FamilyTreeLayout& layout = _familyTree->GetLayout();
    auto* line = new FamilyTreeNodeLine(FaceCast(), text, font, color, kTextPriority);
    line->Move(0, y, true);
    line->SetDropShadow(layout.frontTextShadowDistX, layout.frontTextShadowDistY, layout.frontTextShadowColor,
                        layout.frontTextShadowAlpha);
    CentreLine(line);
    return line;
}

// Changes only the x. It depends on the line's present width, so it has to run again after a
// change of font or text.
void FamilyTreeNode::CentreLine(CastMemberTextImage* line)
{
    const FamilyTreeLayout& layout = _familyTree->GetLayout();
    line->Move(CentredX(GetW(), layout.builtInShadowWidthLeftSide, layout.builtInShadowWidthRightSide,
                        line->GetW()),
               line->GetY(), true);
}

// Places both name lines and returns the bottom of the second. Without a first name neither line
// is made, even if there is a last name, and the running y passes through unchanged.
int FamilyTreeNode::BuildNameLines(int runningY, int memberNameAdjustment)
{
    if (_frontLine1.empty())
        return runningY;
    const FamilyTreeLayout& layout = _familyTree->GetLayout();
    _firstNameText = AddLine(_frontLine1, layout.fullNameFont, layout.fullNameColor, 0);
    const int h1 = _firstNameText->GetH();
    // Below a portrait the line follows its bottom edge; without one it is centred on the card's
    // height and the separator is left out. With a running y of 250, an adjustment of 5, a
    // separator of 4 and a member adjustment of -2, the line starts at 257.
    const int y1 = runningY != 0
                       ? runningY + layout.fullNameYAdustment + layout.fullNameSeperatorHeight + memberNameAdjustment
                       : GetH() / 2 - h1 / 2 + layout.fullNameYAdustment + memberNameAdjustment;
    _firstNameText->Move(_firstNameText->GetX(), y1, true);
    runningY = y1 + h1;

    _lastNameText = AddLine(_frontLine2, layout.fullNameFont, layout.fullNameColor, 0);
    const int h2 = _lastNameText->GetH();
    const int y2 = runningY + layout.fullNameSeperatorHeight + layout.frontTextBetweenYAdustment;
    _lastNameText->Move(_lastNameText->GetX(), y2, true);
    // The same strip between the shadows that CentredX centres in.
    const int available = GetW() - layout.builtInShadowWidthLeftSide - layout.builtInShadowWidthRightSide;
    if (_lastNameText->GetW() > available && layout.fullNameFontAlt) {
        // A last name too wide for the card takes both lines to the
        // narrower font; a long first name alone never does. The lines keep
        // the baselines of the usual font, so they and the lines below stand
        // where they do on every other card.
        const int lift = layout.fullNameFont ? layout.fullNameFont->Ascent() - layout.fullNameFontAlt->Ascent() : 0;
        _firstNameText->SetFont(layout.fullNameFontAlt);
        _lastNameText->SetFont(layout.fullNameFontAlt);
        _lastNameText->SetText(_frontLine2, true);
        // The new font changes the widths, so the earlier x no longer centres either line.
        CentreLine(_firstNameText);
        CentreLine(_lastNameText);
        _firstNameText->Move(_firstNameText->GetX(), y1 + lift, true);
        _lastNameText->Move(_lastNameText->GetX(), y2 + lift, true);
    }
    // Both y2 and h2 were taken before any change of font, which is what keeps the lines below
    // independent of it.
    return y2 + h2;
}

// Shared by the real maiden line and the place kept empty for it, so that both give the same
// height.
int FamilyTreeNode::MaidenLineTop(int runningY) const
{
    const FamilyTreeLayout& layout = _familyTree->GetLayout();
    return runningY + layout.maidenNameSeperatorHeight + layout.frontTextBetweenYAdustment;
}

// Returns the y for the life span to follow: the bottom of the maiden line when it shows on small
// cards, the bottom of its reserved place when there is none to show, or the unchanged running y
// when the line is hidden or no place is kept.
int FamilyTreeNode::BuildMaidenLine(int runningY)
{
    const FamilyTreeLayout& layout = _familyTree->GetLayout();
    // A maiden name equal to the last name is treated as no maiden name.
    if (_maidenName.empty() || _maidenName == _lastName) {
        // A card without a maiden line keeps its place empty when the lines
        // show on the small cards, so the life span stands at the same
        // height on every card of the tree.
        if (runningY != 0 && _lastNameText && layout.maidenNameShowWhenUnselected && layout.maidenNameFont)
            return MaidenLineTop(runningY) + layout.maidenNameFont->GetH();
        return runningY;
    }
    // The parentheses set the maiden name off from the name above it; when there is no first name,
    // and so no name lines, it stands bare.
    const wstring16 text = _frontLine1.empty() ? _maidenName
                                               : Resources::GetString(u"MaidenNameOpenParenthesis") + _maidenName +
                                                     Resources::GetString(u"MaidenNameCloseParenthesis");
    _maidenNameText = AddLine(text, layout.maidenNameFont, layout.maidenNameColor, 0);
    const int h = _maidenNameText->GetH();
    const int y = runningY != 0 ? MaidenLineTop(runningY) : GetH() / 2 - h / 2;
    _maidenNameText->Move(_maidenNameText->GetX(), y, true);
    if (layout.maidenNameShowWhenUnselected)
        return y + h;
    // The line is already placed and centred, so it needs only to be shown later; the life span is
    // laid out as if it were not there.
    _maidenNameText->Hide();
    return runningY;
}

// The extra adjustment between lines applies only when a text line stands above. Directly under a
// portrait only the separator counts, and with nothing above the line is centred on the card's
// height.
void FamilyTreeNode::BuildLifeSpanLine(int runningY, bool afterLine)
{
    const FamilyTreeLayout& layout = _familyTree->GetLayout();
    _lifeSpanText = AddLine(_lifeSpan, layout.lifeSpanFont, layout.lifeSpanColor, 0);
    const int y = runningY == 0 ? GetH() / 2 - _lifeSpanText->GetH() / 2
                                : runningY + layout.lifeSpanSeperatorHeight +
                                      (afterLine ? layout.frontTextBetweenYAdustment : 0);
    _lifeSpanText->Move(_lifeSpanText->GetX(), y, true);
}

void FamilyTreeNode::BuildCloseButtonAndBand()
{
    const wstring16 closeImage = Text(u"front", u"closeBtnImg", kCloseButtonImage);
    if (!closeImage.empty()) {
        // By default the button's position lies 130 in from the card's right edge and 62 up from
        // its bottom, so it follows the card's size.
        const Pt pos = Point(u"front", u"closeBtnPos", Pt(GetW() - 130, GetH() - 62));
        _closeButton = new CastMemberButton(FaceCast(), closeImage, kCloseButtonId, pos.x, pos.y,
                                            Number(u"front", u"closeBtnPriority", kCloseButtonPriority));
        _closeButton->SetButtonListener(this);
        _closeButton->SetMouseOverSound(u"AU_BUTTON_MOUSE_OVER");
        _closeButton->SuppressMouseOverSoundWhileDialogUp(true);
        _closeButton->UsePerPixelAccuracy(false);
        // The tree opens the button with the zoomed card.
        _closeButton->AllowInput(false);
        _closeButton->Hide();
    }
    ConfigFile* settings = _familyTree->GetConfig();
    // The default is given twice because the tree may have no settings to ask.
    const Pt bandPos = settings ? settings->ValueAsPoint(u"node", u"bandPos", Pt(12, 323)) : Pt(12, 323);
    _band = new CastMemberImage(FaceCast(), TextFormat::Format(u"img_nodeband%d", GetGeneration()), bandPos.x,
                                bandPos.y, kBandPriority, false);
    BuildBandText(settings);
}

void FamilyTreeNode::BuildBandText(ConfigFile* settings)
{
    // The band's words are drawn over it like the other lines, so they are
    // crisp at every size the card is shown; a generation whose ribbon is
    // light names a darker colour of its own.
    const wstring16 text = Resources::GetString(TextFormat::Format(u"GenerationBand%d", GetGeneration()));
    // Without settings the font name stays empty and no font is found, so the return below is
    // taken before the settings are used unchecked for the colours.
    const wstring16 fontName = settings ? static_cast<wstring16>(settings->Value(u"node", u"bandTextFont", u"")) : u"";
    Font* font = fontName.empty() ? nullptr : Resources::GetFont(fontName);
    if (!fontName.empty() && !font)
        DebugVar2(-1, u"The band's font \"%ls\" (\"bandTextFont\" of node) is not registered: the band shows no words",
                  fontName.c_str());
    if (text.empty() || !font || !_band)
        return;
    // The colour falls back in steps: the generation's own key, such as bandTextColor2 for
    // generation 2, then bandTextColor, then the colour given here.
    const Color usual = settings->ValueAsColor(u"node", u"bandTextColor", Color(243, 230, 200, 255));
    const Color color =
        settings->ValueAsColor(u"node", TextFormat::Format(u"bandTextColor%d", GetGeneration()), usual);
    _bandText = new FamilyTreeNodeLine(FaceCast(), text, font, color, kTextPriority);
    // Centred on the band both ways, its baseline at the same height on
    // every card whatever the words.
    // Moved at most the band's height, so the words stay on the band.
    const int y = _band->GetY() + (_band->GetH() - font->GetH()) / 2 +
                  settings->ValueInRange(u"node", u"bandTextYAdjustment", 0, -_band->GetH(), _band->GetH());
    _bandText->Move(_band->GetX() + _band->GetW() / 2 - _bandText->GetW() / 2, y, true);
}

// The base class paints the card first and the lines go over it, at the card's scaled position,
// scale and alpha. A rotated card gets no lines from this step. The same five lines are listed in
// ReleaseShownLines and AddShownFonts, so a new kind of line has to be added in all three places.
void FamilyTreeNode::Paint(Canvas* canvas, Rectangle* dirty)
{
    CastMemberAnimationManager::Paint(canvas, dirty);
    if (!IsVisible() || GetRotation() != 0.0f)
        return;
    SizedFonts* fonts = _sizedFonts.get();
    const int left = GetScaledX();
    const int top = GetScaledY();
    for (FamilyTreeNodeLine* line : {_bandText, _firstNameText, _lastNameText, _maidenNameText, _lifeSpanText})
        if (line)
            line->PaintOnCard(canvas, dirty, left, top, GetScaleX(), GetScaleY(), GetAlpha(), fonts);
}

void FamilyTreeNode::ReleaseShownLines()
{
    for (FamilyTreeNodeLine* line : {_bandText, _firstNameText, _lastNameText, _maidenNameText, _lifeSpanText})
        if (line)
            line->ReleaseShown();
}

// Appends to the caller's list without clearing it. Lines that share a font add it more than once,
// and a line with no shown font adds nothing.
void FamilyTreeNode::AddShownFonts(std::vector<const Font*>& fonts) const
{
    for (const FamilyTreeNodeLine* line : {_bandText, _firstNameText, _lastNameText, _maidenNameText, _lifeSpanText})
        if (const Font* font = line ? line->GetShownFont() : nullptr)
            fonts.push_back(font);
}

// Both frames start hidden, and the closing UpdateFrame shows the earned one at once, since a
// delay of 0 means no animation. Both must exist before that call, which uses them without a test.
void FamilyTreeNode::BuildFrames()
{
    _silverFrame =
        new CastMemberImage(FaceCast(), kSilverFrameImage, kFrameX, kFrameY, kSilverFramePriority, false);
    _silverFrame->Hide();
    _goldFrame = new CastMemberImage(FaceCast(), kGoldFrameImage, kFrameX, kFrameY, kGoldFramePriority, false);
    _goldFrame->Hide();
    // Every card shows the same two frames: they draw the sheets themselves.
    for (CastMemberImage* frame : {_silverFrame, _goldFrame})
        if (frame->GetImage())
            frame->GetImage()->ShareSheetPixels();
    UpdateFrame(0);
}

// ---------------------------------------------------------------- puzzle and frames

bool FamilyTreeNode::IsPuzzleComplete() const { return IsPuzzleComplete(*this, PlayerFile()); }

// A member without configuration, without a puzzle back image or without pieces counts as
// complete, so the real portrait shows. Otherwise a single unplaced piece is enough to make it
// incomplete.
bool FamilyTreeNode::IsPuzzleComplete(const FamilyMemberConfig& member, ConfigFile* player)
{
    if (!member.HasConfig() || member.GetPuzzleBackImage().empty())
        return true;
    for (const wstring16& piece : PuzzlePieceImages(member)) {
        if (!IsPiecePlaced(member, player, piece))
            return false;
    }
    return true;
}

// Reads the numbered pieces from 1 and stops at the first gap: with pieces 1, 2 and 4 configured,
// only 1 and 2 are returned.
std::vector<wstring16> FamilyTreeNode::PuzzlePieceImages(const FamilyMemberConfig& member)
{
    std::vector<wstring16> pieces;
    for (int n = 1; n <= kSeriesLength; ++n) {
        wstring16 piece = member.GetPuzzlePieceImage(n, false);
        if (piece.empty())
            break;
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Only a stored value of exactly 1 counts as placed. Without a player file no piece is placed, so
// a puzzle that has pieces stays incomplete.
bool FamilyTreeNode::IsPiecePlaced(const FamilyMemberConfig& member, ConfigFile* player, const wstring16& piece)
{
    // Placed pieces are read by their bare name in either mode.
    return player &&
           NumberToInt(static_cast<double>(player->Value(u"familytree_" + member.GetMemberName(), piece, 0))) == 1;
}

// Lists the pictures a card's front needs from the configuration and player file alone, without a
// card being built. Its choice of portrait has to match BuildPortrait, and the band's name
// BuildCloseButtonAndBand. Not every name is tested, so the list can hold empty ones.
std::vector<wstring16> FamilyTreeNode::FacePictureNames(const FamilyMemberConfig& member, ConfigFile* player)
{
    std::vector<wstring16> names;
    if (!member.HasConfig())
        return names;
    const wstring16 img = member.Text(u"personal", u"img");
    if (member.Number(u"personal", u"imgIsNodeBack", 0) != 0) {
        // The portrait is the card's own picture, with nothing over it.
        names.push_back(img);
    } else if (!img.empty()) {
        const bool complete = IsPuzzleComplete(member, player);
        names.push_back(complete ? img : member.GetPuzzleBackImage());
        if (!complete) {
            for (const wstring16& piece : PuzzlePieceImages(member)) {
                if (IsPiecePlaced(member, player, piece))
                    names.push_back(piece);
            }
            names.push_back(member.Text(u"puzzle", u"imgMask"));
        }
    }
    names.push_back(TextFormat::Format(u"img_nodeband%d", member.GetGeneration()));
    names.push_back(member.GetGenerationImg());
    names.push_back(member.GetGenerationButtonImg());
    return names;
}

bool FamilyTreeNode::BoardWon(int n, bool expert) const
{
    return _familyTree && _familyTree->IsBoardCompleted(GetMemberName(), GetBoardName(n), expert);
}

// Each mode has its own keys: the third tablet is img_tablet3 in the normal case and
// img_tablet3Expert in the expert one. A missing player file counts as nothing placed.
bool FamilyTreeNode::TabletsPlaced(bool expert) const
{
    // Only a member whose back holds a tablet has its pieces to place.
    if (Text(u"backpuzzle", u"back").empty())
        return true;
    ConfigFile* player = PlayerFile();
    const wstring16 section = u"familytree_" + GetMemberName();
    for (int k = 1; k <= kTabletPieces; ++k) {
        const wstring16 key = TextFormat::Format(u"%ls%d", u"img_tablet", k) + (expert ? u"Expert" : u"");
        if (!player || NumberToInt(static_cast<double>(player->Value(section, key, 0))) != 1)
            return false;
    }
    return true;
}

// A finished game is enough by itself; otherwise every board must have been won. A member with no
// boards can be complete only through the finished game. The tablets, when asked for, are needed
// either way.
bool FamilyTreeNode::IsCompleteNormal(bool checkTablets) const
{
    if (!_gameScript || !PlayerFile())
        return false;
    bool complete = _gameScript->IsGameComplete();
    if (!complete) {
        const int boards = GetBoardCount();
        complete = boards > 0;
        for (int n = 1; complete && n <= boards; ++n)
            complete = BoardWon(n, false);
    }
    return complete && (!checkTablets || TabletsPlaced(false));
}

// Stricter than the normal check: the finished game is required as well as an expert win on every
// board, and a member without boards never qualifies.
bool FamilyTreeNode::IsCompleteExpert(bool checkTablets) const
{
    if (!_gameScript || !PlayerFile() || !_gameScript->IsGameComplete())
        return false;
    const int boards = GetBoardCount();
    bool complete = boards > 0;
    for (int n = 1; complete && n <= boards; ++n)
        complete = BoardWon(n, true);
    return complete && (!checkTablets || TabletsPlaced(true));
}

FamilyTreeNode::Frame FamilyTreeNode::EarnedFrame() const
{
    const int mode = _gameScript ? _gameScript->GetGameMode() : 0;
    // This member's frame depends on the game mode instead of her own boards: silver in mode 1
    // once AreAllBoardsCompleted agrees, gold in mode 2 without further conditions, and none in
    // other modes.
    if (GetMemberName() == u"SorelleVerrow") {
        if (mode == 1)
            return _familyTree && _familyTree->AreAllBoardsCompleted(this, false) ? Frame::kSilver : Frame::kNone;
        return mode == 2 ? Frame::kGold : Frame::kNone;
    }
    // For this one member the tablets are left out of both the silver and the gold test.
    const bool checkTablets = GetMemberName() != u"EmperorIxtovalII";
    if (!IsCompleteNormal(checkTablets))
        return Frame::kNone;
    // Gold is asked for only after the normal check has passed, so it always builds on silver.
    return IsCompleteExpert(checkTablets) ? Frame::kGold : Frame::kSilver;
}

// Brings the frames in line with what EarnedFrame says now. A frame already visible is left alone,
// so repeated calls do not start its animation again.
void FamilyTreeNode::UpdateFrame(int delay)
{
    ConfigFile* frames = FamilyTree::GetAnimationConfig(u"CFG_NODEFRAMES");
    // Written before the animation starts, because the same configuration is handed to it below.
    // The value is twice the delay: 15 is stored as 30.
    if (frames)
        frames->Write(u"Defines", u"WAIT_BEFORE_START_ANIMATION", 2 * delay);
    // Without the frames' animation a frame shows at once.
    const bool animate = delay != 0 && frames;
    switch (EarnedFrame()) {
    case Frame::kNone:
        _silverFrame->Hide();
        _goldFrame->Hide();
        break;
    case Frame::kSilver:
        _goldFrame->Hide();
        if (!_silverFrame->IsVisible()) {
            if (animate)
                _silverFrame->ContinueAnimation(frames, this, 0, 1);
            else
                _silverFrame->Show();
        }
        break;
    case Frame::kGold:
        if (!_goldFrame->IsVisible()) {
            if (animate) {
                // The silver frame is shown beneath while the gold one animates in.
                _silverFrame->Show();
                _goldFrame->ContinueAnimation(frames, this, 10, 1);
            } else {
                _goldFrame->Show();
            }
        }
        break;
    }
    if (GetSecondaryAnim())
        GetSecondaryAnim()->RepaintAll();
}

// Stores the results for both modes and picks the one for the current mode: normal in mode 1,
// expert in mode 2, false in any other. Tablets play no part here, unlike in EarnedFrame.
void FamilyTreeNode::UpdateCompletionFlags()
{
    _allBoardsCompleteNormal = _familyTree && _familyTree->AreAllBoardsCompleted(this, false);
    _allBoardsCompleteExpert = _familyTree && _familyTree->AreAllBoardsCompleted(this, true);
    const int mode = _gameScript ? _gameScript->GetGameMode() : 0;
    _completeForMode = mode == 1 ? _allBoardsCompleteNormal : mode == 2 && _allBoardsCompleteExpert;
}
