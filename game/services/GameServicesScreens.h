#pragma once
// The screens of a game-services platform, for the presenters that draw them in every scene:
// its leaderboard screen (open or not, the profile, the scores and the achievements) and the
// queue of achievement toasts. Like a phone's platform, it holds them so that they outlive a
// scene reload; the desktop's platform is LocalGameServices.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace game {

class GameServicesScreens {
  public:
    struct ScoreRow {
        std::int64_t score = 0;
        std::string date;
    };
    struct AchievementRow {
        std::string id;
        double percent = 0;
        std::string unlocked;  // empty while locked
    };
    // An achievement newly unlocked, shown as a toast in turn. The toast in front keeps the
    // (unscaled) time it came on screen; negative until it does.
    struct Toast {
        std::string id;
        double since = -1;
    };

    virtual ~GameServicesScreens() = default;

    virtual const std::string& PlayerName() const = 0;
    // Best first; each score once (the same score sent again is the same game).
    virtual std::vector<ScoreRow> Leaderboard(const std::string& leaderboardId) const = 0;
    virtual std::vector<AchievementRow> Achievements() const = 0;

    // The leaderboard screen: opened by the platform's ShowLeaderboardUI, closed by the player.
    virtual bool LeaderboardOpen() const = 0;
    virtual void CloseLeaderboard() = 0;

    // The toasts, oldest first.
    virtual const std::deque<Toast>& Toasts() const = 0;
    virtual Toast* FrontToast() = 0;
    virtual void DropFrontToast() = 0;
};

}  // namespace game
