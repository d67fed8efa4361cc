// The screens a screenshot can ask for: each comes within the frames given, with the built-in
// player or without it, or the driver says why it did not.

#include "app/ScreenDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/screens/UIManager.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

// Steps the game frame by frame, asks a ScreenDriver after each frame whether its screen is up,
// and then checks the scene separately with the predicate that the ScreenCase carries. The waiting
// tests run out their frames on purpose and look for the reason in WhyNot. The option tests hold
// the parser, its error text and the help against the one list, ScreenDriver::kScreens.
struct ScreenCase {
    const char* screen;
    bool autoplay;
    int frames;
    // What shows when the picture is taken.
    std::function<bool(game::UIManager&, engine::Engine&)> shows;
};

// A missing object counts as not shown, so the predicates need no null checks of their own.
bool Shows(const engine::GameObject* o) {
    return o != nullptr && o->activeInHierarchy();
}

game::GameState State() {
    return game::GameManager::Instance->gameState();
}

// The state is Playing during a pause too, so the hidden pause panel and the time scale of 1 are
// what tell this screen from PauseScreen.
bool GameScreen(game::UIManager& ui, engine::Engine& engine) {
    return State() == game::GameState::Playing && Shows(ui.PauseButtons) && !Shows(ui.pauseUI) &&
           engine.time().timeScale == 1;
}
bool PauseScreen(game::UIManager& ui, engine::Engine& engine) {
    return Shows(ui.pauseUI) && engine.time().timeScale == 0 && State() == game::GameState::Playing;
}
bool GameOverScreen(game::UIManager& ui, engine::Engine&) {
    return State() == game::GameState::GameOver && Shows(ui.GameOverTitle) &&
           !Shows(ui.PauseButtons);
}

class ScreenDriverTest : public GameFixture, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    // Runs frames as the screenshot does, the built-in player steering when asked; true when
    // the driver said the screen is there within the frames.
    bool Run(app::ScreenDriver& driver, bool autoplay, int frames) {
        // The player's command goes in before the step so that this frame acts on it, and the
        // driver is asked after the step. Stopping at the first ready frame leaves the scene as it
        // was then, for the caller to inspect.
        game::AutoPlayer player(7);
        for (int i = 0; i < frames; ++i) {
            if (autoplay) {
                game::ApplyPointerCommand(player.Next(runner.engine()), runner.input());
            }
            runner.Step();
            if (driver.Ready(runner.engine())) {
                return true;
            }
        }
        return false;
    }
};

TEST_P(ScreenDriverTest, TheScreenComesWithinTheFrames) {
    const ScreenCase& c = GetParam();
    app::ScreenDriver driver(c.screen, c.autoplay);
    // The streamed message is evaluated only when the assertion fails, so WhyNot is asked only
    // once the frames have run out.
    ASSERT_TRUE(Run(driver, c.autoplay, c.frames)) << driver.WhyNot(runner.engine(), c.frames);
    EXPECT_TRUE(c.shows(*scene().FindObjectOfType<game::UIManager>(), runner.engine()));
}

// With the player, the game-over screen has to wait for a real loss, hence 300000 frames where the
// others get 90. That is an upper limit, since Run returns as soon as the driver is ready.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenDriverTest,
                         ::testing::Values(ScreenCase{"game", false, 90, GameScreen},
                                           ScreenCase{"game", true, 90, GameScreen},
                                           ScreenCase{"pause", false, 90, PauseScreen},
                                           ScreenCase{"pause", true, 90, PauseScreen},
                                           ScreenCase{"game-over", false, 90, GameOverScreen},
                                           ScreenCase{"game-over", true, 300000, GameOverScreen}),
                         [](const ::testing::TestParamInfo<ScreenCase>& screen) {
                             std::string name = std::string(screen.param.screen) +
                                                (screen.param.autoplay ? "WithThePlayer" : "Alone");
                             // GoogleTest names may not contain a hyphen: "game-over" with the
                             // player becomes "gameoverWithThePlayer".
                             std::erase(name, '-');
                             return name;
                         });

using ScreenWaitTest = GameFixture;

TEST_F(ScreenWaitTest, AScreenThatDoesNotComeSaysWhy) {
    // The driver is told that a player steers, but the loop below never runs one, so the game is
    // not lost.
    app::ScreenDriver driver("game-over", true);
    for (int i = 0; i < 90; ++i) {
        runner.Step();
        ASSERT_FALSE(driver.Ready(runner.engine())) << "nobody played, nobody lost";
    }
    const std::string why = driver.WhyNot(runner.engine(), 90);
    EXPECT_NE(why.find("within 90 frames"), std::string::npos) << why;
    EXPECT_NE(why.find("--frames"), std::string::npos) << why;
}

TEST_F(ScreenWaitTest, TheRatingPromptIsNamedWhenItStopsTheGame) {
    runner.prefs().SetInt("GamePlayed", 15);  // the next scene start shows the prompt
    runner.engine().LoadScene(0);
    runner.Step();
    app::ScreenDriver driver("game", false);
    for (int i = 0; i < 90; ++i) {
        runner.Step();
        ASSERT_FALSE(driver.Ready(runner.engine()));
    }
    EXPECT_NE(driver.WhyNot(runner.engine(), 90).find("rating prompt"), std::string::npos);
}

TEST(ScreenOptionTest, EveryScreenNameIsTakenAndOthersAreRefused) {
    for (const char* screen : app::ScreenDriver::kScreens) {
        EXPECT_TRUE(app::ParseCommandLine({"--screenshot", "a.png", "--screen", screen}).options)
            << screen;
    }
    // Near misses: a dropped hyphen, a capital letter, an empty name and a longer form of a real
    // one.
    for (const char* bad : {"gameover", "Game", "", "paused"}) {
        const app::ParseResult parsed =
            app::ParseCommandLine({"--screenshot", "a.png", "--screen", bad});
        EXPECT_FALSE(parsed.options) << bad;
        for (const char* screen : app::ScreenDriver::kScreens) {
            EXPECT_NE(parsed.error.find(std::string(" ") + screen), std::string::npos)
                << screen << " is not offered in: " << parsed.error;
        }
    }
}

// The help lists exactly the screens --screen takes, so a new screen cannot go unmentioned.
TEST(ScreenOptionTest, TheHelpListsEveryScreen) {
    const std::string help = app::Usage();
    const std::size_t from = help.find("(--screen ");
    const std::size_t to = help.find(" picks a screen)");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // Skips the ten characters of "(--screen " and keeps the text up to the closing words.
    std::string list = help.substr(from + 10, to - from - 10);
    // The list may be wrapped over several lines in the help, so spaces and line breaks go before
    // the names are compared.
    std::erase_if(list, [](char c) { return c == ' ' || c == '\n'; });
    std::vector<std::string> listed;
    // Splits at the bars; min turns "no more bars" into the end of the list, so the last name is
    // kept too. For "a|bc", at goes 0, 2, 5: it takes "a", then "bc", and 5 is past the size of 4,
    // which ends the loop.
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t bar = std::min(list.find('|', at), list.size());
        listed.push_back(list.substr(at, bar - at));
        at = bar + 1;
    }
    // Comparing whole vectors checks the order as well as the names.
    EXPECT_EQ(listed, std::vector<std::string>(std::begin(app::ScreenDriver::kScreens),
                                               std::end(app::ScreenDriver::kScreens)));
}

}  // namespace
}  // namespace scenarios
