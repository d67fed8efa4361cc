// The seedable random source: the same seed replays the same game, and Range keeps its bounds.

#include "engine/Random.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <set>
#include <vector>

namespace enginetest {
namespace {

// The generator comes in by reference and moves on, so a second Draw from it continues the
// sequence instead of repeating it.
std::vector<std::uint64_t> Draw(engine::Random& random, int count) {
    std::vector<std::uint64_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.Next());
    }
    return values;
}

TEST(RandomTest, SameSeedGivesTheSameSequenceAndAnotherSeedDoesNot) {
    engine::Random first(42);
    engine::Random second(42);
    engine::Random other(43);
    const std::vector<std::uint64_t> drawn = Draw(first, 200);
    EXPECT_EQ(Draw(second, 200), drawn);
    EXPECT_NE(Draw(other, 200), drawn);

    first.Seed(42);  // seeding again starts the sequence over
    EXPECT_EQ(Draw(first, 200), drawn);
}

// Half-open: {-3, 3} stands for the six values -3 to 2.
struct RangeCase {
    int min;
    int max;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << "[" << c.min << ", " << c.max << ")";
}

class RangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, StaysWithinItsBoundsAndReachesEveryValueOfASmallRange) {
    const auto [min, max] = GetParam();
    engine::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        const int v = random.Range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LT(v, max);
        seen.insert(v);
    }
    // Widened before subtracting, because INT_MAX - INT_MIN is 4294967295 and would overflow an
    // int.
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    // The small spans here hold at most six values, so 4000 draws have to hit each of them.
    if (span <= 16) {
        EXPECT_EQ(static_cast<std::int64_t>(seen.size()), span);
    } else {
        // Some of 4000 draws may repeat even among 4294967295 values; the bound leaves room for
        // that but still catches output squeezed into a small part of the range.
        EXPECT_GT(seen.size(), 3000u);
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, RangeTest,
                         ::testing::Values(RangeCase{0, 1}, RangeCase{0, 4}, RangeCase{-3, 3},
                                           RangeCase{-1, 0}, RangeCase{INT_MAX - 2, INT_MAX},
                                           RangeCase{INT_MIN, INT_MIN + 5},
                                           RangeCase{INT_MIN, INT_MAX}),
                         [](const auto& param) {
                             // A test name cannot hold a minus sign, so negative bounds must be
                             // spelled another way.
                             return testnames::NumberName(param.param.min) + "To" +
                                    testnames::NumberName(param.param.max);
                         });

TEST(RandomTest, EmptyRangeGivesItsLowerEnd) {
    engine::Random random(1);
    // Neither range holds a value, the first having no width and the second being reversed.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(9, 2), 9);
}

TEST(RandomTest, ValueStaysInTheUnitIntervalAndSpansIt) {
    engine::Random random(3);
    // Each starts at the opposite end, so the first draw replaces both.
    float low = 1;
    float high = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // About 100 of 10000 even draws fall below 0.01, and the fixed seed gives the same outcome on
    // every run.
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
}

}  // namespace
}  // namespace enginetest
