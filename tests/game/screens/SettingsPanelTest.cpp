// The settings panel shows the state of every switch by more than its caption: on and off are
// different controls, the language in use carries a mark, and the motion switch flips the
// stored motion choice with its buttons kept in step.

#include <string>
#include <string_view>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/GameMultiLang.h"
#include "game/screens/UIManager.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using game::UIManager;

class SettingsPanelTest : public GameFixture {
  protected:
    UIManager& ui() { return *scene().FindObjectOfType<UIManager>(); }
    void OpenSettings() {
        ui().OpenSetting();
        runner.Step(15);
    }
    engine::GameObject* Named(std::string_view name) {
        for (const auto& object : scene().objects()) {
            if (object->name() == name) {
                return object.get();
            }
        }
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    bool Shown(std::string_view name) { return Named(name)->activeInHierarchy(); }
    engine::Color PlateOf(std::string_view name) {
        return Named(name)->GetComponent<engine::Image>()->color();
    }
    // Where the knob sits on its switch.
    float KnobX(std::string_view name) {
        return Named(std::string(name) + " Knob")
            ->GetComponent<engine::RectTransform>()
            ->anchoredPosition.x;
    }
};

// On and off differ in colour and in where the knob sits, for every switch row.
TEST_F(SettingsPanelTest, OnAndOffLookDifferent) {
    OpenSettings();
    for (const char* row :
         {"Effects", "Music", "Motion", "First Sight", "Pause Effects", "Pause Music"}) {
        const std::string on = std::string(row) + " On";
        const std::string off = std::string(row) + " Off";
        EXPECT_NE(PlateOf(on), PlateOf(off)) << row;
        EXPECT_GT(KnobX(on), KnobX(off)) << row << ": the knob sits right when on";
    }
}

TEST_F(SettingsPanelTest, MotionSwitchFlipsTheStoredChoiceAndItsButtons) {
    OpenSettings();
    EXPECT_FALSE(runner.prefs().HasKey(UIManager::kMotionKey));
    EXPECT_TRUE(ui().MotionOn()) << "nothing stored is motion on";
    EXPECT_TRUE(Shown("Motion On"));
    EXPECT_FALSE(Shown("Motion Off"));

    Click("Motion On");
    runner.Step(1);
    EXPECT_EQ(runner.prefs().GetInt(UIManager::kMotionKey, -1), 0);
    EXPECT_FALSE(Shown("Motion On"));
    EXPECT_TRUE(Shown("Motion Off"));

    Click("Motion Off");
    runner.Step(1);
    EXPECT_EQ(runner.prefs().GetInt(UIManager::kMotionKey, -1), 1);
    EXPECT_TRUE(Shown("Motion On"));
    EXPECT_FALSE(Shown("Motion Off"));
}

TEST_F(SettingsPanelTest, StoredReducedMotionShowsTheOffButton) {
    runner.prefs().SetInt(UIManager::kMotionKey, 0);
    OpenSettings();
    EXPECT_FALSE(ui().MotionOn());
    EXPECT_TRUE(Shown("Motion Off"));
    EXPECT_FALSE(Shown("Motion On"));
}

// The mark follows the stored language through the rebuild that a pick causes.
TEST_F(SettingsPanelTest, TheLanguageInUseIsMarked) {
    OpenSettings();
    EXPECT_TRUE(Shown("English Button Chosen"));
    EXPECT_FALSE(Shown("Amharic Button Chosen"));

    Click("Amharic Button");
    runner.Step(1);  // the scene is built again in Amharic
    EXPECT_EQ(runner.prefs().GetInt(game::GameMultiLang::kLanguageIndexPref, -1), 1);
    OpenSettings();
    EXPECT_FALSE(Shown("English Button Chosen"));
    EXPECT_TRUE(Shown("Amharic Button Chosen"));
}

}  // namespace
}  // namespace scenarios
