// Every label of every screen and panel, in both languages, at the window sizes a player meets
// (the first window on a 1366×768 laptop, the smallest window, the largest first window): none
// is set below 14 pixels of the window, and each fits its box at the size it is set at (a caption
// too long for its control needs a shorter word or an icon, not a smaller size).
//
// The smallest size set on each screen is printed; the smallest of all, for a window size:
//   build/release/geez_tests --gtest_filter='*TextSizesTest*Laptop*' | grep smallest

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "backends/sdl/WindowPlacement.h"
#include "game/screens/ConsentFormPresenter.h"
#include "game/screens/GameMultiLang.h"
#include "game/screens/UIManager.h"
#include "game/services/AchievementList.h"
#include "game/services/GPGSIds.h"
#include "game/services/PlayGameService.h"
#include "services/desktop/LocalGameServices.h"
#include "tests/InstallServices.h"
#include "tests/backends/sdl/DrawFixture.h"
#include "tests/backends/sdl/WindowSizes.h"

namespace sdltest {
namespace {

struct Screen {
    const char* name;
    std::function<void(DrawFixture&, game::UIManager&)> show;
};

const WindowSize kWindowSizes[] = {kLaptopWindow, kSmallestWindow, kLargestWindow};

using Case = std::tuple<WindowSize, const char*, Screen>;

class TextSizesTest : public ::testing::WithParamInterface<Case>, public DrawFixture {
  protected:
    TextSizesTest() : DrawFixture(std::get<0>(GetParam()).box.w, std::get<0>(GetParam()).box.h) {}
    game::UIManager& ui() { return *scene().FindObjectOfType<game::UIManager>(); }
    void UseLanguage(const std::string& code) {
        auto& prefs = runner.engine().prefs();
        prefs.SetString(game::GameMultiLang::kLanguagePref, code);
        prefs.SetInt(game::GameMultiLang::kLanguageIndexPref, code == "amh" ? 1 : 0);
        runner.engine().LoadScene(0);
        runner.Step();
    }

  public:
    void Play() { StartGame(); }
    void Steps(int n) { runner.Step(n); }
    void EndTheGame() { manager().GameOver(); }
    void Score(int points) { score().AddScore(points); }
    void AwayAndBack() {
        runner.engine().appStateChanged().Raise(engine::AppState::Background);
        runner.engine().appStateChanged().Raise(engine::AppState::Foreground);
    }
    engine::GameObject* Object(const char* name) { return scene().Find(name); }
    engine::GameObject* ConsentForm() {
        return scene().FindObjectOfType<game::ConsentFormPresenter>()->form;
    }
    // A full leaderboard of the widest scores a game reaches, and every achievement unlocked.
    void OpenLeaderboard() {
        auto& services = SignedIn();
        for (int i = 0; i < 10; ++i) {
            services.ReportScore(87654 - i, game::GPGSIds::leaderboard_dovanta_score_board,
                                 [](bool) {});
        }
        for (const auto& entry : game::AchievementList::kAll) {
            services.ReportProgress(entry.id, 100.0, [](bool) {});
        }
        services.ShowLeaderboardUI();
    }
    // The longest toast there is.
    void ShowToast() {
        auto& services = SignedIn();
        services.ReportProgress(game::GPGSIds::achievement_reach_20000, 100.0, [](bool) {});
        Steps(10);
        while (services.FrontToast() != nullptr &&
               services.FrontToast()->id != game::GPGSIds::achievement_reach_20000) {
            services.DropFrontToast();
        }
    }

  private:
    game::LocalGameServices& SignedIn() {
        services_ = std::make_unique<game::LocalGameServices>(runner.log());
        services_->OpenInMemory();
        test_services::SetActivePlatform(runner.engine(), services_.get());
        test_services::Install(runner.engine(), *services_);
        services_->Authenticate([](game::SignInStatus) {});
        Steps(3);
        return *services_;
    }
    std::unique_ptr<game::LocalGameServices> services_;
};

// Long enough for every panel to grow in and every delayed screen to follow its game.
constexpr int kSettle = 45;

const Screen kScreens[] = {
    {"Start", [](DrawFixture&, game::UIManager&) {}},
    {"Settings", [](DrawFixture&, game::UIManager& ui) { ui.OpenSetting(); }},
    {"Info", [](DrawFixture&, game::UIManager& ui) { ui.OpenInfo(); }},
    {"About", [](DrawFixture&, game::UIManager& ui) { ui.OpenAbout(); }},
    {"Exit", [](DrawFixture&, game::UIManager& ui) { ui.OpenExit(); }},
    {"Rate", [](DrawFixture&, game::UIManager& ui) { ui.ratePanel->SetActive(true); }},
    {"ShareNotice", [](DrawFixture&, game::UIManager& ui) { ui.shareNotice->SetActive(true); }},
    {"ConsentForm",
     [](DrawFixture& f, game::UIManager&) {
         // Shown as its presenter shows it when the consent service has a form on screen.
         static_cast<TextSizesTest&>(f).ConsentForm()->SetActive(true);
     }},
    {"GameWithFirstHint",
     [](DrawFixture& f, game::UIManager&) { static_cast<TextSizesTest&>(f).Play(); }},
    {"Pause",
     [](DrawFixture& f, game::UIManager& ui) {
         auto& t = static_cast<TextSizesTest&>(f);
         t.Play();
         t.Score(4096);
         t.Steps(kSettle);
         ui.Pause();
     }},
    {"CountIn",
     [](DrawFixture& f, game::UIManager&) {
         auto& t = static_cast<TextSizesTest&>(f);
         t.Play();
         t.Steps(10);
         t.AwayAndBack();  // the count-in over the board
     }},
    {"Leaderboard",
     [](DrawFixture& f, game::UIManager&) { static_cast<TextSizesTest&>(f).OpenLeaderboard(); }},
    {"AchievementToast",
     [](DrawFixture& f, game::UIManager&) { static_cast<TextSizesTest&>(f).ShowToast(); }},
    {"GameOver",
     [](DrawFixture& f, game::UIManager&) {
         auto& t = static_cast<TextSizesTest&>(f);
         t.Play();
         t.Score(2048);
         t.EndTheGame();
     }},
};

TEST_P(TextSizesTest, NoLabelIsSetBelowTheSmallestSize) {
    ASSERT_TRUE(drawer) << "no font with Ge'ez numerals on this machine";
    const auto& [size, language, screen] = GetParam();
    UseLanguage(language);
    screen.show(*this, ui());
    runner.Step(kSettle);
    ASSERT_GT(drawer->Draw(scene(), true), 0);

    const auto texts = drawer->LastTexts();
    ASSERT_FALSE(texts.empty());
    int smallest = 1 << 20;
    for (const auto& t : texts) {
        EXPECT_GE(t.minPx, kSmallestPx) << t.text;
        EXPECT_GE(t.px, t.minPx) << '"' << t.text << "\" is set at " << t.px << " px";
        EXPECT_TRUE(t.fits) << '"' << t.text << "\" does not fit its box at " << t.px << " px";
        smallest = std::min(smallest, t.px);
    }
    std::printf("smallest text at %dx%d: %d px\n", size.box.w, size.box.h, smallest);
}

// The drawer itself keeps the floor: a label asking for less is set at the floor, and a text
// too long for its box is not set smaller than the floor to fit; it is reported as not fitting.
class TextFloorTest : public DrawFixture {};

TEST_F(TextFloorTest, TheDrawerNeverGoesBelowTheFloor) {
    ASSERT_TRUE(drawer);
    auto* ui = scene().FindObjectOfType<game::UIManager>();
    auto* small = ui->title->GetComponent<engine::Text>();
    small->fontSize = 10;
    auto* play = scene().Find("Play Button Label")->GetComponent<engine::Text>();
    play->SetText("A caption far too long for the play control to hold on one line");
    ASSERT_GT(drawer->Draw(scene(), true), 0);
    int seen = 0;
    for (const auto& t : drawer->LastTexts()) {
        if (t.widget == small) {
            ++seen;
            EXPECT_EQ(t.px, 20);  // 40 canvas pixels of a 540 by 960 window
            EXPECT_TRUE(t.fits);
        }
        if (t.widget == play) {
            ++seen;
            EXPECT_EQ(t.px, 20) << "set smaller to fit, down to the floor and no further";
            EXPECT_FALSE(t.fits);
        }
    }
    EXPECT_EQ(seen, 2);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, TextSizesTest,
                         ::testing::Combine(::testing::ValuesIn(kWindowSizes),
                                            ::testing::Values("eng", "amh"),
                                            ::testing::ValuesIn(kScreens)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::get<1>(p.param) + "_" + std::get<2>(p.param).name;
                         });

}  // namespace
}  // namespace sdltest
