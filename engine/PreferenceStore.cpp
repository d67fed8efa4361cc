#include "engine/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <cstdint>
#include <ctime>
#include <system_error>
#include <thread>

#include "engine/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Bump when the table changes, and teach OpenSteps to bring older files up to date.
constexpr int kSchemaVersion = 1;
constexpr int kKindInt = 1;
constexpr int kKindString = 2;
// Another copy of the game (or the prefs command) may hold the file for a moment. Opening may
// wait for it; a write during play never does (it waits in the pending list instead), except
// the last try before the store closes.
constexpr int kOpenBusyTimeoutMs = 1000;
constexpr int kCloseBusyTimeoutMs = 2000;
// How often, and after what pauses (growing), an open that found the file busy is tried again.
constexpr int kOpenAttempts = 5;
constexpr std::chrono::milliseconds kOpenRetryPause{50};
// How often waiting writes are tried again.
constexpr std::chrono::milliseconds kRetryEvery{PreferenceStore::kRetryMilliseconds};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "ivalue INTEGER, svalue TEXT)";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
// An addition inside the file: the stored integer (0 when missing, a string or out of range)
// plus the delta, kept within the int range.
constexpr const char* kAdd =
    "INSERT INTO prefs(key, kind, ivalue, svalue) "
    "VALUES(?1, 1, MAX(-2147483648, MIN(2147483647, ?2)), NULL) "
    "ON CONFLICT(key) DO UPDATE SET ivalue = MAX(-2147483648, MIN(2147483647, "
    "(CASE WHEN kind = 1 AND typeof(ivalue) = 'integer' AND "
    "ivalue BETWEEN -2147483648 AND 2147483647 THEN ivalue ELSE 0 END) + ?2)), "
    "kind = 1, svalue = NULL RETURNING ivalue";
// A raise inside the file: the stored integer when it is already at least the value.
constexpr const char* kRaise =
    "INSERT INTO prefs(key, kind, ivalue, svalue) VALUES(?1, 1, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET ivalue = (CASE WHEN kind = 1 AND typeof(ivalue) = 'integer' "
    "AND ivalue BETWEEN ?2 AND 2147483647 THEN ivalue ELSE ?2 END), kind = 1, svalue = NULL "
    "RETURNING ivalue";
constexpr const char* kSelectOne = "SELECT kind, ivalue FROM prefs WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, kind, ivalue, svalue FROM prefs";
constexpr std::array<std::string_view, 4> kColumns = {"key", "kind", "ivalue", "svalue"};

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int Saturated(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // Static: the statement is stepped and reset before the caller's text goes away.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    const std::size_t size = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), size);
}

// `<file>.damaged-YYYYMMDD-HHMMSS`, with -1, -2 ... when that name is already taken.
fs::path FreeAsideName(const fs::path& file) {
    const fs::path base = WithSuffix(file, ".damaged-" + TimeStamp());
    fs::path candidate = base;
    for (int n = 1; Exists(candidate); ++n) {
        // Built in two steps: GCC 12 warns falsely about "-" + to_string(n) when optimising.
        std::string suffix = "-";
        suffix += std::to_string(n);
        candidate = WithSuffix(base, suffix);
    }
    return candidate;
}

std::string ValueText(const std::variant<int, std::string>& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return std::to_string(*number);
    }
    return std::get<std::string>(value);
}

}  // namespace

PreferenceStore::PreferenceStore(Log& log) : log_(log) {}

PreferenceStore::~PreferenceStore() {
    Close();
}

bool PreferenceStore::Open(const fs::path& file) {
    OpenInMemory();  // changes the version; what is loaded below comes after it
    const fs::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::create_directories(folder, ec) && ec) {
        log_.Error("cannot create preferences folder " + folder.string() + " (" + ec.message() +
                   "); preferences will only last until the game closes");
        return false;
    }
    OpenOutcome outcome = TryOpen(file);
    // Another copy of the game opening the same new file at this very moment can hold it past
    // the busy wait (while it sets up the journal): try again a few times before giving up.
    for (int attempt = 1; outcome.result == OpenResult::Busy && attempt <= kOpenAttempts;
         ++attempt) {
        std::this_thread::sleep_for(kOpenRetryPause * attempt);
        outcome = TryOpen(file);
    }
    if (outcome.result == OpenResult::Damaged) {
        fs::path aside;
        std::string why;
        if (!MoveAside(file, aside, why)) {
            log_.Error("preferences file " + file.string() + " is damaged (" + outcome.reason +
                       ") and could not be moved aside (" + why +
                       "); preferences will only last until the game closes");
            return false;
        }
        log_.Error("preferences file " + file.string() + " was damaged (" + outcome.reason +
                   "); moved it to " + aside.string() + " and started with fresh preferences");
        outcome = TryOpen(file);
    }
    if (outcome.result != OpenResult::Ok) {
        log_.Error("cannot use preferences file " + file.string() + " (" + outcome.reason +
                   "); preferences will only last until the game closes");
        return false;
    }
    file_ = file;
    log_.Info("preferences: " + std::to_string(values_.size()) + " loaded from " + file.string());
    return true;
}

void PreferenceStore::OpenInMemory() {
    Close();
    ++version_;
    values_.clear();
    file_.clear();
    writeFailing_ = false;
    busyReported_ = false;
    pending_.clear();
}

PreferenceStore::OpenOutcome PreferenceStore::TryOpen(const fs::path& file) {
    OpenOutcome outcome = OpenSteps(file);
    if (outcome.result != OpenResult::Ok) {
        Close();
        values_.clear();
    }
    return outcome;
}

// Everything that only reads comes first, so a damaged file is moved aside exactly as found.
PreferenceStore::OpenOutcome PreferenceStore::OpenSteps(const fs::path& file) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        return DatabaseFailure("cannot open it");
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    // Until the file proves healthy, closing must not fold its journal into it or delete the
    // journal: a damaged file and its -wal are moved aside exactly as found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        return {OpenResult::Unusable, "it is read-only"};
    }
    std::string check;
    if (!QueryText("PRAGMA quick_check", check)) {
        return DatabaseFailure("health check failed");
    }
    if (check != "ok") {
        return {OpenResult::Damaged, "health check: " + check};
    }
    int version = 0;
    if (!QueryInt("PRAGMA user_version", version)) {
        return DatabaseFailure("cannot read its version");
    }
    if (version > kSchemaVersion) {
        // Leave it alone: a newer game wrote it and will want it back intact.
        return {OpenResult::Unusable,
                "written by a newer version of the game (schema " + std::to_string(version) + ")"};
    }
    TableShape shape = TableShape::Missing;
    if (!ReadTableShape(shape)) {
        return DatabaseFailure("cannot read its table");
    }
    if (shape == TableShape::Wrong) {
        return {OpenResult::Damaged, "the prefs table has the wrong columns"};
    }
    if (shape == TableShape::Good && !LoadRows()) {
        return DatabaseFailure("cannot read its table");
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::string journal;
    if (!QueryText("PRAGMA journal_mode=WAL", journal)) {
        return DatabaseFailure("cannot set up its journal");
    }
    if (journal != "wal") {
        log_.Info("preferences: write-ahead journal not available here, using " + journal);
    }
    if (!Exec("PRAGMA synchronous=NORMAL") || !Exec(kCreateTable)) {
        return DatabaseFailure("cannot set up its table");
    }
    if (version < kSchemaVersion &&
        !Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str())) {
        return DatabaseFailure("cannot record its version");
    }
    if (!PrepareWrites()) {
        return DatabaseFailure("cannot prepare its writes");
    }
    sqlite3_busy_timeout(db_, 0);
    return {};
}

PreferenceStore::OpenOutcome PreferenceStore::DatabaseFailure(std::string_view what) const {
    if (db_ == nullptr) {
        return {OpenResult::Unusable, std::string(what) + ": out of memory"};
    }
    const int code = sqlite3_extended_errcode(db_);
    std::string reason = std::string(what) + ": " + sqlite3_errmsg(db_);
    if (IsBusy(code)) {
        return {OpenResult::Busy, std::move(reason)};
    }
    return {IsDamage(code) ? OpenResult::Damaged : OpenResult::Unusable, std::move(reason)};
}

// Renames the file and its -wal/-shm companions; never deletes anything.
bool PreferenceStore::MoveAside(const fs::path& file, fs::path& aside, std::string& why) const {
    assert(db_ == nullptr && "the damaged file must be closed before it is moved");
    aside = FreeAsideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    for (std::string_view companion : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, companion);
        if (!Exists(from)) {
            continue;
        }
        fs::rename(from, WithSuffix(aside, companion), ec);
        if (ec) {
            // A stale companion would be read as part of the fresh file, so this is fatal.
            why = "moved the file but not " + from.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

void PreferenceStore::Close() {
    FlushBeforeClose();
    for (sqlite3_stmt** statement : {&upsert_, &erase_, &add_, &raise_, &select_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool PreferenceStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PreferenceStore::QueryText(const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        return false;
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        out = ColumnText(statement, 0);
    }
    // Finalize leaves the step's error on the connection for DatabaseFailure to read.
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW;
}

bool PreferenceStore::QueryInt(const char* sql, int& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        return false;
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW;
}

bool PreferenceStore::ReadTableShape(TableShape& shape) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &statement, nullptr) != SQLITE_OK) {
        return false;
    }
    std::size_t count = 0;
    bool good = true;
    int rc = sqlite3_step(statement);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(statement), ++count) {
        const std::string name = ColumnText(statement, 1);
        const bool isPrimary = sqlite3_column_int(statement, 5) == 1;
        good =
            good && count < kColumns.size() && name == kColumns[count] && isPrimary == (count == 0);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        return false;
    }
    if (count == 0) {
        shape = TableShape::Missing;
    } else {
        shape = good && count == kColumns.size() ? TableShape::Good : TableShape::Wrong;
    }
    return true;
}

bool PreferenceStore::LoadRows() {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &statement, nullptr) != SQLITE_OK) {
        return false;
    }
    std::size_t skipped = 0;
    int rc = sqlite3_step(statement);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(statement)) {
        const int kind = sqlite3_column_int(statement, 1);
        const bool keyOk = sqlite3_column_type(statement, 0) == SQLITE_TEXT;
        const bool intOk = kind == kKindInt && sqlite3_column_type(statement, 2) == SQLITE_INTEGER;
        const bool textOk = kind == kKindString && sqlite3_column_type(statement, 3) == SQLITE_TEXT;
        const sqlite3_int64 number = sqlite3_column_int64(statement, 2);
        const bool inRange = number >= INT_MIN && number <= INT_MAX;
        if (!keyOk || !(textOk || (intOk && inRange))) {
            ++skipped;
            continue;
        }
        Value value = intOk ? Value(static_cast<int>(number)) : Value(ColumnText(statement, 3));
        values_.insert_or_assign(ColumnText(statement, 0), std::move(value));
    }
    sqlite3_finalize(statement);
    if (skipped > 0) {
        log_.Error("preferences: skipped " + std::to_string(skipped) +
                   " unreadable row(s) (bad kind or missing value); their defaults apply");
    }
    return rc == SQLITE_DONE;
}

bool PreferenceStore::PrepareWrites() {
    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    for (auto [sql, statement] :
         {std::pair{kUpsert, &upsert_}, std::pair{kErase, &erase_}, std::pair{kAdd, &add_},
          std::pair{kRaise, &raise_}, std::pair{kSelectOne, &select_}}) {
        if (sqlite3_prepare_v3(db_, sql, -1, flags, statement, nullptr) != SQLITE_OK) {
            return false;
        }
    }
    return true;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    const int* number = std::get_if<int>(&found->second);
    return number != nullptr ? *number : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* text = FindString(key);
    return text != nullptr ? *text : std::string(defaultValue);
}

const std::string* PreferenceStore::FindString(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return nullptr;
    }
    return std::get_if<std::string>(&found->second);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Put(key, Value(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    const std::string* current = FindString(key);
    if (current != nullptr && *current == value) {
        return;  // checked here so an unchanged string costs no copy
    }
    Put(key, Value(std::string(value)));
}

void PreferenceStore::Put(std::string_view key, Value value) {
    auto found = values_.find(key);
    if (found != values_.end() && found->second == value) {
        return;
    }
    ++version_;
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        found->second = std::move(value);
    }
    Submit(found->first, {});
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return;
    }
    values_.erase(found);
    ++version_;
    Submit(key, {Pending::Op::Erase, 0});
}

int PreferenceStore::AddInt(std::string_view key, int delta) {
    const int value = Saturated(static_cast<long long>(GetInt(key, 0)) + delta);
    values_.insert_or_assign(std::string(key), Value(value));
    ++version_;
    Submit(key, {Pending::Op::Add, delta});
    return GetInt(key, value);
}

int PreferenceStore::RaiseInt(std::string_view key, int value) {
    const auto found = values_.find(key);
    const int* current = found != values_.end() ? std::get_if<int>(&found->second) : nullptr;
    const int raised = current != nullptr ? std::max(*current, value) : value;
    values_.insert_or_assign(std::string(key), Value(raised));
    ++version_;
    Submit(key, {Pending::Op::Raise, value});
    return GetInt(key, raised);
}

int PreferenceStore::ReadInt(std::string_view key, int defaultValue) {
    if (db_ == nullptr || pending_.find(key) != pending_.end()) {
        return GetInt(key, defaultValue);
    }
    ++version_;  // what the other copy wrote comes in
    int rc = BindText(select_, 1, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(select_);
    }
    if (rc == SQLITE_ROW && sqlite3_column_int(select_, 0) == kKindInt &&
        sqlite3_column_type(select_, 1) == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(select_, 1);
        if (number >= INT_MIN && number <= INT_MAX) {
            values_.insert_or_assign(std::string(key), Value(static_cast<int>(number)));
        }
    } else if (rc == SQLITE_DONE) {
        values_.erase(std::string(key));  // the other copy deleted it
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return GetInt(key, defaultValue);
}

// A key with a write already waiting joins it, so its writes land in the order they were made.
void PreferenceStore::Submit(std::string_view key, Pending write) {
    if (db_ == nullptr) {
        return;
    }
    if (auto waiting = pending_.find(key); waiting != pending_.end()) {
        waiting->second = Merge(key, waiting->second, write);
        return;
    }
    const int rc = TryWrite(key, write);
    if (rc == SQLITE_DONE) {
        if (pending_.empty()) {
            ReportRecovery();
        }
        return;
    }
    pending_.emplace(std::string(key), write);
    ReportFailure(rc, key);
}

// Two additions add up and two raises keep the higher; anything else comes down to writing
// what memory holds now, which already has both changes in it.
PreferenceStore::Pending PreferenceStore::Merge(std::string_view key, const Pending& older,
                                                const Pending& newer) const {
    if (older.op == Pending::Op::Add && newer.op == Pending::Op::Add) {
        return {Pending::Op::Add, Saturated(static_cast<long long>(older.number) + newer.number)};
    }
    if (older.op == Pending::Op::Raise && newer.op == Pending::Op::Raise) {
        return {Pending::Op::Raise, std::max(older.number, newer.number)};
    }
    return {HasKey(key) ? Pending::Op::Set : Pending::Op::Erase, 0};
}

// SQLITE_DONE when the write landed; an addition or a raise also brings back the file's value.
int PreferenceStore::TryWrite(std::string_view key, const Pending& write) {
    switch (write.op) {
        case Pending::Op::Set: {
            const auto found = values_.find(key);
            assert(found != values_.end() && "a set waits only for a key memory holds");
            return WriteRow(key, found->second);
        }
        case Pending::Op::Erase:
            return Step(erase_, BindText(erase_, 1, key));
        case Pending::Op::Add:
            return RunCounter(add_, key, write.number);
        case Pending::Op::Raise:
            return RunCounter(raise_, key, write.number);
    }
    return SQLITE_MISUSE;
}

int PreferenceStore::WriteRow(std::string_view key, const Value& value) {
    const int* number = std::get_if<int>(&value);
    int rc = BindText(upsert_, 1, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_bind_int(upsert_, 2, number != nullptr ? kKindInt : kKindString);
    }
    if (rc == SQLITE_OK) {
        rc = number != nullptr ? sqlite3_bind_int64(upsert_, 3, *number)
                               : BindText(upsert_, 4, std::get<std::string>(value));
    }
    return Step(upsert_, rc);
}

int PreferenceStore::RunCounter(sqlite3_stmt* statement, std::string_view key, int number) {
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_bind_int64(statement, 2, number);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
    }
    if (rc == SQLITE_ROW) {
        values_.insert_or_assign(std::string(key),
                                 Value(Saturated(sqlite3_column_int64(statement, 0))));
        rc = sqlite3_step(statement);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

// Steps a bound statement (unless binding failed) and readies it for the next use.
int PreferenceStore::Step(sqlite3_stmt* statement, int bindResult) {
    const int rc = bindResult == SQLITE_OK ? sqlite3_step(statement) : bindResult;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

// A busy file is normal while another copy of the game saves: said once for the whole run.
// Any other failure gets one error line when saving starts to fail, not one per write. Values
// stay in memory either way and the waiting writes are tried again.
void PreferenceStore::ReportFailure(int code, std::string_view key) {
    nextRetry_ = std::chrono::steady_clock::now() + kRetryEvery;
    if (IsBusy(code)) {
        if (!busyReported_) {
            busyReported_ = true;
            log_.Error("preferences file " + file_.string() +
                       " is busy (another copy of the game may be saving); changes such as \"" +
                       std::string(key) + "\" are kept and saved as soon as the file is free");
        }
        return;
    }
    if (writeFailing_) {
        return;
    }
    writeFailing_ = true;
    log_.Error("cannot save preference \"" + std::string(key) + "\" to " + file_.string() + " (" +
               sqlite3_errstr(code) + "); changes are kept and saving is retried while the game " +
               "runs");
}

void PreferenceStore::ReportRecovery() {
    if (!writeFailing_) {
        return;
    }
    writeFailing_ = false;
    log_.Info("preferences: saving to " + file_.string() + " works again");
}

void PreferenceStore::RetryPending() {
    if (!pending_.empty()) {
        RetryPending(std::chrono::steady_clock::now());
    }
}

void PreferenceStore::RetryPending(std::chrono::steady_clock::time_point now) {
    if (pending_.empty() || db_ == nullptr || now < nextRetry_) {
        return;
    }
    RetryNow(now);
}

void PreferenceStore::RetryNow(std::chrono::steady_clock::time_point now) {
    ++version_;  // a counter that lands brings the file's value back
    for (auto it = pending_.begin(); it != pending_.end();) {
        const int rc = TryWrite(it->first, it->second);
        if (rc != SQLITE_DONE) {
            nextRetry_ = now + kRetryEvery;
            return;
        }
        it = pending_.erase(it);
    }
    ReportRecovery();
}

// The last chance for waiting writes: this one try may wait for the other copy a little.
void PreferenceStore::FlushBeforeClose() {
    if (pending_.empty() || db_ == nullptr) {
        return;
    }
    sqlite3_busy_timeout(db_, kCloseBusyTimeoutMs);
    RetryNow(std::chrono::steady_clock::now());
    if (!pending_.empty()) {
        log_.Error("could not save " + std::to_string(pending_.size()) +
                   " preference change(s) to " + file_.string() + " before closing it");
    }
}

void PreferenceStore::Save() {
    if (db_ == nullptr) {
        return;
    }
    // Passive never waits on another reader; it still syncs the journal to disk.
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        log_.Error("cannot flush preferences to " + file_.string() + " (" + sqlite3_errmsg(db_) +
                   ")");
    }
}

std::vector<std::pair<std::string, std::string>> PreferenceStore::All() const {
    std::vector<std::pair<std::string, std::string>> all;
    all.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        all.emplace_back(key, ValueText(value));
    }
    // std::string compares as unsigned bytes, which is the order the prefs command prints.
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

}  // namespace engine
