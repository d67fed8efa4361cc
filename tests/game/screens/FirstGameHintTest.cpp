// The first-game hint: it shows over the board when the first game on a new data folder
// starts, goes at the first move, after five seconds of game time or at the end of the game,
// and never shows again once the store remembers it.

#include "game/board/GameBroadManager.h"
#include "game/flow/MoveDirection.h"
#include "game/screens/FirstGameHint.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using game::FirstGameHint;

class FirstGameHintTest : public GameFixture {
  protected:
    FirstGameHint& hint() { return *scene().FindObjectOfType<FirstGameHint>(); }
    bool Shown() { return hint().hint->activeInHierarchy(); }
};

TEST_F(FirstGameHintTest, HiddenUntilTheFirstGameStarts) {
    EXPECT_FALSE(Shown());
    StartGame();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(runner.prefs().GetInt(FirstGameHint::kShownKey, 0), 1) << "remembered at once";
}

TEST_F(FirstGameHintTest, GoesAfterFiveSecondsOfGameTime) {
    StartGame();
    runner.Step(30 * 5 - 3);
    EXPECT_TRUE(Shown());
    runner.Step(4);
    EXPECT_FALSE(Shown());
}

// Pause stops game time, and the hint waits with it.
TEST_F(FirstGameHintTest, PauseHoldsTheHint) {
    StartGame();
    runner.engine().time().timeScale = 0;
    runner.Step(30 * 10);
    EXPECT_TRUE(Shown());
    runner.engine().time().timeScale = 1;
    runner.Step(30 * 5 + 2);
    EXPECT_FALSE(Shown());
}

TEST_F(FirstGameHintTest, GoesAtTheFirstMove) {
    StartGame();
    runner.Step(2);
    ASSERT_TRUE(Shown());
    board().ismoving = true;
    const int col = board().isCol;
    board().Move(col > 0 ? game::MoveDirection::Left : game::MoveDirection::Right);
    ASSERT_NE(board().isCol, col);
    runner.Step(1);
    EXPECT_FALSE(Shown());
}

// The falling tile goes down and the next one enters elsewhere: neither is the player's move.
TEST_F(FirstGameHintTest, FallingAndNewTilesDoNotCountAsAMove) {
    StartGame();
    const int row = board().isRow;
    runner.Step(kFallFrames * 2 + 1);
    ASSERT_GT(board().isRow, row);
    EXPECT_TRUE(Shown());
}

TEST_F(FirstGameHintTest, GoesWhenTheGameEnds) {
    StartGame();
    manager().GameOver();
    runner.Step(1);
    EXPECT_FALSE(Shown());
}

TEST_F(FirstGameHintTest, ShowsOnlyInTheFirstGame) {
    StartGame();
    runner.Step(30 * 6);
    ASSERT_FALSE(Shown());
    manager().GameOver();
    runner.Step(40);
    Click("Restart Button");
    runner.Step(40);
    ASSERT_EQ(manager().gameState(), game::GameState::Playing);
    EXPECT_FALSE(Shown());
}

TEST_F(FirstGameHintTest, ARememberedHintNeverShows) {
    runner.prefs().SetInt(FirstGameHint::kShownKey, 1);
    StartGame();
    runner.Step(1);
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace scenarios
