// The board's grid: cells sized so the children fill the rectangle, from the fixed number of
// columns or rows, the padding and the spacing; and the real board laid out by it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "backends/headless/HeadlessRunner.h"
#include "engine/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/GameScene.h"
#include "game/util/AutoGridLayout.h"
#include "tests/CaseName.h"
#include "tests/scenarios/GameFixture.h"

namespace {

using engine::GridLayoutGroup;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

constexpr Rect kCanvas{0, 0, 1080, 1920};

struct GridCase {
    const char* name;
    bool isColumn;
    int column;
    int row;
    int children;
    int hidden;  // the last this many children are inactive
    Vec2 size;
    Vec2 spacing;
    GridLayoutGroup::Padding padding;
    Vec2 cell;  // expected
};

std::ostream& operator<<(std::ostream& out, const GridCase& c) {
    return out << c.name;
}

class AutoGridLayoutTest : public ::testing::Test {
  protected:
    // A grid at (20, 40) of the given size, with `children` small widgets below it.
    game::AutoGridLayout& Build(const GridCase& c) {
        engine::GameObject& object = scene.CreateObject("Grid");
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {20, 40};
        rect.sizeDelta = c.size;
        auto& grid = object.AddComponent<game::AutoGridLayout>();
        grid.m_IsColumn = c.isColumn;
        grid.m_Column = c.column;
        grid.m_Row = c.row;
        grid.spacing = c.spacing;
        grid.padding = c.padding;
        for (int i = 0; i < c.children; ++i) {
            engine::GameObject& child = scene.CreateObject("Cell " + std::to_string(i), &object);
            child.AddComponent<RectTransform>();
            child.SetActive(i < c.children - c.hidden);
        }
        return grid;
    }

    headless::HeadlessRunner runner;
    engine::Scene scene{runner.engine(), "grid", 0};
};

class AutoGridCellTest : public AutoGridLayoutTest,
                         public ::testing::WithParamInterface<GridCase> {};

TEST_P(AutoGridCellTest, CellsFillTheRectangle) {
    const GridCase& c = GetParam();
    game::AutoGridLayout& grid = Build(c);
    engine::LayoutScene(scene, kCanvas);
    EXPECT_FLOAT_EQ(grid.cellSize.x, c.cell.x);
    EXPECT_FLOAT_EQ(grid.cellSize.y, c.cell.y);
}

// name, fixed columns?, columns, rows, children, hidden, size, spacing, padding, cell.
const GridCase kCases[] = {
    {"36 in 6 columns", true, 6, 1, 36, 0, {600, 600}, {10, 10}, {}, {275.f / 3, 275.f / 3}},
    {"0 columns count as 1", true, 0, 5, 4, 0, {400, 400}, {}, {}, {400, 100}},
    {"negative columns count as 1", true, -3, 5, 4, 0, {400, 400}, {}, {}, {400, 100}},
    {"0 rows count as 1", false, 5, 0, 4, 0, {400, 400}, {}, {}, {100, 400}},
    {"fixed rows", false, 1, 2, 5, 0, {320, 200}, {10, 10}, {}, {100, 95}},
    {"7 in 3 columns make 3 rows", true, 3, 1, 7, 0, {300, 300}, {}, {}, {100, 100}},
    {"hidden children count", true, 2, 1, 6, 2, {300, 300}, {}, {}, {150, 100}},
    {"padding", true, 2, 1, 4, 0, {230, 220}, {10, 20}, {10, 20, 5, 15}, {95, 90}},
};
INSTANTIATE_TEST_SUITE_P(Grids, AutoGridCellTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return testnames::CaseName(param.param.name); });

TEST_F(AutoGridLayoutTest, NoChildrenLeavesTheCellSizeAlone) {
    game::AutoGridLayout& grid = Build({"empty", true, 3, 1, 0, 0, {300, 300}, {}, {}, {}});
    grid.cellSize = {12, 34};
    engine::LayoutScene(scene, kCanvas);
    EXPECT_EQ(grid.cellSize, (Vec2{12, 34}));
}

// The last row holds the seventh child alone, in a cell of the same size; hidden children
// count for the size but take no cell.
TEST_F(AutoGridLayoutTest, PlacesChildrenInTheCellsItSized) {
    game::AutoGridLayout& grid =
        Build({"7 in 3 columns", true, 3, 1, 7, 0, {300, 300}, {}, {}, {}});
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    const auto& children = grid.gameObject().children();
    children[2]->SetActive(false);
    engine::LayoutScene(scene, kCanvas);
    const Rect seventh = children[6]->GetComponent<RectTransform>()->rect();
    // Six shown: the seventh child takes the sixth cell, at the end of the second row.
    EXPECT_FLOAT_EQ(seventh.x, 20 + 200);
    EXPECT_FLOAT_EQ(seventh.y, 40 + 100);
    EXPECT_FLOAT_EQ(seventh.width, 100);
    EXPECT_FLOAT_EQ(seventh.height, 100);
    children[2]->SetActive(true);
    engine::LayoutScene(scene, kCanvas);
    const Rect last = children[6]->GetComponent<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(last.x, 20);
    EXPECT_FLOAT_EQ(last.y, 40 + 200);
    EXPECT_FLOAT_EQ(last.width, 100);
}

class BoardGridTest : public scenarios::GameFixture {};

TEST_F(BoardGridTest, TheBoardGridPutsEveryTileWhereTheBoardMeasuresSay) {
    engine::LayoutScene(scene(), kCanvas);
    for (int i = 0; i < 36; ++i) {
        const int row = i / 6;
        const int col = i % 6;
        const std::string name = "Tile " + std::to_string(i);
        engine::GameObject* tile = scene().Find(name);
        ASSERT_NE(tile, nullptr) << name;
        const Rect& rect = tile->GetComponent<RectTransform>()->rect();
        EXPECT_FLOAT_EQ(rect.x, 30 + static_cast<float>(col) * 172) << name;
        EXPECT_FLOAT_EQ(rect.y, 540 + static_cast<float>(row) * 172) << name;
        EXPECT_FLOAT_EQ(rect.width, 160) << name;
        EXPECT_FLOAT_EQ(rect.height, 160) << name;
        EXPECT_FLOAT_EQ(rect.x + rect.width / 2, game::BoardLayout::CellCenterX(col)) << name;
        EXPECT_FLOAT_EQ(rect.y + rect.height / 2, game::BoardLayout::CellCenterY(row)) << name;
    }
}

}  // namespace
