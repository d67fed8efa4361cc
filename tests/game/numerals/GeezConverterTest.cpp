/*
 * Checks the numeral, English and Amharic forms of 32-bit integers in two ways. Tables of fixed
 * values go through one shared helper that compares the exact bytes, with the two ends of the
 * integer range among the values. A seeded generator then feeds thousands of further values to two
 * checkers that know no expected text. They test only form: the sign, empty text for zero and
 * nothing else, the order of counts and group marks, and the spacing of words.
 */
#include "game/numerals/GeezConverter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace {

using game::GeezConverter;

using Convert = std::string (*)(std::int32_t);

struct Case {
    std::int32_t n;
    std::string_view text;
};

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The plain function pointer lets the three static converters share this loop. EXPECT_EQ does not
// stop at a mismatch, so one run reports every wrong row, each with its number.
void ExpectAll(Convert convert, std::span<const Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(convert(c.n), c.text) << "for " << c.n;
    }
}

// Below 100'000 the text is a count of hundreds, the hundred sign and the rest: 12'345 is 123
// hundreds and 45, so ፻፳፫, ፻, ፵፭. ሚሊዮን here marks 100'000 and ቢሊዮን marks 10'000'000, so kMax
// splits into 214, 74 and 83'647. A count of one is dropped before the hundred sign (100 is ፻) but
// kept before a big mark (100'000 is ፩ሚሊዮን).
constexpr Case kNumberCases[] = {
    {0, ""},
    {7, "፯"},
    {10, "፲"},
    {19, "፲፱"},
    {20, "፳"},
    {25, "፳፭"},
    {99, "፺፱"},
    {100, "፻"},
    {101, "፻፩"},
    {199, "፻፺፱"},
    {200, "፪፻"},
    {300, "፫፻"},
    {999, "፱፻፺፱"},
    {1'000, "፲፻"},
    {2'048, "፳፻፵፰"},
    {5'000, "፶፻"},
    {9'999, "፺፱፻፺፱"},
    {10'000, "፻፻"},
    {12'345, "፻፳፫፻፵፭"},
    {65'536, "፮፻፶፭፻፴፮"},
    {99'999, "፱፻፺፱፻፺፱"},
    {100'000, "፩ሚሊዮን"},
    {131'072, "፩ሚሊዮን፫፻፲፻፸፪"},
    {1'000'000, "፲ሚሊዮን"},
    {10'000'000, "፩ቢሊዮን"},
    {1'000'000'000, "፻ቢሊዮን"},
    {kMax, "፪፻፲፬ቢሊዮን፸፬ሚሊዮን፰፻፴፮፻፵፯"},
    {-5, "Minus ፭"},
};

// The big groups are those of the numerals, but the part below 100'000 splits at the thousand:
// 131'072 is 1 group of 100'000, then 31 thousand, then 72.
constexpr Case kEnglishCases[] = {
    {0, ""},
    {20, "Twenty"},
    {21, "Twenty One"},
    {100, "One Hundred"},
    {101, "One Hundred One"},
    {300, "Three Hundred"},
    {1'000, "One Thousand"},
    {1'024, "One Thousand Twenty Four"},
    {5'000, "Five Thousand"},
    {12'345, "Twelve Thousand Three Hundred Forty Five"},
    {100'000, "One Million"},
    {131'072, "One Million Thirty One Thousand Seventy Two"},
    {10'000'000, "One Billion"},
    {kMax,
     "Two Hundred Fourteen Billion Seventy Four Million Eighty Three Thousand Six Hundred "
     "Forty Seven"},
    {-5, "Minus Five"},
};

// The comparison is byte for byte, so spelling counts: three is ሶስት in 13 but ሦስት in 300. The
// minus word stays in Latin letters.
constexpr Case kAmharicCases[] = {
    {0, ""},
    {13, "አሥራ ሶስት"},
    {20, "ሃያ"},
    {25, "ሃያ አምስት"},
    {100, "አንድ መቶ"},
    {300, "ሦስት መቶ"},
    {2'048, "ሁለት ሺህ ኣርባ ስምንት"},
    {5'000, "አምስት ሺህ"},
    {100'000, "አንድ ሚሊዮን"},
    {10'000'000, "አንድ ቢሊዮን"},
    {-5, "Minus አምስት"},
};

TEST(GeezConverter, ToNumberWritesGeezNumerals) {
    ExpectAll(&GeezConverter::ToNumber, kNumberCases);
}

TEST(GeezConverter, ToEnglishWritesEnglishWords) {
    ExpectAll(&GeezConverter::ToEnglish, kEnglishCases);
}

TEST(GeezConverter, ToAmharicWritesAmharicWords) {
    ExpectAll(&GeezConverter::ToAmharic, kAmharicCases);
}

// The most negative value has no positive twin; it must still read as minus 2147483648.
TEST(GeezConverter, MostNegativeValueIsMinusItsMagnitude) {
    EXPECT_EQ(GeezConverter::ToNumber(kMin), "Minus ፪፻፲፬ቢሊዮን፸፬ሚሊዮን፰፻፴፮፻፵፰");
    EXPECT_EQ(GeezConverter::ToEnglish(kMin),
              "Minus Two Hundred Fourteen Billion Seventy Four Million Eighty Three Thousand "
              "Six Hundred Forty Eight");
    EXPECT_EQ(GeezConverter::ToAmharic(kMin),
              "Minus ሁለት መቶ አሥራ ኣራት ቢሊዮን ሰባ አራት ሚሊዮን ሰማኒያ ሦስት ሺህ ስድስት መቶ ኣርባ ስምንት");
}

// Values spread over the whole 32-bit range, the same ones on every run.
class GeezConverterRandom : public ::testing::Test {
  protected:
    static constexpr int kCount = 4'000;
    // The generator yields 32 unsigned bits and the cast keeps them all, so values from 2^31 up
    // come out negative. Each test has a fresh fixture and so starts the sequence again.
    std::int32_t Next() { return static_cast<std::int32_t>(rng_()); }

  private:
    std::mt19937 rng_{20240611U};
};

constexpr std::string_view kBigMarks[] = {"ሚሊዮን", "ቢሊዮን"};

std::size_t BigMarkLength(std::string_view text) {
    // Neither mark is a prefix of the other, so their order in the list does not matter.
    for (std::string_view mark : kBigMarks) {
        if (text.starts_with(mark)) {
            return mark.size();
        }
    }
    return 0;
}

// A three-byte UTF-8 sign from one (U+1369) to hundred (U+137B); 0 if it is anything else.
std::size_t DigitSignLength(std::string_view text) {
    if (text.size() < 3) {
        return 0;
    }
    // Plain char may be signed, and then a byte such as 0xE1 would be negative and never equal the
    // constants below.
    const auto b0 = static_cast<unsigned char>(text[0]);
    const auto b1 = static_cast<unsigned char>(text[1]);
    const auto b2 = static_cast<unsigned char>(text[2]);
    if (b0 != 0xE1 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) {
        return 0;
    }
    // The lead byte gives four bits and the other two give six each: E1 8D A9 becomes 0x1000 +
    // 0x340 + 0x29 = 0x1369, the sign for one.
    const unsigned code = ((b0 & 0x0FU) << 12) | ((b1 & 0x3FU) << 6) | (b2 & 0x3FU);
    return code >= 0x1369 && code <= 0x137B ? 3 : 0;
}

// Only Ge'ez signs and the two big group marks; a big mark always follows a count.
::testing::AssertionResult IsReadableNumeral(std::int32_t n, std::string_view text) {
    const bool hasMinus = text.starts_with("Minus ");
    if (hasMinus != (n < 0)) {
        return ::testing::AssertionFailure() << n << " gives '" << text << "': wrong sign";
    }
    if (hasMinus) {
        text.remove_prefix(6);
    }
    if (text.empty() != (n == 0)) {
        return ::testing::AssertionFailure() << n << " gives '" << text << "'";
    }
    // A digit sign sets this and a big mark clears it, so a mark at the very start or right after
    // another mark fails. In ፩ሚሊዮን፫፻ it goes true, false, true, true.
    bool afterCount = false;
    while (!text.empty()) {
        if (const std::size_t mark = BigMarkLength(text); mark > 0) {
            if (!afterCount) {
                return ::testing::AssertionFailure() << n << ": group mark with no count before it";
            }
            afterCount = false;
            text.remove_prefix(mark);
            continue;
        }
        const std::size_t sign = DigitSignLength(text);
        if (sign == 0) {
            return ::testing::AssertionFailure() << n << ": stray text '" << text << "'";
        }
        afterCount = true;
        text.remove_prefix(sign);
    }
    return ::testing::AssertionSuccess();
}

TEST_F(GeezConverterRandom, ToNumberUsesOnlyGeezSignsAndReadableMarks) {
    EXPECT_TRUE(IsReadableNumeral(kMin, GeezConverter::ToNumber(kMin)));
    EXPECT_TRUE(IsReadableNumeral(kMax, GeezConverter::ToNumber(kMax)));
    for (int i = 0; i < kCount; ++i) {
        const std::int32_t n = Next();
        EXPECT_TRUE(IsReadableNumeral(n, GeezConverter::ToNumber(n)));
    }
}

::testing::AssertionResult IsSingleSpaced(std::int32_t n, std::string_view text) {
    // Zero must give empty text and any other value must not, so a converter that returned nothing
    // could not pass as well spaced.
    const bool bad = text.empty() != (n == 0) || text.starts_with(' ') || text.ends_with(' ') ||
                     text.find("  ") != std::string_view::npos;
    if (bad) {
        return ::testing::AssertionFailure() << n << " gives '" << text << "'";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(GeezConverterRandom, WordsAreSeparatedBySingleSpaces) {
    for (int i = 0; i < kCount; ++i) {
        const std::int32_t n = Next();
        EXPECT_TRUE(IsSingleSpaced(n, GeezConverter::ToEnglish(n)));
        EXPECT_TRUE(IsSingleSpaced(n, GeezConverter::ToAmharic(n)));
    }
}

}  // namespace
