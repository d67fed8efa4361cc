// The clocks: how a frame's real length becomes deltaTime, the headless clock's fixed step,
// and the time scale outliving a scene reload.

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

TEST_P(FrameGapTest, DeltaTimeIsTheCappedRealGapTimesTheScale) {
    const GapCase& c = GetParam();
    engine::Time& time = engine().time();
    // Running the first frame at 0 makes the next value passed both the clock reading and the gap,
    // so realtimeSinceStartup can be compared with c.gap directly.
    engine().RunFrame(0);
    EXPECT_EQ(time.deltaTime, 0);  // the first frame has nothing to measure
    time.timeScale = c.timeScale;
    // Both totals are read before the second frame, so the checks below compare what that one
    // frame added rather than the totals themselves.
    const double gameBefore = time.time;
    const double unscaledBefore = time.unscaledTime;

    engine().RunFrame(c.gap);

    EXPECT_DOUBLE_EQ(time.deltaTime, c.deltaTime);
    EXPECT_DOUBLE_EQ(time.unscaledDeltaTime, c.unscaledDeltaTime);
    EXPECT_DOUBLE_EQ(time.time - gameBefore, c.deltaTime);
    EXPECT_DOUBLE_EQ(time.unscaledTime - unscaledBefore, c.unscaledDeltaTime);
    EXPECT_DOUBLE_EQ(time.realtimeSinceStartup, c.gap);
}

// The cap comes before the scale: a gap of 5 at scale 2 is cut to 1/3 and then doubled to 2/3,
// while scaling first would end at 1/3. The unscaled delta is capped too. A gap of -1 gives a
// delta of 0, so neither game clock runs backwards.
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
        // A new runner for each rate brings back the first frame, whose delta is 0. Four steps
        // therefore add up to three frame lengths, for example 3/24 = 0.125 s at rate 24.
        headless::HeadlessRunner fresh;
        fresh.engine().time().targetFrameRate = rate;
        fresh.Step();
        EXPECT_EQ(fresh.engine().time().deltaTime, 0) << rate;
        for (int i = 0; i < 3; ++i) {
            fresh.Step();
            EXPECT_DOUBLE_EQ(fresh.engine().time().deltaTime, 1.0 / rate) << rate;
        }
        EXPECT_DOUBLE_EQ(fresh.engine().time().time, 3.0 / rate) << rate;
    }
}

TEST_F(TimeTest, TimeScaleOutlivesASceneReload) {
    Load("main", [this](engine::Scene& s) { AddProbe(s, "P"); });
    runner.Step();
    engine().time().timeScale = 0.25f;

    engine().LoadScene("main");
    // The last delta must be 0.25 × 1/30, about 0.0083 s, which shows that the scale is still
    // applied after the reload and not merely still stored.
    runner.Step(2);

    EXPECT_EQ(engine().time().timeScale, 0.25f);
    EXPECT_DOUBLE_EQ(engine().time().deltaTime, 0.25 / 30);
}

}  // namespace
}  // namespace enginetest
