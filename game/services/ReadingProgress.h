#pragma once
// What the player has learnt to read (the desktop keeps it in the game-services file beside the
// scores, StoredReadingProgress): for each sign of the numerals how often it was shown, read right
// and read wrong, its review box, and whether its first-sight card has been shown; and every quiz
// answer (the number, the sign it was about, right or wrong, when).
//
// Counts are only ever added to, in one statement or one transaction each, so two copies of
// the game writing at once both count, and a copy killed mid-answer leaves the answer whole or
// not there at all.
//
// The review boxes: a sign never asked is in box 0; a wrong answer sends it to box 1, a right
// one moves it up one box (from box 0 straight to box 2), to kTopBox at most.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/numerals/NumeralSigns.h"

namespace game {

class ReadingProgress {
  public:
    static constexpr int kTopBox = 5;

    struct SignRow {
        std::int32_t sign = 0;
        std::int64_t seen = 0;
        std::int64_t right = 0;
        std::int64_t wrong = 0;
        int box = 0;
        bool met = false;  // its first-sight card has been shown
    };
    struct Answer {
        std::int32_t number = 0;
        std::int32_t sign = 0;
        bool right = false;
        std::string at;
    };

    virtual ~ReadingProgress() = default;

    // The sign was put before the player to read (a quiz about it, its first-sight card).
    virtual void Shown(std::int32_t sign) = 0;
    // A quiz answer about `sign`, the numeral being `number`.
    virtual void Answered(std::int32_t number, std::int32_t sign, bool right) = 0;
    // Marks the sign met; true only for the call that met it first (in any copy of the game).
    virtual bool Meet(std::int32_t sign) = 0;

    // As last read or written by this copy.
    virtual const SignRow& Row(std::int32_t sign) const = 0;
    virtual const std::array<SignRow, NumeralSigns::kCount>& Rows() const = 0;
    // Read again from the file (another copy may have added to it).
    virtual void Reload() = 0;
    // Every answer, oldest first.
    virtual std::vector<Answer> Answers() const = 0;
    // The largest number read right in a quiz; 0 before any.
    virtual std::int32_t LargestRight() const = 0;

    // Goes up whenever a row may have changed: what a reader worked out from the rows holds
    // while it stays the same.
    std::uint64_t revision() const { return revision_; }

  protected:
    void Touched() { ++revision_; }

  private:
    std::uint64_t revision_ = 0;
};

}  // namespace game
