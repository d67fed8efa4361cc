// The lesson banner and the ad cards in the real game scene: where the banner sits on every
// screen, the quiz card of the game-over screen, Escape, the banner's lesson, reloads, and the
// app-open card when the window comes back.

#include <functional>
#include <string>

#include "engine/ui/Layout.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/motion/MotionPreference.h"
#include "game/numerals/GeezConverter.h"
#include "game/screens/GameMultiLang.h"
#include "game/services/NumeralLesson.h"
#include "tests/scenarios/AdsGameFixture.h"

namespace scenarios {
namespace {

using game::BoardLayout;

// One case of the strip test: `show` drives a freshly set up game to one screen, and `name` ends
// up in the test's name, so it has to be unique and made of letters, digits or underscores only.
struct Screen {
    const char* name;
    std::function<void(AdsGameFixture&, game::UIManager&)> show;
};

// Play and End are public because the lambdas in kScreens are not members of the fixture and reach
// the running test only through a reference to it.
class BannerStripTest : public AdsGameFixture, public ::testing::WithParamInterface<Screen> {
  public:
    void Play() { StartGame(); }
    void End() { manager().GameOver(); }
};

// The lambdas receive the base fixture, and those that need Play or End cast it down to
// BannerStripTest. The cast holds because the strip test passes `*this`; a test on another fixture
// must not reuse these cases.
const Screen kScreens[] = {
    {"Start", [](AdsGameFixture&, game::UIManager&) {}},
    {"Game", [](AdsGameFixture& f, game::UIManager&) { static_cast<BannerStripTest&>(f).Play(); }},
    {"GameOverWithQuiz",
     [](AdsGameFixture& f, game::UIManager&) {
         auto& t = static_cast<BannerStripTest&>(f);
         t.Play();
         t.End();
     }},
    {"Pause",
     [](AdsGameFixture& f, game::UIManager& ui) {
         static_cast<BannerStripTest&>(f).Play();
         ui.Pause();
     }},
    {"Settings", [](AdsGameFixture&, game::UIManager& ui) { ui.OpenSetting(); }},
    {"Info", [](AdsGameFixture&, game::UIManager& ui) { ui.OpenInfo(); }},
    {"About", [](AdsGameFixture&, game::UIManager& ui) { ui.OpenAbout(); }},
    {"Exit", [](AdsGameFixture&, game::UIManager& ui) { ui.OpenExit(); }},
    {"Rate", [](AdsGameFixture&, game::UIManager& ui) { ui.ratePanel->SetActive(true); }},
    {"Reading", [](AdsGameFixture&, game::UIManager& ui) { ui.OpenReading(); }},
};

// Nothing but the banner reaches into the strip along the bottom edge: no control, no panel's
// plate, no part of the board, on any screen.
TEST_P(BannerStripTest, NothingElseMeetsTheStrip) {
    GetParam().show(*this, ui());
    // At the runner's thirty frames a second this is one and a half seconds, time for a panel to
    // open before anything is measured.
    runner.Step(45);
    // Lays the scene out at the canvas's own size, so the rectangles read below are current and in
    // the same units as the BoardLayout constants.
    engine::LayoutScene(scene(), {0, 0, BoardLayout::kCanvasWidth, BoardLayout::kCanvasHeight});

    const engine::GameObject* banner = scene().Find("Lesson Banner");
    ASSERT_NE(banner, nullptr) << "the banner shows on every screen";
    const engine::Rect strip = banner->GetComponent<engine::RectTransform>()->rect();
    EXPECT_FLOAT_EQ(strip.y, BoardLayout::kBannerTop);
    EXPECT_FLOAT_EQ(strip.y + strip.height, BoardLayout::kCanvasHeight);
    EXPECT_FLOAT_EQ(strip.width, BoardLayout::kCanvasWidth);

    int checked = 0;
    for (const engine::Image* image : scene().FindObjectsOfType<engine::Image>()) {
        const engine::GameObject& object = image->gameObject();
        // An image is measured if it is a button, takes pointer hits, or is the board. The board
        // is let in by name, so it is measured even if it is neither of the other two.
        const bool control = object.GetComponent<engine::Button>() != nullptr;
        if (!control && !image->raycastTarget && object.name() != "Board") {
            continue;  // the canvas's own background and decorations
        }
        if (&object == banner || object.name() == "Canvas") {
            continue;
        }
        // Climbs the parents until it meets the banner or runs out. Parts of the banner, at
        // whatever depth, lie in the strip by right and are left out.
        const engine::GameObject* up = object.parent();
        while (up != nullptr && up != banner) {
            up = up->parent();
        }
        if (up == banner) {
            continue;
        }
        const engine::Rect r = object.GetComponent<engine::RectTransform>()->rect();
        // Counts only the images that got past the filters, for the check after the loop.
        ++checked;
        // Y grows downwards, so y plus height is the bottom edge. It may pass the top of the strip
        // by half a unit, which leaves room for rounding in the layout.
        EXPECT_LE(r.y + r.height, BoardLayout::kBannerTop + 0.5f)
            << object.name() << " reaches into the banner's strip on the " << GetParam().name
            << " screen";
    }
    // Without this the test would pass with nothing measured, for example if the filters above
    // came to skip every image.
    EXPECT_GE(checked, 2) << "at least the board and one control";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, BannerStripTest, ::testing::ValuesIn(kScreens),
                         [](const auto& p) { return std::string(p.param.name); });

class AdCardsTest : public AdsGameFixture {};

TEST_F(AdCardsTest, TheGameOverScreenAsksAQuizAndARightAnswerShowsTheReading) {
    EndWithQuiz();
    // A copy, taken before the click, so the heading, the choices and the reading are all compared
    // with the quiz as it was asked.
    const game::NumeralLesson::Quiz quiz = house.card().quiz;
    const std::string numeral = game::GeezConverter::ToNumber(quiz.value);
    EXPECT_EQ(scene().Find("Ad Card Heading")->GetComponent<engine::Text>()->text(),
              "Which is " + numeral + "?");
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Quiz Answer " + std::to_string(i) + " Label";
        EXPECT_EQ(scene().Find(name.c_str())->GetComponent<engine::Text>()->text(),
                  std::to_string(quiz.choices[static_cast<std::size_t>(i)]));
    }
    // `correct` is an index into the three choices, not the answer's value, so it can be joined
    // straight to the button's name.
    Click(("Quiz Answer " + std::to_string(quiz.correct)).c_str());
    runner.Step();
    EXPECT_EQ(scene().Find("Ad Card Result")->GetComponent<engine::Text>()->text(), "Right!");
    EXPECT_EQ(scene().Find("Ad Card Reading")->GetComponent<engine::Text>()->text(),
              numeral + " = " + game::NumeralLesson::Reading(quiz.value));
    EXPECT_TRUE(runner.log().Contains("Interstitial ad recorded a click."));
    // A few seconds later it goes by itself, on the real clock.
    runner.Advance(house.settings().answerShownSeconds + 0.1);
    EXPECT_FALSE(game::AdCardPresenter::Covering(runner.engine()));
    EXPECT_FALSE(Shows("Ad Card"));
    EXPECT_TRUE(runner.log().Contains("Interstitial ad closed."));
}

// A tap on the banner is handled before the presenter hands out the network's queue in the
// same frame: the second copy of its line still waits for the next frame.
TEST_F(AdCardsTest, TheSecondCopyOfAStatusLineComesInALaterFrameInTheGame) {
    runner.Step(3);
    const engine::Vec2 banner{540, BoardLayout::kBannerTop + 60};
    // Press and release are sent by hand with a frame each, so it is known which frame makes the
    // click. The count must be exactly one after that frame and two after the next; two at once
    // would mean the copy had not waited.
    runner.input().Press(banner);
    runner.Step();
    runner.input().Release();
    runner.Step();
    ASSERT_EQ(runner.log().Count("Banner ad recorded a click."), 1u) << "clicked in this frame";
    runner.Step();
    EXPECT_EQ(runner.log().Count("Banner ad recorded a click."), 2u);
}

TEST_F(AdCardsTest, AWrongAnswerLeavesOnlyTheRightOneOnTheCard) {
    EndWithQuiz();
    const int correct = house.card().quiz.correct;
    // Steps to the next index and wraps round, so it is in range and never the right one: 0 gives
    // 1, and 2 gives 0.
    const int wrong = (correct + 1) % 3;
    Click(("Quiz Answer " + std::to_string(wrong)).c_str());
    runner.Step();
    EXPECT_EQ(scene().Find("Ad Card Result")->GetComponent<engine::Text>()->text(),
              "Not quite — this one:");
    for (int i = 0; i < 3; ++i) {
        // Checks both sides at once: the right answer must still show, and the two others must be
        // gone.
        EXPECT_EQ(Shows(("Quiz Answer " + std::to_string(i)).c_str()), i == correct) << i;
    }
    Click("Ad Card Plate");  // a tap once it has said its lesson closes it
    runner.Step();
    EXPECT_FALSE(game::AdCardPresenter::Covering(runner.engine()));
}

TEST_F(AdCardsTest, TheCloseControlAndEscapeCloseAnUnansweredCardAtOnce) {
    EndWithQuiz();
    // The same tap on the plate closes a card that has been answered, as the wrong-answer test
    // shows; here no answer has been given, so the card has to stay.
    Click("Ad Card Plate");
    runner.Step();
    EXPECT_TRUE(game::AdCardPresenter::Covering(runner.engine()))
        << "a tap beside the answers does not close";
    Click("Ad Card Close Button");
    runner.Step();
    EXPECT_FALSE(game::AdCardPresenter::Covering(runner.engine()));
    EXPECT_TRUE(Shows("Restart Button")) << "the game-over screen is still there";
}

TEST_F(AdCardsTest, EscapeClosesTheCardAndNotTheGame) {
    EndWithQuiz();
    runner.input().PressBack();
    runner.Step(10);
    EXPECT_FALSE(game::AdCardPresenter::Covering(runner.engine()));
    EXPECT_FALSE(Shows("Exit Panel")) << "that Escape belonged to the card";
    // The second press shows that Escape does open the exit panel once no card is up, so the
    // panel's absence after the first press means the card had used it.
    runner.input().PressBack();
    runner.Step(10);
    EXPECT_TRUE(Shows("Exit Panel"));
}

TEST_F(AdCardsTest, EnterGoesOnOnlyOnceTheQuizIsAnsweredAndNeverPressesWhatIsUnder) {
    EndWithQuiz();
    runner.input().PressKey(engine::Key::Enter);
    runner.Step(2);
    EXPECT_TRUE(game::AdCardPresenter::Covering(runner.engine()));
    EXPECT_EQ(manager().gameState(), game::GameState::GameOver) << "Restart was not pressed";
    // Answer 0 may be right or wrong; either counts as answered, and that is all Enter waits for.
    Click("Quiz Answer 0");
    runner.Step();
    runner.input().PressKey(engine::Key::Enter);
    runner.Step(2);
    EXPECT_FALSE(game::AdCardPresenter::Covering(runner.engine()));
    // The Enter that closes the card must not also reach the Restart button beneath it, which
    // would have taken the game out of GameOver.
    EXPECT_EQ(manager().gameState(), game::GameState::GameOver);
}

// The card grows in on the real clock; with reduced motion it is there at full size at once.
class CardMotionTest : public AdsGameFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(CardMotionTest, TheCardGrowsInUnlessMotionIsReduced) {
    const bool reduced = GetParam();
    if (reduced) {
        // Stored before the card is brought up, so the preference is already in place when the
        // card first appears.
        game::MotionPreference::StoreReduced(runner.prefs());
    }
    runner.Step(2);
    runner.engine().appStateChanged().Raise(engine::AppState::Background);
    runner.engine().appStateChanged().Raise(engine::AppState::Foreground);
    // Stops at the first frame in which the card covers the screen, five at most. Running a fixed
    // number of frames could step past the growth and miss the smaller scale checked below.
    for (int frame = 0; frame < 5 && !game::AdCardPresenter::Covering(runner.engine()); ++frame) {
        runner.Step();
    }
    ASSERT_TRUE(game::AdCardPresenter::Covering(runner.engine()));
    const auto* plate = scene().Find("Ad Card Plate")->GetComponent<engine::RectTransform>();
    if (reduced) {
        EXPECT_FLOAT_EQ(plate->localScale().x, 1.0f);
        return;
    }
    EXPECT_LT(plate->localScale().x, 1.0f);
    // Eight frames are a little over a quarter of a second, by which time the card must have
    // reached full size.
    runner.Step(8);
    EXPECT_FLOAT_EQ(plate->localScale().x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Motion, CardMotionTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "reduced" : "full"; });

TEST_F(AdCardsTest, AnUnansweredQuizDoesNotStayForever) {
    EndWithQuiz();
    // The tenth of a second takes the clock clearly past the limit, so the result does not hang on
    // how the frame times add up.
    runner.Advance(house.settings().unansweredSeconds + 0.1);
    EXPECT_FALSE(game::AdCardPresenter::Covering(runner.engine()));
}

TEST_F(AdCardsTest, TheBannerTeachesALessonAndAClickOpensItsReading) {
    runner.Step(2);
    ASSERT_TRUE(Shows("Lesson Banner"));
    // Kept by value, because the banner moves on later in the test while the reading panel has to
    // stay with this number.
    const std::int32_t lesson = house.BannerLesson();
    // Finds the object again on each call and returns a copy of its text, so the same helper
    // serves before and after the banner changes.
    auto text = [this](const char* name) {
        return scene().Find(name)->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(text("Lesson Banner Numeral"), game::GeezConverter::ToNumber(lesson));
    EXPECT_EQ(text("Lesson Banner Line"), game::NumeralLesson::Sum(lesson));
    EXPECT_EQ(text("Lesson Banner Words"), game::GeezConverter::ToEnglish(lesson));
    Click("Lesson Banner");
    runner.Step(10);
    EXPECT_TRUE(Shows("Reading Panel"));
    EXPECT_FALSE(Shows("Info Panel")) << "the number's own reading, not the general page";
    EXPECT_EQ(text("Reading Numeral"), game::GeezConverter::ToNumber(lesson));
    EXPECT_EQ(text("Reading Sum"), game::NumeralLesson::Sum(lesson));
    EXPECT_TRUE(runner.log().Contains("Banner ad recorded a click."));
    // It moves on to another lesson now and then.
    runner.Advance(house.settings().bannerTurnSeconds);
    // The turn must bring a different number; drawing the same one again would fail here.
    EXPECT_NE(house.BannerLesson(), lesson);
    EXPECT_EQ(text("Lesson Banner Line"), game::NumeralLesson::Sum(house.BannerLesson()));
    EXPECT_EQ(text("Reading Sum"), game::NumeralLesson::Sum(lesson)) << "what was clicked";
}

TEST_F(AdCardsTest, ACardStaysOnScreenAcrossARestartAndStillAnswers) {
    EndWithQuiz();
    Click("Restart Button");
    runner.Step(3);
    EXPECT_TRUE(game::AdCardPresenter::Covering(runner.engine()));
    EXPECT_TRUE(Shows("Ad Card")) << "the new scene draws the card too";
    // The quiz is read from `house` after the restart, and the new scene's button must still
    // answer it: the card's state does not belong to the scene that first drew it.
    Click(("Quiz Answer " + std::to_string(house.card().quiz.correct)).c_str());
    runner.Step();
    EXPECT_EQ(scene().Find("Ad Card Result")->GetComponent<engine::Text>()->text(), "Right!");
    Click("Ad Card Close Button");
    runner.Step();
    EXPECT_FALSE(game::AdCardPresenter::Covering(runner.engine()));
}

TEST_F(AdCardsTest, ASecondGameOverInsideTheCapShowsNoCard) {
    EndWithQuiz();
    Click("Ad Card Close Button");
    Click("Restart Button");
    runner.Step(3);
    // A whole second round is played to its end, so the missing card comes from the cap and not
    // from a game over that never happened.
    StartGame();
    manager().GameOver();
    // The same one and a half seconds as in the strip test, so that a card arriving with a delay
    // would be caught.
    runner.Step(45);
    EXPECT_FALSE(game::AdCardPresenter::Covering(runner.engine()));
    EXPECT_TRUE(runner.log().Contains("Interstitial ad is not ready yet."));
    EXPECT_TRUE(Shows("Restart Button"));
}

TEST_F(AdCardsTest, TheWindowsFirstFocusIsNoReturn) {
    runner.Step(3);
    // Foreground is raised with no Background before it, as when the window first opens; only a
    // return from the background may bring a card.
    runner.engine().appStateChanged().Raise(engine::AppState::Foreground);
    runner.Step(3);
    EXPECT_FALSE(game::AdCardPresenter::Covering(runner.engine()));
}

TEST_F(AdCardsTest, ComingBackToTheWindowShowsAWelcomeBackCard) {
    runner.Step(3);
    runner.engine().appStateChanged().Raise(engine::AppState::Background);
    runner.Step(2);
    // Leaving must show nothing by itself; the card belongs to the return.
    EXPECT_FALSE(game::AdCardPresenter::Covering(runner.engine()));
    runner.engine().appStateChanged().Raise(engine::AppState::Foreground);
    runner.Step(2);
    ASSERT_EQ(house.card().kind, game::HouseAdNetwork::CardKind::Welcome);
    EXPECT_EQ(scene().Find("Ad Card Heading")->GetComponent<engine::Text>()->text(),
              "Welcome back");
    // A welcome card asks nothing, so one tap on its plate closes it, unlike a quiz still waiting
    // for its answer.
    Click("Ad Card Plate");
    runner.Step();
    EXPECT_FALSE(game::AdCardPresenter::Covering(runner.engine()));
    // Within the hour the window may come and go without another card.
    runner.engine().appStateChanged().Raise(engine::AppState::Foreground);
    runner.Step(3);
    EXPECT_FALSE(game::AdCardPresenter::Covering(runner.engine()));
}

TEST_F(AdCardsTest, TheBuiltInPlayerAnswersTheQuizAndPlaysOn) {
    EndWithQuiz();
    game::AutoPlayer player(7);
    // Runs until play resumes, for at most 600 frames or twenty seconds. The command goes in
    // before the step so that the same frame handles it.
    for (int frame = 0; frame < 600 && manager().gameState() != game::GameState::Playing; ++frame) {
        game::ApplyPointerCommand(player.Next(runner.engine()), runner.input());
        runner.Step();
    }
    // The click line shows that the player answered the quiz and did not merely wait until the
    // card went by itself; the state check below tells success from running out of frames.
    EXPECT_TRUE(runner.log().Contains("Interstitial ad recorded a click."));
    EXPECT_FALSE(game::AdCardPresenter::Covering(runner.engine()));
    EXPECT_EQ(manager().gameState(), game::GameState::Playing);
}

}  // namespace
}  // namespace scenarios
