#pragma once
// The board: a 6×6 grid of tiles, one falling tile the player steers, and the rules that make
// tiles fall, merge and settle. Row 0 is the top row where tiles enter, column 0 the left one.
//
// A new game collects the scene's 36 cells in natural name order. The spawn step (Init) ends
// the game or brings in the next tile and sets the falling speed from the score; the falling
// routine (OnFramper) moves the tile down one row per interval and tries the merges when it is
// blocked; merges empty cells, and settle routines (SortHeight) slide the columns above them
// down one row per frame, with merges of their own where equal tiles meet.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/board/Tile.h"
#include "game/flow/GameState.h"
#include "game/flow/MoveDirection.h"

namespace game {

class GameBroadManager : public engine::Component {
  public:
    static constexpr int maxRow = 6;
    static constexpr int maxCol = 6;

    // The live board; the older board wins when two exist.
    static engine::Ref<GameBroadManager> Instance;

    // Scene settings.
    Tile* tileRandom = nullptr;  // the preview cell
    float minFallingTime = 0.2f;
    float maxFallingTime = 0.5f;
    float decreasingValue = 0.005f;
    std::int32_t ScoreToDifficult = 1024;

    // Board state.
    GameState gameState = GameState::Prepare;
    std::vector<Tile*> AllTiles_;
    std::array<std::array<Tile*, maxCol>, maxRow> AllTiles{};
    std::vector<Tile*> EmplyTiles;
    std::int32_t numberData = 0;
    float curFallingTime = 0;
    std::int32_t isRow = 0;
    std::int32_t isCol = 2;
    std::int32_t isColRandom = 2;
    bool canControl = true;
    bool ismoving = false;  // the pointer is held; written by the swipe input

    // A new game and the spawn step.
    void NewGame();
    void Init();
    // Falling and moves.
    engine::Routine OnFramper();
    void Move(MoveDirection md);
    // Falling-tile merges.
    bool MergeLDR(std::int32_t& ir, std::int32_t& ic);
    bool MergeD(std::int32_t& ir, std::int32_t& ic);
    bool MergeL(std::int32_t& ir, std::int32_t& ic, std::int32_t mode);
    bool MergeR(std::int32_t& ir, std::int32_t& ic, std::int32_t mode);
    // Settling and settled merges.
    void SortHeight(std::int32_t ir, std::int32_t ic);
    void DropD(std::int32_t ir, std::int32_t ic);
    void DropL(std::int32_t ir, std::int32_t ic);
    void DropR(std::int32_t ir, std::int32_t ic);
    void DropDLR(std::int32_t ir, std::int32_t ic);
    void CheckDLR(std::int32_t ir, std::int32_t ic, bool& d, bool& l, bool& r) const;

    // Read-only helpers for the screens, the built-in player and tests.
    std::int32_t Cell(int row, int col) const { return AllTiles[row][col]->Number(); }
    bool HasGrid() const { return gridBuilt_; }
    std::uint64_t spawnCount() const { return spawnCount_; }
    // Settle routines still sliding a column down.
    int settlesRunning() const { return settlesRunning_; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void SetCell(int row, int col, std::int32_t value) { AllTiles[row][col]->SetNumber(value); }
    bool CheckScene();
    void UpdateFallingTime();
    void Spawn();
    void PlayMergeSound();
    void PlayStepSound();
    void MergeAround(std::int32_t ir, std::int32_t ic, std::int32_t value, bool l, bool r, bool d);
    engine::Routine Settle(std::int32_t ir, std::int32_t ic);
    engine::Routine WaitForSettles();

    bool gridBuilt_ = false;
    std::uint64_t spawnCount_ = 0;
    int settlesRunning_ = 0;
};

}  // namespace game
