// The motion drawn over the board's rules, frame by frame on the manual clock: a falling step
// slides, quick moves glide on, a merge pops back to full size and its points rise and fade,
// the score pulses, the game-over card grows in, a pause freezes all of it, reduced motion
// makes every change instant, and nothing is marked for drawing once everything is still.

#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/motion/BoardMotion.h"
#include "game/motion/MotionPreference.h"
#include "game/motion/TileMotion.h"
#include "game/scene/GameScene.h"
#include "game/screens/UIManager.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using engine::Vec2;
using game::BoardLayout;
using game::BoardMotion;

// Frames a slide takes at 30 frames a second, and the most any animation here may take.
constexpr int kSlideFrames = 3;

// Shared helpers that read the motion from the live scene: tiles in flight and rising points are
// children of one layer, told apart by name prefix. They look everything up again on each call, so
// a result describes the frame of the last step.
class MotionTest : public GameFixture {
  protected:
    engine::GameObject& Layer() { return *scene().Find("Motion Layer"); }
    BoardMotion& motion() { return *Layer().GetComponent<BoardMotion>(); }

    // The ghost plates in the air and their centres on the canvas.
    std::vector<Vec2> Ghosts() {
        // Inactive children are skipped, so an empty result means no slide is being drawn, even if
        // ghost objects still exist under the layer.
        std::vector<Vec2> centres;
        for (const engine::GameObject* child : Layer().children()) {
            if (child->name().starts_with("Ghost") && child->activeSelf()) {
                const auto* rect = child->GetComponent<engine::RectTransform>();
                // The offset is a corner, so half the size is added to compare with Centre():
                // offset (10, 20) and size (40, 40) give (30, 40).
                centres.push_back(rect->offset() + rect->sizeDelta * 0.5f);
            }
        }
        return centres;
    }
    // Returns the live components, not copies, so a test can keep one and read its position and
    // alpha again after more steps.
    std::vector<engine::Text*> RisingLabels() {
        std::vector<engine::Text*> labels;
        for (const engine::GameObject* child : Layer().children()) {
            if (child->name().starts_with("Points") && child->activeSelf()) {
                labels.push_back(child->GetComponent<engine::Text>());
            }
        }
        return labels;
    }
    // The plate belonging to the board cell itself, not the ghost. While a slide is on its way to
    // the cell, this plate has alpha 0 and the ghost stands in for it.
    engine::RectTransform& Plate(int row, int col) {
        return *board().AllTiles[row][col]->GetComponent<game::TileMotion>()->plate();
    }
    // y grows downwards, so a higher row number has a larger y, and a smaller y means higher on
    // the screen.
    static Vec2 Centre(int row, int col) {
        return {BoardLayout::CellCenterX(col), BoardLayout::CellCenterY(row)};
    }
    game::UIManager& ui() { return *scene().FindObjectOfType<game::UIManager>(); }
    void ReduceMotion() {
        runner.prefs().SetInt(game::MotionPreference::kKey, game::MotionPreference::kReduced);
    }
    // Steps until the falling tile moves down a row; false if it does not within a step.
    bool StepToFall() {
        // Stops in the very frame the row changes, so the caller sees the first frame of the
        // slide. One step more than the interval is allowed.
        const int row = board().isRow;
        for (int i = 0; i <= kFallFrames; ++i) {
            runner.Step();
            if (board().isRow != row) {
                return true;
            }
        }
        return false;
    }
    // Steps until the score changes (a merge).
    bool StepToMerge() {
        // The score stands in for the merge: any change of it ends the wait, in the frame it
        // happens, before the pop and the points have played.
        const int before = score().Score;
        for (int i = 0; i <= 2 * kFallFrames; ++i) {
            runner.Step();
            if (score().Score != before) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(MotionTest, AFallingStepSlidesDownARowAndLandsBeforeTheNextStep) {
    StartGame();
    ASSERT_TRUE(StepToFall());
    // The board has already moved on here, so row is the cell being entered and row - 1 the one
    // just left.
    const int row = board().isRow;
    const int col = board().isCol;

    // The frame the cell changes is drawn with the tile still in the cell it left.
    ASSERT_EQ(Ghosts().size(), 1u);
    EXPECT_FLOAT_EQ(Ghosts()[0].x, Centre(row - 1, col).x);
    EXPECT_FLOAT_EQ(Ghosts()[0].y, Centre(row - 1, col).y);
    EXPECT_FLOAT_EQ(Plate(row, col).alpha(), 0) << "the new cell waits for its tile";

    float lastY = Ghosts()[0].y;
    // With three slide frames this runs for frames 1 and 2, both strictly between the two cells;
    // the third step, after the loop, lands.
    for (int frame = 1; frame < kSlideFrames; ++frame) {
        runner.Step();
        ASSERT_EQ(Ghosts().size(), 1u) << frame;
        EXPECT_FLOAT_EQ(Ghosts()[0].x, Centre(row, col).x);
        EXPECT_GT(Ghosts()[0].y, lastY) << "moving down, frame " << frame;
        EXPECT_LT(Ghosts()[0].y, Centre(row, col).y) << frame;
        lastY = Ghosts()[0].y;
    }
    runner.Step();  // 0.1 s: landed, the cell shows its own tile
    EXPECT_TRUE(Ghosts().empty());
    EXPECT_FLOAT_EQ(Plate(row, col).alpha(), 1);
    EXPECT_EQ(board().isRow, row) << "all of it within one falling interval";
}

TEST_F(MotionTest, QuickMovesGlideOnFromWhereTheTileIs) {
    StartGame();
    runner.Step(2);
    board().ismoving = true;
    // Two moves to the left need a start column of at least 2; the check on col - 2 below stops
    // the test if they did not both happen.
    const int col = board().isCol;
    std::vector<float> xs;
    board().Move(game::MoveDirection::Left);
    runner.Step();
    xs.push_back(Ghosts().at(0).x);
    board().Move(game::MoveDirection::Left);  // the next column before the first slide landed
    // The second slide must take over the ghost of the first, so there is at most one at a time.
    // Positions are collected only while it is in the air, as it disappears on landing.
    for (int i = 0; i < kSlideFrames + 1; ++i) {
        runner.Step();
        ASSERT_LE(Ghosts().size(), 1u);
        if (!Ghosts().empty()) {
            xs.push_back(Ghosts()[0].x);
        }
    }
    ASSERT_EQ(board().isCol, col - 2);
    EXPECT_FLOAT_EQ(xs.front(), Centre(0, col).x);
    for (std::size_t i = 1; i < xs.size(); ++i) {
        EXPECT_LT(xs[i], xs[i - 1]) << "never back towards where it came from, step " << i;
    }
    EXPECT_GT(xs.back(), Centre(0, col - 2).x);
    runner.Step(kSlideFrames);
    EXPECT_TRUE(Ghosts().empty());
    // The first slide hid the plate at col - 1 but was cut short before landing there, so that
    // plate must get its alpha back by another way.
    EXPECT_FLOAT_EQ(Plate(0, col - 1).alpha(), 1) << "the cell passed through shows again";
    EXPECT_FLOAT_EQ(Plate(0, col - 2).alpha(), 1);
}

TEST_F(MotionTest, AMergePopsThenReturnsToFullSizeAndItsPointsRiseAndFade) {
    StartGame();
    // A 2 on the bottom row with a falling 2 right above it: they merge into 4 at (5, 1) and score
    // 4, hence the "+4" label.
    LayOut({{5, 1, 2}});
    PlaceFalling(4, 1, 2);
    ASSERT_TRUE(StepToMerge());
    ASSERT_EQ(board().Cell(5, 1), 4);
    ASSERT_EQ(Ghosts().size(), 1u) << "the falling 2 melts into the merged cell";
    const std::vector<engine::Text*> points = RisingLabels();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->text(), "+4");
    const float startY = points[0]->GetComponent<engine::RectTransform>()->offset().y;

    // Starts at the resting scale, so only growth raises it. The pop has to rise and be over
    // within these five frames, as the scale is read again right after the loop.
    float peak = 1;
    for (int frame = 0; frame < 5; ++frame) {
        runner.Step();
        peak = std::max(peak, Plate(5, 1).localScale().x);
    }
    EXPECT_GT(peak, 1.1f) << "a visible pop";
    EXPECT_LE(peak, game::TileMotion::kPopPeak);
    EXPECT_FLOAT_EQ(Plate(5, 1).localScale().x, 1) << "back to full size after the pop";
    EXPECT_FLOAT_EQ(Plate(5, 1).localScale().y, 1);
    EXPECT_TRUE(Ghosts().empty());
    ASSERT_EQ(RisingLabels().size(), 1u);
    const auto* rising = points[0]->GetComponent<engine::RectTransform>();
    EXPECT_LT(rising->offset().y, startY) << "the points rise";
    EXPECT_LT(rising->alpha(), 1) << "and fade";
    // Five frames have passed already, so this makes 15, or 0.5 s at 30 frames a second.
    runner.Step(10);  // half a second after the merge
    EXPECT_TRUE(RisingLabels().empty());
}

TEST_F(MotionTest, TheScoreLabelPulsesOnANewScore) {
    StartGame();
    runner.Step(8);  // the game screen is up
    const auto& label = *ui().score->GetComponent<engine::RectTransform>();
    // Points are added directly, with no merge on the board, so the pulse is shown to follow the
    // score alone.
    score().AddScore(8);
    float peak = 1;
    for (int frame = 0; frame < 9; ++frame) {
        runner.Step();
        peak = std::max(peak, label.localScale().x);
    }
    EXPECT_GT(peak, 1.1f);
    EXPECT_FLOAT_EQ(label.localScale().x, 1);
}

TEST_F(MotionTest, TheGameOverCardGrowsInOverTheDimmedBoardWithItsCaptions) {
    StartGame();
    score().AddScore(12);
    manager().GameOver();
    const engine::GameObject* over = ui().GameOverTitle;
    int frames = 0;
    // The screen comes up some time after GameOver(). Stepping one frame at a time catches it on
    // its first visible frame, before card and shade are fully in; the limit of 40 keeps a missing
    // screen from looping forever.
    while (!over->activeInHierarchy() && frames++ < 40) {
        runner.Step();
    }
    ASSERT_TRUE(over->activeInHierarchy());
    const auto& card = *over->FindChild("Game Over Card")->GetComponent<engine::RectTransform>();
    const auto& shade = *over->FindChild("Game Over Shade")->GetComponent<engine::RectTransform>();
    EXPECT_LT(card.localScale().x, 1);
    EXPECT_LT(shade.alpha(), 1);
    for (const char* button : {"Restart Button", "Home Button"}) {
        const auto* caption = scene().Find(button)->GetComponentInChildren<engine::Text>();
        EXPECT_FALSE(caption->text().empty()) << button << " shows with its caption";
    }
    EXPECT_EQ(scene().Find("Card Score")->GetComponent<engine::Text>()->text(), "12");
    EXPECT_NE(scene().Find("Card New Best"), nullptr);

    runner.Step(10);
    EXPECT_FLOAT_EQ(card.localScale().x, 1);
    EXPECT_FLOAT_EQ(card.alpha(), 1);
    EXPECT_FLOAT_EQ(shade.alpha(), 1);
}

TEST_F(MotionTest, APauseFreezesMotionWithoutDrawingAndResumingFinishesIt) {
    StartGame();
    ASSERT_TRUE(StepToFall());
    runner.Step();  // part of the way
    ui().Pause();
    // Together with the step before the pause this makes three frames, enough to land a running
    // slide, so the ghost still being there already shows that the pause holds it.
    runner.Step(2);  // the pause panel is up
    const std::vector<Vec2> frozen = Ghosts();
    ASSERT_EQ(frozen.size(), 1u);
    // Read only once the panel is up, since its appearance changes the picture too.
    const auto version = runner.engine().visualVersion();
    runner.Step(30);
    ASSERT_EQ(Ghosts().size(), 1u);
    EXPECT_FLOAT_EQ(Ghosts()[0].y, frozen[0].y);
    EXPECT_EQ(runner.engine().visualVersion(), version) << "a frozen slide draws nothing";

    ui().Unpause();
    runner.Step(kSlideFrames);
    EXPECT_TRUE(Ghosts().empty());
    EXPECT_FLOAT_EQ(Plate(board().isRow, board().isCol).alpha(), 1);
}

TEST_F(MotionTest, NothingIsMarkedForDrawingBetweenStepsOnceTheMotionIsOver) {
    StartGame();
    ASSERT_TRUE(StepToFall());
    // One frame past the landing, so that the landing's own redraw is not counted against the
    // still frames.
    runner.Step(kSlideFrames + 1);
    const int row = board().isRow;
    const auto version = runner.engine().visualVersion();
    int still = 0;
    while (board().isRow == row && still < kFallFrames) {
        runner.Step();
        // The step that moves the tile has to draw, so the version is compared only while the row
        // is unchanged.
        if (board().isRow == row) {
            ++still;
            EXPECT_EQ(runner.engine().visualVersion(), version) << "still frame " << still;
        }
    }
    // Guards against a loop that ended almost at once and so checked next to nothing.
    EXPECT_GT(still, 5);
    EXPECT_GT(runner.engine().visualVersion(), version) << "the next step draws again";
}

TEST_F(MotionTest, ReducedMotionMakesEveryChangeInstant) {
    // Set before the game starts, so that the first tile's appearance is covered as well.
    ReduceMotion();
    StartGame();
    EXPECT_FLOAT_EQ(Plate(0, board().isCol).localScale().x, 1) << "no grow";
    ASSERT_TRUE(StepToFall());
    EXPECT_TRUE(Ghosts().empty()) << "no slide";
    EXPECT_FLOAT_EQ(Plate(board().isRow, board().isCol).alpha(), 1);

    LayOut({{5, 1, 2}});
    PlaceFalling(4, 1, 2);
    ASSERT_TRUE(StepToMerge());
    const auto& label = *ui().score->GetComponent<engine::RectTransform>();
    // The checks come before the step, so the first pass looks at the merge frame itself, where a
    // pop or a rising label would begin.
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_FLOAT_EQ(Plate(5, 1).localScale().x, 1) << "no pop, frame " << frame;
        EXPECT_FLOAT_EQ(label.localScale().x, 1) << "no pulse, frame " << frame;
        EXPECT_TRUE(Ghosts().empty());
        EXPECT_TRUE(RisingLabels().empty());
        runner.Step();
    }

    manager().GameOver();
    // Just over one second at 30 frames a second. The card is looked at soon after it appears,
    // when an animated one would still be growing.
    runner.Step(31);
    const engine::GameObject* over = ui().GameOverTitle;
    ASSERT_TRUE(over->activeInHierarchy());
    EXPECT_FLOAT_EQ(
        over->FindChild("Game Over Card")->GetComponent<engine::RectTransform>()->localScale().x,
        1);
    EXPECT_FLOAT_EQ(
        over->FindChild("Game Over Shade")->GetComponent<engine::RectTransform>()->alpha(), 1);
}

}  // namespace
}  // namespace scenarios
