// The settings panel shows the state of every switch by more than its caption: on and off are
// different controls, the language in use carries a mark, and the motion switch flips the
// stored motion choice with its buttons kept in step. The keyboard reaches every control: Up and
// Down move a ring from one to the next, Enter presses the one it is on.

#include <string>
#include <string_view>

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/FirstSightCard.h"
#include "game/screens/GameMultiLang.h"
#include "game/screens/MenuKeys.h"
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

class SettingsKeysTest : public SettingsPanelTest {
  protected:
    void Press(engine::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            runner.input().PressKey(key);
            runner.Step();
        }
    }
    game::PanelFocus& focus() { return scene().FindObjectOfType<game::MenuKeys>()->settingsFocus; }
    // The name of the first control of the stop with the ring, "" when none shows.
    std::string Ringed() {
        std::string ringed;
        for (const auto& stop : focus().stops) {
            if (stop.ring->activeInHierarchy()) {
                EXPECT_TRUE(ringed.empty()) << "two rings at once";
                ringed = stop.controls.front()->name();
            }
        }
        return ringed;
    }
};

// Down from no focus is the first control, Up the last; every switch, the theme, both languages,
// the new-sign cards and every button are reached, and the walk goes round.
TEST_F(SettingsKeysTest, UpAndDownReachEveryControlInReadingOrder) {
    OpenSettings();
    EXPECT_EQ(Ringed(), "") << "no ring before a key";
    const char* order[] = {"Effects On",
                           "Music On",
                           "Theme Toggle",
                           "English Button",
                           "Amharic Button",
                           "Motion On",
                           "First Sight On",
                           "Info Button",
                           "About Button",
                           "Website Button",
                           "Privacy Button",
                           "Privacy Choices Button",
                           "Settings Reading Button",
                           "Close Settings Button"};
    for (const char* name : order) {
        Press(engine::Key::Down);
        EXPECT_EQ(Ringed(), name);
    }
    Press(engine::Key::Down);
    EXPECT_EQ(Ringed(), "Effects On") << "round the end";
    Press(engine::Key::Up);
    EXPECT_EQ(Ringed(), "Close Settings Button");
}

TEST_F(SettingsKeysTest, EnterPressesTheRingedControl) {
    OpenSettings();
    Press(engine::Key::Down, 7);  // the new-sign cards
    ASSERT_EQ(Ringed(), "First Sight On");
    Press(engine::Key::Enter);
    EXPECT_FALSE(game::FirstSightCard::CardsOn(runner.prefs()));
    EXPECT_TRUE(Shown("Settings Panel")) << "Enter pressed the switch, not Close";
    Press(engine::Key::Enter);
    EXPECT_TRUE(game::FirstSightCard::CardsOn(runner.prefs())) << "the off control, in its place";

    Press(engine::Key::Down, 6);  // Reading
    ASSERT_EQ(Ringed(), "Settings Reading Button");
    Press(engine::Key::Enter);
    runner.Step(15);
    EXPECT_TRUE(Shown("Progress Panel"));
    EXPECT_EQ(Ringed(), "") << "the ring goes with the settings";
    Press(engine::Key::Enter);  // the page's Close: back to the settings
    runner.Step(15);
    ASSERT_TRUE(Shown("Settings Panel"));
    Press(engine::Key::Enter);
    runner.Step(15);
    EXPECT_FALSE(Shown("Settings Panel")) << "before a key, Enter closes them as ever";
}

// Each ring lies inside the panel and clear of every other control.
TEST_F(SettingsKeysTest, EveryRingIsClearOfTheOtherControls) {
    OpenSettings();
    engine::LayoutScene(scene(), {0, 0, 1080, 1920});
    const auto rectOf = [](const engine::GameObject* o) {
        return o->GetComponent<engine::RectTransform>()->rect();
    };
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    const engine::Rect panel = rectOf(Named("Settings Panel"));
    for (auto& stop : focus().stops) {
        stop.ring->SetActive(true);
        engine::LayoutScene(scene(), {0, 0, 1080, 1920});
        const engine::Rect ring = rectOf(stop.ring);
        const std::string name = stop.controls.front()->name();
        EXPECT_GE(ring.x, panel.x) << name;
        EXPECT_LE(ring.x + ring.width, panel.x + panel.width) << name;
        for (const auto& other : focus().stops) {
            if (&other == &stop) {
                continue;
            }
            for (const engine::GameObject* bar : stop.ring->children()) {
                EXPECT_FALSE(overlap(rectOf(bar), rectOf(other.controls.front())))
                    << name << "'s ring over " << other.controls.front()->name();
            }
        }
        stop.ring->SetActive(false);
    }
}

}  // namespace
}  // namespace scenarios
