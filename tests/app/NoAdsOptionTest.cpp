// --no-ads: the desktop installs no ad network, so the scene carries no advertising component,
// the banner strip stays empty and a game still ends on its game-over screen. Without it the
// component is there and the game-over screen asks its quiz.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/DesktopServices.h"
#include "backends/headless/HeadlessRunner.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"
#include "game/scene/GameScene.h"
#include "game/screens/AdCardPresenter.h"
#include "game/screens/UIManager.h"
#include "game/services/AdUnitIds.h"
#include "game/services/AdsManager.h"
#include "tests/FreshDir.h"
#include "tests/SoakSize.h"

namespace {

struct NoAdsCase {
    const char* name;
    std::vector<std::string> args;
    bool ads;
};

class NoAdsOptionTest : public ::testing::TestWithParam<NoAdsCase> {};

TEST_P(NoAdsOptionTest, LeavesTheComponentOutAndTheGameOverStillComes) {
    const NoAdsCase& c = GetParam();
    if (c.ads && !game::AdUnitIds::enabled) {
        GTEST_SKIP() << "this build leaves the advertising out";
    }
    const auto parsed = app::ParseCommandLine(c.args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->noAds, !c.ads);

    game::GameManager::isRestart = false;
    headless::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    engine.SetAssetsFolder(GEEZ_ASSETS_DIR);
    app::DesktopServices services(*parsed.options, std::filesystem::path());  // saves nothing
    services.Install(engine);
    engine.AddScene(std::string(game::kGameSceneName),
                    [](engine::Scene& s) { game::BuildGameScene(s); });
    engine.LoadScene(0);
    runner.Step(3);

    engine::Scene& scene = *engine.activeScene();
    EXPECT_EQ(scene.FindObjectOfType<game::AdsManager>() != nullptr, c.ads);
    EXPECT_EQ(scene.Find("Lesson Banner") != nullptr, c.ads);

    scene.Find("Play Button")->GetComponent<engine::Button>()->Click();
    runner.Step();
    game::GameManager::Instance->GameOver();
    runner.Step(45);
    EXPECT_NE(engine.activeScene()->Find("Restart Button"), nullptr)
        << "the game-over screen shows";
    EXPECT_EQ(game::AdCardPresenter::Covering(engine), c.ads);
    EXPECT_EQ(runner.log().Contains("Interstitial ad"), c.ads);
}

INSTANTIATE_TEST_SUITE_P(Options, NoAdsOptionTest,
                         ::testing::Values(NoAdsCase{"no_ads", {"--no-ads"}, false},
                                           NoAdsCase{"ads", {}, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(NoAdsOptionTest, UsageNamesIt) {
    EXPECT_NE(app::Usage().find("--no-ads"), std::string::npos);
}

}  // namespace

namespace {

std::filesystem::path FreshDir() {
    return testdirs::FreshDir("geez-no-ads");
}

// The quiz cards take time at each game over, but never a draw of the game's random source or
// the built-in player's: a seed plays the same games either way.
TEST(NoAdsOptionTest, ASeedPlaysTheSameGamesWithOrWithoutTheCards) {
    app::AutoplaySummary summaries[2];
    const int games = testsoak::Games("GEEZ_SOAK_GAMES", 3, 1);  // fewer under the sanitizers
    for (const bool noAds : {false, true}) {
        const auto dir = FreshDir();
        std::vector<std::string> args{"--headless",          "--autoplay", "--games",
                                      std::to_string(games), "--seed",     "5",
                                      "--data-dir",          dir.string()};
        if (noAds) {
            args.push_back("--no-ads");
        }
        const auto parsed = app::ParseCommandLine(args);
        ASSERT_TRUE(parsed.options) << parsed.error;
        std::ostringstream out;
        summaries[noAds ? 1 : 0] = app::RunHeadlessAutoplay(*parsed.options, out);
        std::filesystem::remove_all(dir);
    }
    EXPECT_EQ(summaries[0].games, games);
    EXPECT_EQ(summaries[0].best, summaries[1].best);
    EXPECT_EQ(summaries[0].mean, summaries[1].mean);
    EXPECT_EQ(summaries[0].capped, 0);
}

}  // namespace
