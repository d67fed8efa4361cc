// The game-services screens in the real scene: the sign-in and leaderboard controls, the
// submit-score control of the game-over card, the local platform's leaderboard screen and its
// achievement toasts.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/screens/AchievementToast.h"
#include "game/screens/GameMultiLang.h"
#include "game/screens/LeaderboardScreen.h"
#include "game/screens/UIManager.h"
#include "game/services/GPGSIds.h"
#include "game/services/PlayGameService.h"
#include "services/desktop/LocalGameServices.h"
#include "tests/InstallServices.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using game::GPGSIds;
using game::LocalGameServices;
using game::PlayGameService;

class ServicesScreensTest : public GameFixture {
  protected:
    ServicesScreensTest() {
        FreshPlatform();
        test_services::Install(runner.engine(), activation_);
    }
    // A platform never signed in to, not yet activated.
    void FreshPlatform() {
        test_services::SetActivePlatform(runner.engine(), nullptr);
        services_ = std::make_unique<LocalGameServices>(runner.log());
        services_->OpenInMemory();
        test_services::Install(runner.engine(), *services_);
    }
    LocalGameServices& services() { return *services_; }

    bool Shows(const char* name) {
        const engine::GameObject* object = scene().Find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    std::string TextOf(const std::string& name) {
        const engine::GameObject* object = scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object != nullptr ? object->GetComponent<engine::Text>()->text() : "";
    }
    game::UIManager& ui() { return *scene().FindObjectOfType<game::UIManager>(); }

    void SignIn() {
        if (!services().IsAuthenticated()) {
            Click("Sign In Button");
        }
        runner.Step(3);
        ASSERT_TRUE(services().IsAuthenticated());
    }
    void Reload() {
        runner.engine().LoadScene(0);
        runner.Step();
    }
    // Plays a game that scores `points` and runs until the game-over screen shows.
    void GameOverWith(int points) {
        StartGame();
        score().AddScore(points);
        manager().GameOver();
        runner.Step(45);
        ASSERT_TRUE(ui().GameOverTitle->activeInHierarchy());
    }
    void Submit(std::initializer_list<int> scores) {
        for (int value : scores) {
            services().ReportScore(value, GPGSIds::leaderboard_dovanta_score_board, [](bool) {});
        }
    }
    void UseLanguage(const char* code, int index) {
        runner.prefs().SetString(game::GameMultiLang::kLanguagePref, code);
        runner.prefs().SetInt(game::GameMultiLang::kLanguageIndexPref, index);
        Reload();
    }
    // Opens the leaderboard with its control and lets it grow in.
    void OpenLeaderboard() {
        Click("Leaderboard Button");
        runner.Step(10);
        ASSERT_TRUE(Shows("Leaderboard Panel"));
    }

    std::unique_ptr<LocalGameServices> services_;
    PlayGameService::Activation activation_{
        [this] { return static_cast<game::GameServicesPlatform*>(services_.get()); }};
};

// One place, two controls: sign-in while signed out, the leaderboard once signed in, on the
// start screen and on the game-over screen, and still so after a reload.
TEST_F(ServicesScreensTest, TheControlFollowsTheSignInOnBothScreens) {
    struct Case {
        const char* screen;
        bool gameOver;
    };
    for (const Case& c : {Case{"start", false}, Case{"game over", true}}) {
        SCOPED_TRACE(c.screen);
        FreshPlatform();
        Reload();
        if (c.gameOver) {
            GameOverWith(10);
        }
        EXPECT_TRUE(Shows("Sign In Button"));
        EXPECT_FALSE(Shows("Leaderboard Button"));
        SignIn();
        EXPECT_FALSE(Shows("Sign In Button"));
        EXPECT_TRUE(Shows("Leaderboard Button"));
        Reload();
        if (c.gameOver) {
            GameOverWith(10);
        }
        EXPECT_FALSE(Shows("Sign In Button"));
        EXPECT_TRUE(Shows("Leaderboard Button"));
    }
}

// The submit control shows only at the end of a game that beat the stored best, and sends
// the stored best.
TEST_F(ServicesScreensTest, SubmitShowsOnlyAfterANewBestAndSendsTheStoredBest) {
    struct Case {
        int storedBest;
        int points;
        bool shown;
    };
    for (const Case& c :
         {Case{0, 40, true}, Case{100, 240, true}, Case{500, 240, false}, Case{240, 240, false}}) {
        SCOPED_TRACE(std::to_string(c.storedBest) + " then " + std::to_string(c.points));
        runner.prefs().SetInt(game::ScoreManager::HIGHSCORE, c.storedBest);
        Reload();
        SignIn();
        GameOverWith(c.points);
        EXPECT_EQ(Shows("Submit Score Button"), c.shown);
        if (!c.shown) {
            continue;
        }
        EXPECT_EQ(TextOf("Submit Score Button Label"), "Submit Score");
        const std::size_t before =
            services().Leaderboard(GPGSIds::leaderboard_dovanta_score_board).size();
        Click("Submit Score Button");
        runner.Step(3);
        EXPECT_EQ(TextOf("Submit Score Button Label"), "Submited");
        const auto rows = services().Leaderboard(GPGSIds::leaderboard_dovanta_score_board);
        ASSERT_EQ(rows.size(), before + 1);
        EXPECT_EQ(rows[0].score, runner.prefs().GetInt(game::ScoreManager::HIGHSCORE, 0));
        EXPECT_EQ(rows[0].score, c.points);
    }
}

// Twelve scores: the ten best show, best first, the stored best marked; the achievements
// show the date each was unlocked, or that it is still locked.
TEST_F(ServicesScreensTest, TheLeaderboardListsTheTenBestAndTheAchievements) {
    SignIn();
    Submit({50, 700, 20, 3000, 90, 1200, 5, 640, 880, 10, 300, 160});
    services().ReportProgress(GPGSIds::achievement_reach1000, 100.0, [](bool) {});
    runner.prefs().SetInt(game::ScoreManager::HIGHSCORE, 1200);
    Reload();
    OpenLeaderboard();

    const std::vector<std::string> best = {"3000", "1200", "880", "700", "640",
                                           "300",  "160",  "90",  "50",  "20"};
    for (std::size_t i = 0; i < game::LeaderboardScreen::kRows; ++i) {
        const std::string line = "Score Line " + std::to_string(i + 1);
        SCOPED_TRACE(line);
        ASSERT_TRUE(Shows(line.c_str()));
        EXPECT_EQ(TextOf(line + " Rank"), std::to_string(i + 1));
        EXPECT_EQ(TextOf(line + " Score"), best[i]);
        EXPECT_EQ(TextOf(line + " Date").size(), 10U);
        EXPECT_EQ(Shows((line + " Best").c_str()), i == 1) << "the stored best is marked";
    }
    EXPECT_FALSE(Shows("Leaderboard Empty"));
    EXPECT_EQ(TextOf("Leaderboard Profile"), "Player: " + services().PlayerName());

    const char* names[] = {"Signed in", "Reach 1000", "Reach 10000", "Reach 20000", "Reach 30000"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const std::string line = "Achievement Line " + std::to_string(i + 1);
        EXPECT_EQ(TextOf(line), names[i]);
        const std::string when = TextOf(line + " Date");
        if (i < 2) {
            EXPECT_EQ(when.size(), 10U) << names[i] << " shows its date: " << when;
        } else {
            EXPECT_EQ(when, "Locked") << names[i];
        }
    }
}

// In Amharic the ranks, scores and dates are Ge'ez numerals, the texts Amharic.
TEST_F(ServicesScreensTest, TheLeaderboardSpeaksAmharic) {
    SignIn();
    Submit({1234, 20});
    UseLanguage("amh", 1);
    OpenLeaderboard();
    EXPECT_EQ(TextOf("Score Line 1 Rank"), "፩");
    EXPECT_EQ(TextOf("Score Line 1 Score"), "፲፪፻፴፬");
    EXPECT_EQ(TextOf("Score Line 2 Score"), "፳");
    EXPECT_FALSE(Shows("Score Line 3"));
    EXPECT_EQ(TextOf("Leaderboard Panel Title"), "የነጥብ ሰሌዳ");
    EXPECT_EQ(TextOf("Achievement Line 3 Date"), "ተቆልፏል");
    const std::string stored =
        services().Leaderboard(GPGSIds::leaderboard_dovanta_score_board)[0].date;
    const std::string signedIn = services().Achievements()[0].unlocked;
    for (const auto& [line, date] :
         {std::pair{"Score Line 1 Date", stored}, std::pair{"Achievement Line 1 Date", signedIn}}) {
        const std::string shown = TextOf(line);
        EXPECT_EQ(shown, game::LeaderboardScreen::DayText(date, 1)) << line;
        EXPECT_EQ(shown.find_first_of("0123456789"), std::string::npos)
            << line << " has no Arabic digits: " << shown;
    }
}

// A best made while signed out: the board stays empty and "Reach 1000" locked until the
// player signs in; then both show it, without pressing submit again.
TEST_F(ServicesScreensTest, ABestMadeSignedOutReachesTheBoardAtTheNextSignIn) {
    GameOverWith(2306);
    ASSERT_EQ(runner.prefs().GetInt(game::ScoreManager::HIGHSCORE, 0), 2306);
    EXPECT_TRUE(services().Leaderboard(GPGSIds::leaderboard_dovanta_score_board).empty());
    Reload();
    SignIn();
    runner.Step(2);
    OpenLeaderboard();
    EXPECT_EQ(TextOf("Score Line 1 Score"), "2306");
    EXPECT_FALSE(Shows("Score Line 2"));
    EXPECT_TRUE(Shows("Score Line 1 Best"));
    EXPECT_EQ(TextOf("Achievement Line 2"), "Reach 1000");
    EXPECT_NE(TextOf("Achievement Line 2 Date"), "Locked");
    EXPECT_EQ(TextOf("Achievement Line 3 Date"), "Locked");
}

TEST_F(ServicesScreensTest, NoScoresYetSaysSo) {
    SignIn();
    OpenLeaderboard();
    EXPECT_TRUE(Shows("Leaderboard Empty"));
    EXPECT_FALSE(Shows("Score Line 1"));
}

// Escape and the close control both close it; Escape then does not also ask about leaving.
// Enter presses the close control.
TEST_F(ServicesScreensTest, EscapeCloseAndEnterCloseTheLeaderboard) {
    SignIn();
    for (engine::Key key : {engine::Key::Back, engine::Key::Enter}) {
        OpenLeaderboard();
        runner.input().PressKey(key);
        runner.Step(10);
        EXPECT_FALSE(Shows("Leaderboard Panel"));
        EXPECT_FALSE(services().LeaderboardOpen());
        EXPECT_FALSE(ui().exitPanel->activeInHierarchy());
    }
    OpenLeaderboard();
    Click("Close Leaderboard Button");
    runner.Step(10);
    EXPECT_FALSE(Shows("Leaderboard Panel"));
    // With the screen closed, Escape asks about leaving again.
    runner.input().PressKey(engine::Key::Back);
    runner.Step(10);
    EXPECT_TRUE(ui().exitPanel->activeInHierarchy());
}

// While it is open the game behind it takes no presses: the settings control under the shade
// does nothing, and works again once the screen is closed.
TEST_F(ServicesScreensTest, TheLeaderboardKeepsPressesFromTheGameBehindIt) {
    SignIn();
    const engine::Vec2 settings{40 + 75, 1640 + 65};
    const auto tap = [&] {
        runner.input().Press(settings);
        runner.Step();
        runner.input().Release();
        runner.Step(15);
    };
    OpenLeaderboard();
    tap();
    EXPECT_FALSE(ui().settingsUI->activeInHierarchy());
    Click("Close Leaderboard Button");
    runner.Step(10);
    tap();
    EXPECT_TRUE(ui().settingsUI->activeInHierarchy());
}

// The platform's screen lives outside the scene: a reload keeps it open, at full size.
TEST_F(ServicesScreensTest, TheLeaderboardStaysOpenAcrossAReload) {
    SignIn();
    Submit({64});
    OpenLeaderboard();
    Reload();
    EXPECT_TRUE(Shows("Leaderboard Panel"));
    EXPECT_EQ(TextOf("Score Line 1 Score"), "64");
}

// Notes each toast as it comes on screen (a toast that comes twice is noted twice).
struct ToastWatch {
    std::vector<std::string> captions;  // in the order they came
    bool shown = false;
    void See(const engine::Scene& scene) {
        const engine::GameObject* toast = scene.Find("Achievement Toast");
        const bool now = toast != nullptr && toast->activeInHierarchy();
        if (now && !shown) {
            captions.push_back(
                scene.Find("Achievement Toast Label")->GetComponent<engine::Text>()->text());
        }
        shown = now;
    }
};

// A toast for each achievement the first time it unlocks, in turn; the reports that go on
// every frame afterwards show nothing more, also after a reload.
TEST_F(ServicesScreensTest, ToastsComeTheFirstTimeOnlyAndInTurn) {
    ToastWatch watch;
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            runner.Step();
            watch.See(scene());
        }
    };
    Click("Sign In Button");
    StartGame();
    score().AddScore(1200);
    const int kToastFrames = static_cast<int>(game::AchievementToast::kSeconds * 30) + 2;
    run(kToastFrames * 2 + 10);
    ASSERT_EQ(watch.captions.size(), 2U);
    EXPECT_EQ(watch.captions[0], "Achievement unlocked: Signed in");
    EXPECT_EQ(watch.captions[1], "Achievement unlocked: Reach 1000");
    EXPECT_FALSE(Shows("Achievement Toast"));

    run(60);
    manager().GameOver();
    runner.Step(45);
    Reload();
    StartGame();
    score().AddScore(1500);
    run(kToastFrames);
    EXPECT_EQ(watch.captions.size(), 2U) << "no toast for an achievement already unlocked";
}

// It grows in and fades out on unscaled time, so a pause does not hold it on screen, and it
// takes no presses; with reduced motion it is simply there.
TEST_F(ServicesScreensTest, TheToastRunsOnUnscaledTimeAndTakesNoPresses) {
    struct Case {
        bool reduced;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.reduced ? "reduced motion" : "full motion");
        runner.prefs().SetInt("MotionPreference", c.reduced ? 0 : 1);
        FreshPlatform();
        Reload();
        Click("Sign In Button");
        for (int i = 0; i < 10 && !Shows("Achievement Toast"); ++i) {
            runner.Step();
        }
        ASSERT_TRUE(Shows("Achievement Toast"));
        const auto* plate =
            scene().Find("Achievement Toast")->GetComponent<engine::RectTransform>();
        EXPECT_EQ(plate->localScale().x < 1, !c.reduced);
        EXPECT_EQ(scene().Find("Achievement Toast")->GetComponent<engine::Image>()->raycastTarget,
                  false);
        runner.engine().time().timeScale = 0;
        runner.Step(static_cast<int>(game::AchievementToast::kSeconds * 30) + 2);
        EXPECT_FALSE(Shows("Achievement Toast"));
        runner.engine().time().timeScale = 1;
    }
}

}  // namespace
}  // namespace scenarios
