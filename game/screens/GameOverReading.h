#pragma once
// On the game-over screen, below the card: the largest tile of the game, read sign by sign
// ("፳፻፵፰ = ፳ 20 × ፻ 100 + ፵ 40 + ፰ 8 = 2048") with the number in words.

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GameState.h"

namespace game {

class GameBroadManager;

class GameOverReading : public engine::Component {
  public:
    // Widgets, set by the scene.
    engine::GameObject* plate = nullptr;
    engine::Text* reading = nullptr;
    engine::Text* words = nullptr;

    // The largest number on the board; 0 on an empty one.
    static std::int32_t LargestTile(const GameBroadManager& board);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    void OnGameStateChanged(GameState now, GameState before);
    void Read();
};

}  // namespace game
