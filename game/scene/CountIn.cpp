#include "game/scene/SceneParts.h"
#include "game/screens/PlayHold.h"

namespace game::scene_parts {

// The count-in over the board, under the panels: a plate with the number and "Get ready" below
// it, halfway down the board (its component moves it to the side away from the falling tile). Its
// component holds game time while a card or the window's absence hides the board.
void AddCountIn(Scene& scene, GameObject& canvas) {
    auto& hold = scene.CreateObject("Play Hold").AddComponent<PlayHold>();
    // Small enough to leave most of the board in sight.
    constexpr float kW = 320;
    constexpr float kH = 320;
    const float y = BoardLayout::kTop + 3 * BoardLayout::kPitch - kH / 2;
    GameObject& plate =
        Widget(scene, "Count In", &canvas, (BoardLayout::kCanvasWidth - kW) / 2, y, kW, kH);
    auto& image = plate.AddComponent<engine::Image>();
    image.shape = engine::Image::Shape::RoundedPlate;
    image.SetColor(kPanelColor);
    auto& rect = Part<engine::RectTransform>(plate);
    rect.SetPivotInPlace({0.5f, 0.5f});
    hold.countIn = &plate;
    hold.countPlate = &rect;
    hold.countNumber = &Label(scene, "Count In Number", &plate, 0, 0, kW, 230, 170, kPanelText);
    Translated(scene, "Count In Caption", &plate, 0, 226, kW, 70, 44, kPanelText, "COUNT_IN");
    plate.SetActive(false);
}

}  // namespace game::scene_parts
