#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

int GridLayoutGroup::ColumnCount(int childCount, float width) const {
    const int count = std::max(constraintCount, 1);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            return std::max((childCount + count - 1) / count, 1);
        case Constraint::Flexible:
            break;
    }
    const float step = cellSize.x + spacing.x;
    if (step <= 0) {
        return std::max(childCount, 1);  // cells take no room: everything fits in one row
    }
    // The small allowance keeps a row that fits exactly from losing its last cell to rounding.
    const float room = width - padding.left - padding.right + spacing.x + 0.001f;
    return std::max(static_cast<int>(std::floor(room / step)), 1);
}

Rect GridLayoutGroup::CellRect(int index, int columns, const Rect& area) const {
    assert(index >= 0 && columns >= 1);
    const int col = index % columns;
    const int row = index / columns;
    return {area.x + padding.left + static_cast<float>(col) * (cellSize.x + spacing.x),
            area.y + padding.top + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x,
            cellSize.y};
}

}  // namespace engine
