#pragma once
// How the built-in player reads a quiz card: each sign has a chance of being read right (the
// accuracy given on the command line, 1 for a sign not given), and the player learns from the
// answer the card shows: each quiz about a sign takes three tenths off its chance of a miss. A quiz
// about a sign is answered right when that sign is read right, else with one of the wrong
// choices; a quiz about no sign in particular needs every sign of its number read right.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Random.h"
#include "game/services/NumeralLesson.h"

namespace game {

class QuizReader {
  public:
    using Accuracy = std::map<std::int32_t, double>;  // by sign value
    static constexpr double kMissKept = 0.7;  // the part of the chance of a miss a quiz leaves

    QuizReader(Accuracy accuracy, std::uint64_t seed)
        : accuracy_(std::move(accuracy)), random_(seed) {}

    // "፭=0.2,፻=0.5" or "5=0.2,100=0.5": sign (as written or by value) = chance from 0 to 1.
    // None, with `error` set, for anything else.
    static std::optional<Accuracy> Parse(std::string_view text, std::string& error);

    // The choice the player taps; then it has learnt from the quiz.
    int Choose(const NumeralLesson::Quiz& quiz);
    double AccuracyOf(std::int32_t sign) const;

  private:
    bool Reads(std::int32_t sign);

    Accuracy accuracy_;
    engine::Random random_;
};

}  // namespace game
