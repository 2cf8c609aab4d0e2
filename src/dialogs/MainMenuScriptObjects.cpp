// The members of the main menu screen, built once from the menu
// configuration, the distributor file and the player list: the start
// buttons, the menu's own buttons, the link buttons, the player-name and
// rating texts, the two free texts, the menu animations and the extra
// controls.
#include <algorithm>

#include "core/ConfigFilePlayers.h"
#include "core/DamagedData.h"
#include "stage/ConfigFileVendor.h"
#include "dialogs/ScreenHost.h"
#include "stage/Resources.h"
#include "core/TextFormat.h"
#include "dialogs/ConfigFileMenu.h"
#include "dialogs/ControlButton.h"
#include "dialogs/MainMenuScript.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberImage.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Canvas.h"
#include "stage/Image.h"

namespace {

// Shared by the menu's own buttons and the link buttons; the buttons made in CreateExtras get no
// mouse-over sound.
const char16* const kMouseOverSound = u"AU_BUTTON_MOUSE_OVER";

}  // namespace

// Builds the members a single time. The flag is set only at the very end, and a call without a
// configuration returns without setting it, so a later call can still build the menu. Whatever a
// helper cannot make, for want of an image or a font, is skipped and its slot stays as it was, so
// code using a slot must expect it to be unset.
void MainMenuScript::CreateMenuObjects()
{
    if (_menuObjectsCreated || !_menuConfig) {
        return;
    }
    const std::vector<ConfigFileMenu::ButtonRecord*>& starts = _menuConfig->GetStartButtons();
    bool playable = false;
    // The limit keeps the writes inside _startButtons; records beyond it are ignored. Ids count
    // from 1 and names from 0, so the first record gets id 1 and the name "startButton 0".
    // SavedGameEntry relies on these ids when it imitates a click.
    for (size_t i = 0; i < starts.size() && i < size_t(kMaxStartButtons); ++i) {
        CreateMenuButton(_startButtons[i], *starts[i], int(i) + 1,
                         TextFormat::Format(u"startButton %d", int(i)).c_str());
        // One showable button is enough. The test goes down to the surface because a record can
        // hold an image whose canvas or surface is null.
        playable = playable || (starts[i]->image && starts[i]->image->GetCanvas() &&
                                starts[i]->image->GetCanvas()->GetSurface());
    }
    // A menu without a start button it can show leaves the player nothing
    // to do but quit: the game ends at once and says which file to mend.
    if (!playable) {
        DamagedData::Quit(_menuConfig->GetFileName() +
                          u" gives the main menu no start button it can show (its picture may be missing or damaged).");
    }
    CreateMenuButton(_rulesButton, _menuConfig->GetRulesButton(), kRulesButton, u"RulesButton");
    CreateMenuButton(_optionsButton, _menuConfig->GetOptionsButton(), kOptionsButton, u"OptionsButton");
    CreateMenuButton(_quitButton, _menuConfig->GetQuitButton(), kQuitButton, u"QuitButton");
    CreateLinkButton(_hostLinkButton, kHostLinkButton, u"hostlink", u"host button");
    CreateLinkButton(_distLinkButton, kDistLinkButton, u"distlink", u"dist button");
    CreateMenuButton(_playerButton, _menuConfig->GetPlayerButton(), kPlayerButton, u"PlayerButton");
    // Must come before CreatePlayerNameText, which reads the current player: a name cleared here
    // gives the plain welcome text instead of greeting somebody who is no longer listed.
    ForgetMissingCurrentPlayer();
    CreatePlayerNameText();
    CreateRatingText();
    const ConfigFileMenu::TextStyle& alt1 = _menuConfig->GetAltText1();
    const ConfigFileMenu::TextStyle& alt2 = _menuConfig->GetAltText2();
    // Both the words and the font are needed, since CreateMenuText does not check the font itself.
    if (!alt1.text.empty() && alt1.font) {
        _altText1 = CreateMenuText(alt1, alt1.text, u"AltText1CastMember");
    }
    if (!alt2.text.empty() && alt2.font) {
        _altText2 = CreateMenuText(alt2, alt2.text, u"AltText2CastMember");
    }
    CreateMenuAnimations(0);
    CreateExtras();
    _menuObjectsCreated = true;
}

// Each value in [extras] names another section, and that section describes one control. Every
// control made is loaded and kept; one that is a button with an image also gets a cast member,
// which reports its clicks to this script.
void MainMenuScript::CreateExtras()
{
    // The keys only order the controls: they are taken in code-unit order,
    // whatever the file's order.
    std::vector<wstring16> keys = _menuConfig->GetKeysInSection(u"extras");
    // Code-unit order is not numeric order: the keys "1", "2" and "10" are taken as "1", "10",
    // "2".
    std::sort(keys.begin(), keys.end());
    for (const wstring16& key : keys) {
        const wstring16 section = static_cast<wstring16>(_menuConfig->Value(u"extras", key, u"_end_"));
        Control* control = Control::CreateControlFromConfig(_menuConfig, section);
        if (!control) {
            DebugVar2(-1, u"Menu [extras] %ls: the section [%ls] names no control kind; it is left out", key.c_str(),
                      section.c_str());
            continue;
        }
        control->Load(_menuConfig, section);
        // The control is kept before the button tests, so _extraControls also holds controls that
        // are no buttons and buttons without an image. An index into it therefore does not fit
        // _extraButtons.
        _extraControls.push_back(control);
        auto* buttonControl = dynamic_cast<ControlButton*>(control);
        if (!buttonControl) {
            continue;
        }
        if (!buttonControl->GetImage()) {
            DebugVar2(-1, u"Menu [extras] %ls: the button [%ls] has no image; it is left out", key.c_str(),
                      section.c_str());
            continue;
        }
        const Pt pos = control->GetPos();
        // The control supplies the id and the position, but the priority is borrowed from the
        // rules button's record, which is read even when that record has no image.
        auto* button = new CastMemberButton(GetScreenCast(), buttonControl->GetImage(), control->GetID(), pos.x,
                                            pos.y, _menuConfig->GetRulesButton().priority);
        button->SetButtonListener(this);
        button->UseTransparency(true);
        button->SetName(u"menu extra button");
        _extraButtons.push_back(button);
    }
}

// The slot is written last, and only when the record has an image. The id given here is the number
// by which ButtonClicked tells the buttons apart.
void MainMenuScript::CreateMenuButton(CastMemberButton*& slot, const ConfigFileMenu::ButtonRecord& record, int id,
                                      const char16* name)
{
    if (!record.image) {
        return;
    }
    auto* button = new CastMemberButton(GetScreenCast(), record.image, id, record.pos.x, record.pos.y,
                                        record.priority);
    button->SetDropShadow(record.shadow.x, record.shadow.y, Color(0, 0, 0, 255), 64);
    button->SetButtonListener(this);
    button->SetAlpha(record.alpha);
    button->UseTransparency(true);
    button->UsePerPixelAccuracy(record.perPixelAccuracy);
    button->SetName(name);
    button->SetMouseOverSound(kMouseOverSound);
    slot = button;
}

// Makes a button for one of the distributor's two links. The place is found in two steps: the
// link's relpos is a key, and the menu configuration holds the point under that key in the given
// section. With relpos "left" and section "hostlink", the key "left" of [hostlink] is read.
void MainMenuScript::CreateLinkButton(CastMemberButton*& slot, int id, const char16* section, const char16* name)
{
    if (!_distributor) {
        return;
    }
    // Any id other than kHostLinkButton selects the distributor link. The reference matters,
    // because the position is written back into the distributor's own record.
    ConfigFileVendor::UrlItem& link = id == kHostLinkButton ? _distributor->GetHostLink() : _distributor->GetDistLink();
    const Pt pos = link.relpos.empty() ? Pt(-1, -1) : _menuConfig->ValueAsPoint(section, link.relpos, Pt(-1, -1));
    // Stored before the tests below, so the record also receives (-1, -1) when no place was found
    // and no button is made.
    link.position = pos;
    // Only x is tested: a point such as (-1, 40) counts as no place as well.
    if (pos.x == -1 || !link.image) {
        return;
    }
    auto* button = new CastMemberButton(GetScreenCast(), link.image, id, pos.x, pos.y, link.priority);
    // A link without an address still shows its picture, but the button is disabled and has no
    // listener.
    if (link.url.empty()) {
        button->SetEnabled(false);
    } else {
        button->SetButtonListener(this);
    }
    button->SetName(name);
    button->UsePerPixelAccuracy(link.imagePerPixelAccuracy);
    button->SetMouseOverSound(kMouseOverSound);
    slot = button;
}

void MainMenuScript::ForgetMissingCurrentPlayer()
{
    if (!_players) {
        return;
    }
    const wstring16 current = _players->GetCurrentPlayer();
    if (current.empty()) {
        return;
    }
    // The player's name itself is the key in the [players] section, so the existence of the key
    // decides, whatever its value.
    if (_players->ValueExists(u"players", current)) {
        return;
    }
    // A current player who left the list must not be shown or resumed.
    DebugVar2(0, u"The current player %ls is not in the player list; nobody is signed in", current.c_str());
    _players->ClearCurrentPlayer();
}

// Without a font in the welcome style no member is made. PlayerIsSelected then answers true, and
// SetPlayAsNames leaves the framework's names alone.
void MainMenuScript::CreatePlayerNameText()
{
    const ConfigFileMenu::TextStyle& style = _menuConfig->GetWelcomeStyle();
    if (!style.font) {
        return;
    }
    const wstring16 current = _players ? _players->GetCurrentPlayer() : wstring16();
    const wstring16 text = WithPlayerLocation(current.empty() ? _welcomeText : WelcomeWithName(current));
    _playerNameText = CreateMenuText(style, text, u"PlayerNameCastMember");
}

void MainMenuScript::CreateRatingText()
{
    if (!_showRating) {
        return;
    }
    const ConfigFileMenu::TextStyle& style = _menuConfig->GetWelcomeStyle();
    // -1 stands for no rating, and the framework is given it too. The conversion to int cuts off
    // fractions: 1250.7 becomes 1250.
    const int rating = _players ? int(double(_players->StoredValue(u"info", u"curplayerrating", -1.0))) : -1;
    if (_framework) {
        _framework->SetPlayerRating(rating);
    }
    _ratingPrefix = Resources::GetString(u"PlayerRating");
    if (!style.font) {
        return;
    }
    // Without a rating the member is still created, only with an empty text, so that
    // UpdatePlayerRating has something to fill later.
    const wstring16 text = rating == -1 ? wstring16() : TextFormat::Format(u"%ls %d", _ratingPrefix.c_str(), rating);
    // Place and priority come from the [rating] section, while font, colour, width and shadow are
    // those of the welcome text.
    const Pt pos = _menuConfig->ValueAsPoint(u"rating", u"pos", Pt(0, 0));
    const int priority = int(double(_menuConfig->Value(u"rating", u"pri", u"NoDefault")));
    _ratingText = new CastMemberTextImage(GetScreenCast(), text, style.font, style.color, pos.x, pos.y, priority,
                                          style.width, style.spacing);
    _ratingText->SetDropShadow(style.shadow.x, style.shadow.y, style.shadowColor, style.shadowAlpha);
    _ratingText->Justify(style.justify, true);
    _ratingText->SetName(u"PlayerRatingCastMember");
    if (!_ratingVisible) {
        _ratingText->Hide();
    }
}

// Shared by the player-name text and the two free texts. The style must have a font, which the
// callers check beforehand; the returned member is theirs to keep in a slot.
CastMemberTextImage* MainMenuScript::CreateMenuText(const ConfigFileMenu::TextStyle& style, const wstring16& text,
                                                    const char16* name)
{
    auto* member = new CastMemberTextImage(GetScreenCast(), text, style.font, style.color, style.pos.x, style.pos.y,
                                           style.priority, style.width, style.spacing);
    member->SetDropShadow(style.shadow.x, style.shadow.y, style.shadowColor, style.shadowAlpha);
    member->SetUseAtAsLineBreak(style.useAtAsBreak);
    member->SetWrap(style.wrap);
    member->Justify(style.justify, true);
    // The constructor received the text before the line-break, wrap and justify settings were
    // made; here it is set again with them in place.
    member->SetText(text, false);
    member->UseSmoothing(true);
    member->AllowInput(style.allowInput);
    member->AllowMouseMoves(style.allowMouseMoves);
    member->SetName(name);
    if (style.rotation != 0.0f) {
        member->SetRotation(style.rotation);
    }
    return member;
}

// Appends to _animations without emptying it, so a second call would add a second set beside the
// first. The state is handed unchanged to every animation started.
void MainMenuScript::CreateMenuAnimations(int state)
{
    if (!_menuConfig) {
        return;
    }
    const std::vector<ConfigFileMenu::AnimationRecord*>& records = _menuConfig->GetAnimations();
    for (size_t i = 0; i < records.size(); ++i) {
        const ConfigFileMenu::AnimationRecord& record = *records[i];
        // An empty name and "0" both mean no animation. A skipped record leaves no gap in
        // _animations: if the second of three is skipped, _animations[1] is the third record,
        // named "anAnimation 2".
        if (record.config.empty() || record.config == u"0") {
            DebugVar2(-1, u"Menu animation %d names no configuration; it is left out", int(i) + 1);
            continue;
        }
        auto* animation = new CastMemberImage(record.config, nullptr, nullptr, nullptr);
        animation->SetCast(GetScreenCast());
        animation->StartAnimation(state, false);
        // (0, 0) means that no position was given: the animation is then not moved at all.
        if (record.pos.x != 0 || record.pos.y != 0) {
            animation->Move(record.pos.x, record.pos.y, true);
        }
        animation->SetName(TextFormat::Format(u"anAnimation %d", int(i)));
        _animations.push_back(animation);
    }
}
