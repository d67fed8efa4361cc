/*
 * Keeps per-sign reading counts and the list of quiz answers in two SQLite tables, with a copy in
 * memory that answers reads at once. A change goes first into rows_, then as a callback through
 * Write to the store, which runs it now or keeps it waiting. When it was stored, ReloadSign
 * replaces the memory row with the file's, so counts from other copies of the game come in.
 * Answers that still wait are also held in unsaved_, and Answers and LargestRight join them to
 * what the file has. One of the Open methods or OpenInMemory must run before any change is made.
 */
#include "services/desktop/StoredReadingProgress.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <ctime>
#include <memory>
#include <utility>

#include "engine/Log.h"
#include "services/desktop/StoredNow.h"

namespace game {

namespace {

// The primary key is what lets Prepare insert every sign again at each start without touching
// counts already there. last stays NULL until the sign is first answered.
constexpr const char* kCreateSigns =
    "CREATE TABLE IF NOT EXISTS reading_signs(sign INTEGER PRIMARY KEY NOT NULL, "
    "seen_count INTEGER NOT NULL DEFAULT 0, right_count INTEGER NOT NULL DEFAULT 0, "
    "wrong_count INTEGER NOT NULL DEFAULT 0, box INTEGER NOT NULL DEFAULT 0, "
    "met INTEGER NOT NULL DEFAULT 0, last TEXT)";
// No key on number: the same number answered twice gives two rows. Answers relies on the implicit
// rowid for their order.
constexpr const char* kCreateAnswers =
    "CREATE TABLE IF NOT EXISTS reading_answers(number INTEGER NOT NULL, sign INTEGER NOT "
    "NULL, correct INTEGER NOT NULL, at TEXT NOT NULL)";

// A prepared statement with its parameters bound in order, finalised when it goes.
class Query {
  public:
    // A failed prepare leaves statement_ null. Bind, Done and Row test for that, and
    // sqlite3_finalize accepts null.
    Query(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Query() { sqlite3_finalize(statement_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // SQLite numbers parameters from 1, so bound_ is raised before use and the first call fills
    // ?1. After one failure ok_ stays false, later binds are skipped and the statement is never
    // run half bound.
    Query& Bind(std::int64_t value) {
        ok_ = ok_ && statement_ != nullptr &&
              sqlite3_bind_int64(statement_, ++bound_, value) == SQLITE_OK;
        return *this;
    }
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the text may go away before the
    // statement runs.
    Query& Bind(const std::string& text) {
        ok_ = ok_ && statement_ != nullptr &&
              sqlite3_bind_text(statement_, ++bound_, text.c_str(), -1, SQLITE_TRANSIENT) ==
                  SQLITE_OK;
        return *this;
    }
    // Runs a statement that returns no rows.
    bool Done() { return ok_ && statement_ != nullptr && sqlite3_step(statement_) == SQLITE_DONE; }
    // False at the end of the rows and on an error alike, so a loop over Row keeps what it read
    // before a failure.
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

// The error a failed statement left, never SQLITE_OK.
int Failed(sqlite3* db) {
    // The write callbacks return this as their result, so SQLITE_OK here would pass a failed
    // statement off as a stored one.
    const int rc = sqlite3_extended_errcode(db);
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The sign is ?1 and the text, when there is one, ?2. Leave the text out for SQL without ?2:
// binding a parameter the statement lacks fails, and then nothing runs.
bool Run(sqlite3* db, const char* sql, std::int32_t sign, const std::string& text = {}) {
    Query query(db, sql);
    query.Bind(sign);
    if (!text.empty()) {
        query.Bind(text);
    }
    // An UPDATE that matches no row is also done, so true means it ran, not that it changed
    // something. Meet asks sqlite3_changes for that.
    return query.Done();
}

// The position in NumeralSigns::Values() is also the position in rows_, as the constructor fills
// them in the same order. The sign must be one of those values.
std::size_t IndexOf(std::int32_t sign) {
    const auto& values = NumeralSigns::Values();
    const auto found = std::find(values.begin(), values.end(), sign);
    assert(found != values.end() && "only the nineteen signs are kept");
    return static_cast<std::size_t>(found - values.begin());
}

}  // namespace

StoredReadingProgress::StoredReadingProgress(engine::Log& log) : log_(log) {
    // The signs are set here once; Take later fills in the counts but not the sign.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].sign = NumeralSigns::Values()[i];
    }
}

StoredReadingProgress::~StoredReadingProgress() = default;

void StoredReadingProgress::Open(LocalGameServices& store) {
    own_.reset();
    store_ = &store;
    Prepare();
}

bool StoredReadingProgress::Open(const std::filesystem::path& file) {
    own_ = std::make_unique<LocalGameServices>(log_);
    const bool opened = own_->Open(file);
    // Set even when the file could not be opened, so that the writes of Prepare and those that
    // follow have a store to wait in.
    store_ = own_.get();
    Prepare();
    return opened;
}

void StoredReadingProgress::OpenInMemory() {
    own_ = std::make_unique<LocalGameServices>(log_);
    own_->OpenInMemory();
    store_ = own_.get();
    Prepare();
}

// The tables, a row for every sign (one write: a first start writes the file once, not once a
// sign), and what is stored so far.
void StoredReadingProgress::Prepare() {
    // The first failure skips the remaining inserts and makes the whole write fail.
    Write([](sqlite3* db) {
        bool ready = Exec(db, kCreateSigns) && Exec(db, kCreateAnswers);
        for (const std::int32_t sign : NumeralSigns::Values()) {
            ready =
                ready &&
                Query(db, "INSERT OR IGNORE INTO reading_signs(sign) VALUES(?1)").Bind(sign).Done();
        }
        return ready ? SQLITE_OK : Failed(db);
    });
    Reload();
}

// The callback may run after the caller has returned, so it must capture by value and hold neither
// this nor a reference to a local.
bool StoredReadingProgress::Write(LocalGameServices::TableWrite write) {
    assert(store_ != nullptr && "the progress is opened before it is used");
    const bool now = store_->WriteTables(std::move(write));
    ForgetSaved();
    return now;
}

// Once nothing of the file's other tables waits, every answer kept here is in the file.
void StoredReadingProgress::ForgetSaved() const {
    if (store_ != nullptr && store_->WaitingTableWrites() == 0) {
        unsaved_.clear();
    }
}

void StoredReadingProgress::Shown(std::int32_t sign) {
    Touched();
    // Memory counts first, so the row is right even while the write waits. The SQL adds to the
    // file's own number rather than storing this one: with 3 here and 5 in the file, memory goes
    // to 4, the file to 6, and ReloadSign brings the 6 back.
    ++rows_[IndexOf(sign)].seen;
    const bool stored = Write([sign](sqlite3* db) {
        return Run(db, "UPDATE reading_signs SET seen_count = seen_count + 1 WHERE sign = ?1", sign)
                   ? SQLITE_OK
                   : Failed(db);
    });
    if (stored) {
        ReloadSign(sign);  // with what another copy added
    }
}

void StoredReadingProgress::Answered(std::int32_t number, std::int32_t sign, bool right) {
    Touched();
    SignRow& row = rows_[IndexOf(sign)];
    (right ? row.right : row.wrong) += 1;
    // A first right answer takes box 0 to 2, later ones go up by one to the top, and a wrong one
    // goes back to 1. The SQL below repeats this rule with the top written as 5, so the two must
    // change together.
    row.box = right ? std::min(std::max(row.box, 1) + 1, kTopBox) : 1;
    // Taken now and captured, so an answer that waits is stored with the time it was given, not
    // the time it was written.
    const std::string at = StoredNow();
    // The answer and the sign's counts go in together, or not at all.
    const bool stored = Write([number, sign, right, at](sqlite3* db) {
        const bool done =
            Query(db,
                  "INSERT INTO reading_answers(number, sign, correct, at) VALUES(?1, ?2, ?3, ?4)")
                .Bind(number)
                .Bind(sign)
                .Bind(right ? 1 : 0)
                .Bind(at)
                .Done() &&
            Run(db,
                right ? "UPDATE reading_signs SET right_count = right_count + 1, "
                        "box = min(max(box, 1) + 1, 5), last = ?2 WHERE sign = ?1"
                      : "UPDATE reading_signs SET wrong_count = wrong_count + 1, "
                        "box = 1, last = ?2 WHERE sign = ?1",
                sign, at);
        return done ? SQLITE_OK : Failed(db);
    });
    if (stored) {
        ReloadSign(sign);
        return;
    }
    // Added after Write, whose ForgetSaved could otherwise clear it too early.
    unsaved_.push_back({number, sign, right, at});
}

// While the write waits, the sign counts as met first: this copy shows its card once.
bool StoredReadingProgress::Meet(std::int32_t sign) {
    SignRow& row = rows_[IndexOf(sign)];
    if (row.met) {
        return false;
    }
    // Set before the write, so a second call returns false even while the first one's write waits.
    row.met = true;
    Touched();
    // Shared with the callback, which may run after this method has returned. If it has not run
    // yet, the value is still true.
    auto first = std::make_shared<bool>(true);
    const bool stored = Write([sign, first](sqlite3* db) {
        // The condition on met lets the file decide between two copies: the first UPDATE changes
        // one row, the second none, and that second copy gets false.
        if (!Run(db, "UPDATE reading_signs SET met = 1 WHERE sign = ?1 AND met = 0", sign)) {
            return Failed(db);
        }
        *first = sqlite3_changes(db) == 1;  // 0: another copy met it first
        return SQLITE_OK;
    });
    if (stored) {
        ReloadSign(sign);
    }
    return *first;
}

const ReadingProgress::SignRow& StoredReadingProgress::Row(std::int32_t sign) const {
    return rows_[IndexOf(sign)];
}

namespace {

// Take reads these columns by position, so their order must match its indices. ReloadSign appends
// a WHERE to this text.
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
    // Clamped while still 64 bits wide, so a stored -2 becomes 0 and a huge value becomes kTopBox
    // instead of wrapping in the cast.
    kept.box = static_cast<int>(std::clamp<std::int64_t>(row.Int(4), 0, ReadingProgress::kTopBox));
    kept.met = row.Int(5) != 0;
}

}  // namespace

// Unlike Reload this does not look for waiting writes: it is called only after the caller's own
// write reached the file.
void StoredReadingProgress::ReloadSign(std::int32_t sign) {
    sqlite3* db = store_ != nullptr ? store_->Connection() : nullptr;
    if (db == nullptr) {
        return;
    }
    Query query(db, (std::string(kSelectSigns) + " WHERE sign = ?1").c_str());
    if (query.Bind(sign).Row()) {
        Take(query, rows_);
        Touched();
    }
}

void StoredReadingProgress::Reload() {
    sqlite3* db = store_ != nullptr ? store_->Connection() : nullptr;
    // A null store_ gives a null db, so the second test only runs with a store. Reading while
    // writes wait would take their counts back out of the rows.
    if (db == nullptr || store_->WaitingTableWrites() > 0) {
        return;
    }
    Query query(db, kSelectSigns);
    while (query.Row()) {
        Take(query, rows_);
    }
    Touched();
}

std::vector<ReadingProgress::Answer> StoredReadingProgress::Answers() const {
    // Must come before the read: an answer stored since the last call would otherwise be listed
    // twice, from the file and from unsaved_.
    ForgetSaved();
    std::vector<Answer> answers;
    sqlite3* db = store_ != nullptr ? store_->Connection() : nullptr;
    if (db != nullptr) {
        Query query(db, "SELECT number, sign, correct, at FROM reading_answers ORDER BY rowid");
        while (query.Row()) {
            answers.push_back({static_cast<std::int32_t>(query.Int(0)),
                               static_cast<std::int32_t>(query.Int(1)), query.Int(2) != 0,
                               query.Text(3)});
        }
    }
    // Waiting answers go last, since they will be inserted after the rows already there.
    answers.insert(answers.end(), unsaved_.begin(), unsaved_.end());
    return answers;
}

std::int32_t StoredReadingProgress::LargestRight() const {
    ForgetSaved();
    std::int32_t largest = 0;
    if (sqlite3* db = store_ != nullptr ? store_->Connection() : nullptr; db != nullptr) {
        // Without a right answer max gives NULL, which coalesce turns into 0.
        Query query(db, "SELECT coalesce(max(number), 0) FROM reading_answers WHERE correct = 1");
        largest = query.Row() ? static_cast<std::int32_t>(query.Int(0)) : 0;
    }
    // With 40 in the file, a waiting right 75 and a waiting wrong 90, the result is 75.
    for (const Answer& answer : unsaved_) {
        if (answer.right) {
            largest = std::max(largest, answer.number);
        }
    }
    return largest;
}

}  // namespace game
