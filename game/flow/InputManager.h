#pragma once
// Turns the player's steps into moves of the falling tile, one move per frame, only while a game
// is being played and game time runs. The steps come from the swipe detector's flags and from
// the keys: Left or A, Right or D, one column per press. A swipe step goes first; key presses
// wait for the next frames. A step the board refuses (an edge, a tile) is dropped together with
// the steps queued behind it; while a merge chain runs, the steps wait for the next tile.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/board/GameBroadManager.h"

namespace game {

class InputManager : public engine::Component {
  public:
    engine::Ref<GameBroadManager> gm;
    double timeLast = 0;  // game time of the last accepted check
    // Set by the scene: forms over the whole screen (the consent form); while one shows, the
    // board is not steered and key presses are dropped.
    std::vector<const engine::GameObject*> overlays;

    void MoveTouch();
    // Key presses not yet turned into moves: positive to the right, negative to the left.
    int queuedKeySteps() const { return keySteps_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    bool OverlayShown() const;
    void ReadKeys();
    bool MoveBoard(MoveDirection md);
    void KeyStep();

    int keySteps_ = 0;
};

}  // namespace game
