/*
 * Exercises sign-in, score submission and achievements against an in-memory desktop service and
 * two small platforms that refuse reports. LoadScene builds a new scene with a new component while
 * the runner and the service live on, so a second call within a test plays the part of the next
 * game in the same session. The in-memory service answers after the call has returned, which is
 * why tests step the runner between an action and its check. Results are read from the service's
 * own tables, the log, the label and the two buttons.
 */
#include "game/services/PlayGameService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/flow/ScoreManager.h"
#include "game/services/GPGSIds.h"
#include "services/desktop/LocalGameServices.h"
#include "tests/InstallServices.h"

namespace {

using game::GPGSIds;
using game::LocalGameServices;
using game::PlayGameService;
using game::ScoreManager;
using game::SignInStatus;

class PlayGameServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runner.log().SetEcho(false);
        services.OpenInMemory();
        // Hands the activation over without running it: the counter stays at 0 until the component
        // wants to sign in.
        test_services::Install(runner.engine(), activation);
    }
    // Makes a platform the active one without going through the activation. A test that passes a
    // local object has to pass null again before that object goes out of scope, because the runner
    // outlives it.
    void SetPlatform(game::GameServicesPlatform* platform) {
        test_services::SetActivePlatform(runner.engine(), platform);
    }

    // A fresh scene with the component and its three widgets; `checkSignIn` as the editor sets.
    void LoadScene(bool checkSignIn) {
        // The running number gives each call a scene name of its own: game1, then game2.
        const std::string name = "game" + std::to_string(++loads);
        // Builds the objects when the scene is loaded and sets the fixture's pointers anew, so
        // after a second LoadScene they refer to the new component and widgets.
        runner.engine().AddScene(name, [this, checkSignIn](engine::Scene& scene) {
            scores = &scene.CreateObject("Scores").AddComponent<ScoreManager>();
            signInButton = &scene.CreateObject("SignIn");
            leaderButton = &scene.CreateObject("Leader");
            label = &scene.CreateObject("SubmitLabel").AddComponent<engine::Text>();
            service = &scene.CreateObject("Services").AddComponent<PlayGameService>();
            service->SignInButton = signInButton;
            service->LeaderButton = leaderButton;
            service->Success = label;
            // With true the component begins to sign in by itself once the scene runs, so the flag
            // is set while the scene is still being built.
            service->CheckSignIn = checkSignIn;
        });
        runner.engine().LoadScene(name);
        runner.Step();
    }

    // The two further steps give the sign-in's answer time to arrive. The check reports a missing
    // sign-in here, where the cause is plain.
    void SignedInScene() {
        LoadScene(true);
        runner.Step(2);
        ASSERT_TRUE(services.IsAuthenticated());
    }

    std::size_t Logged(const std::string& line) { return runner.log().Count(line); }

    // Has to be declared before services, whose initialiser takes the runner's log; members are
    // initialised in the order of their declaration.
    headless::HeadlessRunner runner;
    LocalGameServices services{runner.log()};
    int activations = 0;
    // Hands out the same service on each activation, so being signed in and what was reported
    // carry over from one scene to the next.
    PlayGameService::Activation activation{[this] {
        ++activations;
        return static_cast<game::GameServicesPlatform*>(&services);
    }};
    int loads = 0;
    ScoreManager* scores = nullptr;
    engine::GameObject* signInButton = nullptr;
    engine::GameObject* leaderButton = nullptr;
    engine::Text* label = nullptr;
    PlayGameService* service = nullptr;
};

TEST_F(PlayGameServiceTest, StartsSignedOutWithTheSignInButton) {
    LoadScene(false);
    // Loading a scene with the flag off does not activate the platform.
    EXPECT_EQ(activations, 0);
    EXPECT_TRUE(signInButton->activeSelf());
    EXPECT_FALSE(leaderButton->activeSelf());
    EXPECT_EQ(label->text(), "Submit Score");
}

TEST_F(PlayGameServiceTest, SignInSucceeds) {
    SignedInScene();
    EXPECT_EQ(Logged("Logged in successfully"), 1U);
    EXPECT_FALSE(signInButton->activeSelf());
    EXPECT_TRUE(leaderButton->activeSelf());
    EXPECT_TRUE(service->CheckSignIn);
    // The achievement for signing in is a separate report that follows the sign-in, so it gets one
    // more step before its line is looked for.
    runner.Step();
    EXPECT_EQ(Logged(std::string("Achievement unlocked: ") + GPGSIds::achievement_sign_in), 1U);
}

TEST_F(PlayGameServiceTest, SignInCancelled) {
    // Must come before LoadScene, which already steps the runner and so sets the sign-in going.
    services.SetNextSignIn(SignInStatus::Canceled);
    LoadScene(true);
    runner.Step(2);
    EXPECT_EQ(Logged("Login Failed"), 1U);
    EXPECT_TRUE(signInButton->activeSelf());
    EXPECT_FALSE(leaderButton->activeSelf());
    EXPECT_FALSE(service->CheckSignIn);
}

// After a reload with sign-in off in the editor, the platform is still signed in: no new
// sign-in, no second activation, and the buttons follow the platform.
TEST_F(PlayGameServiceTest, ReloadKeepsThePlatformSignedIn) {
    SignedInScene();
    LoadScene(false);
    runner.Step(2);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(Logged("Logged in successfully"), 1U);
    EXPECT_FALSE(signInButton->activeSelf());
    EXPECT_TRUE(leaderButton->activeSelf());
}

// Signed out, the leaderboard control signs in and does not open the screen afterwards by
// itself; an achievement reported while signed out does nothing and logs nothing.
TEST_F(PlayGameServiceTest, SignedOutLeaderboardSignsInWithoutOpeningIt) {
    LoadScene(false);
    // No platform is active yet, and the zero below shows that reporting an achievement does not
    // activate one.
    service->UnlockAchievement(GPGSIds::achievement_reach1000);
    EXPECT_EQ(activations, 0);
    service->ShowLeaderboard();
    EXPECT_EQ(activations, 1);
    // Enough frames for the sign-in to finish, so the zero count below means that the wish to open
    // the board was dropped and is not just waiting.
    runner.Step(4);
    EXPECT_TRUE(services.IsAuthenticated());
    EXPECT_EQ(services.LeaderboardShown(), 0U);
    EXPECT_FALSE(services.LeaderboardOpen());
    EXPECT_EQ(Logged("Achievement unlocked: " + std::string(GPGSIds::achievement_reach1000)), 0U);
    service->ShowLeaderboard();
    EXPECT_EQ(services.LeaderboardShown(), 1U);
    EXPECT_TRUE(services.LeaderboardOpen());
}

struct ThresholdCase {
    std::int32_t score;
    const char* expected;  // nullptr: nothing reported
};

class PlayGameServiceThresholdTest : public PlayGameServiceTest,
                                     public ::testing::WithParamInterface<ThresholdCase> {};

// The score jumps from 0 straight to the case's value, passing lower thresholds in the same frame,
// and these must not be reported with it: 29999 unlocks the 20000 achievement alone. 999 and 29999
// lie one point below a threshold, while 1000, 10000 and 30000 lie exactly on one and count as
// reached.
TEST_P(PlayGameServiceThresholdTest, ReportsOnlyTheHighestReached) {
    SignedInScene();
    runner.Step();
    scores->Score = GetParam().score;
    runner.Step(3);
    std::vector<std::string> unlocked;
    for (const auto& row : services.Achievements()) {
        // An empty unlocked field marks a row that is still locked. The sign-in achievement is
        // left out because SignedInScene has earned it already.
        if (!row.unlocked.empty() && row.id != GPGSIds::achievement_sign_in) {
            unlocked.push_back(row.id);
        }
    }
    if (GetParam().expected == nullptr) {
        EXPECT_TRUE(unlocked.empty());
        return;
    }
    ASSERT_EQ(unlocked.size(), 1U);
    EXPECT_EQ(unlocked[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Scores, PlayGameServiceThresholdTest,
                         ::testing::Values(ThresholdCase{999, nullptr},
                                           ThresholdCase{1000, GPGSIds::achievement_reach1000},
                                           ThresholdCase{10000, GPGSIds::achievement_reach10000},
                                           ThresholdCase{29999, GPGSIds::achievement_reach_20000},
                                           ThresholdCase{30000, GPGSIds::achievement_reach30000}));

// Unlike a score reached during play, a stored best brings all the thresholds up to it: 15000
// expects both the 1000 and the 10000 achievement.
struct StoredBestCase {
    std::int32_t best;  // stored while signed out; 0: none
    std::vector<const char*> unlocked;
};

class PlayGameServiceStoredBestTest : public PlayGameServiceTest,
                                      public ::testing::WithParamInterface<StoredBestCase> {};

// A best made while signed out reaches the leaderboard at the next sign-in, with every
// achievement it reached; a second sign-in adds nothing.
TEST_P(PlayGameServiceStoredBestTest, TheStoredBestReachesTheBoardAtTheNextSignIn) {
    const StoredBestCase& c = GetParam();
    // Zero is not written, so that case covers a player who has no best stored at all.
    if (c.best > 0) {
        runner.prefs().SetInt(ScoreManager::HIGHSCORE, c.best);
    }
    for (int signIn = 0; signIn < 2; ++signIn) {
        SCOPED_TRACE(signIn == 0 ? "first sign-in" : "second sign-in");
        // The second round is a new scene on a platform that is still signed in. It must leave one
        // row and the same achievements, so the test fails if signing in again adds to either.
        LoadScene(false);
        service->SignIn();
        runner.Step(4);
        ASSERT_TRUE(services.IsAuthenticated());
        const auto rows = services.Leaderboard(GPGSIds::leaderboard_dovanta_score_board);
        ASSERT_EQ(rows.size(), c.best > 0 ? 1U : 0U);
        if (c.best > 0) {
            EXPECT_EQ(rows[0].score, c.best);
        }
        std::vector<std::string> unlocked;
        for (const auto& row : services.Achievements()) {
            if (!row.unlocked.empty() && row.id != GPGSIds::achievement_sign_in) {
                unlocked.push_back(row.id);
            }
        }
        // The order of the rows does not matter here, but a missing or an extra id fails.
        EXPECT_THAT(unlocked, ::testing::UnorderedElementsAreArray(
                                  std::vector<std::string>(c.unlocked.begin(), c.unlocked.end())));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bests, PlayGameServiceStoredBestTest,
    ::testing::Values(
        StoredBestCase{0, {}}, StoredBestCase{999, {}},
        StoredBestCase{2306, {GPGSIds::achievement_reach1000}},
        StoredBestCase{15000, {GPGSIds::achievement_reach1000, GPGSIds::achievement_reach10000}},
        StoredBestCase{30000,
                       {GPGSIds::achievement_reach1000, GPGSIds::achievement_reach10000,
                        GPGSIds::achievement_reach_20000, GPGSIds::achievement_reach30000}}));

// A missing index gives the same texts as index 0. For index 2 the label is expected to read
// "Submit Score" whether or not the player is signed in.
struct LabelCase {
    int language;  // -1: not stored
    const char* signedOut;
    const char* submitted;
};

class PlayGameServiceLabelTest : public PlayGameServiceTest,
                                 public ::testing::WithParamInterface<LabelCase> {};

// The label changes within the call, while the sign-in takes further frames. The empty board at
// the end shows that the score is not sent by itself once the sign-in is through.
TEST_P(PlayGameServiceLabelTest, SignedOutSubmitSaysFailedAndSignsIn) {
    if (GetParam().language >= 0) {
        runner.prefs().SetInt("_language_index", GetParam().language);
    }
    LoadScene(false);
    service->AddScoreToLeaderboard();
    EXPECT_EQ(label->text(), GetParam().signedOut);
    EXPECT_EQ(activations, 1);
    runner.Step(2);
    EXPECT_TRUE(services.IsAuthenticated());
    EXPECT_TRUE(services.Leaderboard(GPGSIds::leaderboard_dovanta_score_board).empty());
}

TEST_P(PlayGameServiceLabelTest, SignedInSubmitSaysSubmitted) {
    if (GetParam().language >= 0) {
        runner.prefs().SetInt("_language_index", GetParam().language);
    }
    SignedInScene();
    service->AddScoreToLeaderboard();
    runner.Step(2);
    EXPECT_EQ(label->text(), GetParam().submitted);
    const auto rows = services.Leaderboard(GPGSIds::leaderboard_dovanta_score_board);
    ASSERT_EQ(rows.size(), 1U);
    // The test sets no score, so 0 is what gets submitted, and it still makes a row.
    EXPECT_EQ(rows[0].score, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayGameServiceLabelTest,
                         ::testing::Values(LabelCase{-1, "Failed", "Submited"},
                                           LabelCase{0, "Failed", "Submited"},
                                           LabelCase{1, "አልገባም", "ገብቶአል"},
                                           LabelCase{2, "Submit Score", "Submit Score"}));

// A platform that is signed in but whose score reports do not go through.
struct RefusingPlatform : game::GameServicesPlatform {
    bool IsAuthenticated() const override { return true; }
    void Authenticate(std::function<void(SignInStatus)> done) override {
        done(SignInStatus::Success);
    }
    // Keeps the callback instead of answering, so that the refusal arrives later, through
    // DeliverPending.
    void ReportScore(std::int64_t, const std::string&, std::function<void(bool)> done) override {
        pending = std::move(done);
    }
    void ShowLeaderboardUI() override {}
    void ReportProgress(const std::string&, double, std::function<void(bool)>) override {}
    void DeliverPending() override {
        if (pending) {
            // Empties pending before the callback runs. A callback that reports again can then
            // store a new one without having it wiped, and a second delivery finds nothing to
            // call.
            std::exchange(pending, nullptr)(false);
        }
    }
    std::function<void(bool)> pending;
};

TEST_F(PlayGameServiceTest, FailedReportShowsTheFailureText) {
    LoadScene(false);
    RefusingPlatform refusing;
    SetPlatform(&refusing);
    service->AddScoreToLeaderboard();
    // The answer is still outstanding, so the label must not have changed yet.
    EXPECT_EQ(label->text(), "Submit Score");
    runner.Step(2);
    EXPECT_EQ(label->text(), "Failed");
    // The local platform is destroyed at the end of this body, before the fixture's runner, so the
    // engine has to let go of it first.
    SetPlatform(nullptr);
}

// The component goes with its scene; the answer arriving afterwards finds nothing.
TEST_F(PlayGameServiceTest, AnswerAfterTheComponentIsGoneDoesNothing) {
    LoadScene(true);
    runner.engine().AddScene("empty", [](engine::Scene&) {});
    runner.engine().LoadScene("empty");
    runner.Step();
    ASSERT_EQ(services.PendingCount(), 1U);
    // The sign-in begun in the first scene is still waiting after the change of scene, so it is
    // completed by hand. The platform ends up signed in, yet neither result line is logged,
    // because the component that would write them is gone.
    services.DeliverPending();
    services.DeliverPending();
    EXPECT_EQ(services.PendingCount(), 0U);
    EXPECT_TRUE(services.IsAuthenticated());
    EXPECT_EQ(Logged("Logged in successfully"), 0U);
    EXPECT_EQ(Logged("Login Failed"), 0U);
}

}  // namespace

// A score past a threshold holds for many frames; the platform hears of it once, and a reload
// (the next game) does not tell it again.
TEST_F(PlayGameServiceTest, EachAchievementIsReportedOnce) {
    SignedInScene();
    const std::string line = "Achievement unlocked: " + std::string(GPGSIds::achievement_reach1000);
    scores->Score = 1500;
    runner.Step(30);
    EXPECT_EQ(Logged(line), 1U);
    // The new component sees the score pass 1000 again. The count has to stay at one, so the
    // knowledge of the earlier report must outlive the scene.
    LoadScene(false);
    scores->Score = 1200;
    runner.Step(30);
    EXPECT_EQ(Logged(line), 1U);
    EXPECT_EQ(Logged(std::string("Achievement unlocked: ") + GPGSIds::achievement_sign_in), 1U);
}

// A platform that is signed in and refuses every achievement report.
struct RefusingProgress : game::GameServicesPlatform {
    bool IsAuthenticated() const override { return true; }
    void Authenticate(std::function<void(SignInStatus)> done) override {
        done(SignInStatus::Success);
    }
    void ReportScore(std::int64_t, const std::string&, std::function<void(bool)>) override {}
    void ShowLeaderboardUI() override {}
    // Answers inside the call, unlike RefusingPlatform's score report, so the component's callback
    // runs before ReportProgress has returned.
    void ReportProgress(const std::string&, double, std::function<void(bool)> done) override {
        ++reports;
        done(false);
    }
    void DeliverPending() override {}
    // Counts reports whatever their id, so another achievement sent alongside the expected one
    // would show up too.
    int reports = 0;
};

// A report that failed is not sent again every frame, but the next game tries once more.
TEST_F(PlayGameServiceTest, FailedAchievementReportIsTriedAgainNextGame) {
    LoadScene(false);
    RefusingProgress refusing;
    SetPlatform(&refusing);
    scores->Score = 1000;
    runner.Step(10);
    // The score stays at 1000 for ten frames; a retry in each of them would push the count well
    // past one.
    EXPECT_EQ(refusing.reports, 1);
    LoadScene(false);
    scores->Score = 1000;
    runner.Step(10);
    // One report from each of the two scenes: a refusal holds back further tries for the rest of
    // that game, not for the next.
    EXPECT_EQ(refusing.reports, 2);
    SetPlatform(nullptr);
}
