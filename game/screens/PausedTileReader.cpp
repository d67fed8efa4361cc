/*
 * Turns a pointer press or an arrow key into a board cell and hands its row, column and value to
 * the card. Both ways end in ReadCell, which drops cells that are negative or hold no tile. Update
 * does this only while the game is paused, and otherwise forgets the cell the keys had reached.
 */
#include "game/screens/PausedTileReader.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/UiEventSystem.h"
#include "game/board/GameBroadManager.h"
#include "game/scene/GameScene.h"
#include "game/screens/FirstSightCard.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {
constexpr int kCells = GameBroadManager::maxRow * GameBroadManager::maxCol;
}  // namespace

int PausedTileReader::CellAt(engine::Vec2 point) {
    const float x = point.x - BoardLayout::kMargin;
    const float y = point.y - BoardLayout::kTop;
    // Tested before the casts, which round towards zero and would put a point just outside into
    // row or column 0.
    if (x < 0 || y < 0) {
        return -1;
    }
    const int col = static_cast<int>(x / BoardLayout::kPitch);
    const int row = static_cast<int>(y / BoardLayout::kPitch);
    // The remainder is the offset within one pitch; beyond kCell it lies between two tiles.
    const bool inGap = std::fmod(x, BoardLayout::kPitch) > BoardLayout::kCell ||
                       std::fmod(y, BoardLayout::kPitch) > BoardLayout::kCell;
    if (col >= GameBroadManager::maxCol || row >= GameBroadManager::maxRow || inGap) {
        return -1;
    }
    return row * GameBroadManager::maxCol + col;
}

// The panel alone is not enough, as it can still show while time runs again; the time scale must
// be 0 too.
bool PausedTileReader::Paused() const {
    return ui != nullptr && ui->pauseUI != nullptr && ui->pauseUI->activeInHierarchy() &&
           engine().time().timeScale == 0;
}

void PausedTileReader::Update() {
    if (card == nullptr || !Paused()) {
        selected_ = -1;
        return;
    }
    const engine::InputState& input = engine().input();
    if (input.pointerPressed) {
        ReadPressed();
    }
    if (input.KeyDown(engine::Key::Right)) {
        Step(1);
    }
    if (input.KeyDown(engine::Key::Left)) {
        Step(-1);
    }
}

// Only a tile in view: a press on the pause panel or a control is theirs.
void PausedTileReader::ReadPressed() {
    const engine::Vec2 point = engine().input().pointerPosition;
    auto* events = engine().activeScene()->FindObjectOfType<engine::UiEventSystem>();
    if (events != nullptr && events->HitTest(point) != nullptr) {
        return;
    }
    // selected_ is left alone, so the arrow keys go on from the tile they last read, not from the
    // pressed one.
    ReadCell(CellAt(point));
}

void PausedTileReader::Step(int direction) {
    const GameBroadManager* board = GameBroadManager::Instance.get();
    if (board == nullptr || !board->HasGrid()) {
        return;
    }
    int cell = selected_;
    for (int tries = 0; tries < kCells; ++tries) {
        // From no selection, Right gives -1 + 1 = 0, the first cell. Left counts from 0 instead of
        // -1 and so reaches kCells - 1, the last; from -1 it would skip that one. Starting from a
        // selected cell, the last try comes back to it, so a lone tile is read again. An empty
        // board ends the loop with nothing read.
        cell = ((cell < 0 && direction < 0 ? 0 : cell) + direction + kCells) % kCells;
        if (board->Cell(cell / GameBroadManager::maxCol, cell % GameBroadManager::maxCol) > 0) {
            selected_ = cell;
            ReadCell(cell);
            return;
        }
    }
}

void PausedTileReader::ReadCell(int cell) {
    const GameBroadManager* board = GameBroadManager::Instance.get();
    if (cell < 0 || board == nullptr || !board->HasGrid()) {
        return;
    }
    // Undoes the row * maxCol + col of CellAt.
    const int row = cell / GameBroadManager::maxCol;
    const int col = cell % GameBroadManager::maxCol;
    const std::int32_t value = board->Cell(row, col);
    if (value > 0) {
        card->Read(row, col, value);
    }
}

}  // namespace game
