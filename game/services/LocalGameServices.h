#pragma once
// The desktop's game-services platform: a local profile (the account's user name), the one
// leaderboard with every submitted score and its date, and achievement progress, all in a
// small SQLite file in the data folder. Callbacks are queued and handed out by
// DeliverPending, which the game calls once per frame: an answer asked for in one frame is
// handed out at the delivery of the next frame, never in the frame that asked.
// Like a phone's platform, it has screens of its own that outlive a scene reload: it holds
// whether its leaderboard screen is open and which achievement toasts wait to be shown; the
// presenters in every scene draw them from here.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/services/GameServicesPlatform.h"
#include "game/services/NextFrameQueue.h"

struct sqlite3;

namespace engine {
class Log;
}

namespace game {

class LocalGameServices final : public GameServicesPlatform {
  public:
    // The file's name in the data folder, beside the preferences.
    static constexpr const char* kFileName = "services.db";

    struct ScoreRow {
        std::int64_t score = 0;
        std::string date;
    };
    struct AchievementRow {
        std::string id;
        double percent = 0;
        std::string unlocked;  // empty while locked
    };

    explicit LocalGameServices(engine::Log& log);
    ~LocalGameServices() override;
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;

    // Opens or creates the file; false (one error line) leaves the platform working in memory.
    bool Open(const std::filesystem::path& file);
    void OpenInMemory();

    bool IsAuthenticated() const override { return signedIn_; }
    void Authenticate(std::function<void(SignInStatus)> done) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> done) override;
    void ShowLeaderboardUI() override;
    void ReportProgress(const std::string& achievementId, double percent,
                        std::function<void(bool)> done) override;

    // Hands out the callbacks queued before the previous delivery.
    void DeliverPending() override;
    bool HasPending() const override { return answers_.size() > 0; }
    std::size_t PendingCount() const { return answers_.size(); }

    // What the next sign-in answers (tests make it fail or cancel). Success by default.
    void SetNextSignIn(SignInStatus status) { nextSignIn_ = status; }
    const std::string& PlayerName() const { return playerName_; }
    // Best first; ties keep the order they were submitted in.
    std::vector<ScoreRow> Leaderboard(const std::string& leaderboardId) const;
    std::vector<AchievementRow> Achievements() const;
    // Statements run against the file so far: a report that needs none leaves it unchanged.
    std::size_t DiskStatements() const { return diskStatements_; }
    std::size_t LeaderboardShown() const { return leaderboardShown_; }

    // The leaderboard screen: opened by ShowLeaderboardUI, closed by the player.
    bool LeaderboardOpen() const { return leaderboardOpen_; }
    void CloseLeaderboard() { leaderboardOpen_ = false; }

    // Achievements newly unlocked, oldest first, each shown as a toast in turn. The toast in
    // front keeps the (unscaled) time it came on screen; negative until it does.
    struct Toast {
        std::string id;
        double since = -1;
    };
    const std::deque<Toast>& Toasts() const { return toasts_; }
    Toast* FrontToast() { return toasts_.empty() ? nullptr : &toasts_.front(); }
    void DropFrontToast() {
        if (!toasts_.empty()) {
            toasts_.pop_front();
        }
    }

  private:
    bool Exec(const char* sql);
    bool LoadUnlocked();
    void Close();

    engine::Log& log_;
    sqlite3* db_ = nullptr;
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
