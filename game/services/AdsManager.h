#pragma once
// Drives the ad network: when it starts it hands the player's privacy answer to the three
// mediation networks, initialises the network, loads a banner along the bottom edge, an
// interstitial that the screens ask for at set moments and an app-open ad shown when the game
// comes back to the foreground. Every ad event is written to the log as a status line, twice:
// at once and again from the main-thread queue.
//
// It owns its three ads. When it is destroyed (every scene reload) it stops listening to the
// app state and destroys its banner and held ads; a load, event or queued action that arrives
// after that finds nothing and does nothing.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/AppState.h"
#include "engine/Component.h"
#include "game/services/AdNetwork.h"
#include "game/services/ConsentService.h"

namespace game {

class AdsManager : public engine::Component {
  public:
    using Clock = std::chrono::system_clock;

    // Set to 1 by the consent form once the player agreed.
    static constexpr const char* kConsentAgreedKey = ConsentService::kAgreedKey;

    const std::chrono::hours APPOPEN_TIMEOUT{4};
    Clock::time_point appOpenExpireTime = Clock::time_point::min();
    std::unique_ptr<AppOpenAd> appOpenAd;
    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<InterstitialAd> interstitialAd;
    // Set by the scene from the build's settings.
    std::string androidBannerUnitId;
    std::string androidInterstitialUnitId;
    std::string androidAppOpenUnitId;
    // The phone's local clock, when a test sets its own; else the wall clock the app installed
    // on the engine (WallClock).
    std::function<Clock::time_point()> localNow;

    const std::string& BannerAdUnitId() const { return androidBannerUnitId; }
    const std::string& InterstitialAdUnitId() const { return androidInterstitialUnitId; }
    const std::string& AppOpenAdUnitId() const { return androidAppOpenUnitId; }

    void RequestBannerAd();
    void DestroyBannerAd();
    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    void RequestAndLoadAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpenAd();
    void DestroyAppOpenAd();
    void OnAppStateChanged(engine::AppState state);
    void OpenAdInspector();
    void PrintStatus(const std::string& message);
    static AdRequest CreateAdRequest();
    static AdRequest CreateBannerAdRequest();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    // The network the app installed on the engine for the whole run (AdNetwork); none: the
    // scene leaves the component out.
    AdNetwork* network() const;
    // localNow, else the installed wall clock; with neither the time stands still (an app-open
    // ad then never expires).
    Clock::time_point Now() const;
    void HandPrivacyValues();
    void ListenToBanner();
    void OnInterstitialLoaded(std::unique_ptr<InterstitialAd> ad, std::optional<AdError> error);
    void OnAppOpenLoaded(std::unique_ptr<AppOpenAd> ad, std::optional<AdError> error);
    // Writes the status lines of a full-screen ad's six events; closing it and failing to
    // show it call `reload` after their line.
    void ListenToFullScreenAd(FullScreenAd& ad, const char* opened, const char* closed,
                              const char* impression, const char* clicked, const char* failedToShow,
                              const char* paid, void (AdsManager::*reload)());
    // A handler that calls `act` on this component while it is alive, and does nothing after.
    std::function<void()> WhileAlive(std::function<void(AdsManager&)> act);

    bool listening_ = false;
};

// "{sentence} (currency: {code}, value: {value}", with no closing parenthesis.
std::string PaidLine(const std::string& sentence, const AdValue& value);

}  // namespace game
