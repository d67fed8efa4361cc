// Sideways drags through the pointer and the camera become one move per drag step.

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Camera.h"
#include "game/flow/SwipeControl.h"
#include "game/scene/GameScene.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

class SwipeTest : public GameFixture {
  protected:
    // Canvas position of a point `worldX` units right of the press point.
    engine::Vec2 At(float worldX) {
        const auto* camera = scene().FindObjectOfType<engine::Camera>();
        const engine::Vec2 origin = camera->WorldToScreenPoint({0, 0});
        const engine::Vec2 unit = camera->WorldToScreenPoint({1, 0});
        return {origin.x + (unit.x - origin.x) * worldX, 1500};
    }
    // Drags from `from` to `to` world units in small steps, one per frame, quickly enough
    // that the tile is still falling at the end.
    void SlowDrag(float from, float to) {
        const int steps = static_cast<int>(std::ceil(std::abs(to - from) / 0.07f));
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            runner.input().MoveTo(At(from + (to - from) * t));
            runner.Step();
        }
    }
};

TEST_F(SwipeTest, SlowDragStepsOncePerDistanceAndBack) {
    StartGame();
    runner.input().Press(At(0));
    runner.Step();
    EXPECT_TRUE(board().ismoving);
    SlowDrag(0, 2.5f);
    EXPECT_EQ(board().isCol, 4) << "two steps right";
    const float secondStep = game::SwipeControl::Instance->posBeginX;
    EXPECT_NEAR(secondStep, 2.2f, 0.1f);
    SlowDrag(2.5f, secondStep - 1.2f);
    EXPECT_EQ(board().isCol, 3) << "one step back left";
    runner.input().Release();
    runner.Step();
    EXPECT_FALSE(board().ismoving);
}

// A flick made within one frame moves the tile one column a frame until it has gone as many
// columns as the flick crossed cells, or the board's edge or a tile stops it.
struct Flick {
    const char* name;
    int startCol;
    float cells;            // how far the pointer goes in one frame, in board cells
    bool releaseAtOnce;     // let go in the same frame as the flick
    int blockAt;            // a tile in the falling tile's row at this column, or -1
    std::vector<int> cols;  // the tile's column after each frame from the flick on
};

class FlickTest : public SwipeTest, public ::testing::WithParamInterface<Flick> {};

TEST_P(FlickTest, MovesOneColumnAFrameAsFarAsTheFlickWent) {
    const Flick& flick = GetParam();
    StartGame();
    PlaceFalling(0, flick.startCol, 2);
    if (flick.blockAt >= 0) {
        board().AllTiles[0][flick.blockAt]->SetNumber(64);
    }
    runner.input().Press(At(0));
    runner.Step();
    runner.input().MoveTo(At(flick.cells * game::BoardLayout::kWorldPerPitch));
    if (flick.releaseAtOnce) {
        runner.input().Release();
    }
    std::vector<int> cols;
    for (std::size_t i = 0; i < flick.cols.size(); ++i) {
        runner.Step();
        cols.push_back(board().isCol);
    }
    EXPECT_EQ(cols, flick.cols);
    runner.input().Release();
    runner.Step();
    EXPECT_FALSE(board().ismoving) << "the drag is over once its steps are spent";
    EXPECT_EQ(game::SwipeControl::Instance->owedSteps(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Flicks, FlickTest,
    ::testing::Values(Flick{"ThreeRight", 2, 3, false, -1, {3, 4, 5, 5, 5}},
                      Flick{"ThreeRightLettingGo", 2, 3, true, -1, {3, 4, 5, 5}},
                      Flick{"ThreeLeftStopsAtTheEdge", 2, -3, false, -1, {1, 0, 0, 0}},
                      Flick{"FiveRightFromTheLeftEdge", 0, 5.2f, true, -1, {1, 2, 3, 4, 5, 5}},
                      Flick{"AcrossTheBoardStopsAtTheEdge", 0, 9, false, -1, {1, 2, 3, 4, 5, 5}},
                      Flick{"StopsAtATile", 1, 4, false, 4, {2, 3, 3, 3}},
                      Flick{"HalfACellIsNothing", 2, 0.5f, false, -1, {2, 2}}),
    [](const ::testing::TestParamInfo<Flick>& flick) { return std::string(flick.param.name); });

// N cells of drag move the tile N columns, however the pointer's way is cut into frames: what
// is dragged beyond a whole step counts towards the next one.
struct Drag {
    const char* name;
    float cellsPerFrame;  // how far the pointer goes each frame, in board cells
};

class DragTest : public SwipeTest,
                 public ::testing::WithParamInterface<std::tuple<Drag, int, int>> {
  protected:
    // Drags `cells` board cells (negative: to the left) at `perFrame` cells a frame and lets go.
    void DragCells(float cells, float perFrame) {
        const float pitch = game::BoardLayout::kWorldPerPitch;
        runner.input().Press(At(0));
        runner.Step();
        float at = 0;
        while (std::abs(at) < std::abs(cells)) {
            at += cells > 0 ? perFrame : -perFrame;
            if (std::abs(at) > std::abs(cells)) {
                at = cells;
            }
            runner.input().MoveTo(At(at * pitch));
            runner.Step();
        }
        runner.input().Release();
        runner.Step(6);  // the rest of a flick, one column a frame
    }
};

TEST_P(DragTest, NCellsOfDragMoveTheTileNColumns) {
    const auto& [drag, cells, way] = GetParam();
    StartGame();
    const int start = way > 0 ? 1 : 4;
    PlaceFalling(0, start, 2);
    DragCells(static_cast<float>(cells * way), drag.cellsPerFrame);
    EXPECT_EQ(board().isCol, start + cells * way);
    EXPECT_EQ(board().spawnCount(), 1u) << "still the first tile";
    EXPECT_FALSE(board().ismoving);
    EXPECT_EQ(game::SwipeControl::Instance->owedSteps(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, DragTest,
    ::testing::Combine(::testing::Values(Drag{"Slow", 0.07f}, Drag{"Steady", 0.4f},
                                         Drag{"Brisk", 0.7f}, Drag{"QuickInTwoFrames", 1.6f},
                                         Drag{"QuickInOneFrame", 3}),
                       ::testing::Values(1, 2, 3), ::testing::Values(1, -1)),
    [](const ::testing::TestParamInfo<std::tuple<Drag, int, int>>& p) {
        return std::string(std::get<0>(p.param).name) + std::to_string(std::get<1>(p.param)) +
               (std::get<2>(p.param) > 0 ? "Right" : "Left");
    });

// A quick flick can go down, cross the cells and come up between two frames.
TEST_F(SwipeTest, AFlickMadeBetweenTwoFramesMovesAsFarAsItWent) {
    StartGame();
    PlaceFalling(0, 1, 2);
    runner.input().Press(At(0));
    runner.input().MoveTo(At(3 * game::BoardLayout::kWorldPerPitch));
    runner.input().Release();
    runner.Step(5);
    EXPECT_EQ(board().isCol, 4);
    EXPECT_FALSE(board().ismoving);
}

// Steps made while a merge chain runs wait for the tile that comes next; steps a flick still
// owed to a tile that then merged are not handed on to the next one.
class ChainSteeringTest : public SwipeTest {
  protected:
    // A falling 2 above a 2: it merges at its next step and the chain runs on.
    void StartAChain() {
        StartGame();
        LayOut({{5, 0, 2}});
        PlaceFalling(4, 0, 2);
        const std::uint64_t spawns = board().spawnCount();
        for (int i = 0; i <= kFallFrames && board().canControl; ++i) {
            runner.Step();
        }
        ASSERT_FALSE(board().canControl) << "the chain runs";
        ASSERT_EQ(board().spawnCount(), spawns);
    }
    void RunUntilTheNextTile() {
        const std::uint64_t spawns = board().spawnCount();
        for (int i = 0; i < 3 * kFallFrames && board().spawnCount() == spawns; ++i) {
            runner.Step();
        }
        ASSERT_EQ(board().spawnCount(), spawns + 1);
    }
};

TEST_F(ChainSteeringTest, ADragDuringAMergeChainMovesTheNextTile) {
    StartAChain();
    runner.input().Press(At(0));
    runner.Step();
    for (int frame = 1; frame <= 5; ++frame) {  // two cells in five frames
        runner.input().MoveTo(
            At(0.4f * static_cast<float>(frame) * game::BoardLayout::kWorldPerPitch));
        runner.Step();
    }
    runner.input().Release();
    runner.Step();
    EXPECT_EQ(board().Cell(5, 0), 4) << "the merged tile stayed where it merged";
    EXPECT_EQ(game::SwipeControl::Instance->owedSteps(), 2) << "the steps wait";
    RunUntilTheNextTile();
    const int entered = board().isCol;
    runner.Step(3);
    EXPECT_EQ(board().isCol, entered + 2) << "two cells of drag, two columns";
    EXPECT_FALSE(board().ismoving);
}

TEST_F(ChainSteeringTest, KeyPressesDuringAMergeChainMoveTheNextTile) {
    StartAChain();
    runner.input().PressKey(engine::Key::Right);
    runner.Step();
    runner.input().PressKey(engine::Key::Right);
    runner.Step();
    RunUntilTheNextTile();
    const int entered = board().isCol;
    runner.Step(3);
    EXPECT_EQ(board().isCol, entered + 2);
}

TEST_F(ChainSteeringTest, WhatAFlickOwedToAMergedTileIsNotHandedOn) {
    StartGame();
    const int row = board().isRow;
    for (int i = 0; i <= kFallFrames && board().isRow == row; ++i) {
        runner.Step();
    }
    ASSERT_NE(board().isRow, row) << "a falling step just happened";
    LayOut({{5, 2, 2}});
    PlaceFalling(4, 1, 2);
    runner.input().Press(At(0));
    runner.Step(kFallFrames - 1);
    ASSERT_TRUE(board().canControl);
    // In the frame of the next falling step, a flick of three cells: one step puts the tile
    // over the 2, where it merges; two steps are still owed.
    runner.input().MoveTo(At(3 * game::BoardLayout::kWorldPerPitch));
    runner.Step();
    ASSERT_FALSE(board().canControl) << "the chain runs";
    ASSERT_EQ(board().Cell(5, 2), 4);
    EXPECT_EQ(game::SwipeControl::Instance->owedSteps(), 2);
    runner.input().Release();
    RunUntilTheNextTile();
    const int entered = board().isCol;
    runner.Step(4);
    EXPECT_EQ(board().isCol, entered) << "the steps were the merged tile's";
    EXPECT_FALSE(board().ismoving);
}

// The steps a flick still owes stop at a tile that is in the way; a later drag is not pushed by
// them.
TEST_F(SwipeTest, ARefusedStepDropsTheRestOfTheFlick) {
    StartGame();
    PlaceFalling(0, 1, 2);
    board().AllTiles[0][3]->SetNumber(64);
    runner.input().Press(At(0));
    runner.Step();
    runner.input().MoveTo(At(4 * game::BoardLayout::kWorldPerPitch));
    runner.Step(2);
    EXPECT_EQ(board().isCol, 2);
    EXPECT_EQ(game::SwipeControl::Instance->owedSteps(), 0) << "the blocked step ends the flick";
    board().AllTiles[0][3]->SetNumber(0);
    runner.Step(3);
    EXPECT_EQ(board().isCol, 2) << "nothing is kept for when the way is clear";
}

// A drag the other way cancels what a flick still owes.
TEST_F(SwipeTest, DraggingBackCancelsTheRestOfTheFlick) {
    StartGame();
    runner.input().Press(At(0));
    runner.Step();
    runner.input().MoveTo(At(3 * game::BoardLayout::kWorldPerPitch));
    runner.Step();
    EXPECT_EQ(board().isCol, 3);
    runner.input().MoveTo(At(1.8f * game::BoardLayout::kWorldPerPitch));
    runner.Step();
    EXPECT_EQ(board().isCol, 2) << "one step back left";
    runner.Step(3);
    EXPECT_EQ(board().isCol, 2) << "and no right steps left over";
}

TEST_F(SwipeTest, NoMovesWhilePausedOrBeforeTheGameOrVertically) {
    runner.input().Press(At(0));
    runner.Step();
    SlowDrag(0, 2.5f);
    EXPECT_FALSE(board().HasGrid()) << "nothing reaches the board before a game";
    runner.input().Release();
    runner.Step();

    StartGame();
    runner.engine().time().timeScale = 0;
    runner.input().Press(At(0));
    runner.Step();
    SlowDrag(0, 2.5f);
    EXPECT_EQ(board().isCol, 2) << "paused";
    runner.input().Release();
    runner.Step();

    runner.engine().time().timeScale = 1;
    runner.input().Press({At(0).x, 600});
    runner.Step();
    for (float y = 600; y < 1800; y += 100) {
        runner.input().MoveTo({At(0).x, y});
        runner.Step();
        EXPECT_FALSE(game::SwipeControl::Instance->_Left || game::SwipeControl::Instance->_Right);
    }
    EXPECT_EQ(board().isCol, 2);
}

}  // namespace
}  // namespace scenarios
