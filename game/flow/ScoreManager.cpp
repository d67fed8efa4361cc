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
    // From the file: another copy of the game may have raised it since.
    HighScore = engine().prefs().ReadInt(HIGHSCORE, 0);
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
        // Only another copy of the game on the same folder can have stored more.
        HasNewHighScore = HighScore == Score;
    } else {
        HasNewHighScore = false;
    }
}

void ScoreManager::UpdateHighScore(std::int32_t newHighScore) {
    if (newHighScore <= HighScore) {
        return;
    }
    // Raised inside the file, never written back lower than another copy's best.
    HighScore = engine().prefs().RaiseInt(HIGHSCORE, newHighScore);
    HighscoreUpdated.Raise(HighScore);
}

}  // namespace game
