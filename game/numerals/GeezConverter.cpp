#include "game/numerals/GeezConverter.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {
namespace {

// Negative values get the English word in front, whichever script follows.
constexpr std::string_view kMinus = "Minus ";

// The game's groups: a hundred, a thousand, then "million" for a hundred thousand
// and "billion" for ten million.
constexpr std::uint32_t kHundred = 100;
constexpr std::uint32_t kThousand = 1'000;
constexpr std::uint32_t kMillion = 100'000;
constexpr std::uint32_t kBillion = 10'000'000;

constexpr std::array<std::string_view, 20> kNumberUnits = {
    "",  "፩",  "፪",  "፫",  "፬",  "፭",  "፮",  "፯",  "፰",  "፱",
    "፲", "፲፩", "፲፪", "፲፫", "፲፬", "፲፭", "፲፮", "፲፯", "፲፰", "፲፱",
};
constexpr std::array<std::string_view, 10> kNumberTens = {
    "", "", "፳", "፴", "፵", "፶", "፷", "፸", "፹", "፺",
};
constexpr std::string_view kNumberHundred = "፻";
constexpr std::string_view kNumberMillion = "ሚሊዮን";
constexpr std::string_view kNumberBillion = "ቢሊዮን";

// One language's number words. Group words carry their leading space.
struct WordTables {
    std::array<std::string_view, 20> units;
    std::array<std::string_view, 10> tens;
    std::string_view hundred;
    std::string_view thousand;
    std::string_view million;
    std::string_view billion;
};

constexpr WordTables kEnglish = {
    .units = {"",         "One",     "Two",     "Three",     "Four",     "Five",    "Six",
              "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",  "Thirteen",
              "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"},
    .tens = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"},
    .hundred = " Hundred",
    .thousand = " Thousand",
    .million = " Million",
    .billion = " Billion",
};

// Written as the game has always shown them, uneven spellings included
// (ሦስት but አሥራ ሶስት, አራት but አሥራ ኣራት and ኣርባ).
constexpr WordTables kAmharic = {
    .units = {"",        "አንድ",      "ሁለት",      "ሦስት",     "አራት",      "አምስት",    "ስድስት",
              "ሰባት",     "ስምንት",     "ዘጠኝ",      "አሥር",     "አሥራ አንድ",  "አሥራ ሁለት", "አሥራ ሶስት",
              "አሥራ ኣራት", "አሥራ አምስት", "አሥራ ስድስት", "አሥራ ሰባት", "አሥራ ስምንት", "አሥራ ዘጠኝ"},
    .tens = {"", "", "ሃያ", "ስላሳ", "ኣርባ", "ሀምሳ", "ስልሳ", "ሰባ", "ሰማኒያ", "ዘጠና"},
    .hundred = " መቶ",
    .thousand = " ሺህ",
    .million = " ሚሊዮን",
    .billion = " ቢሊዮን",
};

// The longest numeral (-2147399999: "Minus " and twenty-one signs) is 69 bytes. Anything
// under ten thousand fits the string's own small buffer, so only larger values reserve.
constexpr std::size_t kNumberReserve = 72;
constexpr std::uint32_t kSmallNumberLimit = 10'000;
// Words are not on the per-frame path; one reservation covers most of them.
constexpr std::size_t kWordsReserve = 96;

// The size of n without overflow: INT32_MIN becomes 2147483648.
std::uint32_t Magnitude(std::int32_t n) {
    const auto bits = static_cast<std::uint32_t>(n);
    return n < 0 ? 0U - bits : bits;
}

void AppendNumber(std::string& out, std::uint32_t n);

// lead, mark, rest: the shape of every group from a hundred upwards.
void AppendNumberGroup(std::string& out, std::uint32_t n, std::uint32_t group,
                       std::string_view mark) {
    const std::uint32_t lead = n / group;
    assert(lead > 0);
    // A single hundred is written bare: 100 is ፻, not ፩፻. Larger groups keep the ፩.
    if (group != kHundred || lead != 1) {
        AppendNumber(out, lead);
    }
    out += mark;
    AppendNumber(out, n % group);
}

void AppendNumber(std::string& out, std::uint32_t n) {
    if (n < 20) {
        out += kNumberUnits[n];
        return;
    }
    if (n < 100) {
        out += kNumberTens[n / 10];
        out += kNumberUnits[n % 10];
        return;
    }
    // Thousands are counted in hundreds: 1000 is ፲፻, 10000 is ፻፻.
    if (n < kMillion) {
        AppendNumberGroup(out, n, kHundred, kNumberHundred);
        return;
    }
    if (n < kBillion) {
        AppendNumberGroup(out, n, kMillion, kNumberMillion);
        return;
    }
    AppendNumberGroup(out, n, kBillion, kNumberBillion);
}

void AppendWords(std::string& out, std::uint32_t n, const WordTables& words);

// lead words, group word, then the rest after one space when there is a rest.
void AppendWordGroup(std::string& out, std::uint32_t n, std::uint32_t group,
                     std::string_view groupWord, const WordTables& words) {
    const std::uint32_t lead = n / group;
    const std::uint32_t rest = n % group;
    assert(lead > 0);
    AppendWords(out, lead, words);
    out += groupWord;
    if (rest == 0) {
        return;
    }
    out += ' ';
    AppendWords(out, rest, words);
}

void AppendWords(std::string& out, std::uint32_t n, const WordTables& words) {
    if (n < 20) {
        out += words.units[n];
        return;
    }
    if (n < 100) {
        out += words.tens[n / 10];
        if (n % 10 != 0) {
            out += ' ';
            out += words.units[n % 10];
        }
        return;
    }
    if (n < kThousand) {
        AppendWordGroup(out, n, kHundred, words.hundred, words);
        return;
    }
    if (n < kMillion) {
        AppendWordGroup(out, n, kThousand, words.thousand, words);
        return;
    }
    if (n < kBillion) {
        AppendWordGroup(out, n, kMillion, words.million, words);
        return;
    }
    AppendWordGroup(out, n, kBillion, words.billion, words);
}

std::string Words(std::int32_t n, const WordTables& words) {
    std::string out;
    out.reserve(kWordsReserve);
    if (n < 0) {
        out += kMinus;
    }
    AppendWords(out, Magnitude(n), words);
    return out;
}

}  // namespace

std::string GeezConverter::ToNumber(std::int32_t n) {
    const std::uint32_t magnitude = Magnitude(n);
    std::string out;
    if (n < 0 || magnitude >= kSmallNumberLimit) {
        out.reserve(kNumberReserve);
    }
    if (n < 0) {
        out += kMinus;
    }
    AppendNumber(out, magnitude);
    return out;
}

std::string GeezConverter::ToEnglish(std::int32_t n) {
    return Words(n, kEnglish);
}

std::string GeezConverter::ToAmharic(std::int32_t n) {
    return Words(n, kAmharic);
}

}  // namespace game
