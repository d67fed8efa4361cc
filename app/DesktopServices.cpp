#include "app/DesktopServices.h"

#include <cassert>
#include <random>
#include <utility>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "game/scene/GameScene.h"
#include "game/services/AdUnitIds.h"
#include "game/services/PlayGameService.h"
#include "game/services/ReadingReview.h"
#include "services/desktop/HouseAdNetwork.h"
#include "services/desktop/LocalConsentService.h"
#include "services/desktop/LocalGameServices.h"
#include "services/desktop/StoredReadingProgress.h"
#include "services/desktop/SystemWallClock.h"

namespace app {

DesktopServices::DesktopServices(const Options& options, std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)),
      consentRegion_(options.consentRegion),
      noAds_(options.noAds),
      adsSeed_(options.seedGiven ? options.seed ^ 0xAD5EEDull
                                 : static_cast<std::uint64_t>(std::random_device{}())) {}

DesktopServices::~DesktopServices() {
    if (installedOn_ != nullptr) {
        Uninstall(*installedOn_);
    }
}

void DesktopServices::Install(engine::Engine& engine) {
    installedOn_ = &engine;
    clock_ = std::make_unique<game::SystemWallClock>();
    engine.services().Set<game::WallClock>(clock_.get());
    InstallGameServices(engine);
    InstallConsent(engine);
    InstallReading(engine);
    InstallAds(engine);
}

// The local platform is opened at once, so that a sign-in kept from an earlier start is there
// from the first frame: the platform is then already the current one, as a phone's platform
// that remembers its player. Otherwise the first sign-in activates it.
void DesktopServices::InstallGameServices(engine::Engine& engine) {
    gameServices_ = std::make_unique<game::LocalGameServices>(engine.log());
    if (dataDir_.empty()) {
        gameServices_->OpenInMemory();  // no data folder: this run saves nothing
    } else {
        gameServices_->Open(dataDir_ / game::LocalGameServices::kFileName);
    }
    if (gameServices_->IsAuthenticated()) {
        engine.services().Set<game::GameServicesPlatform>(gameServices_.get());
    }
    engine.services().Set<game::GameServicesScreens>(gameServices_.get());
    activation_.make = [this] {
        return static_cast<game::GameServicesPlatform*>(gameServices_.get());
    };
    engine.services().Set(&activation_);
}

// The reading progress lives in the game-services file, in tables of its own.
void DesktopServices::InstallReading(engine::Engine& engine) {
    reading_ = std::make_unique<game::StoredReadingProgress>(engine.log());
    assert(gameServices_ != nullptr && "the game services are installed before the reading");
    reading_->Open(*gameServices_);  // the same connection and retries as the scores
    review_ = std::make_unique<game::ReadingReview>(*reading_);
    engine.services().Set<game::ReadingProgress>(reading_.get());
}

// The components' references must not outlive what they point at: a scene destroyed after
// this finds no services.
void DesktopServices::Uninstall(engine::Engine& engine) {
    engine::Services& services = engine.services();
    services.Set<game::PlayGameService::Activation>(nullptr);
    services.Set<game::GameServicesPlatform>(nullptr);
    services.Set<game::GameServicesScreens>(nullptr);
    services.Set<game::ConsentService>(nullptr);
    services.Set<game::ConsentScreen>(nullptr);
    services.Set<game::ReadingProgress>(nullptr);
    services.Set<game::AdNetwork>(nullptr);
    services.Set<game::LessonCards>(nullptr);
    services.Set<game::WallClock>(nullptr);
    installedOn_ = nullptr;
}

bool DesktopServices::FinishWrites() {
    return gameServices_ == nullptr || gameServices_->FinishWrites();
}

// The consent service keeps the player's answer in the preferences; the region comes from the
// command line or the build.
void DesktopServices::InstallConsent(engine::Engine& engine) {
    using Service = game::LocalConsentService;
    const std::optional<Service::Region> chosen =
        consentRegion_ ? Service::ParseRegion(*consentRegion_) : std::nullopt;
    assert((!consentRegion_ || chosen) && "the command line lets only eea or other through");
    const Service::Region region = chosen.value_or(Service::BuildRegion());
    consent_ = std::make_unique<game::LocalConsentService>(engine.prefs(), engine.log(), region);
    engine.services().Set<game::ConsentService>(consent_.get());
    engine.services().Set<game::ConsentScreen>(consent_.get());
}

// One network for the whole run, so a card on screen survives the scene reloads.
void DesktopServices::InstallAds(engine::Engine& engine) {
    engine.services().Set<game::AdNetwork>(nullptr);
    engine.services().Set<game::LessonCards>(nullptr);
    if (noAds_ || !game::AdUnitIds::enabled) {
        return;
    }
    // Its own random source, so the quiz never shifts the tiles a seed gives.
    game::HouseAdNetwork::Settings settings;
    settings.strip = {static_cast<int>(game::BoardLayout::kCanvasWidth),
                      static_cast<int>(game::BoardLayout::kBannerHeight)};
    ads_ = std::make_unique<game::HouseAdNetwork>(settings, adsSeed_);
    ads_->SetFrameSource([&time = engine.time()] { return time.frameCount; });
    // "Don't agree" on the consent form keeps every card away, until the player agrees in the
    // settings' privacy choices.
    assert(consent_ != nullptr && "the consent service is installed before the cards");
    ads_->SetCardsAllowed([consent = consent_.get()] { return !consent->Declined(); });
    game::ReadingReview& review = *review_;
    ads_->SetReview({
        .makeQuiz = [&review](engine::Random& random) { return review.MakeQuiz(random); },
        .answered = [&review](const game::NumeralLesson::Quiz& quiz,
                              int choice) { review.Answered(quiz, choice); },
        .bannerLesson = [&review](std::size_t turn) { return review.BannerLesson(turn); },
    });
    engine.services().Set<game::AdNetwork>(ads_.get());
    engine.services().Set<game::LessonCards>(ads_.get());
}

}  // namespace app
