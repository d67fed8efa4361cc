#include "game/screens/FirstSightCard.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "game/board/GameBroadManager.h"
#include "game/board/Tile.h"
#include "game/flow/GameManager.h"
#include "game/numerals/NumeralSigns.h"
#include "game/scene/GameScene.h"
#include "game/screens/GameMultiLang.h"
#include "game/services/NumeralLesson.h"
#include "game/services/ReadingProgress.h"

namespace game {

float FirstSightCard::TieX(int col) {
    const float half = BoardLayout::kCell / 2 + BoardLayout::kGap / 2;
    const float centre = BoardLayout::CellCenterX(col);
    const float x = col + 1 < GameBroadManager::maxCol ? centre + half : centre - half;
    return x - kTieWidth / 2;
}

void FirstSightCard::Start() {
    if (!showing_) {
        Hide();
    }
}

void FirstSightCard::Update() {
    if (showing_) {
        // Its seconds run only while the board is in view: while the window is away or a
        // lesson card covers the board, and through the count-in after, game time is held and
        // the card waits with it, so a player who looked away still gets to read it.
        const engine::Time& time = engine().time();
        if (!time.held()) {
            shownFor_ += time.realtimeSinceStartup - lastLook_;
        }
        lastLook_ = time.realtimeSinceStartup;
        const GameManager* gm = GameManager::Instance.get();
        if (shownFor_ >= kShowSeconds || gm == nullptr || gm->gameState() != GameState::Playing) {
            Hide();
            return;
        }
        if (!time.held()) {
            // A sleeping window still takes it away.
            engine().WakeAt(lastLook_ + (kShowSeconds - shownFor_));
        }
        return;
    }
    ShowNewSign();
}

// Looked for once a tile has landed (the next one has entered): the first tile on the board,
// the falling one left out, that uses a sign not met yet.
bool FirstSightCard::ShowNewSign() {
    const GameBroadManager* board = GameBroadManager::Instance.get();
    const GameManager* gm = GameManager::Instance.get();
    ReadingProgress* progress = engine().services().Find<ReadingProgress>();
    if (board == nullptr || !board->HasGrid() || gm == nullptr || progress == nullptr ||
        gm->gameState() != GameState::Playing || board->spawnCount() == checkedSpawn_ ||
        !CardsOn(engine().prefs())) {
        return false;
    }
    checkedSpawn_ = board->spawnCount();
    for (int row = 0; row < GameBroadManager::maxRow; ++row) {
        for (int col = 0; col < GameBroadManager::maxCol; ++col) {
            const std::int32_t value = board->Cell(row, col);
            if ((row == board->isRow && col == board->isCol) || value <= 0 ||
                value == Tile::kEntryMarker) {
                continue;
            }
            const auto known = std::lower_bound(metValues_.begin(), metValues_.end(), value);
            if (known != metValues_.end() && *known == value) {
                continue;
            }
            bool fresh = false;
            bool allMet = true;
            for (const std::int32_t sign : NumeralSigns::Of(value)) {
                if (!progress->Row(sign).met && progress->Meet(sign)) {
                    progress->Shown(sign);
                    fresh = true;
                }
                allMet = allMet && progress->Row(sign).met;
            }
            if (fresh) {
                Show(row, col, value);
                return true;
            }
            if (allMet) {
                metValues_.insert(known, value);
            }
        }
    }
    return false;
}

void FirstSightCard::Show(int row, int col, std::int32_t value) {
    if (card == nullptr || reading == nullptr || words == nullptr || tie == nullptr) {
        return;
    }
    showing_ = true;
    value_ = value;
    // On the real clock, which a sleeping window keeps (game time is capped per frame).
    shownFor_ = 0;
    lastLook_ = engine().time().realtimeSinceStartup;
    reading->SetText(NumeralSigns::ReadAloud(value));
    const int language = engine().prefs().GetInt(GameMultiLang::kLanguageIndexPref, 0);
    words->SetText(NumeralLesson::Words(value, language));
    auto* line = tie->GetComponent<engine::RectTransform>();
    const float top = BoardLayout::CellCenterY(row);
    line->anchoredPosition = {TieX(col), top};
    line->sizeDelta = {kTieWidth, kCardTop - top};
    card->SetActive(true);
    tie->SetActive(true);
}

void FirstSightCard::Hide() {
    showing_ = false;
    if (card != nullptr) {
        card->SetActive(false);
    }
    if (tie != nullptr) {
        tie->SetActive(false);
    }
}

}  // namespace game
