#include "game/scene/TilePalette.h"

namespace game {

// Warm plates for the powers of two, cool ones for the threes, each step darker or lighter
// than its neighbours so that tiles stay apart for colour-blind players too. Dark numerals on
// the light plates, white on the dark ones.
std::vector<TileStyle> TilePalette() {
    constexpr engine::Color32 kInk{40, 28, 20, 255};
    constexpr engine::Color32 kWhite{255, 255, 255, 255};
    return {
        {2, {255, 228, 181, 255}, kInk},    {4, {255, 190, 92, 255}, kInk},
        {8, {240, 125, 50, 255}, kWhite},   {16, {208, 70, 62, 255}, kWhite},
        {32, {150, 38, 92, 255}, kWhite},   {64, {96, 52, 170, 255}, kWhite},
        {128, {52, 72, 168, 255}, kWhite},  {256, {26, 120, 210, 255}, kWhite},
        {512, {0, 132, 150, 255}, kWhite},  {1024, {0, 110, 96, 255}, kWhite},
        {2048, {46, 125, 50, 255}, kWhite}, {4096, {24, 80, 30, 255}, kWhite},
        {6, {190, 236, 244, 255}, kInk},    {12, {126, 206, 200, 255}, kInk},
        {24, {178, 216, 132, 255}, kInk},   {48, {226, 232, 120, 255}, kInk},
    };
}

}  // namespace game
