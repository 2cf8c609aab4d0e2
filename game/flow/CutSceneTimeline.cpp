// The timed parts of a cut scene: the voice-over, whose stop points make the
// talking figure move while it speaks, the movie's stop-and-play rhythm, and
// the text timeline that changes the lines of one text object in steps.
#include "core/Channel.h"
#include "core/ConfigFile.h"
#include "core/Pt.h"
#include "core/Sound.h"
#include "flow/CutScene.h"
#include "flow/CutSceneObject.h"
#include "stage/CastMemberFlash.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Resources.h"

bool CutScene::StartVoiceOver()
{
    // A voice that plays no more is not told of (its end would move a later
    // scene on); a new one replaces it.
    if (_voiceFile.empty()) {
        return false;
    }
    Channel::DetachCueListener(this);
    delete _voice;
    _voice = Sound::LoadSound(_voiceFile, false);
    _voice->SetVolume(kVoiceVolume);
    // Its end calls ChangeStateSound with the state after the voice.
    _voiceChannel = Sound::Play(_voice, 0, this, kAfterVoice, CfgInt(u"globals", u"VoiceDelayBefore", 1));
    _voiceStart = GetCurTime();
    _stopPhase = 1;
    _stopIndex = 1;
    // Without a channel (no audio) nobody would ever hear of its end.
    return _voiceChannel >= 0;
}

void CutScene::DoScript()
{
    CastMemberImage::DoScript();
    if (_talker) {
        FollowStopPoints();
    }
}

void CutScene::FollowStopPoints()
{
    const long long elapsed = static_cast<long long>(GetCurTime()) - static_cast<long long>(_voiceStart);
    switch (_stopPhase) {
    case 1: {
        // The stop points of scene s are numbered from (s - 1) x 100 + 1.
        const wstring16 key = Debug::SPN(u"L", _stopIndex + (PlayingScene() - 1) * 100);
        const Pt stop = _config->ValueAsPoint(Debug::SPN(u"VO_STOP_", _textSet), key, Pt(-1, -1));
        _stopStart = stop.x;
        _stopEnd = stop.y;
        ++_stopIndex;
        _stopPhase = _stopStart == -1 ? 4 : 2;
        break;
    }
    case 2:
        if (elapsed > _stopStart && elapsed < _stopEnd) {
            _talker->ChangeState(_talkerBase + 40, 10);
            _stopPhase = 3;
        } else if (elapsed >= _stopEnd) {
            // The whole stop fell between two frames: it is passed over, so
            // that the later ones still come.
            _stopPhase = 1;
        }
        break;
    case 3:
        if (elapsed > _stopEnd) {
            _talker->ChangeState(_talkerBase + 11);
            _stopPhase = 1;
        }
        break;
    default:
        break;
    }
}

void CutScene::DoTimelineState(int state)
{
    const wstring16 section = TextSetSection();
    switch (state) {
    case kFlashStop:
        if (_flash) {
            _flash->FlashStop();
        }
        ChangeState(kFlashPlay, kFlashPauseMs);
        break;
    case kFlashPlay:
        if (_flash) {
            _flash->FlashPlay();
        }
        ChangeState(kFlashStop, kFlashPauseMs);
        break;
    case kTimelineStart:
        if (_flash) {
            _flash->FlashRewind();
            if (!_flash->FlashIsPlaying()) {
                _flash->FlashPlay();
            }
        }
        _delayIndex = 1;
        DoTimelineState(kTimelineWait);
        break;
    case kTimelineWait:
        ChangeState(kTimelineOut, CfgInt(section, Debug::SPN(u"Delay", _delayIndex), 2000));
        ++_delayIndex;
        break;
    case kTimelineOut: {
        const int d = CfgInt(section, u"DelayText", -1);
        CutSceneObject* object = ObjectByNumber(d);
        if (d > 0 && object && object->member) {
            object->member->ChangeState(d * 100 + 40);
            ChangeState(kTimelineIn, 600);
        }
        break;
    }
    case kTimelineIn: {
        const int d = CfgInt(section, u"DelayText", -1);
        CutSceneObject* object = ObjectByNumber(d);
        if (!object || !object->member) {
            break;
        }
        const wstring16 line = Resources::GetString(CfgText(section, object->name, u"") +
                                                    Debug::SPN(u"T", _delayIndex));
        // A missing line ends the timeline: nothing more is asked for.
        if (line.empty()) {
            break;
        }
        if (auto* text = dynamic_cast<CastMemberTextImage*>(object->member)) {
            text->SetText(line, true);
        }
        object->member->ChangeState(d * 100 + 10);
        ChangeState(kTimelineWait, 10);
        break;
    }
    default:
        break;
    }
}
