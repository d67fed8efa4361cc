// The built-in player's reading of quiz cards: the command line's accuracies, and learning.

#include "game/autoplay/QuizReader.h"

#include <gtest/gtest.h>

#include "game/services/ReadingReview.h"

namespace {

using game::QuizReader;

TEST(QuizReaderTest, ParsesSignsAsWrittenOrByValueAndRefusesTheRest) {
    std::string error;
    // ፭ is 5 and ፳ is 20, while 100 is given by value. All three end up keyed by value.
    const auto both = QuizReader::Parse("፭=0.2,100=0.5,፳=1", error);
    ASSERT_TRUE(both) << error;
    EXPECT_EQ(*both, (QuizReader::Accuracy{{5, 0.2}, {100, 0.5}, {20, 1.0}}));
    // 11 is refused because no single Ethiopic numeral stands for it.
    for (const char* bad :
         {"", "5", "5=", "=0.5", "11=0.5", "5=1.5", "5=-0.1", "5=x", "5=0.2,", "5=0.2;6=0.1"}) {
        // Cleared each time, so a message left by the previous bad text cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(QuizReader::Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(QuizReaderTest, ReadsWithItsAccuracyAndLearnsFromEachQuiz) {
    QuizReader reader({{5, 0.0}, {7, 1.0}}, 1);
    engine::Random random(2);
    const auto about5 = game::ReadingReview::QuizAbout(5, random);
    EXPECT_NE(reader.Choose(about5), about5.correct) << "a chance of 0 misses";
    // Each quiz multiplies the remaining chance of a miss by kMissKept: from 1 it falls to
    // kMissKept itself.
    EXPECT_NEAR(reader.AccuracyOf(5), 1 - QuizReader::kMissKept, 1e-9);
    const auto about7 = game::ReadingReview::QuizAbout(7, random);
    EXPECT_EQ(reader.Choose(about7), about7.correct);
    EXPECT_EQ(reader.AccuracyOf(9), 1.0) << "a sign not given is read right";
    // The same card is asked again and again, so the accuracy closes in on 1.
    for (int i = 0; i < 40; ++i) {
        reader.Choose(about5);
    }
    EXPECT_GT(reader.AccuracyOf(5), 0.99);
}

}  // namespace
