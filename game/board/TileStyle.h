#pragma once
// How one tile value is drawn: the value and the colours of its plate and its numeral.

#include <cstdint>

#include "engine/Color.h"

namespace game {

struct TileStyle {
    std::int32_t Number = 0;
    engine::Color32 TileColor;
    engine::Color32 TextColor;
};

}  // namespace game
