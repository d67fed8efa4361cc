#include "services/desktop/LocalGameServices.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <ctime>
#include <span>
#include <system_error>
#include <tuple>
#include <utility>

#include "engine/Log.h"
#include "engine/StoreFile.h"
#include "services/desktop/StoredNow.h"

namespace game {

namespace {

namespace fs = std::filesystem;
using engine::ColumnText;

constexpr const char* kCreateScores =
    "CREATE TABLE IF NOT EXISTS scores(leaderboard TEXT NOT NULL, score INTEGER NOT NULL, "
    "date TEXT NOT NULL)";
constexpr const char* kCreateAchievements =
    "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY NOT NULL, percent REAL NOT "
    "NULL, unlocked TEXT)";
// The accounts that signed in here and stay signed in from one start to the next.
constexpr const char* kCreateSignIns =
    "CREATE TABLE IF NOT EXISTS signins(player TEXT PRIMARY KEY NOT NULL)";
// Every table of the file: our own three, and the reading progress's two
// (StoredReadingProgress, which writes through WriteTables).
constexpr std::array<std::string_view, 5> kTables = {"scores", "achievements", "signins",
                                                     "reading_signs", "reading_answers"};
constexpr std::array<std::string_view, 3> kScoreColumns = {"leaderboard", "score", "date"};
constexpr std::array<std::string_view, 3> kAchievementColumns = {"id", "percent", "unlocked"};
// The reading progress's, checked here too: its writes share the scores' transaction, so a
// table of the wrong shape would hold the scores up with them.
constexpr std::array<std::string_view, 7> kReadingSignColumns = {
    "sign", "seen_count", "right_count", "wrong_count", "box", "met", "last"};
constexpr std::array<std::string_view, 4> kReadingAnswerColumns = {"number", "sign", "correct",
                                                                   "at"};
// Bump when a table changes, and teach CheckFile to bring older files up to date.
constexpr int kSchemaVersion = 1;
constexpr double kComplete = 100.0;
// The first open may wait a moment for another copy of the game; the retries during play never
// wait (the frame goes on); the last try at the end waits a little longer.
constexpr int kOpenBusyTimeoutMs = 1000;
constexpr int kRetryBusyTimeoutMs = 0;
constexpr int kFinishBusyTimeoutMs = 2000;
constexpr std::chrono::seconds kRetryEvery{1};
// Longer than any date we write; a longer one is not ours.
constexpr std::size_t kMaxDateBytes = 32;

std::string AccountName() {
    const char* user = std::getenv("USER");
    if (user == nullptr || *user == '\0') {
        return "Player";
    }
    return user;
}

// A text column of plain printable characters, at most `limit` bytes: what we write. Anything
// else (a blob, control characters) is never shown raw.
bool IsPlainText(sqlite3_stmt* statement, int column, std::size_t limit) {
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT) {
        return false;
    }
    const std::string text = ColumnText(statement, column);
    return text.size() <= limit && std::all_of(text.begin(), text.end(), [](char c) {
               return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f;
           });
}

bool IsNumber(sqlite3_stmt* statement, int column) {
    const int type = sqlite3_column_type(statement, column);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// One prepared statement, finalised when it goes out of scope.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text(statement, index, text.c_str(), -1, SQLITE_TRANSIENT);
}

}  // namespace

LocalGameServices::LocalGameServices(engine::Log& log) : log_(log), playerName_(AccountName()) {}

LocalGameServices::~LocalGameServices() {
    FinishWrites();
    Close();
}

void LocalGameServices::Close() {
    sqlite3_close(db_);
    db_ = nullptr;
}

bool LocalGameServices::Open(const fs::path& file) {
    Close();
    file_ = file;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const OpenOutcome outcome = OpenOrMoveAside(kOpenBusyTimeoutMs);
    if (outcome.result == OpenResult::Ok) {
        signedIn_ = SignInKept();
        return true;
    }
    ReportOpenFailure(outcome);
    return false;
}

void LocalGameServices::OpenInMemory() {
    Close();
    file_.clear();
    const bool ready = sqlite3_open(":memory:", &db_) == SQLITE_OK && Exec(kCreateScores) &&
                       Exec(kCreateAchievements) && Exec(kCreateSignIns) && LoadUnlocked();
    assert(ready && "an in-memory database always opens");
    (void)ready;
}

// A damaged file, or one whose tables are not ours, is moved aside (never deleted or written
// into) and a fresh one started in its place.
LocalGameServices::OpenOutcome LocalGameServices::OpenOrMoveAside(int busyWaitMs) {
    const OpenOutcome outcome = OpenFile(busyWaitMs);
    if (outcome.result != OpenResult::Damaged) {
        return outcome;
    }
    fs::path aside;
    std::string why;
    if (!engine::MoveStoreAside(file_, aside, why)) {
        return {OpenResult::Unusable, outcome.reason + "; it could not be moved aside: " + why};
    }
    log_.Error("Game services: " + file_.string() + " was damaged or not the game's (" +
               outcome.reason + "); moved it to " + aside.string() + " and started a fresh one");
    return OpenFile(busyWaitMs);
}

LocalGameServices::OpenOutcome LocalGameServices::OpenFile(int busyWaitMs) {
    OpenOutcome outcome = CheckFile(busyWaitMs);
    if (outcome.result != OpenResult::Ok) {
        Close();
    }
    return outcome;
}

// Everything that only reads comes first, so a file that is not ours is left as found.
LocalGameServices::OpenOutcome LocalGameServices::CheckFile(int busyWaitMs) {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return Failure("cannot open it");
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game may be creating or writing the file this very moment.
    sqlite3_busy_timeout(db_, busyWaitMs);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        return {OpenResult::Unusable, "it is read-only"};
    }
    std::string check;
    {
        Statement quick(db_, "PRAGMA quick_check");
        if (!quick || sqlite3_step(quick.get()) != SQLITE_ROW) {
            return Failure("health check failed");
        }
        check = ColumnText(quick.get(), 0);
    }
    if (check != "ok") {
        return {OpenResult::Damaged, "health check: " + check};
    }
    int version = 0;
    {
        Statement read(db_, "PRAGMA user_version");
        if (!read || sqlite3_step(read.get()) != SQLITE_ROW) {
            return Failure("cannot read its version");
        }
        version = sqlite3_column_int(read.get(), 0);
    }
    if (version > kSchemaVersion) {
        // Leave it alone: a newer game wrote it and will want it back intact.
        return {OpenResult::Unusable,
                "written by a newer version of the game (schema " + std::to_string(version) + ")"};
    }
    std::string foreign;
    if (!engine::FindForeignTable(db_, kTables, foreign)) {
        return Failure("cannot read its tables");
    }
    if (!foreign.empty()) {
        return {OpenResult::Damaged, "it holds a table \"" + foreign + "\" the game never made"};
    }
    for (const auto& [table, columns, keyed] :
         {std::tuple{kTables[0], std::span<const std::string_view>(kScoreColumns), false},
          std::tuple{kTables[1], std::span<const std::string_view>(kAchievementColumns), true},
          std::tuple{kTables[3], std::span<const std::string_view>(kReadingSignColumns), true},
          std::tuple{kTables[4], std::span<const std::string_view>(kReadingAnswerColumns),
                     false}}) {
        engine::TableShape shape = engine::TableShape::Missing;
        if (!engine::ReadTableShape(db_, table, columns, keyed, shape)) {
            return Failure("cannot read its tables");
        }
        if (shape == engine::TableShape::Wrong) {
            return {OpenResult::Damaged, "its " + std::string(table) + " table is not the game's"};
        }
    }
    // One transaction for the whole set-up: a new file is made with one round of syncs to the
    // disk instead of one round per table (on a first start they came before the first picture).
    const auto undone = [this](std::string_view what) {
        OpenOutcome failed = Failure(what);  // SQLite's reason, before the rollback clears it
        Exec("ROLLBACK");
        return failed;
    };
    if (!Exec("BEGIN IMMEDIATE")) {
        return Failure("cannot set up its tables");
    }
    if (!Exec(kCreateScores) || !Exec(kCreateAchievements) || !Exec(kCreateSignIns)) {
        return undone("cannot set up its tables");
    }
    if (version < kSchemaVersion &&
        !Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str())) {
        return undone("cannot record its version");
    }
    if (!Exec("COMMIT")) {
        return undone("cannot set up its tables");
    }
    LoadUnlocked();
    // From here on a write never holds up a frame: one that finds the file busy waits in memory.
    sqlite3_busy_timeout(db_, kRetryBusyTimeoutMs);
    return {};
}

LocalGameServices::OpenOutcome LocalGameServices::Failure(std::string_view what) const {
    return engine::StoreFailure(db_, what);
}

void LocalGameServices::ReportOpenFailure(const OpenOutcome& outcome) {
    writeFailing_ = true;
    nextTry_ = std::chrono::steady_clock::now() + kRetryEvery;
    log_.Error("Game services: cannot use " + file_.string() + " (" + outcome.reason +
               "); scores and achievements wait in memory and it is tried again while the " +
               "game runs");
}

bool LocalGameServices::Exec(const char* sql) {
    ++diskStatements_;
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool LocalGameServices::LoadUnlocked() {
    unlocked_.clear();
    for (const AchievementRow& row : Achievements()) {
        if (!row.unlocked.empty()) {
            unlocked_.insert(row.id);
        }
    }
    return true;
}

void LocalGameServices::Authenticate(std::function<void(SignInStatus)> done) {
    assert(done);
    const SignInStatus status = nextSignIn_;
    answers_.Push([this, status, done = std::move(done)] {
        if (status == SignInStatus::Success && !signedIn_) {
            signedIn_ = true;
            KeepSignIn();
        }
        done(status);
    });
}

bool LocalGameServices::SignInKept() const {
    Statement select(db_, "SELECT 1 FROM signins WHERE player = ?1");
    return select &&
           sqlite3_bind_text(select.get(), 1, playerName_.c_str(), -1, SQLITE_TRANSIENT) ==
               SQLITE_OK &&
           sqlite3_step(select.get()) == SQLITE_ROW;
}

// The next start finds the player signed in; a file that cannot keep it only costs the next
// start a sign-in.
void LocalGameServices::KeepSignIn() {
    if (db_ == nullptr) {
        return;  // the file is not open now (busy or failing): the next start signs in again
    }
    ++diskStatements_;
    Statement insert(db_, "INSERT OR IGNORE INTO signins(player) VALUES(?1)");
    const bool kept = insert &&
                      sqlite3_bind_text(insert.get(), 1, playerName_.c_str(), -1,
                                        SQLITE_TRANSIENT) == SQLITE_OK &&
                      sqlite3_step(insert.get()) == SQLITE_DONE;
    if (!kept) {
        log_.Error(std::string("Game services: the sign-in was not kept for the next start (") +
                   sqlite3_errmsg(db_) + ")");
    }
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> done) {
    assert(done);
    // Taken (and kept until it is written) whenever the player is signed in.
    const bool taken = signedIn_;
    if (taken) {
        Wait(ScoreWrite{leaderboardId, score, StoredNow()});
    }
    answers_.Push([taken, done = std::move(done)] { done(taken); });
}

void LocalGameServices::ShowLeaderboardUI() {
    ++leaderboardShown_;
    leaderboardOpen_ = true;
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double percent,
                                       std::function<void(bool)> done) {
    assert(done);
    if (!signedIn_) {
        answers_.Push([done = std::move(done)] { done(false); });
        return;
    }
    if (unlocked_.contains(achievementId)) {
        // Unlocked once and for all (on disk or waiting to be): nothing to write.
        answers_.Push([done = std::move(done)] { done(true); });
        return;
    }
    const bool complete = percent >= kComplete;
    Wait(achievementId, ProgressWrite{percent, complete ? StoredNow() : std::string()});
    if (complete) {
        unlocked_.insert(achievementId);
    }
    // The toast comes with the answer: the first unlock only, since a repeated report stops
    // at the cache above.
    answers_.Push([this, complete, achievementId, done = std::move(done)] {
        if (complete) {
            toasts_.push_back({achievementId});
        }
        done(true);
    });
}

void LocalGameServices::DeliverPending() {
    answers_.Deliver();
    if (WaitingWrites() > 0) {
        RetryWrites();  // the clock is read only when something waits
    }
}

// A write is tried at once unless saving is failing; then it joins the others on the timer.
void LocalGameServices::Wait(ScoreWrite write) {
    waitingScores_.push_back(std::move(write));
    if (!writeFailing_) {
        TryWrites(std::chrono::steady_clock::now());
    }
}

// Reports of one achievement waiting together keep the highest progress and the first unlock.
void LocalGameServices::Wait(const std::string& id, ProgressWrite write) {
    auto [waiting, added] = waitingProgress_.try_emplace(id, write);
    if (!added) {
        waiting->second.percent = std::max(waiting->second.percent, write.percent);
        if (waiting->second.unlocked.empty()) {
            waiting->second.unlocked = std::move(write.unlocked);
        }
    }
    if (!writeFailing_) {
        TryWrites(std::chrono::steady_clock::now());
    }
}

// Tried at once, or, while saving fails, with the others once their timer is up.
bool LocalGameServices::WriteTables(TableWrite write) {
    waitingTables_.push_back(std::move(write));
    const auto now = std::chrono::steady_clock::now();
    if (writeFailing_) {
        RetryWrites(now);
    } else {
        TryWrites(now);
    }
    return waitingTables_.empty();
}

void LocalGameServices::RetryWrites(std::chrono::steady_clock::time_point now) {
    if (WaitingWrites() == 0 || now < nextTry_) {
        return;
    }
    TryWrites(now);
}

// Every waiting write in one transaction, so a retry never stores a score twice.
void LocalGameServices::TryWrites(std::chrono::steady_clock::time_point now) {
    if (db_ == nullptr && OpenOrMoveAside(kRetryBusyTimeoutMs).result != OpenResult::Ok) {
        nextTry_ = now + kRetryEvery;
        return;
    }
    const int rc = WriteAll();
    if (rc != SQLITE_OK) {
        nextTry_ = now + kRetryEvery;
        ReportWriteFailure(rc);
        return;
    }
    waitingScores_.clear();
    waitingProgress_.clear();
    waitingTables_.clear();
    if (writeFailing_) {
        writeFailing_ = false;
        log_.Info("Game services: saving to " + file_.string() + " works again");
    }
}

int LocalGameServices::WriteAll() {
    ++diskStatements_;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (std::size_t i = 0; rc == SQLITE_OK && i < waitingScores_.size(); ++i) {
        rc = WriteScore(waitingScores_[i]);
    }
    for (auto it = waitingProgress_.begin(); rc == SQLITE_OK && it != waitingProgress_.end();
         ++it) {
        rc = WriteProgress(it->first, it->second);
    }
    for (std::size_t i = 0; rc == SQLITE_OK && i < waitingTables_.size(); ++i) {
        rc = waitingTables_[i](db_);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

// SQLITE_OK when the row went in.
int LocalGameServices::WriteScore(const ScoreWrite& write) {
    // New bests are strictly higher, so a score already on the board is the same game sent again
    // (a second press, or the stored best handed over at a sign-in): kept once.
    Statement insert(
        db_,
        "INSERT INTO scores(leaderboard, score, date) SELECT ?1, ?2, ?3 "
        "WHERE NOT EXISTS(SELECT 1 FROM scores WHERE leaderboard = ?1 AND score = ?2)");
    if (!insert) {
        return sqlite3_extended_errcode(db_);
    }
    int rc = BindText(insert.get(), 1, write.leaderboard);
    rc = rc == SQLITE_OK ? sqlite3_bind_int64(insert.get(), 2, write.score) : rc;
    rc = rc == SQLITE_OK ? BindText(insert.get(), 3, write.date) : rc;
    rc = rc == SQLITE_OK ? sqlite3_step(insert.get()) : rc;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int LocalGameServices::WriteProgress(const std::string& id, const ProgressWrite& write) {
    Statement upsert(db_,
                     "INSERT INTO achievements(id, percent, unlocked) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(id) DO UPDATE SET percent = max(percent, excluded.percent), "
                     "unlocked = coalesce(unlocked, excluded.unlocked)");
    if (!upsert) {
        return sqlite3_extended_errcode(db_);
    }
    int rc = BindText(upsert.get(), 1, id);
    rc = rc == SQLITE_OK ? sqlite3_bind_double(upsert.get(), 2, write.percent) : rc;
    if (rc == SQLITE_OK) {
        rc = write.unlocked.empty() ? sqlite3_bind_null(upsert.get(), 3)
                                    : BindText(upsert.get(), 3, write.unlocked);
    }
    rc = rc == SQLITE_OK ? sqlite3_step(upsert.get()) : rc;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// One line when saving starts to fail, whatever the frames do meanwhile.
void LocalGameServices::ReportWriteFailure(int code) {
    if (writeFailing_) {
        return;
    }
    writeFailing_ = true;
    log_.Error("Game services: cannot save to " + file_.string() + " (" + sqlite3_errstr(code) +
               "); scores and achievements wait in memory and saving is tried again while the " +
               "game runs");
}

bool LocalGameServices::FinishWrites() {
    if (WaitingWrites() == 0) {
        return lost_ == 0;
    }
    if (db_ == nullptr) {
        OpenOrMoveAside(kFinishBusyTimeoutMs);
    }
    if (db_ != nullptr) {
        sqlite3_busy_timeout(db_, kFinishBusyTimeoutMs);
        TryWrites(std::chrono::steady_clock::now());
        sqlite3_busy_timeout(db_, kRetryBusyTimeoutMs);
    }
    if (WaitingWrites() == 0) {
        return lost_ == 0;
    }
    lost_ += WaitingWrites();
    const std::string reading =
        waitingTables_.empty()
            ? std::string()
            : " and " + std::to_string(waitingTables_.size()) + " reading progress write(s)";
    log_.Error("Game services: could not save " + std::to_string(waitingScores_.size()) +
               " score(s) and " + std::to_string(waitingProgress_.size()) +
               " achievement report(s)" + reading + " to " + file_.string() +
               " before the game closed");
    waitingScores_.clear();
    waitingProgress_.clear();
    waitingTables_.clear();
    return false;
}

// What the file holds, then what still waits to be written.
std::vector<LocalGameServices::ScoreRow> LocalGameServices::Leaderboard(
    const std::string& leaderboardId) const {
    std::vector<ScoreRow> rows = ReadScores(leaderboardId);
    for (const ScoreWrite& waiting : waitingScores_) {
        if (waiting.leaderboard == leaderboardId) {
            rows.push_back({waiting.score, waiting.date});
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ScoreRow& a, const ScoreRow& b) { return a.score > b.score; });
    return rows;
}

std::vector<LocalGameServices::AchievementRow> LocalGameServices::Achievements() const {
    std::vector<AchievementRow> rows = ReadAchievements();
    for (const auto& [id, waiting] : waitingProgress_) {
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&id = id](const AchievementRow& r) { return r.id == id; });
        if (row == rows.end()) {
            rows.push_back({id, waiting.percent, waiting.unlocked});
            continue;
        }
        row->percent = std::max(row->percent, waiting.percent);
        if (row->unlocked.empty()) {
            row->unlocked = waiting.unlocked;
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const AchievementRow& a, const AchievementRow& b) { return a.id < b.id; });
    return rows;
}

// Rows are checked as they are read: a score that is not an integer or a date that is not
// plain text is skipped (and said), never ranked or printed raw.
std::vector<LocalGameServices::ScoreRow> LocalGameServices::ReadScores(
    const std::string& leaderboardId) const {
    std::vector<ScoreRow> rows;
    if (db_ == nullptr) {
        return rows;
    }
    Statement select(db_,
                     "SELECT score, date FROM scores WHERE leaderboard = ?1 "
                     "ORDER BY score DESC, rowid ASC");
    if (!select || BindText(select.get(), 1, leaderboardId) != SQLITE_OK) {
        return rows;
    }
    std::size_t skipped = 0;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        if (sqlite3_column_type(select.get(), 0) != SQLITE_INTEGER ||
            !IsPlainText(select.get(), 1, kMaxDateBytes)) {
            ++skipped;
            continue;
        }
        rows.push_back({sqlite3_column_int64(select.get(), 0), ColumnText(select.get(), 1)});
    }
    ReportSkippedRows(skipped, "score", skippedScoresSaid_);
    return rows;
}

std::vector<LocalGameServices::AchievementRow> LocalGameServices::ReadAchievements() const {
    std::vector<AchievementRow> rows;
    if (db_ == nullptr) {
        return rows;
    }
    Statement select(db_, "SELECT id, percent, unlocked FROM achievements ORDER BY id");
    if (!select) {
        return rows;
    }
    std::size_t skipped = 0;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        const bool unlockedOk = sqlite3_column_type(select.get(), 2) == SQLITE_NULL ||
                                IsPlainText(select.get(), 2, kMaxDateBytes);
        if (!IsPlainText(select.get(), 0, 256) || !IsNumber(select.get(), 1) || !unlockedOk) {
            ++skipped;
            continue;
        }
        rows.push_back({ColumnText(select.get(), 0), sqlite3_column_double(select.get(), 1),
                        ColumnText(select.get(), 2)});
    }
    ReportSkippedRows(skipped, "achievement", skippedAchievementsSaid_);
    return rows;
}

// Said once a run, however often the screens read the rows.
void LocalGameServices::ReportSkippedRows(std::size_t skipped, const char* what, bool& said) const {
    if (skipped == 0 || said) {
        return;
    }
    said = true;
    log_.Error("Game services: skipped " + std::to_string(skipped) + " unreadable " + what +
               " row(s) in " + file_.string() + " (a value of the wrong kind)");
}

}  // namespace game
