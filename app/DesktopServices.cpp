#include "app/DesktopServices.h"

#include <cassert>
#include <random>
#include <utility>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "game/screens/AdCardPresenter.h"
#include "game/screens/ConsentFormPresenter.h"
#include "game/services/AdUnitIds.h"
#include "game/services/AdsManager.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/LocalConsentService.h"
#include "game/services/LocalGameServices.h"
#include "game/services/PlayGameService.h"
#include "game/services/UMPManager.h"

namespace app {

DesktopServices::DesktopServices(const Options& options, std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)),
      consentRegion_(options.consentRegion),
      noAds_(options.noAds),
      adsSeed_(options.seedGiven ? options.seed ^ 0xAD5EEDull
                                 : static_cast<std::uint64_t>(std::random_device{}())) {}

DesktopServices::~DesktopServices() {
    // The components' shared references must not outlive what they point at.
    game::PlayGameService::Activate = nullptr;
    game::PlayGameService::platform = nullptr;
    game::UMPManager::service = nullptr;
    game::ConsentFormPresenter::service = nullptr;
    game::AdsManager::network = nullptr;
    game::AdCardPresenter::house = nullptr;
}

void DesktopServices::Install(engine::Engine& engine) {
    InstallGameServices(engine);
    InstallConsent(engine);
    InstallAds(engine);
}

// The local platform is made on the first sign-in and kept for the rest of the run.
void DesktopServices::InstallGameServices(engine::Engine& engine) {
    game::PlayGameService::platform = nullptr;
    game::PlayGameService::Activate = [this, &log = engine.log()] {
        gameServices_ = std::make_unique<game::LocalGameServices>(log);
        if (dataDir_.empty()) {
            gameServices_->OpenInMemory();  // no data folder: this run saves nothing
        } else {
            gameServices_->Open(dataDir_ / game::LocalGameServices::kFileName);
        }
        return static_cast<game::GameServicesPlatform*>(gameServices_.get());
    };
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
    game::UMPManager::service = consent_.get();
    game::ConsentFormPresenter::service = consent_.get();
}

// One network for the whole run, so a card on screen survives the scene reloads.
void DesktopServices::InstallAds(engine::Engine& engine) {
    game::AdsManager::network = nullptr;
    game::AdCardPresenter::house = nullptr;
    if (noAds_ || !game::AdUnitIds::enabled) {
        return;
    }
    // Its own random source, so the quiz never shifts the tiles a seed gives.
    ads_ = std::make_unique<game::HouseAdNetwork>(game::HouseAdNetwork::Settings{}, adsSeed_);
    ads_->SetFrameSource([&time = engine.time()] { return time.frameCount; });
    game::AdsManager::network = ads_.get();
    game::AdCardPresenter::house = ads_.get();
}

}  // namespace app
