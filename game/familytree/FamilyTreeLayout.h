// The layout values of the family tree screen: the scroll margin, the strip
// placement, how a card is drawn on the tree and when zoomed, and the styles
// of the texts on a card's back. They are read once, when a tree is built,
// from its settings (sections "tree", "generationStrip", "node" and
// "nodeback"), and never written afterwards; each field bears the name of its
// key. The fonts belong to the resource registry.
#pragma once

#include "core/Text.h"
#include "familytree/FamilyTreeTextStyle.h"
#include "core/Color.h"
#include "core/Dimension.h"
#include "core/Pt.h"

class ConfigFile;
class Debug;
class Font;

class FamilyTreeLayout {
public:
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
    float Unselected(int value) const { return float(value) * _unselectedScale; }

    // section tree
    int _screenBorderHeight = 20;
    // section generationStrip
    int _heightAdjustment = 0;

    // section node
    int _betweenHeight = 5;
    int _betweenWidth = 5;
    float _unselectedScale = 0.25f;
    float _selectedScale = 1.0f;
    int _selectedScreenBorderHeight = 0;
    int _selectedScreenBorderWidth = 0;
    bool _useNodeSelectedDropShadow = false;
    int _selectedDropShadowAlpha = 80;
    int _selectedDropShadowX = 27;
    int _selectedDropShadowY = 27;
    int _orbelBoardPreviewOverlap = 0;
    float _orbelBoardPreviewScale = 0.1f;
    float _orbelBoardPreviewDialogScale = 0.5f;
    float _orbelBoardPreviewSelectedScale = 0.33f;
    float _orbelBoardPreviewStartScale = 0.01f;
    int _orbelBoardPreviewVerticalSpacing = 0;
    Pt _orbelBoardPreviewPos = Pt(0, 0);
    Dimension _orbelBoardPreviewDim = Dimension(0, 0);
    Pt _imgPos = Pt(kUnsetX, -5678);
    int _imgYAdjustment = 0;
    Pt _glowPosAdjustment = Pt(0, 0);
    int _glowFadeInTime = 300;
    int _glowFadeOutTime = 300;
    int _glowClickFadeOutTime = 200;
    int _builtInShadowWidthLeftSide = 0;
    int _builtInShadowWidthRightSide = 0;
    int _frontTextBetweenYAdustment = 0;
    int _frontTextShadowDistX = 2;
    int _frontTextShadowDistY = 2;
    Color _frontTextShadowColor = Color(255, 255, 255, 255);
    int _frontTextShadowAlpha = 150;
    Color _fullNameColor = Color(0, 0, 0, 255);
    Font* _fullNameFont = nullptr;
    Font* _fullNameFontAlt = nullptr;
    int _fullNameSeperatorHeight = 5;
    int _fullNameYAdustment = 0;
    Color _lifeSpanColor = Color(0, 0, 0, 255);
    Font* _lifeSpanFont = nullptr;
    int _lifeSpanSeperatorHeight = 5;
    Color _maidenNameColor = Color(0, 0, 0, 255);
    Font* _maidenNameFont = nullptr;
    int _maidenNameSeperatorHeight = 5;
    bool _maidenNameShowWhenUnselected = false;
    int _puzzlePieceAcceptableDelta = 5;

    // section nodeback: the full name has three fonts, a vertical place and
    // a separator of its own beside the common style
    FamilyTreeTextStyle _backFullName;
    Font* _backFullNameFontSmall = nullptr;
    Font* _backFullNameFontSmallest = nullptr;
    int _backFullNamePosY = 0;
    int _backFullNameSeperatorHeight = 0;
    FamilyTreeTextStyle _backTexts[kBackTextCount];

private:
    void ReadNode(ConfigFile* cfg, Debug* log);
    void ReadNodeBack(ConfigFile* cfg, Debug* log);
};
