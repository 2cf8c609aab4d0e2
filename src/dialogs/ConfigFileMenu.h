// The main menu's configuration "cfg/mainmenu/mainmenu.cfg": every value the
// menu screen needs, read once at construction into typed records (the
// background, the music, the text styles, the button records, the menu
// animations), with the skin configuration as its parent. It owns the images
// it makes for the background and the buttons and the records themselves;
// fonts and music stay with the registry. Built once per run by the menu
// and registered as CFG_MAINMENU, which owns it from then on.
#pragma once

#include <vector>

#include "core/ConfigFile.h"

class Font;
class Image;

class ConfigFileMenu : public ConfigFile {
public:
    static constexpr int kMaxStartButtons = 15;
    static constexpr int kMaxAnimations = 64;

    // The look of a text on the menu.
    struct TextStyle {
        wstring16 text;                      // only the free texts carry one
        Pt pos{0, 0};
        int width = 0;
        int spacing = 0;
        int justify = 2;
        Color color{0, 0, 0, 255};
        Color shadowColor{0, 0, 0, 255};
        Pt shadow{0, 0};
        int shadowAlpha = 255;
        int priority = 0;
        Font* font = nullptr;                // the registry's; null without a font
        float rotation = 0.0f;
        bool wrap = false;
        bool useAtAsBreak = false;
        bool allowInput = false;
        bool allowMouseMoves = false;
    };

    // One button of the menu; without an image no button is made for it.
    struct ButtonRecord {
        Image* image = nullptr;              // owned by the configuration
        Pt pos{0, 0};
        Pt shadow{0, 0};
        int priority = 0;
        int alpha = 255;
        bool perPixelAccuracy = true;
    };

    // One menu animation: the name of its animation configuration.
    struct AnimationRecord {
        wstring16 config;
        Pt pos{0, 0};
    };

    ConfigFileMenu(const wstring16& path, ConfigFile* parent);
    ~ConfigFileMenu() override;
    ConfigFileMenu(const ConfigFileMenu&) = delete;
    ConfigFileMenu& operator=(const ConfigFileMenu&) = delete;

    // The digit-group separator of [unicode] numseparator of the last menu
    // configuration read.
    static const wstring16& GetNumSeparator() { return _numSeparator; }

    Image* GetBackgroundImage() const { return _background; }
    // While the game screen is up the menu lets its background picture go
    // (a screen-sized sheet), and reads it again for its return; the
    // registry makes the sheet again from its file. A sheet the registry
    // could not make again is kept.
    void ReleaseBackgroundImage();
    void ReadBackgroundImage();
    int GetFadeTime() const { return _fadeTime; }
    const wstring16& GetMusicName() const { return _musicName; }
    const wstring16& GetSliderMusicName() const { return _sliderMusicName; }
    const wstring16& GetSliderSoundName() const { return _sliderSoundName; }
    const Pt& GetShadowDefault() const { return _shadowDefault; }
    bool GetUseLocation() const { return _useLocation; }
    int GetMusicFadeInTime() const { return _musicFadeInTime; }
    double GetMusicStartPosition() const { return _musicStartPosition; }
    const TextStyle& GetWelcomeStyle() const { return _welcome; }
    const TextStyle& GetAltText1() const { return _altText1; }
    const TextStyle& GetAltText2() const { return _altText2; }
    const ButtonRecord& GetPlayerButton() const { return *_playerButton; }
    const ButtonRecord& GetOptionsButton() const { return *_optionsButton; }
    const ButtonRecord& GetRulesButton() const { return *_rulesButton; }
    const ButtonRecord& GetQuitButton() const { return *_quitButton; }
    const std::vector<AnimationRecord*>& GetAnimations() const { return _animations; }
    const std::vector<ButtonRecord*>& GetStartButtons() const { return _startButtons; }
    int GetNumStartButtons() const { return int(_startButtons.size()); }

private:
    void ReadBackground();
    void ReadTextStyle(const wstring16& section, TextStyle& style, bool freeText);
    // The menu's own button records: required priority and alpha.
    ButtonRecord* ReadMenuButton(const wstring16& section);
    ButtonRecord* ReadStartButton(const wstring16& section);
    Image* ReadImage(const wstring16& section);
    void ReadAnimations();
    void ReadRatingTitles();
    int Number(const wstring16& section, const wstring16& key, double def) const;
    int RequiredNumber(const wstring16& section, const wstring16& key) const;

    Image* _background = nullptr;            // owned
    int _fadeTime = 0;                       // ms of the screen fades and the music fade-out
    wstring16 _musicName;
    wstring16 _sliderMusicName;              // kept for the options dialog's music slider
    wstring16 _sliderSoundName;
    Pt _shadowDefault{7, 7};
    bool _useLocation = false;
    int _musicFadeInTime = 500;
    double _musicStartPosition = 0.0;
    TextStyle _welcome;
    TextStyle _altText1;
    TextStyle _altText2;
    ButtonRecord* _playerButton = nullptr;   // owned, like every record below
    ButtonRecord* _optionsButton = nullptr;
    ButtonRecord* _rulesButton = nullptr;
    ButtonRecord* _quitButton = nullptr;
    std::vector<AnimationRecord*> _animations;
    std::vector<ButtonRecord*> _startButtons;

    static wstring16 _numSeparator;
};
