// The board through the real scene: a new game, the spawn step, moves and a broken scene.

#include <cmath>

#include "engine/Scene.h"
#include "game/board/TileStyleHolder.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using game::GameBroadManager;
using game::MoveDirection;

// Drives the board through the fixture's runner, mostly by laying out cells, calling a board step
// directly and reading back cell values, the tile's position and the score. Most tests start a
// game first, since moves, falls and merges need a running one. The last suite builds its own
// runner instead, because its scene must be damaged before the board wakes in it. Cells read 0
// when empty, -1 for the entry marker and a positive number for a tile.
class BoardTest : public GameFixture {};

TEST_F(BoardTest, NewGameBringsTheFirstTwoIntoColumnTwo) {
    StartGame();
    EXPECT_EQ(board().Cell(0, 2), 2);
    // Column 2 holds the first tile, so of the entry columns 1 to 3 only 1 and 3 are left for the
    // marker.
    const int marker = board().isColRandom;
    ASSERT_TRUE(marker == 1 || marker == 3);
    EXPECT_EQ(board().Cell(0, marker), -1);
    int filled = 0;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            filled += board().Cell(r, c) != 0 ? 1 : 0;
        }
    }
    // The marker counts as filled, so the two are the 2 in column 2 and the -1 beside it, and the
    // rest of the board is empty.
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(board().numberData, 2);
    EXPECT_TRUE(board().canControl);
    EXPECT_FLOAT_EQ(board().curFallingTime, 0.5f);
    const int next = board().tileRandom->Number();
    EXPECT_TRUE(next == 2 || next == 4 || next == 8) << next;
    // Cells are numbered row by row, six to a row: 3 * 6 + 4 = 22.
    EXPECT_EQ(board().AllTiles[3][4]->name(), "Tile 22");
    EXPECT_EQ(board().AllTiles[3][4]->indRow, 3);
    EXPECT_EQ(board().AllTiles[3][4]->indCol, 4);
}

TEST_F(BoardTest, FallingIntervalFollowsTheScore) {
    StartGame();
    struct Case {
        int score;
        float interval;
    };
    // Every full 1024 points take 0.005 s off the starting 0.5 s. At 61440 that is 60 steps, which
    // lands on the floor by subtraction and so carries a rounding error. At 62464 the 61st step
    // would give 0.195, and the floor of 0.2 holds instead.
    const Case cases[] = {
        {0, 0.5f},     {1023, 0.5f},      {1024, 0.495000005f}, {61440, 0.20000002f},
        {62464, 0.2f}, {2000000000, 0.2f}};
    for (const Case& c : cases) {
        LayOut({});
        // Init works out the interval from the score, so the score has to be in place before the
        // call.
        score().Score = c.score;
        board().Init();
        EXPECT_EQ(board().curFallingTime, c.interval) << "score " << c.score;
    }
}

TEST_F(BoardTest, EntryColumnIsOneToThreeAndNeverRepeats) {
    StartGame();
    int previous = board().isColRandom;
    for (int i = 0; i < 300; ++i) {
        LayOut({});
        board().Init();
        const int col = board().isColRandom;
        ASSERT_GE(col, 1);
        ASSERT_LE(col, 3);
        ASSERT_NE(col, previous);
        previous = col;
    }
}

TEST_F(BoardTest, MovesStayOnTheBoardAndNeverPassATile) {
    StartGame();
    board().ismoving = true;
    LayOut({{0, 4, 8}});
    board().Move(MoveDirection::Right);  // [0,3] is free (or the marker)
    EXPECT_EQ(board().isCol, 3);
    board().Move(MoveDirection::Right);  // the 8 is in the way
    EXPECT_EQ(board().isCol, 3);
    // Three of the five moves bring the tile from column 3 to column 0; the other two are refused
    // at the edge.
    for (int i = 0; i < 5; ++i) {
        board().Move(MoveDirection::Left);
    }
    EXPECT_EQ(board().isCol, 0);
    EXPECT_EQ(board().Cell(0, 0), 2);
    board().Move(MoveDirection::Up);
    board().Move(MoveDirection::Down);
    EXPECT_EQ(board().isCol, 0);
    EXPECT_EQ(board().isRow, 0);

    board().ismoving = false;
    board().Move(MoveDirection::Right);
    EXPECT_EQ(board().isCol, 0) << "no moves without a held pointer";
    board().ismoving = true;
    // The pointer is held again here, so canControl alone is what stops the move.
    board().canControl = false;
    board().Move(MoveDirection::Right);
    EXPECT_EQ(board().isCol, 0) << "no moves during a merge chain";
}

TEST_F(BoardTest, RestingInTheTopRowWithoutMergeEndsTheGame) {
    StartGame();
    const int marker = board().isColRandom;
    const int blocked = marker == 1 ? 3 : 1;  // not the entry column
    LayOut({{1, blocked, 64}});
    // A 2 on top of a 64 can neither fall nor merge, so it comes to rest in row 0 at the first
    // falling step.
    PlaceFalling(0, blocked, 2);
    runner.Step(kFallFrames);
    EXPECT_EQ(board().gameState, game::GameState::GameOver);
    EXPECT_EQ(manager().gameState(), game::GameState::GameOver);
    EXPECT_FALSE(board().canControl);
    EXPECT_EQ(manager().GameCount(), 1);
    runner.Step(3 * kFallFrames);
    EXPECT_EQ(manager().GameCount(), 1) << "the game ends once";
    EXPECT_EQ(board().RoutineCount(), 0u) << "no falling routine after the end";
}

TEST_F(BoardTest, SweepMergesStackedPairsExceptInTheLastColumn) {
    StartGame();
    LayOut({{3, 1, 8}, {4, 1, 8}, {3, 5, 4}, {4, 5, 4}});
    board().Init();
    EXPECT_EQ(board().Cell(3, 1), 0);
    // The sum stays in the lower cell of the pair, and the score grows by the new tile's value,
    // 16. A merge of the two 4s in column 5 would have added 8 more.
    EXPECT_EQ(board().Cell(4, 1), 16);
    EXPECT_EQ(board().Cell(3, 5), 4);
    EXPECT_EQ(board().Cell(4, 5), 4);
    EXPECT_EQ(score().Score, 16);
}

// A settle can copy the entry marker a row down; markers stacked that way are not tiles and
// must never merge into a tile of -2.
TEST_F(BoardTest, StackedMarkersNeverMerge) {
    StartGame();
    const int col = board().isColRandom;
    LayOut({{1, col, -1}});
    board().DropD(0, col);
    board().Init();
    EXPECT_EQ(board().Cell(1, col), -1);
    // Two merged markers would sum to -2, so the whole board is searched for anything below -1.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            EXPECT_GE(board().Cell(r, c), -1) << r << "," << c;
        }
    }
    EXPECT_EQ(score().Score, 0);
}

// A scene without enough cells, or without a preview cell or styles, gets one clear error and
// no game; nothing reads past the cells it has.
TEST(BrokenSceneTest, BoardRefusesToStartAndSaysWhy) {
    struct Case {
        const char* name;
        int tiles;
        bool preview;
        int styles;
    };
    // Each case breaks one thing and leaves the other two whole, so the refusal can come only from
    // that one.
    const Case cases[] = {
        {"few cells", 20, true, 16}, {"no preview", 36, false, 16}, {"short styles", 36, true, 2}};
    for (const Case& c : cases) {
        // The flag is static and outlives a scene; left true by an earlier test, it would make
        // this scene start a game by itself.
        game::GameManager::isRestart = false;
        headless::HeadlessRunner runner;
        runner.engine().AddScene("Broken", [&c](engine::Scene& scene) {
            game::BuildGameScene(scene);
            for (int i = c.tiles; i < 36; ++i) {
                scene.Find("Tile " + std::to_string(i))->SetActive(false);
            }
            if (!c.preview) {
                scene.FindObjectOfType<GameBroadManager>()->tileRandom = nullptr;
            }
            scene.FindObjectOfType<game::TileStyleHolder>()->TileStyles.resize(
                static_cast<std::size_t>(c.styles));
        });
        runner.engine().LoadScene(0);
        runner.Step();
        game::GameManager::Instance->StartGame();
        // Forty frames are over a second at 30 frames a second, long enough to show that the error
        // isn't logged again as time goes on.
        runner.Step(40);
        EXPECT_EQ(game::GameManager::Instance->gameState(), game::GameState::Prepare) << c.name;
        EXPECT_EQ(runner.log().Count("The board cannot start a game"), 1u) << c.name;
    }
}

}  // namespace
}  // namespace scenarios
