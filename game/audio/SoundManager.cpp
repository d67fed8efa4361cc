/*
 * Routes music to one audio channel and effects to one of two, with the player's switches applied
 * as channel mutes. Awake claims the shared instance, then Start applies the stored switches
 * before the background music begins. Each accepted effect runs as its own routine that raises its
 * record's count, plays, waits and lowers the count again. Pause and resume check the music state
 * first, so either does nothing in the wrong state.
 */
#include "game/audio/SoundManager.h"

#include <cassert>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"

namespace game {

namespace {
// A copy stops counting against the limit before it ends: its fading tail may overlap the next.
constexpr double kCountedShareOfClip = 0.7;

// A record without a clip has length 0, so its play is counted only through a zero wait.
double LengthOf(const Sound& sound) {
    return sound.clip != nullptr ? static_cast<double>(sound.clip->length) : 0.0;
}
}  // namespace

engine::Ref<SoundManager> SoundManager::Instance;
engine::Event<bool> SoundManager::MusicStatusChanged;
engine::Event<bool> SoundManager::SoundStatusChanged;

void SoundManager::Awake() {
    if (Instance && Instance.get() != this) {
        scene().DestroyImmediate(gameObject());
        return;
    }
    Instance = this;
}

void SoundManager::Start() {
    // Writing back what is stored sets the mutes to match it; nothing changes, so no event.
    SetMusicOn(!IsMusicOff());
    SetSoundOn(!IsSoundOff());
    // Comes after the mutes, so with music switched off the track runs silently and still counts
    // as Playing.
    PlayMusic(background, true);
}

void SoundManager::PlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume,
                             float maxVolumeScale) {
    StartCoroutine(CRPlaySound(sound, isSpecialSound, autoScaleVolume, maxVolumeScale));
}

// The routine keeps `sound` by reference across its wait, so the record must outlive it.
engine::Routine SoundManager::CRPlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume,
                                          float maxVolumeScale) {
    if (sound.simultaneousPlayCount >= maxSimultaneousSounds) {
        co_return;
    }
    ++sound.simultaneousPlayCount;
    float volumeScale = maxVolumeScale;
    if (autoScaleVolume && sound.simultaneousPlayCount >= 1) {
        // The count already includes this play: from a scale of 1.0 the first copy gets 1.0, the
        // second 0.5, the third about 0.33.
        volumeScale = maxVolumeScale / static_cast<float>(sound.simultaneousPlayCount);
    }
    if (sound.clip != nullptr) {
        EffectChannel(isSpecialSound).PlayOneShot(*sound.clip, volumeScale);
    }
    // A 0.35 s clip, for instance, stays counted for 0.245 s.
    co_await engine::WaitForSeconds{kCountedShareOfClip * LengthOf(sound)};
    --sound.simultaneousPlayCount;
}

void SoundManager::PlayMusic(Sound& music, bool loop) {
    engine::AudioSource& channel = MusicChannel();
    channel.SetClip(music.clip);
    channel.SetLoop(loop);
    channel.Play();
    musicState = PlayingState::Playing;
}

void SoundManager::PauseMusic() {
    // Stopped music must not become Paused, or a later resume would mark it Playing.
    if (musicState != PlayingState::Playing) {
        return;
    }
    MusicChannel().Pause();
    musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
    if (musicState != PlayingState::Paused) {
        return;
    }
    MusicChannel().UnPause();
    musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
    MusicChannel().Stop();
    musicState = PlayingState::Stopped;
}

bool SoundManager::IsMusicOff() const {
    return engine().prefs().GetInt(kMusicPreferenceKey, 1) == 0;
}

void SoundManager::SetMusicOn(bool isOn) {
    const bool changed = StoreSwitch(kMusicPreferenceKey, isOn);
    MusicChannel().SetMute(!isOn);
    // Raised last, so handlers find the switch stored and the mute applied.
    if (changed) {
        MusicStatusChanged.Raise(isOn);
    }
}

void SoundManager::ToggleMusic() {
    if (IsMusicOff()) {
        SetMusicOn(true);
        ResumeMusic();  // does nothing unless the music was paused
        return;
    }
    SetMusicOn(false);
    PauseMusic();  // does nothing unless the music was playing
}

bool SoundManager::IsSoundOff() const {
    return engine().prefs().GetInt(kSoundPreferenceKey, 1) == 0;
}

void SoundManager::SetSoundOn(bool isOn) {
    const bool changed = StoreSwitch(kSoundPreferenceKey, isOn);
    // Passing false picks the ordinary channel; the special one is muted separately when there is
    // one.
    EffectChannel(false).SetMute(!isOn);
    if (specialSfxSource != nullptr) {
        specialSfxSource->SetMute(!isOn);
    }
    if (changed) {
        SoundStatusChanged.Raise(isOn);
    }
}

void SoundManager::ToggleSound() {
    SetSoundOn(IsSoundOff());
}

engine::AudioSource& SoundManager::MusicChannel() const {
    assert(bgmSource != nullptr && "the scene must give the sound manager a music channel");
    return *bgmSource;
}

engine::AudioSource& SoundManager::EffectChannel(bool isSpecialSound) const {
    if (isSpecialSound && specialSfxSource != nullptr) {
        return *specialSfxSource;
    }
    assert(sfxSource != nullptr && "the scene must give the sound manager an effects channel");
    return *sfxSource;
}

bool SoundManager::StoreSwitch(std::string_view key, bool isOn) const {
    engine::PreferenceStore& prefs = engine().prefs();
    // Read before the write. A missing key reads as 1, so a first store of off is a change and a
    // first store of on is not.
    const int previous = prefs.GetInt(key, 1);
    const int value = isOn ? 1 : 0;
    prefs.SetInt(key, value);
    return previous != value;
}

}  // namespace game
