/*
 * Connects the game's screens to a game-services platform: sign-in, handing in the best score, and
 * achievements for score thresholds. Update delivers the platform's answers each frame and then
 * checks the running score. Answers arrive in later frames, so callbacks hold a Ref and check it
 * before touching the component. What has been reported is kept in the static reported_, shared by
 * all instances and tied to one platform.
 */
#include "game/services/PlayGameService.h"

#include <algorithm>
#include <cassert>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "game/flow/ScoreManager.h"
#include "game/screens/GameMultiLang.h"
#include "game/services/GPGSIds.h"

namespace game {

GameServicesPlatform* PlayGameService::ActivePlatform(const engine::Engine& engine) {
    return engine.services().Find<GameServicesPlatform>();
}
PlayGameService::Reported PlayGameService::reported_;

namespace {

constexpr double kComplete = 100.0;

struct Threshold {
    std::int32_t score;
    const char* id;
};

// Highest first: the first that holds is the one reported.
constexpr Threshold kThresholds[] = {
    {30000, GPGSIds::achievement_reach30000},
    {20000, GPGSIds::achievement_reach_20000},
    {10000, GPGSIds::achievement_reach10000},
    {1000, GPGSIds::achievement_reach1000},
};

}  // namespace

// Ids whose report failed are dropped from the reported list, so UnlockAchievement will send them
// again. Doing it here rather than in the callback limits a failing report to one try per start
// instead of one per frame.
void PlayGameService::Start() {
    for (const std::string& id : reported_.failed) {
        std::erase(reported_.ids, id);
    }
    reported_.failed.clear();
    CheckBtnsGPS();
    if (Success) {
        Success->SetText("Submit Score");
    }
    if (CheckSignIn) {
        SignIn();
    }
}

void PlayGameService::Update() {
    // Answers go out before the score check, so a sign-in that completes in this frame already
    // counts for it.
    GameServicesPlatform* active = platform();
    if (active != nullptr) {
        active->DeliverPending();
    }
    CheckAchivement();
    if (active != nullptr && active->HasPending()) {
        engine().WakeNextFrame();  // the answers come in a later frame
    }
}

bool PlayGameService::SignedIn() const {
    return platform() != nullptr && platform()->IsAuthenticated();
}

void PlayGameService::CheckBtnsGPS() {
    const bool signedIn = SignedIn();
    if (SignInButton) {
        SignInButton->SetActive(!signedIn);
    }
    if (LeaderButton) {
        LeaderButton->SetActive(signedIn);
    }
}

// The platform is made on the first sign-in, through the registered Activation, and then shared as
// a service. The result arrives in OnSignIn.
void PlayGameService::SignIn() {
    if (platform() == nullptr) {
        const Activation* activation = engine().services().Find<Activation>();
        if (activation == nullptr || !activation->make) {
            engine().log().Error("Game services: no platform to sign in to");
            return;
        }
        GameServicesPlatform* made = activation->make();
        assert(made != nullptr && "activation gives a platform");
        engine().services().Set<GameServicesPlatform>(made);
        reported_ = {
            .to = made, .ids = {}, .failed = {}};  // a new platform has been told nothing yet
    }
    engine::Ref<PlayGameService> self(this);
    platform()->Authenticate([self](SignInStatus status) {
        if (PlayGameService* live = self.get(); live != nullptr) {
            live->OnSignIn(status);
        }
    });
}

// Unlocking needs IsAuthenticated to be true by now, so a platform has to update its state before
// it calls back. CheckSignIn records the outcome, and Start signs in again by itself while it is
// true.
void PlayGameService::OnSignIn(SignInStatus status) {
    if (status == SignInStatus::Success) {
        UnlockAchievement(GPGSIds::achievement_sign_in);
        HandOverStoredBest();
        engine().log().Info("Logged in successfully");
        CheckBtnsGPS();
        CheckSignIn = true;
        return;
    }
    engine().log().Info("Login Failed");
    CheckBtnsGPS();
    CheckSignIn = false;
}

// A best made while signed out reaches the leaderboard and the achievements it earned as soon
// as the player signs in: the platform keeps a score once, and an unlocked achievement stays so.
void PlayGameService::HandOverStoredBest() {
    const std::int32_t best = engine().prefs().GetInt(ScoreManager::HIGHSCORE, 0);
    if (best <= 0 || platform() == nullptr) {
        return;
    }
    platform()->ReportScore(static_cast<std::int64_t>(best),
                            GPGSIds::leaderboard_dovanta_score_board, [](bool) {});
    // Every threshold reached is sent, unlike in CheckAchivement: a best of 12000 unlocks both the
    // 10000 and the 1000 entries.
    for (const Threshold& threshold : kThresholds) {
        if (best >= threshold.score) {
            UnlockAchievement(threshold.id);
        }
    }
}

void PlayGameService::SetSuccess(const char* english, const char* amharic) {
    const int language = engine().prefs().GetInt(GameMultiLang::kLanguageIndexPref, 0);
    // Languages other than 0 and 1 have no text here and leave the label as it was.
    const char* text = language == 0 ? english : language == 1 ? amharic : nullptr;
    if (text != nullptr && Success) {
        Success->SetText(text);
    }
}

void PlayGameService::AddScoreToLeaderboard() {
    playerScore = engine().prefs().GetInt(ScoreManager::HIGHSCORE, 0);
    // The press shows a failure but starts a sign-in; if that succeeds, HandOverStoredBest sends
    // this same score.
    if (!SignedIn()) {
        SetSuccess("Failed", "አልገባም");
        SignIn();
        return;
    }
    engine::Ref<PlayGameService> self(this);
    platform()->ReportScore(static_cast<std::int64_t>(playerScore),
                            GPGSIds::leaderboard_dovanta_score_board, [self](bool ok) {
                                PlayGameService* live = self.get();
                                if (live == nullptr) {
                                    return;
                                }
                                // A report that did not go through says so.
                                if (ok) {
                                    live->SetSuccess("Submited", "ገብቶአል");
                                } else {
                                    live->SetSuccess("Failed", "አልገባም");
                                }
                            });
}

void PlayGameService::ShowLeaderboard() {
    // Signed out, the press only starts a sign-in; the board opens on a later press.
    if (!SignedIn()) {
        SignIn();
        return;
    }
    platform()->ShowLeaderboardUI();
}

void PlayGameService::UnlockAchievement(const std::string& achievementID) {
    if (!SignedIn()) {
        return;
    }
    if (reported_.to != platform()) {
        reported_ = {.to = platform(),
                     .ids = {},
                     .failed = {}};  // a platform set from outside has been told nothing
    }
    if (std::find(reported_.ids.begin(), reported_.ids.end(), achievementID) !=
        reported_.ids.end()) {
        return;
    }
    // Noted before the answer comes, so that further calls while the report is under way don't
    // send it twice.
    reported_.ids.push_back(achievementID);
    engine::Ref<PlayGameService> self(this);
    platform()->ReportProgress(achievementID, kComplete, [self, achievementID](bool ok) {
        // The failure is recorded before the check on the component: reported_ is static, so the
        // next Start can retry even if this instance is gone.
        if (!ok) {
            reported_.failed.push_back(achievementID);
        }
        PlayGameService* live = self.get();
        if (live == nullptr || !ok) {
            return;
        }
        live->engine().log().Info("Achievement unlocked: " + achievementID);
    });
}

void PlayGameService::CheckAchivement() {
    const ScoreManager* scores = ScoreManager::Instance.get();
    if (scores == nullptr) {
        return;
    }
    // Only the highest threshold reached is looked at: 12000 passes over 30000 and 20000 and stops
    // at 10000.
    for (const Threshold& threshold : kThresholds) {
        if (scores->Score >= threshold.score) {
            if (threshold.id == checked_) {
                return;  // told once already
            }
            // While signed out nothing is marked as told, so the same threshold is tried each
            // frame until a sign-in lets it through.
            if (SignedIn()) {
                checked_ = threshold.id;
            }
            UnlockAchievement(threshold.id);
            return;
        }
    }
}

}  // namespace game
