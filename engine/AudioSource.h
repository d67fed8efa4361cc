#pragma once
// An audio output channel placed in the scene. It opens its channel on the engine's audio
// device when it is created and closes it with the scene.

#include <cassert>
#include <memory>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {

class AudioSource : public Component {
  public:
    float volume = 1;  // the channel's base volume, set in the scene

    AudioChannel& channel() {
        assert(channel_ && "an audio source is used before its creation call");
        return *channel_;
    }

    void SetClip(const AudioClip* clip) { channel().SetClip(clip); }
    const AudioClip* clip() { return channel().clip(); }
    void SetLoop(bool loop) { channel().SetLoop(loop); }
    void SetMute(bool mute) { channel().SetMute(mute); }
    bool mute() { return channel().mute(); }
    void Play() { channel().Play(); }
    void Pause() { channel().Pause(); }
    void UnPause() { channel().UnPause(); }
    void Stop() { channel().Stop(); }
    bool isPlaying() { return channel().isPlaying(); }
    void PlayOneShot(const AudioClip& clip, float volumeScale) {
        channel().PlayOneShot(clip, volumeScale);
    }

  protected:
    void Awake() override {
        channel_ = engine().audio().CreateChannel(name());
        channel_->SetVolume(volume);
    }
    void OnDestroy() override {
        if (channel_) {
            channel_->Stop();
        }
    }

  private:
    std::unique_ptr<AudioChannel> channel_;
};

}  // namespace engine
