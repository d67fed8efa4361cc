// The reading review wired into the desktop's network: its quiz is the one asked, every answer
// reaches it once, and its banner lesson wins while it has one.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/Log.h"
#include "game/services/ReadingReview.h"
#include "services/desktop/HouseAdNetwork.h"
#include "services/desktop/StoredReadingProgress.h"

namespace {

using game::HouseAdNetwork;

// Wires the network's three review hooks to a real ReadingReview over an in-memory store, so the
// tests read from progress_ what the network passed on.
class HouseAdNetworkReviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        progress_.OpenInMemory();
        house_.SetReview({
            .makeQuiz = [this](engine::Random& random) { return review_.MakeQuiz(random); },
            .answered = [this](const game::NumeralLesson::Quiz& quiz,
                               int choice) { review_.Answered(quiz, choice); },
            .bannerLesson = [this](std::size_t turn) { return review_.BannerLesson(turn); },
        });
    }
    // Loads a quiz card and shows it.
    void ShowQuiz(double at) {
        house_.LoadInterstitialAd("quiz", {},
                                  [this](std::unique_ptr<game::InterstitialAd> ad,
                                         std::optional<game::AdError>) { ad_ = std::move(ad); });
        house_.Tick(at);
        ASSERT_NE(ad_, nullptr);
        ad_->Show();
        ASSERT_TRUE(house_.CardShowing());
    }

    // Declaration order matters: the hooks in house_ call review_, which was built on progress_,
    // which takes log_. Members are destroyed in reverse, so the ad and the network go before what
    // their hooks reach.
    engine::Log log_;
    game::StoredReadingProgress progress_{log_};
    game::ReadingReview review_{progress_};
    HouseAdNetwork house_;
    std::unique_ptr<game::InterstitialAd> ad_;
};

TEST_F(HouseAdNetworkReviewTest, TheQuizIsTheReviewsAndEachAnswerIsKeptOnce) {
    ShowQuiz(0);
    const auto quiz = house_.card().quiz;
    ASSERT_NE(quiz.sign, 0) << "a quiz about one sign";
    // The quiz counts as seen before any answer is given.
    EXPECT_EQ(progress_.Row(quiz.sign).seen, 1);
    // Picks another of the three choices: a correct index of 0 gives 1, and 2 wraps round to 0.
    const int wrong = (quiz.correct + 1) % 3;
    house_.AnswerQuiz(wrong);
    house_.AnswerQuiz(quiz.correct);  // a second tap changes nothing
    EXPECT_EQ(progress_.Row(quiz.sign).wrong, 1);
    EXPECT_EQ(progress_.Row(quiz.sign).right, 0);
    EXPECT_EQ(progress_.Answers().size(), 1u);
}

TEST_F(HouseAdNetworkReviewTest, TheBannerTeachesASignDueWhileThereIsOne) {
    house_.Tick(0);
    EXPECT_EQ(house_.BannerLesson(), game::NumeralLesson::kBannerValues[0]) << "none due yet";
    // Records a miss on sign 7 straight in the store, past the network. No tick follows, so the
    // banner lesson has to reflect the store at the moment it is asked for.
    progress_.Answered(47, 7, false);
    const auto signs = game::NumeralSigns::Of(house_.BannerLesson());
    EXPECT_NE(std::find(signs.begin(), signs.end(), 7), signs.end());
}

}  // namespace
