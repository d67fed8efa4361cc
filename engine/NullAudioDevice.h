/*
 * Keeps what each channel was told as plain fields that can be read back. The device hands
 * ownership of a new channel to the caller and keeps a raw pointer in live_; the channel's
 * destructor removes it again, so the device must outlive its channels. No clip ever runs out
 * here: a playing channel stays so until Pause or Stop.
 */
#pragma once
// A silent audio device. Its channels remember what they were asked to do, so tests can check
// the sound bookkeeping without a sound card.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine {

class NullAudioDevice;

class NullAudioChannel : public AudioChannel {
  public:
    enum class State { Stopped, Playing, Paused };
    struct OneShot {
        // Holds the name rather than a pointer, so the record does not depend on the clip's
        // lifetime.
        std::string clip;
        float volumeScale;
    };

    NullAudioChannel(std::string name, NullAudioDevice* device)
        : name_(std::move(name)), device_(device) {}
    ~NullAudioChannel() override;

    void SetClip(const AudioClip* clip) override { clip_ = clip; }
    const AudioClip* clip() const override { return clip_; }
    void SetLoop(bool loop) override { loop_ = loop; }
    void SetMute(bool mute) override { mute_ = mute; }
    bool mute() const override { return mute_; }
    void SetVolume(float volume) override { volume_ = volume; }
    // Counts every call, even when already playing or without a clip; UnPause does not add to the
    // count.
    void Play() override {
        state_ = State::Playing;
        ++playCount_;
    }
    void Pause() override {
        // A stopped channel stays stopped, so a later UnPause cannot start it.
        if (state_ == State::Playing) {
            state_ = State::Paused;
        }
    }
    void UnPause() override {
        if (state_ == State::Paused) {
            state_ = State::Playing;
        }
    }
    void Stop() override { state_ = State::Stopped; }
    bool isPlaying() const override { return state_ == State::Playing; }
    // Recorded even when muted, and state_ is untouched, so isPlaying does not report one-shots.
    void PlayOneShot(const AudioClip& clip, float volumeScale) override {
        oneShots_.push_back({clip.name, volumeScale});
    }

    const std::string& name() const { return name_; }
    State state() const { return state_; }
    bool loop() const { return loop_; }
    float volume() const { return volume_; }
    int playCount() const { return playCount_; }
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    void ClearOneShots() { oneShots_.clear(); }

  private:
    std::string name_;
    NullAudioDevice* device_;
    const AudioClip* clip_ = nullptr;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
    State state_ = State::Stopped;
    int playCount_ = 0;
    std::vector<OneShot> oneShots_;
};

class NullAudioDevice : public AudioDevice {
  public:
    std::unique_ptr<AudioChannel> CreateChannel(std::string_view name) override {
        auto channel = std::make_unique<NullAudioChannel>(std::string(name), this);
        live_.push_back(channel.get());
        return channel;
    }
    // The channels alive now, oldest first.
    const std::vector<NullAudioChannel*>& channels() const { return live_; }
    // The newest live channel of that name, or nullptr.
    NullAudioChannel* Find(std::string_view name) const {
        // Names may repeat. With two channels of one name the later is found, and once it is
        // destroyed, the earlier.
        for (auto it = live_.rbegin(); it != live_.rend(); ++it) {
            if ((*it)->name() == name) {
                return *it;
            }
        }
        return nullptr;
    }

  private:
    friend class NullAudioChannel;
    void Forget(NullAudioChannel* channel) { std::erase(live_, channel); }
    std::vector<NullAudioChannel*> live_;
};

// Defined down here because Forget needs the complete device class.
inline NullAudioChannel::~NullAudioChannel() {
    if (device_ != nullptr) {
        device_->Forget(this);
    }
}

}  // namespace engine
