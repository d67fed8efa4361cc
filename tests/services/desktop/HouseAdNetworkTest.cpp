/*
 * Drives the desktop's built-in ad network by hand: Tick is given the time as a plain number, so
 * caps and card timeouts are checked without waiting. A load is queued and handed out at the next
 * tick, then Show puts a card up, and an answer, a tap, CloseCard or a later tick takes it down.
 * The tests also cover what the pieces share: one card on screen at a time, a bounded log of
 * privacy calls, the player's permission, and ads or banners whose network is already gone.
 */
#include "services/desktop/HouseAdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "geez/BuildSettings.h"

namespace {

using game::AdError;
using game::AppOpenAd;
using game::HouseAdNetwork;
using game::InterstitialAd;

// Loads an interstitial and hands it out on the next tick.
std::unique_ptr<InterstitialAd> LoadQuiz(HouseAdNetwork& house, double at) {
    std::unique_ptr<InterstitialAd> held;
    house.LoadInterstitialAd("quiz", {},
                             [&held](std::unique_ptr<InterstitialAd> ad, std::optional<AdError>) {
                                 held = std::move(ad);
                             });
    // The tick must come before the return, because the queued callback writes into the local held
    // by reference. It also sets the network's clock to the given time, from which a following
    // Show is counted.
    house.Tick(at);
    return held;
}

std::unique_ptr<AppOpenAd> LoadWelcome(HouseAdNetwork& house, double at) {
    std::unique_ptr<AppOpenAd> held;
    house.LoadAppOpenAd(
        "welcome", {},
        [&held](std::unique_ptr<AppOpenAd> ad, std::optional<AdError>) { held = std::move(ad); });
    house.Tick(at);
    return held;
}

TEST(HouseAdNetworkTest, ALoadLandsOnTheNextTickOnlyAndOnce) {
    HouseAdNetwork house;
    int calls = 0;
    house.LoadInterstitialAd(
        "quiz", {}, [&calls](std::unique_ptr<InterstitialAd> ad, std::optional<AdError> error) {
            ++calls;
            EXPECT_NE(ad, nullptr);
            EXPECT_FALSE(error.has_value());
        });
    // The callback must not run inside the load call itself, so a caller can finish its own setup
    // first.
    EXPECT_EQ(calls, 0);
    house.Tick(0);
    EXPECT_EQ(calls, 1);
    house.Tick(1);
    EXPECT_EQ(calls, 1);
}

// The components hand the privacy values over at every scene start; a run of thousands of
// games keeps only the latest calls, the newest last.
TEST(HouseAdNetworkTest, ThePrivacyCallsKeptStayBoundedOverALongRun) {
    HouseAdNetwork house;
    for (int scene = 0; scene < 5000; ++scene) {
        house.FirstNetworkSetConsentValue("gdpr.consent", scene % 2 == 0);
        house.SecondNetworkSetConsent(true);
        house.SecondNetworkSetValue("do_not_sell", std::to_string(scene));
        house.ThirdNetworkSetGdprStatus(false, "v1.0.0");
        house.ThirdNetworkSetCcpaStatus(true);
    }
    const auto& calls = house.privacy().calls;
    EXPECT_EQ(calls.size(), HouseAdNetwork::Privacy::kKeptCalls);
    // One pass of the loop ends with do_not_sell, the gdpr status and the ccpa status, so the
    // third entry from the end is the value of the last scene, 4999.
    EXPECT_EQ(calls[calls.size() - 3], "second: do_not_sell=4999");
    EXPECT_EQ(calls.back(), "third: ccpa=true");
    // The latest value is also kept by key, apart from the trimmed list of calls.
    EXPECT_EQ(house.privacy().secondNetworkValues.at("do_not_sell"), "4999");
}

TEST(HouseAdNetworkTest, AnActionQueuedWhileTheQueueIsHandedOutWaitsForTheNextTick) {
    HouseAdNetwork house;
    int ran = 0;
    // The outer action runs in the first tick and queues the inner one during it. If the same tick
    // also took new entries, an action that queues itself again would keep that tick from ending.
    house.RunOnMainThread([&] { house.RunOnMainThread([&ran] { ++ran; }); });
    house.Tick(0);
    EXPECT_EQ(ran, 0);
    house.Tick(0.03);
    EXPECT_EQ(ran, 1);
}

// One ad format loaded with an empty unit id. The load function returns the error its callback
// saw, or nullopt if no callback came, which fails the test's first assertion.
struct EmptyIdCase {
    const char* name;
    std::function<std::optional<AdError>(HouseAdNetwork&)> load;
    std::string message;
};

const EmptyIdCase kEmptyIds[] = {
    {"interstitial",
     [](HouseAdNetwork& house) {
         std::optional<AdError> seen;
         house.LoadInterstitialAd(
             "", {}, [&seen](std::unique_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                 EXPECT_EQ(ad, nullptr);
                 seen = error;
             });
         house.Tick(0);
         return seen;
     },
     "no ad unit id is set for the interstitial"},
    {"app_open",
     [](HouseAdNetwork& house) {
         std::optional<AdError> seen;
         house.LoadAppOpenAd("", {},
                             [&seen](std::unique_ptr<AppOpenAd> ad, std::optional<AdError> error) {
                                 EXPECT_EQ(ad, nullptr);
                                 seen = error;
                             });
         house.Tick(0);
         return seen;
     },
     "no ad unit id is set for the app-open card"},
    {"banner",
     [](HouseAdNetwork& house) {
         std::optional<AdError> seen;
         auto banner = house.CreateBannerView("", {}, game::AdPosition::Bottom);
         // A banner reports failure through its own event instead of a load callback, so the
         // handler is set before LoadAd. The view stays alive past the tick that delivers the
         // error.
         banner->OnBannerAdLoadFailed = [&seen](const AdError& error) { seen = error; };
         banner->LoadAd({});
         house.Tick(0);
         EXPECT_FALSE(house.BannerShowing());
         return seen;
     },
     "no ad unit id is set for the banner"},
};

class EmptyUnitIdTest : public ::testing::TestWithParam<EmptyIdCase> {};

TEST_P(EmptyUnitIdTest, FailsToLoadSayingWhy) {
    HouseAdNetwork house;
    const std::optional<AdError> error = GetParam().load(house);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->GetMessage(), GetParam().message);
}

// The case name becomes part of the test's name, where GoogleTest accepts letters, digits and
// underscores, hence app_open without a hyphen.
INSTANTIATE_TEST_SUITE_P(Formats, EmptyUnitIdTest, ::testing::ValuesIn(kEmptyIds),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- frequency caps: "can show" is false inside the cap, true from its end

struct CapCase {
    const char* name;
    // Chooses the format under test: true for the quiz interstitial, false for the welcome
    // app-open card.
    bool quiz;
    double cap;
};

class CapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(CapTest, CanShowIsFalseInsideTheCapAndTrueAfter) {
    const CapCase& c = GetParam();
    HouseAdNetwork::Settings settings;
    // The other format's cap is set to zero, so just the one under test can hold an ad back.
    settings.interstitialCapSeconds = c.quiz ? c.cap : 0;
    settings.appOpenCapSeconds = c.quiz ? 0 : c.cap;
    HouseAdNetwork house(settings);
    std::unique_ptr<game::FullScreenAd> first;
    if (c.quiz) {
        first = LoadQuiz(house, 100);
    } else {
        first = LoadWelcome(house, 100);
    }
    ASSERT_TRUE(first->CanShowAd());
    first->Show();
    ASSERT_TRUE(house.CardShowing());
    EXPECT_FALSE(first->CanShowAd()) << "an ad shows once";
    // The card has to be closed first: an open card makes CanShowAd false by itself and would hide
    // whether the cap works.
    house.CloseCard();
    first.reset();

    std::unique_ptr<game::FullScreenAd> next;
    if (c.quiz) {
        next = LoadQuiz(house, 101);
    } else {
        next = LoadWelcome(house, 101);
    }
    // The cap runs from the first show at 100, not from the second load at 101. With a cap of 180
    // the answer is still no at 279.5 and turns to yes at exactly 280.
    house.Tick(100 + c.cap - 0.5);
    EXPECT_FALSE(next->CanShowAd());
    house.Tick(100 + c.cap);
    EXPECT_TRUE(next->CanShowAd());
}

INSTANTIATE_TEST_SUITE_P(Formats, CapTest,
                         ::testing::Values(CapCase{"quiz_card", true, 180},
                                           CapCase{"welcome_card", false, 3600}),
                         [](const auto& p) { return std::string(p.param.name); });

// The caps are the build's settings (three minutes and an hour unless a build says otherwise).
TEST(HouseAdNetworkTest, TheCapsAreTheBuildsSettings) {
    const HouseAdNetwork::Settings settings;
    EXPECT_EQ(settings.interstitialCapSeconds, GEEZ_INTERSTITIAL_CAP_SECONDS);
    EXPECT_EQ(settings.appOpenCapSeconds, GEEZ_APP_OPEN_CAP_SECONDS);
}

TEST(HouseAdNetworkTest, NoCardShowsOverAnother) {
    // Zero caps leave the card already on screen as the one reason for the refusal.
    HouseAdNetwork house(HouseAdNetwork::Settings{0, 0});
    auto quiz = LoadQuiz(house, 0);
    auto welcome = LoadWelcome(house, 0);
    quiz->Show();
    EXPECT_FALSE(welcome->CanShowAd());
    std::string failed;
    // The failure event comes from within Show, as the text is read with no tick in between.
    welcome->OnAdFullScreenContentFailed = [&failed](const AdError& e) { failed = e.message; };
    welcome->Show();
    EXPECT_EQ(house.card().kind, HouseAdNetwork::CardKind::Quiz);
    EXPECT_FALSE(failed.empty()) << "a show that cannot happen says so";
}

// ---- the card's own clock

TEST(HouseAdNetworkTest, ACardClosesByItselfAFewSecondsAfterItsLesson) {
    HouseAdNetwork house(HouseAdNetwork::Settings{0, 0});
    auto quiz = LoadQuiz(house, 10);
    int closed = 0;
    quiz->OnAdFullScreenContentClosed = [&closed] { ++closed; };
    quiz->Show();
    house.Tick(12);
    house.TapCard();
    EXPECT_TRUE(house.CardShowing()) << "the question waits for an answer";
    // AnswerQuiz takes no time of its own, so the countdown starts from the last tick, 12. The
    // card is still up a tenth of a second before 12 plus answerShownSeconds and gone exactly
    // then.
    house.AnswerQuiz(2);
    house.AnswerQuiz(0);  // one answer only
    EXPECT_EQ(house.card().answered, 2);
    house.Tick(12 + house.settings().answerShownSeconds - 0.1);
    EXPECT_TRUE(house.CardShowing());
    house.Tick(12 + house.settings().answerShownSeconds);
    EXPECT_FALSE(house.CardShowing());
    EXPECT_EQ(closed, 1);
}

TEST(HouseAdNetworkTest, AWelcomeCardClosesOnATapOrByItself) {
    HouseAdNetwork house(HouseAdNetwork::Settings{0, 0});
    auto welcome = LoadWelcome(house, 5);
    welcome->Show();
    EXPECT_NE(house.card().lesson, house.BannerLesson()) << "a lesson the banner is not showing";
    EXPECT_NE(std::find(game::NumeralLesson::kBannerValues.begin(),
                        game::NumeralLesson::kBannerValues.end(), house.card().lesson),
              game::NumeralLesson::kBannerValues.end());
    // The card was shown at 5, the time LoadWelcome ticked to, so its own time ends at 5 plus
    // welcomeSeconds.
    house.Tick(5 + house.settings().welcomeSeconds);
    EXPECT_FALSE(house.CardShowing());

    auto again = LoadWelcome(house, 50);
    again->Show();
    house.TapCard();
    EXPECT_FALSE(house.CardShowing());
}

TEST(HouseAdNetworkTest, ADestroyedAdsCardStaysButTellsNobody) {
    HouseAdNetwork house(HouseAdNetwork::Settings{0, 0});
    auto quiz = LoadQuiz(house, 0);
    int events = 0;
    quiz->OnAdClicked = [&events] { ++events; };
    quiz->OnAdFullScreenContentClosed = [&events] { ++events; };
    quiz->Show();
    // The card belongs to the network and outlives the ad object. Answering and closing afterwards
    // must not reach the handlers, which went with the ad.
    quiz.reset();
    EXPECT_TRUE(house.CardShowing());
    house.AnswerQuiz(1);
    house.CloseCard();
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(house.CardShowing());
}

TEST(HouseAdNetworkTest, AdsOutlivingTheirNetworkDoNothing) {
    std::unique_ptr<InterstitialAd> quiz;
    std::unique_ptr<game::BannerView> banner;
    {
        // The inner scope destroys the network first, while the ad and the banner live on. Their
        // calls, and the ad's destructor after them, must notice that it is gone instead of
        // reaching into it.
        HouseAdNetwork house;
        quiz = LoadQuiz(house, 0);
        banner = house.CreateBannerView("b", {}, game::AdPosition::Bottom);
    }
    EXPECT_FALSE(quiz->CanShowAd());
    quiz->Show();
    banner->LoadAd({});
    banner->Destroy();
    quiz.reset();
}

TEST(HouseAdNetworkTest, TheBannerSpansTheStripAlongTheBottom) {
    HouseAdNetwork house(HouseAdNetwork::Settings{.strip = {1080, 130}});
    // kFullWidth takes the width from the strip, whereas a width given in numbers is used as it
    // is. The height is the strip's in both cases.
    const game::AdSize size = house.AnchoredAdaptiveBannerSize(game::AdSize::kFullWidth);
    EXPECT_EQ(size.width, 1080);
    EXPECT_EQ(size.height, 130);
    const game::AdSize narrow = house.AnchoredAdaptiveBannerSize(400);
    EXPECT_EQ(narrow.width, 400) << "a width asked for is kept";
    EXPECT_EQ(narrow.height, 130);
}

// While the player's answer says no, nothing shows: the banner is held but off screen (no
// impression, no click), neither card can show, and a card on screen goes at the next tick.
// Once it says yes they are all there again, with nothing to reload.
TEST(HouseAdNetworkTest, NoCardShowsWhileThePlayerSaysNo) {
    HouseAdNetwork house(HouseAdNetwork::Settings{0, 0});
    bool allowed = false;
    // The network keeps the function, not its result, so flipping the flag later is enough to
    // change the answer.
    house.SetCardsAllowed([&allowed] { return allowed; });
    auto banner = house.CreateBannerView("banner", {}, game::AdPosition::Bottom);
    int impressions = 0;
    int clicks = 0;
    banner->OnAdImpressionRecorded = [&impressions] { ++impressions; };
    banner->OnAdClicked = [&clicks] { ++clicks; };
    banner->LoadAd({});
    // The ticks inside these two helpers also deliver the banner's load, so by the checks below it
    // has had its chance to show.
    auto quiz = LoadQuiz(house, 1);
    auto welcome = LoadWelcome(house, 1);
    // Loading still succeeds while the answer is no; what is held back is the showing.
    ASSERT_NE(quiz, nullptr);
    EXPECT_FALSE(house.BannerShowing());
    EXPECT_EQ(impressions, 0);
    house.ClickBanner();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(quiz->CanShowAd());
    EXPECT_FALSE(welcome->CanShowAd());
    quiz->Show();
    EXPECT_FALSE(house.CardShowing());

    allowed = true;
    // No tick is needed for the banner to return, unlike the card below, which leaves at the next
    // tick.
    EXPECT_TRUE(house.BannerShowing());
    auto next = LoadQuiz(house, 2);
    ASSERT_TRUE(next->CanShowAd());
    next->Show();
    ASSERT_TRUE(house.CardShowing());
    allowed = false;
    house.Tick(3);
    EXPECT_FALSE(house.CardShowing()) << "a card on screen goes once the answer says no";
}

}  // namespace
