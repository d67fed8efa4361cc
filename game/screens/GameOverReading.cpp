/*
 * Once the game is over, puts the highest tile of the board into two texts on a plate, and hides
 * the plate in other states. Start handles the state the scene begins in and the state event
 * handles later changes. Both lead to Read, which scans the grid afresh on each call.
 */
#include "game/screens/GameOverReading.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "game/board/GameBroadManager.h"
#include "game/flow/GameManager.h"
#include "game/numerals/NumeralSigns.h"
#include "game/screens/GameMultiLang.h"
#include "game/services/NumeralLesson.h"

namespace game {

std::int32_t GameOverReading::LargestTile(const GameBroadManager& board) {
    std::int32_t largest = 0;
    for (int row = 0; row < GameBroadManager::maxRow; ++row) {
        for (int col = 0; col < GameBroadManager::maxCol; ++col) {
            largest = std::max(largest, board.Cell(row, col));
        }
    }
    return largest;
}

// Matched by the removal in OnDisable, so a disabled reading hears no state changes.
void GameOverReading::OnEnable() {
    GameManager::GameStateChanged.Subscribe<&GameOverReading::OnGameStateChanged>(this);
}

void GameOverReading::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe<&GameOverReading::OnGameStateChanged>(this);
}

// A scene loaded on the game-over screen reads at once.
void GameOverReading::Start() {
    const GameManager* gm = GameManager::Instance.get();
    if (gm != nullptr && gm->gameState() == GameState::GameOver) {
        Read();
    } else if (plate != nullptr) {
        plate->SetActive(false);
    }
}

void GameOverReading::OnGameStateChanged(GameState now, GameState /*before*/) {
    if (now == GameState::GameOver) {
        Read();
    } else if (plate != nullptr) {
        plate->SetActive(false);
    }
}

void GameOverReading::Read() {
    const GameBroadManager* board = GameBroadManager::Instance.get();
    // With a widget or the grid missing, the plate stays as it was, shown or hidden.
    if (plate == nullptr || reading == nullptr || words == nullptr || board == nullptr ||
        !board->HasGrid()) {
        return;
    }
    const std::int32_t largest = LargestTile(*board);
    // A board without a tile gives 0, which leaves nothing to read, so the plate goes.
    if (largest <= 0) {
        plate->SetActive(false);
        return;
    }
    reading->SetText(NumeralSigns::ReadAloud(largest));
    const int language = engine().prefs().GetInt(GameMultiLang::kLanguageIndexPref, 0);
    words->SetText(NumeralLesson::Words(largest, language));
    // Shown last, when both texts are already in place.
    plate->SetActive(true);
}

}  // namespace game
