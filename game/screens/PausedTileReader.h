#pragma once
// While the game is paused, a press on a tile the pause panel leaves in view reads it on the
// first-sight card; Left and Right step through the tiles on the board, in reading order, and
// read each. Nothing of the board changes and the game stays paused.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace game {

class FirstSightCard;
class UIManager;

class PausedTileReader : public engine::Component {
  public:
    // Set by the scene.
    FirstSightCard* card = nullptr;
    UIManager* ui = nullptr;

    // The cell under `point` (canvas pixels), as row * 6 + col; -1 for a gap or off the board.
    static int CellAt(engine::Vec2 point);

  protected:
    void Update() override;

  private:
    bool Paused() const;
    void ReadPressed();
    void Step(int direction);
    void ReadCell(int cell);

    int selected_ = -1;  // the tile the keys last read
};

}  // namespace game
