#pragma once
// What the player has learnt to read, kept in the game-services file beside the scores: for
// each sign of the numerals how often it was shown, read right and read wrong, its review box,
// and whether its first-sight card has been shown; and every quiz answer (the number, the sign
// it was about, right or wrong, when).
//
// Counts are only ever added to, in one statement or one transaction each, so two copies of
// the game writing at once both count, and a copy killed mid-answer leaves the answer whole or
// not there at all.
//
// The review boxes: a sign never asked is in box 0; a wrong answer sends it to box 1, a right
// one moves it up one box (from box 0 straight to box 2), to kTopBox at most.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/numerals/NumeralSigns.h"

struct sqlite3;

namespace engine {
class Log;
}

namespace game {

class ReadingProgress {
  public:
    static constexpr int kTopBox = 5;
    // The progress the running game keeps, set by the app for the whole run; none: nothing
    // is kept and no first-sight card shows.
    static ReadingProgress* current;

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

    explicit ReadingProgress(engine::Log& log);
    ~ReadingProgress();
    ReadingProgress(const ReadingProgress&) = delete;
    ReadingProgress& operator=(const ReadingProgress&) = delete;

    // Opens or creates the tables in `file`; false (one error line) keeps the progress in
    // memory until the game closes.
    bool Open(const std::filesystem::path& file);
    void OpenInMemory();

    // The sign was put before the player to read (a quiz about it, its first-sight card).
    void Shown(std::int32_t sign);
    // A quiz answer about `sign`, the numeral being `number`.
    void Answered(std::int32_t number, std::int32_t sign, bool right);
    // Marks the sign met; true only for the call that met it first (in any copy of the game).
    bool Meet(std::int32_t sign);

    // As last read or written by this copy.
    const SignRow& Row(std::int32_t sign) const;
    const std::array<SignRow, NumeralSigns::kCount>& Rows() const { return rows_; }
    // Read again from the file (another copy may have added to it).
    void Reload();
    // Every answer, oldest first.
    std::vector<Answer> Answers() const;
    // The largest number read right in a quiz; 0 before any.
    std::int32_t LargestRight() const;

  private:
    bool Prepare();
    bool Exec(const char* sql);
    bool Run(const char* sql, std::int32_t sign, const std::string& text = {});
    void ReloadSign(std::int32_t sign);
    void Report(const char* what);

    engine::Log& log_;
    sqlite3* db_ = nullptr;
    std::array<SignRow, NumeralSigns::kCount> rows_{};
};

}  // namespace game
