/*
 * Runs the sound manager in a headless engine whose null audio device records what each channel
 * was asked to play. A test builds a SoundScene, which writes any stored preferences, loads the
 * scene and steps one frame, then drives the manager found through Instance. Results are read back
 * from the channels by object name, from the preferences and from a recorder subscribed to the two
 * switch events. Waits are measured by stepping frames, so their ends can be checked to the frame.
 * Instance and the events are static, so a SoundScene has to be gone before TearDown checks that
 * nothing is left over.
 */
#include "game/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "engine/AudioSource.h"
#include "engine/NullAudioDevice.h"
#include "engine/Scene.h"
#include "game/audio/SoundClips.h"

namespace {

using engine::NullAudioChannel;
using game::PlayingState;
using game::Sound;
using game::SoundManager;

constexpr const char* kMusic = "Music";
constexpr const char* kEffects = "Effects";
constexpr const char* kSpecial = "SpecialEffects";

// What a test may vary before the scene is built. An empty optional leaves the preference
// unwritten, which is a different case from storing 0.
struct SceneOptions {
    bool specialChannel = true;
    bool backgroundClip = true;
    bool secondManager = false;  // a second sound manager built right after the first
    std::optional<int> storedMusic;
    std::optional<int> storedSound;
};

struct Channels {
    engine::AudioSource* music = nullptr;
    engine::AudioSource* effects = nullptr;
    // Stays null when the options leave the special channel out, and the manager is then given
    // that null.
    engine::AudioSource* special = nullptr;
};

// What the scene builder made, for the checks of which manager survived.
struct Built {
    // A Ref turns false once its target is destroyed, so these can be tested after a manager has
    // removed itself, when a raw pointer would dangle.
    engine::Ref<SoundManager> first;
    engine::Ref<engine::GameObject> secondObject;
};

// Fills in the fields after AddComponent has returned. That is early enough while a scene is being
// built, because the creation and start calls come later, in the first frame.
SoundManager& AddManager(engine::Scene& scene, const char* name, const Channels& channels,
                         const SceneOptions& options) {
    auto& manager = scene.CreateObject(name).AddComponent<SoundManager>();
    manager.bgmSource = channels.music;
    manager.sfxSource = channels.effects;
    manager.specialSfxSource = channels.special;
    manager.background.clip = options.backgroundClip ? game::FindSoundClip("background") : nullptr;
    manager.button.clip = game::FindSoundClip("button");
    manager.gameOver.clip = game::FindSoundClip("game-over");
    manager.audioClipScore.clip = game::FindSoundClip("merge");
    manager.audioClipCol.clip = game::FindSoundClip("falling-step");
    manager.coin.clip = game::FindSoundClip("coin");
    manager.tick.clip = game::FindSoundClip("tick");
    manager.unlock.clip = game::FindSoundClip("unlock");
    return manager;
}

engine::AudioSource* AddChannel(engine::Scene& scene, const char* name) {
    return &scene.CreateObject(name).AddComponent<engine::AudioSource>();
}

// Creates the channels before the managers that point at them. Both managers get the same
// channels, so if the second one also started music, the shared music channel's play count would
// show 2.
Built BuildScene(engine::Scene& scene, const SceneOptions& options) {
    Channels channels;
    channels.music = AddChannel(scene, kMusic);
    channels.effects = AddChannel(scene, kEffects);
    if (options.specialChannel) {
        channels.special = AddChannel(scene, kSpecial);
    }
    Built built;
    built.first = &AddManager(scene, "SoundManager", channels, options);
    if (options.secondManager) {
        // The object is kept rather than the component, because the check is that the newcomer
        // removes its whole object.
        built.secondObject =
            &AddManager(scene, "SecondSoundManager", channels, options).gameObject();
    }
    return built;
}

// A headless engine running a scene with the three channels and a sound manager; the first
// frame (creation and start calls) has run once it is constructed.
class SoundScene {
  public:
    explicit SoundScene(SceneOptions options = {}) {
        // The preferences have to be written before the scene loads, since the manager reads them
        // when it starts.
        if (options.storedMusic) {
            runner.prefs().SetInt(SoundManager::kMusicPreferenceKey, *options.storedMusic);
        }
        if (options.storedSound) {
            runner.prefs().SetInt(SoundManager::kSoundPreferenceKey, *options.storedSound);
        }
        // The builder runs again on each load, long after this constructor has returned, so it
        // holds its own copy of the options. It also holds this and overwrites built, so a
        // SoundScene must stay where it was constructed.
        runner.engine().AddScene(
            "Test", [this, options](engine::Scene& s) { built = BuildScene(s, options); });
        runner.engine().LoadScene(0);
        runner.Step();
    }

    // Looks Instance up on each call, so after a reload it gives the new manager. A reference
    // taken before the reload must not be used any more.
    SoundManager& manager() const {
        EXPECT_TRUE(SoundManager::Instance);
        return *SoundManager::Instance;
    }
    // The newest live channel of that object.
    NullAudioChannel& channel(const char* name) {
        NullAudioChannel* found = runner.audio().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The fallback of -100 is a value no test stores, so a key that was never written cannot be
    // mistaken for a switch stored as 0 or 1.
    int stored(std::string_view key) { return runner.prefs().GetInt(key, -100); }

    headless::HeadlessRunner runner;
    Built built;  // by the latest load
};

// Keeps the two switches in separate lists, in order of arrival, so an event raised for the wrong
// switch shows up in the other list.
struct SwitchRecorder {
    void OnMusic(bool isOn) { music.push_back(isOn); }
    void OnSound(bool isOn) { sound.push_back(isOn); }
    std::vector<bool> music;
    std::vector<bool> sound;
};

// The events and Instance are class-wide: each test starts and ends with neither left over.
class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An older manager wins over a newer one, so one left from an earlier test would make this
        // test's manager destroy itself.
        ASSERT_FALSE(SoundManager::Instance);
        SoundManager::MusicStatusChanged.Subscribe<&SwitchRecorder::OnMusic>(&events);
        SoundManager::SoundStatusChanged.Subscribe<&SwitchRecorder::OnSound>(&events);
    }
    // The test body has returned by now, so its local SoundScene and the manager in it are already
    // destroyed. Unsubscribing has to name the same method and object as SetUp did, after which
    // both counts must be 0.
    void TearDown() override {
        SoundManager::MusicStatusChanged.Unsubscribe<&SwitchRecorder::OnMusic>(&events);
        SoundManager::SoundStatusChanged.Unsubscribe<&SwitchRecorder::OnSound>(&events);
        EXPECT_EQ(SoundManager::MusicStatusChanged.SubscriberCount(), 0u);
        EXPECT_EQ(SoundManager::SoundStatusChanged.SubscriberCount(), 0u);
        EXPECT_FALSE(SoundManager::Instance) << "Instance must clear itself with the scene";
    }

    SwitchRecorder events;
};

// Gives the volume scales of one clip's shots in the order they were recorded. The filter is
// needed because different sounds share a channel.
std::vector<float> VolumesOf(const NullAudioChannel& channel, const std::string& clip) {
    std::vector<float> volumes;
    for (const auto& shot : channel.oneShots()) {
        if (shot.clip == clip) {
            volumes.push_back(shot.volumeScale);
        }
    }
    return volumes;
}

// Copy n plays at 1/n of full volume: 1, 0.5, 0.333 and so on down to 1/7, about 0.143. No frame
// is stepped between the calls, so no copy is released and the eighth request finds the limit of
// seven reached. It adds neither a shot nor a count.
TEST_F(SoundManagerTest, SevenCopiesOverlapAtFallingVolumesAndTheEighthIsDropped) {
    SoundScene scene;
    SoundManager& sm = scene.manager();
    for (int i = 0; i < 8; ++i) {
        sm.PlaySound(sm.audioClipScore);
    }
    sm.PlaySound(sm.audioClipCol);  // the limit is per record

    const std::vector<float> merges = VolumesOf(scene.channel(kEffects), "merge");
    ASSERT_EQ(merges.size(), 7u);
    for (std::size_t i = 0; i < merges.size(); ++i) {
        EXPECT_FLOAT_EQ(merges[i], 1.0f / static_cast<float>(i + 1)) << "copy " << i + 1;
    }
    EXPECT_EQ(sm.audioClipScore.simultaneousPlayCount, 7);
    EXPECT_EQ(VolumesOf(scene.channel(kEffects), "falling-step"), std::vector<float>{1.0f});
    EXPECT_TRUE(scene.channel(kSpecial).oneShots().empty());
}

TEST_F(SoundManagerTest, SceneCanLowerTheLimit) {
    SoundScene scene;
    SoundManager& sm = scene.manager();
    // With the limit at 2, four requests leave two shots, at 1 and 1/2, and the count stops at 2.
    sm.maxSimultaneousSounds = 2;
    for (int i = 0; i < 4; ++i) {
        sm.PlaySound(sm.button);
    }
    EXPECT_EQ(VolumesOf(scene.channel(kEffects), "button"), (std::vector<float>{1.0f, 0.5f}));
    EXPECT_EQ(sm.button.simultaneousPlayCount, 2);
}

TEST_F(SoundManagerTest, VolumeScaleFollowsMaxScaleAndAutoScaling) {
    struct Case {
        // A pointer to member lets the table name a record before there is a manager; it is
        // applied to the live one in the loop.
        Sound SoundManager::*record;
        const char* clip;
        bool autoScale;
        float maxScale;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {&SoundManager::tick, "tick", false, 0.6f, {0.6f, 0.6f, 0.6f}},
        {&SoundManager::coin, "coin", true, 0.6f, {0.6f, 0.3f, 0.2f}},
    };
    SoundScene scene;
    SoundManager& sm = scene.manager();
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            // The arguments after the record are the special-channel flag, automatic scaling and
            // the top volume. With scaling on, copy n plays at the top volume divided by n, so 0.6
            // gives 0.6, 0.3 and 0.2. With it off, each copy plays at 0.6.
            sm.PlaySound(sm.*c.record, false, c.autoScale, c.maxScale);
        }
        const std::vector<float> volumes = VolumesOf(scene.channel(kEffects), c.clip);
        ASSERT_EQ(volumes.size(), c.expected.size()) << c.clip;
        for (std::size_t i = 0; i < volumes.size(); ++i) {
            EXPECT_FLOAT_EQ(volumes[i], c.expected[i]) << c.clip << " copy " << i + 1;
        }
    }
}

TEST_F(SoundManagerTest, CopyStopsCountingAfterSeventyPercentOfItsClip) {
    struct Case {
        Sound SoundManager::*record;
        const char* clip;
        // For example, merge counts for 0.245 s, which is 7.35 frames of 1/30 s, so it is released
        // on the 8th. In the same way tick takes 1.05 frames, hence 2, and game-over 29.4, hence
        // 30.
        int framesCounted;  // 0.7 × length at 30 frames a second, rounded up
    };
    const Case cases[] = {
        {&SoundManager::tick, "tick", 2},             // 0.035 s
        {&SoundManager::audioClipScore, "merge", 8},  // 0.245 s
        {&SoundManager::gameOver, "game-over", 30},   // 0.98 s
    };
    SoundScene scene;
    SoundManager& sm = scene.manager();
    for (const Case& c : cases) {
        Sound& record = sm.*c.record;
        sm.PlaySound(record);
        // Stops one frame short of the release, so the two checks pin it to an exact frame.
        scene.runner.Step(c.framesCounted - 1);
        EXPECT_EQ(record.simultaneousPlayCount, 1) << c.clip << " released too early";
        scene.runner.Step();
        EXPECT_EQ(record.simultaneousPlayCount, 0) << c.clip << " released too late";

        // With the count back at 0, the next copy is a first copy again and plays at full volume.
        // The channel still lists the earlier shot, so the newest one is read from the back.
        sm.PlaySound(record);
        EXPECT_FLOAT_EQ(VolumesOf(scene.channel(kEffects), c.clip).back(), 1.0f) << c.clip;
        // Waits out the replay, so the next case starts with no copy pending.
        scene.runner.Step(c.framesCounted);
    }
}

// The wait runs on scaled time. A hundred frames would be over 3 s, far beyond merge's 0.245 s,
// yet the copy stays counted while the scale is 0. Afterwards it still needs its full 8 frames, so
// the stopped frames added nothing.
TEST_F(SoundManagerTest, CountedCopiesStandStillWhileTimeIsStopped) {
    SoundScene scene;
    SoundManager& sm = scene.manager();
    sm.PlaySound(sm.audioClipScore);
    scene.runner.engine().time().timeScale = 0;
    scene.runner.Step(100);
    EXPECT_EQ(sm.audioClipScore.simultaneousPlayCount, 1);

    scene.runner.engine().time().timeScale = 1;
    scene.runner.Step(7);
    EXPECT_EQ(sm.audioClipScore.simultaneousPlayCount, 1);
    scene.runner.Step();
    EXPECT_EQ(sm.audioClipScore.simultaneousPlayCount, 0);
}

// Without a clip there is no length to wait for, so the count is given back on the next frame.
TEST_F(SoundManagerTest, SoundWithoutClipCountsForOneFrameAndPlaysNothing) {
    SoundScene scene;
    SoundManager& sm = scene.manager();
    sm.unlock.clip = nullptr;
    sm.PlaySound(sm.unlock);
    // The special flag picks the channel, not the counter: both requests count on the same record,
    // which makes 2.
    sm.PlaySound(sm.unlock, true);
    EXPECT_EQ(sm.unlock.simultaneousPlayCount, 2);
    EXPECT_TRUE(scene.channel(kEffects).oneShots().empty());
    EXPECT_TRUE(scene.channel(kSpecial).oneShots().empty());
    scene.runner.Step();
    EXPECT_EQ(sm.unlock.simultaneousPlayCount, 0);
}

// A special effect falls back to the effects channel when the manager has no special one, so the
// coin's shot must turn up there instead of being lost.
TEST_F(SoundManagerTest, SpecialEffectsUseTheirChannelOnlyWhenThereIsOne) {
    for (const bool hasSpecial : {true, false}) {
        SceneOptions options;
        options.specialChannel = hasSpecial;
        SoundScene scene(options);
        SoundManager& sm = scene.manager();
        sm.PlaySound(sm.coin, true);
        sm.PlaySound(sm.button);

        EXPECT_EQ(VolumesOf(scene.channel(kEffects), "button").size(), 1u);
        EXPECT_EQ(VolumesOf(scene.channel(kEffects), "coin").size(), hasSpecial ? 0u : 1u);
        // The special channel is looked up just in this case, because the lookup itself fails the
        // test when the name is not found.
        if (hasSpecial) {
            EXPECT_EQ(VolumesOf(scene.channel(kSpecial), "coin").size(), 1u);
        }
        // With no special channel the effects switch mutes the one channel there is.
        sm.SetSoundOn(false);
        EXPECT_TRUE(scene.channel(kEffects).mute());
    }
}

TEST_F(SoundManagerTest, NothingStoredMeansBothOnAndMusicPlaysAudiblyFromTheFirstFrame) {
    SoundScene scene;
    SoundManager& sm = scene.manager();
    NullAudioChannel& music = scene.channel(kMusic);
    EXPECT_EQ(music.clip(), game::FindSoundClip("background"));
    EXPECT_TRUE(music.loop());
    EXPECT_EQ(music.state(), NullAudioChannel::State::Playing);
    EXPECT_EQ(music.playCount(), 1);
    EXPECT_FALSE(music.mute());
    EXPECT_EQ(sm.musicState, PlayingState::Playing);

    EXPECT_FALSE(sm.IsMusicOff());
    EXPECT_FALSE(sm.IsSoundOff());
    EXPECT_FALSE(scene.channel(kEffects).mute());
    EXPECT_FALSE(scene.channel(kSpecial).mute());
    // The start writes back what it read, and nothing changed.
    EXPECT_EQ(scene.stored(SoundManager::kMusicPreferenceKey), 1);
    EXPECT_EQ(scene.stored(SoundManager::kSoundPreferenceKey), 1);
    EXPECT_TRUE(events.music.empty());
    EXPECT_TRUE(events.sound.empty());
}

// A stored 2 or -1 counts as on and is written back as 1. That changes the stored value, so each
// event fires once during the start. With 0 or 1 the value written equals the value read, and no
// event fires.
TEST_F(SoundManagerTest, OnlyAStoredZeroTurnsASwitchOff) {
    struct Case {
        int stored;
        bool off;
        bool startChangesStore;  // the start writes back 0 or 1
    };
    const Case cases[] = {{0, true, false}, {1, false, false}, {2, false, true}, {-1, false, true}};
    for (const Case& c : cases) {
        SceneOptions options;
        options.storedMusic = c.stored;
        options.storedSound = c.stored;
        // One recorder serves the whole loop, so it is emptied for each case. This has to come
        // before the scene is built, because the start inside that constructor may already fire
        // events.
        events = {};
        SoundScene scene(options);
        SoundManager& sm = scene.manager();
        SCOPED_TRACE("stored " + std::to_string(c.stored));

        EXPECT_EQ(sm.IsMusicOff(), c.off);
        EXPECT_EQ(sm.IsSoundOff(), c.off);
        EXPECT_EQ(scene.channel(kMusic).mute(), c.off);
        EXPECT_EQ(scene.channel(kEffects).mute(), c.off);
        EXPECT_EQ(scene.channel(kSpecial).mute(), c.off);
        EXPECT_EQ(scene.channel(kMusic).state(), NullAudioChannel::State::Playing);
        EXPECT_EQ(scene.stored(SoundManager::kMusicPreferenceKey), c.off ? 0 : 1);
        EXPECT_EQ(events.music.size(), c.startChangesStore ? 1u : 0u);
        EXPECT_EQ(events.sound.size(), c.startChangesStore ? 1u : 0u);
    }
}

// Music that is switched off at the start is muted but still running, unlike music switched off
// later, which is also paused. Turning it on therefore has only the mute to lift, and the play
// count must stay at 1.
TEST_F(SoundManagerTest, MusicOffAtStartPlaysMutedAndTurningItOnUnmutesInPlace) {
    SceneOptions options;
    options.storedMusic = 0;
    SoundScene scene(options);
    SoundManager& sm = scene.manager();
    NullAudioChannel& music = scene.channel(kMusic);
    EXPECT_TRUE(music.mute());
    EXPECT_EQ(music.state(), NullAudioChannel::State::Playing);
    EXPECT_EQ(sm.musicState, PlayingState::Playing);

    sm.ToggleMusic();
    EXPECT_FALSE(music.mute());
    EXPECT_EQ(music.state(), NullAudioChannel::State::Playing);
    EXPECT_EQ(music.playCount(), 1) << "turning music on must not restart it";
    EXPECT_EQ(scene.stored(SoundManager::kMusicPreferenceKey), 1);
    EXPECT_EQ(events.music, std::vector<bool>{true});
}

// Switching off while music plays both mutes and pauses it. Switching on undoes both and resumes
// the same play, so the play count stays at 1.
TEST_F(SoundManagerTest, TogglingMusicPausesAndContinuesIt) {
    SoundScene scene;
    SoundManager& sm = scene.manager();
    NullAudioChannel& music = scene.channel(kMusic);

    sm.ToggleMusic();
    EXPECT_TRUE(sm.IsMusicOff());
    EXPECT_TRUE(music.mute());
    EXPECT_EQ(music.state(), NullAudioChannel::State::Paused);
    EXPECT_EQ(sm.musicState, PlayingState::Paused);

    sm.ToggleMusic();
    EXPECT_FALSE(sm.IsMusicOff());
    EXPECT_FALSE(music.mute());
    EXPECT_EQ(music.state(), NullAudioChannel::State::Playing);
    EXPECT_EQ(sm.musicState, PlayingState::Playing);
    EXPECT_EQ(music.playCount(), 1) << "the music continues rather than starting over";
    EXPECT_EQ(events.music, (std::vector<bool>{false, true}));
}

// Once stopped, music can be started again by PlayMusic but not by the switch. Toggles then change
// the mute and the stored preference and leave both the channel and musicState stopped.
TEST_F(SoundManagerTest, StoppedMusicStaysStoppedThroughToggles) {
    SoundScene scene;
    SoundManager& sm = scene.manager();
    NullAudioChannel& music = scene.channel(kMusic);
    sm.StopMusic();
    sm.ResumeMusic();  // only paused music resumes
    EXPECT_EQ(sm.musicState, PlayingState::Stopped);

    // The switch starts on, so three toggles give off, on, off. The loop leaves it off, and
    // PlayMusic below still starts the channel.
    for (const bool expectedOff : {true, false, true}) {
        sm.ToggleMusic();
        EXPECT_EQ(sm.IsMusicOff(), expectedOff);
        EXPECT_EQ(music.mute(), expectedOff);
        EXPECT_EQ(music.state(), NullAudioChannel::State::Stopped);
        EXPECT_EQ(sm.musicState, PlayingState::Stopped);
    }
    EXPECT_EQ(music.playCount(), 1);

    sm.PlayMusic(sm.background);
    EXPECT_EQ(music.state(), NullAudioChannel::State::Playing);
    EXPECT_EQ(music.playCount(), 2);
}

// musicState follows the request to play, not whether there was a clip to hear.
TEST_F(SoundManagerTest, MusicWithoutClipStillCountsAsPlaying) {
    SceneOptions options;
    options.backgroundClip = false;
    SoundScene scene(options);
    EXPECT_EQ(scene.channel(kMusic).clip(), nullptr);
    EXPECT_EQ(scene.manager().musicState, PlayingState::Playing);
}

TEST_F(SoundManagerTest, EffectsSwitchMutesButEffectsStillCountAndEventsFireOnlyOnChange) {
    SoundScene scene;
    SoundManager& sm = scene.manager();

    sm.SetSoundOn(true);  // already on
    EXPECT_TRUE(events.sound.empty());

    sm.SetSoundOn(false);
    // The repeated value must not raise a second event, so the list still holds one false.
    sm.SetSoundOn(false);
    EXPECT_EQ(events.sound, std::vector<bool>{false});
    EXPECT_EQ(scene.stored(SoundManager::kSoundPreferenceKey), 0);
    EXPECT_TRUE(scene.channel(kEffects).mute());
    EXPECT_TRUE(scene.channel(kSpecial).mute());
    EXPECT_FALSE(scene.channel(kMusic).mute());

    // A request made anyway runs silently and counts against the limit.
    sm.PlaySound(sm.audioClipCol);
    EXPECT_EQ(sm.audioClipCol.simultaneousPlayCount, 1);
    EXPECT_EQ(VolumesOf(scene.channel(kEffects), "falling-step").size(), 1u);

    sm.ToggleSound();
    EXPECT_EQ(events.sound, (std::vector<bool>{false, true}));
    EXPECT_FALSE(scene.channel(kEffects).mute());
    EXPECT_FALSE(scene.channel(kSpecial).mute());
    EXPECT_TRUE(events.music.empty());
}

// The music switch is stored in the preferences, so the manager made by the reload reads it and
// starts muted. Play counts live in the manager's own records and begin again at 0.
TEST_F(SoundManagerTest, SwitchesOutliveTheSceneAndPendingPlaysDieWithIt) {
    SoundScene scene;
    SoundManager* first = &scene.manager();
    // The raw pointer says nothing about lifetime; the Ref shows whether the reload destroyed the
    // old manager. After the reload, first must not be used.
    const engine::Ref<SoundManager> firstRef(first);
    first->SetMusicOn(false);
    // Game-over would count for 30 frames, so its wait is still pending when the scene is
    // replaced. The single step and the 40 further ones below carry the clock past its end.
    first->PlaySound(first->gameOver);

    scene.runner.engine().LoadScene(0);
    scene.runner.Step();
    SoundManager& second = scene.manager();
    EXPECT_FALSE(firstRef) << "the reload made a new sound manager";
    EXPECT_TRUE(scene.channel(kMusic).mute());
    EXPECT_EQ(scene.channel(kMusic).state(), NullAudioChannel::State::Playing);
    EXPECT_EQ(second.gameOver.simultaneousPlayCount, 0);
    // The old manager's wait would end here; it must not touch the freed record.
    scene.runner.Step(40);
    EXPECT_EQ(second.gameOver.simultaneousPlayCount, 0);
}

// Both managers are built before either gets its creation call, and the one created first must
// become Instance. The other one's object is gone by the end of the first frame.
TEST_F(SoundManagerTest, OlderManagerWinsOverOneBuiltInTheSameScene) {
    SceneOptions options;
    options.secondManager = true;
    SoundScene scene(options);
    ASSERT_TRUE(scene.built.first);
    EXPECT_EQ(SoundManager::Instance, scene.built.first);
    EXPECT_FALSE(scene.built.secondObject) << "the newcomer destroys its own object";
    EXPECT_EQ(scene.channel(kMusic).playCount(), 1) << "the newcomer must not start music";
}

TEST_F(SoundManagerTest, OlderManagerWinsOverOneAddedLater) {
    SoundScene scene;
    SoundManager* first = &scene.manager();
    engine::Scene& s = *scene.runner.engine().activeScene();

    engine::GameObject& late = s.CreateObject("LateSoundManager");
    // The Ref has to be taken before the component is added. In a running scene the newcomer acts
    // inside AddComponent, so both late and the reference that call returns are dead afterwards.
    engine::Ref<engine::GameObject> lateRef(&late);
    late.AddComponent<SoundManager>();
    EXPECT_FALSE(lateRef) << "the newcomer destroys its own object at once";
    EXPECT_EQ(SoundManager::Instance.get(), first);

    // Two more frames give a leftover start call the chance to run, which would show as a changed
    // Instance or a second play of the music.
    scene.runner.Step(2);
    EXPECT_EQ(SoundManager::Instance.get(), first);
    EXPECT_EQ(scene.channel(kMusic).playCount(), 1);
}

// Looks up each clip in the table by its own name and requires a positive length, since the time a
// copy counts is worked out from it. Names must match exactly: merge with a trailing space finds
// nothing.
TEST(SoundClipsTest, FindsEachClipByItsOwnNameAndNothingElse) {
    for (const engine::AudioClip& clip : game::SoundClips()) {
        const engine::AudioClip* found = game::FindSoundClip(clip.name);
        ASSERT_NE(found, nullptr) << clip.name;
        EXPECT_EQ(found->name, clip.name);
        EXPECT_GT(found->length, 0.0f) << clip.name;
    }
    EXPECT_EQ(game::FindSoundClip("merge "), nullptr);
    EXPECT_EQ(game::FindSoundClip("no-such-clip"), nullptr);
}

}  // namespace
