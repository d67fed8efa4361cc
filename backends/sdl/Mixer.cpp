/*
 * Keeps sound channels in reusable slots and turns them into sound by adding. Mix clears the
 * buffer, lets each channel in use add its own clip and then its one-shots through AddSamples, and
 * clamps the sum at the end. Skip moves the same positions by arithmetic alone, so its rules for
 * looping, stopping and dropping finished one-shots have to match those of the mixing path. A
 * position must stay at or below its clip's size, because the remaining length is found by
 * unsigned subtraction.
 */
#include "backends/sdl/Mixer.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace sdl {

namespace {

class HeldClip : public Mixer::ClipData {
  public:
    // The base class is initialised first, so the size is taken before the vector is moved from.
    explicit HeldClip(std::vector<Mixer::Sample> samples)
        : ClipData(samples.size()), samples_(std::move(samples)) {}
    std::span<const Mixer::Sample> Read(std::size_t position, std::size_t count) const override {
        return std::span<const Mixer::Sample>(samples_).subspan(position, count);
    }

  private:
    std::vector<Mixer::Sample> samples_;
};

// Adds samples from `position` on, at `gain`, to both sides of `out` until the clip or the buffer
// ends, and tells how many frames that was. At gain 0 it only counts, which is how a muted
// channel keeps its place. Samples that cannot be read sound as silence, in their time.
std::size_t AddSamples(const Mixer::ClipData& clip, std::size_t position, float gain, float* out,
                       std::size_t frames) {
    // With 1000 samples, position 900 and 256 frames asked for, 100 are mixed.
    const std::size_t count = std::min(frames, clip.size() - position);
    if (gain == 0.0f) {
        return count;
    }
    const float scale = gain / Mixer::kFullScale;
    std::size_t done = 0;
    while (done < count) {
        const std::span<const Mixer::Sample> piece = clip.Read(position + done, count - done);
        if (piece.empty()) {
            break;
        }
        float* to = out + 2 * done;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const float s = static_cast<float>(piece[i]) * scale;
            to[2 * i] += s;
            to[2 * i + 1] += s;
        }
        done += piece.size();
    }
    return count;
}

}  // namespace

Mixer::Clip Mixer::Hold(std::vector<Sample> samples) {
    return std::make_shared<const HeldClip>(std::move(samples));
}

// Ids are indexes into channels_, so they outlast the vector's growth, and a removed channel's id
// is given out again.
Mixer::ChannelId Mixer::AddChannel() {
    auto free =
        std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.inUse; });
    if (free == channels_.end()) {
        channels_.emplace_back();
        free = channels_.end() - 1;
        free->voices.reserve(kMaxVoicesPerChannel);
    }
    free->inUse = true;
    return static_cast<ChannelId>(free - channels_.begin());
}

void Mixer::RemoveChannel(ChannelId channel) {
    Channel& c = At(channel);
    // Taken out before the reset, since assigning a fresh Channel would replace the reserved
    // buffer with an empty one.
    std::vector<Voice> voices = std::move(c.voices);
    voices.clear();
    c = Channel{};
    c.voices = std::move(voices);  // the room stays reserved for the next channel in this slot
}

void Mixer::SetClip(ChannelId channel, Clip clip) {
    Channel& c = At(channel);
    c.clip = std::move(clip);
    // The old position could lie past the end of a shorter clip.
    c.position = 0;
}

void Mixer::SetLoop(ChannelId channel, bool loop) {
    At(channel).loop = loop;
}

void Mixer::SetVolume(ChannelId channel, float volume) {
    assert(volume >= 0 && "a channel's volume is never negative");
    At(channel).volume = volume;
}

void Mixer::SetMute(ChannelId channel, bool mute) {
    At(channel).mute = mute;
}

void Mixer::Play(ChannelId channel) {
    Channel& c = At(channel);
    c.state = State::Playing;
    c.position = 0;
}

// Acts only on a playing clip, so UnPause cannot start one that was stopped; the one-shots keep
// sounding.
void Mixer::Pause(ChannelId channel) {
    Channel& c = At(channel);
    if (c.state == State::Playing) {
        c.state = State::Paused;
    }
}

void Mixer::UnPause(ChannelId channel) {
    Channel& c = At(channel);
    if (c.state == State::Paused) {
        c.state = State::Playing;
    }
}

void Mixer::Stop(ChannelId channel) {
    Channel& c = At(channel);
    c.state = State::Stopped;
    c.position = 0;
    c.voices.clear();
}

void Mixer::PlayOneShot(ChannelId channel, Clip clip, float volumeScale) {
    assert(clip && "a one-shot needs samples");
    Channel& c = At(channel);
    // Voices are kept oldest first. Making room before the push keeps the count within the
    // reserved 32, so push_back need not allocate.
    if (c.voices.size() == kMaxVoicesPerChannel) {
        c.voices.erase(c.voices.begin());
    }
    c.voices.push_back({std::move(clip), volumeScale, 0});
}

Mixer::State Mixer::state(ChannelId channel) const {
    return At(channel).state;
}

bool Mixer::mute(ChannelId channel) const {
    return At(channel).mute;
}

std::size_t Mixer::position(ChannelId channel) const {
    return At(channel).position;
}

std::size_t Mixer::voiceCount(ChannelId channel) const {
    return At(channel).voices.size();
}

void Mixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (Channel& channel : channels_) {
        if (channel.inUse) {
            MixChannel(channel, out, frames);
        }
    }
    // Clamped only after all channels are in: 0.8 + 0.7 - 0.6 gives 0.9, where clamping at each
    // step would give 0.4.
    std::for_each(out, out + 2 * frames, [](float& s) { s = std::clamp(s, -1.0f, 1.0f); });
}

void Mixer::Skip(std::size_t frames) {
    for (Channel& channel : channels_) {
        if (!channel.inUse) {
            continue;
        }
        if (channel.state == State::Playing && channel.clip) {
            const std::size_t size = channel.clip->size();
            if (channel.loop && size > 0) {
                // Reducing `frames` first keeps the sum small: at 900 of 1000, skipping 2300 gives
                // (900 + 300) % 1000 = 200.
                channel.position = (channel.position + frames % size) % size;
            } else if (size == 0 || channel.position + frames >= size) {
                channel.position = 0;
                // A looping clip gets here only when it is empty, and goes on playing as it does
                // in MixOwnClip.
                channel.state = channel.loop ? channel.state : State::Stopped;
            } else {
                channel.position += frames;
            }
        }
        for (Voice& voice : channel.voices) {
            voice.position = std::min(voice.clip->size(), voice.position + frames);
        }
        std::erase_if(channel.voices, [](const Voice& v) { return v.position >= v.clip->size(); });
    }
}

std::size_t Mixer::AudibleFrames() const {
    std::size_t longest = 0;
    for (const Channel& channel : channels_) {
        if (!channel.inUse || channel.mute || channel.volume <= 0) {
            continue;
        }
        // An empty looping clip is left out, or it would count as sounding for ever.
        if (channel.state == State::Playing && channel.clip && !channel.clip->empty()) {
            if (channel.loop) {
                return kForever;
            }
            longest = std::max(longest, channel.clip->size() - channel.position);
        }
        // One-shots count even while the channel's clip is paused or stopped; with 300 frames of
        // clip and 500 of one-shot left, the answer is 500.
        for (const Voice& voice : channel.voices) {
            if (voice.volumeScale > 0) {
                longest = std::max(longest, voice.clip->size() - voice.position);
            }
        }
    }
    return longest;
}

void Mixer::MixChannel(Channel& channel, float* out, std::size_t frames) {
    const float gain = channel.mute ? 0.0f : channel.volume;
    if (channel.state == State::Playing && channel.clip) {
        MixOwnClip(channel, gain, out, frames);
    }
    for (Voice& voice : channel.voices) {
        voice.position +=
            AddSamples(*voice.clip, voice.position, gain * voice.volumeScale, out, frames);
    }
    // The device keeps every clip it loaded, so dropping a finished voice never frees samples here.
    std::erase_if(channel.voices, [](const Voice& v) { return v.position >= v.clip->size(); });
}

void Mixer::MixOwnClip(Channel& channel, float gain, float* out, std::size_t frames) {
    const ClipData& samples = *channel.clip;
    // Without this return, an empty looping clip would never advance `done` and the loop below
    // would not end.
    if (samples.empty()) {
        if (!channel.loop) {
            channel.state = State::Stopped;
        }
        return;
    }
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t count =
            AddSamples(samples, channel.position, gain, out + 2 * done, frames - done);
        channel.position += count;
        done += count;
        if (channel.position < samples.size()) {
            return;
        }
        // At 900 of 1000 with 256 frames wanted, a looping clip gives 100, then 156 from its
        // start. A clip ending exactly with the buffer wraps or stops in this call.
        channel.position = 0;
        if (!channel.loop) {
            channel.state = State::Stopped;
            return;
        }
    }
}

// The id must come from AddChannel and not have been removed since. The reference holds until
// AddChannel next grows the vector.
Mixer::Channel& Mixer::At(ChannelId channel) {
    assert(channel < channels_.size() && channels_[channel].inUse && "no such mixer channel");
    return channels_[channel];
}

const Mixer::Channel& Mixer::At(ChannelId channel) const {
    assert(channel < channels_.size() && channels_[channel].inUse && "no such mixer channel");
    return channels_[channel];
}

}  // namespace sdl
