#pragma once
// The desktop's reading progress, in tables of its own in the game-services file (services.db)
// beside the scores: reading_signs (per sign seen, right, wrong, box, met) and reading_answers
// (every quiz answer). Bound parameters only; counts are only added to. It writes through the
// game services' connection and retries (LocalGameServices::WriteTables): an answer that finds
// the file locked by another copy of the game, or failing, waits in memory with the scores and
// goes in with them later, whole; this copy shows it at once.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/services/ReadingProgress.h"
#include "services/desktop/LocalGameServices.h"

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

    // Kept in `store`'s file, through its connection and its retries (the app's, shared with
    // the scores). `store` must outlive this.
    void Open(LocalGameServices& store);
    // A store of its own on `file` (a command, a test, a second copy of the game); false (said
    // in one line) when the file cannot be used now: what is read waits in memory and the file
    // is tried again. Its waiting writes get their last try when this goes.
    bool Open(const std::filesystem::path& file);
    void OpenInMemory();

    void Shown(std::int32_t sign) override;
    void Answered(std::int32_t number, std::int32_t sign, bool right) override;
    bool Meet(std::int32_t sign) override;
    const SignRow& Row(std::int32_t sign) const override;
    const std::array<SignRow, NumeralSigns::kCount>& Rows() const override { return rows_; }
    // Read again from the file, unless writes of this copy still wait (the rows hold them).
    void Reload() override;
    std::vector<Answer> Answers() const override;
    std::int32_t LargestRight() const override;

  private:
    void Prepare();
    // True when the write is in the file now; false when it waits in the store.
    bool Write(LocalGameServices::TableWrite write);
    void ReloadSign(std::int32_t sign);
    void ForgetSaved() const;

    engine::Log& log_;
    std::unique_ptr<LocalGameServices> own_;  // a store of its own, if not the app's
    LocalGameServices* store_ = nullptr;
    std::array<SignRow, NumeralSigns::kCount> rows_{};
    mutable std::vector<Answer> unsaved_;  // answers waiting in the store, oldest first
};

}  // namespace game
