// The consent form in the real game scene: it shows over the start screen on a first start
// where consent is asked, takes every tap and key while it shows (the board's steering too),
// and after it was closed without an answer comes back with the next start screen.

#include <gtest/gtest.h>

#include <optional>

#include "engine/Vec2.h"
#include "game/screens/ConsentFormPresenter.h"
#include "game/screens/GameLinks.h"
#include "game/screens/UIManager.h"
#include "game/services/UMPManager.h"
#include "services/desktop/LocalConsentService.h"
#include "tests/InstallServices.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using game::ConsentStatus;
using game::LocalConsentService;

// Frames for the refresh, the load and the show to be answered and the form to grow in.
constexpr int kFormFrames = 15;

class ConsentFormTest : public GameFixture {
  protected:
    ConsentFormTest() {
        runner.log().SetEcho(false);
        service.emplace(runner.prefs(), runner.log(), LocalConsentService::Region::Eea);
        test_services::Install(runner.engine(), *service);
        runner.engine().LoadScene(0);
        runner.Step(kFormFrames);
    }

    game::UIManager& ui() { return *scene().FindObjectOfType<game::UIManager>(); }
    bool FormShows() { return scene().FindObjectOfType<game::ConsentFormPresenter>()->Shows(); }
    void Tap(engine::Vec2 at) {
        runner.input().Press(at);
        runner.Step();
        runner.input().Release();
        runner.Step();
    }
    // Where the form's controls are, on the canvas.
    static constexpr engine::Vec2 kAgree{90 + 460 + 190, 440 + 1030 + 65};
    static constexpr engine::Vec2 kPrivacy{90 + 150 + 300, 440 + 860 + 65};
    static constexpr engine::Vec2 kPlay{240 + 300, 1615 + 75};

    std::optional<LocalConsentService> service;
};

TEST_F(ConsentFormTest, ItTakesEveryTapWhileItShows) {
    ASSERT_TRUE(FormShows());
    Tap(kPlay);
    runner.Step(5);
    EXPECT_EQ(manager().gameState(), game::GameState::Prepare) << "play lies under the form";
    EXPECT_FALSE(manager().isStartPending());

    Tap(kPrivacy);
    ASSERT_EQ(runner.platform().urls.size(), 1U);
    EXPECT_EQ(runner.platform().urls[0], game::GameLinks::kPrivacy);
    EXPECT_TRUE(FormShows()) << "the policy opens beside the form";

    Tap(kAgree);
    runner.Step(kFormFrames);
    EXPECT_FALSE(FormShows());
    EXPECT_EQ(service->GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(runner.prefs().GetInt(LocalConsentService::kAgreedKey, -1), 1);
    Tap(kPlay);
    runner.Step();
    EXPECT_EQ(manager().gameState(), game::GameState::Playing) << "and play is there again";
}

class ConsentFormKeyTest : public ConsentFormTest,
                           public ::testing::WithParamInterface<engine::Key> {};

// Escape, and Enter (the form's safe answer), close it without an answer; neither reaches the
// screens below it.
TEST_P(ConsentFormKeyTest, AKeyClosesItWithoutAnAnswer) {
    ASSERT_TRUE(FormShows());
    runner.input().PressKey(GetParam());
    runner.Step(kFormFrames);
    EXPECT_FALSE(FormShows());
    EXPECT_EQ(service->GetConsentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(runner.prefs().HasKey(LocalConsentService::kAgreedKey));
    EXPECT_FALSE(ui().exitPanel->activeSelf()) << "the exit dialog stays away";
    EXPECT_EQ(manager().gameState(), game::GameState::Prepare) << "play was not pressed";
    EXPECT_FALSE(manager().isStartPending());
    runner.Step(kFormFrames * 4);
    EXPECT_FALSE(FormShows()) << "not back on the same screen";
}

INSTANTIATE_TEST_SUITE_P(Keys, ConsentFormKeyTest,
                         ::testing::Values(engine::Key::Back, engine::Key::Enter));

// Closed without an answer, it does not come back over a restarted game, which starts at once
// and would run on under it; it comes back with the start screen, at going home.
TEST_F(ConsentFormTest, ItWaitsOutARestartedGameAndComesBackAtHome) {
    runner.input().PressBack();
    runner.Step(kFormFrames);
    ASSERT_FALSE(FormShows());
    StartGame();
    ui().RestartGame();
    runner.Step(kFormFrames);
    ASSERT_EQ(manager().gameState(), game::GameState::Playing);
    EXPECT_FALSE(FormShows()) << "not over the running game";
    const int column = board().isCol;
    runner.input().PressKey(column < 5 ? engine::Key::Right : engine::Key::Left);
    runner.Step(2);
    EXPECT_NE(board().isCol, column) << "the board steers";

    ui().ToHome();
    runner.Step(kFormFrames);
    EXPECT_EQ(manager().gameState(), game::GameState::Prepare);
    EXPECT_TRUE(FormShows()) << "back with the start screen";
}

// A game started under the form (play pressed before it came) is not steered through it.
TEST_F(ConsentFormTest, ItHoldsTheBoardWhileItShows) {
    ASSERT_TRUE(FormShows());
    StartGame();
    ASSERT_EQ(manager().gameState(), game::GameState::Playing);
    ASSERT_TRUE(FormShows());
    const int column = board().isCol;
    runner.input().PressKey(column < 5 ? engine::Key::Right : engine::Key::Left);
    runner.Step(3);
    EXPECT_EQ(board().isCol, column) << "the board is not steered through the form";
    runner.input().PressKey(engine::Key::Space);
    runner.Step();
    EXPECT_FALSE(ui().pauseUI->activeSelf()) << "nor paused";

    Tap(kAgree);
    runner.Step(kFormFrames);
    ASSERT_FALSE(FormShows());
    const int before = board().isCol;
    runner.input().PressKey(before < 5 ? engine::Key::Right : engine::Key::Left);
    runner.Step(2);
    EXPECT_NE(board().isCol, before) << "steering is back once it has gone";
}

}  // namespace
}  // namespace scenarios
