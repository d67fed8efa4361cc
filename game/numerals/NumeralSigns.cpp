/*
 * Maps signs to values and back through two parallel tables, and takes apart the numerals that
 * GeezConverter writes. Sequence does the splitting for both Of, which drops repeats, and
 * ReadAloud, which needs them for its sum.
 */
#include "game/numerals/NumeralSigns.h"

#include <algorithm>
#include <charconv>

#include "game/numerals/GeezConverter.h"

namespace game {

namespace {

constexpr std::array<std::int32_t, NumeralSigns::kCount> kValues = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
// Text and Parse carry an index from one table to the other, so both must keep the same order.
constexpr std::array<std::string_view, NumeralSigns::kCount> kTexts = {
    "፩", "፪", "፫", "፬", "፭", "፮", "፯", "፰", "፱", "፲", "፳", "፴", "፵", "፶", "፷", "፸", "፹", "፺", "፻"};
// Every sign is one character of three bytes in UTF-8.
constexpr std::size_t kSignBytes = 3;

}  // namespace

const std::array<std::int32_t, NumeralSigns::kCount>& NumeralSigns::Values() {
    return kValues;
}

std::string_view NumeralSigns::Text(std::int32_t value) {
    const auto found = std::find(kValues.begin(), kValues.end(), value);
    return found == kValues.end() ? std::string_view() : kTexts[found - kValues.begin()];
}

std::optional<std::int32_t> NumeralSigns::Parse(std::string_view text) {
    const auto found = std::find(kTexts.begin(), kTexts.end(), text);
    if (found != kTexts.end()) {
        return kValues[found - kTexts.begin()];
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digits must fill the whole text and name a sign: "5x" stops early and "11" has no sign
    // of its own, so both give nullopt.
    if (error != std::errc() || end != text.data() + text.size() || Text(value).empty()) {
        return std::nullopt;
    }
    return value;
}

namespace {

// Every sign of the numeral, in order, repeats included.
std::vector<std::int32_t> Sequence(std::int32_t n) {
    std::vector<std::int32_t> signs;
    if (n <= 0) {
        return signs;  // tiles and lessons are positive; the minus word is no sign
    }
    const std::string numeral = GeezConverter::ToNumber(n);
    // The letters of ሚሊዮን and ቢሊዮን are three bytes each as well, so the steps stay aligned across
    // them; Parse knows none of them and they are left out.
    for (std::size_t at = 0; at + kSignBytes <= numeral.size(); at += kSignBytes) {
        if (const auto value = NumeralSigns::Parse({numeral.data() + at, kSignBytes})) {
            signs.push_back(*value);
        }
    }
    return signs;
}

}  // namespace

std::vector<std::int32_t> NumeralSigns::Of(std::int32_t n) {
    std::vector<std::int32_t> signs;
    for (const std::int32_t value : Sequence(n)) {
        // 1111 is ፲፩፻፲፩, whose sequence 10, 1, 100, 10, 1 becomes 10, 1, 100.
        if (std::find(signs.begin(), signs.end(), value) == signs.end()) {
            signs.push_back(value);
        }
    }
    return signs;
}

std::string NumeralSigns::ReadAloud(std::int32_t n) {
    const std::vector<std::int32_t> signs = Sequence(n);
    std::string sum;
    int terms = 0;
    for (const std::int32_t value : signs) {
        // Built by appending: GCC 12 takes a chain of + for an overlapping copy.
        std::string sign(Text(value));
        sign.append(" ").append(std::to_string(value));
        // For 1248 the sum is "፲ 10 + ፪ 2" with two terms when ፻ comes, so it turns into "(፲ 10 +
        // ፪ 2) × ፻ 100" before 40 and 8 are added. A ፻ that opens the numeral has nothing to
        // multiply and is added like other signs.
        if (value == 100 && !sum.empty()) {
            // What stands before ፻ counts its hundreds.
            if (terms > 1) {
                std::string grouped = "(";
                grouped.append(sum).append(")");
                sum = std::move(grouped);
            }
            sum.append(" × ").append(sign);
            // The product now stands as a single term.
            terms = 1;
        } else {
            sum.append(sum.empty() ? "" : " + ").append(sign);
            ++terms;
        }
    }
    std::string line = GeezConverter::ToNumber(n) + " = ";
    if (signs.size() > 1) {
        line += sum + " = ";
    }
    return line + std::to_string(n);
}

}  // namespace game
