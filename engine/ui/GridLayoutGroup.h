#pragma once
// Places the widgets directly below its own in equal cells, left to right and then top to
// bottom, starting at the top-left corner inside the padding. The layout pass asks it for the
// cells; the children's own anchors, offsets and sizes are not used while they sit in a grid.

#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GridLayoutGroup : public Component {
  public:
    struct Padding {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
    };
    // How the number of columns is found.
    enum class Constraint {
        Flexible,          // as many columns as fit in the width
        FixedColumnCount,  // constraintCount columns
        FixedRowCount,     // constraintCount rows; the columns follow from the child count
    };

    Padding padding;
    Vec2 spacing;
    Vec2 cellSize{100, 100};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // below 1 counts as 1

    // Called by the layout pass on this group before it places the children, so a grid can
    // work out its cells from its own rectangle first.
    virtual void CalculateLayoutInputHorizontal() {}

    // Columns for `childCount` placed children in an area `width` wide (at least 1).
    int ColumnCount(int childCount, float width) const;
    // The cell of the child at `index` (among the placed children), inside `area`.
    Rect CellRect(int index, int columns, const Rect& area) const;
};

}  // namespace engine
