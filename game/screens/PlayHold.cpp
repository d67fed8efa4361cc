#include "game/screens/PlayHold.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "game/board/GameBroadManager.h"
#include "game/flow/GameManager.h"
#include "game/motion/Easing.h"
#include "game/motion/MotionPreference.h"
#include "game/numerals/GeezConverter.h"
#include "game/scene/GameScene.h"
#include "game/screens/AdCardPresenter.h"
#include "game/screens/GameMultiLang.h"

namespace game {

namespace {

// Each number grows in from a little smaller over this much of its step.
constexpr double kPopSeconds = 0.15;
constexpr float kPopFrom = 0.85f;

void SetHold(engine::Time& time, std::uint32_t reason, bool on) {
    if (on) {
        time.Hold(reason);
    } else {
        time.Release(reason);
    }
}

}  // namespace

// A new scene under a card, or while the window is away, is held from its first frame.
void PlayHold::OnEnable() {
    engine().appStateChanged().Subscribe<&PlayHold::OnAppState>(this);
    if (countIn != nullptr) {
        countIn->SetActive(false);
    }
    Follow();
}

void PlayHold::OnDisable() {
    engine().appStateChanged().Unsubscribe<&PlayHold::OnAppState>(this);
    engine().time().Release(kCardHold | kAwayHold | kCountInHold);
    shown_ = 0;
}

// Raised between frames: held (or counting in) before the next frame's time advances.
void PlayHold::OnAppState(engine::AppState /*state*/) {
    Follow();
}

// At the end of the frame: a card shown or closed anywhere in this frame is seen here, before
// the next frame's time advances.
void PlayHold::LateUpdate() {
    Follow();
    if (shown_ > 0) {
        StepCountIn();
    }
}

void PlayHold::Follow() {
    const bool away = engine().appState() == engine::AppState::Background;
    const bool card = AdCardPresenter::Covering(engine());
    engine::Time& time = engine().time();
    SetHold(time, kAwayHold, away);
    SetHold(time, kCardHold, card);
    const bool hidden = away || card;
    const bool cameBack = hidden_ && !hidden;
    hidden_ = hidden;
    if (hidden) {
        StopCountIn();  // it starts again once the board is back
    } else if (cameBack && PlayRuns()) {
        StartCountIn();
    }
}

bool PlayHold::PlayRuns() const {
    const GameManager* manager = GameManager::Instance.get();
    return manager != nullptr && manager->gameState() == GameState::Playing &&
           engine().time().timeScale != 0;
}

void PlayHold::StartCountIn() {
    engine().time().Hold(kCountInHold);
    countElapsed_ = 0;
    if (countIn != nullptr) {
        countIn->SetActive(true);
    }
    PlaceAwayFromTheTile();
    ShowNumber(kCountFrom);
    engine().WakeNextFrame();
}

// Over the two columns at the far side from the falling tile, so that the tile, its column and
// its neighbours stay in sight while the player gets ready.
void PlayHold::PlaceAwayFromTheTile() {
    const GameBroadManager* board = GameBroadManager::Instance.get();
    if (countPlate == nullptr || board == nullptr) {
        return;
    }
    const bool tileOnTheLeft = board->isCol < GameBroadManager::maxCol / 2;
    const float x = tileOnTheLeft ? (BoardLayout::CellCenterX(4) + BoardLayout::CellCenterX(5)) / 2
                                  : (BoardLayout::CellCenterX(0) + BoardLayout::CellCenterX(1)) / 2;
    if (countPlate->anchoredPosition.x != x) {
        countPlate->anchoredPosition.x = x;
        engine().MarkVisualChange();
    }
}

void PlayHold::StopCountIn() {
    engine().time().Release(kCountInHold);
    shown_ = 0;
    if (countIn != nullptr && countIn->activeSelf()) {
        countIn->SetActive(false);
    }
}

// On real time, capped per frame like every clock of the engine, so a stall cannot swallow it.
void PlayHold::StepCountIn() {
    if (!PlayRuns()) {
        StopCountIn();  // paused, ended or gone home: nothing to count in to
        return;
    }
    countElapsed_ += engine().time().unscaledDeltaTime;
    const int number = kCountFrom - static_cast<int>(std::floor(countElapsed_ / kStepSeconds));
    if (number <= 0) {
        StopCountIn();
        return;
    }
    ShowNumber(number);
    engine().WakeNextFrame();  // the count runs on frames: a sleeping window keeps them coming
}

void PlayHold::ShowNumber(int number) {
    if (number != shown_ && countNumber != nullptr) {
        const bool amharic = engine().prefs().GetInt(GameMultiLang::kLanguageIndexPref, 0) == 1;
        countNumber->SetText(amharic ? GeezConverter::ToNumber(number) : std::to_string(number));
    }
    shown_ = number;
    if (countPlate == nullptr) {
        return;
    }
    float scale = 1;
    if (!MotionPreference::IsReduced(engine().prefs())) {
        const double intoStep = countElapsed_ - kStepSeconds * (kCountFrom - number);
        const auto t = static_cast<float>(std::clamp(intoStep / kPopSeconds, 0.0, 1.0));
        scale = kPopFrom + (1 - kPopFrom) * Easing::EaseOut(t);
    }
    if (countPlate->localScale().x != scale) {
        countPlate->SetLocalScale({scale, scale});
    }
}

}  // namespace game
