#pragma once
// Takes the game to the screen a screenshot should show and says when it is there, or, when the
// frames run out first, why it did not come. It opens panels itself, starts a game when the
// built-in player is not playing, pauses it, and without the player ends it for a game-over
// screen. For the game-services screens it signs in and opens the leaderboard itself.

#include <string>

#include "engine/Engine.h"

namespace app {

class ScreenDriver {
  public:
    // The names --screen takes.
    static constexpr const char* kScreens[] = {
        "start",  "game",    "game-over",   "pause",    "settings",      "info",
        "lesson", "about",   "exit",        "consent",  "interstitial",  "leaderboard",
        "toast",  "reading", "first-sight", "progress", "paused-reading"};

    ScreenDriver(std::string screen, bool autoplay)
        : screen_(std::move(screen)), autoplay_(autoplay) {}

    // Runs after every frame; true once the screen shows and has settled.
    bool Ready(engine::Engine& engine);
    // Why the screen has not come after `frames` frames.
    std::string WhyNot(const engine::Engine& engine, int frames) const;

  private:
    bool GameScreenReady(engine::Engine& engine);
    bool ConsentReady(const engine::Engine& engine);
    // The game-services screens: signs in, and opens the leaderboard once there is a best to
    // show (with the built-in player: its first submitted best).
    bool ServicesScreenReady(engine::Engine& engine);
    // The game ends (nobody plays) and the quiz card of the game-over screen grows in.
    bool InterstitialReady(engine::Engine& engine);

    // The game runs until a first-sight card reads a new sign.
    bool FirstSightReady(engine::Engine& engine);
    void ReadBottomTile(engine::Engine& engine);

    std::string screen_;
    bool autoplay_;
    int frame_ = 0;
    int gameScreenSince_ = -1;
    int gameOverAt_ = -1;
    int pausedAt_ = -1;
    int consentAt_ = -1;
    int servicesAt_ = -1;
    int cardAt_ = -1;
    int firstSightAt_ = -1;
    int bottomTileAt_ = -1;
};

}  // namespace app
