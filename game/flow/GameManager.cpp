/*
 * Drives the phase of the game and tells listeners about each change through one event. A start
 * request waits for the end of the frame, has the board set up a new game, and enters Playing only
 * if the board did. A restart sets a static flag and reloads the scene after a delay; the new
 * scene's manager finds the flag in PrepareGame and starts by itself. Ending a game switches the
 * sound, changes the phase and raises the stored count.
 */
#include "game/flow/GameManager.h"

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "game/audio/SoundManager.h"
#include "game/board/GameBroadManager.h"
#include "game/flow/ScoreManager.h"

namespace game {

engine::Ref<GameManager> GameManager::Instance;
engine::Event<GameState, GameState> GameManager::GameStateChanged;
bool GameManager::isRestart = false;

const char* ToString(GameState state) {
    switch (state) {
        case GameState::Prepare:
            return "Prepare";
        case GameState::Playing:
            return "Playing";
        case GameState::Paused:
            return "Paused";
        case GameState::PreGameOver:
            return "PreGameOver";
        case GameState::GameOver:
            return "GameOver";
    }
    return "?";
}

void GameManager::Awake() {
    if (GameManager* older = Instance.get(); older != nullptr && older != this) {
        scene().DestroyImmediate(older->gameObject());  // the newer game manager wins
    }
    // Set after the older manager is destroyed. OnDestroy clears the reference only while it still
    // points to its own object, so the older one cannot wipe this one.
    Instance = this;
}

void GameManager::Start() {
    engine().time().targetFrameRate = targetFrameRate;
    // The score is cleared before PrepareGame, which may already start a game after a restart.
    if (ScoreManager* score = ScoreManager::Instance.get()) {
        score->Reset();
    }
    PrepareGame();
}

void GameManager::OnDestroy() {
    if (Instance.get() == this) {
        Instance.reset();
    }
}

int GameManager::GameCount() const {
    return engine().prefs().GetInt(GAMECOUNT, 0);
}

void GameManager::SetGameCount(int count) {
    engine().prefs().SetInt(GAMECOUNT, count);
}

void GameManager::WriteState(GameState state) {
    // Writing the current phase again raises no event, so listeners see real changes only.
    if (state == gameState_) {
        return;
    }
    const GameState old = gameState_;
    // Stored before the event, so a listener that calls gameState() reads the new phase.
    gameState_ = state;
    GameStateChanged.Raise(state, old);
}

void GameManager::PrepareGame() {
    WriteState(GameState::Prepare);
    if (isRestart) {
        // The flag is static and outlives the scene, so it is cleared here; otherwise a later load
        // would also start a game unasked.
        isRestart = false;
        StartCoroutine(DelayStartGame());
    }
}

void GameManager::StartGame() {
    StartCoroutine(DelayStartGame());
}

engine::Routine GameManager::DelayStartGame() {
    // The play control stays on screen for a moment after the first press, so a double click
    // asks twice: the second request joins the first instead of clearing the board again.
    if (startPending_) {
        co_return;
    }
    startPending_ = true;
    co_await engine::WaitForEndOfFrame{};
    // Cleared before the checks below, so that their early exits cannot leave it set and block
    // later starts.
    startPending_ = false;
    GameBroadManager* board = GameBroadManager::Instance.get();
    if (board == nullptr) {
        engine().log().Error("A game cannot start: the scene has no board");
        co_return;
    }
    if (board->gameState == GameState::Playing) {
        engine().log().Info("A game is already being played; the start request is ignored");
        co_return;
    }
    board->NewGame();
    // NewGame returns nothing, so its outcome is read from the board's own phase.
    if (board->gameState != GameState::Playing) {
        co_return;  // the board refused and said why
    }
    WriteState(GameState::Playing);
}

void GameManager::GameOver() {
    if (SoundManager* sound = SoundManager::Instance.get()) {
        if (sound->background.clip != nullptr) {
            sound->StopMusic();
        }
        sound->PlaySound(sound->gameOver);
    }
    WriteState(GameState::GameOver);
    // Counted inside the file, so a second copy of the game on the same folder loses nothing.
    engine().prefs().AddInt(GAMECOUNT, 1);
}

void GameManager::RestartGame(float delay) {
    // Set before the wait and the reload, because this object's own fields do not carry over to
    // the reloaded scene.
    isRestart = true;
    StartCoroutine(CRRestartGame(delay));
}

engine::Routine GameManager::CRRestartGame(float delay) {
    co_await engine::WaitForSeconds{delay};
    engine().LoadScene(scene().name());
}

}  // namespace game
