#pragma once
// Keeps the score of the game in progress and the best score of this device. Points count only
// while a game is being played; a new best is stored the moment the score passes it, so a game
// that is cut short keeps the best it reached.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace game {

class ScoreManager : public engine::Component {
  public:
    static constexpr const char* HIGHSCORE = "HIGHSCORE";

    // The live score keeper; the newer one wins when two exist.
    static engine::Ref<ScoreManager> Instance;
    // Raised after every counted addition, with the new score.
    static engine::Event<std::int32_t> ScoreUpdated;
    // Raised when the best rises, with the new best.
    static engine::Event<std::int32_t> HighscoreUpdated;

    std::int32_t Score = 0;
    std::int32_t HighScore = 0;
    bool HasNewHighScore = false;

    void Reset();
    void AddScore(std::int32_t amount);
    void UpdateHighScore(std::int32_t newHighScore);

  protected:
    void Awake() override;
    void Start() override { Reset(); }
};

}  // namespace game
