// The screens through the real scene: they follow the game with their delays, pause stops
// time, the back key asks before quitting, and panels grow in and shrink out.

#include "engine/ui/RectTransform.h"
#include "game/screens/UIManager.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using game::UIManager;

// Drives the built game scene through UIManager calls, clicks and the back key, steps a number of
// frames and reads which objects show and at what size. Frame counts stand for time here, so a
// change to the frame length or to a screen delay calls for new counts. Shown and Scale answer
// different questions: a panel waiting for its delay is already shown but has size zero. Scores
// and preferences set by a test reach the labels and buttons with the next step.
class ScreensTest : public GameFixture {
  protected:
    UIManager& ui() { return *scene().FindObjectOfType<UIManager>(); }
    // A null object counts as hidden, so a check that something shows also proves that its field
    // is set.
    static bool Shown(const engine::GameObject* o) {
        return o != nullptr && o->activeInHierarchy();
    }
    static float Scale(const engine::GameObject* o) {
        return o->GetComponent<engine::RectTransform>()->localScale().x;
    }
};

TEST_F(ScreensTest, ScreensFollowTheGameWithTheirDelays) {
    EXPECT_TRUE(Shown(ui().title));
    EXPECT_TRUE(Shown(ui().playBtn));
    EXPECT_FALSE(Shown(ui().PauseButtons));

    StartGame();
    runner.Step(5);  // 0.2 s has not passed yet
    EXPECT_TRUE(Shown(ui().playBtn));
    runner.Step(2);
    EXPECT_FALSE(Shown(ui().playBtn));
    EXPECT_TRUE(Shown(ui().PauseButtons));
    EXPECT_TRUE(Shown(ui().ScoreImg));
    EXPECT_FALSE(Shown(ui().title));

    manager().GameOver();
    // One second ends between the 29th and the 31st frame, so the two checks close in on the delay
    // from both sides.
    runner.Step(29);
    EXPECT_FALSE(Shown(ui().GameOverTitle)) << "one second after the end";
    runner.Step(2);
    EXPECT_TRUE(Shown(ui().GameOverTitle));
    EXPECT_TRUE(Shown(ui().MenuButtons));
    EXPECT_FALSE(Shown(ui().PauseButtons));
}

TEST_F(ScreensTest, NewBestMarkerOnlyAfterANewBest) {
    StartGame();
    score().AddScore(8);
    manager().GameOver();
    runner.Step(31);
    EXPECT_TRUE(Shown(ui().newBestScore));

    // The second game has to follow the first in the same test: it needs the 8 stored as the best,
    // or its 4 would be a new best as well.
    Click("Restart Button");
    runner.Step(3);
    runner.Step(31);
    score().AddScore(4);  // below the stored 8
    manager().GameOver();
    runner.Step(31);
    EXPECT_FALSE(Shown(ui().newBestScore));
}

TEST_F(ScreensTest, PauseStopsFallingSettlingAndPanelsUntilResumed) {
    StartGame();
    runner.Step(7);
    // Read before the pause, so the same value serves twice: the row must equal it while paused
    // and exceed it after the resume.
    const int row = board().isRow;
    ui().Pause();
    runner.Step(1);
    EXPECT_TRUE(Shown(ui().pauseUI));
    EXPECT_FLOAT_EQ(Scale(ui().pauseUI), 1.0f) << "shown at full size on the next frame";
    runner.Step(60);
    EXPECT_EQ(board().isRow, row) << "no falling while paused";

    ui().OpenSetting();  // its delay counts scaled time: it stays at zero size
    runner.Step(30);
    EXPECT_TRUE(Shown(ui().settingsUI));
    EXPECT_FLOAT_EQ(Scale(ui().settingsUI), 0.0f);

    ui().Unpause();
    // Long enough for both movements that run side by side after the resume: the pause panel
    // shrinking away and the settings panel waiting, then growing.
    runner.Step(20);
    EXPECT_FALSE(Shown(ui().pauseUI));
    EXPECT_FLOAT_EQ(Scale(ui().settingsUI), 1.0f) << "the settings grew once time ran again";
    runner.Step(kFallFrames);
    EXPECT_GT(board().isRow, row);
}

TEST_F(ScreensTest, BackKeyAsksBeforeQuittingWhileTheTileKeepsFalling) {
    StartGame();
    runner.input().PressBack();
    runner.Step(1);
    EXPECT_TRUE(Shown(ui().exitPanel));
    const int row = board().isRow;
    // A whole fall interval and one frame more, so a tile that is still falling has to change its
    // row.
    runner.Step(kFallFrames + 1);
    EXPECT_GT(board().isRow, row) << "the back key does not stop time";

    Click("Exit No Button");
    runner.Step(10);
    EXPECT_FALSE(Shown(ui().exitPanel));
    EXPECT_EQ(runner.platform().quits, 0);

    // The dialog is opened again for the other answer. The quit is counted at the click itself,
    // with no step after it.
    runner.input().PressBack();
    runner.Step(14);
    Click("Exit Yes Button");
    EXPECT_EQ(runner.platform().quits, 1);
}

TEST_F(ScreensTest, PanelTransitionsFollowScaledTime) {
    engine::GameObject* panel = ui().aboutUI;
    // The 0.2 s wait comes first and 0.2 s of growth follows, 0.4 s in all. The size is 0 after 5
    // frames, between 0 and 1 after 8, and 1 after 15.
    ui().GoIn(panel, 0.2f, 0.2f);
    EXPECT_TRUE(Shown(panel));
    EXPECT_FLOAT_EQ(Scale(panel), 0.0f);
    runner.Step(5);  // the delay
    EXPECT_FLOAT_EQ(Scale(panel), 0.0f);
    runner.Step(3);
    EXPECT_GT(Scale(panel), 0.0f);
    EXPECT_LT(Scale(panel), 1.0f);
    runner.Step(7);
    EXPECT_FLOAT_EQ(Scale(panel), 1.0f);

    ui().GoOut(panel, 0.2f, 0);
    runner.Step(10);
    EXPECT_FALSE(Shown(panel));
    EXPECT_FLOAT_EQ(Scale(panel), 0.0f);

    // The panel was left hidden at zero size just above, so the full size below has to come from
    // this GoIn and not from an earlier one.
    runner.engine().time().timeScale = 0;
    ui().GoIn(panel, 0, 0);
    runner.Step(2);
    EXPECT_FLOAT_EQ(Scale(panel), 1.0f) << "no delay, no duration: full size at once, even paused";
    runner.engine().time().timeScale = 1;
}

TEST_F(ScreensTest, ScoreLabelsInDigitsOrGeezNumerals) {
    StartGame();
    score().Score = 1234;
    runner.Step(1);
    EXPECT_EQ(ui().score->text(), "1234");
    runner.prefs().SetInt("_language_index", 1);
    runner.Step(1);
    // 1234 is split into 12 and 34 around the hundred sign: ፲፪, ፻, ፴፬.
    EXPECT_EQ(ui().score->text(), "፲፪፻፴፬");
    runner.prefs().SetInt("_language_index", 2);
    // The score changes together with the language, so the old text for 1234 proves that the label
    // was not written again.
    score().Score = 5;
    runner.Step(1);
    EXPECT_EQ(ui().score->text(), "፲፪፻፴፬") << "any other language leaves the labels";
}

TEST_F(ScreensTest, SwitchButtonsFollowTheStoredSwitches) {
    ui().OpenSetting();
    runner.Step(15);
    EXPECT_TRUE(Shown(ui().soundOnBtn));
    EXPECT_FALSE(Shown(ui().soundOffBtn));
    Click("Effects On");
    runner.Step(1);
    EXPECT_FALSE(Shown(ui().soundOnBtn));
    EXPECT_TRUE(Shown(ui().soundOffBtn));
    // The fallback is 1, so a click that stored nothing would fail here.
    EXPECT_EQ(runner.prefs().GetInt("SoundPreference", 1), 0);
}

// Ge'ez numerals have no zero: a new game in Amharic shows the digit 0, not a blank.
TEST_F(ScreensTest, AmharicShowsZeroAsTheDigit) {
    // Set before the game starts, so the first score label is already written for Amharic.
    runner.prefs().SetInt("_language_index", 1);
    StartGame();
    runner.Step(1);
    EXPECT_EQ(ui().score->text(), "0");
    EXPECT_EQ(ui().bestScore->text(), "0");
    score().Score = 10;
    runner.Step(1);
    EXPECT_EQ(ui().score->text(), "፲");
    // The same rule without a scene: the first argument is the score, the second the language
    // index, and zero gives the digit in both languages.
    EXPECT_EQ(UIManager::ScoreText(0, 0), "0");
    EXPECT_EQ(UIManager::ScoreText(0, 1), "0");
    EXPECT_EQ(UIManager::ScoreText(2048, 1), "፳፻፵፰");
}

// The bar under the score grows to the length of the one under the best.
TEST_F(ScreensTest, ScoreBarShowsTheShareOfTheBest) {
    struct Case {
        int score;
        int best;
        float share;
    };
    StartGame();
    // A best of 0 gives an empty bar instead of a division by zero, 25 of 100 gives a quarter, and
    // 300 of 100 stops at full length.
    for (const Case c : {Case{0, 0, 0}, Case{0, 100, 0}, Case{25, 100, 0.25f}, Case{100, 100, 1},
                         Case{300, 100, 1}}) {
        // Both values are written directly, which lets the score stand above the best, as in the
        // last case.
        score().Score = c.score;
        score().HighScore = c.best;
        runner.Step(1);
        EXPECT_FLOAT_EQ(ui().scoreBar->localScale().x, c.share) << c.score << " of " << c.best;
    }
}

}  // namespace
}  // namespace scenarios
