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
#include "tests/FreshDir.h"
#include "tests/TestStore.h"

namespace {

using game::MotionPreference;

// Follows the choice from the parsed option through StoreChoices into a preference store and back
// out through MotionPreference::IsReduced. The first test covers the writing, the second the
// reading rule by itself, both on stores in memory. The last one looks at what a complete headless
// run leaves in prefs.db.
TEST(ReducedMotionOptionTest, StoresTheChoiceOnlyWhenAsked) {
    for (const bool asked : {true, false}) {
        const std::vector<std::string> args =
            asked ? std::vector<std::string>{"--autoplay", "--reduced-motion"}
                  : std::vector<std::string>{"--autoplay"};
        // Both lists carry --autoplay, so the two passes differ in the option under test and
        // nothing else.
        const auto parsed = app::ParseCommandLine(args);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->reducedMotion, asked);

        testdirs::TestStore prefs;
        prefs.OpenInMemory();
        app::StoreChoices(prefs, *parsed.options);
        EXPECT_EQ(MotionPreference::IsReduced(prefs), asked);
        // IsReduced is false for a missing key and for a stored kFull alike, so the key itself
        // must be looked up to show that nothing was written.
        EXPECT_EQ(prefs.HasKey(MotionPreference::kKey), asked) << "nothing stored unasked";
    }
}

TEST(ReducedMotionOptionTest, MissingOrFullMotionIsFullMotion) {
    testdirs::TestStore prefs;
    prefs.OpenInMemory();
    // This check has to come before the first SetInt, while the key is still missing; each later
    // write replaces the value before it.
    EXPECT_FALSE(MotionPreference::IsReduced(prefs));
    prefs.SetInt(MotionPreference::kKey, MotionPreference::kFull);
    EXPECT_FALSE(MotionPreference::IsReduced(prefs));
    prefs.SetInt(MotionPreference::kKey, MotionPreference::kReduced);
    EXPECT_TRUE(MotionPreference::IsReduced(prefs));
}

TEST(ReducedMotionOptionTest, HeadlessRunStoresItBeforeTheGame) {
    const std::filesystem::path dir = testdirs::FreshDir("geez-motion");
    ASSERT_FALSE(dir.empty());
    std::ostringstream out;
    const auto parsed = app::ParseCommandLine({"--headless", "--autoplay", "--games", "1",
                                               "--reduced-motion", "--data-dir", dir.string()});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(app::RunHeadlessAutoplay(*parsed.options, out).games, 1);

    testdirs::TestStore prefs;
    ASSERT_TRUE(prefs.Open(dir / "prefs.db"));
    EXPECT_TRUE(MotionPreference::IsReduced(prefs));
    std::filesystem::remove_all(dir);
}

}  // namespace
