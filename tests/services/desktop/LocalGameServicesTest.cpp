#include "services/desktop/LocalGameServices.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "tests/FreshDir.h"

namespace {

namespace fs = std::filesystem;
using game::LocalGameServices;
using game::SignInStatus;

constexpr const char* kBoard = "CgkIlocalLB0000001";
constexpr const char* kBadge = "CgkIlocalAC0000002";

class LocalGameServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log_.SetEcho(false);
        dir_ = testdirs::FreshDir("services-test");
        ASSERT_FALSE(dir_.empty());
        ASSERT_TRUE(services_.Open(File()));
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            services_.DeliverPending();
        }
    }

    fs::path File() const { return dir_ / "services.db"; }

    void SignIn() {
        services_.Authenticate([](SignInStatus) {});
        Frames(2);
        ASSERT_TRUE(services_.IsAuthenticated());
    }

    engine::Log log_;
    fs::path dir_;
    LocalGameServices services_{log_};
};

// An answer asked for in a frame is not handed out in that frame's delivery but in the next
// one, once; a callback queued while delivering waits a frame in the same way.
TEST_F(LocalGameServicesTest, CallbacksArriveOnceOnALaterDelivery) {
    int calls = 0;
    int nestedCalls = 0;
    services_.Authenticate([&](SignInStatus) {
        ++calls;
        services_.ReportScore(5, kBoard, [&](bool) { ++nestedCalls; });
    });
    services_.DeliverPending();
    EXPECT_EQ(calls, 0);
    services_.DeliverPending();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(nestedCalls, 0);
    services_.DeliverPending();
    EXPECT_EQ(nestedCalls, 0);
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(nestedCalls, 1);
}

struct SignInCase {
    SignInStatus answer;
    bool signedIn;
};

class LocalSignInTest : public LocalGameServicesTest,
                        public ::testing::WithParamInterface<SignInCase> {};

TEST_P(LocalSignInTest, TheAnswerDecidesTheSignIn) {
    services_.SetNextSignIn(GetParam().answer);
    std::optional<SignInStatus> got;
    services_.Authenticate([&](SignInStatus status) { got = status; });
    EXPECT_FALSE(services_.IsAuthenticated());
    Frames(2);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, GetParam().answer);
    EXPECT_EQ(services_.IsAuthenticated(), GetParam().signedIn);
}

// A successful sign-in is kept in the file: the next start (the file opened again) is signed
// in before anything is asked; a failed or cancelled one keeps nothing.
TEST_P(LocalSignInTest, TheNextStartFindsTheSignInKept) {
    services_.SetNextSignIn(GetParam().answer);
    services_.Authenticate([](SignInStatus) {});
    Frames(2);
    LocalGameServices nextStart(log_);
    ASSERT_TRUE(nextStart.Open(File()));
    EXPECT_EQ(nextStart.IsAuthenticated(), GetParam().signedIn);
    nextStart.ReportScore(64, kBoard, [](bool) {});
    EXPECT_EQ(nextStart.Leaderboard(kBoard).size(), GetParam().signedIn ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(Answers, LocalSignInTest,
                         ::testing::Values(SignInCase{SignInStatus::Success, true},
                                           SignInCase{SignInStatus::Canceled, false},
                                           SignInCase{SignInStatus::InternalError, false}));

TEST_F(LocalGameServicesTest, ProfileIsTheAccountName) {
    const char* user = getenv("USER");
    EXPECT_EQ(services_.PlayerName(), user != nullptr && *user != '\0' ? user : "Player");
}

// Every score is kept once, best first, with its date, and survives reopening the file: the
// same score sent again (a second press, the stored best at a sign-in) is the same game.
TEST_F(LocalGameServicesTest, LeaderboardKeepsEachScoreOnceBestFirst) {
    SignIn();
    for (std::int64_t score : {120, 4096, 512, 4096}) {
        services_.ReportScore(score, kBoard, [](bool ok) { EXPECT_TRUE(ok); });
    }
    Frames(2);
    LocalGameServices reopened(log_);
    ASSERT_TRUE(reopened.Open(File()));
    const auto rows = reopened.Leaderboard(kBoard);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].score, 4096);
    EXPECT_EQ(rows[1].score, 512);
    EXPECT_EQ(rows[2].score, 120);
    for (const auto& row : rows) {
        EXPECT_EQ(row.date.size(), 19U) << row.date;
    }
    constexpr const char* kOtherBoard = "CgkIlocalLB0000009";
    reopened.ReportScore(4096, kOtherBoard, [](bool) {});
    EXPECT_EQ(reopened.Leaderboard(kOtherBoard).size(), 1U) << "another board has its own";
}

TEST_F(LocalGameServicesTest, NothingIsRecordedWhileSignedOut) {
    std::optional<bool> scored;
    std::optional<bool> progressed;
    services_.ReportScore(10, kBoard, [&](bool ok) { scored = ok; });
    services_.ReportProgress(kBadge, 100.0, [&](bool ok) { progressed = ok; });
    Frames(2);
    EXPECT_EQ(scored, std::optional<bool>(false));
    EXPECT_EQ(progressed, std::optional<bool>(false));
    EXPECT_TRUE(services_.Leaderboard(kBoard).empty());
    EXPECT_TRUE(services_.Achievements().empty());
}

// 100 unlocks once and keeps its first date; the next reports touch nothing on disk, also
// after the file is reopened.
TEST_F(LocalGameServicesTest, RepeatedUnlockWritesNothing) {
    SignIn();
    services_.ReportProgress(kBadge, 100.0, [](bool ok) { EXPECT_TRUE(ok); });
    Frames(2);
    const auto first = services_.Achievements();
    ASSERT_EQ(first.size(), 1U);
    EXPECT_FALSE(first[0].unlocked.empty());

    const std::size_t before = services_.DiskStatements();
    int answers = 0;
    for (int frame = 0; frame < 3; ++frame) {
        services_.ReportProgress(kBadge, 100.0, [&](bool ok) { answers += ok ? 1 : 0; });
        services_.DeliverPending();
    }
    services_.DeliverPending();
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(services_.DiskStatements(), before);

    LocalGameServices reopened(log_);
    ASSERT_TRUE(reopened.Open(File()));
    reopened.Authenticate([](SignInStatus) {});
    reopened.DeliverPending();
    reopened.DeliverPending();
    const std::size_t reopenedBefore = reopened.DiskStatements();
    reopened.ReportProgress(kBadge, 100.0, [](bool) {});
    EXPECT_EQ(reopened.DiskStatements(), reopenedBefore);
    EXPECT_EQ(reopened.Achievements()[0].unlocked, first[0].unlocked);
}

// A toast waits for each achievement's first unlock, in the order they came, handed out with
// the answer; partial progress and repeated reports queue none.
TEST_F(LocalGameServicesTest, OnlyAFirstUnlockQueuesAToast) {
    SignIn();
    constexpr const char* kOther = "CgkIlocalAC0000003";
    services_.ReportProgress(kBadge, 40.0, [](bool) {});
    services_.ReportProgress(kBadge, 100.0, [](bool) {});
    services_.ReportProgress(kOther, 100.0, [](bool) {});
    EXPECT_TRUE(services_.Toasts().empty()) << "not before the answer";
    Frames(2);
    for (int frame = 0; frame < 3; ++frame) {
        services_.ReportProgress(kBadge, 100.0, [](bool) {});
        services_.DeliverPending();
    }
    Frames(2);
    ASSERT_EQ(services_.Toasts().size(), 2U);
    EXPECT_EQ(services_.Toasts()[0].id, kBadge);
    EXPECT_EQ(services_.Toasts()[1].id, kOther);
    services_.DropFrontToast();
    EXPECT_EQ(services_.FrontToast()->id, kOther);
}

TEST_F(LocalGameServicesTest, TheLeaderboardScreenOpensUntilClosed) {
    EXPECT_FALSE(services_.LeaderboardOpen());
    services_.ShowLeaderboardUI();
    EXPECT_TRUE(services_.LeaderboardOpen());
    services_.CloseLeaderboard();
    EXPECT_FALSE(services_.LeaderboardOpen());
    EXPECT_EQ(services_.LeaderboardShown(), 1U);
}

TEST_F(LocalGameServicesTest, PartialProgressDoesNotUnlock) {
    SignIn();
    services_.ReportProgress(kBadge, 40.0, [](bool) {});
    const auto rows = services_.Achievements();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_DOUBLE_EQ(rows[0].percent, 40.0);
    EXPECT_TRUE(rows[0].unlocked.empty());
}

// A folder that cannot hold the file: one clear error, and the platform still answers.
TEST_F(LocalGameServicesTest, UnusableFileFallsBackToMemory) {
    const fs::path blocker = dir_ / "blocker";
    { std::ofstream(blocker.string()) << "x"; }
    LocalGameServices services(log_);
    EXPECT_FALSE(services.Open(blocker / "services.db"));
    EXPECT_EQ(log_.ErrorCount(), 1U);
    services.Authenticate([](SignInStatus) {});
    services.DeliverPending();
    services.DeliverPending();
    services.ReportScore(7, kBoard, [](bool ok) { EXPECT_TRUE(ok); });
    EXPECT_EQ(services.Leaderboard(kBoard).size(), 1U);
}

}  // namespace
