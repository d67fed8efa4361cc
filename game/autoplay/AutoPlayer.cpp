#include "game/autoplay/AutoPlayer.h"

#include <cstdlib>
#include <string>

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "game/board/GameBroadManager.h"
#include "game/flow/GameManager.h"
#include "game/scene/GameScene.h"
#include "game/screens/AdCardPresenter.h"
#include "game/screens/ConsentFormPresenter.h"
#include "game/screens/LeaderboardScreen.h"
#include "game/services/GameServicesScreens.h"
#include "game/services/LessonCards.h"

namespace game {

namespace {
bool IsFree(std::int32_t value) {
    return value == Tile::kEmpty || value == Tile::kEntryMarker;
}
}  // namespace

PointerCommand AutoPlayer::Next(engine::Engine& engine) {
    const GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr) {
        return {};
    }
    if (AnswerConsent(engine)) {
        if (held_) {
            held_ = false;
            return {PointerCommand::Kind::Release, pointer_};
        }
        return {};
    }
    if (AnswerAdCard(engine)) {
        return {};
    }
    if (AnswerGameServices(engine)) {
        return {};
    }
    // The rating prompt stops time until it is answered; a player answers "later".
    if (engine.time().timeScale == 0) {
        ClickWhenReady(engine, "Later Button", kStartDelayFrames);
        return {};
    }
    switch (gm->gameState()) {
        case GameState::Playing:
            waited_ = 0;
            return Play(engine);
        case GameState::GameOver:
            ClickWhenReady(engine, "Restart Button", kRestartDelayFrames);
            break;
        default:
            if (!gm->isStartPending() && !GameManager::isRestart) {
                ClickWhenReady(engine, "Play Button", kStartDelayFrames);
            }
            break;
    }
    if (held_) {
        held_ = false;
        return {PointerCommand::Kind::Release, pointer_};
    }
    return {};
}

// The consent form takes every tap while it shows: the player reads it a moment and agrees.
bool AutoPlayer::AnswerConsent(engine::Engine& engine) {
    // Asked of the service first: looking through the scene every frame would cost more than
    // the rest of the frame.
    const ConsentScreen* service = engine.services().Find<ConsentScreen>();
    if (service == nullptr || !service->FormOnScreen()) {
        readingConsent_ = 0;
        return false;
    }
    engine::Scene* scene = engine.activeScene();
    const auto* form = scene != nullptr ? scene->FindObjectOfType<ConsentFormPresenter>() : nullptr;
    if (form == nullptr || !form->Shows()) {
        readingConsent_ = 0;
        return false;
    }
    if (++readingConsent_ < kConsentDelayFrames) {
        return true;
    }
    readingConsent_ = 0;
    engine::GameObject* agree = scene->Find("Consent Agree Button");
    if (auto* control = agree != nullptr ? agree->GetComponent<engine::Button>() : nullptr) {
        control->Click();
    }
    return true;
}

// A lesson card covers the game: answer its quiz after a moment, read the answer, then tap
// the card away, as a person would.
bool AutoPlayer::AnswerAdCard(engine::Engine& engine) {
    // Asked of the presenter first: looking through the scene every frame costs more than the
    // rest of the frame.
    if (!AdCardPresenter::Covering(engine)) {
        cardFrames_ = 0;
        return false;
    }
    engine::Scene* scene = engine.activeScene();
    engine::GameObject* card = scene != nullptr ? scene->Find("Ad Card") : nullptr;
    if (card == nullptr) {
        cardFrames_ = 0;
        return false;
    }
    ++cardFrames_;
    engine::GameObject* first = scene->Find("Quiz Answer 0");
    const bool asking = first != nullptr && scene->Find("Ad Card Result") == nullptr;
    if (asking && cardFrames_ == kStartDelayFrames) {
        const std::string answer = "Quiz Answer " + std::to_string(QuizChoice(engine));
        if (engine::GameObject* choice = scene->Find(answer); choice != nullptr) {
            choice->GetComponent<engine::Button>()->Click();
        }
        return true;
    }
    if (cardFrames_ >= 2 * kStartDelayFrames + 20) {
        if (auto* plate = scene->Find("Ad Card Plate"); plate != nullptr) {
            plate->GetComponent<engine::Button>()->Click();
        }
        cardFrames_ = 0;
    }
    return true;
}

// Picked without the player's own random source, so its play stays the same with or without
// the cards.
int AutoPlayer::QuizChoice(const engine::Engine& engine) {
    const LessonCards* house = AdCardPresenter::Cards(engine);
    if (reader_ && house != nullptr && house->card().kind == LessonCards::CardKind::Quiz) {
        return reader_->Choose(house->card().quiz);
    }
    return static_cast<int>(engine.time().frameCount % 3);  // any answer will do
}

bool AutoPlayer::AnswerGameServices(engine::Engine& engine) {
    if (const GameServicesScreens* services = LeaderboardScreen::Platform(engine);
        services != nullptr && services->LeaderboardOpen()) {
        return true;
    }
    engine::Scene* scene = engine.activeScene();
    if (scene == nullptr) {
        return false;
    }
    const auto click = [scene](const char* name) {
        engine::GameObject* object = scene->Find(name);
        engine::Button* control =
            object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
        return control != nullptr && control->Click();  // only a control on screen clicks
    };
    if (!signInPressed_ && GameManager::Instance->gameState() != GameState::GameOver) {
        signInPressed_ = click("Sign In Button");
    }
    if (GameManager::Instance->gameState() != GameState::GameOver) {
        submitted_ = false;
    } else if (!submitted_) {
        submitted_ = click("Submit Score Button");
    }
    return false;
}

void AutoPlayer::ClickWhenReady(engine::Engine& engine, const char* button, int delay) {
    if (++waited_ < delay) {
        return;
    }
    waited_ = 0;
    engine::Scene* scene = engine.activeScene();
    engine::GameObject* object = scene != nullptr ? scene->Find(button) : nullptr;
    engine::Button* control = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    if (control != nullptr) {
        control->Click();
    }
}

PointerCommand AutoPlayer::Play(engine::Engine& /*engine*/) {
    const GameBroadManager* board = GameBroadManager::Instance.get();
    if (board == nullptr || !board->HasGrid()) {
        return {};
    }
    const float y = BoardLayout::CellCenterY(board->isRow);
    if (board->spawnCount() != plannedSpawn_ && board->canControl) {
        plannedSpawn_ = board->spawnCount();
        target_ = PickColumn();
        stuck_ = 0;
        lastCol_ = board->isCol;
        if (held_) {
            held_ = false;
            return {PointerCommand::Kind::Release, pointer_};
        }
        if (target_ != board->isCol) {
            held_ = true;
            pointer_ = {BoardLayout::CellCenterX(board->isCol), y};
            return {PointerCommand::Kind::Press, pointer_};
        }
    }
    if (!held_) {
        return {};
    }
    if (board->isCol == target_ || !board->canControl || stuck_ > 2) {
        held_ = false;
        return {PointerCommand::Kind::Release, pointer_};
    }
    stuck_ = board->isCol == lastCol_ ? stuck_ + 1 : 0;
    lastCol_ = board->isCol;
    // One cell pitch further each frame: one drag step, one column.
    const float step = target_ > board->isCol ? BoardLayout::kPitch : -BoardLayout::kPitch;
    pointer_ = {pointer_.x + step, y};
    return {PointerCommand::Kind::Move, pointer_};
}

// Scores every column the tile can reach in its row: merges are good, tall stacks are bad.
int AutoPlayer::PickColumn() {
    const GameBroadManager& board = *GameBroadManager::Instance.get();
    const int row = board.isRow;
    const std::int32_t v = board.numberData;
    int best = board.isCol;
    float bestScore = -1e9f;
    for (int dir : {-1, 1}) {
        for (int c = board.isCol; c >= 0 && c < GameBroadManager::maxCol; c += dir) {
            if (c != board.isCol && !IsFree(board.Cell(row, c))) {
                break;  // the tile cannot pass another tile
            }
            int land = row;
            while (land + 1 < GameBroadManager::maxRow && IsFree(board.Cell(land + 1, c))) {
                ++land;
            }
            float score = static_cast<float>(land);
            if (land + 1 < GameBroadManager::maxRow && board.Cell(land + 1, c) == v) {
                score += 4;
            }
            if (c > 0 && board.Cell(land, c - 1) == v) {
                score += 3;
            }
            if (c + 1 < GameBroadManager::maxCol && board.Cell(land, c + 1) == v) {
                score += 3;
            }
            if (land == 0) {
                score -= 50;
            }
            score += random_.Value() * 0.5f;
            if (score > bestScore) {
                bestScore = score;
                best = c;
            }
        }
    }
    return best;
}

}  // namespace game
