#pragma once
// Another program holding an SQLite file: an exclusive lock from the start until Release (or the
// end of the test), so every write of the game and every read finds the file busy.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace store_test {

class Holder {
  public:
    explicit Holder(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    }
    ~Holder() { Release(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    void Release() {
        if (db_ != nullptr) {
            Exec("COMMIT");
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }

  private:
    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    sqlite3* db_ = nullptr;
};

}  // namespace store_test
