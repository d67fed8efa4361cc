#pragma once
// The one game scene, built in code: every object, its name, its widgets and the scene data.

#include <string_view>

#include "engine/Scene.h"

namespace game {

inline constexpr std::string_view kGameSceneName = "Game";

// Canvas measures of the board, shared with the built-in player and the tests.
struct BoardLayout {
    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;
    static constexpr float kMargin = 30;
    static constexpr float kGap = 12;
    static constexpr float kCell = (kCanvasWidth - 2 * kMargin - 5 * kGap) / 6;
    static constexpr float kPitch = kCell + kGap;
    static constexpr float kTop = 540;
    // The strip along the bottom edge that belongs to the lesson banner alone: no control
    // and no part of the board reaches into it, so a banner never covers anything.
    static constexpr float kBannerTop = 1790;
    static constexpr float kBannerHeight = kCanvasHeight - kBannerTop;
    // World units across one cell pitch: a little more than the swipe step, so dragging the
    // finger by one cell moves the tile by one column.
    static constexpr float kWorldPerPitch = 1.2f;

    static constexpr float CellCenterX(int col) {
        return kMargin + kPitch * static_cast<float>(col) + kCell / 2;
    }
    static constexpr float CellCenterY(int row) {
        return kTop + kPitch * static_cast<float>(row) + kCell / 2;
    }
};

void BuildGameScene(engine::Scene& scene);

}  // namespace game
