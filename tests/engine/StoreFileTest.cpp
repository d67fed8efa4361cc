// What every store shares: a connection's page cache grows page by page, not 20 pages at its
// first read.

#include "engine/StoreFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/FreshDir.h"

namespace {

// What SQLite holds after a connection made a table, wrote a row and read it back.
sqlite3_int64 BytesForOneSmallStore(const std::filesystem::path& file) {
    const sqlite3_int64 before = sqlite3_memory_used();
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE t(k TEXT PRIMARY KEY, v INTEGER);"
                           "INSERT INTO t VALUES('a', 1); SELECT v FROM t;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const sqlite3_int64 used = sqlite3_memory_used() - before;
    sqlite3_close(db);
    return used;
}

// SQLite is started again for each half; nothing else in this test holds a connection.
TEST(StoreFileTest, ASmallStoreTakesNoBulkPageCache) {
    const std::filesystem::path dir = testdirs::FreshDir("geez-store-file");
    ASSERT_EQ(sqlite3_shutdown(), SQLITE_OK);
    ASSERT_EQ(sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 20), SQLITE_OK);  // SQLite's own
    const sqlite3_int64 bulk = BytesForOneSmallStore(dir / "bulk.db");
    ASSERT_EQ(sqlite3_shutdown(), SQLITE_OK);
    ASSERT_TRUE(engine::UseSmallPageCaches());
    const sqlite3_int64 small = BytesForOneSmallStore(dir / "small.db");
    EXPECT_LT(small + 60 * 1024, bulk) << "bulk " << bulk << " bytes, small " << small;
    std::printf("one small store: %lld bytes with the bulk cache, %lld without\n",
                static_cast<long long>(bulk), static_cast<long long>(small));
    EXPECT_FALSE(engine::UseSmallPageCaches()) << "too late once SQLite has started";
    std::filesystem::remove_all(dir);
}

}  // namespace
