#include "game/screens/FirstGameHint.h"

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "game/board/GameBroadManager.h"
#include "game/flow/GameManager.h"

namespace game {

void FirstGameHint::OnEnable() {
    GameManager::GameStateChanged.Subscribe<&FirstGameHint::OnGameStateChanged>(this);
}

void FirstGameHint::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe<&FirstGameHint::OnGameStateChanged>(this);
}

void FirstGameHint::Start() {
    if (hint != nullptr && !showing_) {
        hint->SetActive(false);
    }
}

void FirstGameHint::OnGameStateChanged(GameState now, GameState /*before*/) {
    if (now == GameState::Playing && !engine().prefs().HasKey(kShownKey)) {
        Show();
    } else if (now != GameState::Playing && showing_) {
        Hide();
    }
}

// Stored at once, so a game left in its first seconds does not bring the hint back.
void FirstGameHint::Show() {
    if (hint == nullptr) {
        return;
    }
    engine().prefs().SetInt(kShownKey, 1);
    showing_ = true;
    shownAt_ = engine().time().time;
    if (const GameBroadManager* board = GameBroadManager::Instance.get()) {
        lastRow_ = board->isRow;
        lastCol_ = board->isCol;
    }
    hint->SetActive(true);
}

void FirstGameHint::Hide() {
    showing_ = false;
    hint->SetActive(false);
}

void FirstGameHint::Update() {
    if (!showing_) {
        return;
    }
    const double shown = engine().time().time - shownAt_;
    if (shown >= kShowSeconds || PlayerMoved()) {
        Hide();
        return;
    }
    engine().WakeAfter(kShowSeconds - shown);
}

// The falling tile changed column without a new tile entering (a new one enters higher up,
// in the top row): the player steered it.
bool FirstGameHint::PlayerMoved() {
    const GameBroadManager* board = GameBroadManager::Instance.get();
    if (board == nullptr) {
        return false;
    }
    const bool moved = board->isCol != lastCol_ && board->isRow >= lastRow_;
    lastRow_ = board->isRow;
    lastCol_ = board->isCol;
    return moved;
}

}  // namespace game
