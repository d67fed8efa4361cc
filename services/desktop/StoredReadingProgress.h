#pragma once
// The desktop's reading progress, in tables of its own in the game-services file (services.db)
// beside the scores: reading_signs (per sign seen, right, wrong, box, met) and reading_answers
// (every quiz answer). Bound parameters only; counts are only added to, one statement or one
// transaction each.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/services/ReadingProgress.h"

struct sqlite3;

namespace engine {
class Log;
}

namespace game {

class StoredReadingProgress final : public ReadingProgress {
  public:
    explicit StoredReadingProgress(engine::Log& log);
    ~StoredReadingProgress() override;
    StoredReadingProgress(const StoredReadingProgress&) = delete;
    StoredReadingProgress& operator=(const StoredReadingProgress&) = delete;

    // Opens or creates the tables in `file`; false (one error line) keeps the progress in
    // memory until the game closes.
    bool Open(const std::filesystem::path& file);
    void OpenInMemory();

    void Shown(std::int32_t sign) override;
    void Answered(std::int32_t number, std::int32_t sign, bool right) override;
    bool Meet(std::int32_t sign) override;
    const SignRow& Row(std::int32_t sign) const override;
    const std::array<SignRow, NumeralSigns::kCount>& Rows() const override { return rows_; }
    void Reload() override;
    std::vector<Answer> Answers() const override;
    std::int32_t LargestRight() const override;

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
