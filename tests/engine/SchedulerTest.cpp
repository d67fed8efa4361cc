// Timed routines: when each kind of wait is over, first come first served, routines started
// from and waiting on routines, and routines dying with their owner (run under ASan/UBSan, so
// a routine frame that outlives its owner shows up as a use after free or a leak).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

using Trace = std::vector<std::string>;

// The wait and the text are taken by value so that they are copied into the routine's frame;
// references to the caller's temporaries would dangle after the first suspension. The owner is a
// reference and must outlive the routine.
template <class Wait>
engine::Routine Await(Probe& owner, Wait wait, std::string what) {
    co_await wait;
    owner.Note(what);
}

// Has no end of its own, so it goes on until it is stopped or its owner is gone, which the death
// tests rely on.
engine::Routine Ticker(Probe& owner) {
    for (;;) {
        co_await engine::NextFrame{};
        owner.Note("tick");
    }
}

// The scene of every test here: a host for routines, and an owner under a parent.
class RoutineTest : public EngineFixture {
  public:
    void SetUp() override {
        Load("main", [this](engine::Scene& s) {
            // The builder runs again when a test reloads "main", so these pointers then name the
            // new scene's objects.
            host = &AddProbe(s, "host");
            parent = &s.CreateObject("parent");
            owner = &AddProbe(s, "owner", parent);
        });
        runner.Step();
        // Drops the lines of waking and starting; tests see only what follows the first frame.
        trace.clear();
    }

    // Steps until `line` is traced; how many frames that took, or -1 if not within `limit`.
    int FramesUntil(const std::string& line, int limit = 300) {
        for (int frames = 1; frames <= limit; ++frames) {
            runner.Step();
            // Searches everything traced since the last clear, so a line that was there before the
            // call counts as found after one frame.
            if (std::find(trace.begin(), trace.end(), line) != trace.end()) {
                return frames;
            }
        }
        return -1;
    }

    // The probes' own Update lines come every frame and say nothing about routines, so they are
    // taken out here.
    Trace RoutineLines(const Trace& lines) const {
        Trace out;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                     [](const std::string& l) { return !l.ends_with(" Update"); });
        return out;
    }

    Probe* host = nullptr;
    engine::GameObject* parent = nullptr;
    // Dangles once a test has destroyed the owner; touch it only before that.
    Probe* owner = nullptr;
};

// Each wait is begun right after the first frame, at 30 frames a second.
struct WaitCase {
    const char* name;
    float timeScale;
    std::function<void(Probe&)> begin;  // makes the host trace "host done" when the wait is over
    int frames;                         // frames until it is over; -1: never
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class WaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, WaitIsOverInTheFirstFrameItsClockAllows) {
    // Set before the wait begins, so the whole wait runs at this speed.
    engine().time().timeScale = GetParam().timeScale;
    GetParam().begin(*host);
    EXPECT_EQ(FramesUntil("host done"), GetParam().frames);
}

// The wait is copied into the closure and from there into the routine, so the case table can be
// built long before any probe exists.
template <class Wait>
std::function<void(Probe&)> Begin(Wait wait) {
    return [wait](Probe& p) { p.StartCoroutine(Await(p, wait, "done")); };
}

std::function<void(Probe&)> InvokeAfter(double delay) {
    return [delay](Probe& p) { p.Invoke([&p] { p.Note("done"); }, delay); };
}

using engine::NextFrame;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;

// A frame is 1/30 s, so half a second takes 15 of them. At half speed each counts 1/60 s, giving
// 30; at double speed 1/15 s, and 7.5 rounds up to 8. At scale 0 the scaled clock stands still: a
// positive wait never ends, while zero and negative ones are over in the next frame. The wait of
// exactly one frame checks that rounding does not cost it a second.
INSTANTIATE_TEST_SUITE_P(
    Engine, WaitTest,
    ::testing::Values(WaitCase{"HalfASecond", 1, Begin(WaitForSeconds{0.5}), 15},
                      WaitCase{"OneFrameLong", 1, Begin(WaitForSeconds{1.0 / 30}), 1},
                      WaitCase{"TwoSeconds", 1, Begin(WaitForSeconds{2}), 60},
                      WaitCase{"AtHalfSpeed", 0.5f, Begin(WaitForSeconds{0.5}), 30},
                      WaitCase{"AtDoubleSpeed", 2, Begin(WaitForSeconds{0.5}), 8},
                      WaitCase{"PausedNeverEnds", 0, Begin(WaitForSeconds{0.5}), -1},
                      WaitCase{"ZeroEndsNextFrame", 1, Begin(WaitForSeconds{0}), 1},
                      WaitCase{"ZeroEndsNextFrameWhilePaused", 0, Begin(WaitForSeconds{0}), 1},
                      WaitCase{"NegativeEndsNextFrameWhilePaused", 0, Begin(WaitForSeconds{-1}), 1},
                      WaitCase{"RealTimeWhilePaused", 0, Begin(WaitForSecondsRealtime{0.5}), 15},
                      WaitCase{"RealTimeAtDoubleSpeed", 2, Begin(WaitForSecondsRealtime{0.5}), 15},
                      WaitCase{"NextFrameWhilePaused", 0, Begin(NextFrame{}), 1},
                      WaitCase{"InvokeAfterHalfASecond", 1, InvokeAfter(0.5), 15},
                      WaitCase{"InvokeWhilePaused", 0, InvokeAfter(0.5), -1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RoutineTest, PausingHoldsAScaledWaitWhereItIsWhileARealTimeWaitRunsOut) {
    host->StartCoroutine(Await(*host, WaitForSeconds{0.5}, "scaled"));
    host->StartCoroutine(Await(*host, WaitForSecondsRealtime{0.5}, "real"));
    // Uses up 5 of the 15 frames of both waits, leaving 10 for each.
    runner.Step(5);

    engine().time().timeScale = 0;
    EXPECT_EQ(FramesUntil("host real"), 10);
    // With the ten frames above, 110 paused frames pass, far more than the scaled wait had left.
    runner.Step(100);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "host scaled"), 0);

    engine().time().timeScale = 1;
    EXPECT_EQ(FramesUntil("host scaled"), 10);  // the five frames before the pause still count
}

TEST_F(RoutineTest, WaitsOverTogetherResumeInTheOrderTheyBegan) {
    // Different kinds and different lengths, all over in the next frame; the end-of-frame
    // ones come after every other routine.
    host->StartCoroutine(Await(*host, engine::WaitForEndOfFrame{}, "G"));
    // One frame is about 0.033 s, so 0.03, 0.01, 0.02 and 0 are all over in the next one. A begins
    // before D with the longer wait and still comes first: the order of beginning decides, not the
    // time at which each falls due.
    host->StartCoroutine(Await(*host, WaitForSeconds{0.03}, "A"));
    host->StartCoroutine(Await(*host, NextFrame{}, "B"));
    host->StartCoroutine(Await(*host, WaitForSecondsRealtime{0}, "C"));
    host->StartCoroutine(Await(*host, WaitForSeconds{0.01}, "D"));
    host->StartCoroutine(Await(*host, engine::WaitForEndOfFrame{}, "H"));
    host->StartCoroutine(Await(*host, WaitForSeconds{0}, "E"));
    host->StartCoroutine(Await(*host, WaitForSecondsRealtime{0.02}, "F"));

    EXPECT_EQ(RoutineLines(Frame()), (Trace{"host A", "host B", "host C", "host D", "host E",
                                            "host F", "host G", "host H"}));
}

engine::Routine TwoFrames(Probe& p) {
    co_await NextFrame{};
    p.Note("A first");
    co_await NextFrame{};
    p.Note("A second");
}

TEST_F(RoutineTest, WaitingAgainGoesToTheBackOfTheLine) {
    host->StartCoroutine(TwoFrames(*host));
    // Due in the second frame, the same as the second wait of A, which only begins during the
    // first frame.
    host->StartCoroutine(Await(*host, WaitForSeconds{2.0 / 30}, "B"));

    EXPECT_EQ(RoutineLines(Frame()), (Trace{"host A first"}));
    // B has been waiting since before the first frame and A only since its last step, so B goes
    // first although A's routine was started earlier.
    EXPECT_EQ(RoutineLines(Frame()), (Trace{"host B", "host A second"}));
}

// Without the wait it runs from start to end inside the StartCoroutine call, so its caller gets
// the handle of a finished routine.
engine::Routine Inner(Probe& p, bool waits) {
    p.Note("inner first step");
    if (waits) {
        co_await NextFrame{};
    }
    p.Note("inner done");
}

engine::Routine Outer(Probe& p, bool innerWaits) {
    p.Note("outer starts inner");
    engine::RoutineHandle inner = p.StartCoroutine(Inner(p, innerWaits));
    p.Note("outer goes on");
    // If the inner routine is already over, this does not suspend and the last line follows in the
    // same call.
    co_await inner;
    p.Note("outer after inner");
}

struct NestCase {
    const char* name;
    bool innerWaits;
    Trace atOnce;     // traced inside the StartCoroutine call
    Trace nextFrame;  // the routine lines of the next frame
};

void PrintTo(const NestCase& c, std::ostream* os) {
    *os << c.name;
}

class NestTest : public RoutineTest, public ::testing::WithParamInterface<NestCase> {};

TEST_P(NestTest, InnerRoutineRunsAtOnceAndItsWaiterGoesOnRightAfterItEnds) {
    host->StartCoroutine(Outer(*host, GetParam().innerWaits));
    // No frame has run since SetUp cleared the trace, so these lines all come from inside
    // StartCoroutine.
    EXPECT_EQ(trace, GetParam().atOnce);

    // Begins its wait after the inner routine did. The outer one must still come before it, which
    // shows that a waiter goes on directly when the inner routine ends and does not queue up
    // again.
    host->StartCoroutine(Await(*host, NextFrame{}, "later"));
    EXPECT_EQ(RoutineLines(Frame()), GetParam().nextFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, NestTest,
    ::testing::Values(NestCase{"InnerWaitsAFrame",
                               true,
                               {"host outer starts inner", "host inner first step",
                                "host outer goes on"},
                               {"host inner done", "host outer after inner", "host later"}},
                      NestCase{"InnerEndsAtOnce",
                               false,
                               {"host outer starts inner", "host inner first step",
                                "host inner done", "host outer goes on", "host outer after inner"},
                               {"host later"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The handle is copied into the routine's frame, so the caller may drop its own.
engine::Routine AwaitHandle(Probe& p, engine::RoutineHandle other) {
    co_await other;
    p.Note("goes on");
}

TEST_F(RoutineTest, WaiterOfAStoppedRoutineGoesOnInsteadOfWaitingForever) {
    engine::RoutineHandle ticker = owner->StartCoroutine(Ticker(*owner));
    host->StartCoroutine(AwaitHandle(*host, ticker));
    runner.Step(2);
    // Takes the owner along as a child and the ticker with it, while the host, which waits on that
    // ticker, lives on.
    scene().DestroyImmediate(*parent);

    EXPECT_EQ(FramesUntil("host goes on"), 1);
    // Neither the stopped ticker nor its finished waiter may be left behind in the scheduler.
    EXPECT_EQ(engine().scheduler().WaitingCount(), 0u);
}

// However the owner goes, its routine never runs again and its frame is freed.
class DeathTest;

struct DeathCase {
    const char* name;
    bool atOnce;  // gone at once, not at the end of the next frame
    // Takes the fixture itself, to reach the scene and its probes; that is why DeathTest is
    // declared ahead of this struct.
    std::function<void(DeathTest&)> act;
};

void PrintTo(const DeathCase& c, std::ostream* os) {
    *os << c.name;
}

class DeathTest : public RoutineTest, public ::testing::WithParamInterface<DeathCase> {
  public:
    // Kept in the fixture so that the case which stops one routine by its handle can store it
    // here.
    engine::RoutineHandle routine;
};

TEST_P(DeathTest, RoutineDiesWithItsOwner) {
    // Most cases have the routine ticking before the owner goes.
    routine = owner->StartCoroutine(Ticker(*owner));
    runner.Step(2);
    // Makes sure that the ticker really runs, or finding no ticks later would prove nothing.
    ASSERT_EQ(std::count(trace.begin(), trace.end(), "owner tick"), 2);
    // Lets go of the test's handle, so nothing outside the engine refers to the routine when the
    // owner goes.
    routine = {};

    std::size_t mark = trace.size();
    GetParam().act(*this);
    // An owner destroyed later may still tick in the frame that ends with its destruction, so the
    // mark moves past that frame.
    if (!GetParam().atOnce) {
        runner.Step();
        mark = trace.size();
    }
    runner.Step(5);

    const Trace after = TraceSince(mark);
    EXPECT_EQ(std::count(after.begin(), after.end(), "owner tick"), 0);
    // Missing ticks alone could also mean a routine that is stuck; the count shows that none is
    // still waiting.
    EXPECT_EQ(engine().scheduler().WaitingCount(), 0u);
}

// Its owner is gone after the first line while the routine itself is still running, so its frame
// has to last until it suspends. From then on p dangles, and the wait must never end.
engine::Routine DestroyOwnerThenTick(Probe& p) {
    p.scene().DestroyImmediate(p.gameObject());
    for (;;) {
        co_await NextFrame{};
        p.Note("tick");
    }
}

// Waits a frame so that the destruction happens inside the routine pass, among other routines that
// are due in it.
engine::Routine DestroyAtOnce(engine::GameObject& victim) {
    co_await NextFrame{};
    victim.scene().DestroyImmediate(victim);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, DeathTest,
    ::testing::Values(
        DeathCase{"OwnerDestroyedLater", false,
                  [](DeathTest& f) { f.scene().Destroy(f.owner->gameObject()); }},
        DeathCase{"OwnerDestroyedAtOnce", true,
                  [](DeathTest& f) { f.scene().DestroyImmediate(f.owner->gameObject()); }},
        DeathCase{"ParentDestroyedAtOnce", true,
                  [](DeathTest& f) { f.scene().DestroyImmediate(*f.parent); }},
        DeathCase{"OwnerDestroyedByAnEarlierRoutineInTheSamePass", true,
                  [](DeathTest& f) {
                      // Its wait begins before the owner's ticker's, so it runs first.
                      f.owner->StopAllCoroutines();
                      // Both waits are over in the same pass; this one is first and removes the
                      // owner whose ticker is next in line, so the ticker must be skipped.
                      f.host->StartCoroutine(DestroyAtOnce(f.owner->gameObject()));
                      f.owner->StartCoroutine(Ticker(*f.owner));
                  }},
        DeathCase{"OwnerHiddenThenSceneReloaded", true,
                  [](DeathTest& f) {
                      f.parent->SetActive(false);
                      // Takes effect at the head of the next frame, ahead of its routines, so the
                      // old ticker gets no further tick and the case counts as at once.
                      f.engine().LoadScene("main");
                  }},
        DeathCase{"SceneReloaded", true, [](DeathTest& f) { f.engine().LoadScene("main"); }},
        DeathCase{"StopAllCoroutines", true, [](DeathTest& f) { f.owner->StopAllCoroutines(); }},
        DeathCase{"StopCoroutine", true,
                  [](DeathTest& f) {
                      // Clears the ticker that the test started, whose handle was dropped, so the
                      // new one is the only routine left to stop.
                      f.owner->StopAllCoroutines();
                      f.routine = f.owner->StartCoroutine(Ticker(*f.owner));
                      f.owner->StopCoroutine(f.routine);
                  }},
        DeathCase{"OwnerDestroyedInTheRoutinesFirstStep", true,
                  [](DeathTest& f) {
                      f.owner->StopAllCoroutines();
                      // The first step runs inside this call, so the owner is destroyed while its
                      // own StartCoroutine is still at work.
                      f.owner->StartCoroutine(DestroyOwnerThenTick(*f.owner));
                  }},
        DeathCase{"StartedInOnDisable", true,
                  [](DeathTest& f) {
                      f.owner->StopAllCoroutines();
                      // Starts a routine when the owner is already on its way out. Its first step
                      // only reaches the wait, so if nothing cleaned it up it would stay behind in
                      // the scheduler and then tick on a freed probe.
                      f.owner->onDisable = [](Probe& p) { p.StartCoroutine(Ticker(p)); };
                      f.scene().DestroyImmediate(f.owner->gameObject());
                  }},
        DeathCase{"StartedInOnDestroy", true,
                  [](DeathTest& f) {
                      f.owner->StopAllCoroutines();
                      // Later still: OnDestroy is the last call the probe gets, so no further hook
                      // could stop this routine.
                      f.owner->onDestroy = [](Probe& p) { p.StartCoroutine(Ticker(p)); };
                      f.scene().DestroyImmediate(f.owner->gameObject());
                  }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace enginetest
