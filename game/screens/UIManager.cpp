#include "game/screens/UIManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/ui/Animator.h"
#include "game/flow/GameManager.h"
#include "game/flow/ScoreManager.h"
#include "game/numerals/GeezConverter.h"

namespace game {

namespace {
// The pause between the end of a game and the next one when games start by themselves.
constexpr double kRestartDelay = 1.0;
}  // namespace

void UIManager::OnEnable() {
    GameManager::GameStateChanged.Subscribe<&UIManager::OnGameStateChanged>(this);
    ScoreManager::ScoreUpdated.Subscribe<&UIManager::OnScoreUpdated>(this);
}

void UIManager::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe<&UIManager::OnGameStateChanged>(this);
    ScoreManager::ScoreUpdated.Unsubscribe<&UIManager::OnScoreUpdated>(this);
}

void UIManager::Start() {
    if (startsByItself) {
        StartGame();
    }
}

void UIManager::StartGame() {
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->StartCoroutine(gm->DelayStartGame());
    }
}

void UIManager::RestartGame() {
    engine().time().timeScale = 1;
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->RestartGame(0);
    }
}

// The score and the best, as digits, or as Ge'ez numerals when Amharic is chosen.
void UIManager::Update() {
    const ScoreManager* keeper = ScoreManager::Instance.get();
    if (keeper == nullptr || score == nullptr || bestScore == nullptr) {
        return;
    }
    const int language = engine().prefs().GetInt(kLanguageIndexKey, 0);
    if (language == 0) {
        score->SetText(std::to_string(keeper->Score));
        bestScore->SetText(std::to_string(keeper->HighScore));
    } else if (language == 1) {
        score->SetText(GeezConverter::ToNumber(keeper->Score));
        bestScore->SetText(GeezConverter::ToNumber(keeper->HighScore));
    }
}

void UIManager::OnGameStateChanged(GameState now, GameState /*before*/) {
    if (now == GameState::GameOver && startsByItself) {
        Invoke([this] { RestartGame(); }, kRestartDelay);
    }
}

void UIManager::OnScoreUpdated(std::int32_t /*newScore*/) {
    if (score != nullptr) {
        if (auto* animator = score->GetComponent<engine::Animator>()) {
            animator->Play("NewScore");
        }
    }
}

}  // namespace game
