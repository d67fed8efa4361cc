// A motion over a fixed time: it poses 0 at once and exactly 1 on its last frame, then says it is
// done, once; on the scaled clock it stands still while the game is paused, on the real clock
// it goes on.

#include "game/motion/Tween.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace {

struct TweenCase {
    const char* name;
    game::Tween::Clock clock;
    float timeScale;
    std::vector<float> poses;  // after four frames at 30 frames a second
    int done;
};

void PrintTo(const TweenCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenTest : public enginetest::EngineFixture,
                  public ::testing::WithParamInterface<TweenCase> {};

TEST_P(TweenTest, PosesEachFrameAndLandsOnOne) {
    const TweenCase& c = GetParam();
    enginetest::Probe* host = nullptr;
    Load("main", [&](engine::Scene& s) { host = &AddProbe(s, "host"); });
    runner.Step();
    engine().time().timeScale = c.timeScale;

    std::vector<float> poses;
    int done = 0;
    host->StartCoroutine(game::Tween::Run(
        engine(), 0.1f, c.clock, [&](float t) { poses.push_back(t); }, [&] { ++done; }));
    runner.Step(4);

    ASSERT_EQ(poses.size(), c.poses.size());
    for (std::size_t i = 0; i < poses.size(); ++i) {
        EXPECT_NEAR(poses[i], c.poses[i], 1e-5f) << "pose " << i;
    }
    EXPECT_EQ(done, c.done);
    if (c.done == 1) {
        EXPECT_EQ(poses.back(), 1.0f) << "the last pose is exactly the end";
    }
}

using game::Tween;
constexpr float kThird = 1.0f / 3;

INSTANTIATE_TEST_SUITE_P(
    Clocks, TweenTest,
    ::testing::Values(
        TweenCase{"ScaledRuns", Tween::Clock::Scaled, 1, {0, kThird, 2 * kThird, 1}, 1},
        // Paused, a scaled tween poses once and then sleeps: no frame of it runs for nothing.
        TweenCase{"ScaledStandsStillWhilePaused", Tween::Clock::Scaled, 0, {0}, 0},
        TweenCase{"RealRunsWhilePaused", Tween::Clock::Real, 0, {0, kThird, 2 * kThird, 1}, 1},
        TweenCase{"ScaledAtHalfSpeedTakesTwiceAsLong",
                  Tween::Clock::Scaled,
                  0.5f,
                  {0, kThird / 2, kThird, kThird * 1.5f, 2 * kThird},
                  0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
