#include "game/flow/SwipeControl.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/board/GameBroadManager.h"

namespace game {

engine::Ref<SwipeControl> SwipeControl::Instance;

void SwipeControl::Awake() {
    if (Instance && Instance.get() != this) {
        scene().DestroyImmediate(gameObject());  // the older detector wins
        return;
    }
    Instance = this;
}

void SwipeControl::Start() {
    camera_ = scene().FindObjectOfType<engine::Camera>();
    if (!camera_) {
        engine().log().Error("The scene has no camera; drags are read in canvas pixels");
    }
}

float SwipeControl::PointerWorldX() const {
    const engine::Vec2 screen = engine().input().pointerPosition;
    return camera_ ? camera_->ScreenToWorldPoint(screen).x : screen.x;
}

void SwipeControl::Update() {
    _Left = false;
    _Right = false;
    const engine::InputState& input = engine().input();
    GameBroadManager* board = GameBroadManager::Instance.get();
    if (input.pointerPressed) {
        posBeginX = PointerWorldX();
        if (board != nullptr) {
            board->ismoving = true;
        }
    }
    if (input.pointerHeld) {
        const float x = PointerWorldX();
        const float d = posBeginX - x;
        if (d < -distanceX) {
            _Right = true;
            posBeginX = x;
        } else if (d > distanceX) {
            _Left = true;
            posBeginX = x;
        }
    }
    if (input.pointerReleased && board != nullptr) {
        board->ismoving = false;
    }
}

}  // namespace game
