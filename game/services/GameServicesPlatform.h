#pragma once
// What the game asks of a game-services platform: sign-in, the leaderboard, achievements.
// Every callback arrives once, on a later frame, on the main thread.

#include <cstdint>
#include <functional>
#include <string>

namespace game {

enum class SignInStatus { Success, InternalError, Canceled };

class GameServicesPlatform {
  public:
    virtual ~GameServicesPlatform() = default;

    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(std::function<void(SignInStatus)> done) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(bool)> done) = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                std::function<void(bool)> done) = 0;
    // Called once per frame on the main thread: hands out the answers queued before it.
    virtual void DeliverPending() = 0;
    // Whether answers wait for a later delivery (a window that sleeps between frames asks).
    virtual bool HasPending() const { return false; }
};

}  // namespace game
