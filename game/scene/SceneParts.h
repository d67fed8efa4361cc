#pragma once
// The pieces the scene builder is made of: the colours shared by every screen and small
// helpers for the shapes that repeat (a widget, a label, a translated label, a control).
// Each group of screens is built in its own file; BuildGameScene puts them together.

#include <cassert>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/GameScene.h"

namespace game {

class UIManager;

namespace scene_parts {

using engine::GameObject;
using engine::Scene;

// The scene is built in night colours, the theme a new player gets; the stored theme is
// applied over them when the scene starts, before the first frame is drawn.
inline constexpr engine::Color kNightGrey{0.25f, 0.25f, 0.25f, 1};
inline constexpr engine::Color kNightText{1, 1, 1, 1};
// Colours that stay the same in both themes, so they must read on dark grey and on white.
inline constexpr engine::Color kTitleColor{0.95f, 0.4f, 0.2f, 1};
inline constexpr engine::Color kControlColor{0.16f, 0.55f, 0.45f, 1};
inline constexpr engine::Color kSunColor{1, 0.78f, 0.2f, 1};

inline constexpr engine::Color kPanelColor{0.14f, 0.2f, 0.24f, 0.97f};
inline constexpr engine::Color kPanelText{1, 1, 1, 1};
inline constexpr float kPanelX = 90;
inline constexpr float kPanelW = 900;
inline constexpr float kButtonH = 130;

// A widget placed by its top-left corner and size inside its parent, in canvas pixels.
GameObject& Widget(Scene& scene, std::string name, GameObject* parent, float x, float y, float w,
                   float h);
engine::Text& Label(Scene& scene, std::string name, GameObject* parent, float x, float y, float w,
                    float h, float fontSize, engine::Color color);
// A label whose text comes from the language table under `key`.
engine::Text& Translated(Scene& scene, std::string name, GameObject* parent, float x, float y,
                         float w, float h, float fontSize, engine::Color color, std::string key);
// A control with a translated caption. Every control clicks when pressed.
engine::Button& TextButton(Scene& scene, UIManager& ui, std::string name, GameObject* parent,
                           float x, float y, float w, float h, std::string key);
// A widget the scene made earlier, found by name below `parent`.
inline GameObject& Child(const GameObject& parent, std::string_view name) {
    GameObject* found = parent.FindChild(name);
    assert(found != nullptr && "the theme needs a widget the scene no longer makes");
    return *found;
}

template <class T>
T& Part(const GameObject& object) {
    T* found = object.GetComponent<T>();
    assert(found != nullptr && "the theme needs a part the widget no longer has");
    return *found;
}

// The groups of the scene, each in a file of its own.
void AddManagers(Scene& scene);                                           // BoardScene.cpp
void AddBoard(Scene& scene, GameObject& canvas);                          // BoardScene.cpp
void AddHeader(Scene& scene, UIManager& ui, GameObject& canvas);          // PlayScreens.cpp
void AddBottomControls(Scene& scene, UIManager& ui, GameObject& canvas);  // PlayScreens.cpp
void AddGameOverCard(Scene& scene, UIManager& ui, GameObject& canvas);    // PlayScreens.cpp
engine::Image& ScorePlate(Scene& scene, std::string name, GameObject& header, float x);
void AddPausePanel(Scene& scene, UIManager& ui, GameObject& canvas);     // Panels.cpp
void AddSettingsPanel(Scene& scene, UIManager& ui, GameObject& canvas);  // Panels.cpp
void AddInfoAndAbout(Scene& scene, UIManager& ui, GameObject& canvas);   // Panels.cpp
void AddDialogs(Scene& scene, UIManager& ui, GameObject& canvas);        // Panels.cpp

}  // namespace scene_parts
}  // namespace game
