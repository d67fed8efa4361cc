#pragma once
// The audio channel interface the game plays through. A backend supplies the device; the
// headless one is silent but still knows every clip's length, because the sound bookkeeping
// waits on it.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
};

class AudioChannel {
  public:
    virtual ~AudioChannel() = default;
    virtual void SetClip(const AudioClip* clip) = 0;
    virtual const AudioClip* clip() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual void SetMute(bool mute) = 0;
    virtual bool mute() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void Play() = 0;  // the channel's own clip, from its beginning
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual void Stop() = 0;
    virtual bool isPlaying() const = 0;
    // Plays a clip once on top of whatever the channel plays, at volume × volumeScale.
    virtual void PlayOneShot(const AudioClip& clip, float volumeScale) = 0;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual std::unique_ptr<AudioChannel> CreateChannel(std::string_view name) = 0;
};

}  // namespace engine
