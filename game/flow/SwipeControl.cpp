#include "game/flow/SwipeControl.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/board/GameBroadManager.h"

namespace game {

engine::Ref<SwipeControl> SwipeControl::Instance;

namespace {

// No flick can use more steps than there are columns to cross.
constexpr int kMostOwed = GameBroadManager::maxCol - 1;

}  // namespace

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

float SwipeControl::WorldX(engine::Vec2 screen) const {
    return camera_ ? camera_->ScreenToWorldPoint(screen).x : screen.x;
}

float SwipeControl::PointerWorldX() const {
    return WorldX(engine().input().pointerPosition);
}

void SwipeControl::Update() {
    _Left = false;
    _Right = false;
    const engine::InputState& input = engine().input();
    GameBroadManager* board = GameBroadManager::Instance.get();
    if (input.pointerPressed) {
        posBeginX = WorldX(input.pressPosition);  // the pointer may have moved on since
        dragging_ = true;
        letGo_ = false;
        owedSteps_ = 0;
    }
    // A pointer already held when this detector came (a scene reload mid-drag) has no press
    // point here, so it steers nothing until it is pressed again. The way to the point where
    // the pointer let go still counts: a flick often ends in the frame it is made.
    if ((input.pointerHeld || input.pointerReleased) && dragging_) {
        MeasureDrag();
    }
    const bool raised = RaiseOwedFlag();
    if (owedSteps_ != 0) {
        engine().WakeNextFrame();  // a flick gives one step a frame
    }
    if (input.pointerReleased) {
        dragging_ = false;
        letGo_ = true;
    }
    if (board == nullptr) {
        return;
    }
    if (input.pointerPressed) {
        board->ismoving = true;
    }
    // After the release the drag lasts as long as the flick still has steps to give.
    if (letGo_ && !raised) {
        board->ismoving = false;
        letGo_ = false;
    }
}

// Whole steps of drag since the last step. The step point moves on by whole steps only, so
// what is left over below a step counts towards the next one: however the pointer's way is
// cut into frames, N steps of drag give N steps.
void SwipeControl::MeasureDrag() {
    const float x = PointerWorldX();
    const float d = posBeginX - x;
    if (std::abs(d) <= distanceX) {
        return;
    }
    const int steps = std::max(1, static_cast<int>(std::abs(d) / distanceX));
    Owe(d < 0 ? steps : -steps);
    const float travelled = static_cast<float>(steps) * distanceX;
    posBeginX += d < 0 ? travelled : -travelled;
}

// Steps are owed to the falling tile; made while a merge chain runs (no tile can be steered
// then), they are owed to the tile that comes next.
void SwipeControl::Owe(int steps) {
    const GameBroadManager* board = GameBroadManager::Instance.get();
    owedForSpawn_ = board == nullptr ? 0 : board->spawnCount() + (board->canControl ? 0 : 1);
    const bool sameWay = (owedSteps_ > 0) == (steps > 0);
    owedSteps_ = std::clamp(sameWay ? owedSteps_ + steps : steps, -kMostOwed, kMostOwed);
}

bool SwipeControl::RaiseOwedFlag() {
    const GameBroadManager* board = GameBroadManager::Instance.get();
    if (board != nullptr && board->spawnCount() > owedForSpawn_) {
        owedSteps_ = 0;  // owed to a tile that has landed, not to the next one
    }
    if (owedSteps_ != 0 && board != nullptr && !board->canControl) {
        return true;  // a merge chain runs: the steps wait, frame by frame, for the next tile
    }
    if (owedSteps_ > 0) {
        _Right = true;
        --owedSteps_;
        return true;
    }
    if (owedSteps_ < 0) {
        _Left = true;
        ++owedSteps_;
        return true;
    }
    return false;
}

}  // namespace game
