// Class-wide events: (receiver, operation) pairs called in subscription order, removed by pair,
// and safe to change from inside a raise.

#include "engine/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace enginetest {
namespace {

using Trace = std::vector<std::string>;

// Writes each call it receives into a trace shared with the other listeners, so the trace shows
// the order across receivers. It holds a reference, so the trace must outlive it.
struct Listener {
    Trace& trace;
    std::string name;
    std::function<void(int)> then;  // runs after the call is traced

    // The call is recorded before `then` runs, so whatever a nested raise traces comes after the
    // line of the call that caused it.
    void On(int v) {
        trace.push_back(name + " On " + std::to_string(v));
        if (then) {
            then(v);
        }
    }
    void Other(int v) { trace.push_back(name + " Other " + std::to_string(v)); }
};

class EventTest : public ::testing::Test {
  public:
    // The event is given the listener's address, so a listener must stay where it is while it is
    // subscribed. The same address and operation are what Unsub has to name to remove the pair.
    void Sub(Listener& l) { event.Subscribe<&Listener::On>(&l); }
    void Unsub(Listener& l) { event.Unsubscribe<&Listener::On>(&l); }
    void SubOther(Listener& l) { event.Subscribe<&Listener::Other>(&l); }
    void UnsubOther(Listener& l) { event.Unsubscribe<&Listener::Other>(&l); }
    // The trace is emptied first, so the result holds this raise alone. Code running inside a
    // raise must call event.Raise instead, or it would wipe the lines already recorded.
    Trace Raise(int v) {
        trace.clear();
        event.Raise(v);
        return trace;
    }

    // Declared before the listeners, so it is built before they bind to it and destroyed after
    // them.
    Trace trace;
    Listener a{trace, "a", {}};
    Listener b{trace, "b", {}};
    Listener c{trace, "c", {}};
    engine::Event<int> event;
};

struct PairCase {
    const char* name;
    // The cases are created before any fixture exists, so they cannot hold listeners of their own.
    // They get the running test's fixture here and subscribe its a, b and c.
    std::function<void(EventTest&)> arrange;
    Trace raised;
};

// Lets GoogleTest show a failed case by its name instead of dumping the bytes of the struct.
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class PairTest : public EventTest, public ::testing::WithParamInterface<PairCase> {};

// The value 7 is passed on to the listeners and shows up in the expected lines, which checks the
// argument as well as the order.
TEST_P(PairTest, RaiseCallsThePairsThatAreSubscribed) {
    GetParam().arrange(*this);
    EXPECT_EQ(Raise(7), GetParam().raised);
}

using E = EventTest;

INSTANTIATE_TEST_SUITE_P(Engine, PairTest,
                         ::testing::Values(PairCase{"InSubscriptionOrder",
                                                    [](E& e) {
                                                        // b goes first, so an order taken from the names or
                                                        // from the fixture's members would fail. Its second
                                                        // operation is an entry of its own and comes last,
                                                        // not next to its first.
                                                        e.Sub(e.b);
                                                        e.Sub(e.a);
                                                        e.SubOther(e.b);
                                                    },
                                                    {"b On 7", "a On 7", "b Other 7"}},
                                           PairCase{"TwiceIsCalledTwice",
                                                    [](E& e) {
                                                        e.Sub(e.a);
                                                        // The same pair is not merged with the earlier one:
                                                        // two subscriptions make two calls.
                                                        e.Sub(e.a);
                                                    },
                                                    {"a On 7", "a On 7"}},
                                           PairCase{"UnsubscribeTakesOneCopy",
                                                    [](E& e) {
                                                        e.Sub(e.a);
                                                        e.Sub(e.a);
                                                        // Of two equal entries one is removed and one
                                                        // remains, so each Unsub balances a single Sub.
                                                        e.Unsub(e.a);
                                                    },
                                                    {"a On 7"}},
                                           PairCase{"SameReceiverOtherOperationStays",
                                                    [](E& e) {
                                                        e.Sub(e.a);
                                                        e.SubOther(e.a);
                                                        // The receiver alone is not enough for a match: a's
                                                        // other operation stays subscribed.
                                                        e.Unsub(e.a);
                                                    },
                                                    {"a Other 7"}},
                                           PairCase{"SameOperationOtherReceiverStays",
                                                    [](E& e) {
                                                        e.Sub(e.a);
                                                        e.Sub(e.b);
                                                        // The operation alone is not enough either: b keeps
                                                        // its subscription to On.
                                                        e.Unsub(e.a);
                                                    },
                                                    {"b On 7"}},
                                           PairCase{"MissingPairChangesNothing",
                                                    [](E& e) {
                                                        e.Sub(e.a);
                                                        // Neither removal finds its pair: a is subscribed
                                                        // with On but not Other, and b not at all. Both must
                                                        // leave the list as it is.
                                                        e.UnsubOther(e.a);
                                                        e.Unsub(e.b);
                                                    },
                                                    {"a On 7"}},
                                           PairCase{"SubscribingAgainGoesLast",
                                                    [](E& e) {
                                                        e.Sub(e.a);
                                                        e.Sub(e.b);
                                                        e.Unsub(e.a);
                                                        // The old place is not kept: after leaving, a joins
                                                        // behind b.
                                                        e.Sub(e.a);
                                                    },
                                                    {"b On 7", "a On 7"}}),
                         [](const auto& test) { return std::string(test.param.name); });

// a, b and c are subscribed in that order; the case makes one of them change the list while
// the event is being raised.
struct DuringRaiseCase {
    // `first` is what Raise(1) must trace, with the change happening during it, and `second` is
    // what Raise(2) traces afterwards.
    const char* name;
    std::function<void(EventTest&)> arrange;
    Trace first;
    Trace second;
};

void PrintTo(const DuringRaiseCase& c, std::ostream* os) {
    *os << c.name;
}

class DuringRaiseTest : public EventTest, public ::testing::WithParamInterface<DuringRaiseCase> {};

TEST_P(DuringRaiseTest, ChangesMadeInsideARaiseAreSafeAndTakeEffectAsPromised) {
    Sub(a);
    Sub(b);
    Sub(c);
    // This only installs `then` hooks. The list itself changes later, when the raise reaches the
    // listener that carries the hook.
    GetParam().arrange(*this);
    EXPECT_EQ(Raise(1), GetParam().first);
    // The hooks are still in place, so a removal may run a second time for a pair that is already
    // gone and must then do nothing.
    EXPECT_EQ(Raise(2), GetParam().second);
}

// Removing an entry that was already called is the delicate case: when b removes a, the later
// entries may move up, and c must still be called exactly once. Clear goes further and ends the
// raise under way, so only a is traced, and the next raise calls nobody.
INSTANTIATE_TEST_SUITE_P(
    Engine, DuringRaiseTest,
    ::testing::Values(DuringRaiseCase{"UnsubscribeOneStillToCome",
                                      [](E& e) { e.a.then = [&e](int) { e.Unsub(e.b); }; },
                                      {"a On 1", "c On 1"},
                                      {"a On 2", "c On 2"}},
                      DuringRaiseCase{"UnsubscribeItself",
                                      [](E& e) { e.a.then = [&e](int) { e.Unsub(e.a); }; },
                                      {"a On 1", "b On 1", "c On 1"},
                                      {"b On 2", "c On 2"}},
                      DuringRaiseCase{"UnsubscribeOneAlreadyCalled",
                                      [](E& e) { e.b.then = [&e](int) { e.Unsub(e.a); }; },
                                      {"a On 1", "b On 1", "c On 1"},
                                      {"b On 2", "c On 2"}},
                      DuringRaiseCase{"SubscribeWaitsForTheNextRaise",
                                      [](E& e) {
                                          e.a.then = [&e](int v) {
                                              // Only the first raise subscribes, so a second copy
                                              // is not added during Raise(2).
                                              if (v == 1) {
                                                  // The new entry is left out of the raise that added
                                                  // it, although it stands behind the entries still to
                                                  // be called. Raise(2) reaches it last.
                                                  e.SubOther(e.a);
                                              }
                                          };
                                      },
                                      {"a On 1", "b On 1", "c On 1"},
                                      {"a On 2", "b On 2", "c On 2", "a Other 2"}},
                      DuringRaiseCase{"ClearStopsTheRest",
                                      [](E& e) { e.a.then = [&e](int) { e.event.Clear(); }; },
                                      {"a On 1"},
                                      {}},
                      DuringRaiseCase{"UnsubscribeInsideANestedRaise",
                                      [](E& e) {
                                          e.a.then = [&e](int v) {
                                              // The nested raise calls a again with 10. Without
                                              // this test each call would start another raise and
                                              // never end.
                                              if (v == 1) {
                                                  e.event.Raise(10);
                                              }
                                          };
                                          // b is reached first in the nested raise, traces "b On
                                          // 10" and leaves. When the outer raise resumes after a,
                                          // it must pass over b, which it had not called yet, and
                                          // go on to c: hence "c On 1" with no "b On 1".
                                          e.b.then = [&e](int) { e.Unsub(e.b); };
                                      },
                                      {"a On 1", "a On 10", "b On 10", "c On 10", "c On 1"},
                                      {"a On 2", "c On 2"}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace enginetest
