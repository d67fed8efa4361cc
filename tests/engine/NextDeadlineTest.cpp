// When the engine says its next frame has work: what a window that sleeps between frames
// relies on. A deadline too late freezes a routine or a timer on screen; one too early only
// costs a wake-up, so the cases check both sides.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "engine/Routine.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kAtOnce = 0;  // "due at the last frame's time"

struct DeadlineCase {
    const char* name;
    float timeScale;
    // Done between two frames (a routine started, a key pressed, a wake-up asked in Update).
    std::function<void(Probe& host, engine::Engine& engine)> act;
    bool frameBetween;  // one frame runs after `act`, before the deadline is read
    double expected;    // seconds after the last frame; kNever, or kAtOnce
};

void PrintTo(const DeadlineCase& c, std::ostream* out) {
    *out << c.name;
}

template <class W>
std::function<void(Probe&, engine::Engine&)> Starts(W wait) {
    return [wait](Probe& host, engine::Engine&) {
        host.StartCoroutine([](W w) -> engine::Routine { co_await w; }(wait));
    };
}

class NextDeadlineTest : public EngineFixture, public ::testing::WithParamInterface<DeadlineCase> {
  public:
    void SetUp() override {
        Load("main", [this](engine::Scene& s) { host = &AddProbe(s, "host"); });
        runner.Step(3);  // the load, the starts and the first picture are behind us
    }
    Probe* host = nullptr;
};

TEST_P(NextDeadlineTest, SaysWhenTheNextFrameHasWork) {
    const DeadlineCase& c = GetParam();
    engine().time().timeScale = c.timeScale;
    ASSERT_EQ(engine().NextDeadline(), kNever) << "a quiet scene has nothing due";
    c.act(*host, engine());
    if (c.frameBetween) {
        runner.Step();
    }
    const double now = engine().time().realtimeSinceStartup;
    const double due = engine().NextDeadline();
    if (c.expected == kNever) {
        EXPECT_EQ(due, kNever);
    } else {
        EXPECT_NEAR(due - now, c.expected, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Waits, NextDeadlineTest,
    ::testing::Values(
        DeadlineCase{"NextFrame", 1, Starts(engine::NextFrame{}), false, kAtOnce},
        DeadlineCase{"EndOfFrame", 1, Starts(engine::WaitForEndOfFrame{}), false, kAtOnce},
        DeadlineCase{"ZeroSeconds", 0, Starts(engine::WaitForSeconds{0}), false, kAtOnce},
        DeadlineCase{"ShortWait", 1, Starts(engine::WaitForSeconds{0.25}), false, 0.25},
        DeadlineCase{"FastTime", 2, Starts(engine::WaitForSeconds{0.25}), false, 0.125},
        // Game time must keep up with the clock: never more than a longest frame at once.
        DeadlineCase{"LongWait", 1, Starts(engine::WaitForSeconds{2}), false,
                     engine::Time::kMaxDeltaTime},
        DeadlineCase{"Paused", 0, Starts(engine::WaitForSeconds{0.25}), false, kNever},
        DeadlineCase{"RealWaitWhilePaused", 0, Starts(engine::WaitForSecondsRealtime{5}), false, 5},
        DeadlineCase{"StoppedRoutine", 1,
                     [](Probe& host, engine::Engine&) {
                         host.StartCoroutine(
                             []() -> engine::Routine { co_await engine::WaitForSeconds{0.25}; }());
                         host.StopAllCoroutines();
                     },
                     false, kNever},
        DeadlineCase{"WakeAt", 1,
                     [](Probe& host, engine::Engine&) {
                         host.onUpdate = [](Probe& p) {
                             p.engine().WakeAt(p.engine().time().realtimeSinceStartup + 4);
                             p.onUpdate = nullptr;
                         };
                     },
                     true, 4},
        DeadlineCase{"WakeAfterGameTime", 2,
                     [](Probe& host, engine::Engine&) {
                         host.onUpdate = [](Probe& p) {
                             p.engine().WakeAfter(1);
                             p.onUpdate = nullptr;
                         };
                     },
                     true, 0.5},
        DeadlineCase{"WakeAfterWhilePaused", 0,
                     [](Probe& host, engine::Engine&) {
                         host.onUpdate = [](Probe& p) {
                             p.engine().WakeAfter(1);
                             p.onUpdate = nullptr;
                         };
                     },
                     true, kNever},
        DeadlineCase{"VisibleChange", 1,
                     [](Probe& host, engine::Engine&) {
                         host.onUpdate = [](Probe& p) {
                             p.engine().MarkVisualChange();
                             p.onUpdate = nullptr;
                         };
                     },
                     true, kAtOnce},
        DeadlineCase{"SceneLoad", 1,
                     [](Probe&, engine::Engine& engine) { engine.LoadScene("main"); }, false,
                     kAtOnce}),
    [](const auto& param) { return std::string(param.param.name); });

// A frame with input is followed by another (what it set off may show a frame later), then the
// engine goes quiet again; a wake-up asked for lasts one frame only.
TEST_F(EngineFixture, InputAndWakeUpsLastOneFrame) {
    Probe* host = nullptr;
    Load("main", [&](engine::Scene& s) { host = &AddProbe(s, "host"); });
    runner.Step(3);
    constexpr double kQuiet = std::numeric_limits<double>::infinity();
    ASSERT_EQ(engine().NextDeadline(), kQuiet);
    runner.input().PressKey(engine::Key::Space);
    runner.Step();
    EXPECT_EQ(engine().NextDeadline(), engine().time().realtimeSinceStartup);
    runner.Step();
    EXPECT_EQ(engine().NextDeadline(), kQuiet);
    host->onUpdate = [](Probe& p) { p.engine().WakeNextFrame(); };
    runner.Step();
    EXPECT_EQ(engine().NextDeadline(), engine().time().realtimeSinceStartup);
    host->onUpdate = nullptr;
    runner.Step();
    EXPECT_EQ(engine().NextDeadline(), kQuiet);
}

}  // namespace
}  // namespace enginetest
