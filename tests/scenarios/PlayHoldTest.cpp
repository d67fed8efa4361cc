// Game time stops while the player cannot see or steer the board — a lesson card over it, the
// window away — and a count-in comes before play goes on; the player's pause and the rating
// prompt keep their own say over the time scale through all of it.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/motion/MotionPreference.h"
#include "game/numerals/GeezConverter.h"
#include "game/screens/GameMultiLang.h"
#include "game/screens/PlayHold.h"
#include "tests/scenarios/AdsGameFixture.h"

namespace scenarios {
namespace {

using engine::AppState;
using game::PlayHold;

// Frames the count-in lasts, and well past it.
constexpr int kCountInFrames = static_cast<int>(PlayHold::kCountFrom * PlayHold::kStepSeconds * 30);
// Long enough hidden for several tiles to land if the game ran on.
constexpr int kHiddenFrames = 240;

// Everything the board shows: its cells and where the falling tile is.
struct Picture {
    std::vector<int> cells;
    int row = 0;
    int col = 0;
    bool operator==(const Picture&) const = default;
};

// The checks, over either fixture: with or without the lesson-card network.
template <class Base>
class HoldFixture : public Base {
  public:
    Picture Look() {
        Picture p;
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                p.cells.push_back(this->board().Cell(r, c));
            }
        }
        p.row = this->board().isRow;
        p.col = this->board().isCol;
        return p;
    }
    PlayHold& Hold() { return *this->scene().template FindObjectOfType<PlayHold>(); }
    game::UIManager& Ui() { return *this->scene().template FindObjectOfType<game::UIManager>(); }
    bool Held() { return this->runner.engine().time().held(); }

    // Hides the board, checks that nothing moves while it is hidden (keys under it steer
    // nothing), brings it back, checks that the count-in keeps it still and shows 3, 2, 1, and
    // that the game runs again after it.
    void ExpectHeldThenCountedIn(const std::function<void()>& hide,
                                 const std::function<bool()>& hidden,
                                 const std::function<void()>& reveal,
                                 int hiddenFrames = kHiddenFrames) {
        hide();
        ASSERT_TRUE(hidden());
        const Picture before = Look();
        for (int frame = 0; frame < hiddenFrames; ++frame) {
            if (frame == 10) {
                this->runner.input().PressKey(engine::Key::Right);
            }
            this->runner.Step();
            ASSERT_EQ(Look(), before) << "the board moved while hidden, frame " << frame;
        }
        ASSERT_TRUE(hidden());
        reveal();
        this->runner.Step();
        ASSERT_FALSE(hidden());
        std::vector<int> numbers;
        for (int frame = 0; frame < kCountInFrames + 5 && Hold().counting() > 0; ++frame) {
            if (numbers.empty() || numbers.back() != Hold().counting()) {
                numbers.push_back(Hold().counting());
            }
            ASSERT_EQ(Look(), before) << "the board moved during the count-in";
            // The count runs on frames: a window that sleeps when nothing is due keeps them
            // coming while it shows.
            ASSERT_LE(this->runner.engine().NextDeadline(),
                      this->runner.engine().time().realtimeSinceStartup)
                << "the count-in would stall in a sleeping window";
            this->runner.Step();
        }
        EXPECT_EQ(numbers, (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(Hold().counting(), 0);
        EXPECT_FALSE(Held());
        this->runner.Step(2 * GameFixture::kFallFrames);
        EXPECT_NE(Look(), before) << "the game runs again after the count-in";
    }
};

// The window going away and coming back, with no ad network (so no card on the way back).
class AwayTest : public HoldFixture<GameFixture> {
  public:
    void Raise(AppState state) { runner.engine().appStateChanged().Raise(state); }
    bool Away() const { return away_; }
    void Go(bool away) {
        away_ = away;
        Raise(away ? AppState::Background : AppState::Foreground);
    }

  private:
    bool away_ = false;
};

TEST_F(AwayTest, NothingMovesWhileTheWindowIsAwayAndACountInBringsPlayBack) {
    StartGame();
    runner.Step(20);
    ExpectHeldThenCountedIn([this] { Go(true); }, [this] { return Away(); }, [this] { Go(false); });
}

TEST_F(AwayTest, AwayAndBackWithoutAGameOnHasNoCountIn) {
    for (const bool over : {false, true}) {
        if (over) {
            StartGame();
            manager().GameOver();
            runner.Step(40);
        }
        Go(true);
        runner.Step(5);
        EXPECT_TRUE(Held());
        Go(false);
        runner.Step();
        EXPECT_EQ(Hold().counting(), 0) << (over ? "game over" : "start screen");
        EXPECT_FALSE(Held());
    }
}

// Paused, then away and back: the pause stays as the player left it, with no count-in; Resume
// runs the game at once, as it always has.
TEST_F(AwayTest, APausedGameStaysPausedAndResumesAtOnce) {
    StartGame();
    runner.Step(20);
    Ui().Pause();
    runner.Step();
    Go(true);
    runner.Step(30);
    Go(false);
    runner.Step(30);
    EXPECT_EQ(runner.engine().time().timeScale, 0);
    EXPECT_EQ(Hold().counting(), 0);
    EXPECT_TRUE(scene().Find("Pause Panel") != nullptr);
    const Picture before = Look();
    Ui().Unpause();
    runner.Step(2 * kFallFrames);
    EXPECT_NE(Look(), before);
}

TEST_F(AwayTest, APauseDuringTheCountInEndsIt) {
    StartGame();
    runner.Step(20);
    Go(true);
    runner.Step(5);
    Go(false);
    runner.Step(5);
    ASSERT_GT(Hold().counting(), 0);
    Ui().Pause();
    runner.Step();
    EXPECT_EQ(Hold().counting(), 0);
    EXPECT_FALSE(scene().Find("Count In") != nullptr) << "the count-in is gone from the screen";
    Ui().Unpause();
    runner.Step();
    EXPECT_FALSE(Held()) << "Resume is the player's own go";
}

// Away again in the middle of the count-in: it stops, and starts from 3 once the window is back.
TEST_F(AwayTest, GoingAwayDuringTheCountInStartsItAgain) {
    StartGame();
    runner.Step(20);
    Go(true);
    runner.Step();
    Go(false);
    runner.Step(static_cast<int>(PlayHold::kStepSeconds * 30) + 2);
    ASSERT_EQ(Hold().counting(), 2);
    Go(true);
    runner.Step();
    EXPECT_EQ(Hold().counting(), 0);
    EXPECT_TRUE(Held());
    Go(false);
    runner.Step();
    EXPECT_EQ(Hold().counting(), 3);
}

// The count-in never covers the falling tile's column or its neighbours.
class CountInPlaceTest : public AwayTest, public ::testing::WithParamInterface<int> {};

TEST_P(CountInPlaceTest, ItStandsAwayFromTheFallingTile) {
    const int col = GetParam();
    StartGame();
    runner.Step(2);
    PlaceFalling(1, col, 2);
    Go(true);
    runner.Step();
    Go(false);
    ASSERT_GT(Hold().counting(), 0);
    engine::LayoutScene(scene(),
                        {0, 0, game::BoardLayout::kCanvasWidth, game::BoardLayout::kCanvasHeight});
    const engine::Rect plate =
        scene().Find("Count In")->GetComponent<engine::RectTransform>()->rect();
    for (int near = std::max(0, col - 1); near <= std::min(5, col + 1); ++near) {
        const float left = game::BoardLayout::CellCenterX(near) - game::BoardLayout::kCell / 2;
        const float right = left + game::BoardLayout::kCell;
        EXPECT_TRUE(plate.x >= right || plate.x + plate.width <= left)
            << "the plate covers column " << near << " beside the tile in column " << col;
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, CountInPlaceTest, ::testing::Range(0, 6));

// Amharic counts in Ge'ez numerals; the numbers pop gently, or stand still with reduced motion.
struct CountInLook {
    const char* name;
    int language;
    bool reduced;
};

class CountInLookTest : public AwayTest, public ::testing::WithParamInterface<CountInLook> {};

TEST_P(CountInLookTest, ItShowsTheNumberInTheLanguageAndPopsOnlyWithMotion) {
    const CountInLook& c = GetParam();
    runner.prefs().SetInt(game::GameMultiLang::kLanguageIndexPref, c.language);
    if (c.reduced) {
        game::MotionPreference::StoreReduced(runner.prefs());
    }
    StartGame();
    runner.Step(5);
    Go(true);
    runner.Step();
    Go(false);
    ASSERT_NE(scene().Find("Count In"), nullptr) << "shown the moment the window is back";
    const auto* number = scene().Find("Count In Number")->GetComponent<engine::Text>();
    EXPECT_EQ(number->text(), c.language == 1 ? game::GeezConverter::ToNumber(3) : "3");
    const auto* plate = scene().Find("Count In")->GetComponent<engine::RectTransform>();
    if (c.reduced) {
        EXPECT_FLOAT_EQ(plate->localScale().x, 1.0f);
    } else {
        EXPECT_LT(plate->localScale().x, 1.0f);
    }
    runner.Step(8);
    EXPECT_FLOAT_EQ(plate->localScale().x, 1.0f);
    EXPECT_EQ(scene().Find("Count In Caption")->GetComponent<engine::Text>()->text(),
              game::GameMultiLang::GetTraduction("COUNT_IN").value_or("?"));
}

INSTANTIATE_TEST_SUITE_P(Looks, CountInLookTest,
                         ::testing::Values(CountInLook{"English", 0, false},
                                           CountInLook{"Amharic", 1, false},
                                           CountInLook{"EnglishReduced", 0, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The cards: the welcome-back card, and the quiz that follows "Later" on the rating prompt in
// a running game (the prompt comes at a restart too, and the game starts under it).
class CardHoldTest : public HoldFixture<AdsGameFixture> {
  protected:
    bool Covered() { return game::AdCardPresenter::Covering(this->runner.engine()); }
    void Away() {
        runner.engine().appStateChanged().Raise(AppState::Background);
        runner.Step();
        runner.engine().appStateChanged().Raise(AppState::Foreground);
        runner.Step(2);
    }
    // A restart that brings the rating prompt up over the new game.
    void RestartIntoTheRatingPrompt() {
        runner.prefs().SetInt("GamePlayed", ui().showRateDelay);
        ui().RestartGame();
        runner.Step(5);
        ASSERT_TRUE(Shows("Rate Panel"));
        ASSERT_EQ(manager().gameState(), game::GameState::Playing);
        ASSERT_EQ(runner.engine().time().timeScale, 0);
    }
};

TEST_F(CardHoldTest, NothingMovesUnderTheWelcomeBackCard) {
    StartGame();
    runner.Step(20);
    ExpectHeldThenCountedIn(
        [this] {
            Away();
            ASSERT_EQ(house.card().kind, game::HouseAdNetwork::CardKind::Welcome);
        },
        [this] { return Covered(); }, [this] { Click("Ad Card Close Button"); },
        // Less than the card stays by itself (welcomeSeconds of real time).
        120);
}

TEST_F(CardHoldTest, NothingMovesUnderTheQuizThatFollowsLater) {
    StartGame();
    RestartIntoTheRatingPrompt();
    ExpectHeldThenCountedIn(
        [this] {
            Click("Later Button");
            runner.Step(2);
            ASSERT_EQ(house.card().kind, game::HouseAdNetwork::CardKind::Quiz);
            EXPECT_EQ(runner.engine().time().timeScale, 1) << "Later gives the time scale back";
        },
        [this] { return Covered(); }, [this] { runner.input().PressBack(); });
}

// The prompt stops time by its scale; a welcome card over it comes and goes without giving the
// time back, and Later still does.
TEST_F(CardHoldTest, TheRatingPromptKeepsTimeStoppedThroughACard) {
    StartGame();
    RestartIntoTheRatingPrompt();
    Away();
    ASSERT_TRUE(Covered());
    Click("Ad Card Close Button");
    runner.Step(kCountInFrames + 10);
    EXPECT_EQ(runner.engine().time().timeScale, 0);
    EXPECT_EQ(Hold().counting(), 0) << "no count-in into a stopped game";
    EXPECT_TRUE(Shows("Rate Panel"));
    const Picture before = Look();
    runner.Step(2 * kFallFrames);
    EXPECT_EQ(Look(), before);
    Click("Later Button");  // the quiz is inside its cap no more than the welcome card was
    runner.Step(2);
    EXPECT_EQ(runner.engine().time().timeScale, 1);
}

// Escape pressed in the frame the game-over screen brings its quiz card up (the card comes
// after the screens have read their keys): by the end of the frame the card covers the screen,
// so the exit dialog does not open under it; the next Escape closes the card alone, and only a
// third asks to quit.
TEST_F(CardHoldTest, TheExitDialogNeverOpensOverACard) {
    StartGame();
    runner.Step(5);
    const engine::Time& time = runner.engine().time();
    const double due = time.time + 1.0;  // the game-over screen follows a second later
    manager().GameOver();
    while (time.time + 1.0 / 30 < due - 1e-9) {
        runner.Step();
    }
    ASSERT_FALSE(Covered());
    runner.input().PressBack();
    runner.Step();
    ASSERT_TRUE(Covered()) << "the card came up in the frame of the Escape";
    runner.Step(20);  // longer than the dialog takes to grow in
    EXPECT_FALSE(Shows("Exit Panel"));
    runner.input().PressBack();
    runner.Step(10);
    EXPECT_FALSE(Covered());
    EXPECT_FALSE(Shows("Exit Panel")) << "one Escape closed the card and asked to quit";
    runner.input().PressBack();
    runner.Step();
    EXPECT_TRUE(Shows("Exit Panel"));
}

// The player comes back and presses Escape at once: the welcome card that comes up in that
// frame takes the key and goes, and the exit dialog does not open as well.
TEST_F(CardHoldTest, OneEscapeNeverClosesACardAndAsksToQuit) {
    StartGame();
    runner.Step(10);  // the game screen is up
    runner.engine().appStateChanged().Raise(AppState::Background);
    runner.Step();
    runner.engine().appStateChanged().Raise(AppState::Foreground);
    runner.input().PressBack();
    runner.Step();
    EXPECT_TRUE(runner.log().Contains("App open ad opened."));
    EXPECT_FALSE(Covered());
    runner.Step(20);  // longer than the dialog takes to grow in
    EXPECT_FALSE(Shows("Exit Panel"));
}

// The quiz takes keys: 1 to 3 answer it, the arrows pick and Enter answers the one picked; none
// of it reaches the game-over screen under the card.
struct QuizKeys {
    const char* name;
    std::vector<engine::Key> keys;  // one a frame
    int answer;
};

class QuizKeysTest : public AdsGameFixture, public ::testing::WithParamInterface<QuizKeys> {};

TEST_P(QuizKeysTest, KeysAnswerTheQuiz) {
    EndWithQuiz();
    for (const engine::Key key : GetParam().keys) {
        EXPECT_EQ(house.card().answered, -1) << "answered before the last key";
        runner.input().PressKey(key);
        runner.Step();
    }
    EXPECT_EQ(house.card().answered, GetParam().answer);
    EXPECT_TRUE(game::AdCardPresenter::Covering(runner.engine())) << "it shows its reading first";
    EXPECT_EQ(manager().gameState(), game::GameState::GameOver) << "Restart was not pressed";
    EXPECT_FALSE(Shows("Exit Panel"));
    runner.input().PressKey(engine::Key::Enter);
    runner.Step();
    EXPECT_FALSE(game::AdCardPresenter::Covering(runner.engine()))
        << "Enter goes on once it is answered";
}

using K = engine::Key;
INSTANTIATE_TEST_SUITE_P(
    Keys, QuizKeysTest,
    ::testing::Values(QuizKeys{"One", {K::One}, 0}, QuizKeys{"Two", {K::Two}, 1},
                      QuizKeys{"Three", {K::Three}, 2},
                      QuizKeys{"RightPicksTheFirst", {K::Right, K::Enter}, 0},
                      QuizKeys{"LeftPicksTheLast", {K::Left, K::Enter}, 2},
                      QuizKeys{"RightRight", {K::Right, K::Right, K::Enter}, 1},
                      QuizKeys{"RoundTheEnd", {K::Left, K::Right, K::Right, K::Enter}, 1},
                      QuizKeys{"LettersToo", {K::D, K::D, K::A, K::Enter}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// The pick shows by a ring round its answer, and only until the quiz is answered.
TEST_F(CardHoldTest, TheRingFollowsThePick) {
    EndWithQuiz();
    EXPECT_FALSE(Shows("Quiz Pick"));
    const auto y = [this](const char* name) {
        return scene().Find(name)->GetComponent<engine::RectTransform>()->anchoredPosition.y;
    };
    for (const int presses : {1, 2}) {
        runner.input().PressKey(engine::Key::Right);
        runner.Step();
        ASSERT_TRUE(Shows("Quiz Pick"));
        const std::string answer = "Quiz Answer " + std::to_string(presses - 1);
        EXPECT_FLOAT_EQ(y("Quiz Pick"), y(answer.c_str()) - game::AdCardPresenter::kPickMargin);
    }
    runner.input().PressKey(engine::Key::Enter);
    runner.Step();
    EXPECT_EQ(house.card().answered, 1);
    EXPECT_FALSE(Shows("Quiz Pick"));
}

}  // namespace
}  // namespace scenarios
