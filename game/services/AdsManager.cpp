/*
 * Keeps a banner, an interstitial and an app-open ad requested, held and replaced through the
 * installed ad network. A request first drops the ad it replaces; for the two full-screen kinds
 * the load callback then stores the new ad and attaches its handlers, and closing it or failing to
 * show it starts the next request. Callbacks hold an engine::Ref to the component rather than a
 * bare pointer, because the network can answer after a scene reload. The request methods need an
 * installed network, which Start checks before it calls them.
 */
#include "game/services/AdsManager.h"

#include <cassert>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Ref.h"
#include "game/services/WallClock.h"

namespace game {

// Looked up anew at every call and null when none is installed, so each caller checks or asserts
// before using it.
AdNetwork* AdsManager::network() const {
    return engine().services().Find<AdNetwork>();
}

AdsManager::Clock::time_point AdsManager::Now() const {
    if (localNow) {
        return localNow();
    }
    const WallClock* clock = engine().services().Find<WallClock>();
    // The fallback is the clock's epoch. An expiry computed from it lies four hours later, so the
    // availability test keeps passing.
    return clock != nullptr ? clock->Now() : Clock::time_point{};
}

// The amount is written as it comes, in millionths: 2500 with the code USD is logged as 2500, not
// as 0.0025.
std::string PaidLine(const std::string& sentence, const AdValue& value) {
    return sentence + " (currency: " + value.CurrencyCode +
           ", value: " + std::to_string(value.Value);
}

// The check happens when the handler runs, not when it is made, so a handler may outlive the
// component. It fits only events without arguments; those that carry an error or a value repeat
// the same check by hand.
std::function<void()> AdsManager::WhileAlive(std::function<void(AdsManager&)> act) {
    engine::Ref<AdsManager> self(this);
    return [self, act = std::move(act)] {
        if (AdsManager* live = self.get(); live != nullptr) {
            act(*live);
        }
    };
}

void AdsManager::Start() {
    if (network() == nullptr) {
        engine().log().Error("Advertising: no ad network is installed; no ads this run");
        return;
    }
    // The privacy answer goes out before Initialize and before the first request, so no ad is
    // asked for ahead of it.
    HandPrivacyValues();
    network()->Initialize([](const std::map<std::string, AdapterState>& adapters) {
        // Nothing waits for the adapters, ready or not.
        for ([[maybe_unused]] const auto& [name, state] : adapters) {
        }
    });
    RequestBannerAd();
    RequestAndLoadInterstitialAd();
    RequestAndLoadAppOpenAd();
    network()->AppStateChanged().Subscribe<&AdsManager::OnAppStateChanged>(this);
    // Tells OnDestroy that there is a subscription to undo; a Start that returned early leaves it
    // false.
    listening_ = true;
}

// The same calls as a phone's build makes, carrying what the player answered on the consent
// form: consented only once they agreed, and "do not sell" until then.
void AdsManager::HandPrivacyValues() {
    // A missing answer reads as 0 and counts as not agreed.
    const bool agreed = engine().prefs().GetInt(kConsentAgreedKey, 0) == 1;
    network()->FirstNetworkSetConsentValue("gdpr.consent", agreed);
    network()->FirstNetworkSetConsentValue("privacy.consent", agreed);
    network()->SecondNetworkSetConsent(agreed);
    // Runs opposite to the other values and is text: a player who agreed sends "false", anyone
    // else "true".
    network()->SecondNetworkSetValue("do_not_sell", agreed ? "false" : "true");
    network()->ThirdNetworkSetGdprStatus(agreed, "v1.0.0");
    network()->ThirdNetworkSetCcpaStatus(agreed);
}

void AdsManager::OnDestroy() {
    if (network() != nullptr && listening_) {
        network()->AppStateChanged().Unsubscribe<&AdsManager::OnAppStateChanged>(this);
        listening_ = false;
    }
    // Each of the three does nothing for an empty slot, so this also works when nothing was ever
    // loaded.
    DestroyBannerAd();
    DestroyInterstitialAd();
    DestroyAppOpenAd();
}

AdRequest AdsManager::CreateAdRequest() {
    return AdRequest{};
}

AdRequest AdsManager::CreateBannerAdRequest() {
    AdRequest request = CreateAdRequest();
    // Only the banner's request carries this extra; the full-screen loads send the plain request.
    request.Extras["collapsible"] = "bottom";
    return request;
}

void AdsManager::PrintStatus(const std::string& message) {
    engine::Log& log = engine().log();
    log.Info(message);
    // Without a network there is no queue, and the line is written just once.
    if (network() == nullptr) {
        return;
    }
    // The second writing goes to the engine's log, which outlives this component and its
    // scene: a line written just before a reload still gets it. The network runs its queue
    // only from a frame of the engine, so the log is there when it does.
    network()->RunOnMainThread([&log, message] { log.Info(message); });
}

// ---- banner

void AdsManager::RequestBannerAd() {
    assert(network() != nullptr && "ads are requested only with a network");
    DestroyBannerAd();
    const AdSize size = network()->AnchoredAdaptiveBannerSize(AdSize::kFullWidth);
    bannerView = network()->CreateBannerView(androidBannerUnitId, size, AdPosition::Bottom);
    // The handlers go on before LoadAd, so the loaded or failed event finds them in place.
    ListenToBanner();
    bannerView->LoadAd(CreateBannerAdRequest());
}

void AdsManager::ListenToBanner() {
    BannerView& banner = *bannerView;
    // The handler keeps the pointer, not a copy of the text, so `line` must be a string literal or
    // live as long.
    auto say = [this](const char* line) {
        return WhileAlive([line](AdsManager& live) { live.PrintStatus(line); });
    };
    engine::Ref<AdsManager> self(this);
    banner.OnBannerAdLoaded = say("Banner ad loaded.");
    // A failed load is only logged; no new banner is requested from here.
    banner.OnBannerAdLoadFailed = [self](const AdError& error) {
        if (AdsManager* live = self.get(); live != nullptr) {
            live->PrintStatus("Banner ad failed to load with error: " + error.GetMessage());
        }
    };
    banner.OnAdImpressionRecorded = say("Banner ad recorded an impression.");
    banner.OnAdClicked = say("Banner ad recorded a click.");
    banner.OnAdFullScreenContentOpened = say("Banner ad opening.");
    banner.OnAdFullScreenContentClosed = say("Banner ad closed.");
    banner.OnAdPaid = [self](const AdValue& value) {
        if (AdsManager* live = self.get(); live != nullptr) {
            live->PrintStatus(PaidLine("Banner ad received a paid event.", value));
        }
    };
}

void AdsManager::DestroyBannerAd() {
    if (bannerView == nullptr) {
        return;
    }
    bannerView->Destroy();
    bannerView.reset();
}

// ---- interstitial

void AdsManager::RequestAndLoadInterstitialAd() {
    assert(network() != nullptr && "ads are requested only with a network");
    // The slot is empty from here until the load succeeds, so ShowInterstitialAd reports "not
    // ready" meanwhile.
    DestroyInterstitialAd();
    engine::Ref<AdsManager> self(this);
    network()->LoadInterstitialAd(
        androidInterstitialUnitId, CreateAdRequest(),
        [self](std::unique_ptr<InterstitialAd> ad, std::optional<AdError> error) {
            if (AdsManager* live = self.get(); live != nullptr) {
                live->OnInterstitialLoaded(std::move(ad), std::move(error));
            }
        });
}

void AdsManager::OnInterstitialLoaded(std::unique_ptr<InterstitialAd> ad,
                                      std::optional<AdError> error) {
    // Both failure paths leave the slot empty and ask for nothing more; the next try needs another
    // call to RequestAndLoadInterstitialAd.
    if (error.has_value()) {
        PrintStatus("Interstitial ad failed to load with error: " + error->GetMessage());
        return;
    }
    if (ad == nullptr) {
        PrintStatus("Interstitial ad failed to load.");
        return;
    }
    PrintStatus("Interstitial ad loaded.");
    // Stored first, so the handlers are attached to the object the component now owns.
    interstitialAd = std::move(ad);
    ListenToFullScreenAd(
        *interstitialAd, "Interstitial ad opening.", "Interstitial ad closed.",
        "Interstitial ad recorded an impression.", "Interstitial ad recorded a click.",
        "Interstitial ad failed to show with error: ", "Interstitial ad received a paid event.",
        &AdsManager::RequestAndLoadInterstitialAd);
}

void AdsManager::ShowInterstitialAd() {
    if (interstitialAd != nullptr && interstitialAd->CanShowAd()) {
        // The ad stays in its slot while it shows; its closed or failed event brings the
        // replacement.
        interstitialAd->Show();
        return;
    }
    PrintStatus("Interstitial ad is not ready yet.");
}

void AdsManager::DestroyInterstitialAd() {
    if (interstitialAd == nullptr) {
        return;
    }
    interstitialAd->Destroy();
    interstitialAd.reset();
}

// ---- app-open ad

void AdsManager::RequestAndLoadAppOpenAd() {
    assert(network() != nullptr && "ads are requested only with a network");
    DestroyAppOpenAd();
    engine::Ref<AdsManager> self(this);
    network()->LoadAppOpenAd(androidAppOpenUnitId, CreateAdRequest(),
                             [self](std::unique_ptr<AppOpenAd> ad, std::optional<AdError> error) {
                                 if (AdsManager* live = self.get(); live != nullptr) {
                                     live->OnAppOpenLoaded(std::move(ad), std::move(error));
                                 }
                             });
}

void AdsManager::OnAppOpenLoaded(std::unique_ptr<AppOpenAd> ad, std::optional<AdError> error) {
    if (error.has_value()) {
        PrintStatus("App open ad failed to load with error: " + error->GetMessage());
        return;
    }
    if (ad == nullptr) {
        PrintStatus("App open ad failed to load.");
        return;
    }
    PrintStatus("App Open ad loaded. Please background the app and return.");
    appOpenAd = std::move(ad);
    // Counted from the arrival of the ad, not from the request: one loaded at 10:00 can be shown
    // until just before 14:00, and at 14:00 exactly no longer.
    appOpenExpireTime = Now() + APPOPEN_TIMEOUT;
    ListenToFullScreenAd(
        *appOpenAd, "App open ad opened.", "App open ad closed.",
        "App open ad recorded an impression.", "App open ad recorded a click.",
        "App open ad failed to show with error: ", "App open ad received a paid event.",
        &AdsManager::RequestAndLoadAppOpenAd);
}

bool AdsManager::IsAppOpenAdAvailable() const {
    return appOpenAd != nullptr && appOpenAd->CanShowAd() && Now() < appOpenExpireTime;
}

// An expired ad stays held and unshown, and nothing new is asked for.
void AdsManager::ShowAppOpenAd() {
    // Returns without a status line, unlike the interstitial: coming back to the game with no ad
    // ready is ordinary.
    if (!IsAppOpenAdAvailable()) {
        return;
    }
    appOpenAd->Show();
}

void AdsManager::DestroyAppOpenAd() {
    if (appOpenAd == nullptr) {
        return;
    }
    appOpenAd->Destroy();
    appOpenAd.reset();
}

void AdsManager::OnAppStateChanged(engine::AppState state) {
    assert(network() != nullptr && "only a network raises the app state");
    // Showing waits for the main-thread queue, and the component may be gone by then, hence
    // WhileAlive. Going to the background queues an action too, but it does nothing.
    network()->RunOnMainThread(WhileAlive([state](AdsManager& live) {
        if (state == engine::AppState::Foreground) {
            live.ShowAppOpenAd();
        }
    }));
}

// ---- both full-screen formats

void AdsManager::ListenToFullScreenAd(FullScreenAd& ad, const char* opened, const char* closed,
                                      const char* impression, const char* clicked,
                                      const char* failedToShow, const char* paid,
                                      void (AdsManager::*reload)()) {
    // As with the banner, only the pointers are kept, so the texts passed in must outlive the ad.
    auto say = [this](const char* line) {
        return WhileAlive([line](AdsManager& live) { live.PrintStatus(line); });
    };
    engine::Ref<AdsManager> self(this);
    ad.OnAdFullScreenContentOpened = say(opened);
    // `reload` is a member pointer so that both kinds share this code: the line is logged, then
    // the matching request drops the closed ad and loads another.
    ad.OnAdFullScreenContentClosed = WhileAlive([closed, reload](AdsManager& live) {
        live.PrintStatus(closed);
        (live.*reload)();
    });
    ad.OnAdImpressionRecorded = say(impression);
    ad.OnAdClicked = say(clicked);
    // The message is appended directly, so `failedToShow` has to end in its own separator: "error:
    // " and "timeout" give "error: timeout".
    ad.OnAdFullScreenContentFailed = [self, failedToShow, reload](const AdError& error) {
        if (AdsManager* live = self.get(); live != nullptr) {
            live->PrintStatus(failedToShow + error.GetMessage());
            (live->*reload)();
        }
    };
    ad.OnAdPaid = [self, paid](const AdValue& value) {
        if (AdsManager* live = self.get(); live != nullptr) {
            live->PrintStatus(PaidLine(paid, value));
        }
    };
}

void AdsManager::OpenAdInspector() {
    // Logged before the network check, so the attempt shows in the log even when there is no
    // network to open it.
    PrintStatus("Opening Ad inspector.");
    if (network() == nullptr) {
        return;
    }
    engine::Ref<AdsManager> self(this);
    network()->OpenAdInspector([self](std::optional<AdError> error) {
        AdsManager* live = self.get();
        if (live == nullptr) {
            return;
        }
        if (error.has_value()) {
            // ToString adds its own prefix, so a "timeout" reads "Ad inspector failed to open with
            // error: AdError: timeout".
            live->PrintStatus("Ad inspector failed to open with error: " + error->ToString());
            return;
        }
        live->PrintStatus("Ad inspector opened successfully.");
    });
}

}  // namespace game
