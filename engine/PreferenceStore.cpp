#include "engine/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <climits>
#include <cstdint>
#include <ctime>
#include <system_error>
#include <thread>

#include "engine/KeptChanges.h"
#include "engine/Log.h"
#include "engine/StoreFile.h"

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

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // Static: the statement is stepped and reset before the caller's text goes away.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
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
        log_.Error("preferences file " + file.string() + " was damaged or not the game's (" +
                   outcome.reason + "); moved it to " + aside.string() +
                   " and started with fresh preferences");
        outcome = TryOpen(file);
    }
    if (outcome.result != OpenResult::Ok) {
        if (outcome.result != OpenResult::Damaged && ReadWithoutWriting(file)) {
            log_.Error("cannot save to preferences file " + file.string() + " (" + outcome.reason +
                       "); read its " + std::to_string(values_.size()) +
                       " stored preference(s), but changes will only last until the game closes");
            return false;
        }
        log_.Error("cannot use preferences file " + file.string() + " (" + outcome.reason +
                   "); preferences will only last until the game closes");
        return false;
    }
    file_ = file;
    log_.Info("preferences: " + std::to_string(values_.size()) + " loaded from " + file.string());
    MergeKept();
    return true;
}

// A file that cannot be written (a full disk, a read-only folder) is still read, as it stands;
// the store then works in memory.
bool PreferenceStore::ReadWithoutWriting(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        return false;
    }
    // The path as a URI: every byte but the plainest escaped.
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) != 0 || c == '/' || c == '.' || c == '-' || c == '_') {
            uri.push_back(c);
            continue;
        }
        static constexpr char kDigits[] = "0123456789ABCDEF";
        uri += {'%', kDigits[b >> 4], kDigits[b & 15]};
    }
    // Read-only first; a folder where not even the journal's index can be made needs the file
    // taken as unchanging (read once, at once).
    for (const char* mode : {"?mode=ro", "?mode=ro&immutable=1"}) {
        const bool read = ReadOnlySteps(uri + mode);
        Close();
        if (read) {
            return true;
        }
        values_.clear();
    }
    return false;
}

bool PreferenceStore::ReadOnlySteps(const std::string& uri) {
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    int version = 0;
    TableShape shape = TableShape::Missing;
    return QueryInt("PRAGMA user_version", version) && version <= kSchemaVersion &&
           ReadTableShape(db_, "prefs", kColumns, /*firstIsKey=*/true, shape) &&
           shape == TableShape::Good && LoadRows();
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
    if (!ReadTableShape(db_, "prefs", kColumns, /*firstIsKey=*/true, shape)) {
        return DatabaseFailure("cannot read its table");
    }
    if (shape == TableShape::Wrong) {
        return {OpenResult::Damaged, "the prefs table has the wrong columns"};
    }
    std::string foreign;
    constexpr std::array<std::string_view, 1> kOurs = {"prefs"};
    if (!FindForeignTable(db_, kOurs, foreign)) {
        return DatabaseFailure("cannot read its tables");
    }
    if (!foreign.empty()) {
        return {OpenResult::Damaged, "it holds a table \"" + foreign + "\" the game never made"};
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
    return StoreFailure(db_, what);
}

// Renames the file and its companions; never deletes anything.
bool PreferenceStore::MoveAside(const fs::path& file, fs::path& aside, std::string& why) const {
    assert(db_ == nullptr && "the damaged file must be closed before it is moved");
    return MoveStoreAside(file, aside, why);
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
    if (keptFileLeft_) {
        RemoveKeptFile();  // all its changes are in the store now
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
        KeepPending();
    }
}

// What could not be written goes to a small file beside the store, for the next open.
void PreferenceStore::KeepPending() {
    std::vector<KeptChange> changes;
    for (const auto& [key, write] : pending_) {
        KeptChange change{KeptChange::Op::Erase, key, write.number, {}};
        if (write.op == Pending::Op::Add || write.op == Pending::Op::Raise) {
            change.op = write.op == Pending::Op::Add ? KeptChange::Op::Add : KeptChange::Op::Raise;
        } else if (const auto found = values_.find(key);
                   write.op == Pending::Op::Set && found != values_.end()) {
            const int* number = std::get_if<int>(&found->second);
            change.op = number != nullptr ? KeptChange::Op::SetInt : KeptChange::Op::SetText;
            change.number = number != nullptr ? *number : 0;
            change.text = number != nullptr ? std::string() : std::get<std::string>(found->second);
        }
        changes.push_back(std::move(change));
    }
    const fs::path kept = KeptChangesFile(file_);
    const std::string count = std::to_string(pending_.size());
    std::string why;
    if (!WriteKeptChanges(kept, changes, why)) {
        log_.Error("could not save " + count + " preference change(s) to " + file_.string() +
                   " before closing it, nor keep them in " + kept.string() + " (" + why +
                   "); they are lost");
        return;
    }
    pending_.clear();
    keptFileLeft_ = false;
    log_.Error("could not save " + count + " preference change(s) to " + file_.string() +
               " before closing it (the file is held); kept them in " + kept.string() +
               " to be saved at the next start");
}

// Changes kept by an earlier run are replayed as if made now: additions add, raises raise.
void PreferenceStore::MergeKept() {
    const fs::path kept = KeptChangesFile(file_);
    std::string why;
    const auto changes = ReadKeptChanges(kept, why);
    if (!changes) {
        if (!why.empty()) {
            log_.Error("preferences: left " + kept.string() + " as it is (" + why + ")");
        }
        return;
    }
    for (const KeptChange& change : *changes) {
        switch (change.op) {
            case KeptChange::Op::SetInt:
                SetInt(change.key, change.number);
                break;
            case KeptChange::Op::SetText:
                SetString(change.key, change.text);
                break;
            case KeptChange::Op::Erase:
                DeleteKey(change.key);
                break;
            case KeptChange::Op::Add:
                AddInt(change.key, change.number);
                break;
            case KeptChange::Op::Raise:
                RaiseInt(change.key, change.number);
                break;
        }
    }
    keptFileLeft_ = true;
    log_.Info("preferences: merged " + std::to_string(changes->size()) +
              " change(s) an earlier run kept in " + kept.string());
    if (pending_.empty()) {
        RemoveKeptFile();
    }
}

void PreferenceStore::RemoveKeptFile() {
    std::error_code ec;
    fs::remove(KeptChangesFile(file_), ec);
    keptFileLeft_ = false;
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
