#pragma once
// Turns a raised step flag of the swipe detector into one move of the falling tile per frame,
// only while a game is being played and game time runs.

#include "engine/Component.h"
#include "game/board/GameBroadManager.h"

namespace game {

class InputManager : public engine::Component {
  public:
    engine::Ref<GameBroadManager> gm;
    double timeLast = 0;  // game time of the last accepted check

    void MoveTouch();

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
