/*
 * Loads a track into a mixer handle and drives SDL_mixer's one music stream through static calls.
 * When a load fails the constructor leaves the handle null and reports it, and Play and FadeIn
 * then refuse to start that object. Commands first ask Usable, which reports a closed device,
 * while the state queries ask Quiet, which stays silent. Both ways of starting a track end in
 * PauseIfBlocked, so a block on sounds holds for music too.
 */
#include "core/Music.h"

#include <SDL/SDL_mixer.h>

#include <exception>

#include "core/Audio.h"
#include "core/File.h"
#include "core/Sound.h"
#include "core/WaveFileCheck.h"

bool Music::_musicOff = false;

Music::Music(const char16* fileName)
{
    wstring16 name = fileName ? fileName : u"";
    // Named before the early returns, because ReportClosed is given this name.
    SetName(u"Music" + name);
    if (_musicOff) {
        return;
    }
    if (!Audio::IsOpen()) {
        Audio::ReportClosed(GetName().c_str());
        return;
    }
    // A damaged WAVE file is refused before the mixer sees it: its reader
    // can spin for ever on sizes that lie.
    const std::string damage = WaveFileCheck::FileProblem(W2C(name.c_str()));
    if (!damage.empty()) {
        Debug log(u"Music");
        log.DebugVar2(0, u"Music could not be loaded: %ls", name.c_str());
        Debug::TellUser(name + u" is damaged: " + S2WS(damage) + u"; it is not played.");
        return;
    }
    // An exception from the load is turned into a null handle, so both kinds of failure share the
    // report below.
    try {
        _music = Mix_LoadMUS(W2C(name.c_str()));
    } catch (const std::exception&) {
        _music = nullptr;
    }
    if (!_music) {
        // Logged whatever this object's own debug flag says, and told to the
        // player: a file of the game is missing or damaged.
        const bool present = File::Present(name);
        Debug log(u"Music");
        log.DebugVar2(0, u"Music could not be loaded: %ls", name.c_str());
        Debug::TellUser(name + (present ? u" could not be read: " + S2WS(Mix_GetError())
                                        : wstring16(u" could not be found.")));
    }
}

Music::~Music()
{
    if (_music) {
        // Freeing the track that is playing halts it, and the mixer first waits for a running
        // fade-out, so this call can block.
        Mix_FreeMusic(_music);
    }
}

// The caller owns the object and has to ask IsValid, since a failed load does not give a null
// pointer.
Music* Music::LoadMusic(const wstring16& fileName)
{
    return new Music(fileName.c_str());
}

int Music::GetType() const
{
    return _music ? static_cast<int>(Mix_GetMusicType(_music)) : 0;
}

bool Music::Quiet()
{
    return _musicOff || !Audio::IsOpen();
}

bool Music::Usable(const char16* what)
{
    if (_musicOff) {
        return false;
    }
    if (!Audio::IsOpen()) {
        Audio::ReportClosed(what);
        return false;
    }
    return true;
}

// Runs after the start call, because starting a track makes the stream active again and would undo
// an earlier pause.
void Music::PauseIfBlocked()
{
    if (Sound::PreventNewSoundsFromPlaying()) {
        Mix_PauseMusic();
    }
}

bool Music::Play(Music* music, int loops)
{
    // Usable comes first, so a closed device is reported even for a null track. A refused call
    // leaves the current music playing.
    if (!Usable(u"Music::Play") || !music || !music->_music) {
        return false;
    }
    // The mixer would wait on this thread for a fading track to finish
    // before starting the next; the new track replaces it at once instead.
    if (Mix_FadingMusic() == MIX_FADING_OUT) {
        Mix_HaltMusic();
    }
    // Three plays become 2 repeats for the mixer, while 0 and -1 pass unchanged.
    bool started = Mix_PlayMusic(music->_music, ToMixerLoops(loops)) == 0;
    PauseIfBlocked();
    return started;
}

bool Music::FadeIn(Music* music, int fadeMs, int loops, double position)
{
    if (!Usable(u"Music::FadeIn")) {
        return false;
    }
    // Halting comes before the track is tested, so unlike Play, a null or unloaded track here
    // still silences the current one.
    Mix_HaltMusic();
    if (!music || !music->_music) {
        return false;
    }
    bool started = Mix_FadeInMusicPos(music->_music, ToMixerLoops(loops), fadeMs, position) == 0;
    PauseIfBlocked();
    return started;
}

void Music::FadeOut(int ms)
{
    if (Usable(u"Music::FadeOut")) {
        Mix_FadeOutMusic(ms);
    }
}

void Music::Stop()
{
    if (Usable(u"Music::Stop")) {
        Mix_HaltMusic();
    }
}

void Music::Pause()
{
    if (Usable(u"Music::Pause")) {
        Mix_PauseMusic();
    }
}

void Music::Resume()
{
    if (Usable(u"Music::Resume")) {
        Mix_ResumeMusic();
    }
}

void Music::Rewind()
{
    if (Usable(u"Music::Rewind")) {
        Mix_RewindMusic();
    }
}

void Music::SetVolume(int volume)
{
    if (Usable(u"Music::SetVolume")) {
        Mix_VolumeMusic(volume);
    }
}

int Music::GetVolume()
{
    // A volume of -1 only asks the mixer and changes nothing.
    return Quiet() ? 0 : Mix_VolumeMusic(-1);
}

bool Music::IsPlaying()
{
    // The mixer counts a paused track as playing, so this and IsPaused can both be true.
    return !Quiet() && Mix_PlayingMusic() == 1;
}

bool Music::IsPaused()
{
    return !Quiet() && Mix_PausedMusic() == 1;
}

bool Music::IsFading()
{
    return !Quiet() && Mix_FadingMusic() != MIX_NO_FADING;
}

bool Music::IsFadingOut()
{
    return !Quiet() && Mix_FadingMusic() == MIX_FADING_OUT;
}

bool Music::IsFadingIn()
{
    return !Quiet() && Mix_FadingMusic() == MIX_FADING_IN;
}
