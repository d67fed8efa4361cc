// The built-in player and the game services, through the headless command: it signs in at
// the first start screen and submits every new best, so the local leaderboard holds the bests
// (the highest the stored best) and the achievements the best score reached are unlocked.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "game/flow/ScoreManager.h"
#include "game/services/GPGSIds.h"
#include "services/desktop/LocalGameServices.h"
#include "tests/FreshDir.h"
#include "tests/SoakSize.h"
#include "tests/TestStore.h"

namespace {

namespace fs = std::filesystem;
using game::GPGSIds;

TEST(ServicesAutoplayTest, ThePlayerSignsInAndSubmitsItsBests) {
    const fs::path dir = testdirs::FreshDir("geez-autoplay");
    ASSERT_FALSE(dir.empty());
    // Fewer games under the sanitizers (the seed beats its first best within three);
    // GEEZ_SOAK_GAMES asks for more.
    const int games = testsoak::Games("GEEZ_SOAK_GAMES", 12, 3);
    auto parsed =
        app::ParseCommandLine({"--headless", "--autoplay", "--games", std::to_string(games),
                               "--seed", "3", "--data-dir", dir.string()});
    ASSERT_TRUE(parsed.options) << parsed.error;
    std::ostringstream out;
    const app::AutoplaySummary summary = app::RunHeadlessAutoplay(*parsed.options, out);
    ASSERT_EQ(summary.games, games);

    testdirs::TestStore prefs;
    ASSERT_TRUE(prefs.Open(dir / "prefs.db"));
    const int best = prefs.GetInt(game::ScoreManager::HIGHSCORE, 0);
    EXPECT_EQ(best, summary.best);
    ASSERT_GE(best, 1000) << "the seed should reach the first threshold";

    game::LocalGameServices services(prefs.log());
    ASSERT_TRUE(services.Open(dir / game::LocalGameServices::kFileName));
    const auto rows = services.Leaderboard(GPGSIds::leaderboard_dovanta_score_board);
    ASSERT_GE(rows.size(), 2U) << "each new best is submitted";
    EXPECT_EQ(rows.front().score, best);
    std::set<std::int64_t> distinct;
    for (const auto& row : rows) {
        distinct.insert(row.score);
    }
    EXPECT_EQ(distinct.size(), rows.size()) << "each best is submitted once";

    std::set<std::string> unlocked;
    for (const auto& row : services.Achievements()) {
        if (!row.unlocked.empty()) {
            unlocked.insert(row.id);
        }
    }
    struct Threshold {
        int score;
        const char* id;
    };
    for (const Threshold& t : {Threshold{0, GPGSIds::achievement_sign_in},
                               Threshold{1000, GPGSIds::achievement_reach1000},
                               Threshold{10000, GPGSIds::achievement_reach10000},
                               Threshold{20000, GPGSIds::achievement_reach_20000},
                               Threshold{30000, GPGSIds::achievement_reach30000}}) {
        EXPECT_EQ(unlocked.contains(t.id), best >= t.score) << t.id;
    }
    fs::remove_all(dir);
}

}  // namespace
