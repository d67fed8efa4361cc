/*
 * Supports opening an SQLite store file: it sorts errors into busy, damaged or unusable, renames a
 * file out of the way together with its companion files, and compares the tables found with the
 * ones expected. The two schema checks return false when SQLite itself fails and give their
 * finding through an output parameter, so a finding counts only after true. Nothing here opens or
 * closes a connection; each function works on the handle or path it is given.
 */
#include "engine/StoreFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <system_error>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Appends to the file name itself, with no separator: "a.db" and "-wal" give "a.db-wal".
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// Looks at the link itself, so a dangling symlink still counts as a taken name.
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

// Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xff is 5, SQLITE_BUSY.
bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

// Call it right after the failing call and before closing `db`: SQLite keeps only the latest error
// of a connection.
StoreOpenOutcome StoreFailure(sqlite3* db, std::string_view what) {
    if (db == nullptr) {
        return {StoreOpenResult::Unusable, std::string(what) + ": out of memory"};
    }
    const int code = sqlite3_extended_errcode(db);
    std::string reason = std::string(what) + ": " + sqlite3_errmsg(db);
    if (IsBusy(code)) {
        return {StoreOpenResult::Busy, std::move(reason)};
    }
    return {IsDamage(code) ? StoreOpenResult::Damaged : StoreOpenResult::Unusable,
            std::move(reason)};
}

bool MoveStoreAside(const fs::path& file, fs::path& aside, std::string& why) {
    aside = FreeAsideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    // Companions take the new name plus their own suffix, so SQLite still finds them beside the
    // moved file.
    for (std::string_view companion : {"-wal", "-shm", "-journal"}) {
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

bool ReadTableShape(sqlite3* db, std::string_view table, std::span<const std::string_view> columns,
                    bool firstIsKey, TableShape& shape) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info(?1)", -1, &statement,
                           nullptr) != SQLITE_OK) {
        return false;
    }
    // SQLITE_STATIC makes no copy, so the bytes of `table` must stay in place until the statement
    // is finalized.
    sqlite3_bind_text64(statement, 1, table.data(), table.size(), SQLITE_STATIC, SQLITE_UTF8);
    std::size_t count = 0;
    bool good = true;
    int rc = sqlite3_step(statement);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(statement), ++count) {
        const std::string name = ColumnText(statement, 0);
        // `pk` is 0 outside the primary key and otherwise the column's place in it, counted from
        // 1.
        const bool isKey = sqlite3_column_int(statement, 1) == 1;
        // Names must match in order, and the size test guards the index when the table has extra
        // columns. With `firstIsKey`, column 0 must be the key and no later column may have `pk`
        // 1.
        good = good && count < columns.size() && name == columns[count] &&
               isKey == (firstIsKey && count == 0);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        return false;
    }
    // An unknown table gives no rows rather than an error.
    if (count == 0) {
        shape = TableShape::Missing;
    } else {
        shape = good && count == columns.size() ? TableShape::Good : TableShape::Wrong;
    }
    return true;
}

// On true, an empty `foreign` means that every table and view is ours; otherwise it holds the
// first stranger by name.
bool FindForeignTable(sqlite3* db, std::span<const std::string_view> ours, std::string& foreign) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') AND "
                           "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                           -1, &statement, nullptr) != SQLITE_OK) {
        return false;
    }
    foreign.clear();
    int rc = sqlite3_step(statement);
    for (; rc == SQLITE_ROW && foreign.empty(); rc = sqlite3_step(statement)) {
        const std::string name = ColumnText(statement, 0);
        if (std::find(ours.begin(), ours.end(), name) == ours.end()) {
            foreign = name;
        }
    }
    sqlite3_finalize(statement);
    // SQLITE_ROW is success too: the loop steps once more after finding a stranger, then stops
    // early.
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

// Must run before SQLite is initialized, otherwise sqlite3_config refuses and this returns false.
bool UseSmallPageCaches() {
    // No buffer of our own and no lines: no bulk allocation per connection.
    return sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    // The byte count is asked for after the text, so it measures the UTF-8 form, and embedded NULs
    // survive.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

}  // namespace engine
