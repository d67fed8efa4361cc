#pragma once
// The colours of the sixteen tile values, as the scene puts them into the style table.

#include <vector>

#include "game/board/TileStyle.h"

namespace game {

std::vector<TileStyle> TilePalette();

}  // namespace game
