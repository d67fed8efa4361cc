// A control is clicked by a press and a release both on it; every other pair of places clicks
// nothing (the release after a press on nothing is not even looked at).

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

// Two buttons side by side in the middle of the canvas, and the space around them.
constexpr engine::Vec2 kOnFirst{440, 960};
// The buttons are 150 wide and their positions 200 apart, which leaves a gap of 50 between them,
// so no point lies on both.
constexpr engine::Vec2 kOnSecond{640, 960};
constexpr engine::Vec2 kOnNothing{100, 100};

struct PressCase {
    const char* name;
    engine::Vec2 press;
    engine::Vec2 release;
    // The clicks each button should have counted after the one press and release.
    int firstClicks;
    int secondClicks;
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}

class UiEventSystemTest : public EngineFixture, public ::testing::WithParamInterface<PressCase> {
  public:
    void SetUp() override {
        Load("main", [this](engine::Scene& s) {
            s.CreateObject("events").AddComponent<engine::UiEventSystem>();
            AddButton(s, "first", kOnFirst.x, firstClicks);
            AddButton(s, "second", kOnSecond.x, secondClicks);
        });
        // One frame passes before any input, so that the scene is loaded and its components have
        // started when the press comes.
        runner.Step();
    }
    // The listener keeps the reference to the counter, so it has to be a fixture member and not a
    // local of the builder.
    void AddButton(engine::Scene& s, const char* name, float x, int& clicks) {
        engine::GameObject& object = s.CreateObject(name);
        auto& rect = object.AddComponent<engine::RectTransform>();
        // With both anchors on the same corner the button does not stretch with the canvas: its
        // size is sizeDelta, and its position can be compared with the press points directly.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = {x, 960};
        rect.sizeDelta = {150, 150};
        object.AddComponent<engine::Button>().AddListener([&clicks] { ++clicks; });
    }
    int firstClicks = 0;
    int secondClicks = 0;
};

TEST_P(UiEventSystemTest, OnlyAPressAndAReleaseOnTheSameControlClickIt) {
    runner.input().Press(GetParam().press);
    // The press gets a frame of its own, so the system sees it before the pointer moves.
    runner.Step();
    // Moved before letting go, so the release happens at the new place, within the same frame.
    runner.input().MoveTo(GetParam().release);
    runner.input().Release();
    runner.Step();
    EXPECT_EQ(firstClicks, GetParam().firstClicks);
    EXPECT_EQ(secondClicks, GetParam().secondClicks);
}

// The two crossed cases matter most: a press on one button let go on the other must count for
// neither.
INSTANTIATE_TEST_SUITE_P(Places, UiEventSystemTest,
                         ::testing::Values(PressCase{"OnTheControl", kOnFirst, kOnFirst, 1, 0},
                                           PressCase{"OnTheOther", kOnSecond, kOnSecond, 0, 1},
                                           PressCase{"LetGoOnAnother", kOnFirst, kOnSecond, 0, 0},
                                           PressCase{"LetGoOnNothing", kOnFirst, kOnNothing, 0, 0},
                                           PressCase{"PressedOnNothing", kOnNothing, kOnFirst, 0,
                                                     0},
                                           PressCase{"NothingAtAll", kOnNothing, kOnNothing, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace enginetest
