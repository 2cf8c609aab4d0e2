// EnterNameDialog asks for a new player's name and, in its location form,
// for where the player is from. It refuses an empty name, a name already in
// the list (ignoring the case of A-Z), a name the player list could not
// store and, in the location form, an empty location, showing the reason on
// its information line for two seconds. Its items belong to it like every
// dialog's; the configuration is only held.
#pragma once

#include <vector>

#include "core/Color.h"
#include "dialogs/CastMemberDialogResizable.h"

class Font;

class EnterNameDialog : public CastMemberDialogResizable {
public:
    enum : int { kPlainForm = 0, kLocationForm = 2 };
    static constexpr int kInputItem = 6;
    static constexpr int kMinLimit = 1;
    static constexpr int kMaxLimit = 12;
    static constexpr int kClearInfoState = 20;
    static constexpr int kRefusalShownMs = 2000;

    // The plain form.
    EnterNameDialog(ConfigFile* cfg, Cast* cast, int id, wstring16 name, std::vector<wstring16> names,
                    DialogListener* listener);
    // The location form; the further text is not used.
    EnterNameDialog(ConfigFile* cfg, Cast* cast, int id, wstring16 name, std::vector<wstring16> names,
                    wstring16 unused, DialogListener* listener);

    // Builds the inputs and texts of the dialog's type.
    void SetupDialog(ConfigFile* cfg, wstring16 name);
    // The name (or location) typed, without blanks at either end.
    wstring16 GetTextInputString() const;
    wstring16 GetLocationInputString() const;
    void SetTextInputString(const wstring16& text);
    void ResetName();
    void SetUppercaseOnly(bool on);
    void SetType(int type) { _type = type; }
    int GetType() const { return _type; }

    bool ValidateCloseDialog(int itemId) override;
    void DoState(int state) override;
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric) override;

    DialogItem* GetNameInput() const { return _nameInput; }
    DialogItem* GetLocationInput() const { return _locationInput; }
    DialogItem* GetInfoLine() const { return _infoLine; }
    int GetLimit() const { return _limit; }
    const wstring16& GetInstructions() const { return _instructions; }

private:
    EnterNameDialog(ConfigFile* cfg, Cast* cast, int id, std::vector<wstring16> names, int type, bool hasLocation,
                    DialogListener* listener);
    // A body text from its section (bodytext or bodytextlocation).
    DialogItem* AddBodyText(const char16* section, int justifyDefault, const Color& colourDefault,
                            int shadowDefault, const wstring16& strDefault);
    bool Refuse(const char16* textKey);

    ConfigFile* _cfg;
    DialogItem* _nameInput = nullptr;       // id 6; the dialog's, as every item here
    DialogItem* _bodyText = nullptr;
    wstring16 _instructions;                // enter1, the limit and enter2
    wstring16 _resetName;
    std::vector<wstring16> _names;          // the names a new one may not repeat
    bool _hasLocation = false;
    DialogItem* _locationInput = nullptr;   // id 6 too, location form only
    DialogItem* _locationBodyText = nullptr;
    Font* _infoFont = nullptr;
    Color _infoColor = Color(0, 0, 0, 255);
    int _limit = kMinLimit;                 // most characters of the name
    DialogItem* _infoLine = nullptr;
    int _type = kPlainForm;
    int _infoShadowDepth = 0;
};
