// What the screen scripts and dialogs ask of the application beyond what
// the stage does: the run's settings, player list and distributor file, the
// current script, the start-up switches a splash screen sets (processor
// check, detail, volumes, frame-rate display, cursors) and the chosen
// player's rating and location. It is also the usage tracker's host. The
// framework answers it; Get gives the run's host, null without a framework.
#pragma once

#include "core/Pt.h"
#include "core/Text.h"
#include "core/TrackerHost.h"
#include "stage/StageHost.h"

class Cast;
class CastMember;
class ConfigFile;
class ConfigFileGame;
class ConfigFilePlayers;
class ConfigFileVendor;
class Script;

class ScreenHost : public StageHost, public TrackerHost {
public:
    using StageHost::ShowFPS;

    virtual ConfigFileGame* GetSettings() const = 0;
    virtual ConfigFilePlayers* GetPlayers() const = 0;
    virtual ConfigFileVendor* GetDistributor() const = 0;
    virtual CastMember* GetCursor() const = 0;

    virtual void SetScript(Script* script) = 0;
    virtual Script* GetScript() = 0;

    virtual void DoCPUCheck() = 0;
    virtual void SetHighDetail(bool on) = 0;
    virtual int SetVolumeSounds(int volume) = 0;
    virtual int SetVolumeMusic(int volume) = 0;
    virtual void ShowFPS(bool on) = 0;
    // Builds the mouse cursor from a cursor configuration into the cast.
    virtual void CreateCursors(ConfigFile* cfg, Cast* cast) = 0;

    virtual wstring16 GetPlayerFileName() = 0;
    virtual wstring16 GetPlayerName() = 0;
    virtual wstring16 GetPlayerNameOnly() = 0;
    virtual wstring16 GetPlayerLocation() = 0;
    virtual void SetPlayerLocation(const wstring16& location) = 0;
    virtual int GetPlayerRating() = 0;
    virtual void SetPlayerRating(int rating) = 0;
    // Set by the menu when a player signs in.
    virtual void SetPlayerFileName(const wstring16& name) = 0;
    virtual void SetPlayerName(const wstring16& name) = 0;
    virtual void SetPlayerNameOnly(const wstring16& name) = 0;
    // Appends a player title with its range of ratings.
    virtual void AddPlayerTitle(const wstring16& title, const Pt& range) = 0;
    // The saved game named on the command line ("" when none); the menu
    // clears it once it has started from it.
    virtual wstring16 GetSaveGameToLaunch() = 0;
    virtual void ClearSaveGameToLaunch() = 0;
    // The skin configuration, CFG_SKIN; null when none is registered.
    virtual ConfigFile* GetThemeConfig() = 0;

    // The run's host when it is a screen host, or null.
    static ScreenHost* Get() { return dynamic_cast<ScreenHost*>(StageHost::Get()); }
};
