// The rating prompt, the shared invitation and the maker's links on the real game scene: when
// the prompt comes and what it stores, what a share hands to the platform and when, and which
// addresses the link buttons open.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "game/screens/GameLinks.h"
#include "game/screens/UIManager.h"
#include "tests/CaseName.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using game::GameLinks;
using game::UIManager;

constexpr std::string_view kEnglishSubject = "Hey ther how much do you know about Geez numbers ";
constexpr std::string_view kEnglishBody = "Download this game and check it out : play store : ";
constexpr std::string_view kAmharicSubject = "ሰላም ግዕዝ ቁጥር ምን ያህል ያውቃሉ ?";
constexpr std::string_view kAmharicBody = "ይህን ጨዋታ አሁን አውርደው ይሞክሩት : play store : ";

// The game scene with a rating panel and a share notice of the test's own, both hidden, a
// fresh count and running time, whatever the scene did at its start.
class RatingFixture : public GameFixture {
  protected:
    RatingFixture() {
        ui = scene().FindObjectOfType<UIManager>();
        if (ui->ratePanel == nullptr) {
            ui->ratePanel = &scene().CreateObject("Test Rate Panel");
        }
        ui->ratePanel->SetActive(false);
        ui->shareNotice = &scene().CreateObject("Test Share Notice");
        ui->shareNotice->SetActive(false);
        prefs().DeleteKey("Rated");
        prefs().DeleteKey("GamePlayed");
        runner.engine().time().timeScale = 1;
        runner.platform().urls.clear();
        runner.platform().shares.clear();
    }

    engine::PreferenceStore& prefs() { return runner.prefs(); }
    float timeScale() { return runner.engine().time().timeScale; }
    bool promptShown() const { return ui->ratePanel->activeSelf(); }
    // What a player does to get rid of the prompt without touching the counts.
    void DismissByHand() {
        ui->ratePanel->SetActive(false);
        runner.engine().time().timeScale = 1;
    }

    UIManager* ui = nullptr;
};

class RatePromptDelay : public RatingFixture, public ::testing::WithParamInterface<int> {};

// With showRateDelay = d the prompt comes at start d+1, then every d+1 starts, and each time it
// stops time and stores a count of 0; in between the count climbs and time runs.
TEST_P(RatePromptDelay, ComesEveryDelayPlusOneStarts) {
    const int delay = GetParam();
    ui->showRateDelay = delay;
    for (int start = 1; start <= 3 * (delay + 1); ++start) {
        ui->CheckRate();
        const bool due = start % (delay + 1) == 0;
        ASSERT_EQ(promptShown(), due) << "start " << start;
        EXPECT_EQ(timeScale(), due ? 0.0f : 1.0f) << "start " << start;
        EXPECT_EQ(prefs().GetInt("GamePlayed", -1), due ? 0 : start % (delay + 1))
            << "start " << start;
        EXPECT_EQ(ui->gamePlayed, prefs().GetInt("GamePlayed", -1));
        DismissByHand();
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, RatePromptDelay, ::testing::Values(15, 0, 3),
                         [](const auto& param) { return "Delay" + std::to_string(param.param); });

TEST_F(RatingFixture, FifteenthStartStoresFifteenAndShowsNothing) {
    for (int start = 1; start <= 15; ++start) {
        ui->CheckRate();
    }
    EXPECT_EQ(prefs().GetInt("GamePlayed", -1), 15);
    EXPECT_FALSE(promptShown());
    ui->CheckRate();
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(prefs().GetInt("GamePlayed", -1), 0);
}

TEST_F(RatingFixture, OnceRatedTheCountIsLeftAlone) {
    prefs().SetInt("Rated", 1);
    prefs().SetInt("GamePlayed", 7);
    ui->showRateDelay = 0;
    ui->CheckRate();
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(prefs().GetInt("GamePlayed", -1), 7);
    EXPECT_EQ(prefs().GetInt("Rated", -1), 1);
    EXPECT_EQ(ui->rated, 1);
}

TEST_F(RatingFixture, LaterClosesThePromptAndStartsTheCountAgain) {
    ui->showRateDelay = 0;
    ui->CheckRate();
    ASSERT_TRUE(promptShown());
    prefs().SetInt("GamePlayed", 9);
    ui->gamePlayed = 9;

    ui->LaterBtn();

    EXPECT_FALSE(promptShown());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(prefs().GetInt("GamePlayed", -1), 0);
    EXPECT_EQ(ui->gamePlayed, 0);
    EXPECT_EQ(prefs().GetInt("Rated", 0), 0);
    EXPECT_TRUE(runner.platform().urls.empty());
}

TEST_F(RatingFixture, RateOpensTheStorePageAndThePromptNeverReturns) {
    ui->showRateDelay = 0;
    ui->CheckRate();
    ASSERT_TRUE(promptShown());

    ui->RateBtn();

    EXPECT_EQ(prefs().GetInt("Rated", 0), 1);
    EXPECT_EQ(runner.platform().urls, std::vector<std::string>{std::string(GameLinks::kStore)});
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(timeScale(), 1.0f);

    ui->CheckRate();
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(timeScale(), 1.0f);
}

struct ShareCase {
    int language;
    std::string_view subject;
    std::string_view body;
};

class ShareLanguage : public RatingFixture, public ::testing::WithParamInterface<ShareCase> {};

// The request goes out at the end of the frame, not at the press, with the texts of the chosen
// language, the store page right after the body, and the chooser's title.
TEST_P(ShareLanguage, CarriesTheLanguagesTextsAtTheEndOfTheFrame) {
    prefs().SetInt(UIManager::kLanguageIndexKey, GetParam().language);
    ui->ShareSocial();
    EXPECT_TRUE(runner.platform().shares.empty()) << "shared before the end of the frame";

    runner.Step();

    ASSERT_EQ(runner.platform().shares.size(), 1u);
    const engine::ShareIntent& intent = runner.platform().shares[0];
    EXPECT_EQ(intent.action, "ACTION_SEND");
    EXPECT_EQ(intent.type, "text/plain");
    EXPECT_EQ(intent.subject, GetParam().subject);
    EXPECT_EQ(intent.title, GameLinks::kShareTitle);
    EXPECT_EQ(intent.text, std::string(GetParam().body) + std::string(GameLinks::kStore));
    EXPECT_EQ(intent.chooserTitle, "Share Via");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShareLanguage,
                         ::testing::Values(ShareCase{0, kEnglishSubject, kEnglishBody},
                                           ShareCase{1, kAmharicSubject, kAmharicBody}),
                         [](const auto& param) {
                             return param.param.language == 0 ? "English" : "Amharic";
                         });

TEST_F(RatingFixture, ShareReadsTheTextsWhenItFinallySends) {
    prefs().SetInt(UIManager::kLanguageIndexKey, 0);
    ui->ShareSocial();
    ui->subjectshare = "changed before the end of the frame";
    runner.Step();
    ASSERT_EQ(runner.platform().shares.size(), 1u);
    EXPECT_EQ(runner.platform().shares[0].subject, "changed before the end of the frame");
}

TEST_F(RatingFixture, TwoSharesInARowCarryTheSameTexts) {
    prefs().SetInt(UIManager::kLanguageIndexKey, 0);
    ui->ShareSocial();
    runner.Step();
    ui->ShareSocial();
    runner.Step();
    const auto& shares = runner.platform().shares;
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[1].subject, shares[0].subject);
    EXPECT_EQ(shares[1].title, shares[0].title);
    EXPECT_EQ(shares[1].text, shares[0].text);
    EXPECT_EQ(shares[1].subject, kEnglishSubject);
}

TEST_F(RatingFixture, AnUnknownLanguageKeepsTheLastTexts) {
    prefs().SetInt(UIManager::kLanguageIndexKey, 1);
    ui->ShareSocial();
    runner.Step();
    prefs().SetInt(UIManager::kLanguageIndexKey, 5);
    ui->ShareSocial();
    runner.Step();
    ASSERT_EQ(runner.platform().shares.size(), 2u);
    EXPECT_EQ(runner.platform().shares[1].subject, kAmharicSubject);
}

// The desktop says it copied the text for two real seconds, even with time stopped.
TEST_F(RatingFixture, TheCopiedNoticeShowsForTwoRealSeconds) {
    runner.engine().time().timeScale = 0;
    ui->ShareSocial();
    runner.Step();
    EXPECT_TRUE(ui->shareNotice->activeSelf());
    runner.Advance(1.9);
    EXPECT_TRUE(ui->shareNotice->activeSelf());
    runner.Advance(0.2);
    EXPECT_FALSE(ui->shareNotice->activeSelf());
}

// A link the desktop could not open: the notice says the address is copied, for two real
// seconds; a screen controller gone with its scene hears nothing of later failures.
TEST_F(RatingFixture, AFailedLinkShowsTheLinkNotice) {
    ui->linkNotice = &scene().CreateObject("Test Link Notice");
    ui->linkNotice->SetActive(false);
    engine::Platform::LinkFailed.Raise("https://example.org/geez-drop/");
    runner.Step();
    EXPECT_TRUE(ui->linkNotice->activeSelf());
    runner.Advance(2.1);
    EXPECT_FALSE(ui->linkNotice->activeSelf());

    runner.engine().LoadScene(0);
    runner.Step();
    engine::Platform::LinkFailed.Raise("https://example.org/geez-drop/");
    runner.Step();
}

struct LinkCase {
    const char* name;
    void (UIManager::*press)();
    std::string_view url;
};

class LinkButton : public RatingFixture, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkButton, OpensItsAddressAndNothingElse) {
    const auto prefsBefore = prefs().All();
    const std::size_t errorsBefore = runner.log().ErrorCount();

    const LinkCase& link = GetParam();
    UIManager& manager = *ui;
    (manager.*link.press)();

    EXPECT_EQ(runner.platform().urls, std::vector<std::string>{std::string(GetParam().url)});
    EXPECT_EQ(prefs().All(), prefsBefore);
    EXPECT_EQ(runner.log().ErrorCount(), errorsBefore);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(runner.platform().shares.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LinkButton,
    ::testing::Values(LinkCase{"Youtube", &UIManager::Youtube, GameLinks::kYoutube},
                      LinkCase{"Facebook", &UIManager::Facebook, GameLinks::kFacebook},
                      LinkCase{"Telegram", &UIManager::Telegram, GameLinks::kTelegram},
                      LinkCase{"Instagram", &UIManager::Instagram, GameLinks::kInstagram},
                      LinkCase{"Twitter", &UIManager::Twitter, GameLinks::kTwitter},
                      LinkCase{"Website", &UIManager::GoToWebsite, GameLinks::kWebsite},
                      LinkCase{"Privacy", &UIManager::PrivacyPolicy, GameLinks::kPrivacy},
                      LinkCase{"MoreGames", &UIManager::MoreGames, GameLinks::kDeveloper}),
    [](const ::testing::TestParamInfo<LinkCase>& link) { return std::string(link.param.name); });

// Each link is a different page: two buttons on one address is a wiring slip.
TEST(GameLinksTest, EveryAddressIsAWebAddressOfItsOwn) {
    const std::vector<std::string_view> links = {
        GameLinks::kStore,    GameLinks::kDeveloper, GameLinks::kYoutube,
        GameLinks::kFacebook, GameLinks::kTelegram,  GameLinks::kInstagram,
        GameLinks::kTwitter,  GameLinks::kWebsite,   GameLinks::kPrivacy};
    for (std::size_t i = 0; i < links.size(); ++i) {
        EXPECT_TRUE(engine::IsWebAddress(links[i])) << links[i];
        for (std::size_t j = i + 1; j < links.size(); ++j) {
            EXPECT_NE(links[i], links[j]);
        }
    }
    EXPECT_TRUE(GameLinks::kShareTitle.ends_with(" Ethiopian Mobile Game"));
}

TEST_F(RatingFixture, AnAddressThatIsNotForTheBrowserIsRefused) {
    for (const std::string_view bad :
         {"", "javascript:alert(1)", "file:///etc/passwd", "https://example.org/a b",
          "https://example.org/\n; rm -rf ~", "ftp://example.org/"}) {
        const std::size_t errorsBefore = runner.log().ErrorCount();
        GameLinks::Open(runner.engine(), bad);
        EXPECT_EQ(runner.log().ErrorCount(), errorsBefore + 1) << bad;
    }
    EXPECT_TRUE(runner.platform().urls.empty());
}

}  // namespace
}  // namespace scenarios
