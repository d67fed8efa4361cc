// The signs of a numeral: which ones a number uses, and how a sign is written on the command line.

#include "game/numerals/NumeralSigns.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using game::NumeralSigns;

// The lists are compared in order, so a sign stands where it is first written: 16384 is ፻፷፫፻፹፬, so
// 100 leads and its second use adds nothing. Zero and negative numbers give an empty list.
TEST(NumeralSignsTest, ANumberUsesEachOfItsSignsOnce) {
    const struct {
        std::int32_t n;
        std::vector<std::int32_t> signs;
    } cases[] = {
        {5, {5}},
        {128, {100, 20, 8}},
        {1000, {10, 100}},             // ፲፻: ten hundreds
        {10000, {100}},                // ፻፻: ፻ twice, one sign
        {16384, {100, 60, 3, 80, 4}},  // ፻፷፫፻፹፬
        {0, {}},
        {-7, {}},  // "Minus ፯" is no tile
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumeralSigns::Of(c.n), c.signs) << c.n;
    }
}

// Each sign must be readable from its own text and from its value in decimal digits, and must be
// the whole numeral of that value.
TEST(NumeralSignsTest, EverySignReadsBackFromItsTextAndItsValue) {
    std::set<std::string_view> texts;
    for (const std::int32_t value : NumeralSigns::Values()) {
        const std::string_view text = NumeralSigns::Text(value);
        texts.insert(text);
        EXPECT_EQ(NumeralSigns::Parse(text), value);
        EXPECT_EQ(NumeralSigns::Parse(std::to_string(value)), value);
        EXPECT_EQ(NumeralSigns::Of(value), std::vector<std::int32_t>{value});
    }
    // The set drops duplicates, so a full count proves that no two signs share a text.
    EXPECT_EQ(texts.size(), NumeralSigns::kCount);
    // A number that needs two signs, such as 11 or 1000, is refused, and so is a trailing space.
    for (const char* bad : {"", "0", "11", "1000", "x", "፲፩", "5 "}) {
        EXPECT_FALSE(NumeralSigns::Parse(bad)) << bad;
    }
}

}  // namespace

namespace {

// Brackets appear only where several signs together multiply the hundred: 16384 is (100 + 60 + 3)
// × 100 + 80 + 4, while 2048 needs none, as 20 alone does.
TEST(NumeralSignsTest, ReadAloudNamesEachSignAndHowTheyCombine) {
    const struct {
        std::int32_t n;
        const char* line;
    } cases[] = {
        {5, "፭ = 5"},
        {100, "፻ = 100"},
        {128, "፻፳፰ = ፻ 100 + ፳ 20 + ፰ 8 = 128"},
        {1000, "፲፻ = ፲ 10 × ፻ 100 = 1000"},
        {2048, "፳፻፵፰ = ፳ 20 × ፻ 100 + ፵ 40 + ፰ 8 = 2048"},
        {10000, "፻፻ = ፻ 100 × ፻ 100 = 10000"},
        {16384, "፻፷፫፻፹፬ = (፻ 100 + ፷ 60 + ፫ 3) × ፻ 100 + ፹ 80 + ፬ 4 = 16384"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::NumeralSigns::ReadAloud(c.n), c.line);
    }
}

}  // namespace
