// The keys that steer: Left or A, Right or D move the falling tile one column per press, one
// move per frame, only in a game that is being played, by the board's own rules.

#include <string>
#include <vector>

#include "engine/Input.h"
#include "game/flow/InputManager.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using engine::Key;

struct KeyCase {
    const char* name;
    std::vector<Key> presses;  // all between the same two frames
    std::vector<int> cols;     // the tile's column after each frame from then on
};

using SteeringTest = GameFixture;

class SteeringKeysTest : public GameFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SteeringKeysTest, OneColumnPerPressAndOneMovePerFrame) {
    StartGame();
    ASSERT_EQ(board().isCol, 2);
    for (Key key : GetParam().presses) {
        runner.input().PressKey(key);
    }
    std::vector<int> cols;
    for (std::size_t i = 0; i < GetParam().cols.size(); ++i) {
        runner.Step();
        cols.push_back(board().isCol);
    }
    EXPECT_EQ(cols, GetParam().cols);
    EXPECT_FALSE(board().ismoving) << "a key press leaves no drag behind";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SteeringKeysTest,
    ::testing::Values(KeyCase{"Right", {Key::Right}, {3, 3, 3}}, KeyCase{"D", {Key::D}, {3, 3}},
                      KeyCase{"Left", {Key::Left}, {1, 1}}, KeyCase{"A", {Key::A}, {1, 1}},
                      KeyCase{"TwoQuickPresses", {Key::Right, Key::D}, {3, 4, 4}},
                      KeyCase{"PastTheEdge", {Key::Left, Key::A, Key::Left, Key::Left}, {1, 0, 0}},
                      KeyCase{"LeftAndRightCancel", {Key::Left, Key::Right}, {2, 2}},
                      KeyCase{"OtherKeysDoNotSteer", {Key::Enter, Key::Back}, {2, 2}}),
    [](const ::testing::TestParamInfo<KeyCase>& keys) { return std::string(keys.param.name); });

TEST_F(SteeringTest, KeysSteerOnlyInAGameWithTimeRunning) {
    runner.input().PressKey(Key::Right);
    runner.Step();
    StartGame();
    runner.Step(3);
    EXPECT_EQ(board().isCol, 2) << "a press before the game is not kept for it";

    runner.engine().time().timeScale = 0;
    runner.input().PressKey(Key::Right);
    runner.Step(2);
    runner.engine().time().timeScale = 1;
    runner.Step(2);
    EXPECT_EQ(board().isCol, 2) << "a press while time stands still is dropped";

    manager().GameOver();
    runner.input().PressKey(Key::Left);
    runner.Step(2);
    EXPECT_EQ(board().isCol, 2) << "no moves after the game is over";
}

TEST_F(SteeringTest, KeysFollowTheBoardsRules) {
    StartGame();
    LayOut({{0, 3, 64}});
    runner.input().PressKey(Key::Right);
    runner.Step();
    EXPECT_EQ(board().isCol, 2) << "no move onto a tile";

    board().canControl = false;  // a merge chain is under way
    runner.input().PressKey(Key::Left);
    runner.Step(2);
    EXPECT_EQ(board().isCol, 2);
    EXPECT_FALSE(board().ismoving);
}

// A swipe step and a key press in the same frame: the swipe moves now, the key next frame.
TEST_F(SteeringTest, ASwipeStepAndAKeyPressShareTheFrame) {
    StartGame();
    runner.input().Press({game::BoardLayout::CellCenterX(2), 1500});
    runner.Step();
    runner.input().MoveTo({game::BoardLayout::CellCenterX(3), 1500});
    runner.input().PressKey(Key::Right);
    runner.Step();
    EXPECT_EQ(board().isCol, 3);
    runner.Step();
    EXPECT_EQ(board().isCol, 4);
    runner.Step();
    EXPECT_EQ(board().isCol, 4);
    EXPECT_TRUE(board().ismoving) << "the pointer is still held";
}

}  // namespace
}  // namespace scenarios
