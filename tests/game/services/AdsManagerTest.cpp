/*
 * Drives the ad component through its banner, interstitial and app-open ads, and judges it by the
 * status lines in the log, by what is on screen and by the privacy values handed over. Begin
 * brings the component up, and a Frame after it lets the queued loads land, so that ads() has ads
 * to act on. A status line is written again in a later frame, so tests that count both copies step
 * on first, and those that call ForgetLines let earlier second copies out beforehand. The player's
 * side, such as closing or tapping a card, goes through house, which keeps its state across scene
 * reloads.
 */
#include "game/services/AdsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "tests/game/services/AdsFixture.h"

namespace {

using ads_test::AdsFixture;
using ads_test::At;
using game::AdsManager;
using game::HouseAdNetwork;

// ---- every status line is written twice, the second time a frame or more later

struct StatusCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // An empty action means that the line comes from the loads themselves. An action must cause
    // its line once, because the test expects exactly two copies in all.
    std::function<void(AdsFixture&)> act;  // after the loads have landed
    std::string line;
};

// One show call writes both the opening and the impression line, so two cases share this function.
// The click and close cases call it first because they need the card on screen.
void ShowQuiz(AdsFixture& f) {
    f.ads().ShowInterstitialAd();
}

// Some cases go the player's way, through house or a show call. Others, such as the failures and
// paid events, call the ad's event directly, so that the case itself chooses the error text or the
// amount in the line.
const StatusCase kStatusCases[] = {
    {"banner_loaded", [](AdsFixture&) {}, "Banner ad loaded."},
    {"banner_impression", [](AdsFixture&) {}, "Banner ad recorded an impression."},
    {"banner_click", [](AdsFixture& f) { f.house.ClickBanner(); }, "Banner ad recorded a click."},
    {"banner_failed",
     [](AdsFixture& f) { f.ads().bannerView->OnBannerAdLoadFailed(game::AdError{"no fill"}); },
     "Banner ad failed to load with error: no fill"},
    {"banner_opening", [](AdsFixture& f) { f.ads().bannerView->OnAdFullScreenContentOpened(); },
     "Banner ad opening."},
    {"banner_closed", [](AdsFixture& f) { f.ads().bannerView->OnAdFullScreenContentClosed(); },
     "Banner ad closed."},
    {"banner_paid",
     [](AdsFixture& f) {
         // The value goes into the line as it is, after the currency code: 7 gives "value: 7", and
         // the app-open case further down keeps the sign of its -3.
         f.ads().bannerView->OnAdPaid(game::AdValue{"ETB", 7});
     },
     "Banner ad received a paid event. (currency: ETB, value: 7"},
    {"interstitial_loaded", [](AdsFixture&) {}, "Interstitial ad loaded."},
    {"interstitial_opening", ShowQuiz, "Interstitial ad opening."},
    {"interstitial_impression", ShowQuiz, "Interstitial ad recorded an impression."},
    {"interstitial_click",
     [](AdsFixture& f) {
         ShowQuiz(f);
         // Answering the quiz on the card is what the interstitial reports as a click.
         f.house.AnswerQuiz(1);
     },
     "Interstitial ad recorded a click."},
    {"interstitial_closed",
     [](AdsFixture& f) {
         ShowQuiz(f);
         f.house.CloseCard();
     },
     "Interstitial ad closed."},
    {"interstitial_failed_to_show",
     [](AdsFixture& f) {
         // Raised on the loaded ad without showing it first. The pointer can be used because the
         // test lets the loads land before it runs the action.
         f.ads().interstitialAd->OnAdFullScreenContentFailed(game::AdError{"busy"});
     },
     "Interstitial ad failed to show with error: busy"},
    {"interstitial_paid",
     [](AdsFixture& f) {
         f.ads().interstitialAd->OnAdPaid(game::AdValue{"USD", 1500});
     },
     "Interstitial ad received a paid event. (currency: USD, value: 1500"},
    {"app_open_loaded", [](AdsFixture&) {},
     "App Open ad loaded. Please background the app and return."},
    {"app_open_opened", [](AdsFixture& f) { f.ads().ShowAppOpenAd(); }, "App open ad opened."},
    {"app_open_impression", [](AdsFixture& f) { f.ads().ShowAppOpenAd(); },
     "App open ad recorded an impression."},
    {"app_open_click", [](AdsFixture& f) { f.ads().appOpenAd->OnAdClicked(); },
     "App open ad recorded a click."},
    {"app_open_closed",
     [](AdsFixture& f) {
         f.ads().ShowAppOpenAd();
         // The tap ends the app-open card and so brings the closed line; it needs the card that
         // the show call has just put up.
         f.house.TapCard();
     },
     "App open ad closed."},
    {"app_open_failed_to_show",
     [](AdsFixture& f) { f.ads().appOpenAd->OnAdFullScreenContentFailed(game::AdError{"gone"}); },
     "App open ad failed to show with error: gone"},
    {"app_open_paid",
     [](AdsFixture& f) {
         f.ads().appOpenAd->OnAdPaid(game::AdValue{"EUR", -3});
     },
     "App open ad received a paid event. (currency: EUR, value: -3"},
    {"not_ready",
     [](AdsFixture& f) {
         // Takes away the ad that the first load delivered. With it still there the show would
         // succeed and no refusal would be logged.
         f.ads().DestroyInterstitialAd();
         f.ads().ShowInterstitialAd();
     },
     "Interstitial ad is not ready yet."},
    {"inspector_opening", [](AdsFixture& f) { f.ads().OpenAdInspector(); },
     "Opening Ad inspector."},
    {"inspector_failed", [](AdsFixture& f) { f.ads().OpenAdInspector(); },
     "Ad inspector failed to open with error: AdError: the desktop's lesson cards have no ad "
     "inspector"},
};

class StatusLineTest : public AdsFixture, public ::testing::WithParamInterface<StatusCase> {};

// Follows a line by the frame of each copy. A load line gets its first copy when the loads land
// and its second during the frames that follow. A line caused by the action gets both from the
// action onwards. A third copy fails the count, and two copies in one frame fail the last check.
TEST_P(StatusLineTest, IsWrittenTwiceTheSecondTimeAFrameOrMoreLater) {
    Begin();
    Frame();  // the loads land
    GetParam().act(*this);
    Frame(3);
    const std::vector<std::uint64_t> frames = FramesOf(GetParam().line);
    // Has to stop the test on a wrong count, because the next check indexes both entries.
    ASSERT_EQ(frames.size(), 2u) << GetParam().line;
    EXPECT_GT(frames[1], frames[0]);
}

INSTANTIATE_TEST_SUITE_P(Events, StatusLineTest, ::testing::ValuesIn(kStatusCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PaidLineTest, HasNoClosingParenthesis) {
    // 9000000000 is above 4294967295, the largest unsigned 32-bit number, so the expected text
    // also shows that the value stays 64 bits wide on its way into the line.
    EXPECT_EQ(game::PaidLine("Banner ad received a paid event.", {"USD", 9000000000LL}),
              "Banner ad received a paid event. (currency: USD, value: 9000000000");
}

// ---- loading and showing

class AdsManagerTest : public AdsFixture {};

TEST_F(AdsManagerTest, EmptyUnitIdsFailAllThreeLoadsThenNothingIsReady) {
    // Set before Begin, because the loads are queued while the component starts.
    ids = {"", "", ""};
    Begin();
    Frame(2);
    // A count of two is one failure written twice, so this also shows that a failed load is not
    // repeated within these frames.
    EXPECT_EQ(Count("Banner ad failed to load with error: no ad unit id is set for the banner"),
              2u);
    EXPECT_EQ(Count("Interstitial ad failed to load with error: no ad unit id is set for the "
                    "interstitial"),
              2u);
    EXPECT_EQ(Count("App open ad failed to load with error: no ad unit id is set for the "
                    "app-open card"),
              2u);
    ads().ShowInterstitialAd();
    Frame();
    EXPECT_EQ(Count("Interstitial ad is not ready yet."), 2u);
    EXPECT_FALSE(house.CardShowing());
    EXPECT_FALSE(house.BannerShowing());
}

// Covers the gap between closing one interstitial and the landing of the next. Closing drops the
// shown ad within the call, so interstitialAd is null until the new load lands, and a show during
// that gap is refused with a status line instead of a card.
TEST_F(AdsManagerTest, ClosingLoadsANewInterstitialAtOnceAndAShowBeforeItLandsIsNotReady) {
    Begin();
    Frame();
    ads().ShowInterstitialAd();
    ASSERT_TRUE(house.CardShowing());
    house.CloseCard();
    EXPECT_EQ(ads().interstitialAd, nullptr);  // the shown one was destroyed for the new load
    ads().ShowInterstitialAd();
    EXPECT_FALSE(house.CardShowing());
    Frame(2);
    EXPECT_EQ(Count("Interstitial ad is not ready yet."), 2u);
    EXPECT_EQ(Count("Interstitial ad loaded."), 4u);  // the first and the new one, each twice
    ads().ShowInterstitialAd();
    EXPECT_TRUE(house.CardShowing());
}

// ---- the app-open ad on the local clock

struct ExpiryCase {
    const char* name;
    int hours, minutes, seconds;
    bool shows;
};

class AppOpenExpiryTest : public AdsFixture, public ::testing::WithParamInterface<ExpiryCase> {};

// The age is measured on the clock that the test sets. An ad loaded at 10:00:00 is 3 h 59 min 59 s
// old at 13:59:59 and still shows. At 14:00:00 it is exactly four hours old and stays hidden, so
// the limit itself counts as expired.
TEST_P(AppOpenExpiryTest, ShowsOnlyWithinFourHoursOfLoading) {
    // Set before the load lands, so that the ad's age counts from 10:00:00.
    now = At(10, 0, 0);
    Begin();
    Frame();
    ASSERT_NE(ads().appOpenAd, nullptr);
    Frame();  // the second copies of the load lines
    const ExpiryCase& c = GetParam();
    now = At(c.hours, c.minutes, c.seconds);
    // Lets the zero count of the loaded line below stand for "no load since the return to the
    // foreground". A second copy still due at this point would arrive after the clearing and be
    // counted, hence the extra frame above.
    ForgetLines();
    house.AppStateChanged().Raise(engine::AppState::Foreground);
    EXPECT_FALSE(house.CardShowing()) << "the state is handled on the main thread, later";
    // Leaves room for the queued state change to be handled and then for the second copy of the
    // opened line.
    Frame(2);
    EXPECT_EQ(house.CardShowing(), c.shows);
    EXPECT_EQ(Count("App open ad opened."), c.shows ? 2u : 0u);
    // An expired ad is kept, unshown, and nothing new is loaded.
    EXPECT_EQ(Count("App Open ad loaded. Please background the app and return."), 0u);
    EXPECT_NE(ads().appOpenAd, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Clock, AppOpenExpiryTest,
                         ::testing::Values(ExpiryCase{"at_load", 10, 0, 0, true},
                                           ExpiryCase{"a_second_before", 13, 59, 59, true},
                                           ExpiryCase{"at_four_hours", 14, 0, 0, false},
                                           ExpiryCase{"later", 18, 30, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdsManagerTest, BackgroundShowsNothing) {
    Begin();
    Frame();
    // The app-open ad has had its frame to load, so the card stays away because of the state and
    // not for want of an ad.
    house.AppStateChanged().Raise(engine::AppState::Background);
    Frame(2);
    EXPECT_FALSE(house.CardShowing());
}

TEST_F(AdsManagerTest, ForegroundWithNoAppOpenAdLoadedDoesNothing) {
    ids.appOpen = "";  // it never loads
    Begin();
    Frame();
    ASSERT_EQ(ads().appOpenAd, nullptr);
    Frame();  // the second copies of the failures
    ForgetLines();
    house.AppStateChanged().Raise(engine::AppState::Foreground);
    Frame(3);
    EXPECT_FALSE(house.CardShowing());
    EXPECT_EQ(Count("App open ad failed to load with error: no ad unit id is set for the "
                    "app-open card"),
              0u)
        << "nothing is requested again";
}

// Both requests are built without a running component. The size check keeps other extras out of
// the banner's request, and the last check keeps the collapsible entry out of the plain one.
TEST_F(AdsManagerTest, TheBannerAsksToBeCollapsibleAtTheBottom) {
    const game::AdRequest request = AdsManager::CreateBannerAdRequest();
    ASSERT_EQ(request.Extras.size(), 1u);
    EXPECT_EQ(request.Extras.at("collapsible"), "bottom");
    EXPECT_TRUE(AdsManager::CreateAdRequest().Extras.empty());
}

// ---- privacy values follow the player's answer

struct PrivacyCase {
    const char* name;
    int agreed;  // -1: nothing stored
    bool consented;
};

class PrivacyTest : public AdsFixture, public ::testing::WithParamInterface<PrivacyCase> {};

// Compares the calls as an ordered list, so a value that is missing, repeated or out of order
// fails. do_not_sell runs opposite to the rest: with 1 stored it is false while the consent values
// are true. A stored 3 gives the same six lines as no answer at all.
TEST_P(PrivacyTest, ConsentedOnlyOnceThePlayerAgreed) {
    const PrivacyCase& c = GetParam();
    // A negative case leaves the key unset, which tests a missing value and not a stored one. The
    // answer has to be in place before Begin, since the values are handed over by the time it
    // returns.
    if (c.agreed >= 0) {
        runner.prefs().SetInt(AdsManager::kConsentAgreedKey, c.agreed);
    }
    Begin();
    const std::string yes = c.consented ? "true" : "false";
    const std::vector<std::string> expected = {
        "first: gdpr.consent=" + yes,
        "first: privacy.consent=" + yes,
        "second: consent=" + yes,
        std::string("second: do_not_sell=") + (c.consented ? "false" : "true"),
        "third: gdpr=" + yes + " v1.0.0",
        "third: ccpa=" + yes,
    };
    EXPECT_EQ(house.privacy().calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Consent, PrivacyTest,
                         ::testing::Values(PrivacyCase{"never_asked", -1, false},
                                           PrivacyCase{"did_not_agree", 0, false},
                                           PrivacyCase{"agreed", 1, true},
                                           PrivacyCase{"damaged_value", 3, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdsManagerTest, AReloadAfterAgreeingHandsOverTheNewAnswer) {
    Begin();
    EXPECT_EQ(house.privacy().secondNetworkValues.at("do_not_sell"), "true");
    // Stored after the first component has handed over its values, so it falls to the reloaded
    // scene's component to pass on the new answer.
    runner.prefs().SetInt(AdsManager::kConsentAgreedKey, 1);
    runner.engine().LoadScene(0);
    Frame();
    EXPECT_EQ(house.privacy().secondNetworkValues.at("do_not_sell"), "false");
    EXPECT_TRUE(house.privacy().firstNetworkValues.at("gdpr.consent"));
}

// ---- scene reloads

TEST_F(AdsManagerTest, AReloadWithLoadsOutstandingLeavesTheOldComponentsAnswersUnused) {
    runner.engine().LoadScene(0);
    runner.Step();  // started: three loads and the initialisation are queued, none landed
    ASSERT_EQ(Count("Interstitial ad loaded."), 0u);
    runner.engine().LoadScene(0);
    Frame(3);  // the old component is gone before its loads land
    // Two is one load written twice; if the old component's load were answered as well, the count
    // would be four.
    EXPECT_EQ(Count("Interstitial ad loaded."), 2u) << "only the new component's load";
    EXPECT_EQ(Count("Banner ad loaded."), 2u);
    EXPECT_TRUE(house.BannerShowing());
    ads().ShowInterstitialAd();
    EXPECT_TRUE(house.CardShowing());
}

// Every status line is written twice: one written just before a reload gets its second writing
// from the engine's log after the component is gone.
TEST_F(AdsManagerTest, ASecondCopyQueuedBeforeAReloadIsStillWritten) {
    Begin();
    Frame();
    ForgetLines();
    ads().PrintStatus("A line before the reload.");
    runner.engine().LoadScene(0);
    // The first copy needs no frame to appear, so one is on record while the second is still
    // waiting.
    EXPECT_EQ(Count("A line before the reload."), 1u);
    Frame(2);
    EXPECT_EQ(Count("A line before the reload."), 2u);
}

// The old component's handlers must not run once it is gone: they would log the click and the
// close and ask for another load. The three frames before ForgetLines keep the new component's own
// lines out of the zero counts.
TEST_F(AdsManagerTest, ACardOnScreenOutlivesAReloadAndTellsNobodyWhenClosed) {
    Begin();
    Frame();
    ads().ShowInterstitialAd();
    ASSERT_TRUE(house.CardShowing());
    runner.engine().LoadScene(0);
    Frame(3);  // the new component's loads and their second lines
    EXPECT_TRUE(house.CardShowing()) << "the card lives outside the scene";
    ForgetLines();
    house.AnswerQuiz(0);
    house.CloseCard();
    Frame(2);
    EXPECT_FALSE(house.CardShowing());
    EXPECT_EQ(Count("Interstitial ad closed."), 0u);
    EXPECT_EQ(Count("Interstitial ad recorded a click."), 0u);
    EXPECT_EQ(Count("Interstitial ad loaded."), 0u) << "the new component has its own ad";
    ads().ShowInterstitialAd();
    EXPECT_TRUE(house.CardShowing());
}

TEST_F(AdsManagerTest, AReloadStopsListeningToTheAppState) {
    Begin();
    Frame();
    EXPECT_EQ(house.AppStateChanged().SubscriberCount(), 1u);
    runner.engine().LoadScene(0);
    Frame();
    // Still one, because the new component has subscribed and the old one has let go. Without the
    // unsubscribing there would be two, and a later event would reach a component that no longer
    // exists.
    EXPECT_EQ(house.AppStateChanged().SubscriberCount(), 1u);
    runner.engine().LoadScene(0);
    house.AppStateChanged().Raise(engine::AppState::Foreground);  // queued for the old one
    Frame(3);
    EXPECT_EQ(Count("App open ad opened."), 0u);
}

TEST_F(AdsManagerTest, DestroyingTheComponentDestroysItsBanner) {
    Begin();
    Frame();
    ASSERT_TRUE(house.BannerShowing());
    // No frame runs after this, so the banner has to go during the destruction itself. house lives
    // outside the scene and would otherwise keep showing it.
    runner.engine().activeScene()->DestroyImmediate(ads().gameObject());
    EXPECT_FALSE(house.BannerShowing());
}

}  // namespace
