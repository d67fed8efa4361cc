#include "game/screens/GameOverCard.h"

#include <cassert>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/ScoreManager.h"
#include "game/motion/Easing.h"
#include "game/motion/MotionPreference.h"
#include "game/motion/Tween.h"
#include "game/screens/GameMultiLang.h"
#include "game/screens/UIManager.h"

namespace game {

void GameOverCard::Awake() {
    assert(dim != nullptr && card != nullptr && score != nullptr && best != nullptr &&
           "the scene leaves a part of the game-over card unset");
    card->SetPivotInPlace({0.5f, 0.5f});
}

// Shown by the screen controller at the end of a game. (The scene is built with the card
// shown, so that its captions get their texts with everything else, and hides it at once.)
void GameOverCard::OnEnable() {
    const GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr || gm->gameState() != GameState::GameOver) {
        return;
    }
    WriteScores();
    StopCoroutine(growing_);
    if (MotionPreference::IsReduced(engine().prefs())) {
        Pose(1);
        return;
    }
    growing_ = StartCoroutine(GrowIn());
}

void GameOverCard::Update() {
    WriteScores();
}

void GameOverCard::WriteScores() {
    const ScoreManager* keeper = ScoreManager::Instance.get();
    if (keeper == nullptr) {
        return;
    }
    const int language = language_.Get(engine().prefs());
    if (language == 0 || language == 1) {
        score->SetText(scoreCaption_.For(keeper->Score, language));
        best->SetText(bestCaption_.For(keeper->HighScore, language));
    }
}

// The shade and the card at `t` of the way in: the shade darkens, the card grows from a little
// smaller with a slight overshoot and turns opaque, its captions with it.
void GameOverCard::Pose(float t) {
    dim->SetAlpha(Easing::Clamp01(t));
    const float s = Easing::Grow(t, kGrowFrom, kOvershoot);
    card->SetLocalScale({s, s});
    card->SetAlpha(Easing::Clamp01(t * 2));
}

engine::Routine GameOverCard::GrowIn() {
    return Tween::Run(engine(), kSeconds, Tween::Clock::Scaled, [this](float t) { Pose(t); });
}

}  // namespace game
