#include "game/autoplay/QuizReader.h"

#include <charconv>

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
}  // namespace

std::optional<QuizReader::Accuracy> QuizReader::Parse(std::string_view text, std::string& error) {
    Accuracy accuracy;
    for (bool more = !text.empty(); more;) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        more = comma != std::string_view::npos;  // a comma is followed by another item
        text = more ? text.substr(comma + 1) : std::string_view();
        const std::size_t equals = item.find('=');
        const auto sign = NumeralSigns::Parse(item.substr(0, equals));
        if (equals == std::string_view::npos || !sign) {
            error = Quoted(item, "is not SIGN=CHANCE with a sign of 1-9, 10-90 or 100 (or ፩-፻)");
            return std::nullopt;
        }
        const std::string chanceText(item.substr(equals + 1));
        double chance = -1;
        const auto [end, failed] =
            std::from_chars(chanceText.data(), chanceText.data() + chanceText.size(), chance);
        if (failed != std::errc() || end != chanceText.data() + chanceText.size() || chance < 0 ||
            chance > 1) {
            error = Quoted(item, "needs a chance from 0 to 1 after the '='");
            return std::nullopt;
        }
        accuracy[*sign] = chance;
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
            right = Reads(sign) && right;
        }
    }
    if (right) {
        return quiz.correct;
    }
    return (quiz.correct + 1 + random_.Range(0, 2)) % 3;
}

}  // namespace game
