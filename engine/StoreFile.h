#pragma once
// What the game's SQLite stores (the preferences, the game services) share: moving a damaged
// or foreign file aside, never deleting it, and checking that a table is the one we made.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// How opening a store went: a damaged file is moved aside, a busy one tried again, an unusable
// one left alone. `reason` says why when it did not open.
enum class StoreOpenResult { Ok, Damaged, Unusable, Busy };
struct StoreOpenOutcome {
    StoreOpenResult result = StoreOpenResult::Ok;
    std::string reason;
};

// The outcome of a failed step `what`, from the error the connection holds (none: no memory).
StoreOpenOutcome StoreFailure(sqlite3* db, std::string_view what);

// Renames `file` and its -wal/-shm/-journal companions to `<file>.damaged-YYYYMMDD-HHMMSS`
// (with -1, -2 ... when taken). False, with `why`, when it could not; `aside` is the new name.
// The file must be closed.
bool MoveStoreAside(const std::filesystem::path& file, std::filesystem::path& aside,
                    std::string& why);

enum class TableShape { Missing, Good, Wrong };

// Whether `table` exists with exactly `columns`, in order, the first of them the primary key
// when `firstIsKey`. False when the file could not be read (the connection holds the error).
bool ReadTableShape(sqlite3* db, std::string_view table, std::span<const std::string_view> columns,
                    bool firstIsKey, TableShape& shape);

// The first table in the file that is none of `ours` (SQLite's own tables aside), or empty.
// False when the file could not be read.
bool FindForeignTable(sqlite3* db, std::span<const std::string_view> ours, std::string& foreign);

// Every store is a few pages, yet SQLite gives each connection a page cache of 20 pages (about
// 87 KB) at its first read. Called once, before any store opens, this leaves the caches to
// grow page by page instead. False when SQLite had already started (a store opened first).
bool UseSmallPageCaches();

// A text column as stored (an empty text for NULL), embedded NULs kept.
std::string ColumnText(sqlite3_stmt* statement, int column);

}  // namespace engine
