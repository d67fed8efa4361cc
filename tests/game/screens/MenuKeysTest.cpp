// The keys on the screens: Enter presses the main control of what shows, Space and P pause and
// resume on the game screen only.

#include "engine/Input.h"
#include "game/screens/UIManager.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using engine::Key;

// Sends keys to the real game scene and reads the answer from the panels, the time scale and the
// game state. Press queues a key and then steps, so the checks after it see a frame that has
// handled the key. ToGameScreen starts a game and waits until the delayed change of screens is
// over, and PauseKeyTest runs one test for both pause keys on top of it. ui() looks the controller
// up at each call, so no test holds one from an earlier scene.
class MenuKeysTest : public GameFixture {
  protected:
    game::UIManager& ui() { return *scene().FindObjectOfType<game::UIManager>(); }
    static bool Shown(const engine::GameObject* o) {
        return o != nullptr && o->activeInHierarchy();
    }
    void Press(Key key, int frames = 1) {
        runner.input().PressKey(key);
        runner.Step(frames);
    }
    float timeScale() { return runner.engine().time().timeScale; }
    // Plays until the game screen shows.
    void ToGameScreen() {
        StartGame();
        // The screens change 0.2 s after the start, so a pause key pressed sooner would not meet
        // the game screen.
        runner.Step(8);
        ASSERT_TRUE(Shown(ui().PauseButtons));
    }
};

class PauseKeyTest : public MenuKeysTest, public ::testing::WithParamInterface<Key> {};

TEST_P(PauseKeyTest, PausesAndResumesOnTheGameScreen) {
    ToGameScreen();
    Press(GetParam());
    EXPECT_TRUE(Shown(ui().pauseUI));
    EXPECT_EQ(timeScale(), 0);
    const int row = board().isRow;
    // Frames still run while the time scale is 0, so two fall intervals would move the tile if the
    // pause did not hold it.
    runner.Step(2 * kFallFrames);
    EXPECT_EQ(board().isRow, row) << "paused";

    Press(GetParam());
    EXPECT_EQ(timeScale(), 1);
    // Time runs again at once on resume while the panel is still shrinking, and this press lands
    // in that gap. The ten frames also let the panel finish hiding.
    Press(GetParam(), 10);
    EXPECT_EQ(timeScale(), 1) << "a press while the panel shrinks away does not pause again";
    EXPECT_FALSE(Shown(ui().pauseUI));
    runner.Step(kFallFrames);
    EXPECT_GT(board().isRow, row);
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseKeyTest, ::testing::Values(Key::Space, Key::P),
                         [](const ::testing::TestParamInfo<Key>& key) {
                             return key.param == Key::Space ? "Space" : "P";
                         });

TEST_F(MenuKeysTest, PauseKeysDoNothingOffTheGameScreenOrOverAnotherPanel) {
    Press(Key::Space, 3);
    EXPECT_FALSE(Shown(ui().pauseUI)) << "the start screen";
    EXPECT_EQ(timeScale(), 1);

    ToGameScreen();
    // The exit dialog leaves time running, so a time scale of 1 below shows that P did not pause
    // behind it.
    runner.input().PressBack();
    runner.Step();
    ASSERT_TRUE(Shown(ui().exitPanel));
    Press(Key::P, 3);
    EXPECT_FALSE(Shown(ui().pauseUI)) << "the exit dialog is open";
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(MenuKeysTest, EnterPressesTheMainControlOfWhatShows) {
    Press(Key::Enter);
    EXPECT_EQ(manager().gameState(), game::GameState::Playing) << "Play on the start screen";
    runner.Step(8);

    Press(Key::Space);
    ASSERT_TRUE(Shown(ui().pauseUI));
    Press(Key::Enter, 10);
    EXPECT_EQ(timeScale(), 1) << "Resume in the pause panel";
    EXPECT_FALSE(Shown(ui().pauseUI));

    runner.input().PressBack();
    runner.Step(10);
    ASSERT_TRUE(Shown(ui().exitPanel));
    Press(Key::Enter, 10);
    EXPECT_FALSE(Shown(ui().exitPanel)) << "the dialog's safe answer";
    EXPECT_EQ(runner.platform().quits, 0);

    manager().GameOver();
    // The game over screen comes one second after the end, and Enter has to wait for it.
    runner.Advance(1.2);
    ASSERT_TRUE(Shown(ui().GameOverTitle));
    Press(Key::Enter, 3);
    EXPECT_EQ(manager().gameState(), game::GameState::Playing) << "Restart at the game over";
    // A fresh board has spawned just its first tile.
    EXPECT_EQ(board().spawnCount(), 1u) << "a new game";
}

TEST_F(MenuKeysTest, EnterClosesTheOpenPanelBeforeTheScreenBehindIt) {
    // The game has not started, so the Play button behind the panel is the other control that
    // Enter could reach.
    ui().OpenSetting();
    runner.Step(15);
    ASSERT_TRUE(Shown(ui().settingsUI));
    Press(Key::Enter, 15);
    EXPECT_FALSE(Shown(ui().settingsUI));
    EXPECT_EQ(manager().gameState(), game::GameState::Prepare) << "Play was not pressed";
}

}  // namespace
}  // namespace scenarios
