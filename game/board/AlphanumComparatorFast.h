#pragma once
// Natural-order comparison of names: each text is cut into runs of digits and runs of
// everything else, digit runs compare by their numeric value and the other runs as text.
// The board sorts its tile objects by name with it, so "Tile 2" comes before "Tile 10" and
// the 36 cells line up row by row, with "Tile Preview" after them all.
//
// How the runs weigh:
// - Digits are the ASCII digits 0-9 only. Other decimal digits (Arabic-Indic, Devanagari,
//   ...) and the Ge'ez numerals are plain text and compare by code point.
// - Two digit runs compare by magnitude on their digit strings: leading zeros are dropped,
//   the longer string is the bigger number, equal lengths compare digit by digit. This gives
//   the same answer as reading both as integers, and cannot overflow however long the run.
// - Any other pair of runs compares as text: NUL characters are ignored, ASCII letters
//   compare without regard to case, a text sorts before its own extensions, and only when
//   that finds no difference do the exact code points decide (so "Tile" before "tile").
//
// When every pair of runs compares equal the lengths decide: the result is the difference
// of the two lengths in UTF-16 units, so "a01" sorts after "a1". If one text runs out of
// runs before the other, the shorter run list sorts first even when its text is longer
// (more leading zeros); without that rule "a01" would tie with both "a1b" and "a1c" while
// those two differ, which is no ordering a sort can rely on.
//
// The texts are UTF-8. A byte that does not belong to a well-formed sequence counts as one
// UTF-16 unit, as it would once replaced by U+FFFD; it still compares by its byte value.

#include <optional>
#include <string_view>

namespace game {

class AlphanumComparatorFast {
  public:
    // Negative when x sorts before y, 0 together, positive after. Either may be absent, and
    // an absent text sorts together with anything.
    int Compare(std::optional<std::string_view> x, std::optional<std::string_view> y) const;
    // Convenience for std::stable_sort: Compare(a, b) < 0.
    bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace game
