// `geez-drop reading` after a headless run whose player reads quiz cards with set accuracies.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "engine/Log.h"
#include "services/desktop/StoredReadingProgress.h"
#include "tests/FreshDir.h"

namespace {

// Plays a short headless run in a fresh folder and reads the outcome back in two ways: from the
// lines RunReading prints and from the rows StoredReadingProgress loads out of services.db. The
// steps of the first test share that folder, so the listing of an unplayed game has to come before
// the run. The second test needs no folder, as it stays with the parser.
app::Options Parse(std::vector<std::string> args) {
    auto parsed = app::ParseCommandLine(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    // A function that returns a value cannot use ASSERT_TRUE, so after a failed parse the test
    // goes on with default options.
    return parsed.options.value_or(app::Options{});
}

TEST(ReadingCommandTest, ListsEverySignWithWhatTheHeadlessPlayerAnswered) {
    const std::filesystem::path dir = testdirs::FreshDir("geez-reading-cmd");
    std::ostringstream out, err;
    // Nothing played yet: every sign listed, unmet, and no file made just to list them.
    ASSERT_EQ(app::RunReading(Parse({"reading", "--data-dir", dir.string()}), out, err), 0);
    // The fields are sign, value, seen, right, wrong and box, in the order the loop below reads
    // them.
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "፩\t1\t0\t0\t0\t0");
    EXPECT_FALSE(std::filesystem::exists(dir / "services.db"));

    std::ostringstream summary;
    const auto played =
        app::RunHeadlessAutoplay(Parse({"--headless", "--autoplay", "--games", "3", "--seed", "5",
                                        "--data-dir", dir.string(), "--quiz-accuracy", "፭=0,20=0"}),
                                 summary);
    ASSERT_EQ(played.games, 3);
    // The stream still holds the first listing; without this the rows of both would be counted.
    out.str("");
    ASSERT_EQ(app::RunReading(Parse({"reading", "--data-dir", dir.string()}), out, err), 0)
        << err.str();
    std::istringstream lines(out.str());
    std::string line;
    int rows = 0;
    long answered = 0;
    while (std::getline(lines, line)) {
        ++rows;
        std::istringstream fields(line);
        std::string sign;
        long value = 0, seen = 0, right = 0, wrong = 0, box = 0;
        ASSERT_TRUE(fields >> sign >> value >> seen >> right >> wrong >> box) << line;
        // A card can be seen without being answered, so the answers may fall short of the views
        // but not exceed them.
        EXPECT_LE(right + wrong, seen) << line;
        answered += right + wrong;
        // A sign that got no quiz in these three games has nothing to miss, so it is passed over.
        if ((value == 5 || value == 20) && right + wrong > 0) {
            EXPECT_GE(wrong, 1) << "the first quiz about it is missed: " << line;
        }
    }
    EXPECT_EQ(rows, 19);
    EXPECT_GT(answered, 0) << "the run's quiz cards were answered and kept";

    // The tiles' first signs were met on the board, each card shown once.
    engine::Log log;
    game::StoredReadingProgress progress(log);
    ASSERT_TRUE(progress.Open(dir / "services.db"));
    for (const std::int32_t sign : {2, 4, 8}) {
        EXPECT_TRUE(progress.Row(sign).met) << sign;
        EXPECT_GE(progress.Row(sign).seen, 1) << sign;
    }
    std::filesystem::remove_all(dir);
}

TEST(ReadingCommandTest, ABadAccuracyListIsRefusedWithTheReason) {
    // In turn: no chance given, a chance above 1, a number that has no single sign, and an empty
    // list.
    for (const char* bad : {"5", "5=2", "12=0.5", ""}) {
        const auto parsed =
            app::ParseCommandLine({"--headless", "--autoplay", "--quiz-accuracy", bad});
        EXPECT_FALSE(parsed.options) << bad;
        EXPECT_NE(parsed.error.find("--quiz-accuracy needs SIGN=CHANCE"), std::string::npos) << bad;
    }
    EXPECT_FALSE(app::ParseCommandLine({"--quiz-accuracy"}).options);
}

}  // namespace
