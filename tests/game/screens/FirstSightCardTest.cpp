// The first-sight card sits clear of every cell: below the board, above the banner, its tie
// line in the gaps between the columns.

#include "game/screens/FirstSightCard.h"

#include <gtest/gtest.h>

#include "game/board/GameBroadManager.h"
#include "game/scene/GameScene.h"

namespace {

using game::BoardLayout;
using game::FirstSightCard;

TEST(FirstSightCardTest, TheCardAndItsTieNeverCoverACell) {
    // Y grows downward here, so the bottom edge is the last row's centre plus half a cell, and a
    // larger y means lower on the screen.
    const float boardBottom =
        BoardLayout::CellCenterY(game::GameBroadManager::maxRow - 1) + BoardLayout::kCell / 2;
    EXPECT_GE(FirstSightCard::kCardTop, boardBottom);
    EXPECT_LE(FirstSightCard::kCardTop + FirstSightCard::kCardHeight, BoardLayout::kBannerTop);
    for (int col = 0; col < game::GameBroadManager::maxCol; ++col) {
        const float left = FirstSightCard::TieX(col);
        const float right = left + FirstSightCard::kTieWidth;
        const float tile = BoardLayout::CellCenterX(col);
        // The absolute distance lets the tie stand on either side of its tile, its middle at most
        // half a pitch plus one unit from the tile's centre.
        EXPECT_LE(std::abs((left + right) / 2 - tile), BoardLayout::kPitch / 2 + 1)
            << "the tie runs beside its own tile, column " << col;
        // The tie's own column is checked too, so it may not overlap the tile it belongs to.
        for (int other = 0; other < game::GameBroadManager::maxCol; ++other) {
            const float cellLeft = BoardLayout::CellCenterX(other) - BoardLayout::kCell / 2;
            const float cellRight = cellLeft + BoardLayout::kCell;
            // Touching edges pass: a tie ending exactly where a cell begins does not count as
            // crossing it.
            EXPECT_TRUE(right <= cellLeft || left >= cellRight)
                << "the tie of column " << col << " crosses column " << other;
        }
    }
}

}  // namespace
