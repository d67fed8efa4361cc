#pragma once
// The lessons the desktop's ad cards teach: how a Ge'ez numeral reads, sign by sign
// ("፫፻፳ = 3 × 100 + 20"), a banner's lesson line, and the three choices of a quiz card.

#include <array>
#include <cstdint>
#include <string>

#include "engine/Random.h"

namespace game {

class NumeralLesson {
  public:
    // The numbers a banner teaches, in turn: each with words short enough for the banner's
    // one line beside its numeral.
    static constexpr std::array<std::int32_t, 10> kBannerValues = {100, 25,  2048, 320,  1000,
                                                                   64,  512, 16,   4096, 10000};

    // The numbers How to play reads sign by sign.
    static constexpr std::array<std::int32_t, 4> kWorkedReadings = {25, 200, 1000, 2048};

    // How `n` (1 to 999999) is read from its signs: "20 × 100 + 40 + 8".
    static std::string Reading(std::int32_t n);
    // What follows the numeral of `n` in a lesson line: "= 20 + 5 = 25"; "= 100".
    static std::string Sum(std::int32_t n);
    // "፳፭ = 20 + 5 = 25"; "፻ = 100".
    static std::string BannerLine(std::int32_t n);
    // The number in words: English (language 0) or Amharic (1).
    static std::string Words(std::int32_t n, int language);

    struct Quiz {
        std::int32_t value = 0;
        std::array<std::int32_t, 3> choices{};
        int correct = 0;        // which of the choices is the value
        std::int32_t sign = 0;  // the sign the reading review asks about; 0: none
    };
    // A number from 11 to 999 and two others a reader could take it for, all distinct, with
    // the right one in a random place.
    static Quiz MakeQuiz(engine::Random& random);
};

}  // namespace game
