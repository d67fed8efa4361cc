/*
 * Serves the game's ad interfaces with lesson cards made in the program itself: a banner strip, a
 * quiz as the interstitial and a welcome lesson as the app-open ad. Loads are queued and finish in
 * Tick, which also sets the clock used for caps, banner turns and closing times. The network draws
 * from one current banner and one current card, while the ad objects belong to the components.
 * Either side may go first: ads hold a life token of the network, and the network forgets an ad
 * when it is destroyed.
 */
#include "services/desktop/HouseAdNetwork.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

namespace game {

// ---- the ad objects handed to the component

class HouseAdNetwork::HouseBanner : public BannerView {
  public:
    // Keeps a plain pointer to the network together with a weak token of its life. The pointer is
    // used only while the token has not expired, so a banner may outlive the network.
    HouseBanner(HouseAdNetwork& network, std::string unitId)
        : network_(&network), life_(network.life_), unitId_(std::move(unitId)) {}
    ~HouseBanner() override { Destroy(); }

    void LoadAd(const AdRequest& /*request*/) override {
        if (HouseAdNetwork* network = live(); network != nullptr) {
            network->LoadBanner(*this);
        }
    }
    void Destroy() override {
        if (HouseAdNetwork* network = live(); network != nullptr) {
            network->ForgetBanner(*this);
        }
        // From here on live() gives null, so a later LoadAd does nothing, nor does the second
        // Destroy that the destructor makes after an explicit one.
        network_ = nullptr;
    }
    const std::string& unitId() const { return unitId_; }

  private:
    // The network, unless it has gone (the run is ending) or this banner was destroyed.
    HouseAdNetwork* live() const { return life_.expired() ? nullptr : network_; }

    HouseAdNetwork* network_;
    std::weak_ptr<char> life_;
    std::string unitId_;
};

// The shared core of both full-screen ads. It holds the one-show rule and the link to the network;
// the network holds the caps and the card on screen.
class HouseAdNetwork::HouseFullScreenAd {
  public:
    HouseFullScreenAd(HouseAdNetwork& network, FullScreenAd& self, CardKind kind)
        : network_(&network), life_(network.life_), self_(&self), kind_(kind) {}

    bool CanShow() const {
        const HouseAdNetwork* network = live();
        return network != nullptr && !shown_ && network->CanShow(*this);
    }
    void Show() {
        HouseAdNetwork* network = live();
        if (network == nullptr) {
            return;
        }
        if (!CanShow()) {
            // Copied first: the handler may destroy this ad.
            auto failed = self_->OnAdFullScreenContentFailed;
            if (failed) {
                failed(AdError{"the lesson card cannot be shown now"});
            }
            return;
        }
        // Set before the network raises its events, so a handler that asks CanShow of this ad is
        // already told no.
        shown_ = true;
        network->Show(*this);
    }
    void Destroy() {
        if (HouseAdNetwork* network = live(); network != nullptr) {
            network->ForgetAd(*this);
        }
        network_ = nullptr;
    }
    FullScreenAd& ad() const { return *self_; }
    CardKind kind() const { return kind_; }

  private:
    HouseAdNetwork* live() const { return life_.expired() ? nullptr : network_; }

    HouseAdNetwork* network_;
    std::weak_ptr<char> life_;
    // The ad that contains this core and so lives at least as long; the event handlers are read
    // from it.
    FullScreenAd* self_;
    CardKind kind_;
    bool shown_ = false;  // each ad shows once; the component loads the next
};

namespace {

// Joins an ad interface to the core that does the work. Base must be a FullScreenAd, since the
// core gets this object as one and merely stores its address while it is being built. Core is a
// parameter that the network's own load methods fill in.
template <class Base, HouseAdNetwork::CardKind Kind, class Core>
class HouseAd : public Base {
  public:
    explicit HouseAd(HouseAdNetwork& network) : core_(network, *this, Kind) {}
    // Tells the network to forget the ad while the core still exists, so no pointer to it stays
    // behind as the card's ad.
    ~HouseAd() override { core_.Destroy(); }
    bool CanShowAd() const override { return core_.CanShow(); }
    void Show() override { core_.Show(); }
    void Destroy() override { core_.Destroy(); }

  private:
    Core core_;
};

}  // namespace

// ---- the network

HouseAdNetwork::HouseAdNetwork(Settings settings, std::uint64_t seed)
    : settings_(settings), random_(seed) {}

// Ads still held by a component find the network gone and do nothing.
HouseAdNetwork::~HouseAdNetwork() = default;

namespace {
const char* Flag(bool value) {
    return value ? "true" : "false";
}
}  // namespace

// The components hand the values over at every scene start: only the latest calls are kept,
// so a long run's memory stays flat.
void HouseAdNetwork::RecordCall(std::string call) {
    if (privacy_.calls.size() >= Privacy::kKeptCalls) {
        privacy_.calls.erase(privacy_.calls.begin());
    }
    privacy_.calls.push_back(std::move(call));
}

void HouseAdNetwork::FirstNetworkSetConsentValue(const std::string& name, bool value) {
    // The latest value is kept by name, while the call list keeps the order, with entries such as
    // "first: name=true".
    privacy_.firstNetworkValues[name] = value;
    RecordCall("first: " + name + "=" + Flag(value));
}
void HouseAdNetwork::SecondNetworkSetConsent(bool consent) {
    privacy_.secondNetworkConsent = consent;
    RecordCall(std::string("second: consent=") + Flag(consent));
}
void HouseAdNetwork::SecondNetworkSetValue(const std::string& name, const std::string& value) {
    privacy_.secondNetworkValues[name] = value;
    RecordCall("second: " + name + "=" + value);
}
void HouseAdNetwork::ThirdNetworkSetGdprStatus(bool consent, const std::string& messageVersion) {
    privacy_.thirdNetworkGdpr = consent;
    privacy_.thirdNetworkMessageVersion = messageVersion;
    RecordCall(std::string("third: gdpr=") + Flag(consent) + " " + messageVersion);
}
void HouseAdNetwork::ThirdNetworkSetCcpaStatus(bool consent) {
    privacy_.thirdNetworkCcpa = consent;
    RecordCall(std::string("third: ccpa=") + Flag(consent));
}

void HouseAdNetwork::Initialize(InitCallback done) {
    Queue([done = std::move(done)] { done({{"HouseLessons", AdapterState::Ready}}); });
}

// The strip along the bottom edge, as wide as the canvas.
AdSize HouseAdNetwork::AnchoredAdaptiveBannerSize(int width) {
    // kFullWidth is a marker and not a width, so it is replaced by the strip's; another width is
    // handed back as given.
    return AdSize{width == AdSize::kFullWidth ? settings_.strip.width : width,
                  settings_.strip.height};
}

std::unique_ptr<BannerView> HouseAdNetwork::CreateBannerView(const std::string& unitId,
                                                             AdSize /*size*/,
                                                             AdPosition /*position*/) {
    // The requested size and position go unused, as the strip's measures come from the settings.
    return std::make_unique<HouseBanner>(*this, unitId);
}

void HouseAdNetwork::LoadBanner(HouseBanner& banner) {
    // There is one strip, so the last banner to ask for a load takes it. The one before is dropped
    // without an event.
    if (banner_ != nullptr && banner_ != &banner) {
        ForgetBanner(*banner_);
    }
    banner_ = &banner;
    bannerLoaded_ = false;
    // A banner made after this one was destroyed may sit at the same address: the load is
    // known by its number, not by the banner's place.
    const std::uint64_t load = ++bannerLoad_;
    // Say load 1 is queued and its banner destroyed, which raises the number to 2, and a new
    // banner asks for load 3. The first action then finds 3 and stops, even if both banners had
    // the same address.
    Queue([this, load] {
        if (banner_ == nullptr || load != bannerLoad_) {
            return;  // destroyed, or replaced, before it loaded
        }
        HouseBanner& wanted = *banner_;
        if (wanted.unitId().empty()) {
            // Given up before the handler runs, so the handler may destroy the banner or ask for a
            // new load.
            banner_ = nullptr;
            auto failed = wanted.OnBannerAdLoadFailed;
            if (failed) {
                failed(AdError{"no ad unit id is set for the banner"});
            }
            return;
        }
        bannerLoaded_ = true;
        // Copied before the call, because the handler may destroy the banner that holds it.
        auto loaded = wanted.OnBannerAdLoaded;
        if (loaded) {
            loaded();
        }
        // Tested again because the loaded handler may have destroyed the banner or started another
        // load.
        if (banner_ == nullptr || load != bannerLoad_ || !CardsAllowed()) {
            return;  // not on screen: nobody saw it
        }
        auto impression = banner_->OnAdImpressionRecorded;
        if (impression) {
            impression();
        }
    });
}

void HouseAdNetwork::ForgetBanner(HouseBanner& banner) {
    if (banner_ == &banner) {
        banner_ = nullptr;
        bannerLoaded_ = false;
        ++bannerLoad_;  // a load still queued for it finds nothing
    }
}

std::int32_t HouseAdNetwork::BannerLesson() const {
    // With turns of 30 seconds, second 95 falls in turn 3. The same turn number picks the sign due
    // for review and, when none is due, the place in the fixed list.
    const auto turns = static_cast<std::size_t>(std::floor(now_ / settings_.bannerTurnSeconds));
    if (review_.bannerLesson) {
        if (const auto due = review_.bannerLesson(turns)) {
            return *due;
        }
    }
    return NumeralLesson::kBannerValues[turns % NumeralLesson::kBannerValues.size()];
}

void HouseAdNetwork::ClickBanner() {
    if (!BannerShowing()) {
        return;
    }
    auto clicked = banner_->OnAdClicked;
    if (clicked) {
        clicked();
    }
}

void HouseAdNetwork::LoadInterstitialAd(const std::string& unitId, const AdRequest& /*request*/,
                                        LoadCallback<InterstitialAd> done) {
    Queue([this, unitId, done = std::move(done)] {
        if (unitId.empty()) {
            done(nullptr, AdError{"no ad unit id is set for the interstitial"});
            return;
        }
        using Quiz = HouseAd<InterstitialAd, CardKind::Quiz, HouseFullScreenAd>;
        // The callback receives ownership of the ad. It gets either an ad and no error or, for an
        // empty unit id, a null ad and an error.
        done(std::make_unique<Quiz>(*this), std::nullopt);
    });
}

void HouseAdNetwork::LoadAppOpenAd(const std::string& unitId, const AdRequest& /*request*/,
                                   LoadCallback<AppOpenAd> done) {
    Queue([this, unitId, done = std::move(done)] {
        if (unitId.empty()) {
            done(nullptr, AdError{"no ad unit id is set for the app-open card"});
            return;
        }
        using Welcome = HouseAd<AppOpenAd, CardKind::Welcome, HouseFullScreenAd>;
        done(std::make_unique<Welcome>(*this), std::nullopt);
    });
}

void HouseAdNetwork::RunOnMainThread(std::function<void()> action) {
    Queue(std::move(action));
}

void HouseAdNetwork::OpenAdInspector(std::function<void(std::optional<AdError>)> done) {
    Queue([done = std::move(done)] {
        done(AdError{"the desktop's lesson cards have no ad inspector"});
    });
}

// ---- showing

bool HouseAdNetwork::CanShow(const HouseFullScreenAd& ad) const {
    if (CardShowing() || !CardsAllowed()) {
        return false;
    }
    const bool quiz = ad.kind() == CardKind::Quiz;
    // Quiz and welcome cards have separate caps, counted from when the last of that kind was
    // shown. With a cap of 60 seconds, one shown at 100 allows the next from 160; the first of its
    // kind has no wait.
    const std::optional<double>& last = quiz ? lastQuizAt_ : lastWelcomeAt_;
    const double cap = quiz ? settings_.interstitialCapSeconds : settings_.appOpenCapSeconds;
    return !last.has_value() || now_ - *last >= cap;
}

void HouseAdNetwork::Show(HouseFullScreenAd& ad) {
    // Starts from a fresh card so that no answer or picked choice of the previous one carries
    // over.
    card_ = Card{};
    card_.kind = ad.kind();
    card_.shownAt = now_;
    if (ad.kind() == CardKind::Quiz) {
        card_.quiz =
            review_.makeQuiz ? review_.makeQuiz(random_) : NumeralLesson::MakeQuiz(random_);
        lastQuizAt_ = now_;
    } else {
        // Another lesson than the banner's, so coming back teaches something new.
        const auto& lessons = NumeralLesson::kBannerValues;
        const std::int32_t banner = BannerLesson();
        // Draws until the lesson differs, so the list needs a value other than the banner's. A
        // banner number from the review that is not in the list lets the first draw stand.
        do {
            card_.lesson = lessons[static_cast<std::size_t>(
                random_.Range(0, static_cast<int>(lessons.size())))];
        } while (card_.lesson == banner);
        lastWelcomeAt_ = now_;
    }
    cardAd_ = &ad;
    // The opened handler may destroy the ad. ForgetAd then clears cardAd_, and the impression
    // after it is raised on nobody.
    RaiseOnCardAd(&FullScreenAd::OnAdFullScreenContentOpened);
    RaiseOnCardAd(&FullScreenAd::OnAdImpressionRecorded);
}

// Raises one event on the current card's ad, if it still has one. The handler is copied out first,
// because it may destroy the ad it was stored in.
template <class Member, class... Args>
void HouseAdNetwork::RaiseOnCardAd(Member member, const Args&... args) {
    if (cardAd_ == nullptr) {
        return;
    }
    auto handler = cardAd_->ad().*member;
    if (handler) {
        handler(args...);
    }
}

void HouseAdNetwork::ForgetAd(HouseFullScreenAd& ad) {
    // The card stays on screen until the player closes it; it just tells nobody.
    if (cardAd_ == &ad) {
        cardAd_ = nullptr;
    }
}

void HouseAdNetwork::AnswerQuiz(int choice) {
    if (card_.kind != CardKind::Quiz || card_.answered >= 0 || choice < 0 || choice > 2) {
        return;
    }
    // Recorded before any callback, so a second answer coming from within one is refused. The time
    // starts the shorter or longer wait that CardCloses allows for reading the result.
    card_.answered = choice;
    card_.answeredAt = now_;
    if (review_.answered) {
        review_.answered(card_.quiz, choice);
    }
    RaiseOnCardAd(&FullScreenAd::OnAdClicked);
}

void HouseAdNetwork::PickQuiz(int step) {
    if (card_.kind != CardKind::Quiz || card_.answered >= 0) {
        return;
    }
    constexpr int kChoices = 3;
    // With nothing picked, a step forward has to land on the first choice and a step back on the
    // last, hence the start at -1 or 0.
    const int from = card_.picked < 0 ? (step > 0 ? -1 : 0) : card_.picked;
    // The remainder of a negative number is negative in C++, so the count is added once more: from
    // 0 a step of -1 gives -1, then 2. From 2 a step of 1 gives 0.
    card_.picked = ((from + step) % kChoices + kChoices) % kChoices;
}

void HouseAdNetwork::TapCard() {
    if (card_.kind == CardKind::Quiz && card_.answered < 0) {
        return;  // the question waits for an answer, or the close control
    }
    Close();
}

void HouseAdNetwork::CloseCard() {
    // Unlike a tap, this also closes a quiz that has no answer yet; the review is then told of no
    // answer.
    Close();
}

void HouseAdNetwork::Close() {
    if (!CardShowing()) {
        return;
    }
    card_ = Card{};
    RaiseOnCardAd(&FullScreenAd::OnAdFullScreenContentClosed);
    cardAd_ = nullptr;
}

void HouseAdNetwork::WindowStateChanged(engine::AppState state) {
    if (state == engine::AppState::Background) {
        wentAway_ = true;
    } else if (!wentAway_) {
        // A foreground state before the first background one, such as at startup, is not a return
        // to the game and is not passed on.
        return;
    }
    AppStateChanged().Raise(state);
}

void HouseAdNetwork::Tick(double now) {
    // Set before anything else, since the queued actions and the closing tests below all read it.
    now_ = now;
    ++ticks_;
    const std::uint64_t frame = Frame();
    // An item queued in frame 7 is held during frame 7 and runs from frame 8 on. Items that are
    // due keep the order they were queued in.
    std::vector<Queued> due;
    std::vector<Queued> later;
    for (Queued& item : queue_) {
        (item.frame < frame ? due : later).push_back(std::move(item));
    }
    // Put back before the actions run, so what they queue joins the new list and does not disturb
    // the loop over the due ones.
    queue_ = std::move(later);
    for (Queued& item : due) {
        item.action();  // what it queues waits for a later frame
    }
    // When cards stop being allowed, the open one goes at once, whatever time it had left, and its
    // ad still hears that it closed.
    if (CardShowing() && !CardsAllowed()) {
        Close();
        return;
    }
    if (CardShowing() && now_ >= CardCloses()) {
        Close();
    }
}

double HouseAdNetwork::CardCloses() const {
    switch (card_.kind) {
        case CardKind::None:
            break;
        case CardKind::Quiz:
            // An answer replaces the deadline. With limits of 30 seconds unanswered and 4
            // answered, a quiz shown at 100 would close at 130, but answered at 110 it closes at
            // 114.
            return card_.answered >= 0 ? card_.answeredAt + settings_.answerShownSeconds
                                       : card_.shownAt + settings_.unansweredSeconds;
        case CardKind::Welcome:
            return card_.shownAt + settings_.welcomeSeconds;
    }
    // With no card the time is infinite, so NextChange can take a minimum without a special case.
    return std::numeric_limits<double>::infinity();
}

// The earliest time at which the clock alone changes something here; queued work counts as due
// now.
double HouseAdNetwork::NextChange() const {
    if (!queue_.empty()) {
        return now_;
    }
    double due = CardCloses();
    if (BannerShowing()) {
        const double turn = settings_.bannerTurnSeconds;
        // The start of the next banner turn: with turns of 30 seconds, 95 gives 120, and so does
        // exactly 90, because the turn that has just begun is not counted.
        due = std::min(due, (std::floor(now_ / turn) + 1) * turn);
    }
    return due;
}

}  // namespace game
