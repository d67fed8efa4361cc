#include "game/scene/TilePalette.h"

namespace game {

// Each value's plate is far lighter or darker than the values it grows from and into, and its
// hue moves on from warm (2) to cool (4096), so neighbours stay apart for colour-blind players
// too. Dark ink on the light plates, white on the dark ones, each at least 4.5:1. Every plate
// is clearly unlike an empty cell in both themes: the light ones are strong colours, not the
// pale grey of an empty cell by day, and the dark ones are lighter or more coloured than the
// dark grey cell at night.
std::vector<TileStyle> TilePalette() {
    constexpr engine::Color32 kInk{40, 28, 20, 255};
    constexpr engine::Color32 kWhite{255, 255, 255, 255};
    return {
        {2, {250, 224, 110, 255}, kInk},    {4, {245, 160, 50, 255}, kInk},
        {8, {196, 72, 24, 255}, kWhite},    {16, {244, 128, 116, 255}, kInk},
        {32, {158, 28, 72, 255}, kWhite},   {64, {236, 140, 206, 255}, kInk},
        {128, {104, 50, 168, 255}, kWhite}, {256, {146, 168, 248, 255}, kInk},
        {512, {28, 84, 176, 255}, kWhite},  {1024, {80, 200, 222, 255}, kInk},
        {2048, {0, 112, 100, 255}, kWhite}, {4096, {160, 222, 96, 255}, kInk},
        {6, {128, 66, 20, 255}, kWhite},    {12, {250, 196, 160, 255}, kInk},
        {24, {40, 112, 150, 255}, kWhite},  {48, {204, 180, 250, 255}, kInk},
    };
}

}  // namespace game
