#pragma once
// The desktop's game-services platform: a local profile (the account's user name), the one
// leaderboard with every submitted score and its date, and achievement progress, all in a
// small SQLite file in the data folder. A sign-in is kept there too: the next start opens
// signed in, as a phone's platform remembers its player. Callbacks are queued and handed out by
// DeliverPending, which the game calls once per frame: an answer asked for in one frame is
// handed out at the delivery of the next frame, never in the frame that asked.
// Like a phone's platform, it has screens of its own that outlive a scene reload: it holds
// whether its leaderboard screen is open and which achievement toasts wait to be shown; the
// presenters in every scene draw them from here.
//
// The reading progress keeps its own tables in the same file, through this connection and the
// same retries (WriteTables).
//
// Nothing reported is lost to a store that cannot take it: a score or an unlock that finds the
// file locked, damaged or failing waits in memory (and shows on the leaderboard screen) and is
// written on a timer, never once per frame; one line says saving fails and one more when it
// works again. A damaged or foreign file is moved aside and a fresh one started. What still
// cannot be written when the game ends is said (FinishWrites).

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/StoreFile.h"
#include "game/services/GameServicesPlatform.h"
#include "game/services/GameServicesScreens.h"
#include "services/desktop/NextFrameQueue.h"

struct sqlite3;

namespace engine {
class Log;
}

namespace game {

class LocalGameServices final : public GameServicesPlatform, public GameServicesScreens {
  public:
    // The file's name in the data folder, beside the preferences.
    static constexpr const char* kFileName = "services.db";

    explicit LocalGameServices(engine::Log& log);
    ~LocalGameServices() override;
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;

    // Opens or creates the file; false (one error line) when it cannot be used now: reports
    // then wait in memory and the file is tried again on the timer.
    bool Open(const std::filesystem::path& file);
    void OpenInMemory();

    bool IsAuthenticated() const override { return signedIn_; }
    void Authenticate(std::function<void(SignInStatus)> done) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> done) override;
    void ShowLeaderboardUI() override;
    void ReportProgress(const std::string& achievementId, double percent,
                        std::function<void(bool)> done) override;

    // Hands out the callbacks queued before the previous delivery, and tries the waiting writes
    // again once their timer is up.
    void DeliverPending() override;
    // Tries the waiting writes again when `now` is past the timer; costs nothing while none wait.
    void RetryWrites(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
    // Scores, achievement reports and the other tables' writes not yet in the file.
    std::size_t WaitingWrites() const {
        return waitingScores_.size() + waitingProgress_.size() + waitingTables_.size();
    }
    // The last try for the waiting writes (it may wait a little for a lock); what still cannot
    // be written is said in one line and dropped. True when nothing was lost. Also run on close.
    bool FinishWrites();
    std::size_t LostWrites() const { return lost_; }
    bool HasPending() const override { return answers_.size() > 0; }

    // The file's other tables (the reading progress's) are written through this connection and
    // the same retries: a write that finds the file busy, failing or not open waits in memory
    // with the scores and is tried again with them, all in one transaction. `write` runs its
    // statements (no transaction of its own) and returns SQLITE_OK when they went in; it may run
    // again after a failed try. True when it is in the file now.
    using TableWrite = std::function<int(sqlite3*)>;
    bool WriteTables(TableWrite write);
    std::size_t WaitingTableWrites() const { return waitingTables_.size(); }
    // The connection, for reading those tables; nullptr while the file is not open.
    sqlite3* Connection() const { return db_; }
    std::size_t PendingCount() const { return answers_.size(); }

    // What the next sign-in answers (tests make it fail or cancel). Success by default.
    void SetNextSignIn(SignInStatus status) { nextSignIn_ = status; }
    // GameServicesScreens: what the file holds, then what still waits to be written.
    const std::string& PlayerName() const override { return playerName_; }
    std::vector<ScoreRow> Leaderboard(const std::string& leaderboardId) const override;
    std::vector<AchievementRow> Achievements() const override;
    // Statements run against the file so far: a report that needs none leaves it unchanged.
    std::size_t DiskStatements() const { return diskStatements_; }
    std::size_t LeaderboardShown() const { return leaderboardShown_; }

    bool LeaderboardOpen() const override { return leaderboardOpen_; }
    void CloseLeaderboard() override { leaderboardOpen_ = false; }
    const std::deque<Toast>& Toasts() const override { return toasts_; }
    Toast* FrontToast() override { return toasts_.empty() ? nullptr : &toasts_.front(); }
    void DropFrontToast() override {
        if (!toasts_.empty()) {
            toasts_.pop_front();
        }
    }

  private:
    struct ScoreWrite {
        std::string leaderboard;
        std::int64_t score = 0;
        std::string date;
    };
    struct ProgressWrite {
        double percent = 0;
        std::string unlocked;
    };
    using OpenResult = engine::StoreOpenResult;
    using OpenOutcome = engine::StoreOpenOutcome;

    bool Exec(const char* sql);
    bool LoadUnlocked();
    bool SignInKept() const;
    void KeepSignIn();
    void Close();
    OpenOutcome OpenFile(int busyWaitMs);
    OpenOutcome CheckFile(int busyWaitMs);
    OpenOutcome Failure(std::string_view what) const;
    OpenOutcome OpenOrMoveAside(int busyWaitMs);
    void ReportOpenFailure(const OpenOutcome& outcome);

    void Wait(ScoreWrite write);
    void Wait(const std::string& id, ProgressWrite write);
    void TryWrites(std::chrono::steady_clock::time_point now);
    int WriteAll();
    int WriteScore(const ScoreWrite& write);
    int WriteProgress(const std::string& id, const ProgressWrite& write);
    void ReportWriteFailure(int code);
    std::vector<ScoreRow> ReadScores(const std::string& leaderboardId) const;
    std::vector<AchievementRow> ReadAchievements() const;
    void ReportSkippedRows(std::size_t skipped, const char* what, bool& said) const;

    engine::Log& log_;
    sqlite3* db_ = nullptr;
    std::filesystem::path file_;  // empty in memory
    std::vector<ScoreWrite> waitingScores_;
    std::map<std::string, ProgressWrite> waitingProgress_;
    std::vector<TableWrite> waitingTables_;
    std::chrono::steady_clock::time_point nextTry_{};
    bool writeFailing_ = false;
    mutable bool skippedScoresSaid_ = false;
    mutable bool skippedAchievementsSaid_ = false;
    std::size_t lost_ = 0;
    bool signedIn_ = false;
    SignInStatus nextSignIn_ = SignInStatus::Success;
    std::string playerName_;
    std::set<std::string> unlocked_;
    NextFrameQueue answers_;
    std::size_t diskStatements_ = 0;
    std::size_t leaderboardShown_ = 0;
    bool leaderboardOpen_ = false;
    std::deque<Toast> toasts_;
};

}  // namespace game
