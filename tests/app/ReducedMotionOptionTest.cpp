// --reduced-motion: the command line takes it and stores the choice before the game starts,
// where the game reads it as reduced motion; without it nothing is stored.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "game/motion/MotionPreference.h"

namespace {

using game::MotionPreference;

// Each pass parses, stores and reads back with objects declared inside the loop, so what the asked
// pass stored cannot reach the unasked one.
TEST(ReducedMotionOptionTest, StoresTheChoiceOnlyWhenAsked) {
    for (const bool asked : {true, false}) {
        const std::vector<std::string> args =
            asked ? std::vector<std::string>{"--autoplay", "--reduced-motion"}
                  : std::vector<std::string>{"--autoplay"};
        const auto parsed = app::ParseCommandLine(args);
        // Must be an ASSERT, because the following lines dereference the options, which are absent
        // when parsing fails.
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->reducedMotion, asked);

        engine::Log log;
        log.SetEcho(false);
        engine::PreferenceStore prefs(log);
        prefs.OpenInMemory();
        app::StoreChoices(prefs, *parsed.options);
        EXPECT_EQ(MotionPreference::IsReduced(prefs), asked);
        // IsReduced is false both for a missing key and for a stored full-motion value, so only
        // HasKey shows that the unasked pass wrote nothing.
        EXPECT_EQ(prefs.HasKey(MotionPreference::kKey), asked) << "nothing stored unasked";
    }
}

TEST(ReducedMotionOptionTest, MissingOrFullMotionIsFullMotion) {
    engine::Log log;
    log.SetEcho(false);
    engine::PreferenceStore prefs(log);
    prefs.OpenInMemory();
    // The same store passes through three states in order: no key, full, reduced. The first two
    // must give the same answer.
    EXPECT_FALSE(MotionPreference::IsReduced(prefs));
    prefs.SetInt(MotionPreference::kKey, MotionPreference::kFull);
    EXPECT_FALSE(MotionPreference::IsReduced(prefs));
    prefs.SetInt(MotionPreference::kKey, MotionPreference::kReduced);
    EXPECT_TRUE(MotionPreference::IsReduced(prefs));
}

TEST(ReducedMotionOptionTest, HeadlessRunStoresItBeforeTheGame) {
    std::string pattern = (std::filesystem::temp_directory_path() / "geez-motion-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string and
    // is turned into a path only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    std::ostringstream out;
    const auto parsed = app::ParseCommandLine({"--headless", "--autoplay", "--games", "1",
                                               "--reduced-motion", "--data-dir", dir.string()});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(app::RunHeadlessAutoplay(*parsed.options, out).games, 1);

    engine::Log log;
    log.SetEcho(false);
    engine::PreferenceStore prefs(log);
    // Opens the database in the run's own data folder, so the answer comes from disk and not from
    // options still held in memory.
    ASSERT_TRUE(prefs.Open(dir / "prefs.db"));
    EXPECT_TRUE(MotionPreference::IsReduced(prefs));
    std::filesystem::remove_all(dir);
}

}  // namespace
