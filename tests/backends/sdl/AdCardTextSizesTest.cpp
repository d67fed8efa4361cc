// The lesson banner and the ad cards, in both languages and at the window sizes a player meets
// (the first window on a 1366×768 laptop, the smallest, the default): every label is set at
// 14 pixels or more and fits its box, on the quiz card before and after an answer and on the
// welcome-back card.

#include <functional>
#include <string>

#include "backends/sdl/WindowPlacement.h"
#include "game/screens/GameMultiLang.h"
#include "tests/InstallServices.h"
#include "tests/backends/sdl/DrawFixture.h"
#include "tests/backends/sdl/WindowSizes.h"
#include "tests/scenarios/AdsGameFixture.h"

namespace sdltest {
namespace {

const WindowSize kSizes[] = {kLaptopWindow, kSmallestWindow, kDefaultWindow};

using Case = std::tuple<WindowSize, const char*, int>;

// The surface takes its size from the test parameter, which googletest sets before it constructs
// the fixture, so GetParam can already be used in the initializer list.
class AdCardTextSizesTest : public scenarios::InstalledAdNetwork,
                            public ::testing::WithParamInterface<Case>,
                            public DrawFixture {
  protected:
    AdCardTextSizesTest()
        : DrawFixture(std::get<0>(GetParam()).box.w, std::get<0>(GetParam()).box.h) {
        test_services::Install(runner.engine(), house);
    }
    // Both preferences are written before the scene is loaded again, so the new scene starts with
    // the language already chosen. The code and the index must agree: "amh" goes with 1, anything
    // else with 0.
    void UseLanguage(const std::string& code) {
        auto& prefs = runner.engine().prefs();
        prefs.SetString(game::GameMultiLang::kLanguagePref, code);
        prefs.SetInt(game::GameMultiLang::kLanguageIndexPref, code == "amh" ? 1 : 0);
        runner.engine().LoadScene(0);
        runner.Step();
    }
    // The card is not there at once after the game ends; the 45 frames give it time to come up,
    // and the caller then checks that it covers the game.
    void EndWithQuiz() {
        StartGame();
        manager().GameOver();
        runner.Step(45);
    }
};

// These values travel as the int in Case and index kNames in CaseName, so both lists must keep the
// same order: kWrong is 3 and names "Wrong".
enum Card { kBanner, kQuiz, kAnswered, kWrong, kWelcome };

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const kNames[] = {"Banner", "Quiz", "Answered", "Wrong", "Welcome"};
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param) + "_" +
           kNames[std::get<2>(info.param)];
}

TEST_P(AdCardTextSizesTest, NoLabelIsSetBelowTheSmallestSizeAndEachFits) {
    if (!game::AdUnitIds::enabled) {
        GTEST_SKIP() << "this build leaves the advertising out";
    }
    ASSERT_TRUE(drawer) << "no font with Ge'ez numerals on this machine";
    const auto& [size, language, card] = GetParam();
    UseLanguage(language);
    runner.Step(3);
    if (card == kQuiz || card == kAnswered || card == kWrong) {
        EndWithQuiz();
        ASSERT_TRUE(game::AdCardPresenter::Covering(runner.engine()));
    }
    if (card == kAnswered || card == kWrong) {
        const int right = house.card().quiz.correct;
        // Adding one modulo 3 gives a wrong answer that is still a valid choice: when 2 is right,
        // 0 is given.
        house.AnswerQuiz(card == kAnswered ? right : (right + 1) % 3);
    }
    if (card == kWelcome) {
        // The welcome-back card answers a return to the game, so the background event has to come
        // before the foreground one.
        runner.engine().appStateChanged().Raise(engine::AppState::Background);
        runner.engine().appStateChanged().Raise(engine::AppState::Foreground);
    }
    runner.Step(10);
    // The banner leaves the game uncovered, while the other four cases must have a card over it.
    EXPECT_EQ(game::AdCardPresenter::Covering(runner.engine()), card != kBanner);
    ASSERT_GT(drawer->Draw(scene(), true), 0);
    int cardTexts = 0;
    for (const auto& t : drawer->LastTexts()) {
        EXPECT_GE(t.px, t.minPx) << '"' << t.text << "\" is set at " << t.px << " px";
        EXPECT_GE(t.px, kSmallestPx)
            << '"' << t.text << "\" in a " << size.box.w << "x" << size.box.h << " window";
        EXPECT_TRUE(t.fits) << '"' << t.text << "\" does not fit its box at " << t.px << " px";
        // Empty labels do not count. Without this count, a drawing that set no text would pass, as
        // the loop would have nothing to check.
        cardTexts += t.text.empty() ? 0 : 1;
    }
    EXPECT_GT(cardTexts, 2);
}

// Three sizes, two languages and five cards make 30 tests.
INSTANTIATE_TEST_SUITE_P(
    EveryCard, AdCardTextSizesTest,
    ::testing::Combine(::testing::ValuesIn(kSizes), ::testing::Values("eng", "amh"),
                       ::testing::Values(kBanner, kQuiz, kAnswered, kWrong, kWelcome)),
    CaseName);

}  // namespace
}  // namespace sdltest
