// Motion as the window draws it: a sliding plate is drawn where it is on its way while the cell
// it slides into shows nothing of its own, each step repaints only around the plate, a still
// frame paints nothing, and an opacity fades what it covers.

#include "game/motion/TileMotion.h"
#include "game/scene/GameScene.h"
#include "game/scene/TilePalette.h"
#include "game/screens/FirstGameHint.h"
#include "tests/backends/sdl/DrawFixture.h"

namespace sdltest {
namespace {

using game::BoardLayout;

class MotionDrawTest : public DrawFixture {
  protected:
    // The hint of a first game would cover the board's middle rows.
    MotionDrawTest() { runner.prefs().SetInt(game::FirstGameHint::kShownKey, 1); }

    // Steps until the falling tile moves down a row.
    void StepToFall() {
        const int row = board().isRow;
        for (int i = 0; i <= kFallFrames && board().isRow == row; ++i) {
            runner.Step();
        }
        ASSERT_NE(board().isRow, row);
    }
};

TEST_F(MotionDrawTest, ASlideIsDrawnOnItsWayAndRepaintsOnlyAroundThePlate) {
    ASSERT_TRUE(drawer) << "no font with Ge'ez numerals on this machine";
    StartGame();
    StepToFall();
    const int row = board().isRow;
    const int col = board().isCol;
    const engine::Color32 two = game::TilePalette()[0].TileColor;
    const int well = 54;  // an empty night cell under its faint well
    drawer->Draw(scene(), true);
    // Drawn in the cell it left: the new cell is still empty.
    const float left = BoardLayout::CellCenterX(col) - BoardLayout::kCell * 0.36f;
    EXPECT_TRUE(Near(At(left, BoardLayout::CellCenterY(row - 1)), two.r, two.g, two.b));
    EXPECT_TRUE(Near(At(left, BoardLayout::CellCenterY(row) + BoardLayout::kCell * 0.3f), well,
                     well, well));

    runner.Step();
    EXPECT_EQ(drawer->Draw(scene(), false), 1) << "the plate's old and new places, as one";
    runner.Step(3);  // landed
    drawer->Draw(scene(), false);
    EXPECT_TRUE(Near(At(left, BoardLayout::CellCenterY(row)), two.r, two.g, two.b))
        << "the cell shows its own tile";
    EXPECT_TRUE(Near(At(left, BoardLayout::CellCenterY(row - 1)), well, well, well));
    runner.Step();
    EXPECT_EQ(drawer->Draw(scene(), false), 0) << "still: nothing painted";
}

// The points of a merge in the leftmost column start a little left of the canvas: only the
// part inside the window is repainted and handed to the display, and the cells show the 4.
TEST_F(MotionDrawTest, AMergeInTheLeftmostColumnRepaintsOnlyInsideTheWindow) {
    ASSERT_TRUE(drawer);
    StartGame();
    LayOut({{5, 0, 2}});
    PlaceFalling(4, 0, 2);
    drawer->Draw(scene(), true);
    bool merged = false;
    for (int i = 0; i < 2 * kFallFrames + 10; ++i) {
        runner.Step();
        merged = merged || board().Cell(5, 0) == 4;
        drawer->Draw(scene(), false);
        for (const SDL_Rect& r : drawer->lastRegions()) {
            EXPECT_GE(r.x, 0) << "frame " << i;
            EXPECT_GE(r.y, 0) << "frame " << i;
            EXPECT_LE(r.x + r.w, 540) << "frame " << i;
            EXPECT_LE(r.y + r.h, 960) << "frame " << i;
        }
    }
    ASSERT_TRUE(merged);
    const engine::Color32 four = game::TilePalette()[1].TileColor;
    const float left = BoardLayout::CellCenterX(0) - BoardLayout::kCell * 0.36f;
    EXPECT_TRUE(Near(At(left, BoardLayout::CellCenterY(5)), four.r, four.g, four.b));
    const int well = 54;
    EXPECT_TRUE(Near(At(left, BoardLayout::CellCenterY(4)), well, well, well));
}

TEST_F(MotionDrawTest, OpacityFadesAWidgetAndZeroHidesIt) {
    ASSERT_TRUE(drawer);
    StartGame();
    runner.Step(10);
    const int col = board().isCol;
    const float x = BoardLayout::CellCenterX(col) - BoardLayout::kCell * 0.36f;
    const float y = BoardLayout::CellCenterY(board().isRow);
    const engine::Color32 two = game::TilePalette()[0].TileColor;
    auto* plate = board().AllTiles[board().isRow][col]->GetComponent<game::TileMotion>()->plate();
    drawer->Draw(scene(), true);
    ASSERT_TRUE(Near(At(x, y), two.r, two.g, two.b));

    plate->SetAlpha(0.5f);
    drawer->Draw(scene(), false);
    const int well = 54;
    EXPECT_TRUE(Near(At(x, y), (two.r + well) / 2, (two.g + well) / 2, (two.b + well) / 2, 4));
    plate->SetAlpha(0);
    drawer->Draw(scene(), false);
    EXPECT_TRUE(Near(At(x, y), well, well, well));
}

}  // namespace
}  // namespace sdltest
