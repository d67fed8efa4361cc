#include "game/flow/InputManager.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/SwipeControl.h"

namespace game {

void InputManager::Awake() {
    gm = scene().FindObjectOfType<GameBroadManager>();
}

void InputManager::Update() {
    const GameManager* manager = GameManager::Instance.get();
    if (manager != nullptr && manager->gameState() == GameState::Playing) {
        MoveTouch();
    }
}

void InputManager::MoveTouch() {
    const double now = engine().time().time;
    if (now - timeLast <= 0) {
        return;  // no moves while game time stands still
    }
    timeLast = now;
    SwipeControl* swipe = SwipeControl::Instance.get();
    if (swipe == nullptr || !gm) {
        return;
    }
    if (swipe->_Right) {
        gm->Move(MoveDirection::Right);
        swipe->_Right = false;
        return;
    }
    if (swipe->_Left) {
        gm->Move(MoveDirection::Left);
        swipe->_Left = false;
    }
}

}  // namespace game
