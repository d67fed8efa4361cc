// Sideways drags through the pointer and the camera become one move per drag step.

#include <cmath>

#include "engine/Camera.h"
#include "game/flow/SwipeControl.h"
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

TEST_F(SwipeTest, FlickWithinOneFrameIsOneStep) {
    StartGame();
    runner.input().Press(At(0));
    runner.Step();
    runner.input().MoveTo(At(-3.5f));
    runner.Step();
    runner.Step();
    EXPECT_EQ(board().isCol, 1);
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
