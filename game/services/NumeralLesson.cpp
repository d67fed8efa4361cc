/*
 * Turns a number into the sum its numeral spells, into lesson lines built on that sum, and into a
 * three-choice quiz. Reading splits the number at the hundreds, and Sum and BannerLine each add to
 * the result of the one before. The functions keep no state; the quiz draws on the generator
 * passed in.
 */
#include "game/services/NumeralLesson.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "game/numerals/GeezConverter.h"

namespace game {

namespace {

// Below a hundred: the tens sign, then the units sign, as a sum.
void AppendBelowHundred(std::int32_t n, std::vector<std::string>& parts) {
    // 48 gives "40" and "8", 40 gives only "40", and 0 adds nothing, so 2000 reads "20 × 100".
    if (n >= 10) {
        parts.push_back(std::to_string(n / 10 * 10));
    }
    if (n % 10 != 0) {
        parts.push_back(std::to_string(n % 10));
    }
}

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += text.empty() ? part : " + " + part;
    }
    return text;
}

}  // namespace

std::string NumeralLesson::Reading(std::int32_t n) {
    // Zero would leave no parts and so an empty reading.
    assert(n > 0 && n < 1'000'000 && "a lesson reads numbers with at most two hundreds signs");
    std::vector<std::string> parts;
    const std::int32_t hundreds = n / 100;
    if (hundreds > 0) {
        // The signs before ፻ count its hundreds; ፻ alone is one hundred.
        parts.push_back(hundreds == 1 ? "100" : std::to_string(hundreds) + " × 100");
    }
    AppendBelowHundred(n % 100, parts);
    return Join(parts);
}

std::string NumeralLesson::Sum(std::int32_t n) {
    const std::string reading = Reading(n);
    std::string line = "= " + reading;
    // A number that is a single part, such as 40, is not repeated after its reading.
    if (reading != std::to_string(n)) {
        line += " = " + std::to_string(n);
    }
    return line;
}

std::string NumeralLesson::BannerLine(std::int32_t n) {
    return GeezConverter::ToNumber(n) + " " + Sum(n);
}

// Any language other than 1 falls back to English.
std::string NumeralLesson::Words(std::int32_t n, int language) {
    return language == 1 ? GeezConverter::ToAmharic(n) : GeezConverter::ToEnglish(n);
}

NumeralLesson::Quiz NumeralLesson::MakeQuiz(engine::Random& random) {
    Quiz quiz;
    quiz.value = random.Range(11, 1000);
    // Numbers whose numerals share most signs with the right one: a ten, a unit or a hundred
    // more or less.
    std::vector<std::int32_t> near;
    for (std::int32_t step : {10, -10, 1, -1, 100, -100, 20, -20}) {
        const std::int32_t other = quiz.value + step;
        if (other > 0 && other < 1000) {
            near.push_back(other);
        }
    }
    std::vector<std::int32_t> picked;
    // This ends because value - 1 and value - 10 are in range for every value from 11 to 999, so
    // at least two different candidates exist.
    while (picked.size() < 2) {
        const std::int32_t other =
            near[static_cast<std::size_t>(random.Range(0, static_cast<int>(near.size())))];
        if (std::find(picked.begin(), picked.end(), other) == picked.end()) {
            picked.push_back(other);
        }
    }
    quiz.correct = random.Range(0, 3);
    std::size_t next = 0;
    for (int i = 0; i < 3; ++i) {
        // The wrong choices fill the places left over, in the order drawn.
        quiz.choices[static_cast<std::size_t>(i)] = i == quiz.correct ? quiz.value : picked[next++];
    }
    return quiz;
}

}  // namespace game
