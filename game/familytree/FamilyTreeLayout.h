// The layout values of the family tree screen: the scroll margin, the strip
// placement, how a card is drawn on the tree and when zoomed, and the styles
// of the texts on a card's back. They are read once, when a tree is built,
// from its settings (sections "tree", "generationStrip", "node" and
// "nodeback"), and never written afterwards; each field bears the name of its
// key. A plain record with no invariant of its own: the tree hands it out
// read-only, so its fields are public, without the member underscore, as a
// point's x and y are. The fonts belong to the resource registry.
#pragma once

#include "core/Text.h"
#include "familytree/FamilyTreeTextStyle.h"
#include "core/Color.h"
#include "core/Dimension.h"
#include "core/Pt.h"

class ConfigFile;
class Debug;
class Font;

struct FamilyTreeLayout {
    // The texts of a card's back other than the full name, in reading order.
    enum BackText {
        kBirthAndDeathDates,
        kBirthDateTitle,
        kBirthDate,
        kDeathDateTitle,
        kDeathDate,
        kBirthPlaceTitle,
        kBirthPlace,
        kSpouseTitle,
        kSpouse,
        kMarriageDateTitle,
        kMarriageDate,
        kBioTitle,
        kBio,
        kBackTextCount
    };
    // Marks a place that is not configured.
    static constexpr int kUnsetX = FamilyTreeTextStyle::kUnsetX;

    // Fills every value from the settings, the defaults where a key is
    // missing. A missing or unknown font is logged through log; a null cfg
    // leaves the defaults.
    void Read(ConfigFile* cfg, Debug* log);

    // An int value of section "node" as it is on the tree, multiplied by
    // the unselected scale.
    float Unselected(int value) const { return float(value) * unselectedScale; }

    // section tree
    int screenBorderHeight = 20;
    // section generationStrip
    int heightAdjustment = 0;

    // section node
    int betweenHeight = 5;
    int betweenWidth = 5;
    float unselectedScale = 0.25f;
    float selectedScale = 1.0f;
    int selectedScreenBorderHeight = 0;
    int selectedScreenBorderWidth = 0;
    bool useNodeSelectedDropShadow = false;
    int selectedDropShadowAlpha = 80;
    int selectedDropShadowX = 27;
    int selectedDropShadowY = 27;
    int orbelBoardPreviewOverlap = 0;
    float orbelBoardPreviewScale = 0.1f;
    float orbelBoardPreviewDialogScale = 0.5f;
    float orbelBoardPreviewSelectedScale = 0.33f;
    float orbelBoardPreviewStartScale = 0.01f;
    int orbelBoardPreviewVerticalSpacing = 0;
    Pt orbelBoardPreviewPos = Pt(0, 0);
    Dimension orbelBoardPreviewDim = Dimension(0, 0);
    Pt imgPos = Pt(kUnsetX, -5678);
    int imgYAdjustment = 0;
    Pt glowPosAdjustment = Pt(0, 0);
    int glowFadeInTime = 300;
    int glowFadeOutTime = 300;
    int glowClickFadeOutTime = 200;
    int builtInShadowWidthLeftSide = 0;
    int builtInShadowWidthRightSide = 0;
    int frontTextBetweenYAdustment = 0;
    int frontTextShadowDistX = 2;
    int frontTextShadowDistY = 2;
    Color frontTextShadowColor = Color(255, 255, 255, 255);
    int frontTextShadowAlpha = 150;
    Color fullNameColor = Color(0, 0, 0, 255);
    Font* fullNameFont = nullptr;
    Font* fullNameFontAlt = nullptr;
    int fullNameSeperatorHeight = 5;
    int fullNameYAdustment = 0;
    Color lifeSpanColor = Color(0, 0, 0, 255);
    Font* lifeSpanFont = nullptr;
    int lifeSpanSeperatorHeight = 5;
    Color maidenNameColor = Color(0, 0, 0, 255);
    Font* maidenNameFont = nullptr;
    int maidenNameSeperatorHeight = 5;
    bool maidenNameShowWhenUnselected = false;
    int puzzlePieceAcceptableDelta = 5;

    // section nodeback: the full name has three fonts, a vertical place and
    // a separator of its own beside the common style
    FamilyTreeTextStyle backFullName;
    Font* backFullNameFontSmall = nullptr;
    Font* backFullNameFontSmallest = nullptr;
    int backFullNamePosY = 0;
    int backFullNameSeperatorHeight = 0;
    FamilyTreeTextStyle backTexts[kBackTextCount];

private:
    void ReadNode(ConfigFile* cfg, Debug* log);
    // Previews known apart by their scales keep them apart, or all take
    // their defaults (told).
    void HoldPreviewScalesApart(ConfigFile* cfg);
    void ReadNodeBack(ConfigFile* cfg, Debug* log);
};
