#pragma once
// Directions of a move; the board acts on Left and Right only (there is no fast drop).

#include <cstdint>

namespace game {

enum class MoveDirection : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

}  // namespace game
