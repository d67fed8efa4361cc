#include "app/DesktopServices.h"

#include <utility>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "game/services/LocalGameServices.h"
#include "game/services/PlayGameService.h"

namespace app {

DesktopServices::DesktopServices(const Options& /*options*/, std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)) {}

DesktopServices::~DesktopServices() {
    // The components' shared references must not outlive what they point at.
    game::PlayGameService::Activate = nullptr;
    game::PlayGameService::platform = nullptr;
}

void DesktopServices::Install(engine::Engine& engine) {
    InstallGameServices(engine);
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

}  // namespace app
