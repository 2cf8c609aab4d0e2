// CutScene plays a self-running story sequence on a cast: scenes of pictures,
// texts, buttons, nested screens, a voice-over with stop points for a talking
// figure and a Flash movie, all described by one cut-scene configuration. The
// code builds the members from the configuration's object sections and
// starts them at numbered states of the same configuration; which of the
// cut scene's own states (10 to 23 and 57) follow each other is the data's
// choice, made in the configuration's own state sections, which run first.
// The cut scene is itself the member that shows its first object's picture.
// When it is cleared it tells its owner script to go on to the next state.
//
// Ownership: the records, and the voice-over sound, are the cut scene's. The
// members it builds belong to their casts and are deleted when they leave
// them; Clear takes them out. Its user calls Clear before taking the cut
// scene itself out of its cast, as the owner's next state is its only notice.
#pragma once

#include <vector>

#include "core/ButtonListener.h"
#include "stage/CastMemberImage.h"
#include "stage/RemoveListener.h"

class CastMemberFlash;
class ConfigFile;
class Script;
class Sound;
struct CutSceneObject;

class CutScene : public CastMemberImage, public ButtonListener, public RemoveListener {
public:
    // The cut scene's own states that the code gives a meaning to.
    enum : int {
        kNextScene = 10,
        kStartVoice = 11,
        kSceneOut = 12,
        kClear = 13,
        kFlashEnd = 14,
        kAfterVoice = 15,
        kFlashStop = 16,
        kFlashPlay = 57,
        kTimelineStart = 17,
        kTimelineWait = 18,
        kTimelineOut = 19,
        kTimelineIn = 20,
        kConstantsOut = 21,
        kSceneIn = 22,
        kVoiceAndTimeline = 23,
    };
    // The owner's next state comes this long after the clear.
    static constexpr int kOwnerDelayMs = 100;
    static constexpr int kNoVoiceSceneMs = 4000;
    static constexpr int kVoiceFadeMs = 1000;
    static constexpr int kFlashPauseMs = 3000;
    static constexpr int kVoiceVolume = 128;
    // Off-screen places: where members wait, and where a scene's picture
    // goes until its in-state moves it.
    static constexpr int kParkX = 800;
    static constexpr int kParkY = 600;

    // owner may be null (nobody is told of the end); nextState 0: none.
    CutScene(Cast* cast, const wstring16& configName, Script* owner, int textSet, int nextState, int priority);
    ~CutScene() override;

    // Takes every object out: the members other than the cut scene itself
    // leave their casts and are deleted, the records, the voice-over and the
    // movie go, and the cast's input limit is lifted. With notify the owner
    // goes on to its next state (once: the next state is forgotten).
    void Clear(bool notify);
    // Every button object blinks.
    void BlinkButtons();

    // --- for the owner and tests ---
    int GetSceneNumber() const { return _sceneNumber; }
    int GetObjectCount() const { return _objectCount; }
    const std::vector<CutSceneObject*>& GetObjects() const { return _objects; }
    bool IsEnding() const { return _ending != 0; }
    int GetVoiceChannel() const { return _voiceChannel; }
    const wstring16& GetVoiceFile() const { return _voiceFile; }
    bool AcceptsKeys() const { return _acceptsKeys; }
    int GetStopPhase() const { return _stopPhase; }
    ConfigFile* GetConfig() const { return _config; }

    // --- CastMember and CastMemberImage ---
    void DoState(int state) override;
    void DoScript() override;
    // The voice's stop points are followed in every frame.
    bool AtRest() const override { return false; }
    // The cut scene lies over its whole cast: every point is its own, so
    // that clicks beside its buttons reach it.
    bool Contains(int x, int y) override;
    bool MouseDown(int x, int y, int button) override;
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric) override;

    // --- ButtonListener: any button ends the scene ---
    void ButtonClicked(int id, int mouseButton) override;
    // --- CueListener: the voice-over ended ---
    void ChangeStateSound(int state, int delay) override;
    // --- RemoveListener: a member that left its cast is forgotten ---
    void Remove(CastMember* member, bool deleted) override;

    // The registered scene when its file is whole and has the section of
    // each object it names. A file cut short reads cleanly but lacks some
    // (a scene without its button could never end); it is told of and
    // taken as missing.
    static ConfigFile* WholeScene(const wstring16& configName);

private:
    bool LoadObject();
    // What the scene cannot do without, once its objects are read: an
    // object, its first state, and a button whose in-state brings it in;
    // "" when nothing is lacking.
    wstring16 Lacking() const;
    // A button's in-state place is held where the whole button is on the
    // screen (told when held); the held place is what its state reads.
    void HoldOnScreen(const CutSceneObject& object, CastMember& button);
    void ReadCustomizations();
    // The switches of an image object: colour key, dragging and its loop.
    void DressImage(CastMemberImage& image, const CutSceneObject& object);
    // A member made here is deleted when it leaves its cast and reported
    // back here when it does.
    void Adopt(CastMember* member);
    CutSceneObject* ObjectByNumber(int n) const;

    // --- scenes (CutSceneScenes.cpp) ---
    bool NextScene();
    bool CreateObject(CutSceneObject& object);
    bool CreateText(CutSceneObject& object);
    void CreateImage(CutSceneObject& object, const wstring16& file);
    void CreateNestedScreen(CutSceneObject& object, const wstring16& file);
    void CreateFlash(CutSceneObject& object, const wstring16& file);
    // The object's file for the scene being built, else its default; ""
    // when neither lies in the data tree and can be read.
    wstring16 SceneFile(const CutSceneObject& object);
    wstring16 SceneFileName(const CutSceneObject& object, const wstring16& base, bool fallback) const;
    void LinkManagers();
    void StartMembers(bool in);
    void StartMember(CutSceneObject& object, int state);

    // --- voice-over and text timeline (CutSceneTimeline.cpp) ---
    // False when there is no voice-over playing afterwards.
    bool StartVoiceOver();
    void FollowStopPoints();
    void DoTimelineState(int state);

    // The scene being played: NextScene counts the scenes it has built.
    int PlayingScene() const { return _sceneNumber - 1; }
    bool FirstScenePlaying() const { return PlayingScene() <= 1; }
    wstring16 TextSetSection() const;
    int CfgInt(const wstring16& section, const wstring16& key, int def) const;
    wstring16 CfgText(const wstring16& section, const wstring16& key, const wstring16& def) const;

    ConfigFile* _config = nullptr;      // the registry's
    Script* _owner = nullptr;           // not owned
    int _textSet = 0;                   // n of the sections T<n> and VO_STOP_<n>
    int _nextState = 0;                 // the owner's state after the clear; 0 none
    int _priority = 0;
    int _sceneNumber = 1;               // the next scene NextScene builds
    int _objectCount = 0;
    std::vector<CutSceneObject*> _objects;   // owned, in the order Obj1, Obj2, ...
    int _ending = 0;                    // 1 once a button, Esc or Enter ended the scene
    wstring16 _voiceFile;
    Sound* _voice = nullptr;            // owned
    int _voiceChannel = -1;
    unsigned _voiceStart = 0;           // the member's clock when the voice began
    int _delayIndex = 1;                // k of the next key Delay<k>
    int _flashEndTime = -1;
    CastMemberFlash* _flash = nullptr;  // its cast's
    CastMember* _talker = nullptr;      // its cast's
    int _talkerBase = 0;                // the talker's index x 100
    int _stopIndex = 1;
    int _stopStart = -1;
    int _stopEnd = -1;
    int _stopPhase = 4;                 // 1 read, 2 wait for start, 3 wait for end, 4 none left
    bool _acceptsKeys = false;
    bool _flashButtonsOnOutsideClick = true;
    bool _cleared = false;

    static int _serial;                 // numbers the debug names
};
