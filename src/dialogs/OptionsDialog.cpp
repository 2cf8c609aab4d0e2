/*
 * Builds the options dialog from its configuration and takes over the player's changes as they are
 * made. Boxes and sliders report to DialogItemSet, which writes the settings and passes volumes
 * and the detail level on to the framework; the OK button then flushes the settings if something
 * changed. Escape puts the two boxes' settings back to the values noted at their first change.
 * Pressing a volume slider can start a preview, which ends with SliderStop or with the next button
 * report.
 */
#include "dialogs/OptionsDialog.h"

#include "core/Channel.h"
#include "core/ConfigFileGame.h"
#include "core/Music.h"
#include "core/Sound.h"
#include "dialogs/ControlBackground.h"
#include "dialogs/DialogItem.h"
#include "dialogs/HighDetailDialog.h"
#include "dialogs/MainMenuScript.h"
#include "dialogs/ScreenHost.h"
#include "stage/AnimationManager.h"
#include "stage/Image.h"
#include "stage/Resources.h"

namespace {

const char16* const kSelectSound = u"AU_DIALOG_SELECT";
const char16* const kSliderMusic = u"MUS_OPTIONS_MUSIC_SLIDER";

void PlaySelect()
{
    Sound::Play(kSelectSound, nullptr, -1, 1);
}

}  // namespace

// The settings, framework and script may be null. Without settings both volumes start at 64, which
// VolumeToPercent turns into 50 percent, and both boxes start ticked unless the animation manager
// reports otherwise for full screen.
OptionsDialog::OptionsDialog(ScreenHost* framework, MainMenuScript* script, ConfigFileGame* settings,
                             ConfigFile* options, ConfigFile* highDetail, Cast* cast, int id,
                             DialogListener* listener)
    : CastMemberDialogResizable(options, cast, id, listener),
      _options(options),
      _settings(settings),
      _highDetailCfg(highDetail),
      _framework(framework),
      _script(script)
{
    SetName(u"OptionsDialog");
    if (!options) {
        DebugVar2(-1, u"The options dialog has no configuration (CFG_OPTIONS)");
        return;
    }
    _fullScreenBox.Load(options, u"fullscreen");
    _okButton.Load(options, u"okbutton");
    // Read once and used twice: the same answer decides whether the high-detail items are loaded
    // here and whether they are added further down.
    const bool useHighDetail = double(options->Value(u"highdetail", u"use", u"NoDefault")) != 0;
    if (useHighDetail) {
        _highDetailBox.Load(options, u"highdetail");
        _moreInfoButton.Load(options, u"moreinfo");
    }
    _okButton.AddTo(this, kOKItem, kExitOK);

    const int soundsPercent = VolumeToPercent(settings ? settings->GetSoundsVolume() : 64);
    const int musicPercent = VolumeToPercent(settings ? settings->GetMusicVolume() : 64);
    // The flag is read whenever the section names a left image, even if the images then fail to
    // load, because AddVolumeSlider answers true in that case too.
    if (AddVolumeSlider(_soundsSlider, u"soundsslider", kSoundsSliderItem, soundsPercent)) {
        _soundsControlMusic = double(options->Value(u"soundsslider", u"soundcontrolsmusic", 0.0)) == 1.0;
    }
    AddVolumeSlider(_musicSlider, u"musicslider", kMusicSliderItem, musicPercent);

    // The labels are optional: one whose section does not load is simply not added.
    for (auto [label, section] : {std::pair{&_optionsLabel, u"optionslabel"}, std::pair{&_musicLabel, u"musiclabel"},
                                  std::pair{&_soundsLabel, u"soundslabel"}}) {
        if (label->Load(options, section)) {
            label->AddTo(this);
        }
    }

    if (useHighDetail) {
        _highDetailBox.AddTo(this, kHighDetailItem, settings ? settings->GetHighDetail() : true, true);
        if (_moreInfoButton.GetImage()) {
            _moreInfoButton.AddTo(this, kMoreInfoItem, kExitStay);
        }
    }

    // The stored setting is only the first choice. Unless reflectreality is switched off, the box
    // shows the mode the animation manager is really in, which can differ from the setting.
    bool fullScreen = settings ? settings->GetFullScreen() : true;
    AnimationManager* manager = framework ? framework->GetAnimationManager() : nullptr;
    if (double(options->Value(u"fullscreen", u"reflectreality", 1.0)) == 1.0 && manager) {
        fullScreen = manager->IsFullScreen();
    }
    const bool immediate = double(options->Value(u"fullscreen", u"immediateaction", 1.0)) == 1.0;
    _fullScreenBox.AddTo(this, kFullScreenItem, fullScreen, immediate);
    // -1 means not changed by the player yet; 0 or 1 is the old value that Escape puts back.
    _savedFullScreen = -1;
    _savedHighDetail = -1;
}

OptionsDialog::~OptionsDialog()
{
    // A preview still sounding would outlive the slider that started it.
    if (_previewChannel) {
        _previewChannel->Stop();
        _previewChannel = nullptr;
    }
}

// The result tells whether the section names a left image, under leftimagename or else leftimage,
// not whether a slider now exists. A slider whose images fail to load is only logged, and its item
// must be checked before use.
bool OptionsDialog::AddVolumeSlider(ControlSlider& slider, const char16* section, int id, int percent)
{
    wstring16 left = static_cast<wstring16>(_options->Value(section, u"leftimagename", u""));
    if (left.empty()) {
        left = static_cast<wstring16>(_options->Value(section, u"leftimage", u""));
    }
    if (left.empty()) {
        return false;
    }
    if (slider.Load(_options, section)) {
        slider.AddTo(this, id, percent);
        if (DialogItem* item = slider.GetItem(); item && item->GetKnobImage()) {
            item->GetKnobImage()->UseTransparency(true, false);
        }
    } else {
        DebugVar2(-1, u"Options [%ls]: the slider's images did not load; there is no slider", section);
    }
    return true;
}

void OptionsDialog::Init(ConfigFile* cfg, const wstring16& section)
{
    CastMemberDialogResizable::Init(cfg, section);
    // Looked up after the base class has set up the layout. The item is optional: a layout without
    // it shows no version.
    if (DialogItem* version = GetItemByID(kVersionItem)) {
        version->SetText(u"ver " + Debug::GetProductVersion());
    }
}

void OptionsDialog::DoState(int state)
{
    // Names CastMemberDialog directly, so a DoState in CastMemberDialogResizable would be passed
    // over.
    CastMemberDialog::DoState(state);
}

// Maps 0 to 128 onto 0 to 100 and cuts off the fraction: 64 gives 50, and 100 gives 78.
int OptionsDialog::VolumeToPercent(int volume)
{
    return int(double(volume) * 100.0 / 128.0);
}

// The way back also cuts off, so a round trip can lose a step: volume 100 becomes 78 percent, and
// 78 percent becomes 99. The ends are exact: 0 stays 0 and 100 percent is 128.
int OptionsDialog::PercentToVolume(int percent)
{
    return int(double(percent) * 128.0 / 100.0);
}

// Boxes report through state, sliders through value as a percentage. The settings change at once,
// but Flush is called only when OK is clicked.
void OptionsDialog::DialogItemSet(int, int itemId, int value, bool state)
{
    // What the boxes and sliders report while the dialog is built is their
    // start, not a change.
    if (NotYetShown()) {
        return;
    }
    switch (itemId) {
    case kFullScreenItem:
        // Without an animation manager the click is ignored entirely: no sound, no change noted
        // and nothing for Escape to put back.
        if (!GetAnimationManager()) {
            return;
        }
        // The report carries the new state, so the old one is its opposite: ticking the box stores
        // 0. Only the first change is noted; later clicks must not overwrite the value the dialog
        // opened with.
        if (_savedFullScreen == -1) {
            _savedFullScreen = state ? 0 : 1;
        }
        PlaySelect();
        _settingsChanged = true;
        if (_settings) {
            _settings->SetFullScreen(state, false);
        }
        break;
    case kHighDetailItem:
        if (_savedHighDetail == -1) {
            _savedHighDetail = state ? 0 : 1;
        }
        if (_framework) {
            _framework->SetHighDetail(state);
        }
        PlaySelect();
        _settingsChanged = true;
        if (_settings) {
            _settings->SetHighDetail(state, false);
        }
        break;
    case kSoundsSliderItem: {
        const int volume = PercentToVolume(value);
        _settingsChanged = true;
        if (_settings) {
            _settings->SetSoundsVolume(volume, false);
        }
        if (_framework) {
            _framework->SetVolumeSounds(volume);
        }
        // When the sounds slider also governs the music, the same volume goes to both, in the
        // settings as well as in the framework.
        if (_soundsControlMusic) {
            if (_settings) {
                _settings->SetMusicVolume(volume, false);
            }
            if (_framework) {
                _framework->SetVolumeMusic(volume);
            }
        }
        break;
    }
    case kMusicSliderItem: {
        const int volume = PercentToVolume(value);
        if (_framework) {
            _framework->SetVolumeMusic(volume);
        }
        _settingsChanged = true;
        if (_settings) {
            _settings->SetMusicVolume(volume, false);
        }
        break;
    }
    default:
        break;
    }
}

// This dialog also listens to the detail dialog it opens, so the id is checked before an item is
// acted on; item ids of another dialog could otherwise be taken for OK or more info.
void OptionsDialog::DialogButtonClicked(int dialogId, int itemId, int)
{
    // Every report, this dialog's or its detail dialog's, ends both previews.
    PlaySelect();
    StopPreview(SliderItem(_soundsSlider));
    StopPreview(SliderItem(_musicSlider));
    if (dialogId != GetID()) {
        return;
    }
    if (itemId == kOKItem) {
        if (_settingsChanged) {
            _settingsChanged = false;
            if (_settings) {
                _settings->Flush();
            }
            if (_script && _settings) {
                // The script is given the full-screen mode here and not in DialogItemSet. It is
                // passed after any change, even if only a volume was moved.
                _script->SetFullScreen(_settings->GetFullScreen());
            }
        }
    } else if (itemId == kMoreInfoItem) {
        if (!_highDetailCfg) {
            DebugVar2(-1, u"The more-info dialog needs CFG_HIGHDETAIL; it is not registered");
            return;
        }
        auto* detail = new HighDetailDialog(_highDetailCfg, GetCast(), MainMenuScript::kHighDetailDialogId, this);
        if (_script) {
            _script->SetHighDetailDialog(detail);
        }
        detail->SetListener(this);
        // Init comes before the background control is asked for, since the position passed to Show
        // is taken from it.
        detail->Init(_highDetailCfg, u"dialog");
        // Without a background control the dialog stays where its layout
        // put it.
        const ControlBackground* background = detail->GetBackgroundControl();
        const Pt pos = background ? background->GetPos() : Pt(-1, -1);
        detail->Show(0, 0, pos.x, pos.y, true, 200);
    }
}

// Puts back only what was changed: a saved value of -1 is left alone. The change mark is dropped
// as well, so a later OK without new changes flushes nothing.
bool OptionsDialog::EscKeyPressed()
{
    _settingsChanged = false;
    // For full screen only the setting has to be put back, because the script receives the mode on
    // OK; the detail level went to the framework at once and is restored there too.
    if (_savedFullScreen != -1 && _settings) {
        _settings->SetFullScreen(_savedFullScreen != 0, false);
    }
    if (_savedHighDetail != -1) {
        if (_framework) {
            _framework->SetHighDetail(_savedHighDetail != 0);
        }
        if (_settings) {
            _settings->SetHighDetail(_savedHighDetail != 0, false);
        }
    }
    // With both marks back at -1, the next change notes its old value afresh.
    _savedFullScreen = -1;
    _savedHighDetail = -1;
    return CastMemberDialogResizable::EscKeyPressed();
}

DialogItem* OptionsDialog::SliderItem(ControlSlider& slider) const
{
    return slider.GetItem();
}

// Starts the preview that belongs to the pressed slider. The press is recognised by comparing item
// pointers; a slider that was never built has a null item and cannot match, as pressed is not null
// here.
void OptionsDialog::SliderStart()
{
    DialogItem* pressed = GetPressedItem();
    if (!pressed) {
        return;
    }
    if (pressed == SliderItem(_musicSlider)) {
        // The menu's own music is preview enough while it plays.
        if (!Music::IsPlaying()) {
            // Set only when the preview was started here, so that StopPreview never fades out
            // music that was already playing.
            _musicPreviewOn = true;
            Music::FadeIn(Resources::GetMusic(kSliderMusic), kMusicPreviewFadeInMs, -1, 0.0);
        }
    } else if (pressed == SliderItem(_soundsSlider) && !_soundsControlMusic && !_previewChannel) {
        const ConfigFileMenu* menu = _script ? _script->GetMenuConfig() : nullptr;
        const wstring16 sound = menu ? menu->GetSliderSoundName() : wstring16();
        const int channel = Sound::Play(sound, kSliderSoundLoops, nullptr, -1, 1);
        // A refused sound answers -1, and the channel of -1 is any free
        // one: keeping it would later stop a sound that is not ours.
        if (channel >= 0) {
            _previewChannel = Channel::GetChannel(channel);
        }
    }
}

void OptionsDialog::SliderStop()
{
    // Relies on the slider still being the pressed item. If it no longer is, nothing stops here,
    // and the next button report ends the preview.
    StopPreview(GetPressedItem());
}

// Can be called at any time and repeatedly: the flag and the channel are cleared on the first
// stop, so DialogButtonClicked may call it for both sliders on every report. A null slider is
// ignored.
void OptionsDialog::StopPreview(DialogItem* slider)
{
    if (!slider) {
        return;
    }
    if (slider == SliderItem(_musicSlider)) {
        if (_musicPreviewOn) {
            _musicPreviewOn = false;
            Music::FadeOut(kMusicPreviewFadeOutMs);
        }
    } else if (slider == SliderItem(_soundsSlider)) {
        if (_previewChannel) {
            _previewChannel->Stop();
            _previewChannel = nullptr;
        }
    }
}
