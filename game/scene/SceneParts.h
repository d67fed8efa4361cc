#pragma once
// The pieces the scene builder is made of: the colours shared by every screen and small
// helpers for the shapes that repeat (a widget, a label, a translated label, a control).
// Each group of screens is built in its own file; BuildGameScene puts them together.

#include <cassert>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/GameScene.h"

namespace game {

class PlayGameService;
class UIManager;

namespace scene_parts {

using engine::GameObject;
using engine::Scene;

// The scene is built in night colours, the theme a new player gets; the stored theme is
// applied over them when the scene starts, before the first frame is drawn.
inline constexpr engine::Color kNightGrey{0.25f, 0.25f, 0.25f, 1};
inline constexpr engine::Color kNightText{1, 1, 1, 1};
// An empty cell's well at night: the board's grey with 16 % black over it.
inline constexpr engine::Color kNightWell{0.21f, 0.21f, 0.21f, 1};
// Colours that stay the same in both themes, so they must read on dark grey and on white.
inline constexpr engine::Color kTitleColor{0.95f, 0.4f, 0.2f, 1};
// Dark enough that white captions on it read at 4.5:1.
inline constexpr engine::Color kControlColor{0.12f, 0.5f, 0.42f, 1};
// A switch that is off, and a choice not taken: grey, still with white captions at 4.5:1.
inline constexpr engine::Color kOffColor{0.36f, 0.38f, 0.4f, 1};
inline constexpr engine::Color kIconColor{1, 1, 1, 1};
inline constexpr engine::Color kSunColor{1, 0.78f, 0.2f, 1};
inline constexpr engine::Color kMoonColor{0.95f, 0.94f, 0.84f, 1};

// Panels in the night colours; the theme gives them their day colours (DayNight).
inline constexpr engine::Color kPanelColor{0.14f, 0.2f, 0.24f, 1};
inline constexpr engine::Color kPanelText{1, 1, 1, 1};
// The glow of a reading (the words under it, the first-sight card's tie line).
inline constexpr engine::Color kGlowColor{1.0f, 0.86f, 0.42f, 1};
inline constexpr float kPanelX = 90;
inline constexpr float kPanelW = 900;
inline constexpr float kButtonH = 130;
inline constexpr float kScoreBarWidth = 320;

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
// The ring round a control that has the keyboard's focus: four bars just outside it, in its
// parent, hidden. Returns the ring and its bars (for the theme).
GameObject& FocusRing(Scene& scene, const GameObject& control, std::vector<engine::Image*>& bars);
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
// Icons for controls whose caption would not fit (Icons.cpp); `under` is the colour of the
// plate they sit on.
GameObject& PauseIcon(Scene& scene, GameObject& parent, float cx, float cy, float size);
GameObject& GearIcon(Scene& scene, GameObject& parent, float cx, float cy, float size,
                     engine::Color under);
GameObject& SunIcon(Scene& scene, GameObject& parent, float cx, float cy, float size);
GameObject& MoonIcon(Scene& scene, GameObject& parent, float cx, float cy, float size,
                     engine::Color under);
GameObject& TrophyIcon(Scene& scene, GameObject& parent, float cx, float cy, float size,
                       engine::Color under);
GameObject& PersonIcon(Scene& scene, GameObject& parent, float cx, float cy, float size);
// A control that shows an icon; its caption stays on it, hidden, for screen readers.
engine::Button& IconButton(Scene& scene, UIManager& ui, std::string name, GameObject* parent,
                           float x, float y, float w, float h, std::string key);
void AddPausePanel(Scene& scene, UIManager& ui, GameObject& canvas);      // Panels.cpp
void AddSettingsPanel(Scene& scene, UIManager& ui, GameObject& canvas);   // Panels.cpp
void AddInfoAndAbout(Scene& scene, UIManager& ui, GameObject& canvas);    // Panels.cpp
void AddDialogs(Scene& scene, UIManager& ui, GameObject& canvas);         // Panels.cpp
void AddFirstGameHint(Scene& scene, GameObject& canvas);                  // Panels.cpp
void AddCountIn(Scene& scene, GameObject& canvas);                        // CountIn.cpp
void AddFirstSightCard(Scene& scene, UIManager& ui, GameObject& canvas);  // FirstSightCards.cpp
void AddProgressPanel(Scene& scene, UIManager& ui, GameObject& canvas);   // ProgressPanel.cpp
void AddConsentForm(Scene& scene, UIManager& ui, GameObject& canvas);     // ConsentForm.cpp
// The game-services controls (sign-in or leaderboard in the menu row, submit on the game-over
// card), the platform's leaderboard screen and its achievement toast (ServicesScreens.cpp).
void AddServicesScreens(Scene& scene, UIManager& ui, GameObject& canvas, PlayGameService& services);
// The advertising component, and the lesson banner and ad cards over the panels (AdCards.cpp).
void AddAdvertising(Scene& scene);
void AddAdCards(Scene& scene, UIManager& ui, GameObject& canvas);

}  // namespace scene_parts
}  // namespace game
