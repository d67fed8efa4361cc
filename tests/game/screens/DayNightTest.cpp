// The day and night themes on the real game scene: what the stored theme shows when the scene
// opens, and what the theme toggle stores and recolours.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/scene/GameScene.h"
#include "game/screens/DayNight.h"
#include "game/screens/UIManager.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using engine::Color;
using game::DayNight;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kGrey{0.25f, 0.25f, 0.25f, 1};
// Painted over every themed colour before the scene starts, so a colour left alone shows.
constexpr Color kMarker{1, 0, 1, 1};

// What each field of DayNight shows.
struct Look {
    Color board;
    Color scorePlates;
    Color lightAtNight;  // blackWhite_whiteBlack
    Color darkAtNight;   // blackBlack_whiteWhite
    Color tiles;         // tileList and tileListGame
    Color textLightAtNight;
    Color textDarkAtNight;
    Color panelOutlines;
    Color titleOutlines;
    Color panelPlates;
    Color panelTexts;
    Color glow;  // glowImages and glowTexts
};
// Solid, so no text of the screen behind a panel shows through it.
constexpr Color kSlate{0.14f, 0.2f, 0.24f, 1};
constexpr Color kPale{0.87f, 0.9f, 0.93f, 1};
constexpr Color kInk{0.13f, 0.13f, 0.13f, 1};
constexpr Color kYellow{1.0f, 0.86f, 0.42f, 1};
constexpr Color kAmber{0.55f, 0.33f, 0, 1};
// The values are matched to the fields of Look by position, so a field added or moved there must
// be added or moved in all three looks.
constexpr Look kNight{kGrey, kWhite, kWhite, kGrey,  kGrey,  kWhite,
                      kGrey, kBlack, kGrey,  kSlate, kWhite, kYellow};
// Each field differs from its value in kNight, so a widget that a switch of theme passes over
// fails the comparison.
constexpr Look kDay{kWhite, kBlack, kGrey,  kWhite, kWhite, kGrey,
                    kWhite, kWhite, kWhite, kPale,  kInk,   kAmber};
// The marker is in neither theme, so this look holds only if the theme has written no colour at
// all.
constexpr Look kUntouched{kMarker, kMarker, kMarker, kMarker, kMarker, kMarker,
                          kMarker, kMarker, kMarker, kMarker, kMarker, kMarker};

// Writes a look into each widget the theme holds, field for field what ExpectLook reads back. A
// new themed field belongs in both: if it is missing here, a colour the theme leaves alone may
// pass unnoticed.
void Paint(DayNight& theme, const Look& look) {
    theme.broadPanel->SetColor(look.board);
    theme.score->SetColor(look.scorePlates);
    theme.highScore->SetColor(look.scorePlates);
    for (auto* image : theme.blackWhite_whiteBlack)
        image->SetColor(look.lightAtNight);
    for (auto* image : theme.blackBlack_whiteWhite)
        image->SetColor(look.darkAtNight);
    for (auto* image : theme.tileList)
        image->SetColor(look.tiles);
    for (auto* image : theme.tileListGame)
        image->SetColor(look.tiles);
    for (auto* text : theme.btnTextsBW_WB)
        text->SetColor(look.textLightAtNight);
    for (auto* text : theme.btnTextsBB_WW)
        text->SetColor(look.textDarkAtNight);
    // Panels and titles are themed through their outline's colour, not their own, so each of them
    // must carry an Outline component.
    for (auto* panel : theme.panels) {
        panel->GetComponent<engine::Outline>()->effectColor = look.panelOutlines;
    }
    for (auto* title : {theme.titleTxt, theme.titleTxt1, theme.gameOverTxt}) {
        title->GetComponent<engine::Outline>()->effectColor = look.titleOutlines;
    }
    for (auto* image : theme.panelPlates)
        image->SetColor(look.panelPlates);
    for (auto* text : theme.panelTexts)
        text->SetColor(look.panelTexts);
    for (auto* image : theme.glowImages)
        image->SetColor(look.glow);
    for (auto* text : theme.glowTexts)
        text->SetColor(look.glow);
}

Color OutlineOf(const engine::Component* widget) {
    return widget->GetComponent<engine::Outline>()->effectColor;
}

// Compares each themed widget with the look. The checks do not stop at the first mismatch, and the
// larger groups print the widget's name, so one run lists the widgets that were missed.
void ExpectLook(const DayNight& theme, const Look& look) {
    EXPECT_EQ(theme.broadPanel->color(), look.board);
    EXPECT_EQ(theme.score->color(), look.scorePlates);
    EXPECT_EQ(theme.highScore->color(), look.scorePlates);
    for (auto* image : theme.blackWhite_whiteBlack)
        EXPECT_EQ(image->color(), look.lightAtNight);
    for (auto* image : theme.blackBlack_whiteWhite)
        EXPECT_EQ(image->color(), look.darkAtNight);
    for (auto* image : theme.tileList)
        EXPECT_EQ(image->color(), look.tiles) << image->name();
    for (auto* image : theme.tileListGame)
        EXPECT_EQ(image->color(), look.tiles);
    for (auto* text : theme.btnTextsBW_WB)
        EXPECT_EQ(text->color(), look.textLightAtNight);
    for (auto* text : theme.btnTextsBB_WW)
        EXPECT_EQ(text->color(), look.textDarkAtNight);
    for (auto* panel : theme.panels)
        EXPECT_EQ(OutlineOf(panel), look.panelOutlines);
    EXPECT_EQ(OutlineOf(theme.titleTxt), look.titleOutlines);
    EXPECT_EQ(OutlineOf(theme.titleTxt1), look.titleOutlines);
    EXPECT_EQ(OutlineOf(theme.gameOverTxt), look.titleOutlines);
    for (auto* image : theme.panelPlates)
        EXPECT_EQ(image->color(), look.panelPlates) << image->name();
    for (auto* text : theme.panelTexts)
        EXPECT_EQ(text->color(), look.panelTexts) << text->name();
    for (auto* image : theme.glowImages)
        EXPECT_EQ(image->color(), look.glow) << image->name();
    for (auto* text : theme.glowTexts)
        EXPECT_EQ(text->color(), look.glow) << text->name();
}

class DayNightTest : public GameFixture {
  protected:
    // Opens a fresh game scene with `stored` as the stored theme (nothing stored when empty),
    // every themed colour painted with the marker before anything starts.
    void Open(std::optional<int> stored) {
        // The preference is written or deleted before the load, because the theme reads it as the
        // scene starts.
        if (stored) {
            runner.prefs().SetInt(DayNight::DAYNIGHTDOVANTA, *stored);
        } else {
            runner.prefs().DeleteKey(DayNight::DAYNIGHTDOVANTA);
        }
        // Painting inside the scene's builder puts the marker on after the widgets exist and
        // before the first step starts them. Painted after that step, it would cover the very
        // colours the theme had just set.
        runner.engine().AddScene("Marked", [](engine::Scene& s) {
            game::BuildGameScene(s);
            Paint(*s.FindObjectOfType<DayNight>(), kUntouched);
        });
        runner.engine().LoadScene("Marked");
        runner.Step();
    }
    // The toggle starts (and learns the stored theme) when its settings panel first opens.
    void OpenSettings() {
        // The step after opening is needed: until it has run, the toggle has not started and its
        // state says nothing about the stored theme.
        scene().FindObjectOfType<game::UIManager>()->settingsUI->SetActive(true);
        runner.Step();
    }
    // Looked up anew at each call, since Open replaces the scene and a kept reference would point
    // into the old one.
    DayNight& theme() { return *scene().FindObjectOfType<DayNight>(); }
    // The theme toggle lives in the settings panel, hidden until the panel opens.
    engine::Toggle& toggle() {
        // Walks the whole object list by name, so the toggle is found even while its panel is
        // closed.
        for (const auto& object : scene().objects()) {
            if (object->name() == "Theme Toggle") {
                return *object->GetComponent<engine::Toggle>();
            }
        }
        ADD_FAILURE() << "no theme toggle in the scene";
        // A reference cannot be empty, so without a toggle there is nothing to return and the run
        // ends here.
        std::abort();
    }
    // Gives -1 when nothing is stored.
    int Stored() { return runner.prefs().GetInt(DayNight::DAYNIGHTDOVANTA, -1); }
};

// Night is the default, and it is only shown: neither the theme nor the opened toggle writes it to
// the preferences.
TEST_F(DayNightTest, NothingStoredShowsNightWithTheToggleOff) {
    Open(std::nullopt);
    ExpectLook(theme(), kNight);
    OpenSettings();
    EXPECT_FALSE(toggle().isOn());
    EXPECT_FALSE(runner.prefs().HasKey(DayNight::DAYNIGHTDOVANTA)) << "opening stores nothing";
    // The theme holds every cell's own background, so switching recolours the board at once.
    ASSERT_EQ(theme().tileList.size(), 36u);
    // Compares pointers, not colours: entry i must be the Image of the object named "Tile i", so
    // entry 7 is that of "Tile 7". The size is asserted first because the loop indexes up to 35.
    for (int i = 0; i < 36; ++i) {
        const std::string name = "Tile " + std::to_string(i);
        auto* background = scene().Find(name)->GetComponent<engine::Image>();
        EXPECT_EQ(theme().tileList[static_cast<std::size_t>(i)], background) << name;
    }
    ASSERT_EQ(theme().tileListGame.size(), 1u);
    EXPECT_EQ(theme().tileListGame[0], scene().Find("Tile Preview")->GetComponent<engine::Image>());
}

TEST_F(DayNightTest, StoredDayShowsDayAndLeavesTheToggleOn) {
    Open(DayNight::kDay);
    ExpectLook(theme(), kDay);
    OpenSettings();
    EXPECT_TRUE(toggle().isOn());
}

// With 2 stored, neither theme is applied and the marker stays everywhere. The toggle still comes
// up on, as for day, and opening the settings leaves the 2 as it was.
TEST_F(DayNightTest, AnyOtherStoredValueLeavesEveryColourAsTheSceneSetIt) {
    Open(2);
    ExpectLook(theme(), kUntouched);
    OpenSettings();
    EXPECT_TRUE(toggle().isOn());
    EXPECT_EQ(Stored(), 2);
}

// The first click must turn every night colour into its day value and the second must bring each
// one back, so a widget handled in one direction only is caught. The colours are checked straight
// after the click, with no frame between.
TEST_F(DayNightTest, ToggleOnThenOffStoresDayThenNightAndRecoloursEverything) {
    Open(std::nullopt);
    OpenSettings();
    ASSERT_TRUE(toggle().Click());
    EXPECT_EQ(Stored(), DayNight::kDay);
    ExpectLook(theme(), kDay);
    ASSERT_TRUE(toggle().Click());
    EXPECT_EQ(Stored(), DayNight::kNight);
    ExpectLook(theme(), kNight);
    EXPECT_FALSE(toggle().isOn());
}

// Big enough for a finger, inside its settings panel.
TEST_F(DayNightTest, ThemeToggleIsBigEnoughForAFinger) {
    // Open is not called, so this runs on the scene the fixture provides; sizes do not depend on
    // the theme's colours.
    OpenSettings();
    // The rectangles read below come from this layout pass over a canvas of 1080 by 1920, so it
    // has to run first, with the panel already open.
    engine::LayoutScene(scene(), {0, 0, 1080, 1920});
    const engine::Rect& area =
        scene().Find("Theme Toggle")->GetComponent<engine::RectTransform>()->rect();
    const engine::Rect& panel =
        scene().Find("Settings Panel")->GetComponent<engine::RectTransform>()->rect();
    EXPECT_GE(area.height, 130);
    EXPECT_GE(area.x, panel.x);
    EXPECT_LE(area.x + area.width, panel.x + panel.width);
}

// Returns the first object of that name in the scene's list, whether active or not, or null if
// there is none. The tests need this for panels and icons that are hidden when they look.
engine::GameObject* Named(engine::Scene& scene, std::string_view name) {
    for (const auto& object : scene.objects()) {
        if (object->name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

// Every panel and dialog follows the theme, with the texts written on it; the captions of
// its controls stay white on their own plates.
TEST_F(DayNightTest, PanelsAndTheirTextsFollowTheTheme) {
    Open(std::nullopt);
    const auto& plates = theme().panelPlates;
    for (const char* name :
         {"Pause Panel", "Settings Panel", "Info Panel", "About Panel", "Exit Panel", "Rate Panel",
          "First Game Hint", "Share Notice", "First Sight Card", "Game Over Reading"}) {
        engine::GameObject* panel = Named(scene(), name);
        // Stops the test before the null pointer is used on the next line.
        ASSERT_NE(panel, nullptr) << name;
        auto* plate = panel->GetComponent<engine::Image>();
        // The panel's own Image must be in the theme's list; another image of the same colour
        // would not do.
        EXPECT_NE(std::find(plates.begin(), plates.end(), plate), plates.end()) << name;
    }
    // Tells whether the theme holds a panel text of that name. "Share Notice" is looked for both
    // as a plate and as a text, since its background and its words are themed separately.
    const auto has = [&](const char* name) {
        const auto& texts = theme().panelTexts;
        return std::any_of(texts.begin(), texts.end(),
                           [&](const engine::Text* t) { return t->name() == name; });
    };
    EXPECT_TRUE(has("Info Body"));
    EXPECT_TRUE(has("Effects Caption"));
    EXPECT_TRUE(has("Settings Panel Title"));
    EXPECT_TRUE(has("Share Notice"));
    EXPECT_TRUE(has("First Sight Reading"));
    EXPECT_TRUE(has("Game Over Reading Line"));
    // These words belong to the glow group, which is yellow at night and amber by day, and not to
    // the panel texts, which are white and dark.
    const auto& glow = theme().glowTexts;
    for (const char* name : {"First Sight Words", "Game Over Reading Words"}) {
        EXPECT_TRUE(std::any_of(glow.begin(), glow.end(), [&](const engine::Text* t) {
            return t->name() == name;
        })) << name;
    }
    EXPECT_FALSE(has("Effects On Label")) << "a control's caption keeps its own colour";
}

// The theme control shows a sun by day and a moon at night, not only a caption.
TEST_F(DayNightTest, ThemeToggleShowsASunByDayAndAMoonAtNight) {
    // The settings are opened before the icons are checked, since the toggle learns the stored
    // theme only then and icons in a closed panel would not count as active.
    Open(std::nullopt);
    OpenSettings();
    EXPECT_TRUE(Named(scene(), "Moon")->activeInHierarchy());
    EXPECT_FALSE(Named(scene(), "Sun")->activeInHierarchy());
    ASSERT_TRUE(toggle().Click());
    EXPECT_TRUE(Named(scene(), "Sun")->activeInHierarchy());
    EXPECT_FALSE(Named(scene(), "Moon")->activeInHierarchy());
    // The second click shows that the icon also changes back, not only away from its first state.
    ASSERT_TRUE(toggle().Click());
    EXPECT_TRUE(Named(scene(), "Moon")->activeInHierarchy());
}

// Here no click is made, so the sun must come from the stored theme alone when the toggle starts.
TEST_F(DayNightTest, StoredDayOpensWithTheSun) {
    Open(DayNight::kDay);
    OpenSettings();
    EXPECT_TRUE(Named(scene(), "Sun")->activeInHierarchy());
    EXPECT_FALSE(Named(scene(), "Moon")->activeInHierarchy());
}

}  // namespace
}  // namespace scenarios
