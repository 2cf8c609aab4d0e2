#include "flow/StoryPlayer.h"

#include <algorithm>

#include "core/Channel.h"
#include "core/ConfigFile.h"
#include "core/DataTreePath.h"
#include "core/Debug.h"
#include "core/Sound.h"
#include "stage/AnimationManager.h"
#include "stage/AnimationServices.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberFlash.h"
#include "stage/CastMemberImage.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Resources.h"
#include "stage/Script.h"

namespace {

// A story's lines: a few dozen at most.
constexpr int kMostStoryTexts = 200;
// The animation states of the story's members.
constexpr int kFrameAStart = 0;
constexpr int kFrameASkip = 2;
constexpr int kFrameBStart = 1;
constexpr int kSkipButtonStart = 2;
constexpr int kSkipButtonSkip = 151;
constexpr int kSlideShowStart = 1;
// Text line i enters kTextStart + kTextStep x i, and kTextSkip + ... on a skip.
constexpr int kTextStart = 200;
constexpr int kTextSkip = 202;
constexpr int kTextStep = 100;

// The lines of text: their font, colour and place.
const char16* const kTextFont = u"FONT18";
const Color kTextColor(253, 252, 158, 255);
constexpr int kTextPriority = 5;
constexpr int kTextWidth = 550;
constexpr int kTextCentreX = 405;
constexpr int kTextCentreY = 480;

// Where the movie plays.
constexpr int kMovieX = 165;
constexpr int kMovieY = 25;
constexpr int kMovieW = 464;
constexpr int kMovieH = 348;
constexpr int kMoviePriority = 10;
constexpr int kMovieFramesPerSecond = 30;

}  // namespace

StoryPlayer::StoryPlayer(Script* script, CueListener* cueListener, ButtonListener* buttonListener)
    : _script(script), _cueListener(cueListener), _buttonListener(buttonListener)
{
}

void StoryPlayer::SetStory(const wstring16& movieConfig, const wstring16& slideShowConfig, int stateAfter)
{
    _movieConfig = AnimationServices::Get().GetCfg(movieConfig);
    _slideShowConfig = AnimationServices::Get().GetCfg(slideShowConfig);
    if (!_movieConfig) {
        _script->DebugVar2(-1, u"Story configuration %ls is not registered", movieConfig.c_str());
    }
    if (!_slideShowConfig && _useSlideShow) {
        _script->DebugVar2(-1, u"Slide show configuration %ls is not registered", slideShowConfig.c_str());
    }
    _stateAfterMovie = stateAfter;
}

template <class Member>
Member* StoryPlayer::Adopt(Member* member, Cast* cast)
{
    member->DeleteOnRemovedFromCast(true);
    member->SetRemoveListener(this);
    if (cast && member->GetCast() != cast) {
        member->SetCast(cast);
    }
    return member;
}

void StoryPlayer::Remove(CastMember* member, bool /*deleted*/)
{
    // A member whose animation ended may have left its cast on its own.
    auto forget = [member](auto*& held) {
        if (held == member) {
            held = nullptr;
        }
    };
    forget(_movieFrameA);
    forget(_movieFrameB);
    forget(_skipButton);
    forget(_slideOverlay);
    forget(_slideShow);
    forget(_flashMovie);
    _movieTexts.erase(std::remove(_movieTexts.begin(), _movieTexts.end(), member), _movieTexts.end());
}

bool StoryPlayer::DoState(int state, Cast* current, Cast* gameCast)
{
    AnimationManager* screen = gameCast ? gameCast->GetAnimationManager() : nullptr;
    switch (state) {
    case kBuild:
        if (!_movieConfig) {
            // Nothing to show: straight on to the state after the story.
            _script->ChangeState(kRemove);
            break;
        }
        Build(current);
        _script->ChangeState(kFadeIn);
        break;
    case kFadeIn:
        if (gameCast) {
            gameCast->SetBackground(u"img_movie_background");
        }
        if (screen) {
            screen->FadeIn(kFadeMs, _cueListener, false);
        }
        _takesSkip = true;
        _script->ChangeState(kPlay, kFadeMs);
        break;
    case kPlay:
        if (screen) {
            screen->SetMasterInput(true);
        }
        Play();
        // A story without a length ends at once; a change without a delay
        // would never run its state.
        _script->ChangeState(kFadeOut, std::max(_movieLength, 1));
        break;
    case kSkip:
        _takesSkip = false;
        Skip();
        _script->ChangeState(kFadeOut, kFadeMs);
        break;
    case kFadeOut:
        _takesSkip = false;
        if (screen) {
            screen->FadeOut(kFadeMs, nullptr, false);
        }
        _script->ChangeState(kRemove, kFadeMs);
        break;
    case kRemove:
        DeleteMembers();
        if (gameCast) {
            gameCast->SetBackground(u"");
        }
        _script->ChangeState(_stateAfterMovie, kStateAfterDelayMs);
        break;
    default:
        return false;
    }
    return true;
}

void StoryPlayer::Build(Cast* cast)
{
    if (!_movieConfig->ValueExists(u"Defines", u"TEXTS")) _movieConfig->Value(u"Defines", u"TEXTS", u"NoDefault");
    _movieTextCount = _movieConfig->ValueInRange(u"Defines", u"TEXTS", 0, 0, kMostStoryTexts);
    _movieTextName = wstring16(_movieConfig->Value(u"Defines", u"TEXTNAME", u"NoDefault"));
    _movieFileName = wstring16(_movieConfig->Value(u"Defines", u"FILENAME", u"NoDefault"));
    _movieAudioName = wstring16(_movieConfig->Value(u"Defines", u"AUDIONAME", u"NoDefault"));
    _movieLength = int(double(_movieConfig->Value(u"Defines", u"LENGTH", u"NoDefault")));

    DeleteMembers();
    // The frames and the button join the cast when they start, in one step
    // with their first state: a member that waited in the cast would run the
    // configuration's state 0 (frame A's) on its first frame.
    _cast = cast;
    _onStage = false;
    _movieFrameA = Adopt(new CastMemberImage(u"", _movieConfig, nullptr, nullptr), nullptr);
    _movieFrameB = Adopt(new CastMemberImage(u"", _movieConfig, nullptr, nullptr), nullptr);
    _skipButton = Adopt(new CastMemberButton(u"", _movieConfig, nullptr, nullptr), nullptr);
    _skipButton->SetID(kSkipButtonId);
    _skipButton->SetMouseClickSound(u"AU_SELECT");
    _skipButton->SetMouseOverSound(u"AU_BUTTON_MOUSE_OVER");
    _skipButton->SetButtonListener(_buttonListener);

    if (_useSlideShow) {
        BuildSlideShow(cast);
    } else {
        BuildFlashMovie(cast);
    }
    Sound::Init(_movieAudioName);
    BuildTexts(cast);
}

void StoryPlayer::BuildSlideShow(Cast* cast)
{
    if (!_slideShowConfig) {
        return;
    }
    // The show changes these defines as it runs; each story starts them
    // from their saved values, in memory only, so the next run starts from
    // the first picture again and the file on disk keeps its own.
    _slideShowConfig->AllowFlushes(false);
    _slideShowConfig->Write(u"Defines", u"CHANGE_TO_IMAGE",
                            wstring16(_slideShowConfig->Value(u"Defines", u"SAVED_CHANGE_TO_IMAGE", u"NoDefault")));
    _slideShowConfig->Write(
        u"Defines", u"CHANGE_TO_NEXT_STATE",
        wstring16(_slideShowConfig->Value(u"Defines", u"SAVED_CHANGE_TO_NEXT_STATE", u"NoDefault")));
    _slideShow = Adopt(new CastMemberImage(u"", _slideShowConfig, _cueListener, nullptr), cast);
}

void StoryPlayer::BuildFlashMovie(Cast* cast)
{
    _flashMovie = Adopt(new CastMemberFlash(cast, kMovieX, kMovieY, kMovieW, kMovieH, kMoviePriority, nullptr), cast);
    _flashMovie->SetFrameRate(kMovieFramesPerSecond);
    if (DataTreePath::IsInside(_movieFileName)) {
        _flashMovie->FlashLoadMovie(_movieFileName);
    } else {
        _script->DebugVar2(0, u"Story movie %ls lies outside the data tree and is not played", _movieFileName.c_str());
    }
    _flashMovie->SetImageUpdateFrequency(1, true);
    _flashMovie->SetPriority(kMoviePriority);
    _flashMovie->FlashStop();
    _flashMovie->FlashRewind();
    _flashMovie->Hide();
}

void StoryPlayer::BuildTexts(Cast* cast)
{
    Font* font = AnimationServices::Get().GetFont(kTextFont);
    for (int i = 0; i < _movieTextCount; ++i) {
        auto* text = new CastMemberTextImage(cast, Resources::GetString(Debug::SPN(_movieTextName, i + 1)), font,
                                             kTextColor, 800, 600, kTextPriority, kTextWidth, 0);
        Adopt(text, cast);
        text->SetUseAtAsLineBreak(true);
        text->SetWrap(true);
        text->Justify(1, true);
        text->SetDropShadow(2, 2, Color(0, 0, 0, 255), 255);
        text->CenterAt(kTextCentreX, kTextCentreY, true);
        text->Hide();
        _movieTexts.push_back(text);
    }
}

void StoryPlayer::Play()
{
    _movieChannel = Sound::Play(_movieAudioName, nullptr, -1, 1);
    if (_slideShow) {
        _slideShow->ContinueAnimation(_slideShowConfig, _cueListener, kSlideShowStart, 1);
    }
    if (_flashMovie) {
        _flashMovie->Show();
        _flashMovie->FlashPlay();
    }
    _onStage = true;
    if (_movieFrameA) {
        _movieFrameA->SetCast(_cast);
        _movieFrameA->ContinueAnimation(_movieConfig, nullptr, kFrameAStart, 1);
        _movieFrameA->UseTransparency(false);
    }
    if (_movieFrameB) {
        _movieFrameB->SetCast(_cast);
        _movieFrameB->ContinueAnimation(_movieConfig, nullptr, kFrameBStart, 1);
    }
    if (_skipButton) {
        _skipButton->SetCast(_cast);
        _skipButton->Hide();
        _skipButton->ContinueAnimation(_movieConfig, nullptr, kSkipButtonStart, 1);
    }
    for (size_t i = 0; i < _movieTexts.size(); ++i) {
        _movieTexts[i]->ContinueAnimation(_movieConfig, nullptr, kTextStart + kTextStep * int(i), 1);
    }
}

void StoryPlayer::Skip()
{
    if (_movieChannel >= 0) {
        Channel::FadeOutChannel(_movieChannel, kFadeMs);
        _movieChannel = -1;
    }
    if (!_movieConfig) {
        return;
    }
    if (_skipButton && _skipButton->IsVisible()) {
        _skipButton->ContinueAnimation(_movieConfig, nullptr, kSkipButtonSkip, 1);
    } else if (_skipButton) {
        // Skipped before it came up: it stays away.
        _skipButton->StopAnimation();
        _skipButton->Hide();
    }
    if (_movieFrameA) {
        _movieFrameA->ContinueAnimation(_movieConfig, nullptr, kFrameASkip, 1);
    }
    for (size_t i = 0; i < _movieTexts.size(); ++i) {
        _movieTexts[i]->ContinueAnimation(_movieConfig, nullptr, kTextSkip + kTextStep * int(i), 1);
    }
}

bool StoryPlayer::CuePoint(CastMember* member, int point)
{
    if (!member || member != _slideShow) {
        return false;
    }
    if (point == kCueShowImage) {
        const wstring16 image = _slideShowConfig->Value(u"Defines", u"CHANGE_TO_IMAGE", u"NoDefault");
        if (!image.empty()) {
            _slideShow->SetImageResource(image);
        }
    } else if (point == kCueCopySlide) {
        CopySlide();
    }
    return true;
}

void StoryPlayer::CopySlide()
{
    // The copy lies under the show, which can then change its picture and
    // fade the new one in over the old.
    const wstring16& key = _slideShow->GetImageResourceKey();
    if (!_slideOverlay) {
        _slideOverlay = new CastMemberImage(_slideShow->GetCast(), key, _slideShow->GetX(), _slideShow->GetY(),
                                            _slideShow->GetPriority() + 1, false);
        _slideOverlay->Show();
        _slideOverlay->DeleteOnRemovedFromCast(true);
        _slideOverlay->SetRemoveListener(this);
    } else {
        _slideOverlay->SetImageResource(key);
    }
}

void StoryPlayer::SkipClicked()
{
    _takesSkip = false;
    if (_skipButton) {
        _skipButton->SetEnabled(false);
    }
    _script->ChangeState(kSkip);
}

bool StoryPlayer::PressSkip()
{
    if (_skipButton && _skipButton->IsVisible() && !_skipButton->FadingOut()) {
        _skipButton->Clicked(nullptr, 0);
        return true;
    }
    if (!_takesSkip) {
        return false;
    }
    SkipClicked();
    return true;
}

void StoryPlayer::DeleteMembers()
{
    // Each leaves its cast, which deletes it at the end of the frame. One
    // without a cast has either left already, and is deleted by its cast
    // then, or never joined one, and is deleted now.
    _takesSkip = false;
    const bool onStage = _onStage;
    auto drop = [onStage](auto*& held, bool joinsAtPlay) {
        if (held) {
            held->SetRemoveListener(nullptr);
            if (Cast* cast = held->GetCast()) {
                cast->SafeDelete(held);
            } else if (joinsAtPlay && !onStage) {
                delete held;
            }
            held = nullptr;
        }
    };
    drop(_movieFrameA, true);
    drop(_movieFrameB, true);
    drop(_skipButton, true);
    drop(_slideOverlay, false);
    drop(_slideShow, false);
    drop(_flashMovie, false);
    for (CastMemberTextImage*& text : _movieTexts) {
        drop(text, false);
    }
    _movieTexts.clear();
}
