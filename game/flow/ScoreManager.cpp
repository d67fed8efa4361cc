#include "game/flow/ScoreManager.h"

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "game/flow/GameManager.h"

namespace game {

engine::Ref<ScoreManager> ScoreManager::Instance;
engine::Event<std::int32_t> ScoreManager::ScoreUpdated;
engine::Event<std::int32_t> ScoreManager::HighscoreUpdated;

void ScoreManager::Awake() {
    if (ScoreManager* older = Instance.get(); older != nullptr && older != this) {
        scene().DestroyImmediate(older->gameObject());  // the newer score keeper wins
    }
    Instance = this;
}

void ScoreManager::Reset() {
    Score = 0;
    HighScore = engine().prefs().GetInt(HIGHSCORE, 0);
    HasNewHighScore = false;
}

void ScoreManager::AddScore(std::int32_t amount) {
    const GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr || gm->gameState() != GameState::Playing) {
        return;
    }
    Score += amount;
    ScoreUpdated.Raise(Score);
    if (Score > HighScore) {
        UpdateHighScore(Score);
        HasNewHighScore = true;
    } else {
        HasNewHighScore = false;
    }
}

void ScoreManager::UpdateHighScore(std::int32_t newHighScore) {
    if (newHighScore <= HighScore) {
        return;
    }
    HighScore = newHighScore;
    engine().prefs().SetInt(HIGHSCORE, newHighScore);
    HighscoreUpdated.Raise(HighScore);
}

}  // namespace game
