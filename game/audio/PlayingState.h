#pragma once
// What the music channel is doing.

#include <cstdint>

namespace game {

enum class PlayingState : std::int32_t { Playing = 0, Paused = 1, Stopped = 2 };

}  // namespace game
