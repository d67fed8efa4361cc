/*
 * Parses a comma-separated list into a map from sign to chance, then draws random numbers against
 * that map to pick one of a quiz's three choices. Choose passes the quiz's signs to Reads, which
 * both draws and raises the stored chance, so a choice depends on the seed and on the quizzes
 * answered before it.
 */
#include "game/autoplay/QuizReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/numerals/NumeralSigns.h"

namespace game {

namespace {
// "'ITEM' PROBLEM", built by appending (GCC 12 takes a chain of + on a view for an overlap).
std::string Quoted(std::string_view item, const char* problem) {
    std::string message = "'";
    message.append(item);
    message += "' ";
    message += problem;
    return message;
}

// A chance written as plain decimals ("0", "0.25", ".5", "1"), whatever the locale; every
// standard library the game is built with can read it.
std::optional<double> ParseChance(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view part =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digitsOnly = [](std::string_view digits) {
        // Nine digits at most keep the value within a 32-bit long. An empty run passes, so ".5"
        // and "1." are both accepted.
        return digits.size() <= 9 && std::all_of(digits.begin(), digits.end(), [](char c) {
                   return std::isdigit(static_cast<unsigned char>(c)) != 0;
               });
    };
    if ((whole.empty() && part.empty()) || !digitsOnly(whole) || !digitsOnly(part)) {
        return std::nullopt;
    }
    const auto number = [](std::string_view digits) {
        long value = 0;
        for (const char c : digits) {
            value = value * 10 + (c - '0');
        }
        return static_cast<double>(value);
    };
    // The digit count sets the scale, so leading zeros count: ".05" gives 5 / 100.
    return number(whole) + number(part) / std::pow(10.0, static_cast<double>(part.size()));
}
}  // namespace

std::optional<QuizReader::Accuracy> QuizReader::Parse(std::string_view text, std::string& error) {
    Accuracy accuracy;
    for (bool more = !text.empty(); more;) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // A trailing comma leaves one empty item, which is then refused for lack of '='.
        more = comma != std::string_view::npos;  // a comma is followed by another item
        text = more ? text.substr(comma + 1) : std::string_view();
        const std::size_t equals = item.find('=');
        const auto sign = NumeralSigns::Parse(item.substr(0, equals));
        // Must come before the chance is cut out: with no '=', equals + 1 wraps to 0 and would
        // take the whole item.
        if (equals == std::string_view::npos || !sign) {
            error = Quoted(item, "is not SIGN=CHANCE with a sign of 1-9, 10-90 or 100 (or ፩-፻)");
            return std::nullopt;
        }
        const std::optional<double> chance = ParseChance(item.substr(equals + 1));
        if (!chance || *chance > 1) {
            error = Quoted(item, "needs a chance from 0 to 1 after the '='");
            return std::nullopt;
        }
        // A sign given twice keeps its last chance.
        accuracy[*sign] = *chance;
    }
    if (accuracy.empty()) {
        error = "give at least one SIGN=CHANCE";
        return std::nullopt;
    }
    return accuracy;
}

double QuizReader::AccuracyOf(std::int32_t sign) const {
    const auto found = accuracy_.find(sign);
    return found == accuracy_.end() ? 1.0 : found->second;
}

bool QuizReader::Reads(std::int32_t sign) {
    const double chance = AccuracyOf(sign);
    const bool right = random_.Value() < chance;
    // The card shows the reading after the answer: the player learns from it.
    accuracy_[sign] = 1.0 - (1.0 - chance) * kMissKept;
    return right;
}

int QuizReader::Choose(const NumeralLesson::Quiz& quiz) {
    bool right = true;
    if (quiz.sign != 0) {
        right = Reads(quiz.sign);
    } else {
        for (const std::int32_t sign : NumeralSigns::Of(quiz.value)) {
            // Reads stands first so that && cannot skip it: after a miss, the remaining signs are
            // still drawn and learnt.
            right = Reads(sign) && right;
        }
    }
    if (right) {
        return quiz.correct;
    }
    // Stepping 1 or 2 past the correct choice, modulo 3, lands on a wrong one: from 2, a step of 1
    // gives 0.
    return (quiz.correct + 1 + random_.Range(0, 2)) % 3;
}

}  // namespace game
