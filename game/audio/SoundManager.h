#pragma once
// Plays the background music and the sound effects, and keeps the player's two switches (music
// on or off, effects on or off) in the preference store. The switches mute channels rather than
// refuse to play, so the music keeps its place and effects keep counting while silent.
//
// Each Sound record counts how many of its plays still sound; past maxSimultaneousSounds a
// request is dropped, and overlapping copies play quieter the more of them there are.
//
// One lives in the game scene and is rebuilt with it. If a second one appears while the first
// is alive, the newcomer removes its own object: the older one keeps the music going.

#include <string_view>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/audio/PlayingState.h"
#include "game/audio/Sound.h"

namespace game {

class SoundManager : public engine::Component {
  public:
    using MusicStatusChangedHandler = engine::Event<bool>::Operation;
    using SoundStatusChangedHandler = engine::Event<bool>::Operation;

    // Stored as 1 for on, 0 for off; missing means on.
    static constexpr std::string_view kMusicPreferenceKey = "MusicPreference";
    static constexpr std::string_view kSoundPreferenceKey = "SoundPreference";

    static engine::Ref<SoundManager> Instance;
    // Raised with the new value whenever a stored switch changes.
    static engine::Event<bool> MusicStatusChanged;
    static engine::Event<bool> SoundStatusChanged;

    int maxSimultaneousSounds = 7;

    Sound background;
    Sound button;
    Sound gameOver;
    Sound audioClipScore;  // tiles merging
    Sound audioClipCol;    // each step of the falling tile
    Sound coin;
    Sound tick;
    Sound unlock;

    // Set by the scene; effects marked special fall back to sfxSource when there is no special one.
    engine::AudioSource* bgmSource = nullptr;
    engine::AudioSource* sfxSource = nullptr;
    engine::AudioSource* specialSfxSource = nullptr;

    PlayingState musicState = PlayingState::Stopped;

    // Starts CRPlaySound; its part up to the wait runs before this returns.
    void PlaySound(Sound& sound, bool isSpecialSound = false, bool autoScaleVolume = true,
                   float maxVolumeScale = 1.0f);
    // Plays `music` from its beginning on the music channel.
    void PlayMusic(Sound& music, bool loop = true);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();

    bool IsMusicOff() const;
    void SetMusicOn(bool isOn);
    // Also pauses or resumes the music; music that was stopped stays stopped.
    void ToggleMusic();

    bool IsSoundOff() const;
    void SetSoundOn(bool isOn);
    void ToggleSound();

    // Plays one copy of `sound` and keeps it counted for 70% of the clip's length.
    engine::Routine CRPlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume,
                                float maxVolumeScale);

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::AudioSource& MusicChannel() const;
    engine::AudioSource& EffectChannel(bool isSpecialSound) const;
    // Stores the switch and tells whether the stored value changed.
    bool StoreSwitch(std::string_view key, bool isOn) const;
};

}  // namespace game
