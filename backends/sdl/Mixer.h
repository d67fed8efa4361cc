#pragma once
// Mixes the game's sound channels into one interleaved stereo float buffer. It knows nothing of
// SDL: the device runs Mix from its sound callback and changes the channels only while that
// callback is held off, so one thread at a time is in here. Mix allocates nothing: each channel
// reserves room for its one-shots up front.
//
// A channel has its own clip (played, paused, looped) and, on top of it, one-shots that end by
// themselves. Muting silences a channel without stopping it: its clip and one-shots go on
// advancing, so switching sound back on finds the music where it would have been.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace sdl {

class Mixer {
  public:
    // Mono 16-bit samples at the device's rate, as the sound files hold them (half the memory
    // of floats), shared by every channel and one-shot playing them.
    using Sample = std::int16_t;
    // A clip's samples: held in memory (the effects), or read from their file a piece at a time
    // as they play (the music, which would otherwise keep a megabyte for the whole run). Only
    // mixing reads them, one thread at a time.
    class ClipData {
      public:
        virtual ~ClipData() = default;
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        // Up to `count` samples from `position` on (fewer where a piece read from the file
        // ends), valid until the next call; empty only where they cannot be read.
        virtual std::span<const Sample> Read(std::size_t position, std::size_t count) const = 0;

      protected:
        explicit ClipData(std::size_t size) : size_(size) {}

      private:
        std::size_t size_;
    };
    using Clip = std::shared_ptr<const ClipData>;
    // A clip held whole in memory.
    static Clip Hold(std::vector<Sample> samples);
    static constexpr float kFullScale = 32768.0f;  // a sample of this size is 1
    using ChannelId = std::size_t;
    enum class State { Stopped, Playing, Paused };

    // A one-shot past this many on one channel pushes out the oldest.
    static constexpr std::size_t kMaxVoicesPerChannel = 32;

    ChannelId AddChannel();
    void RemoveChannel(ChannelId channel);

    // A new clip plays from its beginning; the state stays. A null clip plays nothing.
    void SetClip(ChannelId channel, Clip clip);
    void SetLoop(ChannelId channel, bool loop);
    void SetVolume(ChannelId channel, float volume);
    void SetMute(ChannelId channel, bool mute);
    void Play(ChannelId channel);   // the clip from its beginning
    void Pause(ChannelId channel);  // keeps the position
    void UnPause(ChannelId channel);
    void Stop(ChannelId channel);  // the clip and every one-shot
    // Plays `clip` once on top, at the channel's volume × volumeScale.
    void PlayOneShot(ChannelId channel, Clip clip, float volumeScale);

    State state(ChannelId channel) const;
    bool mute(ChannelId channel) const;
    std::size_t position(ChannelId channel) const;    // frames into the channel's clip
    std::size_t voiceCount(ChannelId channel) const;  // one-shots still sounding

    // Writes `frames` stereo frames (left, right, left, …) to `out`, each sample within [-1, 1].
    void Mix(float* out, std::size_t frames);
    // Moves every clip and one-shot on by `frames`, as mixing them would, without a sound: the
    // time the device was stopped for silence still passes for the muted music.
    void Skip(std::size_t frames);
    // How many frames from now something can still be heard: 0 when nothing can (every channel
    // stopped, muted or at volume 0), kForever while a looping clip sounds.
    static constexpr std::size_t kForever = static_cast<std::size_t>(-1);
    std::size_t AudibleFrames() const;

  private:
    struct Voice {
        Clip clip;
        float volumeScale = 1;
        std::size_t position = 0;
    };
    struct Channel {
        bool inUse = false;
        Clip clip;
        bool loop = false;
        float volume = 1;
        bool mute = false;
        State state = State::Stopped;
        std::size_t position = 0;
        std::vector<Voice> voices;
    };

    Channel& At(ChannelId channel);
    const Channel& At(ChannelId channel) const;
    static void MixChannel(Channel& channel, float* out, std::size_t frames);
    static void MixOwnClip(Channel& channel, float gain, float* out, std::size_t frames);

    std::vector<Channel> channels_;
};

}  // namespace sdl
