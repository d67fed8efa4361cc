// Natural order of names: digit runs by value, other runs as text, lengths last. The board
// relies on it to line its cells up row by row with the preview after them.

#include "game/board/AlphanumComparatorFast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using game::AlphanumComparatorFast;
using namespace std::string_view_literals;

using Text = std::optional<std::string_view>;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

std::string Show(const Text& text) {
    return text ? '"' + std::string(*text) + '"' : "absent";
}

struct SignCase {
    Text x;
    Text y;
    int sign;
};

constexpr SignCase kSignCases[] = {
    {std::nullopt, std::nullopt, 0},
    {std::nullopt, "Tile 3", 0},
    {"Tile 3", std::nullopt, 0},
    {"", "", 0},
    {"", "a", -1},
    {"Tile 3", "Tile 3", 0},
    {"Tile 9", "Tile 10", -1},
    {"Tile 10", "Tile 2", 1},
    {"Tile 35", "Tile Preview", -1},
    {"Tile", "Tile (2)", -1},
    {"Tile 2", "Tile 2a", -1},
    {"Tile 007", "Tile 7", 1},
    {"Tile 07b", "Tile 7a", 1},  // equal numbers, the next run decides
    {"1", "a", -1},
    {"9", "!", 1},
    // Case weighs only when nothing else differs.
    {"tilea", "TileB", -1},
    {"Tile", "tile", -1},
    // NULs do not weigh as text, only in the length.
    {"a\0b"sv, "ab", 1},
    {"a\0c"sv, "ab", 1},
    // Numbers beyond 32 bits compare by magnitude.
    {"n2147483648", "n2147483647", 1},
    {"n99999999999999999999", "n100000000000000000000", -1},
    {"n00000000000000000000001", "n2", -1},
    {"n18446744073709551617", "n18446744073709551616", 1},
    // Other scripts' digits are text: by code point ٢ (U+0662) follows ١ (U+0661).
    {"a٢", "a١٠", 1},
    {"Tile ፪", "Tile ፲", -1},
    // A text that runs out of runs first sorts first, even when zeros make it longer.
    {"a01", "a1b", -1},
    {"a0001", "a1c", -1},
};

TEST(AlphanumComparatorFastTest, SignsOfTheTableHoldBothWays) {
    const AlphanumComparatorFast comparer;
    for (const SignCase& c : kSignCases) {
        EXPECT_EQ(Sign(comparer.Compare(c.x, c.y)), c.sign) << Show(c.x) << " vs " << Show(c.y);
        EXPECT_EQ(Sign(comparer.Compare(c.y, c.x)), -c.sign) << Show(c.y) << " vs " << Show(c.x);
    }
}

struct ValueCase {
    std::string_view x;
    std::string_view y;
    int value;
};

// When the runs tie, the answer is the difference of the lengths in UTF-16 units.
constexpr ValueCase kValueCases[] = {
    {"", "Tile 2", -6},        {"", "ሀ", -1},      {"", "😀", -2},
    {"", "\xff\xfe", -2},      // malformed bytes count one unit each
    {"", "\xe1\x88", -2},      // a cut-short sequence too
    {"", "\xed\xa0\x80", -3},  // an encoded surrogate is malformed
    {"Tile 7", "Tile 07", -1}, {"😀0001", "😀1", 3}, {"a\0\0"sv, "a", 2},
};

TEST(AlphanumComparatorFastTest, TiedRunsGiveTheLengthDifference) {
    const AlphanumComparatorFast comparer;
    for (const ValueCase& c : kValueCases) {
        EXPECT_EQ(comparer.Compare(c.x, c.y), c.value) << '"' << c.x << "\" vs \"" << c.y << '"';
    }
}

// std::stable_sort needs a strict weak ordering; check it over names made to tempt a fault
// (leading zeros, case, NULs, prefixes, digits against text).
TEST(AlphanumComparatorFastTest, IsAStrictWeakOrdering) {
    const std::string_view names[] = {"",    "a",   "A",      "a1",    "a01", "a001", "a1b",
                                      "a1c", "A1c", "a1\0"sv, "a\0"sv, "a 1", "a10",  "a2",
                                      "a!",  "b",   "1",      "01",    "10a", "Tile", "Tile 2"};
    const AlphanumComparatorFast less;
    const auto equivalent = [&](std::string_view p, std::string_view q) {
        return !less(p, q) && !less(q, p);
    };
    for (const std::string_view a : names) {
        EXPECT_FALSE(less(a, a)) << '"' << a << '"';
        for (const std::string_view b : names) {
            for (const std::string_view c : names) {
                const std::string trio = '"' + std::string(a) + "\", \"" + std::string(b) +
                                         "\", \"" + std::string(c) + '"';
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c)) << trio;
                }
                if (equivalent(a, b) && equivalent(b, c)) {
                    EXPECT_TRUE(equivalent(a, c)) << trio;
                }
            }
        }
    }
}

TEST(AlphanumComparatorFastTest, SortsTheBoardNamesInReadingOrder) {
    std::vector<std::string> expected;
    for (int i = 0; i < 36; ++i) {
        expected.push_back("Tile " + std::to_string(i));
    }
    expected.push_back("Tile Preview");

    for (const unsigned seed : {1U, 2U, 3U}) {
        std::vector<std::string> names = expected;
        std::mt19937 random(seed);
        std::shuffle(names.begin(), names.end(), random);
        std::stable_sort(names.begin(), names.end(), AlphanumComparatorFast{});
        EXPECT_EQ(names, expected) << "seed " << seed;
    }
}

}  // namespace
