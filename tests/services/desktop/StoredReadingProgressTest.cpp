// What the player has read, kept in the services file: the review boxes, counts that two
// copies add to, and answers that a kill leaves whole.

#include "services/desktop/StoredReadingProgress.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "tests/FreshDir.h"
#include "tests/services/desktop/FileHolder.h"

namespace {

namespace fs = std::filesystem;
using game::ReadingProgress;
using game::StoredReadingProgress;

class StoredReadingProgressTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = testdirs::FreshDir("geez-reading"); }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path File() const { return dir_ / "services.db"; }

    engine::Log log_;
    fs::path dir_;
};

TEST_F(StoredReadingProgressTest, WrongSendsToBoxOneRightMovesUpToTheTop) {
    const struct {
        const char* answers;  // r: right, w: wrong
        int box;
    } cases[] = {
        {"", 0},
        {"w", 1},
        {"r", 2},
        {"rr", 3},
        {"wr", 2},
        {"rrrw", 1},
        {"rrrrrrr", ReadingProgress::kTopBox},
        {"rrrrrrw", 1},
        {"wwrw", 1},
    };
    for (const auto& c : cases) {
        StoredReadingProgress progress(log_);
        progress.OpenInMemory();
        for (const char* a = c.answers; *a != '\0'; ++a) {
            progress.Answered(125, 5, *a == 'r');
        }
        const auto& row = progress.Row(5);
        EXPECT_EQ(row.box, c.box) << c.answers;
        EXPECT_EQ(row.right + row.wrong, static_cast<std::int64_t>(std::string(c.answers).size()));
        EXPECT_EQ(progress.Row(6).box, 0) << "another sign is untouched";
    }
}

TEST_F(StoredReadingProgressTest, KeptAcrossStartsWithEveryAnswerAndTheLargestReadRight) {
    {
        StoredReadingProgress progress(log_);
        ASSERT_TRUE(progress.Open(File()));
        progress.Shown(100);
        progress.Answered(325, 100, true);
        progress.Answered(940, 100, false);
        progress.Answered(41, 1, true);
        EXPECT_TRUE(progress.Meet(100));
        EXPECT_FALSE(progress.Meet(100)) << "a sign is met once";
    }
    StoredReadingProgress again(log_);
    ASSERT_TRUE(again.Open(File()));
    const auto& row = again.Row(100);
    EXPECT_EQ(row.seen, 1);
    EXPECT_EQ(row.right, 1);
    EXPECT_EQ(row.wrong, 1);
    EXPECT_EQ(row.box, 1);
    EXPECT_TRUE(row.met);
    EXPECT_FALSE(again.Meet(100));
    EXPECT_EQ(again.LargestRight(), 325) << "940 was read wrong";
    const auto answers = again.Answers();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[1].number, 940);
    EXPECT_EQ(answers[1].sign, 100);
    EXPECT_FALSE(answers[1].right);
    EXPECT_EQ(answers[1].at.size(), std::string("2027-01-02 17:00:00").size());
}

TEST_F(StoredReadingProgressTest, TwoCopiesAtOnceBothCountAndMeetASignOnce) {
    StoredReadingProgress first(log_);
    StoredReadingProgress second(log_);
    ASSERT_TRUE(first.Open(File()));
    ASSERT_TRUE(second.Open(File()));
    for (int i = 0; i < 5; ++i) {
        first.Answered(15, 5, true);
        second.Answered(35, 5, i % 2 == 0);
    }
    second.Reload();
    EXPECT_EQ(second.Row(5).right, 8) << "counts are added, never overwritten";
    EXPECT_EQ(second.Row(5).wrong, 2);
    EXPECT_EQ(second.Answers().size(), 10u);
    EXPECT_TRUE(first.Meet(8));
    EXPECT_FALSE(second.Meet(8)) << "the other copy has shown its card already";
}

// A copy killed while it writes answers leaves each answer whole: its row and its counts,
// or neither.
TEST_F(StoredReadingProgressTest, KilledMidWriteLeavesEveryAnswerWholeOrAbsent) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        engine::Log log;
        StoredReadingProgress progress(log);
        if (!progress.Open(File())) {
            _exit(1);
        }
        for (int i = 0;; ++i) {
            progress.Answered(100 + i % 900, game::NumeralSigns::Values()[i % 19], i % 3 != 0);
            if (i == 30) {
                (void)!write(ready[1], "x", 1);  // answers are going in: kill it any time now
            }
        }
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    StoredReadingProgress after(log_);
    ASSERT_TRUE(after.Open(File()));
    const auto answers = after.Answers();
    EXPECT_GT(answers.size(), 30u);
    std::int64_t counted = 0;
    for (const auto& row : after.Rows()) {
        counted += row.right + row.wrong;
    }
    EXPECT_EQ(counted, static_cast<std::int64_t>(answers.size()));
}

// As the scores' file: moved aside as found, never written into, and a fresh one started.
TEST_F(StoredReadingProgressTest, AFileThatIsNoStoreIsMovedAsideKeptAndTheGameGoesOn) {
    const std::string kept = "not a database, but the player's file all the same";
    { std::ofstream(File()) << kept; }
    StoredReadingProgress progress(log_);
    EXPECT_TRUE(progress.Open(File())) << "a fresh file in its place";
    bool said = false;
    for (const auto& line : log_.Lines()) {
        said = said || line.text.find("moved it to") != std::string::npos;
    }
    EXPECT_TRUE(said);
    progress.Answered(25, 5, true);
    EXPECT_EQ(progress.Row(5).right, 1);
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            aside.push_back(entry.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0]);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, kept);
}

// Another copy of the game holds the file a while: what is read meanwhile shows at once, waits
// in memory, and goes into the file once it is free (here at the last try, when it closes);
// no answer is lost.
TEST_F(StoredReadingProgressTest, AnswersMadeWhileAnotherCopyHoldsTheFileAreKept) {
    {
        StoredReadingProgress progress(log_);
        ASSERT_TRUE(progress.Open(File()));
        store_test::Holder holder(File());
        progress.Answered(25, 20, true);
        progress.Answered(5, 5, false);
        progress.Shown(5);
        EXPECT_EQ(progress.Row(20).right, 1) << "counted at once";
        EXPECT_EQ(progress.Row(5).wrong, 1);
        EXPECT_EQ(progress.Answers().size(), 2u);
        EXPECT_EQ(progress.LargestRight(), 25);
        holder.Release();
    }
    StoredReadingProgress again(log_);
    ASSERT_TRUE(again.Open(File()));
    EXPECT_EQ(again.Answers().size(), 2u);
    EXPECT_EQ(again.Row(20).right, 1);
    EXPECT_EQ(again.Row(20).box, 2);
    EXPECT_EQ(again.Row(5).wrong, 1);
    EXPECT_EQ(again.Row(5).seen, 1);
    EXPECT_EQ(again.Row(5).box, 1);
    EXPECT_EQ(again.LargestRight(), 25);
}

// In the game the answers share the scores' connection: one that waited goes in with the next
// retry of the game services, in the same transaction as their own writes.
TEST_F(StoredReadingProgressTest, ThroughTheGameServicesAWaitingAnswerGoesInAtTheirNextRetry) {
    game::LocalGameServices services(log_);
    ASSERT_TRUE(services.Open(File()));
    StoredReadingProgress progress(log_);
    progress.Open(services);
    {
        store_test::Holder holder(File());
        progress.Answered(125, 100, true);
        EXPECT_EQ(services.WaitingWrites(), 1u) << "it waits with the scores";
    }
    services.RetryWrites(std::chrono::steady_clock::now() + std::chrono::seconds(2));
    EXPECT_EQ(services.WaitingWrites(), 0u);
    StoredReadingProgress other(log_);
    ASSERT_TRUE(other.Open(File()));
    ASSERT_EQ(other.Answers().size(), 1u);
    EXPECT_EQ(other.Answers()[0].number, 125);
    EXPECT_EQ(other.Row(100).right, 1);
}

}  // namespace
