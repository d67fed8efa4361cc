#pragma once
// The phase of the game and its changes: starts a game on the board, ends it, restarts it by
// reloading the scene, counts the games played and sets the frame rate when the scene starts.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/flow/GameState.h"

namespace game {

class GameManager : public engine::Component {
  public:
    static constexpr const char* GAMECOUNT = "GAMECOUNT";

    // The live game manager; the newer one wins when two exist.
    static engine::Ref<GameManager> Instance;
    // Raised after every real change of phase, with (new state, old state).
    static engine::Event<GameState, GameState> GameStateChanged;
    // Set by a restart: the game manager of the reloaded scene starts a game at once.
    static bool isRestart;

    int targetFrameRate = 30;

    GameState gameState() const { return gameState_; }
    // Games ended on this device; kept only in the preference store.
    int GameCount() const;
    void SetGameCount(int count);

    void PrepareGame();
    void StartGame();
    engine::Routine DelayStartGame();
    void GameOver();
    void RestartGame(float delay);

    bool isStartPending() const { return startPending_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void WriteState(GameState state);
    engine::Routine CRRestartGame(float delay);

    GameState gameState_ = GameState::Prepare;
    bool startPending_ = false;
};

}  // namespace game
