// The game-services screens a screenshot can ask for: the driver signs in and opens them
// itself, and with the built-in player the leaderboard waits for its first submitted best.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ScreenDriver.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/services/GPGSIds.h"
#include "game/services/PlayGameService.h"
#include "services/desktop/LocalGameServices.h"
#include "tests/InstallServices.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

struct ServicesScreenCase {
    const char* screen;
    bool autoplay;
    int frames;
    const char* shows;    // the widget on screen when the picture is taken
    std::size_t minRows;  // scores on the leaderboard by then
};

// Each case gets its own services, opened in memory before the engine is given them, so no scores
// carry over from one case to the next.
class ServicesScreenDriverTest : public GameFixture,
                                 public ::testing::WithParamInterface<ServicesScreenCase> {
  protected:
    ServicesScreenDriverTest() {
        services->OpenInMemory();
        test_services::Install(runner.engine(), activation);
        test_services::Install(runner.engine(), *services);
    }

    std::unique_ptr<game::LocalGameServices> services =
        std::make_unique<game::LocalGameServices>(runner.log());
    // The lambda reads the services pointer when it is called, not when it is made. Members are
    // destroyed in reverse order, so being declared after the services means this goes before
    // them.
    game::PlayGameService::Activation activation{[this] { return services.get(); }};
};

TEST_P(ServicesScreenDriverTest, TheScreenComesWithinTheFrames) {
    const ServicesScreenCase& c = GetParam();
    app::ScreenDriver driver(c.screen, c.autoplay);
    game::AutoPlayer player(7);
    bool ready = false;
    // The frame count is a limit, not a fixed length: the loop ends at the first ready frame. The
    // player's command is applied before the step, so that the same frame sees it. Ready is the
    // one call the driver gets per frame, so it has to follow each step.
    for (int i = 0; i < c.frames && !ready; ++i) {
        if (c.autoplay) {
            game::ApplyPointerCommand(player.Next(runner.engine()), runner.input());
        }
        runner.Step();
        ready = driver.Ready(runner.engine());
    }
    ASSERT_TRUE(ready) << driver.WhyNot(runner.engine(), c.frames);
    const engine::GameObject* shown = scene().Find(c.shows);
    ASSERT_NE(shown, nullptr) << c.shows;
    // Finding the widget is not enough, since it could be in the scene while it or a parent is
    // switched off.
    EXPECT_TRUE(shown->activeInHierarchy());
    // A minimum of 0 accepts an empty board; the case with the player asks for 1, so a score must
    // have been submitted before the screen counts as ready.
    EXPECT_GE(services->Leaderboard(game::GPGSIds::leaderboard_dovanta_score_board).size(),
              c.minRows);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ServicesScreenDriverTest,
    ::testing::Values(ServicesScreenCase{"leaderboard", false, 90, "Leaderboard Panel", 0},
                      ServicesScreenCase{"leaderboard", true, 300000, "Leaderboard Panel", 1},
                      ServicesScreenCase{"toast", false, 90, "Achievement Toast", 0}),
    [](const ::testing::TestParamInfo<ServicesScreenCase>& p) {
        // Test names must be unique within the suite, and "leaderboard" occurs twice: the suffix
        // makes leaderboardAlone and leaderboardWithThePlayer.
        return std::string(p.param.screen) + (p.param.autoplay ? "WithThePlayer" : "Alone");
    });

}  // namespace
}  // namespace scenarios
