#pragma once
// The screen controller: the actions the screen's controls are bound to, and the score labels
// written every frame. Until the start and game-over screens exist, the window's scene asks it
// to start a game by itself, and to start the next one a second after each game over.

#include <cstdint>

#include "engine/Component.h"
#include "engine/ui/Text.h"
#include "game/flow/GameState.h"

namespace game {

class UIManager : public engine::Component {
  public:
    static constexpr const char* kLanguageIndexKey = "_language_index";

    // Scene settings.
    engine::Text* score = nullptr;
    engine::Text* bestScore = nullptr;
    bool startsByItself = false;

    // The play control: asks the game manager for its delayed start.
    void StartGame();
    // The restart control: time runs again, then the game manager restarts by reloading.
    void RestartGame();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void OnGameStateChanged(GameState now, GameState before);
    void OnScoreUpdated(std::int32_t newScore);
};

}  // namespace game
