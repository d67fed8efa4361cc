#pragma once
// The screen controller: the actions the screen's controls are bound to. For now it knows the
// play and restart actions; the screens and panels come with the menus.

#include "engine/Component.h"

namespace game {

class UIManager : public engine::Component {
  public:
    // The play control: asks the game manager for its delayed start.
    void StartGame();
    // The restart control: time runs again, then the game manager restarts by reloading.
    void RestartGame();
};

}  // namespace game
