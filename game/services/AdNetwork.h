#pragma once
// What the advertising component uses of an ad network, and no more: the privacy calls of its
// three mediation networks, initialising, the anchored banner's size, a banner view with its
// events, ad requests, interstitial and app-open loads, showing them, the app-state event, the
// main-thread queue and the ad inspector. The desktop serves the game's own lesson cards
// through it (HouseAdNetwork); a phone build would implement it over the phone's ad SDK.
//
// Loads, ad events and queued actions arrive on the main thread, during a later frame.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/AppState.h"
#include "engine/Event.h"
#include "game/services/AdTypes.h"

namespace game {

// A banner on screen. Loading raises loaded or failed to load.
class BannerView {
  public:
    virtual ~BannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Destroy() = 0;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdValue&)> OnAdPaid;
};

// An ad that covers the screen while it shows: an interstitial or an app-open ad.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;

    // Whether it may be shown now.
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
    std::function<void(const AdValue&)> OnAdPaid;
};

class InterstitialAd : public FullScreenAd {};
class AppOpenAd : public FullScreenAd {};

class AdNetwork {
  public:
    template <class Ad>
    using LoadCallback = std::function<void(std::unique_ptr<Ad> ad, std::optional<AdError> error)>;
    using InitCallback = std::function<void(const std::map<std::string, AdapterState>& adapters)>;

    virtual ~AdNetwork() = default;

    // The three mediation networks' privacy calls.
    virtual void FirstNetworkSetConsentValue(const std::string& name, bool value) = 0;
    virtual void SecondNetworkSetConsent(bool consent) = 0;
    virtual void SecondNetworkSetValue(const std::string& name, const std::string& value) = 0;
    virtual void ThirdNetworkSetGdprStatus(bool consent, const std::string& messageVersion) = 0;
    virtual void ThirdNetworkSetCcpaStatus(bool consent) = 0;

    // Calls back once with the state of each mediation adapter.
    virtual void Initialize(InitCallback done) = 0;
    // A banner size spanning the screen's width (AdSize::kFullWidth), for portrait.
    virtual AdSize AnchoredAdaptiveBannerSize(int width) = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    // Each calls back once, with an ad or an error.
    virtual void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                                    LoadCallback<InterstitialAd> done) = 0;
    virtual void LoadAppOpenAd(const std::string& unitId, const AdRequest& request,
                               LoadCallback<AppOpenAd> done) = 0;

    // Raised when the game goes to the background and when it comes back to the foreground.
    engine::Event<engine::AppState>& AppStateChanged() { return appStateChanged_; }
    // Runs `action` on the main thread during a following frame.
    virtual void RunOnMainThread(std::function<void()> action) = 0;
    // Calls back once: an error, or nothing when it opened.
    virtual void OpenAdInspector(std::function<void(std::optional<AdError>)> done) = 0;

  private:
    engine::Event<engine::AppState> appStateChanged_;
};

}  // namespace game
