// The desktop's services across starts of the game, each start a new engine, a new set of
// services and the real scene over the same data folder: a sign-in kept from the last start,
// and the cards following the player's consent answer, changed in the settings.

#include "app/DesktopServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "backends/headless/HeadlessRunner.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/ScoreManager.h"
#include "game/scene/GameScene.h"
#include "game/screens/AdCardPresenter.h"
#include "game/screens/ConsentFormPresenter.h"
#include "game/services/AdUnitIds.h"
#include "game/services/GPGSIds.h"
#include "services/desktop/HouseAdNetwork.h"
#include "services/desktop/LocalConsentService.h"
#include "services/desktop/LocalGameServices.h"
#include "tests/FreshDir.h"

namespace {

namespace fs = std::filesystem;

// One start of the game over `dir`, up to its first frame.
class Start {
  public:
    Start(const fs::path& dir, const std::vector<std::string>& args)
        : runner_(dir / "prefs.db", /*echoLog=*/false) {
        game::GameManager::isRestart = false;
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--data-dir", dir.string()});
        const auto parsed = app::ParseCommandLine(all);
        EXPECT_TRUE(parsed.options) << parsed.error;
        services_ =
            std::make_unique<app::DesktopServices>(parsed.options.value_or(app::Options{}), dir);
        engine::Engine& engine = runner_.engine();
        engine.SetAssetsFolder(GEEZ_ASSETS_DIR);
        services_->Install(engine);
        engine.AddScene(std::string(game::kGameSceneName),
                        [](engine::Scene& s) { game::BuildGameScene(s); });
        engine.LoadScene(0);
        runner_.Step();
    }
    ~Start() { game::GameManager::isRestart = false; }

    headless::HeadlessRunner& runner() { return runner_; }
    app::DesktopServices& services() { return *services_; }
    engine::Scene& scene() { return *runner_.engine().activeScene(); }
    bool Shows(const char* name) {
        const engine::GameObject* object = scene().Find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    void Click(const char* name, int frames = 3) {
        engine::GameObject* object = scene().Find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->GetComponent<engine::Button>()->Click()) << name << " is not on screen";
        runner_.Step(frames);
    }
    std::string TextOf(const char* name) {
        return scene().Find(name)->GetComponent<engine::Text>()->text();
    }
    // A game that scores `points`, up to its game-over screen (and the card it may bring).
    void GameOverWith(int points) {
        Click("Play Button", 1);
        game::ScoreManager::Instance->AddScore(points);
        game::GameManager::Instance->GameOver();
        runner_.Step(45);
    }

  private:
    headless::HeadlessRunner runner_;  // before the services, which hold its log
    std::unique_ptr<app::DesktopServices> services_;
};

class DesktopServicesTest : public ::testing::Test {
  protected:
    void TearDown() override {
        if (!dir_.empty()) {
            fs::remove_all(dir_);
        }
    }
    fs::path dir_ = testdirs::FreshDir("geez-desktop-services");
};

// Signed in once, the next start shows the leaderboard control from its first frame, and its
// first submit goes through instead of reading "Failed" while it signs in.
TEST_F(DesktopServicesTest, ASignInIsKeptForTheNextStart) {
    {
        Start first(dir_, {});
        EXPECT_TRUE(first.Shows("Sign In Button"));
        first.Click("Sign In Button");
        ASSERT_TRUE(first.Shows("Leaderboard Button"));
    }
    Start next(dir_, {});
    EXPECT_FALSE(next.Shows("Sign In Button")) << "signed in from the first frame";
    EXPECT_TRUE(next.Shows("Leaderboard Button"));
    next.GameOverWith(640);
    next.runner().Step(300);  // past a quiz card the game over may bring
    next.Click("Submit Score Button");
    EXPECT_EQ(next.TextOf("Submit Score Button Label"), "Submited");
    const auto rows =
        next.services().gameServices()->Leaderboard(game::GPGSIds::leaderboard_dovanta_score_board);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].score, 640);
}

// "Don't agree" keeps the banner, the quiz and the welcome-back card away, this start and the
// next; the settings' privacy choices bring the form back, and "Agree" brings the cards back.
TEST_F(DesktopServicesTest, TheCardsFollowTheConsentAnswerAndItCanBeChanged) {
    if (!game::AdUnitIds::enabled) {
        GTEST_SKIP() << "this build leaves the advertising out";
    }
    const std::vector<std::string> asked{"--consent-region", "eea"};
    {
        Start first(dir_, asked);
        first.runner().Step(15);
        ASSERT_TRUE(first.services().consent()->FormOnScreen());
        first.Click("Consent Disagree Button", 15);
        EXPECT_TRUE(first.services().consent()->Declined());
        EXPECT_FALSE(first.services().ads()->BannerShowing());
        EXPECT_FALSE(first.Shows("Lesson Banner")) << "no banner after Don't agree";
    }
    Start next(dir_, asked);
    next.runner().Step(15);
    game::HouseAdNetwork& ads = *next.services().ads();
    EXPECT_FALSE(next.services().consent()->FormOnScreen()) << "the answer is kept";
    EXPECT_FALSE(ads.BannerShowing());
    next.GameOverWith(40);
    EXPECT_FALSE(ads.CardShowing()) << "no quiz card at the game over";
    EXPECT_FALSE(game::AdCardPresenter::Covering(next.runner().engine()));
    ads.WindowStateChanged(engine::AppState::Background);
    ads.WindowStateChanged(engine::AppState::Foreground);
    next.runner().Step(5);
    EXPECT_FALSE(ads.CardShowing()) << "no welcome-back card";

    next.Click("Settings Button", 15);
    next.Click("Privacy Choices Button", 15);
    ASSERT_TRUE(next.services().consent()->FormOnScreen()) << "the privacy choices show the form";
    EXPECT_TRUE(next.scene().FindObjectOfType<game::ConsentFormPresenter>()->Shows());
    next.Click("Consent Agree Button", 15);
    EXPECT_FALSE(next.services().consent()->Declined());
    EXPECT_TRUE(ads.BannerShowing()) << "the banner is back at once";
    next.Click("Close Settings Button", 15);
    next.Click("Restart Button", 15);
    game::GameManager::Instance->GameOver();
    next.runner().Step(45);
    EXPECT_TRUE(ads.CardShowing()) << "and the quiz card at the next game over";
}

}  // namespace
