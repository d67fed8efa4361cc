#include "services/desktop/StoredReadingProgress.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <ctime>
#include <system_error>

#include "engine/Log.h"
#include "services/desktop/StoredNow.h"

namespace game {

namespace {

constexpr const char* kCreateSigns =
    "CREATE TABLE IF NOT EXISTS reading_signs(sign INTEGER PRIMARY KEY NOT NULL, "
    "seen_count INTEGER NOT NULL DEFAULT 0, right_count INTEGER NOT NULL DEFAULT 0, "
    "wrong_count INTEGER NOT NULL DEFAULT 0, box INTEGER NOT NULL DEFAULT 0, "
    "met INTEGER NOT NULL DEFAULT 0, last TEXT)";
constexpr const char* kCreateAnswers =
    "CREATE TABLE IF NOT EXISTS reading_answers(number INTEGER NOT NULL, sign INTEGER NOT "
    "NULL, correct INTEGER NOT NULL, at TEXT NOT NULL)";
constexpr int kBusyTimeoutMs = 1000;

// A prepared statement with its parameters bound in order, finalised when it goes.
class Query {
  public:
    Query(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Query() { sqlite3_finalize(statement_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& Bind(std::int64_t value) {
        ok_ = ok_ && statement_ != nullptr &&
              sqlite3_bind_int64(statement_, ++bound_, value) == SQLITE_OK;
        return *this;
    }
    Query& Bind(const std::string& text) {
        ok_ = ok_ && statement_ != nullptr &&
              sqlite3_bind_text(statement_, ++bound_, text.c_str(), -1, SQLITE_TRANSIENT) ==
                  SQLITE_OK;
        return *this;
    }
    // Runs a statement that returns no rows.
    bool Done() { return ok_ && statement_ != nullptr && sqlite3_step(statement_) == SQLITE_DONE; }
    bool Row() { return ok_ && statement_ != nullptr && sqlite3_step(statement_) == SQLITE_ROW; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text == nullptr ? std::string() : std::string(text);
    }

  private:
    sqlite3_stmt* statement_ = nullptr;
    int bound_ = 0;
    bool ok_ = true;
};

std::size_t IndexOf(std::int32_t sign) {
    const auto& values = NumeralSigns::Values();
    const auto found = std::find(values.begin(), values.end(), sign);
    assert(found != values.end() && "only the nineteen signs are kept");
    return static_cast<std::size_t>(found - values.begin());
}

}  // namespace

StoredReadingProgress::StoredReadingProgress(engine::Log& log) : log_(log) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].sign = NumeralSigns::Values()[i];
    }
}

StoredReadingProgress::~StoredReadingProgress() {
    sqlite3_close(db_);
}

bool StoredReadingProgress::Open(const std::filesystem::path& file) {
    sqlite3_close(db_);
    db_ = nullptr;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const bool opened = sqlite3_open(file.string().c_str(), &db_) == SQLITE_OK;
    if (opened) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
    if (opened && Prepare()) {
        return true;
    }
    log_.Error("Reading progress: cannot use " + file.string() + " (" +
               (db_ != nullptr ? sqlite3_errmsg(db_) : "no memory") +
               "); what you read is kept only until the game closes");
    OpenInMemory();
    return false;
}

void StoredReadingProgress::OpenInMemory() {
    sqlite3_close(db_);
    db_ = nullptr;
    const bool ready = sqlite3_open(":memory:", &db_) == SQLITE_OK && Prepare();
    assert(ready && "an in-memory database always opens");
    (void)ready;
}

// The tables, a row for every sign, and what is stored so far.
bool StoredReadingProgress::Prepare() {
    // One transaction: a first start writes the file once, not once a sign.
    bool ready = Exec("BEGIN IMMEDIATE") && Exec(kCreateSigns) && Exec(kCreateAnswers);
    for (const std::int32_t sign : NumeralSigns::Values()) {
        ready =
            ready &&
            Query(db_, "INSERT OR IGNORE INTO reading_signs(sign) VALUES(?1)").Bind(sign).Done();
    }
    if (!(ready && Exec("COMMIT"))) {
        Exec("ROLLBACK");
        return false;
    }
    Reload();
    return true;
}

bool StoredReadingProgress::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool StoredReadingProgress::Run(const char* sql, std::int32_t sign, const std::string& text) {
    Query query(db_, sql);
    query.Bind(sign);
    if (!text.empty()) {
        query.Bind(text);
    }
    return query.Done();
}

void StoredReadingProgress::Report(const char* what) {
    log_.Error(std::string("Reading progress: ") + what + " was not stored (" +
               sqlite3_errmsg(db_) + ")");
}

void StoredReadingProgress::Shown(std::int32_t sign) {
    if (!Run("UPDATE reading_signs SET seen_count = seen_count + 1 WHERE sign = ?1", sign)) {
        Report("a sign shown");
    }
    ReloadSign(sign);
}

void StoredReadingProgress::Answered(std::int32_t number, std::int32_t sign, bool right) {
    (void)IndexOf(sign);
    const std::string at = StoredNow();
    // The answer and the sign's counts go in together, or not at all.
    bool stored = Exec("BEGIN IMMEDIATE");
    stored = stored && Query(db_,
                             "INSERT INTO reading_answers(number, sign, correct, at) "
                             "VALUES(?1, ?2, ?3, ?4)")
                           .Bind(number)
                           .Bind(sign)
                           .Bind(right ? 1 : 0)
                           .Bind(at)
                           .Done();
    stored = stored && Run(right ? "UPDATE reading_signs SET right_count = right_count + 1, "
                                   "box = min(max(box, 1) + 1, 5), last = ?2 WHERE sign = ?1"
                                 : "UPDATE reading_signs SET wrong_count = wrong_count + 1, "
                                   "box = 1, last = ?2 WHERE sign = ?1",
                           sign, at);
    stored = stored && Exec("COMMIT");
    if (!stored) {
        Report("a quiz answer");
        Exec("ROLLBACK");
    }
    ReloadSign(sign);
}

bool StoredReadingProgress::Meet(std::int32_t sign) {
    const bool changed =
        Run("UPDATE reading_signs SET met = 1 WHERE sign = ?1 AND met = 0", sign) &&
        sqlite3_changes(db_) == 1;
    ReloadSign(sign);
    return changed;
}

const ReadingProgress::SignRow& StoredReadingProgress::Row(std::int32_t sign) const {
    return rows_[IndexOf(sign)];
}

namespace {

constexpr const char* kSelectSigns =
    "SELECT sign, seen_count, right_count, wrong_count, box, met FROM reading_signs";

// The row the query stands on, into `rows`; a sign that is none of the nineteen is left out.
void Take(const Query& row, std::array<ReadingProgress::SignRow, NumeralSigns::kCount>& rows) {
    const auto& values = NumeralSigns::Values();
    const auto found = std::find(values.begin(), values.end(), row.Int(0));
    if (found == values.end()) {
        return;
    }
    ReadingProgress::SignRow& kept = rows[static_cast<std::size_t>(found - values.begin())];
    kept.seen = row.Int(1);
    kept.right = row.Int(2);
    kept.wrong = row.Int(3);
    kept.box = static_cast<int>(std::clamp<std::int64_t>(row.Int(4), 0, ReadingProgress::kTopBox));
    kept.met = row.Int(5) != 0;
}

}  // namespace

void StoredReadingProgress::ReloadSign(std::int32_t sign) {
    Query query(db_, (std::string(kSelectSigns) + " WHERE sign = ?1").c_str());
    if (query.Bind(sign).Row()) {
        Take(query, rows_);
    }
}

void StoredReadingProgress::Reload() {
    Query query(db_, kSelectSigns);
    while (query.Row()) {
        Take(query, rows_);
    }
}

std::vector<ReadingProgress::Answer> StoredReadingProgress::Answers() const {
    std::vector<Answer> answers;
    Query query(db_, "SELECT number, sign, correct, at FROM reading_answers ORDER BY rowid");
    while (query.Row()) {
        answers.push_back({static_cast<std::int32_t>(query.Int(0)),
                           static_cast<std::int32_t>(query.Int(1)), query.Int(2) != 0,
                           query.Text(3)});
    }
    return answers;
}

std::int32_t StoredReadingProgress::LargestRight() const {
    Query query(db_, "SELECT coalesce(max(number), 0) FROM reading_answers WHERE correct = 1");
    return query.Row() ? static_cast<std::int32_t>(query.Int(0)) : 0;
}

}  // namespace game
