#pragma once
// The desktop's ad network. Its inventory is the game's own numeral lessons: a banner strip
// with one lesson line, a one-tap quiz card for an interstitial and a "welcome back" lesson
// card for an app-open ad. Nothing leaves the machine and it never pays.
//
// It keeps the contracts of a phone's network: loads complete on a later frame (Tick hands
// out, once a frame, what was queued before it), an empty unit id fails to load, and "can
// show" is false inside the frequency caps. It is made once per run and outlives every scene:
// it holds what is on screen, and a presenter in each scene draws it and hands back the taps.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/services/AdNetwork.h"
#include "game/services/AdUnitIds.h"
#include "game/services/LessonCards.h"
#include "game/services/NumeralLesson.h"

namespace game {

class HouseAdNetwork : public AdNetwork, public LessonCards {
  public:
    struct Settings {
        double interstitialCapSeconds = AdUnitIds::interstitialCapSeconds;  // one quiz card
        double appOpenCapSeconds = AdUnitIds::appOpenCapSeconds;            // one welcome card
        double bannerTurnSeconds = 20;  // the banner's lesson changes this often
        double answerShownSeconds = 4;  // the reading stays this long after an answer
        double unansweredSeconds = 20;  // a quiz nobody answers goes away after this
        double welcomeSeconds = 5;      // the welcome card goes away after this
        // The banner's strip along the bottom edge, as the game lays it out (set by the app).
        AdSize strip{};
    };
    // What the components handed over for privacy, kept so that tests can read it. Nothing is
    // tracked either way; whether cards show at all is the player's answer (SetCardsAllowed).
    struct Privacy {
        std::map<std::string, bool> firstNetworkValues;
        std::optional<bool> secondNetworkConsent;
        std::map<std::string, std::string> secondNetworkValues;
        std::optional<bool> thirdNetworkGdpr;
        std::string thirdNetworkMessageVersion;
        std::optional<bool> thirdNetworkCcpa;
        // "network: name=value", in the order made: the latest kKeptCalls of them.
        static constexpr std::size_t kKeptCalls = 64;
        std::vector<std::string> calls;
    };
    explicit HouseAdNetwork(Settings settings, std::uint64_t seed = 1);
    HouseAdNetwork() : HouseAdNetwork(Settings{}) {}
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    // AdNetwork.
    void FirstNetworkSetConsentValue(const std::string& name, bool value) override;
    void SecondNetworkSetConsent(bool consent) override;
    void SecondNetworkSetValue(const std::string& name, const std::string& value) override;
    void ThirdNetworkSetGdprStatus(bool consent, const std::string& messageVersion) override;
    void ThirdNetworkSetCcpaStatus(bool consent) override;
    void Initialize(InitCallback done) override;
    AdSize AnchoredAdaptiveBannerSize(int width) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position) override;
    void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                            LoadCallback<InterstitialAd> done) override;
    void LoadAppOpenAd(const std::string& unitId, const AdRequest& request,
                       LoadCallback<AppOpenAd> done) override;
    void RunOnMainThread(std::function<void()> action) override;
    void OpenAdInspector(std::function<void(std::optional<AdError>)> done) override;

    // The window's focus: raises the app state, except a first focus before the window ever
    // lost it (the window opening is not a return to the game).
    void WindowStateChanged(engine::AppState state) override;

    // Whether the player's consent answer lets the cards show, asked whenever one would show
    // and every frame while one does: while it says no, no banner, quiz or welcome card shows
    // (one on screen goes), and they come back once it says yes. Without one they show.
    void SetCardsAllowed(std::function<bool()> allowed) { cardsAllowed_ = std::move(allowed); }
    bool CardsAllowed() const { return !cardsAllowed_ || cardsAllowed_(); }

    // The reading review: makes each quiz, hears each answer, and may pick the banner's number
    // for a turn of it (none: the usual lessons). Without it, quizzes ask any number.
    struct Review {
        std::function<NumeralLesson::Quiz(engine::Random&)> makeQuiz;
        std::function<void(const NumeralLesson::Quiz&, int choice)> answered;
        std::function<std::optional<std::int32_t>(std::size_t turn)> bannerLesson;
    };
    void SetReview(Review review) { review_ = std::move(review); }

    // The engine's frame count. Without one, each Tick counts as a frame.
    void SetFrameSource(std::function<std::uint64_t()> frame) { frameSource_ = std::move(frame); }
    // Once a frame, on the main thread, with the real clock: hands out what was queued in an
    // earlier frame, then closes a card whose time is over.
    void Tick(double now) override;
    double now() const override { return now_; }
    // The real time of the next change a Tick would make: at once while something is queued,
    // else the card's closing time or the banner's next lesson (infinity: none).
    double NextChange() const override;

    // What is on screen.
    const Card& card() const override { return card_; }
    bool BannerShowing() const override {
        return banner_ != nullptr && bannerLoaded_ && CardsAllowed();
    }
    std::int32_t BannerLesson() const override;
    const Privacy& privacy() const { return privacy_; }
    const Settings& settings() const { return settings_; }

    // The player's taps (LessonCards).
    void AnswerQuiz(int choice) override;
    void PickQuiz(int step) override;
    void TapCard() override;
    void CloseCard() override;
    void ClickBanner() override;
    void NoteCardKeys(std::uint64_t frame) override { cardKeysFrame_ = frame; }
    bool CardTookKeysIn(std::uint64_t frame) const override { return cardKeysFrame_ == frame; }

  private:
    class HouseBanner;
    class HouseFullScreenAd;
    friend class HouseBanner;
    friend class HouseFullScreenAd;

    void RecordCall(std::string call);
    void Queue(std::function<void()> action) { queue_.push_back({Frame(), std::move(action)}); }
    std::uint64_t Frame() const { return frameSource_ ? frameSource_() : ticks_; }
    void LoadBanner(HouseBanner& banner);
    void ForgetBanner(HouseBanner& banner);
    void ForgetAd(HouseFullScreenAd& ad);
    bool CanShow(const HouseFullScreenAd& ad) const;
    double CardCloses() const;  // infinity while no card shows
    void Show(HouseFullScreenAd& ad);
    void Close();
    // Calls the handler of the ad on screen, if that ad is still alive. The handler is copied
    // first: it may destroy the ad it belongs to.
    template <class Member, class... Args>
    void RaiseOnCardAd(Member member, const Args&... args);

    std::shared_ptr<char> life_ = std::make_shared<char>(0);  // watched by the ads it made
    Settings settings_;
    engine::Random random_;
    Privacy privacy_;
    struct Queued {
        std::uint64_t frame;  // queued during this frame: handed out in a later one
        std::function<void()> action;
    };
    std::vector<Queued> queue_;
    std::function<std::uint64_t()> frameSource_;
    std::function<bool()> cardsAllowed_;
    Review review_;
    std::uint64_t ticks_ = 0;
    double now_ = 0;
    HouseBanner* banner_ = nullptr;  // the banner on screen, if any
    bool bannerLoaded_ = false;
    std::uint64_t bannerLoad_ = 0;  // the number of the banner's latest load
    Card card_;
    HouseFullScreenAd* cardAd_ = nullptr;  // whose card shows; none once it is destroyed
    std::optional<double> lastQuizAt_;
    std::optional<double> lastWelcomeAt_;
    std::uint64_t cardKeysFrame_ = ~std::uint64_t{0};
    bool wentAway_ = false;  // the window has been in the background at least once
};

}  // namespace game
