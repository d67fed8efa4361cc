#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/SceneParts.h"
#include "game/screens/GameOverReading.h"
#include "game/screens/ReadingPage.h"
#include "game/screens/UIManager.h"

namespace game::scene_parts {

namespace {

constexpr float kTop = 30;
constexpr float kHeight = 1740;  // the whole screen above the banner, as How to play
constexpr float kRowsTop = 210;
constexpr float kRowH = 56;
constexpr float kRowFont = 38;
// The columns: the sign, read right, read wrong, its box.
constexpr float kColumnX[] = {40, 330, 530, 730};
constexpr float kColumnW[] = {280, 190, 190, 130};

void AddHeadings(Scene& scene, GameObject& panel) {
    const char* keys[] = {"READING_SIGN", "READING_RIGHT", "READING_WRONG", "READING_BOX"};
    for (std::size_t c = 0; c < 4; ++c) {
        Translated(scene, std::string("Progress Heading ") + keys[c], &panel, kColumnX[c], 150,
                   kColumnW[c], kRowH, kRowFont, kTitleColor, keys[c]);
    }
}

void AddRows(Scene& scene, GameObject& panel, ReadingPage& page) {
    for (std::size_t i = 0; i < page.rows.size(); ++i) {
        const float y = kRowsTop + kRowH * static_cast<float>(i);
        const std::string name = "Progress Row " + std::to_string(i);
        engine::Text* parts[4] = {};
        for (std::size_t c = 0; c < 4; ++c) {
            parts[c] = &Label(scene, name + " " + std::to_string(c), &panel, kColumnX[c], y,
                              kColumnW[c], kRowH, kRowFont, kPanelText);
        }
        page.rows[i] = {parts[0], parts[1], parts[2], parts[3]};
    }
}

}  // namespace

// Below the game-over card, over the dimmed board: the game is over, no cell is in play.
void AddGameOverReading(Scene& scene, UIManager& ui) {
    GameObject& plate = Widget(scene, "Game Over Reading", ui.GameOverTitle, 40, 900, 1000, 160);
    auto& image = plate.AddComponent<engine::Image>();
    image.shape = engine::Image::Shape::RoundedPlate;
    image.SetColor(kPanelColor);
    auto& reader = scene.CreateObject("Game Over Reader").AddComponent<GameOverReading>();
    reader.plate = &plate;
    reader.reading =
        &Label(scene, "Game Over Reading Line", &plate, 20, 10, 960, 80, 44, kPanelText);
    reader.words =
        &Label(scene, "Game Over Reading Words", &plate, 20, 92, 960, 56, 36, kGlowColor);
}

// Opened by the Reading control of the start and game-over screens, above the board, and by
// the one of the settings.
void AddProgressPanel(Scene& scene, UIManager& ui, GameObject& canvas) {
    GameObject& panel = Widget(scene, "Progress Panel", &canvas, kPanelX, kTop, kPanelW, kHeight);
    auto& plate = panel.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.raycastTarget = true;
    plate.SetColor(kPanelColor);
    panel.AddComponent<engine::Outline>();
    Translated(scene, "Progress Panel Title", &panel, 0, 30, kPanelW, 110, 64, kPanelText,
               "READING");
    ui.overlays.push_back(&panel);

    auto& page = scene.CreateObject("Progress Page").AddComponent<ReadingPage>();
    page.panel = &panel;
    page.ui = &ui;
    AddHeadings(scene, panel);
    AddRows(scene, panel, page);
    const float summary = kRowsTop + kRowH * static_cast<float>(page.rows.size()) + 16;
    page.met = &Label(scene, "Progress Met", &panel, 40, summary, 820, 60, kRowFont, kPanelText);
    page.notMet =
        &Label(scene, "Progress Not Met", &panel, 40, summary + 64, 820, 60, kRowFont, kPanelText);
    page.largest =
        &Label(scene, "Progress Largest", &panel, 40, summary + 128, 820, 60, kRowFont, kPanelText);
    for (engine::Text* text : {page.met, page.notMet, page.largest}) {
        text->alignment = engine::TextAlign::Left;
    }

    auto& cards = TextButton(scene, ui, "Progress Cards Button", &panel, 40, 1560, 540, kButtonH,
                             "READING_CARDS_ON");
    cards.AddListener([&page] { page.ToggleCards(); });
    page.cardsSwitch =
        &Part<engine::Text>(Child(cards.gameObject(), "Progress Cards Button Label"));
    TextButton(scene, ui, "Close Reading Button", &panel, 610, 1560, 250, kButtonH, "CLOSE")
        .AddListener([&page] { page.Close(); });

    // Right of the next tile, above the board: clear of the start screen's title and of the
    // game-over screen's scores. A child of the menu, so it shows on the screens the menu does.
    TextButton(scene, ui, "Progress Button", ui.MenuButtons, 700, 330 - 1600, 340, kButtonH,
               "READING")
        .AddListener([&page] { page.Open(); });
    Part<engine::Button>(Child(*ui.settingsUI, "Settings Reading Button")).AddListener([&page] {
        page.OpenFromSettings();
    });
    AddGameOverReading(scene, ui);
}

}  // namespace game::scene_parts
