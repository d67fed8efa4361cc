#pragma once
// Connects the game to the game-services platform: signs the player in, submits the stored
// best score to the leaderboard, opens the leaderboard screen and reports the achievements
// (signing in, and 1000, 10000, 20000 and 30000 points in one game). At a sign-in the stored
// best goes to the leaderboard and unlocks what it reached, so a best made while signed out
// is not lost to them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "game/services/GameServicesPlatform.h"

namespace game {

class PlayGameService : public engine::Component {
  public:
    // The platform's activation, installed on the engine by the app (or a test) before any
    // sign-in: makes the platform object and returns it. The first sign-in calls it once and
    // installs what it made as the engine's GameServicesPlatform, shared by every instance
    // across scene reloads; a platform installed from the start is already active.
    struct Activation {
        std::function<GameServicesPlatform*()> make;
    };
    // The activated platform, or nullptr before the first sign-in.
    static GameServicesPlatform* ActivePlatform(const engine::Engine& engine);

    std::int32_t playerScore = 0;
    engine::Ref<engine::Text> Success;
    engine::Ref<engine::GameObject> SignInButton;
    engine::Ref<engine::GameObject> LeaderButton;
    bool CheckSignIn = false;

    void SignIn();
    void CheckBtnsGPS();
    void AddScoreToLeaderboard();
    void ShowLeaderboard();
    void UnlockAchievement(const std::string& achievementID);
    void CheckAchivement();

  protected:
    void Start() override;
    void Update() override;

  private:
    GameServicesPlatform* platform() const { return ActivePlatform(engine()); }
    // What the activated platform has been told, shared across scene reloads: each
    // achievement is reported once, not in every frame its score still holds. One whose
    // report failed is tried again from the next scene on.
    struct Reported {
        const GameServicesPlatform* to = nullptr;
        std::vector<std::string> ids;
        std::vector<std::string> failed;
    };
    static Reported reported_;
    const char* checked_ = nullptr;  // the threshold last handed to UnlockAchievement

    bool SignedIn() const;
    void OnSignIn(SignInStatus status);
    void HandOverStoredBest();
    void SetSuccess(const char* english, const char* amharic);
};

}  // namespace game
