#pragma once
// Turns a whole number into text: Ge'ez numerals for the tiles and the score,
// and English or Amharic number words. Stateless; every call builds one new string.

#include <cstdint>
#include <string>

namespace game {

class GeezConverter {
  public:
    // Ge'ez numeral text, e.g. 2048 -> "፳፻፵፰". Zero is the empty string.
    static std::string ToNumber(std::int32_t n);
    // English words, e.g. 21 -> "Twenty One". Zero is the empty string.
    static std::string ToEnglish(std::int32_t n);
    // Amharic words, e.g. 25 -> "ሃያ አምስት". Zero is the empty string.
    static std::string ToAmharic(std::int32_t n);
};

}  // namespace game
