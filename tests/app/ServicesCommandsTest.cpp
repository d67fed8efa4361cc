/*
 * Runs the leaderboard and achievements commands on a scratch data folder and checks the text they
 * print. Record fills the folder through a LocalGameServices that is gone again when it returns,
 * so the commands have only the stored data to read. Parse turns arguments into the options the
 * commands take, and Rows splits their tab-separated output into fields to compare. Each test
 * makes its own folder and removes it as its last step.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "engine/Log.h"
#include "game/services/GPGSIds.h"
#include "services/desktop/LocalGameServices.h"
#include "tests/FreshDir.h"

namespace {

namespace fs = std::filesystem;
using game::GPGSIds;

fs::path FreshDir() {
    return testdirs::FreshDir("geez-services");
}

// A failed parse marks the test as failed but does not stop it: default options are returned
// instead of reading an empty optional.
app::Options Parse(std::vector<std::string> args) {
    auto parsed = app::ParseCommandLine(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    return parsed.options.value_or(app::Options{});
}

// Signs in, submits `scores` and unlocks `unlock`, all stored in `dir`.
void Record(const fs::path& dir, const std::vector<int>& scores, const char* unlock) {
    engine::Log log;
    log.SetEcho(false);
    game::LocalGameServices services(log);
    // A fatal assertion in a helper returns from the helper only, so the calling test goes on and
    // then fails on its row counts.
    ASSERT_TRUE(services.Open(dir / game::LocalGameServices::kFileName));
    services.Authenticate([](game::SignInStatus) {});
    services.DeliverPending();
    services.DeliverPending();
    for (int score : scores) {
        services.ReportScore(score, GPGSIds::leaderboard_dovanta_score_board, [](bool) {});
    }
    services.ReportProgress(unlock, 100.0, [](bool) {});
}

// Empty output gives no rows. A trailing tab still yields a last, empty field: "a\tb\t" becomes
// "a", "b" and "", so a missing unlock date keeps its column.
std::vector<std::vector<std::string>> Rows(const std::string& tsv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(tsv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos;
             start = tab + 1) {
            fields.push_back(line.substr(start, tab - start));
        }
        fields.push_back(line.substr(start));
        rows.push_back(fields);
    }
    return rows;
}

TEST(ServicesCommandsTest, LeaderboardListsRankScoreDateBestFirst) {
    const fs::path dir = FreshDir();
    // The scores go in unsorted, and their digits tell number order from text order: sorted as
    // text, best first, 300 would come before 2048.
    Record(dir, {300, 2048, 16}, GPGSIds::achievement_sign_in);
    std::ostringstream out, err;
    EXPECT_EQ(app::RunLeaderboard(Parse({"leaderboard", "--data-dir", dir.string()}), out, err), 0);
    const auto rows = Rows(out.str());
    ASSERT_EQ(rows.size(), 3U) << out.str();
    const char* scores[] = {"2048", "300", "16"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 3U);
        EXPECT_EQ(rows[i][0], std::to_string(i + 1));
        EXPECT_EQ(rows[i][1], scores[i]);
        EXPECT_EQ(rows[i][2].size(), 19U);
    }
    fs::remove_all(dir);
}

TEST(ServicesCommandsTest, AchievementsListEveryOneWithItsUnlockDate) {
    const fs::path dir = FreshDir();
    Record(dir, {}, GPGSIds::achievement_reach10000);
    std::ostringstream out, err;
    app::RunAchievements(Parse({"achievements", "--data-dir", dir.string()}), out, err);
    const auto rows = Rows(out.str());
    ASSERT_EQ(rows.size(), 5U) << out.str();
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3U);
        EXPECT_FALSE(row[1].empty());
        // Both sides are booleans: the date must be empty for every row but the unlocked one, and
        // filled for that one.
        EXPECT_EQ(row[2].empty(), row[0] != GPGSIds::achievement_reach10000) << row[0];
    }
    fs::remove_all(dir);
}

// An empty data folder lists nothing and is left as it was.
TEST(ServicesCommandsTest, NothingStoredCreatesNoFile) {
    const fs::path dir = FreshDir();
    std::ostringstream board, badges, err;
    app::RunLeaderboard(Parse({"leaderboard", "--data-dir", dir.string()}), board, err);
    app::RunAchievements(Parse({"achievements", "--data-dir", dir.string()}), badges, err);
    EXPECT_EQ(board.str(), "");
    // The achievements are listed even when none is unlocked, so five rows are right here while
    // the leaderboard prints none.
    EXPECT_EQ(Rows(badges.str()).size(), 5U);
    EXPECT_TRUE(fs::is_empty(dir));
    fs::remove_all(dir);
}

}  // namespace
