// The board stays whole: when a merge chain ends while columns are still settling, the next
// tile waits for them. Without the wait a settle, which holds a tile in two cells for a frame,
// met the spawn's sweep (a tile merged with its own copy) or carried the new tile down and left
// it standing over empty cells.

#include <map>

#include "tests/SoakSize.h"
#include "tests/scenarios/AutoplayScan.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using ::testing::ElementsAre;

class WholeBoardTest : public GameFixture {
  protected:
    // Runs the falling routine until the next tile has spawned, at most `frames` frames.
    void RunUntilSpawn(std::uint64_t spawns, int frames) {
        for (int i = 0; i < frames && board().spawnCount() == spawns; ++i) {
            runner.Step();
        }
    }
    // Rows 1 to 5 of a column (row 0 holds the new tile or the entry marker).
    std::vector<int> Column(int col) {
        std::vector<int> values;
        for (int r = 1; r < 6; ++r) {
            values.push_back(board().Cell(r, col));
        }
        return values;
    }
};

// A falling 8 lands on an 8; the 16 then merges across with two 16s into 48, and both side
// columns settle while the chain ends. Their 2s must settle, not merge with their own copies.
TEST_F(WholeBoardTest, SweepWaitsForTheSettlesOfAThreeWayMerge) {
    StartGame();
    LayOut({{2, 1, 4},
            {3, 1, 2},
            {4, 1, 16},
            {5, 1, 4},
            {4, 2, 8},
            {5, 2, 12},
            {3, 3, 2},
            {4, 3, 16},
            {5, 3, 4}});
    PlaceFalling(3, 2, 8);
    const auto spawns = board().spawnCount();

    RunUntilSpawn(spawns, 4 * kFallFrames);
    ASSERT_EQ(board().spawnCount(), spawns + 1);
    EXPECT_EQ(score().Score, 16 + 48);
    EXPECT_THAT(Column(1), ElementsAre(0, 0, 4, 2, 4));
    EXPECT_THAT(Column(2), ElementsAre(0, 0, 0, 48, 12));
    EXPECT_THAT(Column(3), ElementsAre(0, 0, 0, 2, 4));
}

// The entry marker stands in column 1 over a 16 and a 4; a falling 2 lands at [4, 2] beside
// the 16 on a 2 below it. The next tile enters column 1 only once that column has settled, and
// stays in the top row.
TEST_F(WholeBoardTest, NextTileEntersASettledColumn) {
    StartGame();
    board().EmplyTiles[static_cast<std::size_t>(board().isColRandom)]->SetNumber(0);
    board().isColRandom = 1;
    LayOut({{4, 1, 16}, {5, 1, 4}, {5, 2, 2}});
    board().EmplyTiles[1]->SetNumber(game::Tile::kEntryMarker);
    PlaceFalling(4, 2, 2);
    const auto spawns = board().spawnCount();

    RunUntilSpawn(spawns, 4 * kFallFrames);
    ASSERT_EQ(board().spawnCount(), spawns + 1);
    ASSERT_EQ(board().isCol, 1);
    EXPECT_EQ(board().isRow, 0);
    EXPECT_EQ(board().Cell(0, 1), board().numberData);
    runner.Step(kFallFrames - 1);  // the new tile has not fallen yet
    EXPECT_EQ(board().Cell(0, 1), board().numberData);
    EXPECT_EQ(board().Cell(1, 1), 0);
}

// Whole autoplayed games: in every frame in which no column is settling, every tile but the
// falling one rests on a tile or on the bottom of the board. GEEZ_SCAN_GAMES asks for a longer
// scan by hand.
TEST(WholeBoardScanTest, NoTileOverAnEmptyCellInAutoplayedGames) {
    AutoplayScan scan;
    scan.gamesPerSeed = testsoak::Games("GEEZ_SCAN_GAMES", 4, 1);
    std::map<std::uint64_t, std::uint64_t> checked;  // frames checked, by seed
    scan.Run([&checked](headless::HeadlessRunner& runner, std::uint64_t seed, int game) {
        const auto* board = game::GameBroadManager::Instance.get();
        if (board == nullptr || !board->HasGrid() || board->settlesRunning() > 0 ||
            board->gameState != game::GameState::Playing) {
            return true;
        }
        ++checked[seed];
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 6; ++c) {
                if (board->Cell(r, c) <= 0 || (r == board->isRow && c == board->isCol)) {
                    continue;
                }
                if (board->Cell(r + 1, c) <= 0) {
                    ADD_FAILURE() << "seed " << seed << " game " << game << " frame "
                                  << runner.frames() << ": the tile at [" << r << ", " << c
                                  << "] stands over an empty cell";
                    return false;
                }
            }
        }
        return true;
    });
    for (const std::uint64_t seed : scan.seeds) {
        EXPECT_GT(checked[seed], 2500u * static_cast<unsigned>(scan.gamesPerSeed))
            << "seed " << seed;
    }
}

}  // namespace
}  // namespace scenarios
