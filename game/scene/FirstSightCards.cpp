#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/SceneParts.h"
#include "game/screens/FirstSightCard.h"
#include "game/screens/PausedTileReader.h"

namespace game::scene_parts {

// Between the board and the banner, clear of every cell; nothing on it takes a click. While
// the game is paused it reads the tiles the player picks.
void AddFirstSightCard(Scene& scene, UIManager& ui, GameObject& canvas) {
    GameObject& tie = Widget(scene, "First Sight Tie", &canvas, 0, 0, FirstSightCard::kTieWidth, 1);
    tie.AddComponent<engine::Image>().SetColor(kGlowColor);
    GameObject& card = Widget(scene, "First Sight Card", &canvas, 40, FirstSightCard::kCardTop,
                              1000, FirstSightCard::kCardHeight);
    auto& plate = card.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.SetColor(kPanelColor);
    auto& control = scene.CreateObject("First Sight Control").AddComponent<FirstSightCard>();
    control.card = &card;
    control.tie = &tie;
    control.reading = &Label(scene, "First Sight Reading", &card, 20, 20, 960, 90, 48, kPanelText);
    control.words = &Label(scene, "First Sight Words", &card, 20, 115, 960, 60, 38, kGlowColor);
    auto& reader = scene.CreateObject("Paused Tile Reader").AddComponent<PausedTileReader>();
    reader.card = &control;
    reader.ui = &ui;
}

}  // namespace game::scene_parts
