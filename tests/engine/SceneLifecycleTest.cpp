// The life cycle the engine promises every component: the order of one frame, scene loads,
// active flags, dropping components without an Update, and destroying objects later or at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

using Trace = std::vector<std::string>;

// Run from A's Start in frame 1, it notes the end of that frame, wakes after the Updates of frame
// 2 to note "routine", notes that frame's end too and finishes there. That is why frame 3 shows
// nothing of it.
engine::Routine EndThenNextFrame(Probe& owner) {
    co_await engine::WaitForEndOfFrame{};
    owner.Note("end of frame");
    co_await engine::NextFrame{};
    owner.Note("routine");
    co_await engine::WaitForEndOfFrame{};
    owner.Note("end of frame");
}

// Frames count from 1, so after one earlier step the next frame is 2. The equality makes a hook
// act in that one frame, though it is called in every frame.
bool InFrame(const Probe& p, std::uint64_t frame) {
    return p.engine().time().frameCount == frame;
}

class LifecycleTest : public EngineFixture {};

// B asks for its own destruction in the middle of frame 2's Updates, so the trace shows how much
// of the frame still runs before the object goes.
TEST_F(LifecycleTest, FrameRunsStartThenUpdateThenRoutinesThenEndOfFrameThenDestroys) {
    Load("main", [this](engine::Scene& s) {
        Probe& a = AddProbe(s, "A");
        Probe& b = AddProbe(s, "B");
        a.onStart = [this](Probe& self) {
            AddProbe(self.scene(), "C");  // made during the start step, so it starts in it too
            self.StartCoroutine(EndThenNextFrame(self));
        };
        b.onUpdate = [](Probe& self) {
            if (InFrame(self, 2)) {
                self.scene().Destroy(self.gameObject());
            }
        };
    });

    // Every object built by the load wakes before any is enabled. C is made inside A's Start, so
    // its Awake and OnEnable run at once, ahead of B Start, while its own Start queues behind B's.
    EXPECT_EQ(Frame(), (Trace{"A Awake", "B Awake", "A OnEnable", "B OnEnable", "A Start",
                              "C Awake", "C OnEnable", "B Start", "C Start", "A Update", "B Update",
                              "C Update", "A end of frame"}));
    // B's destruction, asked for in B Update, comes last: C still updates, the routine resumes and
    // the end-of-frame wait is served first.
    EXPECT_EQ(Frame(), (Trace{"A Update", "B Update", "C Update", "A routine", "A end of frame",
                              "B OnDisable", "B OnDestroy"}));
    EXPECT_EQ(Frame(), (Trace{"A Update", "C Update"}));
}

TEST_F(LifecycleTest, SceneLoadWaitsForTheNextFrameThenDisablesAllBeforeDestroyingAny) {
    // Registering a scene only stores its builder. C must not wake until the load in frame 3 runs
    // it.
    engine().AddScene("second", [this](engine::Scene& s) { AddProbe(s, "C"); });
    Load("first", [this](engine::Scene& s) {
        AddProbe(s, "A").onUpdate = [](Probe& self) {
            if (InFrame(self, 2)) {
                self.engine().LoadScene("second");
            }
        };
        AddProbe(s, "B");
    });
    // Frame 1 takes the Awake, OnEnable and Start lines, so the frames checked below hold only
    // Updates and what the load causes.
    runner.Step();

    // LoadScene was called in A Update, yet B still has its turn and nothing is disabled in this
    // frame.
    EXPECT_EQ(Frame(), (Trace{"A Update", "B Update"}));
    // The old scene goes in two passes, all OnDisable and then all OnDestroy, so no component is
    // destroyed while another is still enabled. The new scene then starts and updates within the
    // same frame.
    EXPECT_EQ(Frame(), (Trace{"A OnDisable", "B OnDisable", "A OnDestroy", "B OnDestroy", "C Awake",
                              "C OnEnable", "C Start", "C Update"}));
    EXPECT_EQ(scene().name(), "second");
}

TEST_F(LifecycleTest, ObjectBuiltInactiveWakesButEnablesAndStartsOnlyWhenShown) {
    Probe* hidden = nullptr;
    Load("main", [&](engine::Scene& s) {
        AddProbe(s, "P");
        hidden = &AddProbe(s, "Q");
        // Hidden while the scene is still being built, before the load's enable step, so Q wakes
        // but gets neither OnEnable nor OnDisable.
        hidden->gameObject().SetActive(false);
    });
    EXPECT_EQ(Frame(), (Trace{"P Awake", "Q Awake", "P OnEnable", "P Start", "P Update"}));
    EXPECT_EQ(Frame(), (Trace{"P Update"}));

    // Remembers the trace's length, so that TraceSince gives only the calls made by SetActive
    // itself, outside any frame.
    const std::size_t mark = trace.size();
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(TraceSince(mark), (Trace{"Q OnEnable"}));
    // OnEnable ran inside SetActive, but the first Start waits for the next frame's start step,
    // which comes before all Updates, P's included.
    EXPECT_EQ(Frame(), (Trace{"Q Start", "P Update", "Q Update"}));
}

TEST_F(LifecycleTest, HidingAParentQuietsItsChildrenAndShowingItWakesOnlyThoseShownThemselves) {
    Probe* parent = nullptr;
    Probe* child = nullptr;
    Load("main", [&](engine::Scene& s) {
        parent = &AddProbe(s, "P");
        child = &AddProbe(s, "C", &parent->gameObject());
    });
    runner.Step();

    std::size_t mark = trace.size();
    parent->gameObject().SetActive(false);
    // The parent is told before its child, and both inside the SetActive call rather than in the
    // next frame.
    EXPECT_EQ(TraceSince(mark), (Trace{"P OnDisable", "C OnDisable"}));
    EXPECT_TRUE(Frame().empty());

    mark = trace.size();
    // This still records the child's own flag, which is what keeps C hidden when the parent is
    // shown on the next line.
    child->gameObject().SetActive(false);  // already hidden by its parent: nothing changes
    parent->gameObject().SetActive(true);
    EXPECT_EQ(TraceSince(mark), (Trace{"P OnEnable"}));
    // P has started once already, so being enabled again brings no second Start.
    EXPECT_EQ(Frame(), (Trace{"P Update"}));

    mark = trace.size();
    child->gameObject().SetActive(true);
    EXPECT_EQ(TraceSince(mark), (Trace{"C OnEnable"}));
    EXPECT_EQ(Frame(), (Trace{"P Update", "C Update"}));
}

// Falls through to the engine's own Update, which is what a component without an Update of its
// own gets: the engine must stop calling it after that first time.
class FallThrough : public engine::Component {
  public:
    // Keeps a reference to the fixture's trace, which must outlive the component.
    explicit FallThrough(Trace& trace) : trace_(trace) {}

  protected:
    void Update() override {
        trace_.push_back("F Update");
        // The line is noted before this call, so the one Update that reaches the base is still
        // seen in the trace.
        Component::Update();
    }

  private:
    Trace& trace_;
};

// Inherits every hook and notes nothing. It sits between probes to show that dropping it does not
// disturb its neighbours' order.
class Silent : public engine::Component {};

// Keeps the lines that end in " Update", in their order, so a test can compare turns without
// listing the Awake, OnEnable and Start lines around them.
Trace Updates(const Trace& frame) {
    Trace updates;
    std::copy_if(frame.begin(), frame.end(), std::back_inserter(updates),
                 [](const std::string& line) { return line.ends_with(" Update"); });
    return updates;
}

TEST_F(LifecycleTest, ComponentsWithoutTheirOwnUpdateAreDroppedAndTheOthersKeepTheirOrder) {
    Load("main", [this](engine::Scene& s) {
        AddProbe(s, "A");
        s.CreateObject("F").AddComponent<FallThrough>(trace);
        s.CreateObject("S").AddComponent<Silent>();
        AddProbe(s, "B");
    });
    // F is called this once because the engine cannot know beforehand that its Update falls
    // through to the base. From the next frame on it is left out.
    EXPECT_EQ(Updates(Frame()), (Trace{"A Update", "F Update", "B Update"}));
    EXPECT_EQ(Updates(Frame()), (Trace{"A Update", "B Update"}));

    // Added between frames, N wakes and is enabled at once, before Frame() begins to record, so
    // the frame's first line is its Start. Its Update joins at the end, after the gap left by F
    // and S has closed.
    AddProbe(scene(), "N");
    EXPECT_EQ(Frame(), (Trace{"N Start", "A Update", "B Update", "N Update"}));
    EXPECT_EQ(Updates(Frame()), (Trace{"A Update", "B Update", "N Update"}));
}

// A component shown again joins the frame at its place in creation order: during a frame, it
// is updated in that frame only if its turn is still ahead. Hidden and shown within one frame,
// it keeps its turn.
TEST_F(LifecycleTest, ComponentsShownAgainAreUpdatedInCreationOrderFromTheirNextTurn) {
    Probe* a = nullptr;
    Probe* b = nullptr;
    Probe* c = nullptr;
    Probe* d = nullptr;
    Load("main", [&](engine::Scene& s) {
        a = &AddProbe(s, "A");
        b = &AddProbe(s, "B");
        c = &AddProbe(s, "C");
        d = &AddProbe(s, "D");
    });
    runner.Step();
    b->gameObject().SetActive(false);
    d->gameObject().SetActive(false);
    EXPECT_EQ(Updates(Frame()), (Trace{"A Update", "C Update"}));
    // A second frame shows that the order holds once the hidden components have been left out, not
    // just in the frame that first skips them.
    EXPECT_EQ(Updates(Frame()), (Trace{"A Update", "C Update"}));

    // A shows D (ahead of the walk), C shows B (behind it).
    a->onUpdate = [d](Probe&) { d->gameObject().SetActive(true); };
    // B's place, between A and C, has passed by the time C runs. B is therefore enabled at once
    // but has no Update until the next frame.
    c->onUpdate = [b](Probe&) { b->gameObject().SetActive(true); };
    // The walk goes A, C, D: D is enabled in A's turn, with its own still ahead, and so closes the
    // frame. B is enabled in C's turn and misses out.
    EXPECT_EQ(Frame(), (Trace{"A Update", "D OnEnable", "C Update", "B OnEnable", "D Update"}));
    // The hooks are cleared so that the next frame shows the order alone, with no SetActive calls
    // in it.
    a->onUpdate = nullptr;
    c->onUpdate = nullptr;
    EXPECT_EQ(Frame(), (Trace{"A Update", "B Update", "C Update", "D Update"}));

    // B hides C and shows it again at once: C keeps its turn.
    b->onUpdate = [c](Probe&) {
        // C is next in the walk when B hides it. Removing it and adding it again must neither skip
        // its turn nor give it two.
        c->gameObject().SetActive(false);
        c->gameObject().SetActive(true);
    };
    EXPECT_EQ(Updates(Frame()), (Trace{"A Update", "B Update", "C Update", "D Update"}));
    b->onUpdate = nullptr;

    // A hides B within the walk: B is not updated until shown again.
    a->onUpdate = [b](Probe&) { b->gameObject().SetActive(false); };
    // B's turn comes straight after A's, so hiding it there must take effect within the running
    // walk.
    EXPECT_EQ(Updates(Frame()), (Trace{"A Update", "C Update", "D Update"}));
    a->onUpdate = nullptr;
    EXPECT_EQ(Updates(Frame()), (Trace{"A Update", "C Update", "D Update"}));
    b->gameObject().SetActive(true);
    EXPECT_EQ(Updates(Frame()), (Trace{"A Update", "B Update", "C Update", "D Update"}));
}

// X (with child Y) is destroyed by A's Update in frame 2, either at the end of the frame or
// at once.
struct DestroyCase {
    const char* name;
    // Chooses DestroyImmediate over Destroy in A's hook.
    bool immediate;
    // The whole expected trace of frame 2. In both cases X is disabled and destroyed before its
    // child Y; only the moment differs.
    Trace frame;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const DestroyCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyTest : public EngineFixture, public ::testing::WithParamInterface<DestroyCase> {
  public:
    // Refs rather than plain pointers, because the test asks after the destruction whether their
    // targets still live, which a raw pointer could not tell.
    engine::Ref<engine::GameObject> x;
    engine::Ref<Probe> y;
};

TEST_P(DestroyTest, DestroyedObjectsGoWhenAskedAndTheirRefsDieWithThem) {
    const bool immediate = GetParam().immediate;
    Load("main", [&](engine::Scene& s) {
        AddProbe(s, "A").onUpdate = [&](Probe& self) {
            // From frame 3 on x is empty, so going further would dereference a dead Ref.
            if (!InFrame(self, 2)) {
                return;
            }
            if (immediate) {
                self.scene().DestroyImmediate(*x);
            } else {
                self.scene().Destroy(*x);
            }
            // Both Refs must agree. "sees half of X" would mean that the parent and its child did
            // not die together.
            self.Note(x && y ? "sees X alive" : !x && !y ? "sees X dead" : "sees half of X");
        };
        Probe& px = AddProbe(s, "X");
        x = &px.gameObject();
        y = &AddProbe(s, "Y", &px.gameObject());
    });
    runner.Step();

    EXPECT_EQ(Frame(), GetParam().frame);
    EXPECT_FALSE(x);
    EXPECT_FALSE(y);
    // X and Y have left the update walk for good, and neither is destroyed a second time.
    EXPECT_EQ(Frame(), (Trace{"A Update"}));
}

INSTANTIATE_TEST_SUITE_P(
    Engine, DestroyTest,
    ::testing::Values(DestroyCase{"AtTheEndOfTheFrame",
                                  false,
                                  {"A Update", "A sees X alive", "X Update", "Y Update",
                                   "X OnDisable", "X OnDestroy", "Y OnDisable", "Y OnDestroy"}},
                      DestroyCase{"AtOnce",
                                  true,
                                  {"A Update", "X OnDisable", "X OnDestroy", "Y OnDisable",
                                   "Y OnDestroy", "A sees X dead"}}),
    [](const auto& test) { return std::string(test.param.name); });

// However an object's destruction is asked for, and however often, each of its components is
// disabled and destroyed exactly once and no freed object is touched (ASan watches this).
struct DestroyOnceCase {
    const char* name;
    // Sets up hooks on X (children Y, Z, W), then, in frame 2, destroys things.
    std::function<void(engine::Scene&, Probe& x, Probe& y)> arrange;
    // Called once, from A's Update in frame 2. A is not under X, so the caller survives whatever
    // is destroyed here.
    std::function<void(engine::Scene&, engine::GameObject& x, engine::GameObject& y)> act;
};

void PrintTo(const DestroyOnceCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyOnceTest : public EngineFixture,
                        public ::testing::WithParamInterface<DestroyOnceCase> {};

TEST_P(DestroyOnceTest, EveryComponentIsDisabledAndDestroyedOnce) {
    // The hook below keeps this reference beyond the scene's builder. GoogleTest owns the
    // parameter for the length of the test.
    const DestroyOnceCase& c = GetParam();
    Load("main", [&](engine::Scene& s) {
        Probe& a = AddProbe(s, "A");
        Probe& x = AddProbe(s, "X");
        Probe& y = AddProbe(s, "Y", &x.gameObject());
        AddProbe(s, "Z", &x.gameObject());
        AddProbe(s, "W", &x.gameObject());
        // Cases that pass nullptr hold an empty function, and calling one would throw
        // std::bad_function_call.
        if (c.arrange) {
            c.arrange(s, x, y);
        }
        // x and y refer to the components themselves, not to the builder's locals, so they stay
        // valid after it returns, until the objects go in frame 2.
        a.onUpdate = [&c, &x, &y](Probe& self) {
            if (InFrame(self, 2)) {
                c.act(self.scene(), x.gameObject(), y.gameObject());
            }
        };
    });
    // Frame 2 destroys; frames 3 and 4 give a leftover request the chance to show up as a second
    // OnDisable or OnDestroy.
    runner.Step(4);

    for (const std::string label : {"X", "Y", "Z", "W"}) {
        EXPECT_EQ(std::count(trace.begin(), trace.end(), label + " OnDisable"), 1) << label;
        EXPECT_EQ(std::count(trace.begin(), trace.end(), label + " OnDestroy"), 1) << label;
    }
    // Only A's object is left, so the destroyed ones are also gone from the scene's list.
    EXPECT_EQ(scene().objects().size(), 1u);
}

using engine::GameObject;
using engine::Scene;

INSTANTIATE_TEST_SUITE_P(
    Engine, DestroyOnceTest,
    ::testing::Values(DestroyOnceCase{"TwiceInOneFrame", nullptr,
                                      [](Scene& s, GameObject& x, GameObject&) {
                                          s.Destroy(x);
                                          s.Destroy(x);
                                      }},
                      DestroyOnceCase{"LaterThenAtOnce", nullptr,
                                      [](Scene& s, GameObject& x, GameObject&) {
                                          s.Destroy(x);
                                          // X goes at once while its earlier request is still
                                          // pending, so the end of the frame must not act on the
                                          // freed object.
                                          s.DestroyImmediate(x);
                                      }},
                      DestroyOnceCase{"ChildThenParent", nullptr,
                                      [](Scene& s, GameObject& x, GameObject& y) {
                                          // Y is asked for twice over, once by itself and once as
                                          // part of X.
                                          s.Destroy(y);
                                          s.Destroy(x);
                                      }},
                      DestroyOnceCase{"ChildAtOnceThenParentLater", nullptr,
                                      [](Scene& s, GameObject& x, GameObject& y) {
                                          // Y is gone before X's turn comes, so X must no longer
                                          // count it among its children.
                                          s.DestroyImmediate(y);
                                          s.Destroy(x);
                                      }},
                      DestroyOnceCase{"ParentCleansUpItsChildWhenDestroyed",
                                      [](Scene&, Probe& x, Probe& y) {
                                          // X's OnDestroy comes before Y's, so this asks for a
                                          // child whose own destruction is already under way as
                                          // part of X.
                                          x.onDestroy = [&y](Probe& self) {
                                              self.scene().Destroy(y.gameObject());
                                          };
                                      },
                                      [](Scene& s, GameObject& x, GameObject&) { s.Destroy(x); }},
                      DestroyOnceCase{
                          "ChildTakesItsSiblingAlongAtOnce",
                          [](Scene&, Probe&, Probe& y) {
                              // Y's OnDestroy runs while X's children are being destroyed, so Z
                              // vanishes from under that pass, which must neither touch it nor
                              // destroy it again.
                              y.onDestroy = [](Probe& self) {
                                  GameObject* z = self.gameObject().parent()->FindChild("Z");
                                  self.scene().DestroyImmediate(*z);
                              };
                          },
                          [](Scene& s, GameObject& x, GameObject&) { s.DestroyImmediate(x); }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace enginetest
