// The first-sight card and the reading page in the real scene: a new sign on a landed tile is
// read once, clear of the board and of every click; the page shows what was read and holds
// the switch that turns the cards off.

#include <string>

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/numerals/NumeralSigns.h"
#include "game/screens/FirstSightCard.h"
#include "game/screens/PausedTileReader.h"
#include "game/screens/PlayHold.h"
#include "game/screens/ReadingPage.h"
#include "game/screens/UIManager.h"
#include "game/services/ReadingProgress.h"
#include "services/desktop/StoredReadingProgress.h"
#include "tests/InstallServices.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using game::FirstSightCard;
using game::NumeralSigns;
using game::ReadingProgress;

class ReadingScreensTest : public GameFixture {
  protected:
    ReadingScreensTest() {
        progress_.OpenInMemory();
        test_services::Install(runner.engine(), progress_);
    }

    // Whether the object of that name shows (Find sees only the ones that do).
    bool Shown(std::string_view name) {
        for (const auto& object : scene().objects()) {
            if (object->name() == name) {
                return object->activeInHierarchy();
            }
        }
        ADD_FAILURE() << "no " << name;
        return false;
    }
    FirstSightCard& card() { return *scene().FindObjectOfType<FirstSightCard>(); }
    std::string TextOf(const char* name) {
        return std::string(scene().Find(name)->GetComponent<engine::Text>()->text());
    }
    // Every sign met but ፻ and ፳, then 128 on the board: only it has a sign to read.
    void Only128IsNew() {
        for (const std::int32_t sign : NumeralSigns::Values()) {
            if (sign != 100 && sign != 20) {
                progress_.Meet(sign);
            }
        }
        StartGame();
        LayOut({{5, 0, 128}});
    }
    // Runs until the next tile enters (the falling one has landed), and one frame more.
    void UntilNextTile() {
        const auto spawn = board().spawnCount();
        for (int i = 0; i < 100 * kFallFrames && board().spawnCount() == spawn; ++i) {
            runner.Step();
        }
        ASSERT_NE(board().spawnCount(), spawn) << "no tile landed";
        runner.Step();
    }

    engine::Log log_;
    game::StoredReadingProgress progress_{log_};
};

TEST_F(ReadingScreensTest, ANewSignIsReadOnceBelowTheBoardAndTakesNoClick) {
    Only128IsNew();
    UntilNextTile();
    ASSERT_TRUE(card().showing());
    EXPECT_EQ(card().value(), 128);
    EXPECT_EQ(TextOf("First Sight Reading"), "፻፳፰ = ፻ 100 + ፳ 20 + ፰ 8 = 128");
    EXPECT_EQ(TextOf("First Sight Words"), "One Hundred Twenty Eight");
    EXPECT_TRUE(progress_.Row(100).met);
    EXPECT_TRUE(progress_.Row(20).met);
    EXPECT_EQ(progress_.Row(100).seen, 1);
    for (const char* part : {"First Sight Card", "First Sight Tie"}) {
        EXPECT_FALSE(scene().Find(part)->GetComponent<engine::Image>()->raycastTarget) << part;
    }
    const auto& tie = *scene().Find("First Sight Tie")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(tie.anchoredPosition.x, FirstSightCard::TieX(0));
    EXPECT_FLOAT_EQ(tie.anchoredPosition.y + tie.sizeDelta.y, FirstSightCard::kCardTop);
    EXPECT_EQ(manager().gameState(), game::GameState::Playing) << "time goes on";
    // A window that sleeps while nothing is due (here: paused) still wakes to take it away.
    runner.engine().time().timeScale = 0;
    runner.Step();
    EXPECT_LE(runner.engine().NextDeadline(),
              runner.engine().time().realtimeSinceStartup + FirstSightCard::kShowSeconds);
    runner.engine().time().timeScale = 1;

    runner.Step(static_cast<int>(FirstSightCard::kShowSeconds * 30) + 2);
    EXPECT_FALSE(card().showing()) << "gone after a few seconds";
    UntilNextTile();
    EXPECT_FALSE(card().showing()) << "each sign is read once";
}

// A player who looks away as the card comes still gets to read it: its seconds wait while the
// window is away and through the count-in after, then run out as usual.
TEST_F(ReadingScreensTest, TheCardWaitsWhileTheWindowIsAway) {
    constexpr int kFps = 30;
    Only128IsNew();
    for (int i = 0; i < kFps && !card().showing(); ++i) {
        runner.Step();
    }
    ASSERT_TRUE(card().showing());
    runner.Step(kFps);  // a second of it seen
    runner.engine().appStateChanged().Raise(engine::AppState::Background);
    runner.Step(10 * kFps);
    EXPECT_TRUE(card().showing()) << "gone while the window was away";
    runner.engine().appStateChanged().Raise(engine::AppState::Foreground);
    runner.Step(static_cast<int>(game::PlayHold::kCountFrom * game::PlayHold::kStepSeconds * kFps));
    EXPECT_TRUE(card().showing()) << "gone during the count-in";
    runner.Step(static_cast<int>((FirstSightCard::kShowSeconds - 1) * kFps) - kFps / 5);
    EXPECT_TRUE(card().showing()) << "cut short";
    runner.Step(kFps / 2);
    EXPECT_FALSE(card().showing()) << "its seconds ran out in view";
}

TEST_F(ReadingScreensTest, TheSwitchOnTheReadingPageTurnsTheCardsOff) {
    progress_.Answered(325, 100, true);
    progress_.Answered(47, 7, false);
    Click("Progress Button");
    runner.Step();
    ASSERT_TRUE(Shown("Progress Panel"));
    EXPECT_EQ(TextOf("Progress Row 18 0"), "፻ = 100");
    EXPECT_EQ(TextOf("Progress Row 18 1"), "1");  // right
    EXPECT_EQ(TextOf("Progress Row 6 2"), "1");   // ፯ wrong
    EXPECT_EQ(TextOf("Progress Row 6 3"), "1");   // ፯ in box 1
    EXPECT_EQ(TextOf("Progress Largest"), "Largest read right: ፫፻፳፭ = 325");
    EXPECT_EQ(TextOf("Progress Cards Button Label"), "New-sign cards: On");

    Click("Progress Cards Button");
    runner.Step();
    EXPECT_EQ(runner.prefs().GetInt(FirstSightCard::kOffKey, 0), 1);
    EXPECT_EQ(TextOf("Progress Cards Button Label"), "New-sign cards: Off");
    runner.input().PressKey(engine::Key::Back);
    runner.Step();
    EXPECT_FALSE(Shown("Progress Panel")) << "Escape closes it";
    EXPECT_FALSE(Shown("Exit Panel")) << "and nothing else";

    Only128IsNew();
    UntilNextTile();
    EXPECT_FALSE(card().showing());
    EXPECT_FALSE(progress_.Row(100).met) << "a sign not shown is still to meet";
}

// The settings open the page and take it back when it closes, as they do the info and about
// panels; their switch and the page's are the one stored setting, each showing what the other
// set.
TEST_F(ReadingScreensTest, TheSettingsOpenThePageAndHoldTheSameSwitch) {
    auto& ui = *scene().FindObjectOfType<game::UIManager>();
    ui.OpenSetting();
    runner.Step(15);
    ASSERT_TRUE(Shown("First Sight On"));
    EXPECT_FALSE(Shown("First Sight Off"));
    Click("First Sight On");
    runner.Step();
    EXPECT_FALSE(FirstSightCard::CardsOn(runner.prefs()));
    EXPECT_TRUE(Shown("First Sight Off")) << "the switch shows what it set";

    Click("Settings Reading Button");
    runner.Step(15);
    EXPECT_TRUE(Shown("Progress Panel"));
    EXPECT_FALSE(Shown("Settings Panel")) << "the settings made way for it";
    EXPECT_EQ(TextOf("Progress Cards Button Label"), "New-sign cards: Off");
    Click("Progress Cards Button");
    runner.Step();
    EXPECT_TRUE(FirstSightCard::CardsOn(runner.prefs()));

    runner.input().PressKey(engine::Key::Enter);  // the page's Close, not the start screen's Play
    runner.Step(15);
    EXPECT_FALSE(Shown("Progress Panel"));
    EXPECT_TRUE(Shown("Settings Panel")) << "closing goes back to the settings";
    EXPECT_TRUE(Shown("First Sight On")) << "showing what the page set";
    EXPECT_EQ(manager().gameState(), game::GameState::Prepare);

    // Opened from the start screen, it closes back to the start screen.
    ui.CloseSetting();
    runner.Step(15);
    Click("Progress Button");
    runner.Step();
    runner.input().PressKey(engine::Key::Back);
    runner.Step(15);
    EXPECT_FALSE(Shown("Progress Panel"));
    EXPECT_FALSE(Shown("Settings Panel"));
}

// While paused: a press on a tile in view reads it, one under the pause panel is the panel's,
// and Left and Right step through the tiles; the game stays paused and the board as it was.
TEST_F(ReadingScreensTest, APausedTileIsReadWhenPickedByPressOrKeys) {
    StartGame();
    LayOut({{5, 0, 128}, {3, 0, 2048}, {5, 4, 64}});
    runner.Step();
    auto& ui = *scene().FindObjectOfType<game::UIManager>();
    ui.Pause();
    runner.Step(2);
    const auto press = [this](int row, int col) {
        runner.input().Press(
            {game::BoardLayout::CellCenterX(col), game::BoardLayout::CellCenterY(row)});
        runner.Step();
        runner.input().Release();
        runner.Step();
    };
    press(5, 0);
    ASSERT_TRUE(card().showing());
    EXPECT_EQ(card().value(), 128);
    press(3, 0);  // under the pause panel, beside its switches
    EXPECT_EQ(card().value(), 128);
    runner.input().PressKey(engine::Key::Right);
    runner.Step();
    EXPECT_EQ(card().value(), 2048) << "the first tile in reading order";
    runner.input().PressKey(engine::Key::Right);
    runner.Step();
    EXPECT_EQ(card().value(), 128);
    runner.input().PressKey(engine::Key::Left);
    runner.Step();
    EXPECT_EQ(card().value(), 2048);
    EXPECT_EQ(runner.engine().time().timeScale, 0.0f);
    EXPECT_TRUE(Shown("Pause Panel"));
    EXPECT_EQ(board().Cell(5, 0), 128);
}

TEST(PausedTileReaderTest, APointIsACellOnlyInsideOne) {
    using game::BoardLayout;
    using game::PausedTileReader;
    EXPECT_EQ(PausedTileReader::CellAt({BoardLayout::CellCenterX(0), BoardLayout::CellCenterY(0)}),
              0);
    EXPECT_EQ(PausedTileReader::CellAt({BoardLayout::CellCenterX(4), BoardLayout::CellCenterY(5)}),
              34);
    const float gapX = BoardLayout::CellCenterX(1) + BoardLayout::kCell / 2 + BoardLayout::kGap / 2;
    EXPECT_EQ(PausedTileReader::CellAt({gapX, BoardLayout::CellCenterY(1)}), -1);
    EXPECT_EQ(PausedTileReader::CellAt({10, BoardLayout::CellCenterY(1)}), -1);
    EXPECT_EQ(PausedTileReader::CellAt({BoardLayout::CellCenterX(2), 500}), -1);
    EXPECT_EQ(PausedTileReader::CellAt({BoardLayout::CellCenterX(2), 1700}), -1);
}

TEST_F(ReadingScreensTest, TheGameOverScreenReadsTheLargestTile) {
    StartGame();
    LayOut({{5, 0, 64}, {5, 1, 2048}, {4, 1, 16}});
    scene().FindObjectOfType<game::UIManager>()->EndGame();
    runner.Step(60);  // the game-over screen comes after a moment
    ASSERT_EQ(manager().gameState(), game::GameState::GameOver);
    ASSERT_TRUE(Shown("Game Over Reading"));
    EXPECT_EQ(TextOf("Game Over Reading Line"), "፳፻፵፰ = ፳ 20 × ፻ 100 + ፵ 40 + ፰ 8 = 2048");
    EXPECT_EQ(TextOf("Game Over Reading Words"), "Two Thousand Forty Eight");
    Click("Restart Button");
    runner.Step(30);
    EXPECT_FALSE(Shown("Game Over Reading")) << "gone with the game-over screen";
}

}  // namespace
}  // namespace scenarios
