// The game's phases through the real scene: starting, double starts, the end, the restart by
// reload and the count of games.

#include <utility>
#include <vector>

#include "engine/PreferenceStore.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using game::GameManager;
using game::GameState;

class GameFlowTest : public GameFixture {
  protected:
    GameFlowTest() { GameManager::GameStateChanged.Subscribe<&GameFlowTest::Record>(this); }
    ~GameFlowTest() override {
        GameManager::GameStateChanged.Unsubscribe<&GameFlowTest::Record>(this);
    }
    void Record(GameState now, GameState before) { events.emplace_back(now, before); }

    std::vector<std::pair<GameState, GameState>> events;
};

TEST_F(GameFlowTest, FirstStartStaysInPrepareAndRaisesNothing) {
    EXPECT_EQ(manager().gameState(), GameState::Prepare);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(runner.engine().time().targetFrameRate, 30);
}

TEST_F(GameFlowTest, StartWaitsForTheEndOfTheFrame) {
    Click("Play Button");
    EXPECT_EQ(manager().gameState(), GameState::Prepare);
    runner.Step();
    EXPECT_EQ(manager().gameState(), GameState::Playing);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(GameState::Playing, GameState::Prepare));
}

// A double click, or a click while the game already runs, must neither clear the board again
// nor set a second falling routine going: the tile still falls one row per interval.
TEST_F(GameFlowTest, RepeatedStartRequestsStartOneGame) {
    Click("Play Button");
    Click("Play Button");
    runner.Step();
    Click("Play Button");
    runner.Step();
    manager().StartGame();
    runner.Step(kFallFrames - 1);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(board().RoutineCount(), 1u) << "one falling routine";
    EXPECT_EQ(board().isRow, 1) << "one row per interval";
    runner.Step(kFallFrames);
    EXPECT_EQ(board().isRow, 2);
}

TEST_F(GameFlowTest, EndedGameStaysOverAndIsCounted) {
    StartGame();
    manager().GameOver();
    EXPECT_EQ(manager().gameState(), GameState::GameOver);
    EXPECT_EQ(runner.prefs().GetInt("GAMECOUNT", 0), 1);
    score().AddScore(100);
    EXPECT_EQ(score().Score, 0) << "no points after the end";
    manager().GameOver();  // the screens may end it again: counted, but no second event
    EXPECT_EQ(runner.prefs().GetInt("GAMECOUNT", 0), 2);
    EXPECT_EQ(events.back(), std::make_pair(GameState::GameOver, GameState::Playing));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(GameFlowTest, RestartReloadsTheSceneAndStartsByItself) {
    StartGame();
    score().AddScore(40);
    runner.prefs().SetInt("GAMECOUNT", 6);
    manager().GameOver();
    runner.Step(31);  // the game-over screen with its restart control comes a second later
    events.clear();
    const engine::Ref<game::GameBroadManager> oldBoard(&board());

    Click("Restart Button");
    EXPECT_TRUE(GameManager::isRestart);
    runner.Step();  // the zero wait ends: the reload is asked for
    runner.Step();  // the reload, and the new game at the end of this frame
    EXPECT_FALSE(oldBoard) << "the reload made a new board";
    EXPECT_FALSE(GameManager::isRestart);
    EXPECT_EQ(manager().gameState(), GameState::Playing);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(GameState::Playing, GameState::Prepare));
    EXPECT_EQ(score().Score, 0);
    EXPECT_EQ(score().HighScore, 40);
    EXPECT_EQ(runner.prefs().GetInt("GAMECOUNT", 0), 7);
    EXPECT_EQ(board().Cell(0, 2), 2);
}

TEST_F(GameFlowTest, TimeScaleSurvivesTheReloadAndZeroStopsTheRestart) {
    StartGame();
    runner.engine().time().timeScale = 0;
    manager().RestartGame(0.5f);
    runner.Step(60);
    EXPECT_EQ(manager().gameState(), GameState::Playing) << "a scaled wait stands still at scale 0";
    runner.engine().time().timeScale = 1;
    runner.Step(kFallFrames + 2);
    EXPECT_FLOAT_EQ(runner.engine().time().timeScale, 1.0f);
    EXPECT_EQ(events.back(), std::make_pair(GameState::Playing, GameState::Prepare));
}

}  // namespace
}  // namespace scenarios
