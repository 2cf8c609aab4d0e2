// OptionsDialog is the engine's settings dialog: the sounds and music volume
// sliders, the full-screen box, the optional high-detail box with its
// more-info button, the OK button and its labels. Every change is applied at
// once to the settings (game.cfg, kept in memory) and, for the volumes and
// the detail switch, to the running framework; OK writes the settings when
// something changed and switches the screen mode; Esc puts full screen and
// high detail back as they were before the first change. While a slider is
// held it plays a preview: the slider music, or the looping slider sound.
// The controls are the dialog's own members, built from one section each of
// the options configuration before Init lays out the face; the framework,
// the menu script, the settings and both configurations are only held.
#pragma once

#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/ControlButton.h"
#include "dialogs/ControlCheckBox.h"
#include "dialogs/ControlLabel.h"
#include "dialogs/ControlSlider.h"

class Channel;
class ConfigFileGame;
class MainMenuScript;
class ScreenHost;

class OptionsDialog : public CastMemberDialogResizable {
public:
    // The item ids.
    enum : int {
        kOKItem = 1,
        kVersionItem = 20,
        kSoundsSliderItem = 50,
        kMusicSliderItem = 51,
        kHighDetailItem = 52,
        kFullScreenItem = 53,
        kMoreInfoItem = 54,
    };
    static constexpr int kMusicPreviewFadeInMs = 500;
    static constexpr int kMusicPreviewFadeOutMs = 1000;
    static constexpr int kSliderSoundLoops = 999999;

    OptionsDialog(ScreenHost* framework, MainMenuScript* script, ConfigFileGame* settings, ConfigFile* options,
                  ConfigFile* highDetail, Cast* cast, int id, DialogListener* listener);
    ~OptionsDialog() override;

    // The layout, then the version item (id 20) reads "ver " and the
    // product's version.
    void Init(ConfigFile* cfg, const wstring16& section) override;
    using CastMemberDialogResizable::Init;

    void DoState(int state) override;
    // Full screen and high detail go back to their values before the first
    // change, nothing is written, then the dialog's own Esc handling.
    bool EscKeyPressed() override;
    void SliderStart() override;
    void SliderStop() override;

    // --- DialogListener ---
    using CastMemberDialogResizable::DialogItemSet;
    void DialogButtonClicked(int dialogId, int itemId, int how) override;
    void DialogItemSet(int dialogId, int itemId, int value, bool state) override;

    // The settings' volume (0..127) as the slider's percentage, and back;
    // both truncate, so 64 shows 50 and 50 gives 64 again.
    static int VolumeToPercent(int volume);
    static int PercentToVolume(int percent);

    bool SettingsChanged() const { return _settingsChanged; }
    bool SoundsControlMusic() const { return _soundsControlMusic; }
    bool MusicPreviewOn() const { return _musicPreviewOn; }
    Channel* GetPreviewChannel() const { return _previewChannel; }
    int GetSavedFullScreen() const { return _savedFullScreen; }
    int GetSavedHighDetail() const { return _savedHighDetail; }

private:
    // The slider named by leftimagename (else leftimage) of its section,
    // added with the id and the start percentage when it loads; false when
    // the section names no left image.
    bool AddVolumeSlider(ControlSlider& slider, const char16* section, int id, int percent);
    // Ends the preview of that slider's item (sounds or music).
    void StopPreview(DialogItem* slider);
    DialogItem* SliderItem(ControlSlider& slider) const;

    ConfigFile* _options;              // CFG_OPTIONS: the controls' sections
    ConfigFileGame* _settings;         // the settings the dialog writes
    ConfigFile* _highDetailCfg;        // CFG_HIGHDETAIL, for the more-info dialog
    ScreenHost* _framework;            // volumes and detail are applied through it
    ControlCheckBox _fullScreenBox;    // item 53
    ControlCheckBox _highDetailBox;    // item 52
    ControlButton _moreInfoButton;     // item 54
    ControlLabel _musicLabel;
    ControlSlider _musicSlider;        // item 51
    bool _musicPreviewOn = false;      // the slider music was faded in by SliderStart
    ControlButton _okButton;           // item 1
    ControlLabel _optionsLabel;
    MainMenuScript* _script;           // keeps the high-detail dialog; the slider sound; the screen switch
    bool _settingsChanged = false;     // a change not yet written
    ControlLabel _soundsLabel;
    ControlSlider _soundsSlider;       // item 50
    Channel* _previewChannel = nullptr;   // the looping slider sound's channel
    bool _soundsControlMusic = false;  // the sounds slider sets the music volume too
    int _savedFullScreen = -1;         // before the first change; -1 nothing saved
    int _savedHighDetail = -1;
};
