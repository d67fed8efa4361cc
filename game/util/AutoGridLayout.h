#pragma once
// A grid whose cells grow or shrink so that its children fill its rectangle exactly: with the
// number of columns (or of rows) fixed, the other count follows from the number of children,
// and the cell size from the room left after padding and spacing. Worked out again on every
// layout pass, so added children or a resized panel show at the next frame.

#include <cstdint>

#include "engine/ui/GridLayoutGroup.h"

namespace game {

class AutoGridLayout : public engine::GridLayoutGroup {
  public:
    bool m_IsColumn = false;    // true: m_Column columns are fixed; false: m_Row rows are
    std::int32_t m_Column = 1;  // below 1 counts as 1
    std::int32_t m_Row = 1;     // below 1 counts as 1

    void CalculateLayoutInputHorizontal() override;

  private:
    void UpdateCellSize();
};

}  // namespace game
