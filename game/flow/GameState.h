#pragma once
// The phases of a game. Only Prepare, Playing and GameOver are ever entered: pausing stops
// time instead of changing the phase.

#include <cstdint>

namespace game {

enum class GameState : std::int32_t {
    Prepare = 0,
    Playing = 1,
    Paused = 2,
    PreGameOver = 3,
    GameOver = 4
};

const char* ToString(GameState state);

}  // namespace game
