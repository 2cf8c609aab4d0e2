// StoryPlayer shows the opening and closing stories of the game screen: a
// slide show run by its configuration's animation states (or a Flash movie
// where a movie kit exists) with a sound track, lines of text that come and
// go on their own timetable, two framing pictures and a skip button. It
// carries the screen script's story states 101 to 106: the script hands
// each of those states, the slide show's cue points and the skip button's
// click to it, and the player moves the script on with ChangeState, ending
// in the state the story's caller chose.
//
// Ownership: the members it makes belong to the cast they are in and are
// deleted when they leave it (DeleteMembers takes them out). The script, the
// listeners and the configurations are only held.
#pragma once

#include <vector>

#include "core/Text.h"
#include "stage/RemoveListener.h"

class AnimationManager;
class ButtonListener;
class Cast;
class CastMember;
class CastMemberButton;
class CastMemberFlash;
class CastMemberImage;
class CastMemberTextImage;
class ConfigFile;
class CueListener;
class Script;

class StoryPlayer : public RemoveListener {
public:
    // The script's states the story runs through.
    enum : int {
        kBuild = 101,
        kFadeIn = 102,
        kPlay = 103,
        kSkip = 104,
        kFadeOut = 105,
        kRemove = 106,
    };
    // The skip button's id, as the script's button listener hears it.
    static constexpr int kSkipButtonId = 116;
    // The slide show's cue points: show the picture named by
    // "CHANGE_TO_IMAGE", and lay a copy of the shown picture under the show.
    static constexpr int kCueShowImage = 500;
    static constexpr int kCueCopySlide = 600;
    static constexpr int kFadeMs = 1000;
    static constexpr int kStateAfterDelayMs = 100;

    // The script is moved on; the cue listener hears the screen fade and the
    // slide show's cue points; the button listener hears the skip button.
    StoryPlayer(Script* script, CueListener* cueListener, ButtonListener* buttonListener);
    ~StoryPlayer() override = default;
    StoryPlayer(const StoryPlayer&) = delete;
    StoryPlayer& operator=(const StoryPlayer&) = delete;

    // What plays at the next state kBuild: the movie and slide-show
    // configurations by name (a name not registered is logged) and the
    // script's state after the story.
    void SetStory(const wstring16& movieConfig, const wstring16& slideShowConfig, int stateAfter);
    void SetStateAfter(int state) { _stateAfterMovie = state; }
    int GetStateAfter() const { return _stateAfterMovie; }
    // The slide show plays instead of the movie (the setting "useslidershow").
    void UseSlideShow(bool on) { _useSlideShow = on; }
    bool UsesSlideShow() const { return _useSlideShow; }

    // Runs the script's story state on the current cast; the game cast
    // carries the background. False for a state that is not the story's.
    bool DoState(int state, Cast* current, Cast* gameCast);
    // The slide show's cue points; false when the member is not the show.
    bool CuePoint(CastMember* member, int point);
    // The skip button was clicked: it is disabled and the story skips.
    void SkipClicked();
    // Esc during a story: the skip button, when it is up, is clicked. Before
    // it is up (it waits and fades in after the story starts), from the
    // story's fade-in on, the story skips all the same. False when no story
    // is showing.
    bool PressSkip();
    // Every member leaves its cast.
    void DeleteMembers();

    // --- for the script and tests ---
    ConfigFile* GetMovieConfig() const { return _movieConfig; }
    ConfigFile* GetSlideShowConfig() const { return _slideShowConfig; }
    CastMemberImage* GetFrameA() const { return _movieFrameA; }
    CastMemberImage* GetFrameB() const { return _movieFrameB; }
    CastMemberButton* GetSkipButton() const { return _skipButton; }
    CastMemberImage* GetSlideShow() const { return _slideShow; }
    CastMemberImage* GetSlideOverlay() const { return _slideOverlay; }
    CastMemberFlash* GetFlashMovie() const { return _flashMovie; }
    const std::vector<CastMemberTextImage*>& GetTexts() const { return _movieTexts; }
    int GetChannel() const { return _movieChannel; }
    int GetTextCount() const { return _movieTextCount; }
    const wstring16& GetFileName() const { return _movieFileName; }
    const wstring16& GetAudioName() const { return _movieAudioName; }
    int GetLength() const { return _movieLength; }

    // --- RemoveListener: a member that left its cast is forgotten ---
    void Remove(CastMember* member, bool deleted) override;

private:
    void Build(Cast* cast);
    void BuildSlideShow(Cast* cast);
    void BuildFlashMovie(Cast* cast);
    void BuildTexts(Cast* cast);
    void Play();
    void Skip();
    void CopySlide();
    // A member made here: in the cast, deleted when it leaves it, and
    // reported back here when it does.
    template <class Member>
    Member* Adopt(Member* member, Cast* cast);

    Script* _script;                        // not owned
    CueListener* _cueListener;              // not owned
    ButtonListener* _buttonListener;        // not owned
    ConfigFile* _movieConfig = nullptr;     // the registry's
    ConfigFile* _slideShowConfig = nullptr; // the registry's
    bool _useSlideShow = false;
    int _stateAfterMovie = 0;
    Cast* _cast = nullptr;                  // where the story is built; not owned
    bool _onStage = false;                  // the frames and the button have joined the cast
    bool _takesSkip = false;                // from the fade-in until a skip or the fade-out

    CastMemberImage* _movieFrameA = nullptr;
    CastMemberImage* _movieFrameB = nullptr;
    CastMemberButton* _skipButton = nullptr;
    CastMemberImage* _slideShow = nullptr;
    CastMemberImage* _slideOverlay = nullptr;
    CastMemberFlash* _flashMovie = nullptr;
    std::vector<CastMemberTextImage*> _movieTexts;
    int _movieChannel = -1;

    int _movieTextCount = 0;
    wstring16 _movieTextName;
    wstring16 _movieFileName;
    wstring16 _movieAudioName;
    int _movieLength = 0;
};
