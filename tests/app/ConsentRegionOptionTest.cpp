// --consent-region: which regions the command line takes, and that a headless run where consent
// is asked ends with the built-in player's answer stored, and one where it is not asks nothing.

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
#include "services/desktop/LocalConsentService.h"
#include "tests/FreshDir.h"
#include "tests/TestStore.h"

namespace {

using game::LocalConsentService;

// One command line and the region it must give.
struct ParseCase {
    std::vector<std::string> args;
    const char* region;  // nullptr: refused
};

class ConsentRegionParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ConsentRegionParseTest, TakesOnlyTheTwoRegions) {
    const ParseCase& c = GetParam();
    const auto parsed = app::ParseCommandLine(c.args);
    // A missing value and a wrong one must give the same message, which names what the option
    // needs.
    if (c.region == nullptr) {
        ASSERT_FALSE(parsed.options);
        EXPECT_NE(parsed.error.find("--consent-region needs eea"), std::string::npos)
            << parsed.error;
        return;
    }
    ASSERT_TRUE(parsed.options) << parsed.error;
    // Asserted before the next line reads it, because an accepted command line may still carry no
    // region.
    ASSERT_TRUE(parsed.options->consentRegion);
    EXPECT_EQ(*parsed.options->consentRegion, c.region);
}

// The region may stand among other options. The match is exact, so EEA in capitals is refused, and
// an option that follows, such as --autoplay, is not swallowed as the value.
INSTANTIATE_TEST_SUITE_P(
    Args, ConsentRegionParseTest,
    ::testing::Values(ParseCase{{"--consent-region", "eea"}, "eea"},
                      ParseCase{{"--consent-region", "other"}, "other"},
                      ParseCase{{"--autoplay", "--consent-region", "eea", "--seed", "3"}, "eea"},
                      ParseCase{{"--consent-region"}, nullptr},
                      ParseCase{{"--consent-region", ""}, nullptr},
                      ParseCase{{"--consent-region", "EEA"}, nullptr},
                      ParseCase{{"--consent-region", "eu"}, nullptr},
                      ParseCase{{"--consent-region", "--autoplay"}, nullptr}));

TEST(ConsentRegionOptionTest, WithoutTheOptionTheBuildDecides) {
    const auto parsed = app::ParseCommandLine({"--autoplay"});
    ASSERT_TRUE(parsed.options);
    // The field stays empty rather than holding a default, so the caller can tell no choice from
    // "other".
    EXPECT_FALSE(parsed.options->consentRegion);
}

// A region and what the preference store must hold once the run has ended.
struct RunCase {
    const char* region;
    int status;  // stored after the run
    int agreed;  // -1: nothing stored
};

class ConsentRegionRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(ConsentRegionRunTest, AHeadlessRunAnswersWhereConsentIsAsked) {
    const std::filesystem::path dir = testdirs::FreshDir("geez-region");
    ASSERT_FALSE(dir.empty());
    // The same parsed options serve the run and the listing below, so both use this folder.
    const auto parsed =
        app::ParseCommandLine({"--headless", "--autoplay", "--games", "1", "--consent-region",
                               GetParam().region, "--data-dir", dir.string()});
    ASSERT_TRUE(parsed.options) << parsed.error;
    std::ostringstream out;
    EXPECT_EQ(app::RunHeadlessAutoplay(*parsed.options, out).games, 1);

    // Opened only after the run, to read what was really left in the file.
    testdirs::TestStore prefs;
    ASSERT_TRUE(prefs.Open(dir / "prefs.db"));
    EXPECT_EQ(prefs.GetInt(LocalConsentService::kStatusKey, -1), GetParam().status);
    // The fallback of -1 is returned when the key is absent, so expecting -1 checks that no answer
    // was stored.
    EXPECT_EQ(prefs.GetInt(LocalConsentService::kAgreedKey, -1), GetParam().agreed);
    std::ostringstream listing;
    // Output and errors share one stream, so a failure shows everything the command said.
    app::RunPrefs(*parsed.options, listing, listing);
    EXPECT_NE(listing.str().find("ConsentStatus\t" + std::to_string(GetParam().status)),
              std::string::npos)
        << listing.str();
    std::filesystem::remove_all(dir);
}

// For eea the built-in player's answer is stored as 1 with status 3. For other the status is 1 and
// no answer is stored.
INSTANTIATE_TEST_SUITE_P(Regions, ConsentRegionRunTest,
                         ::testing::Values(RunCase{"eea", 3, 1}, RunCase{"other", 1, -1}));

}  // namespace
