// The clocks: how a frame's real length becomes deltaTime, the headless clock's fixed step,
// the time scale outliving a scene reload, holds on game time and the app's state.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/Time.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

class TimeTest : public EngineFixture {};

struct GapCase {
    const char* name;
    double gap;  // real seconds since the last frame
    float timeScale;
    double deltaTime;
    double unscaledDeltaTime;
};

void PrintTo(const GapCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameGapTest : public TimeTest, public ::testing::WithParamInterface<GapCase> {};

// Each case runs one frame to set the clock's starting point and a second one to measure, then
// checks both the frame's deltas and the running totals.
TEST_P(FrameGapTest, DeltaTimeIsTheCappedRealGapTimesTheScale) {
    const GapCase& c = GetParam();
    engine::Time& time = engine().time();
    engine().RunFrame(0);
    EXPECT_EQ(time.deltaTime, 0);  // the first frame has nothing to measure
    time.timeScale = c.timeScale;
    const double gameBefore = time.time;
    const double unscaledBefore = time.unscaledTime;

    // RunFrame takes a clock reading, not a length. The first reading was 0, so here the two are
    // the same number.
    engine().RunFrame(c.gap);

    EXPECT_DOUBLE_EQ(time.deltaTime, c.deltaTime);
    EXPECT_DOUBLE_EQ(time.unscaledDeltaTime, c.unscaledDeltaTime);
    EXPECT_DOUBLE_EQ(time.time - gameBefore, c.deltaTime);
    EXPECT_DOUBLE_EQ(time.unscaledTime - unscaledBefore, c.unscaledDeltaTime);
    // This clock is neither capped nor scaled: after the 5 second stall it reads 5 although
    // deltaTime is 1/3, and it follows a clock that goes back to -1.
    EXPECT_DOUBLE_EQ(time.realtimeSinceStartup, c.gap);
}

// CappedThenScaled fixes the order: 5 is cut to 1/3 and then doubled to 2/3, whereas scaling first
// would give 10, cut to 1/3. A negative gap counts as 0, so game time never runs backwards.
INSTANTIATE_TEST_SUITE_P(Engine, FrameGapTest,
                         ::testing::Values(GapCase{"Plain", 0.1, 1, 0.1, 0.1},
                                           GapCase{"HalfSpeed", 0.1, 0.5f, 0.05, 0.1},
                                           GapCase{"Paused", 0.1, 0, 0, 0.1},
                                           GapCase{"StallIsCapped", 5, 1, 1.0 / 3, 1.0 / 3},
                                           GapCase{"CappedThenScaled", 5, 2, 2.0 / 3, 1.0 / 3},
                                           GapCase{"ClockGoingBack", -1, 1, 0, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TimeTest, HeadlessStepIsExactlyOneFrameAtTheTargetRate) {
    for (const int rate : {24, 30, 60}) {
        // A new runner for each rate, because only an engine's first frame has a deltaTime of 0
        // and the total must start from 0.
        headless::HeadlessRunner fresh;
        fresh.engine().time().targetFrameRate = rate;
        fresh.Step();
        EXPECT_EQ(fresh.engine().time().deltaTime, 0) << rate;
        for (int i = 0; i < 3; ++i) {
            fresh.Step();
            EXPECT_DOUBLE_EQ(fresh.engine().time().deltaTime, 1.0 / rate) << rate;
        }
        // Four steps but three measured gaps: at 24 frames a second that makes 3/24, or 0.125
        // seconds.
        EXPECT_DOUBLE_EQ(fresh.engine().time().time, 3.0 / rate) << rate;
    }
}

TEST_F(TimeTest, TimeScaleOutlivesASceneReload) {
    Load("main", [this](engine::Scene& s) { AddProbe(s, "P"); });
    runner.Step();
    engine().time().timeScale = 0.25f;

    engine().LoadScene("main");
    // The load waits for the next frame, so the first step swaps the scene and the second is a
    // full frame within the new one.
    runner.Step(2);

    EXPECT_EQ(engine().time().timeScale, 0.25f);
    // The step is 1/30 second unless a target rate is set, and the kept scale of 0.25 makes it
    // 0.25/30.
    EXPECT_DOUBLE_EQ(engine().time().deltaTime, 0.25 / 30);
}

// A hold stops game time whatever the scale, leaves the scale as it was, and each reason is
// released on its own; a hold taken inside a frame stops the rest of that frame too.
TEST_F(TimeTest, HoldsStopGameTimeAndLeaveTheScaleAlone) {
    engine::Time& time = engine().time();
    runner.Step();
    time.timeScale = 0.5f;
    time.Hold(1);
    time.Hold(4);
    EXPECT_EQ(time.deltaTime, 0) << "the rest of this frame sees no time pass";
    // Compared exactly below: held time must not creep on even by a rounding error over the ten
    // steps.
    const double before = time.time;
    runner.Step(10);
    EXPECT_EQ(time.time, before);
    EXPECT_EQ(time.deltaTime, 0);
    EXPECT_EQ(time.timeScale, 0.5f);
    EXPECT_GT(time.unscaledDeltaTime, 0) << "real time goes on";
    time.Release(1);
    runner.Step();
    EXPECT_EQ(time.time, before) << "another reason still holds";
    time.Release(4);
    EXPECT_FALSE(time.held());
    runner.Step();
    // The scale set before the holds applies again without being restored by anyone: 0.5 of a 1/30
    // second step.
    EXPECT_DOUBLE_EQ(time.deltaTime, 0.5 / 30);
}

TEST_F(TimeTest, TheEngineKnowsTheLastAppStateRaised) {
    EXPECT_EQ(engine().appState(), engine::AppState::Foreground);
    engine::AppState seen = engine::AppState::Foreground;
    struct Listener {
        engine::Engine* engine;
        engine::AppState* seen;
        // Ignores the state it is handed and asks the engine instead, since the test is about what
        // the engine already knows while listeners are being told.
        void On(engine::AppState) { *seen = engine->appState(); }
    } listener{&engine(), &seen};
    engine().appStateChanged().Subscribe<&Listener::On>(&listener);
    engine().appStateChanged().Raise(engine::AppState::Background);
    EXPECT_EQ(seen, engine::AppState::Background) << "known before any other listener hears it";
    EXPECT_EQ(engine().appState(), engine::AppState::Background);
    // The listener lives on this function's stack while the engine belongs to the fixture, so it
    // must be taken off before it goes out of scope.
    engine().appStateChanged().Unsubscribe<&Listener::On>(&listener);
}

}  // namespace
}  // namespace enginetest
