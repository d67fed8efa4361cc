// The on/off control: who hears of a change, what a click does, and the mark that shows it.

#include <gtest/gtest.h>

#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace enginetest {
namespace {

// Builds a toggle with a child mark in a scene made directly, without loading it through the
// engine. The listener is added before the build is finished, so a notification sent during
// start-up would also land in heard.
class ToggleTest : public ::testing::Test {
  protected:
    ToggleTest() {
        engine::GameObject& object = scene.CreateObject("Toggle");
        mark = &scene.CreateObject("Mark", &object).AddComponent<engine::Image>();
        toggle = &object.AddComponent<engine::Toggle>();
        toggle->graphic = mark;
        toggle->AddListener([this](bool on) { heard.push_back(on); });
        scene.FinishBuilding();
    }

    // The scene is constructed from the runner's engine, so the runner has to be declared first;
    // it is then also destroyed after the scene.
    headless::HeadlessRunner runner;
    engine::Scene scene{runner.engine(), "toggle", 0};
    engine::Image* mark = nullptr;
    engine::Toggle* toggle = nullptr;
    std::vector<bool> heard;
};

TEST_F(ToggleTest, ListenersHearOnlyRealChanges) {
    ASSERT_TRUE(toggle->isOn()) << "a toggle starts on";
    EXPECT_TRUE(mark->enabled());
    const auto version = runner.engine().visualVersion();
    toggle->SetIsOn(true);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(runner.engine().visualVersion(), version) << "nothing changed, nothing to redraw";

    // The second call repeats the value, so heard must still hold a single false.
    toggle->SetIsOn(false);
    toggle->SetIsOn(false);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(mark->enabled());
    EXPECT_GT(runner.engine().visualVersion(), version);

    // The silent setter skips the listeners but must still update the mark, or the picture would
    // disagree with the state.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->enabled());
    EXPECT_EQ(heard, std::vector<bool>{false}) << "set without telling anyone";
}

TEST_F(ToggleTest, ClickFlipsOnlyWhileUsable) {
    EXPECT_TRUE(toggle->Click());
    EXPECT_TRUE(toggle->Click());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    // The two clicks above brought the toggle back to on, so finding it on at the end shows that
    // neither refused click flipped it.
    toggle->interactable = false;
    EXPECT_FALSE(toggle->Click());
    toggle->interactable = true;
    toggle->gameObject().SetActive(false);
    EXPECT_FALSE(toggle->Click());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace enginetest
