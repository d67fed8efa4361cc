#include "game/util/AutoGridLayout.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void AutoGridLayout::CalculateLayoutInputHorizontal() {
    engine::GridLayoutGroup::CalculateLayoutInputHorizontal();
    UpdateCellSize();
}

void AutoGridLayout::UpdateCellSize() {
    // Hidden children count too, so the cells keep their size while one is hidden.
    const auto childCount = static_cast<float>(gameObject().children().size());
    if (childCount == 0) {
        return;  // nothing to place, and the cell size would divide by zero
    }
    const auto* transform = GetComponent<engine::RectTransform>();
    assert(transform != nullptr && "a grid lays out a widget's children");
    float columns = 0;
    float rows = 0;
    if (m_IsColumn) {
        columns = static_cast<float>(std::max(m_Column, 1));
        rows = std::ceil(childCount / columns);
    } else {
        rows = static_cast<float>(std::max(m_Row, 1));
        columns = std::ceil(childCount / rows);
    }
    const engine::Rect& area = transform->localRect();
    const float width =
        (area.width - (columns - 1) * spacing.x - (padding.left + padding.right)) / columns;
    const float height =
        (area.height - (rows - 1) * spacing.y - (padding.top + padding.bottom)) / rows;
    cellSize = {width, height};
}

}  // namespace game
