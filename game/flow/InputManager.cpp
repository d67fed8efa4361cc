#include "game/flow/InputManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/SwipeControl.h"

namespace game {

namespace {

// More presses than columns to cross would only be refused.
constexpr int kMostQueued = GameBroadManager::maxCol - 1;

}  // namespace

void InputManager::Awake() {
    gm = scene().FindObjectOfType<GameBroadManager>();
}

void InputManager::Update() {
    const GameManager* manager = GameManager::Instance.get();
    if (manager == nullptr || manager->gameState() != GameState::Playing) {
        keySteps_ = 0;  // presses outside a game steer nothing, now or later
        return;
    }
    if (OverlayShown()) {
        keySteps_ = 0;  // what the player does on a form steers nothing
        return;
    }
    ReadKeys();
    MoveTouch();
    if (keySteps_ != 0) {
        engine().WakeNextFrame();  // one step a frame until the presses are used up
    }
}

bool InputManager::OverlayShown() const {
    for (const engine::GameObject* overlay : overlays) {
        if (overlay != nullptr && overlay->activeInHierarchy()) {
            return true;
        }
    }
    return false;
}

void InputManager::ReadKeys() {
    const engine::InputState& input = engine().input();
    const int right = input.KeyPresses(engine::Key::Right) + input.KeyPresses(engine::Key::D);
    const int left = input.KeyPresses(engine::Key::Left) + input.KeyPresses(engine::Key::A);
    const int steps = right - left;
    if (steps == 0) {
        return;
    }
    const bool sameWay = (keySteps_ > 0) == (steps > 0);
    keySteps_ = std::clamp(sameWay ? keySteps_ + steps : steps, -kMostQueued, kMostQueued);
}

void InputManager::MoveTouch() {
    const double now = engine().time().time;
    if (now - timeLast <= 0) {
        keySteps_ = 0;  // no moves while game time stands still, and none saved for later
        return;
    }
    timeLast = now;
    SwipeControl* swipe = SwipeControl::Instance.get();
    if (!gm) {
        return;
    }
    if (swipe != nullptr && swipe->_Right) {
        if (!MoveBoard(MoveDirection::Right)) {
            swipe->DropSteps();
        }
        swipe->_Right = false;
        return;
    }
    if (swipe != nullptr && swipe->_Left) {
        if (!MoveBoard(MoveDirection::Left)) {
            swipe->DropSteps();
        }
        swipe->_Left = false;
        return;
    }
    KeyStep();
}

// True when the tile changed column.
bool InputManager::MoveBoard(MoveDirection md) {
    const std::int32_t before = gm->isCol;
    gm->Move(md);
    return gm->isCol != before;
}

// A key press is a drag step of its own: for the length of the move the board sees a held
// pointer, so it applies its usual rules (none past a tile or an edge).
void InputManager::KeyStep() {
    if (keySteps_ == 0 || !gm->canControl) {
        return;  // nothing to do, or a merge chain runs: the presses wait for the next tile
    }
    const bool right = keySteps_ > 0;
    keySteps_ += right ? -1 : 1;
    const bool held = gm->ismoving;
    gm->ismoving = true;
    const bool moved = MoveBoard(right ? MoveDirection::Right : MoveDirection::Left);
    gm->ismoving = held;
    if (!moved) {
        keySteps_ = 0;
    }
}

}  // namespace game
