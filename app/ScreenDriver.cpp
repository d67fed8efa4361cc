#include "app/ScreenDriver.h"

#include "engine/Scene.h"
#include "game/board/GameBroadManager.h"
#include "game/flow/GameManager.h"
#include "game/screens/AdCardPresenter.h"
#include "game/screens/ConsentFormPresenter.h"
#include "game/screens/FirstSightCard.h"
#include "game/screens/LeaderboardScreen.h"
#include "game/screens/ReadingPage.h"
#include "game/screens/UIManager.h"
#include "game/services/GPGSIds.h"
#include "game/services/PlayGameService.h"
#include "services/desktop/LocalGameServices.h"

namespace app {

namespace {

// Frames for a panel to grow in (0.2 s delay and 0.2 s growth) with room to spare, and for the
// falling tile to come a little way down the board.
constexpr int kPanelFrames = 30;
constexpr int kPlayFrames = 45;
// The game-over screen comes a second after the end of a game and its card grows in for a
// quarter of one, just before the built-in player presses Restart.
constexpr int kGameOverFrames = 39;
// The consent form grows in for a quarter of a second.
constexpr int kConsentFrames = 12;
// A toast has grown in well before this.
constexpr double kToastSeconds = 0.5;
// A quiz card grows in for a fifth of a second.
constexpr int kCardFrames = 12;

game::UIManager* FindUi(const engine::Engine& engine) {
    engine::Scene* scene = engine.activeScene();
    return scene != nullptr ? scene->FindObjectOfType<game::UIManager>() : nullptr;
}

// The column of the first tile in the bottom row; -1 while it is empty.
int BottomTileColumn() {
    const game::GameBroadManager* board = game::GameBroadManager::Instance.get();
    if (board == nullptr || !board->HasGrid()) {
        return -1;
    }
    for (int col = 0; col < game::GameBroadManager::maxCol; ++col) {
        if (board->Cell(game::GameBroadManager::maxRow - 1, col) > 0) {
            return col;
        }
    }
    return -1;
}

bool Shows(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

}  // namespace

bool ScreenDriver::Ready(engine::Engine& engine) {
    const int frame = ++frame_;
    game::UIManager* ui = FindUi(engine);
    if (ui == nullptr || game::GameManager::Instance.get() == nullptr) {
        return false;
    }
    if (screen_ == "game") {
        return GameScreenReady(engine);
    }
    if (screen_ == "consent") {
        return ConsentReady(engine);
    }
    if (screen_ == "pause" || screen_ == "paused-reading") {
        // The reading waits for a tile to land in the bottom row, in view below the panel, and
        // for its slide down to end.
        const bool reading = screen_ == "paused-reading";
        if (reading && bottomTileAt_ < 0 && BottomTileColumn() >= 0) {
            bottomTileAt_ = frame;
        }
        const bool landed = bottomTileAt_ >= 0 && frame - bottomTileAt_ >= kPlayFrames;
        if (pausedAt_ < 0 && GameScreenReady(engine) && (!reading || landed)) {
            ui->Pause();
            pausedAt_ = frame;
            if (reading) {
                ReadBottomTile(engine);
            }
        }
        return pausedAt_ >= 0 && frame - pausedAt_ >= 2;
    }
    if (screen_ == "game-over") {
        const game::GameState state = game::GameManager::Instance->gameState();
        if (!autoplay_ && state != game::GameState::GameOver) {
            GameScreenReady(engine);
            if (gameScreenSince_ >= 0) {
                ui->EndGame();  // nobody plays: the game ends as soon as it shows
            }
        }
        if (state == game::GameState::GameOver && gameOverAt_ < 0) {
            gameOverAt_ = frame;
        }
        return gameOverAt_ >= 0 && frame - gameOverAt_ >= kGameOverFrames;
    }
    if (screen_ == "leaderboard" || screen_ == "toast") {
        return ServicesScreenReady(engine);
    }
    if (screen_ == "interstitial") {
        return InterstitialReady(engine);
    }
    if (screen_ == "first-sight") {
        return FirstSightReady(engine);
    }
    if (frame == 3) {
        if (screen_ == "settings") {
            ui->OpenSetting();
        } else if (screen_ == "info") {
            ui->OpenInfo();
        } else if (screen_ == "lesson") {
            ui->OpenInfo();
            ui->ShowInfoPage(true);
        } else if (screen_ == "reading") {
            // As a click on the banner opens it, with the number the banner shows.
            if (auto* cards = engine.activeScene()->FindObjectOfType<game::AdCardPresenter>()) {
                cards->ClickBanner();
            }
        } else if (screen_ == "about") {
            ui->OpenAbout();
        } else if (screen_ == "exit") {
            ui->OpenExit();
        } else if (auto* page = engine.activeScene()->FindObjectOfType<game::ReadingPage>();
                   screen_ == "progress" && page != nullptr) {
            page->Open();
        }
    }
    return frame >= kPanelFrames;
}

// Starts a game unless the built-in player does, and says when the game screen has shown for a
// moment.
bool ScreenDriver::GameScreenReady(engine::Engine& engine) {
    game::UIManager* ui = FindUi(engine);
    const game::GameManager* gm = game::GameManager::Instance.get();
    if (!autoplay_ && frame_ == 3 && gm->gameState() == game::GameState::Prepare) {
        ui->StartGame();
    }
    if (gameScreenSince_ < 0 && gm->gameState() == game::GameState::Playing &&
        Shows(ui->PauseButtons)) {
        gameScreenSince_ = frame_;
    }
    return gameScreenSince_ >= 0 && frame_ - gameScreenSince_ >= kPlayFrames;
}

// As a press on it would: the first tile of the bottom row, in view below the pause panel.
void ScreenDriver::ReadBottomTile(engine::Engine& engine) {
    auto* card = engine.activeScene()->FindObjectOfType<game::FirstSightCard>();
    const int col = BottomTileColumn();
    if (card != nullptr && col >= 0) {
        const int row = game::GameBroadManager::maxRow - 1;
        card->Read(row, col, game::GameBroadManager::Instance->Cell(row, col));
    }
}

bool ScreenDriver::FirstSightReady(engine::Engine& engine) {
    GameScreenReady(engine);
    const auto* card = engine.activeScene()->FindObjectOfType<game::FirstSightCard>();
    if (firstSightAt_ < 0 && card != nullptr && card->showing()) {
        firstSightAt_ = frame_;
    }
    return firstSightAt_ >= 0 && frame_ - firstSightAt_ >= kPlayFrames;
}

// The form comes by itself where consent is asked, on a first start.
bool ScreenDriver::ConsentReady(const engine::Engine& engine) {
    engine::Scene* scene = engine.activeScene();
    const auto* form =
        scene != nullptr ? scene->FindObjectOfType<game::ConsentFormPresenter>() : nullptr;
    if (consentAt_ < 0 && form != nullptr && form->Shows()) {
        consentAt_ = frame_;
    }
    const bool shows = form != nullptr && form->Shows() && !form->Leaving();
    return consentAt_ >= 0 && shows && frame_ - consentAt_ >= kConsentFrames;
}

bool ScreenDriver::ServicesScreenReady(engine::Engine& engine) {
    game::PlayGameService* services =
        engine.activeScene()->FindObjectOfType<game::PlayGameService>();
    if (services == nullptr) {
        return false;
    }
    auto* platform =
        dynamic_cast<game::LocalGameServices*>(game::PlayGameService::ActivePlatform(engine));
    if (!autoplay_ && frame_ == 3 && platform == nullptr) {
        services->SignIn();  // the built-in player signs in by itself
    }
    if (platform == nullptr || !platform->IsAuthenticated()) {
        return false;
    }
    if (screen_ == "toast") {
        // Shown, grown and still far from fading.
        const auto& toasts = platform->Toasts();
        return !toasts.empty() && toasts.front().since >= 0 &&
               engine.time().unscaledTime - toasts.front().since >= kToastSeconds;
    }
    if (servicesAt_ < 0 &&
        (!autoplay_ ||
         !platform->Leaderboard(game::GPGSIds::leaderboard_dovanta_score_board).empty())) {
        services->ShowLeaderboard();
        servicesAt_ = frame_;
    }
    return servicesAt_ >= 0 && frame_ - servicesAt_ >= kPanelFrames;
}

bool ScreenDriver::InterstitialReady(engine::Engine& engine) {
    if (game::GameManager::Instance->gameState() != game::GameState::GameOver) {
        GameScreenReady(engine);
        if (gameScreenSince_ >= 0 && !autoplay_) {
            FindUi(engine)->EndGame();
        }
        return false;
    }
    if (cardAt_ < 0 && game::AdCardPresenter::Covering(engine)) {
        cardAt_ = frame_;
    }
    return cardAt_ >= 0 && frame_ - cardAt_ >= kCardFrames;
}

std::string ScreenDriver::WhyNot(const engine::Engine& engine, int frames) const {
    const std::string within = " within " + std::to_string(frames) + " frames";
    const game::UIManager* ui = FindUi(engine);
    if (ui != nullptr && Shows(ui->ratePanel)) {
        return "the " + screen_ + " screen did not come" + within +
               ": the rating prompt stopped the game (answer it in the game once, or use a "
               "fresh "
               "--data-dir)";
    }
    if (screen_ == "consent" && autoplay_) {
        return "the consent form did not stay" + within +
               ": the built-in player answers it at once (leave out --autoplay)";
    }
    if (screen_ == "consent" && consentAt_ < 0) {
        return "the consent form did not come" + within +
               ": it asks only where consent is required and no answer is stored (give "
               "--consent-region eea and a fresh --data-dir)";
    }
    if (screen_ == "leaderboard" && autoplay_ && servicesAt_ < 0) {
        return "the built-in player had not submitted a best" + within +
               " (the first game has to end: give --frames 300000)";
    }
    if (screen_ == "interstitial" && cardAt_ < 0) {
        return "no quiz card came" + within +
               " (it needs the lesson cards: drop --no-ads, or build with GEEZ_ADS on)";
    }
    if (screen_ == "first-sight" && firstSightAt_ < 0) {
        return "no first-sight card came" + within +
               " (each sign is met once: use a fresh --data-dir, and --autoplay)";
    }
    if (screen_ == "game-over" && gameOverAt_ < 0) {
        return "the built-in player's game had not ended" + within +
               " (games last minutes: give --frames 300000)";
    }
    return "the " + screen_ + " screen did not come" + within + "; give more --frames";
}

}  // namespace app
