#pragma once
// The desktop's stand-ins for the phone's services, made for one run of the game and shared
// by every scene of it: the local game-services platform (opened at once, signed in when a
// sign-in was kept) and the
// consent service (its form, when it shows, stays through scene reloads) and the lesson-card ad
// network.
// The window and the headless runs both install them before the first scene loads.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/services/PlayGameService.h"

namespace engine {
class Engine;
}

namespace game {
class LocalGameServices;
class LocalConsentService;
class HouseAdNetwork;
class StoredReadingProgress;
class ReadingReview;
class WallClock;
}  // namespace game

namespace app {

struct Options;

class DesktopServices {
  public:
    DesktopServices(const Options& options, std::filesystem::path dataDir);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // Hands the services to the game's components. Call it once the engine exists, before the
    // first scene loads.
    void Install(engine::Engine& engine);
    // Takes them off the engine again (also done when these go, if the engine is still there:
    // the window, whose engine goes first, calls this before it closes).
    void Uninstall(engine::Engine& engine);

    // The game-services platform.
    game::LocalGameServices* gameServices() const { return gameServices_.get(); }
    // The last try for the game services' waiting writes; false (said in the log) when some
    // could not be saved.
    bool FinishWrites();
    // The consent service, once installed.
    game::LocalConsentService* consent() const { return consent_.get(); }

    // What the player has learnt to read, kept beside the scores.
    game::StoredReadingProgress* reading() const { return reading_.get(); }

    // The lesson-card ad network; none with --no-ads or in a build without ads.
    game::HouseAdNetwork* ads() const { return ads_.get(); }

  private:
    void InstallGameServices(engine::Engine& engine);
    void InstallConsent(engine::Engine& engine);
    void InstallAds(engine::Engine& engine);
    void InstallReading(engine::Engine& engine);

    engine::Engine* installedOn_ = nullptr;
    std::filesystem::path dataDir_;
    std::unique_ptr<game::LocalGameServices> gameServices_;
    game::PlayGameService::Activation activation_;
    std::optional<std::string> consentRegion_;  // --consent-region; none: the build's
    std::unique_ptr<game::LocalConsentService> consent_;
    bool noAds_ = false;
    std::uint64_t adsSeed_ = 1;
    std::unique_ptr<game::StoredReadingProgress> reading_;
    std::unique_ptr<game::ReadingReview> review_;
    std::unique_ptr<game::HouseAdNetwork> ads_;
    std::unique_ptr<game::WallClock> clock_;
};

}  // namespace app
