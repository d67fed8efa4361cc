/*
 * Plays short clips of known samples through sdl::Mixer and compares what it writes, frame by
 * frame, with sums worked out by hand. Each test gets its own mixer with one channel, sets it up,
 * then calls Render, which mixes the next frames and so moves everything playing forward.
 * Successive Render calls continue one another, and where they split is often part of what is
 * tested. A parameterised test compares Skip with Mix on a twin mixer, and the last test follows
 * AudibleFrames through changes of state.
 */
#include "backends/sdl/Mixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using sdl::Mixer;
using testing::FloatEq;
using testing::Pointwise;

// A clip of 16-bit samples that stand exactly for `values` (each a whole number of 1/32768).
Mixer::Clip MakeClip(const std::vector<float>& values) {
    std::vector<Mixer::Sample> samples;
    for (const float v : values) {
        const auto sample = static_cast<Mixer::Sample>(std::lround(v * Mixer::kFullScale));
        // A value that had to be rounded fails here, so a wrong expectation is not mistaken for a
        // mixing error. 0.25 passes, 0.1 would not.
        EXPECT_EQ(static_cast<float>(sample) / Mixer::kFullScale, v) << "not a 16-bit sample";
        samples.push_back(sample);
    }
    return Mixer::Hold(std::move(samples));
}

Mixer::Clip Constant(float value, std::size_t frames) {
    return MakeClip(std::vector<float>(frames, value));
}

// Every step has its own value, so a rendered sample tells which frame of the clip was played.
const std::vector<float> kRamp = {0.0625f, 0.125f, 0.1875f, 0.25f, 0.3125f, 0.375f, 0.4375f, 0.5f};

class MixerTest : public ::testing::Test {
  protected:
    // Mixes `frames` frames into a buffer full of rubbish and gives back the left side, after
    // checking that the right side is the same (every clip is mono, centred).
    std::vector<float> Render(std::size_t frames) {
        // 9 lies outside the clamped range of -1 to 1: a frame that Mix skipped, or added to
        // instead of overwriting, cannot pass for a result.
        std::vector<float> out(2 * frames, 9.0f);
        mixer.Mix(out.data(), frames);
        std::vector<float> left;
        for (std::size_t i = 0; i < frames; ++i) {
            EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
            left.push_back(out[2 * i]);
        }
        return left;
    }

    void PlayRamp(bool loop) {
        mixer.SetClip(channel, MakeClip(kRamp));
        mixer.SetLoop(channel, loop);
        mixer.Play(channel);
    }

    Mixer mixer;
    // Must stay declared after mixer, because members are initialised in that order and this one
    // calls into it.
    Mixer::ChannelId channel = mixer.AddChannel();
};

TEST_F(MixerTest, OneShotsSumAndEndByThemselvesAcrossBuffers) {
    mixer.PlayOneShot(channel, Constant(0.25f, 4), 1);
    mixer.PlayOneShot(channel, Constant(0.5f, 2), 1);

    // Two frames hold both one-shots, 0.25 + 0.5, and the third only the longer one, which has a
    // single frame left for the next buffer.
    EXPECT_THAT(Render(3), Pointwise(FloatEq(), {0.75f, 0.75f, 0.25f}));
    EXPECT_EQ(mixer.voiceCount(channel), 1u);
    EXPECT_THAT(Render(3), Pointwise(FloatEq(), {0.25f, 0.0f, 0.0f}));
    EXPECT_EQ(mixer.voiceCount(channel), 0u);
}

TEST_F(MixerTest, VolumeScalesTheChannelAndTheScaleOnlyItsOneShot) {
    struct Case {
        float volume;
        float scale;
        float expected;  // volume × (own clip 0.5 + one-shot 0.25 × scale)
    };
    // In the last case the scale touches the one-shot alone and the volume both: 0.5 × (0.5 + 0.25
    // × 0.2) = 0.275.
    const Case cases[] = {
        {1, 1, 0.75f}, {0.5f, 1, 0.375f}, {1, 0.5f, 0.625f}, {0.5f, 0.2f, 0.275f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << ", scale " << c.scale);
        Mixer fresh;
        const Mixer::ChannelId id = fresh.AddChannel();
        fresh.SetVolume(id, c.volume);
        fresh.SetClip(id, Constant(0.5f, 4));
        fresh.Play(id);
        fresh.PlayOneShot(id, Constant(0.25f, 4), c.scale);
        std::vector<float> out(2);
        fresh.Mix(out.data(), 1);
        EXPECT_FLOAT_EQ(out[0], c.expected);
    }
}

TEST_F(MixerTest, MutedChannelStaysSilentButKeepsAdvancing) {
    PlayRamp(false);
    mixer.PlayOneShot(channel, Constant(0.25f, 4), 1);
    mixer.SetMute(channel, true);

    EXPECT_THAT(Render(3), Pointwise(FloatEq(), {0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(mixer.position(channel), 3u);
    EXPECT_EQ(mixer.voiceCount(channel), 1u);

    mixer.SetMute(channel, false);
    // Three frames went by in silence, so the ramp goes on at index 3 and the one-shot has its
    // last frame left: 0.25 + 0.25, then the ramp alone.
    EXPECT_THAT(Render(2), Pointwise(FloatEq(), {kRamp[3] + 0.25f, kRamp[4]}));
    EXPECT_EQ(mixer.voiceCount(channel), 0u);
}

TEST_F(MixerTest, PauseKeepsThePositionAndPlayStartsOver) {
    PlayRamp(false);
    EXPECT_THAT(Render(2), Pointwise(FloatEq(), {kRamp[0], kRamp[1]}));

    mixer.Pause(channel);
    EXPECT_EQ(mixer.state(channel), Mixer::State::Paused);
    EXPECT_THAT(Render(3), Pointwise(FloatEq(), {0.0f, 0.0f, 0.0f}));

    mixer.UnPause(channel);
    EXPECT_THAT(Render(2), Pointwise(FloatEq(), {kRamp[2], kRamp[3]}));

    mixer.Play(channel);
    EXPECT_THAT(Render(1), Pointwise(FloatEq(), {kRamp[0]}));
}

TEST_F(MixerTest, UnPauseAndPauseLeaveAStoppedChannelStopped) {
    PlayRamp(false);
    mixer.PlayOneShot(channel, Constant(0.25f, 4), 1);
    mixer.Stop(channel);
    EXPECT_EQ(mixer.voiceCount(channel), 0u) << "stop silences the one-shots too";

    // If Pause turned a stopped channel into a paused one, the UnPause after it would set the clip
    // playing again.
    mixer.Pause(channel);
    mixer.UnPause(channel);
    EXPECT_EQ(mixer.state(channel), Mixer::State::Stopped);
    EXPECT_THAT(Render(2), Pointwise(FloatEq(), {0.0f, 0.0f}));
}

TEST_F(MixerTest, LoopingClipWrapsAcrossBuffers) {
    mixer.SetClip(channel, MakeClip({0.125f, 0.25f, 0.375f}));
    mixer.SetLoop(channel, true);
    mixer.Play(channel);

    // Four frames of a three-frame clip end on its first sample, so the next buffer has to begin
    // with the second, 0.25.
    EXPECT_THAT(Render(4), Pointwise(FloatEq(), {0.125f, 0.25f, 0.375f, 0.125f}));
    EXPECT_THAT(Render(6), Pointwise(FloatEq(), {0.25f, 0.375f, 0.125f, 0.25f, 0.375f, 0.125f}));
    EXPECT_EQ(mixer.state(channel), Mixer::State::Playing);
}

TEST_F(MixerTest, ClipWithoutLoopStopsAtItsEnd) {
    mixer.SetClip(channel, MakeClip({0.125f, 0.25f, 0.375f}));
    mixer.Play(channel);

    // The buffer is exactly as long as the clip. The channel must be stopped already after this
    // call, not only once a later one finds nothing left.
    EXPECT_THAT(Render(3), Pointwise(FloatEq(), {0.125f, 0.25f, 0.375f}));
    EXPECT_EQ(mixer.state(channel), Mixer::State::Stopped) << "ending right at a buffer's end";
    EXPECT_THAT(Render(2), Pointwise(FloatEq(), {0.0f, 0.0f}));

    mixer.Play(channel);
    EXPECT_THAT(Render(5), Pointwise(FloatEq(), {0.125f, 0.25f, 0.375f, 0.0f, 0.0f}));
    EXPECT_EQ(mixer.state(channel), Mixer::State::Stopped);
}

TEST_F(MixerTest, MixIsClampedBothWays) {
    const Mixer::ChannelId other = mixer.AddChannel();
    mixer.PlayOneShot(channel, MakeClip({0.75f, -0.75f, 0.25f}), 1);
    mixer.PlayOneShot(other, MakeClip({0.75f, -0.75f, 0.25f}), 1);

    // The channels are summed before clamping: 1.5 becomes 1 and -1.5 becomes -1, while 0.25 +
    // 0.25 is left as it is.
    EXPECT_THAT(Render(3), Pointwise(FloatEq(), {1.0f, -1.0f, 0.5f}));
}

TEST_F(MixerTest, TooManyOneShotsPushOutTheOldest) {
    // Only the first one-shot can be heard. The silent ones after it exceed the limit by one, so a
    // 0.5 in the mix would mean that a newer one had been dropped instead.
    mixer.PlayOneShot(channel, Constant(0.5f, 4), 1);
    for (std::size_t i = 0; i < Mixer::kMaxVoicesPerChannel; ++i) {
        mixer.PlayOneShot(channel, Constant(0.0f, 4), 1);
    }

    EXPECT_EQ(mixer.voiceCount(channel), Mixer::kMaxVoicesPerChannel);
    EXPECT_THAT(Render(1), Pointwise(FloatEq(), {0.0f}));
}

TEST_F(MixerTest, ChannelAddedInAFreedSlotStartsFresh) {
    PlayRamp(true);
    mixer.SetMute(channel, true);
    mixer.SetVolume(channel, 0.5f);
    mixer.PlayOneShot(channel, Constant(0.25f, 4), 1);
    mixer.RemoveChannel(channel);

    const Mixer::ChannelId again = mixer.AddChannel();
    EXPECT_EQ(mixer.state(again), Mixer::State::Stopped);
    EXPECT_FALSE(mixer.mute(again));
    EXPECT_EQ(mixer.voiceCount(again), 0u);
    // A volume left at 0.5 would give 0.125 here, and a ramp or one-shot still playing would add
    // to the sum.
    mixer.PlayOneShot(again, Constant(0.25f, 1), 1);
    EXPECT_THAT(Render(2), Pointwise(FloatEq(), {0.25f, 0.0f})) << "full volume, nothing left over";
}

// Skipping is mixing without a sound: afterwards a twin that mixed the same frames sounds the
// same, for a muted loop, a clip that ends on the way, and one-shots.
struct SkipCase {
    // Becomes part of the test's name, so it may not hold spaces or punctuation.
    const char* name;
    bool loop;
    std::size_t frames;
};

class MixerSkipTest : public MixerTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(MixerSkipTest, SkippingLeavesWhatMixingWould) {
    Mixer twin;
    const Mixer::ChannelId other = twin.AddChannel();
    // The pair holds a pointer, so both real mixers get the same setup although the loop variable
    // is a copy.
    for (auto [m, id] : {std::pair<Mixer*, Mixer::ChannelId>{&mixer, channel}, {&twin, other}}) {
        m->SetClip(id, MakeClip(kRamp));
        m->SetLoop(id, GetParam().loop);
        m->Play(id);
        m->PlayOneShot(id, Constant(0.125f, 5), 1);
        m->SetMute(id, true);
    }
    std::vector<float> scratch(2 * GetParam().frames);
    twin.Mix(scratch.data(), GetParam().frames);
    mixer.Skip(GetParam().frames);
    EXPECT_EQ(mixer.state(channel), twin.state(other));
    EXPECT_EQ(mixer.position(channel), twin.position(other));
    EXPECT_EQ(mixer.voiceCount(channel), twin.voiceCount(other));
    mixer.SetMute(channel, false);
    twin.SetMute(other, false);
    std::vector<float> heard(2 * 8);
    twin.Mix(heard.data(), 8);
    // Render reads only the fixture's own mixer, so the twin's left side is picked out by hand.
    std::vector<float> twinLeft;
    for (std::size_t i = 0; i < 8; ++i) {
        twinLeft.push_back(heard[2 * i]);
    }
    EXPECT_THAT(Render(8), Pointwise(FloatEq(), twinLeft));
}

// The ramp has 8 frames and the one-shot 5. Skipping 21 goes round twice and stops at position 5,
// 9 runs past the end of both, and 3 or 4 leave both playing.
INSTANTIATE_TEST_SUITE_P(Cases, MixerSkipTest,
                         ::testing::Values(SkipCase{"LoopWrapsMoreThanOnce", true, 21},
                                           SkipCase{"LoopPartWay", true, 3},
                                           SkipCase{"ClipEnds", false, 9},
                                           SkipCase{"ClipPartWay", false, 4},
                                           SkipCase{"Nothing", false, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MixerTest, AudibleFramesSaysHowLongSomethingCanBeHeard) {
    EXPECT_EQ(mixer.AudibleFrames(), 0U) << "a stopped channel";
    PlayRamp(false);
    EXPECT_EQ(mixer.AudibleFrames(), kRamp.size());
    Render(3);
    EXPECT_EQ(mixer.AudibleFrames(), kRamp.size() - 3);
    mixer.PlayOneShot(channel, Constant(0.25f, 20), 1);
    // The ramp has 5 frames left and the one-shot 20. They sound together, so the longer one
    // counts and not their sum.
    EXPECT_EQ(mixer.AudibleFrames(), 20U) << "the longer one-shot";
    mixer.SetMute(channel, true);
    EXPECT_EQ(mixer.AudibleFrames(), 0U) << "muted: nothing heard, though it goes on";
    mixer.SetMute(channel, false);
    mixer.SetVolume(channel, 0);
    EXPECT_EQ(mixer.AudibleFrames(), 0U) << "at volume 0";
    // No frame has been mixed since the one-shot began, so with the volume back its 20 frames
    // would count again. The loop set next lifts the answer to kForever.
    mixer.SetVolume(channel, 1);
    mixer.SetLoop(channel, true);
    EXPECT_EQ(mixer.AudibleFrames(), Mixer::kForever) << "a loop sounds until it is stopped";
    mixer.Stop(channel);
    EXPECT_EQ(mixer.AudibleFrames(), 0U);
}

}  // namespace
