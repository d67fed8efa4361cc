// A window sleeps until the engine's next deadline: the quiet screens must really go quiet
// (or the window would draw thirty frames a second for nothing), and a running game must keep
// its deadlines within a falling interval (or the tile would stop on screen).

#include <gtest/gtest.h>

#include <limits>

#include "game/screens/UIManager.h"
#include "tests/scenarios/AdsGameFixture.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

double SecondsToDeadline(engine::Engine& engine) {
    return engine.NextDeadline() - engine.time().realtimeSinceStartup;
}

class IdleTest : public GameFixture {};

TEST_F(IdleTest, StartScreenGoesQuiet) {
    runner.Step(60);
    EXPECT_EQ(runner.engine().NextDeadline(), std::numeric_limits<double>::infinity());
}

TEST_F(IdleTest, RunningGameKeepsItsDeadlinesWithinAFall) {
    StartGame();
    for (int frame = 0; frame < 10 * kFallFrames; ++frame) {
        runner.Step();
        ASSERT_LE(SecondsToDeadline(runner.engine()), 0.5 + 1e-6) << "frame " << frame;
    }
}

TEST_F(IdleTest, PauseGoesQuietOnceThePanelIsIn) {
    StartGame();
    runner.Step(kFallFrames);
    scene().FindObjectOfType<game::UIManager>()->Pause();
    runner.Step(30);
    EXPECT_EQ(runner.engine().NextDeadline(), std::numeric_limits<double>::infinity());
}

class IdleBannerTest : public AdsGameFixture {};

// The lesson banner changes now and then: the start screen sleeps until its next line.
TEST_F(IdleBannerTest, StartScreenSleepsUntilTheBannersNextLesson) {
    runner.Step(60);
    const std::int32_t shown = house.BannerLesson();
    const double wait = SecondsToDeadline(runner.engine());
    ASSERT_GT(wait, 0.5);
    ASSERT_LT(wait, std::numeric_limits<double>::infinity());
    runner.Step(static_cast<int>(wait * 30) - 1);
    EXPECT_EQ(house.BannerLesson(), shown);
    runner.Step(2);
    EXPECT_NE(house.BannerLesson(), shown);
}

}  // namespace
}  // namespace scenarios
