/*
 * Checks how numbers are explained to the player as Ge'ez numerals: the sum and product that a
 * numeral spells out, the full banner line, the words, and the three-choice quiz. The text tests
 * compare exact strings for chosen values, while the quiz test draws from many seeds and checks
 * rules that must hold for every draw.
 */
#include "game/services/NumeralLesson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using game::NumeralLesson;

struct ReadingCase {
    int value;
    const char* reading;
};

class ReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingTest, ReadsTheSignsInOrder) {
    EXPECT_EQ(NumeralLesson::Reading(GetParam().value), GetParam().reading);
}

// A factor of one is left out, so 110 reads "100 + 10" but 320 reads "3 × 100 + 20". What stands
// before the hundred is written as one number even when it is above 99: 10101 gives "101 × 100 +
// 1".
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReadingTest,
    ::testing::Values(ReadingCase{7, "7"}, ReadingCase{10, "10"}, ReadingCase{25, "20 + 5"},
                      ReadingCase{100, "100"}, ReadingCase{110, "100 + 10"},
                      ReadingCase{320, "3 × 100 + 20"}, ReadingCase{1000, "10 × 100"},
                      ReadingCase{2048, "20 × 100 + 40 + 8"}, ReadingCase{10000, "100 × 100"},
                      ReadingCase{10101, "101 × 100 + 1"}));

TEST(NumeralLessonTest, ABannerLineShowsTheNumeralItsReadingAndItsValue) {
    // For 100 the reading equals the value, so it appears once; for 25 the reading "20 + 5"
    // differs and stands between numeral and value.
    EXPECT_EQ(NumeralLesson::BannerLine(100), "፻ = 100");
    EXPECT_EQ(NumeralLesson::BannerLine(25), "፳፭ = 20 + 5 = 25");
    EXPECT_EQ(NumeralLesson::BannerLine(2048), "፳፻፵፰ = 20 × 100 + 40 + 8 = 2048");
    EXPECT_EQ(NumeralLesson::Words(25, 0), "Twenty Five");
    EXPECT_EQ(NumeralLesson::Words(25, 1), "ሃያ አምስት");
}

TEST(NumeralLessonTest, EveryBannerValueCanBeRead) {
    for (const int value : NumeralLesson::kBannerValues) {
        EXPECT_FALSE(NumeralLesson::BannerLine(value).empty()) << value;
    }
}

// Over many draws: three distinct numbers, the asked one exactly once and where the quiz says.
TEST(NumeralLessonTest, AQuizHasThreeDistinctChoicesAndTheRightOneWhereItSays) {
    int places[3] = {0, 0, 0};
    // Fixed seeds make the outcome repeatable. An even spread would put the right answer in each
    // place about 200 times out of 600, so the bound of 100 below tolerates chance but catches a
    // place that is hardly used.
    for (std::uint64_t seed = 1; seed <= 600; ++seed) {
        engine::Random random(seed);
        const NumeralLesson::Quiz quiz = NumeralLesson::MakeQuiz(random);
        ASSERT_GE(quiz.value, 11);
        ASSERT_LE(quiz.value, 999);
        // The index is asserted, not just expected, because it is used on the choices and on
        // places right after.
        ASSERT_GE(quiz.correct, 0);
        ASSERT_LE(quiz.correct, 2);
        EXPECT_EQ(quiz.choices[static_cast<std::size_t>(quiz.correct)], quiz.value);
        EXPECT_EQ(std::count(quiz.choices.begin(), quiz.choices.end(), quiz.value), 1);
        EXPECT_NE(quiz.choices[0], quiz.choices[1]);
        EXPECT_NE(quiz.choices[1], quiz.choices[2]);
        EXPECT_NE(quiz.choices[0], quiz.choices[2]);
        for (const int choice : quiz.choices) {
            EXPECT_GT(choice, 0);
        }
        ++places[quiz.correct];
    }
    for (const int count : places) {
        EXPECT_GT(count, 100) << "the right answer is not always in the same place";
    }
}

}  // namespace
