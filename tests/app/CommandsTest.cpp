// The command line: numerals, argument checks and the headless autoplay summary.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "game/numerals/GeezConverter.h"
#include "tests/FreshDir.h"
#include "tests/SoakSize.h"
#include "tests/TestStore.h"

namespace {

// The caller removes the folder at the end of its test. The path is empty, and the test already
// failed, when none could be made.
std::filesystem::path FreshDir() {
    return testdirs::FreshDir("geez-app");
}

// For command lines that must be accepted. A refusal fails the test with the parser's message, and
// default options are returned so that the caller never reads an empty optional.
app::Options Parse(std::vector<std::string> args) {
    auto parsed = app::ParseCommandLine(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    return parsed.options.value_or(app::Options{});
}

TEST(NumeralCommandTest, PrintsEachNumberInOrder) {
    std::ostringstream out, err;
    // Includes both ends of the 32-bit range, and negative numbers, which must be read as numbers
    // and not as options.
    const app::Options o = Parse({"numeral", "2048", "-5", "0", "2147483647", "-2147483648"});
    EXPECT_EQ(app::RunNumeral(o, out, err), 0);
    std::istringstream lines(out.str());
    std::string line;
    for (const char* n : {"2048", "-5", "0", "2147483647", "-2147483648"}) {
        ASSERT_TRUE(std::getline(lines, line));
        const int v = std::stoi(n);
        // One line per number with four columns parted by tabs. The expected numerals come from
        // the converter itself, so this checks order and layout, not the conversion.
        EXPECT_EQ(line, std::string(n) + "\t" + game::GeezConverter::ToNumber(v) + "\t" +
                            game::GeezConverter::ToEnglish(v) + "\t" +
                            game::GeezConverter::ToAmharic(v));
    }
    EXPECT_TRUE(err.str().empty());
}

TEST(NumeralCommandTest, RejectsAnyBadArgumentBeforePrinting) {
    // The first and last of the three long numbers' kind matter: 2147483648 and -2147483649 lie
    // one past each end of the range. The rest are a stray letter, nothing at all, a plus sign, a
    // leading space and an exponent.
    for (const char* bad : {"12x", "2147483648", "-2147483649", "", "+5", " 7", "1e3"}) {
        std::ostringstream out, err;
        // The valid 5 comes first, so empty output proves that all arguments are checked before
        // any is printed.
        const app::Options o = Parse({"numeral", "5", bad});
        EXPECT_EQ(app::RunNumeral(o, out, err), 2) << bad;
        EXPECT_EQ(out.str(), "") << bad;
        EXPECT_NE(err.str().find(std::string("'") + bad + "'"), std::string::npos) << err.str();
    }
}

TEST(CommandLineTest, BadOptionsAreRefused) {
    // Covers an unknown option, options without their value, zero games, a seed that is no number,
    // --headless alone and numeral without numbers. The last two sizes are well formed, so they
    // are refused for their range; the others for their form, down to one trailing space.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--bogus"},
                                               {"--games"},
                                               {"--games", "0"},
                                               {"--seed", "x"},
                                               {"--headless"},
                                               {"--data-dir"},
                                               {"--size"},
                                               {"--size", "405"},
                                               {"--size", "405x"},
                                               {"--size", "405x720x1"},
                                               {"--size", "405x720 "},
                                               {"--size", "50x720"},
                                               {"--size", "405x9000"},
                                               {"numeral"}}) {
        EXPECT_FALSE(app::ParseCommandLine(args).options) << args[0] << ' ' << args.back();
    }
}

TEST(CommandLineTest, AScreenshotStandsForTheWindowSizeGiven) {
    // Without --size a screenshot gets 540 by 960. The extra parentheses keep the macro from
    // splitting the pair at its comma.
    EXPECT_EQ(Parse({"--screenshot", "a.png"}).size, (std::pair{540, 960}));
    EXPECT_EQ(Parse({"--screenshot", "a.png", "--size", "405x720"}).size, (std::pair{405, 720}));
}

TEST(AutoplayTest, SameSeedSameGamesAndTheStoreAgrees) {
    // Two folders, so the second run starts from an empty store as the first did and not from its
    // scores.
    const auto dirA = FreshDir();
    const auto dirB = FreshDir();
    std::ostringstream outA, outB;
    // Kept as text because it is used both as an argument and in the expected listing.
    const std::string games = std::to_string(testsoak::Games("GEEZ_SOAK_GAMES", 3, 1));
    const auto a = app::RunHeadlessAutoplay(Parse({"--headless", "--autoplay", "--games", games,
                                                   "--seed", "11", "--data-dir", dirA.string()}),
                                            outA);
    const auto b = app::RunHeadlessAutoplay(Parse({"--headless", "--autoplay", "--games", games,
                                                   "--seed", "11", "--data-dir", dirB.string()}),
                                            outB);
    EXPECT_EQ(std::to_string(a.games), games);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.best, b.best);
    EXPECT_EQ(a.mean, b.mean);
    // Two runs that scored nothing would also pass the comparisons above, so a real score is asked
    // for.
    EXPECT_GT(a.best, 0);
    EXPECT_EQ(a.capped, 0);

    std::ostringstream prefs, err;
    app::RunPrefs(Parse({"prefs", "--data-dir", dirA.string()}), prefs, err);
    // The tab before and the line break after make the match exact: a count of 3 is not found in
    // 30.
    EXPECT_NE(prefs.str().find("GAMECOUNT\t" + games + "\n"), std::string::npos) << prefs.str();
    EXPECT_NE(prefs.str().find("HIGHSCORE\t" + std::to_string(a.best) + "\n"), std::string::npos)
        << prefs.str();
    std::filesystem::remove_all(dirA);
    std::filesystem::remove_all(dirB);
}

// The rating prompt stops time at a scene start; the built-in player answers it and plays on.
TEST(AutoplayTest, GoesOnPastTheRatingPrompt) {
    const auto dir = FreshDir();
    {
        // The inner block closes this store before the run opens the same file.
        testdirs::TestStore prefs;
        prefs.Open(dir / "prefs.db");
        prefs.SetInt("GamePlayed", 15);  // the next start shows the prompt
    }
    std::ostringstream out;
    const auto summary =
        app::RunHeadlessAutoplay(Parse({"--headless", "--autoplay", "--games", "2", "--seed", "3",
                                        "--data-dir", dir.string()}),
                                 out);
    // Both games finished, so the prompt did not hold up the run.
    EXPECT_EQ(summary.games, 2);
    EXPECT_EQ(summary.capped, 0);
    std::filesystem::remove_all(dir);
}

// The headless run says what is wrong with the store before the first game, and a store that
// cannot use its file is not reported as a success.
TEST(AutoplayTest, StoreProblemsAreSaidAndAnUnusableStoreIsNotASuccess) {
    const auto dir = FreshDir();
    // SQLite cannot open a folder as a database, so the store fails whatever the user's rights
    // are.
    std::filesystem::create_directory(dir / "prefs.db");  // a folder where the file should be
    // Capture has to start before the run, since the complaint is looked for on stderr and not in
    // the summary's stream.
    testing::internal::CaptureStderr();
    std::ostringstream out;
    const auto summary = app::RunHeadlessAutoplay(
        Parse({"--headless", "--autoplay", "--games", "1", "--data-dir", dir.string()}), out);
    const std::string said = testing::internal::GetCapturedStderr();
    // The game is still played to its end; only saved tells that nothing was kept.
    EXPECT_EQ(summary.games, 1);
    EXPECT_FALSE(summary.saved);
    EXPECT_NE(said.find("prefs.db"), std::string::npos) << said;
    std::filesystem::remove_all(dir);
}

}  // namespace
