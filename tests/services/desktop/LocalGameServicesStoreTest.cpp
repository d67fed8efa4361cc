// The game-services file keeps what the player earned when it is locked, failing, damaged or
// not ours: reports wait in memory and are written on a timer, a bad file is moved aside, and
// rows read back are checked.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "services/desktop/LocalGameServices.h"
#include "tests/FreshDir.h"
#include "tests/services/desktop/FileHolder.h"

namespace {

namespace fs = std::filesystem;
using game::LocalGameServices;
using game::SignInStatus;
using Clock = std::chrono::steady_clock;

constexpr const char* kBoard = "CgkIlocalLB0000001";
constexpr const char* kBadge = "CgkIlocalAC0000002";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using store_test::Holder;

// Runs statements on a file the way another program would.
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class ServicesStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log_.SetEcho(false);
        dir_ = testdirs::FreshDir("services-store");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path File() const { return dir_ / LocalGameServices::kFileName; }

    static void SignIn(LocalGameServices& services) {
        services.Authenticate([](SignInStatus) {});
        services.DeliverPending();
        services.DeliverPending();
        ASSERT_TRUE(services.IsAuthenticated());
    }

    // The scores the file itself holds, read by a fresh copy.
    std::vector<std::int64_t> ScoresOnDisk() {
        engine::Log log;
        log.SetEcho(false);
        LocalGameServices reader(log);
        EXPECT_TRUE(reader.Open(File()));
        std::vector<std::int64_t> scores;
        for (const auto& row : reader.Leaderboard(kBoard)) {
            scores.push_back(row.score);
        }
        return scores;
    }

    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
                aside.push_back(entry.path());
            }
        }
        return aside;
    }

    engine::Log log_;
    fs::path dir_;
};

// The game reports its achievement every frame; a file that refuses the write costs one line
// and one try a second, not one of each per frame. The unlock waits and lands once it can.
TEST_F(ServicesStoreTest, AFailingWriteIsSaidOnceAndTriedOnTheTimer) {
    LocalGameServices services(log_);
    ASSERT_TRUE(services.Open(File()));
    SignIn(services);
    Holder holder(File());
    services.ReportScore(4096, kBoard, [](bool ok) { EXPECT_TRUE(ok); });
    const std::size_t statements = services.DiskStatements();
    for (int frame = 0; frame < 1000; ++frame) {
        services.ReportProgress(kBadge, 100.0, [](bool ok) { EXPECT_TRUE(ok); });
        services.DeliverPending();
    }
    EXPECT_EQ(log_.ErrorCount(), 1U);
    EXPECT_LT(services.DiskStatements() - statements, 100U) << "tried every frame";
    EXPECT_EQ(services.WaitingWrites(), 2U);
    EXPECT_EQ(services.Toasts().size(), 1U) << "the unlock shows while it waits";
    EXPECT_EQ(services.Leaderboard(kBoard).size(), 1U) << "the waiting score shows";

    holder.Release();
    services.RetryWrites(Clock::now() + std::chrono::seconds(2));
    EXPECT_EQ(services.WaitingWrites(), 0U);
    EXPECT_TRUE(log_.Contains("works again"));
    EXPECT_EQ(log_.ErrorCount(), 1U);
    EXPECT_EQ(ScoresOnDisk(), std::vector<std::int64_t>{4096});
    EXPECT_TRUE(services.FinishWrites());
}

// Locked before the first open: the run's scores wait and reach the file once it is free.
TEST_F(ServicesStoreTest, ALockAtTheStartLosesNothing) {
    { LocalGameServices(log_).Open(File()); }
    Holder holder(File());
    LocalGameServices services(log_);
    EXPECT_FALSE(services.Open(File()));
    SignIn(services);
    for (std::int64_t score : {120, 5144, 3318}) {
        services.ReportScore(score, kBoard, [](bool ok) { EXPECT_TRUE(ok); });
    }
    services.RetryWrites(Clock::now() + std::chrono::seconds(2));
    EXPECT_EQ(services.WaitingWrites(), 3U) << "still locked";
    holder.Release();
    services.RetryWrites(Clock::now() + std::chrono::seconds(4));
    EXPECT_EQ(services.WaitingWrites(), 0U);
    EXPECT_EQ(ScoresOnDisk(), (std::vector<std::int64_t>{5144, 3318, 120}));
}

// Locked to the end: what could not be written is said, and the caller learns it.
TEST_F(ServicesStoreTest, WhatCannotBeWrittenByTheEndIsSaid) {
    LocalGameServices services(log_);
    ASSERT_TRUE(services.Open(File()));
    SignIn(services);
    Holder holder(File());
    services.ReportScore(777, kBoard, [](bool) {});
    EXPECT_FALSE(services.FinishWrites());
    EXPECT_EQ(services.LostWrites(), 1U);
    EXPECT_TRUE(log_.Contains("could not save 1 score(s)"));
}

struct BadFileCase {
    const char* name;
    const char* sql;       // run on a fresh file first, unless null
    const char* contents;  // else the file's raw bytes
};

class ServicesBadFileTest : public ServicesStoreTest,
                            public ::testing::WithParamInterface<BadFileCase> {};

// A damaged file, or one with tables the game never made, is moved aside as found (never
// written into) with one line, and a fresh file takes the scores.
TEST_P(ServicesBadFileTest, IsMovedAsideAndAFreshOneStarted) {
    const BadFileCase& c = GetParam();
    if (c.sql != nullptr) {
        RunSql(File(), c.sql);
    } else {
        std::ofstream(File(), std::ios::binary) << c.contents;
    }
    const std::string before = ReadAll(File());
    LocalGameServices services(log_);
    EXPECT_TRUE(services.Open(File()));
    EXPECT_EQ(log_.ErrorCount(), 1U);
    EXPECT_TRUE(log_.Contains("moved it to"));
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1U);
    EXPECT_EQ(ReadAll(aside[0]), before);
    SignIn(services);
    services.ReportScore(64, kBoard, [](bool) {});
    EXPECT_EQ(services.WaitingWrites(), 0U);
    EXPECT_EQ(ScoresOnDisk(), std::vector<std::int64_t>{64});
}

INSTANTIATE_TEST_SUITE_P(
    Files, ServicesBadFileTest,
    ::testing::Values(
        BadFileCase{"garbage", nullptr, "this is not a database, only some text in its place"},
        BadFileCase{"foreignScores", "CREATE TABLE scores(x TEXT); INSERT INTO scores VALUES('a')",
                    nullptr},
        BadFileCase{"foreignAchievements", "CREATE TABLE achievements(name TEXT)", nullptr},
        BadFileCase{"otherTable", "CREATE TABLE invoices(id INTEGER, total REAL)", nullptr},
        // The reading progress's writes share the scores' transaction: a table of its name
        // that is not its own would hold the scores up too.
        BadFileCase{"foreignReadingSigns", "CREATE TABLE reading_signs(sign INTEGER)", nullptr},
        BadFileCase{"foreignReadingAnswers", "CREATE TABLE reading_answers(what TEXT)", nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

// A file from a newer game is left exactly as it is.
TEST_F(ServicesStoreTest, ANewerFileIsLeftAlone) {
    RunSql(File(), "PRAGMA user_version=99");
    const std::string before = ReadAll(File());
    LocalGameServices services(log_);
    EXPECT_FALSE(services.Open(File()));
    EXPECT_TRUE(log_.Contains("newer version"));
    EXPECT_TRUE(AsideFiles().empty());
    SignIn(services);
    services.ReportScore(5, kBoard, [](bool) {});
    EXPECT_FALSE(services.FinishWrites());
    EXPECT_EQ(ReadAll(File()), before);
}

// Rows of the wrong kind (a text score, a binary date, a text percent) are skipped with one
// line for the scores and one for the achievements, never ranked or printed raw.
TEST_F(ServicesStoreTest, RowsOfTheWrongKindAreSkipped) {
    { LocalGameServices(log_).Open(File()); }
    RunSql(
        File(),
        "INSERT INTO scores VALUES('CgkIlocalLB0000001', 300, '2026-01-01 10:00:00');"
        "INSERT INTO scores VALUES('CgkIlocalLB0000001', 'a lot', '2026-01-01 10:00:00');"
        "INSERT INTO scores VALUES('CgkIlocalLB0000001', 200, x'1b5b324a');"
        "INSERT INTO scores VALUES('CgkIlocalLB0000001', 100, '2026-01-01' || char(27) || '[2J');"
        "INSERT INTO achievements VALUES('CgkIlocalAC0000002', 'full', '2026-01-01 10:00:00');"
        "INSERT INTO achievements VALUES('CgkIlocalAC0000003', 100, '2026-01-01 10:00:00');");
    LocalGameServices services(log_);
    ASSERT_TRUE(services.Open(File()));
    const auto rows = services.Leaderboard(kBoard);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].score, 300);
    const auto achievements = services.Achievements();
    ASSERT_EQ(achievements.size(), 1U);
    EXPECT_EQ(achievements[0].id, "CgkIlocalAC0000003");
    services.Leaderboard(kBoard);
    EXPECT_EQ(log_.ErrorCount(), 2U);
    EXPECT_EQ(log_.Count("skipped"), 2U);
}

}  // namespace
