/*
 * Runs the SDL audio device without a sound card and judges it by what can be read back: channel
 * state, the number of log lines and whether the output is running. Each test names an SDL driver
 * in the environment, builds a device on the fixture's quiet log, and makes channels before or
 * after `Open`. The cases cover a machine without sound, state set before opening, clips that
 * load, clips that cannot, and closing the output during silence. The driver must be chosen before
 * `Open`, because SDL reads the variable when its audio starts.
 */
#include "backends/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "game/audio/SoundClips.h"

namespace {

// Picks SDL's audio driver for one test and puts back what was there before. There is no sound
// card here: "dummy" is SDL's silent driver that still runs the callback, and a driver name SDL
// does not know stands for a machine without any sound device.
class SdlAudioDeviceTest : public ::testing::Test {
  protected:
    // The environment belongs to the whole process, so a driver left here would reach later tests.
    // A variable that was unset is removed again, since unset and empty are different states.
    void TearDown() override {
        if (saved_) {
            setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

    void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }

    // Tests compare the address of this clip with what `clip()` returns, so looking up one name
    // twice has to give the same object.
    static const engine::AudioClip& Clip(const char* name) {
        const engine::AudioClip* clip = game::FindSoundClip(name);
        EXPECT_NE(clip, nullptr) << name;
        return *clip;
    }

    // Each test gets a new fixture and so an empty log, which lets the tests expect exact line
    // counts.
    engine::Log log = Quiet();

  private:
    static engine::Log Quiet() {
        engine::Log quiet;
        quiet.SetEcho(false);
        return quiet;
    }
    static std::optional<std::string> Saved() {
        const char* value = std::getenv("SDL_AUDIODRIVER");
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    // Read while the fixture is constructed, before a test body can call `UseDriver`; `nullopt`
    // records that the variable was not set.
    std::optional<std::string> saved_ = Saved();
};

TEST_F(SdlAudioDeviceTest, WithoutASoundDeviceItSaysSoOnceAndChannelsKeepTheirState) {
    UseDriver("no-such-sound-driver");
    sdl::SdlAudioDevice device(log, GEEZ_SOUND_DIR);
    std::unique_ptr<engine::AudioChannel> music = device.CreateChannel("Music");

    EXPECT_FALSE(device.Open());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("no sound device"), 1u);
    EXPECT_TRUE(log.Contains("the game runs silent"));

    // From here the channel has no output behind it, yet play, pause and mute must still read back
    // as set, so that game code need not ask whether there is sound.
    music->SetClip(&Clip("background"));
    music->SetLoop(true);
    music->SetMute(true);
    music->Play();
    music->PlayOneShot(Clip("merge"), 0.5f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->mute());
    EXPECT_EQ(music->clip(), &Clip("background"));
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(log.Lines().size(), 1u) << "the channels say nothing more";
}

TEST_F(SdlAudioDeviceTest, ChannelsMadeBeforeOpenCarryTheirStateIntoTheOpenDevice) {
    UseDriver("dummy");
    sdl::SdlAudioDevice device(log, GEEZ_SOUND_DIR);
    std::unique_ptr<engine::AudioChannel> music = device.CreateChannel("Music");
    std::unique_ptr<engine::AudioChannel> effects = device.CreateChannel("Effects");
    music->SetClip(&Clip("background"));
    music->SetLoop(true);
    music->Play();
    // Muted, then started and paused: after opening, both the mute and the pause must still hold,
    // so `isPlaying` is expected to be false.
    effects->SetMute(true);
    effects->SetClip(&Clip("coin"));
    effects->Play();
    effects->Pause();

    // The last log line explains a failure; the check for an empty log keeps `back()` from being
    // called on no lines.
    ASSERT_TRUE(device.Open()) << (log.Lines().empty() ? "" : log.Lines().back().text);
    EXPECT_GT(device.rate(), 0);
    EXPECT_TRUE(device.Open()) << "opening again is harmless";

    EXPECT_TRUE(music->isPlaying()) << "a 24-second loop is still playing";
    EXPECT_EQ(music->clip(), &Clip("background"));
    EXPECT_TRUE(effects->mute());
    EXPECT_FALSE(effects->isPlaying());
    effects->UnPause();
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(SdlAudioDeviceTest, EveryGeneratedClipLoadsWithoutComplaint) {
    UseDriver("dummy");
    sdl::SdlAudioDevice device(log, GEEZ_SOUND_DIR);
    ASSERT_TRUE(device.Open());
    std::unique_ptr<engine::AudioChannel> effects = device.CreateChannel("Effects");
    effects->SetMute(true);

    // A clip that cannot be loaded logs an error when played, as the next test shows, so playing
    // the whole table and counting no errors covers every clip's file.
    for (const engine::AudioClip& clip : game::SoundClips()) {
        effects->PlayOneShot(clip, 1);
    }
    effects->Stop();

    EXPECT_EQ(log.ErrorCount(), 0u) << (log.Lines().empty() ? "" : log.Lines().back().text);
}

TEST_F(SdlAudioDeviceTest, MissingOrBrokenFileIsReportedOnceAndItsClipStillPlays) {
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / "geez-sounds-broken";
    std::filesystem::create_directories(folder);
    // Two different faults: `background.wav` exists but holds plain text, while `tick.wav` is
    // absent, removed here in case an earlier run left one.
    std::ofstream(folder / "background.wav") << "not a sound at all";
    std::filesystem::remove(folder / "tick.wav");

    UseDriver("dummy");
    sdl::SdlAudioDevice device(log, folder);
    ASSERT_TRUE(device.Open());
    std::unique_ptr<engine::AudioChannel> effects = device.CreateChannel("Effects");
    // Three rounds make six plays, and `Play` below uses the broken clip once more, yet only two
    // errors may be logged: one per clip, not one per attempt.
    for (int i = 0; i < 3; ++i) {
        effects->PlayOneShot(Clip("background"), 1);
        effects->PlayOneShot(Clip("tick"), 1);
    }
    effects->SetClip(&Clip("background"));
    effects->Play();

    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_EQ(log.Count("\"background\""), 1u);
    EXPECT_EQ(log.Count("\"tick\""), 1u);
    EXPECT_TRUE(effects->isPlaying()) << "a 24-second silent stand-in";
    effects->Stop();
    std::filesystem::remove_all(folder);
}

// Nothing audible for a while closes the output (no sound thread mixing silence); the first
// change that can be heard opens it again, and muted music went on meanwhile.
TEST_F(SdlAudioDeviceTest, SilenceStopsTheOutputAndSoundStartsItAgain) {
    UseDriver("dummy");
    sdl::SdlAudioDevice device(log, GEEZ_SOUND_DIR);
    std::unique_ptr<engine::AudioChannel> music = device.CreateChannel("Music");
    std::unique_ptr<engine::AudioChannel> effects = device.CreateChannel("Effects");
    music->SetClip(&Clip("background"));
    music->SetLoop(true);
    music->Play();
    ASSERT_TRUE(device.Open()) << (log.Lines().empty() ? "" : log.Lines().back().text);
    // `StopWhenSilent` takes the current time in seconds and returns how long to wait before
    // asking again; infinity means there is nothing to wait for.
    constexpr double kNever = std::numeric_limits<double>::infinity();
    EXPECT_EQ(device.StopWhenSilent(10), kNever) << "music plays: the output stays";
    music->SetMute(true);
    // The first silent call, at 10, starts the wait and returns all of `kQuietSeconds`; at 11 one
    // second less remains; at 10 + `kQuietSeconds` the output closes and the answer is infinity
    // again.
    EXPECT_DOUBLE_EQ(device.StopWhenSilent(10), sdl::SdlAudioDevice::kQuietSeconds);
    EXPECT_DOUBLE_EQ(device.StopWhenSilent(11), sdl::SdlAudioDevice::kQuietSeconds - 1);
    EXPECT_TRUE(device.outputRunning());
    EXPECT_EQ(device.StopWhenSilent(10 + sdl::SdlAudioDevice::kQuietSeconds), kNever);
    EXPECT_FALSE(device.outputRunning());
    EXPECT_TRUE(device.isOpen()) << "still open for the game: its clips load, its channels play";
    EXPECT_TRUE(music->isPlaying()) << "muted music goes on";
    effects->PlayOneShot(Clip("merge"), 1);
    EXPECT_TRUE(device.outputRunning()) << "an effect opens it again";
    // The wait depends on how long the effect lasts, so only its range is checked: above zero and
    // finite.
    EXPECT_GT(device.StopWhenSilent(20), 0);
    EXPECT_LT(device.StopWhenSilent(20), kNever) << "asked again once the effect is over";
    EXPECT_EQ(log.ErrorCount(), 0u);
}

}  // namespace
