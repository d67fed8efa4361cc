/*
 * Keeps a player's scores, achievements and sign-in in an SQLite database and answers each request
 * through a queue. Reports run their SQL at once and queue only the answer, while a sign-in
 * changes its state when the answer is delivered. Open must come before any other call that needs
 * the database; if the file can't be used, the same tables are built in memory. The unlocked_ set
 * mirrors the unlocked rows, so that repeated reports cost no write.
 */
#include "game/services/LocalGameServices.h"

#include <sqlite3.h>

#include <cassert>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace game {

namespace {

// No constraint keeps a score unique here; the NOT EXISTS test in ReportScore does that.
constexpr const char* kCreateScores =
    "CREATE TABLE IF NOT EXISTS scores(leaderboard TEXT NOT NULL, score INTEGER NOT NULL, "
    "date TEXT NOT NULL)";
// The primary key on id is what ReportProgress's ON CONFLICT(id) relies on. A NULL in unlocked
// means still locked.
constexpr const char* kCreateAchievements =
    "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY NOT NULL, percent REAL NOT "
    "NULL, unlocked TEXT)";
// The accounts that signed in here and stay signed in from one start to the next.
constexpr const char* kCreateSignIns =
    "CREATE TABLE IF NOT EXISTS signins(player TEXT PRIMARY KEY NOT NULL)";
constexpr double kComplete = 100.0;
// A statement that meets another connection's lock retries for up to a second, and the calling
// thread waits with it, before it fails.
constexpr int kBusyTimeoutMs = 1000;

// The time is UTC, so stored dates don't shift with the machine's time zone. The 19 characters fit
// the buffer with room for the terminator.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// The name is also the key of the signins table: another USER value is another account that has to
// sign in for itself.
std::string AccountName() {
    const char* user = std::getenv("USER");
    if (user == nullptr || *user == '\0') {
        return "Player";
    }
    return user;
}

// A NULL column becomes an empty string, which is how a locked achievement gets its empty unlock
// date. The text is copied because SQLite's pointer dies with the next step or finalise.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string() : std::string(text);
}

// One prepared statement, finalised when it goes out of scope.
class Statement {
  public:
    // A failed prepare leaves the handle null, so callers test the object before they bind or
    // step.
    Statement(sqlite3* db, const char* sql) {
        sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    // A copy would finalise the same handle twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

LocalGameServices::LocalGameServices(engine::Log& log) : log_(log), playerName_(AccountName()) {}

LocalGameServices::~LocalGameServices() {
    Close();
}

// Closing a null handle does nothing, so this may run before the first open and again in the
// destructor. Each Statement is local to its method, so none is still open here to make the close
// fail.
void LocalGameServices::Close() {
    sqlite3_close(db_);
    db_ = nullptr;
}

// Replaces any database already open. The tables must exist before LoadUnlocked and SignInKept
// read them, hence the order of the chain.
bool LocalGameServices::Open(const std::filesystem::path& file) {
    Close();
    std::error_code error;
    // An error here is passed over: without the folder the open below fails, and that is what gets
    // logged.
    std::filesystem::create_directories(file.parent_path(), error);
    // Another copy of the game may be creating or writing the file this very moment: wait for
    // it from the first statement on, not only once the tables exist.
    const bool opened = sqlite3_open(file.string().c_str(), &db_) == SQLITE_OK;
    if (opened) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
    if (opened && Exec(kCreateScores) && Exec(kCreateAchievements) && Exec(kCreateSignIns) &&
        LoadUnlocked()) {
        signedIn_ = SignInKept();
        return true;
    }
    // The message is read before OpenInMemory closes this handle. SQLite gives a null handle only
    // when it can't allocate one.
    log_.Error("Game services: cannot use " + file.string() + " (" +
               (db_ != nullptr ? sqlite3_errmsg(db_) : "no memory") +
               "); scores and achievements are kept only until the game closes");
    OpenInMemory();
    return false;
}

void LocalGameServices::OpenInMemory() {
    Close();
    // The work is done outside the assert, so it still happens in builds that compile asserts out.
    const bool ready = sqlite3_open(":memory:", &db_) == SQLITE_OK && Exec(kCreateScores) &&
                       Exec(kCreateAchievements) && Exec(kCreateSignIns) && LoadUnlocked();
    assert(ready && "an in-memory database always opens");
    (void)ready;
}

// The count goes up before the statement runs, so failures count too. The SELECTs in this class
// are not counted.
bool LocalGameServices::Exec(const char* sql) {
    ++diskStatements_;
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Rebuilds the cache from the rows that carry an unlock date. Clearing first matters on a fallback
// to memory, where nothing from the earlier file may linger.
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
    // The outcome is fixed when the sign-in is asked for; a later SetNextSignIn affects only later
    // requests.
    const SignInStatus status = nextSignIn_;
    answers_.Push([this, status, done = std::move(done)] {
        // The flag is set before the callback runs, so the callback can already report scores and
        // achievements. A failed or cancelled attempt doesn't sign out a player who is signed in.
        if (status == SignInStatus::Success && !signedIn_) {
            signedIn_ = true;
            KeepSignIn();
        }
        done(status);
    });
}

// An error while reading counts as not signed in.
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
    ++diskStatements_;
    // OR IGNORE makes a name already present count as kept, since the step still ends in
    // SQLITE_DONE.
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
    // Stays false while signed out: nothing is written or logged, and the caller hears false.
    bool stored = false;
    if (signedIn_) {
        ++diskStatements_;
        // New bests are strictly higher, so a score already on the board is the same game sent
        // again (a second press, or the stored best handed over at a sign-in): kept once.
        Statement insert(db_,
                         "INSERT INTO scores(leaderboard, score, date) SELECT ?1, ?2, ?3 "
                         "WHERE NOT EXISTS(SELECT 1 FROM scores WHERE leaderboard = ?1 AND "
                         "score = ?2)");
        const std::string date = Today();
        // A duplicate score inserts no row but still ends in SQLITE_DONE, so the caller is told
        // true.
        stored =
            insert &&
            sqlite3_bind_text(insert.get(), 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT) ==
                SQLITE_OK &&
            sqlite3_bind_int64(insert.get(), 2, score) == SQLITE_OK &&
            sqlite3_bind_text(insert.get(), 3, date.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(insert.get()) == SQLITE_DONE;
        if (!stored) {
            log_.Error(std::string("Game services: the score was not stored (") +
                       sqlite3_errmsg(db_) + ")");
        }
    }
    answers_.Push([stored, done = std::move(done)] { done(stored); });
}

void LocalGameServices::ShowLeaderboardUI() {
    // The count rises with every request, even if the screen is open already.
    ++leaderboardShown_;
    leaderboardOpen_ = true;
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double percent,
                                       std::function<void(bool)> done) {
    assert(done);
    bool stored = false;
    if (!signedIn_) {
        answers_.Push([done = std::move(done)] { done(false); });
        return;
    }
    if (unlocked_.contains(achievementId)) {
        // Unlocked once and for all: nothing to write.
        answers_.Push([done = std::move(done)] { done(true); });
        return;
    }
    ++diskStatements_;
    const bool complete = percent >= kComplete;
    // Progress never goes back and the first unlock date stays: 40 followed by 25 leaves 40, and a
    // later date can't replace one already set.
    Statement upsert(db_,
                     "INSERT INTO achievements(id, percent, unlocked) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(id) DO UPDATE SET percent = max(percent, excluded.percent), "
                     "unlocked = coalesce(unlocked, excluded.unlocked)");
    const std::string date = complete ? Today() : std::string();
    stored = upsert &&
             sqlite3_bind_text(upsert.get(), 1, achievementId.c_str(), -1, SQLITE_TRANSIENT) ==
                 SQLITE_OK &&
             sqlite3_bind_double(upsert.get(), 2, percent) == SQLITE_OK &&
             (complete ? sqlite3_bind_text(upsert.get(), 3, date.c_str(), -1, SQLITE_TRANSIENT)
                       : sqlite3_bind_null(upsert.get(), 3)) == SQLITE_OK &&
             sqlite3_step(upsert.get()) == SQLITE_DONE;
    if (!stored) {
        log_.Error(std::string("Game services: the achievement was not stored (") +
                   sqlite3_errmsg(db_) + ")");
    }
    // The cache takes the id only after a successful write, so a failed unlock is written again
    // when it is next reported. It is filled now rather than at delivery, so a second report in
    // the same frame finds it.
    const bool newlyUnlocked = stored && complete;
    if (newlyUnlocked) {
        unlocked_.insert(achievementId);
    }
    // The toast comes with the answer: the first unlock only, since a repeated report stops
    // at the cache above.
    answers_.Push([this, newlyUnlocked, achievementId, stored, done = std::move(done)] {
        if (newlyUnlocked) {
            toasts_.push_back({achievementId});
        }
        done(stored);
    });
}

void LocalGameServices::DeliverPending() {
    answers_.Deliver();
}

std::vector<LocalGameServices::ScoreRow> LocalGameServices::Leaderboard(
    const std::string& leaderboardId) const {
    std::vector<ScoreRow> rows;
    Statement select(db_,
                     "SELECT score, date FROM scores WHERE leaderboard = ?1 "
                     "ORDER BY score DESC, rowid ASC");
    // An error gives an empty board, the same as one without scores.
    if (!select || sqlite3_bind_text(select.get(), 1, leaderboardId.c_str(), -1,
                                     SQLITE_TRANSIENT) != SQLITE_OK) {
        return rows;
    }
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        rows.push_back({sqlite3_column_int64(select.get(), 0), ColumnText(select.get(), 1)});
    }
    return rows;
}

// Only achievements reported at least once have a row; the others don't appear at all.
std::vector<LocalGameServices::AchievementRow> LocalGameServices::Achievements() const {
    std::vector<AchievementRow> rows;
    Statement select(db_, "SELECT id, percent, unlocked FROM achievements ORDER BY id");
    if (!select) {
        return rows;
    }
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        rows.push_back({ColumnText(select.get(), 0), sqlite3_column_double(select.get(), 1),
                        ColumnText(select.get(), 2)});
    }
    return rows;
}

}  // namespace game
