// The quiz that remembers: quizzes about one sign, picked by its review box, and a review that
// brings the weak signs back often, then less once they are learnt.

#include "game/services/ReadingReview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "engine/Log.h"
#include "game/autoplay/QuizReader.h"
#include "game/numerals/NumeralSigns.h"
#include "services/desktop/StoredReadingProgress.h"

namespace {

using game::NumeralLesson;
using game::NumeralSigns;
using game::ReadingProgress;
using game::ReadingReview;
using game::StoredReadingProgress;

class ReadingReviewTest : public ::testing::Test {
  protected:
    void SetUp() override { progress_.OpenInMemory(); }
    // Puts `sign` into `box` through answers, as play would.
    void PutInBox(std::int32_t sign, int box) {
        progress_.Answered(1, sign, false);
        for (int b = 2; b <= box; ++b) {
            progress_.Answered(1, sign, true);
        }
        ASSERT_EQ(progress_.Row(sign).box, box);
    }

    engine::Log log_;
    StoredReadingProgress progress_{log_};
    ReadingReview review_{progress_};
};

TEST_F(ReadingReviewTest, AQuizAboutASignHasThreeDistinctAnswersDifferingInThatSign) {
    engine::Random random(11);
    for (const std::int32_t sign : NumeralSigns::Values()) {
        for (int round = 0; round < 50; ++round) {
            const NumeralLesson::Quiz quiz = ReadingReview::QuizAbout(sign, random);
            SCOPED_TRACE(std::to_string(sign) + " in " + std::to_string(quiz.value));
            EXPECT_EQ(quiz.sign, sign);
            ASSERT_GE(quiz.correct, 0);
            ASSERT_LT(quiz.correct, 3);
            EXPECT_EQ(quiz.choices[static_cast<std::size_t>(quiz.correct)], quiz.value);
            const auto signs = NumeralSigns::Of(quiz.value);
            EXPECT_NE(std::find(signs.begin(), signs.end(), sign), signs.end());
            std::set<std::int32_t> values;
            std::set<std::string> english;
            std::set<std::string> amharic;
            for (const std::int32_t choice : quiz.choices) {
                ASSERT_GT(choice, 0);
                ASSERT_LT(choice, 1'000'000);
                values.insert(choice);
                english.insert(NumeralLesson::Words(choice, 0));
                amharic.insert(NumeralLesson::Words(choice, 1));
            }
            EXPECT_EQ(values.size(), 3u);
            EXPECT_EQ(english.size(), 3u);
            EXPECT_EQ(amharic.size(), 3u);
        }
    }
}

TEST_F(ReadingReviewTest, ASignReadWrongIsPickedFarMoreOftenThanOneReadWell) {
    for (const std::int32_t sign : NumeralSigns::Values()) {
        PutInBox(sign, ReadingProgress::kTopBox);
    }
    PutInBox(5, 1);
    PutInBox(20, 3);
    std::map<std::int32_t, int> picked;
    engine::Random random(3);
    constexpr int kPicks = 20000;
    for (int i = 0; i < kPicks; ++i) {
        ++picked[review_.PickSign(random)];
    }
    // Weights: 16 for box 1, 4 for box 3, 1 for each of the 17 signs in the top box.
    const double total = 16 + 4 + 17;
    EXPECT_NEAR(picked[5] / double(kPicks), 16 / total, 0.02);
    EXPECT_NEAR(picked[20] / double(kPicks), 4 / total, 0.02);
    EXPECT_NEAR(picked[7] / double(kPicks), 1 / total, 0.01);
}

TEST_F(ReadingReviewTest, AnswersGoToTheSignTheQuizWasAbout) {
    engine::Random random(5);
    NumeralLesson::Quiz quiz = review_.MakeQuiz(random);
    EXPECT_EQ(progress_.Row(quiz.sign).seen, 1);
    review_.Answered(quiz, (quiz.correct + 1) % 3);
    EXPECT_EQ(progress_.Row(quiz.sign).wrong, 1);
    EXPECT_EQ(progress_.Row(quiz.sign).box, 1);
    review_.Answered(quiz, quiz.correct);
    EXPECT_EQ(progress_.Row(quiz.sign).right, 1);
    EXPECT_EQ(progress_.Answers().back().number, quiz.value);

    NumeralLesson::Quiz plain = NumeralLesson::MakeQuiz(random);  // about no sign
    review_.Answered(plain, plain.correct);
    EXPECT_EQ(progress_.Answers().size(), 2u);
}

TEST_F(ReadingReviewTest, TheBannerTeachesTheSignsDueForReviewInTurn) {
    EXPECT_FALSE(review_.BannerLesson(0)) << "nothing is due before any quiz";
    PutInBox(7, 1);
    PutInBox(100, 2);
    PutInBox(30, 3);  // read right twice since: not due
    std::set<std::int32_t> taught;
    for (std::size_t turn = 0; turn < 6; ++turn) {
        const auto lesson = review_.BannerLesson(turn);
        ASSERT_TRUE(lesson);
        EXPECT_EQ(lesson, review_.BannerLesson(turn)) << "the same number for the whole turn";
        const auto signs = NumeralSigns::Of(*lesson);
        const bool usesDue = std::find(signs.begin(), signs.end(), 7) != signs.end() ||
                             std::find(signs.begin(), signs.end(), 100) != signs.end();
        EXPECT_TRUE(usesDue) << *lesson;
        taught.insert(turn % 2 == 0 ? 7 : 100);
    }
    EXPECT_EQ(taught.size(), 2u);
}

// The banner asks every frame and keeps its number while nothing changes; an answer here or
// one another copy of the game stored (read on reload) changes it within the same turn.
TEST_F(ReadingReviewTest, TheBannerFollowsTheSignsDueWithinATurnAlsoFromAnotherCopy) {
    const std::string file = ::testing::TempDir() + "/banner-review.db";
    std::remove(file.c_str());
    StoredReadingProgress mine(log_);
    StoredReadingProgress other(log_);
    ASSERT_TRUE(mine.Open(file));
    ASSERT_TRUE(other.Open(file));
    const ReadingReview review(mine);
    EXPECT_FALSE(review.BannerLesson(4));
    mine.Answered(7, 7, false);
    const auto seven = review.BannerLesson(4);
    ASSERT_TRUE(seven);
    EXPECT_EQ(NumeralSigns::Of(*seven).back(), 7);
    mine.Answered(7, 7, true);
    mine.Answered(7, 7, true);  // box 3: no longer due
    EXPECT_FALSE(review.BannerLesson(4));

    other.Answered(30, 30, false);
    EXPECT_FALSE(review.BannerLesson(4)) << "not read yet";
    mine.Reload();
    const auto thirty = review.BannerLesson(4);
    ASSERT_TRUE(thirty);
    const auto signs = NumeralSigns::Of(*thirty);
    EXPECT_NE(std::find(signs.begin(), signs.end(), 30), signs.end()) << *thirty;
    std::remove(file.c_str());
}

// The review converges: a reader who starts weak on three signs and learns from each quiz is
// asked those signs far more in the first fifty quizzes than in the last fifty of two hundred.
TEST_F(ReadingReviewTest, WeakSignsAreAskedMoreFirstThenLessOnceLearnt) {
    const game::QuizReader::Accuracy weak = {{5, 0.1}, {20, 0.1}, {100, 0.1}};
    int firstMore = 0;
    constexpr int kRuns = 10;
    for (int run = 0; run < kRuns; ++run) {
        StoredReadingProgress progress(log_);
        progress.OpenInMemory();
        ReadingReview review(progress);
        game::QuizReader reader(weak, 100 + static_cast<std::uint64_t>(run));
        engine::Random random(static_cast<std::uint64_t>(run));
        std::vector<std::int32_t> asked;
        for (int q = 0; q < 200; ++q) {
            const NumeralLesson::Quiz quiz = review.MakeQuiz(random);
            review.Answered(quiz, reader.Choose(quiz));
            asked.push_back(quiz.sign);
        }
        const auto weakIn = [&](std::size_t from) {
            int count = 0;
            for (std::size_t i = from; i < from + 50; ++i) {
                count += weak.contains(asked[i]) ? 1 : 0;
            }
            return count;
        };
        firstMore += weakIn(0) > weakIn(150) ? 1 : 0;
        for (const auto& [sign, chance] : weak) {
            EXPECT_GE(progress.Row(sign).box, 3) << sign << " is learnt by the end";
        }
    }
    EXPECT_GE(firstMore, 8) << "of " << kRuns << " seeded runs";
}

}  // namespace
