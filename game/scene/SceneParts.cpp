/*
 * Builds the basic pieces that the screens are assembled from, each a step on top of the one
 * before. Widget makes a placed object, Label adds text to it, Translated adds a translation key,
 * and TextButton joins a plate, a translated label and a click sound. IconButton is a TextButton
 * with its label switched off. The references returned are to objects and components created
 * through the scene, so callers go on to set colours, alignment or listeners on them.
 */
#include "game/scene/SceneParts.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/TextTranslator.h"
#include "game/screens/UIManager.h"

namespace game::scene_parts {

GameObject& Widget(Scene& scene, std::string name, GameObject* parent, float x, float y, float w,
                   float h) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors and the pivot share one corner, so x and y are plain offsets from the parent's
    // corner and sizeDelta is the full size. FocusRing relies on this when it reads a control's
    // rectangle back.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {x, y};
    rect.sizeDelta = {w, h};
    return object;
}

// The ring is a sibling of the control, so it can use the control's own coordinates. They are read
// once, here: a control moved or resized later leaves its ring behind.
GameObject& FocusRing(Scene& scene, const GameObject& control, std::vector<engine::Image*>& bars) {
    constexpr float kGap = 4;  // between the control and the ring
    constexpr float kBar = 7;  // inside half the 24 between two controls
    const auto& rect = Part<engine::RectTransform>(control);
    // The ring reaches 4 + 7 = 11 beyond each side: a control at x 40, 150 wide, gets a ring at x
    // 29, 172 wide.
    const float x = rect.anchoredPosition.x - kGap - kBar;
    const float y = rect.anchoredPosition.y - kGap - kBar;
    const float w = rect.sizeDelta.x + 2 * (kGap + kBar);
    const float h = rect.sizeDelta.y + 2 * (kGap + kBar);
    GameObject& ring = Widget(scene, control.name() + " Focus", control.parent(), x, y, w, h);
    const float edges[4][4] = {
        {0, 0, w, kBar}, {0, h - kBar, w, kBar}, {0, 0, kBar, h}, {w - kBar, 0, kBar, h}};
    for (const auto& edge : edges) {
        auto& bar = Widget(scene, ring.name() + " Bar", &ring, edge[0], edge[1], edge[2], edge[3])
                        .AddComponent<engine::Image>();
        bar.SetColor(kGlowColor);
        // Appended, so one list can gather the bars of several rings, four for each.
        bars.push_back(&bar);
    }
    ring.SetActive(false);
    return ring;
}

engine::Text& Label(Scene& scene, std::string name, GameObject* parent, float x, float y, float w,
                    float h, float fontSize, engine::Color color) {
    GameObject& object = Widget(scene, std::move(name), parent, x, y, w, h);
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.SetColor(color);
    return text;
}

engine::Text& Translated(Scene& scene, std::string name, GameObject* parent, float x, float y,
                         float w, float h, float fontSize, engine::Color color, std::string key) {
    engine::Text& text = Label(scene, std::move(name), parent, x, y, w, h, fontSize, color);
    text.gameObject().AddComponent<TextTranslator>().key = std::move(key);
    return text;
}

engine::Button& TextButton(Scene& scene, UIManager& ui, std::string name, GameObject* parent,
                           float x, float y, float w, float h, std::string key) {
    // The name is copied, not moved, because the label's name is built from it below.
    GameObject& object = Widget(scene, name, parent, x, y, w, h);
    auto& plate = object.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.raycastTarget = true;
    plate.SetColor(kControlColor);
    Translated(scene, name + " Label", &object, 0, 0, w, h, h > 120 ? 56 : 44, {1, 1, 1, 1},
               std::move(key));
    auto& button = object.AddComponent<engine::Button>();
    button.AddListener([&ui] { ui.ButtonClickSound(); });
    return button;
}

engine::Button& IconButton(Scene& scene, UIManager& ui, std::string name, GameObject* parent,
                           float x, float y, float w, float h, std::string key) {
    engine::Button& button = TextButton(scene, ui, name, parent, x, y, w, h, std::move(key));
    // Found by the name TextButton gives it, so the " Label" suffix must stay the same in both.
    Part<engine::Text>(Child(button.gameObject(), name + " Label")).SetEnabled(false);
    return button;
}

}  // namespace game::scene_parts
