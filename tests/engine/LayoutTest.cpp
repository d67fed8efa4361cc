// Where the layout pass puts widgets: anchors, pivot, offset and size inside the parent,
// scales nested around each widget's own pivot, the cells of a grid, and the presentation
// offsets and opacities that motion draws through.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "engine/Scene.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace enginetest {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// Stands in as the parent rectangle of root widgets. Its corner is at the origin, so a root's
// expected position needs no extra shift.
constexpr Rect kCanvas{0, 0, 1080, 1920};

// Compares with a tolerance of a few float steps, since scaled positions are products. The checks
// are not fatal, so one failure reports every field that differs, labelled with `what`.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}

// Holds a scene that is never loaded into the engine: the tests build widgets in it and call
// LayoutScene themselves, without stepping frames. The runner is declared first because the scene
// is constructed from its engine and has to be destroyed before it.
class LayoutTest : public ::testing::Test {
  protected:
    // A widget pinned by its top-left corner, at `x, y` inside its parent.
    RectTransform& Pinned(const std::string& name, engine::GameObject* parent, float x, float y,
                          float w, float h) {
        auto& rect = scene.CreateObject(name, parent).AddComponent<RectTransform>();
        // With both anchors on one point the anchor area has no size, so sizeDelta is the whole
        // size; with the pivot at the corner too, anchoredPosition is the offset of the top-left
        // corner. Tests that change the pivot afterwards therefore shift the widget: the pivot,
        // not the corner, then sits at (x, y).
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {w, h};
        return rect;
    }
    engine::GameObject* Of(RectTransform& rect) { return &rect.gameObject(); }

    headless::HeadlessRunner runner;
    engine::Scene scene{runner.engine(), "layout", 0};
};

TEST_F(LayoutTest, AnchorsPivotOffsetAndSizePlaceAWidgetInsideItsParent) {
    // Expected values follow one rule per axis: the size is the anchor area's plus sizeDelta, and
    // the pivot lands at its own fraction of that area plus the position. For "stretched, inset"
    // the width is 500 - 60 = 440 and the pivot is at 100 + 250 = 350, so x = 350 - 220 = 130. For
    // "pivot off centre", x = 350 + 10 - 0.25 × 40 = 350 and y = 400 - 20 = 380.
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // The parent is at (100, 200), 500 × 400, so a rectangle measured from the canvas corner
    // instead of the parent's shows.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {300, 375, 100, 50}},
        {"top left", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {200, 100}, {130, 240, 200, 100}},
        {"bottom right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 100}, {490, 480, 100, 100}},
        {"stretched, inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-60, -100},
         {130, 250, 440, 300}},
        {"strip along the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 80}, {120, 210, 460, 80}},
        {"pivot off centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.25f, 1},
         {10, 0},
         {40, 20},
         {350, 380, 40, 20}},
    };
    auto& parent = Pinned("Parent", nullptr, 100, 200, 500, 400);
    for (const Case& c : cases) {
        // All the cases are siblings under one parent and are placed by a single pass. They are
        // created in table order, which is what lets the check below pair child i with case i.
        auto& rect = scene.CreateObject(c.name, Of(parent)).AddComponent<RectTransform>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.size;
    }
    engine::LayoutScene(scene, kCanvas);

    ExpectRect(parent.rect(), {100, 200, 500, 400}, "parent");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& rect = *Of(parent)->children()[i]->GetComponent<RectTransform>();
        ExpectRect(rect.rect(), cases[i].expected, cases[i].name);
        // Nothing here is scaled, so the rectangles before and after scaling have to agree.
        ExpectRect(rect.localRect(), cases[i].expected, cases[i].name);
        EXPECT_EQ(rect.canvasScale(), (Vec2{1, 1})) << cases[i].name;
    }
}

// A panel scaled around its centre, holding a child scaled around its top-left corner (with a
// child of its own in its bottom-right corner) and a child scaled around its bottom-right one.
TEST_F(LayoutTest, ScalesNestAroundEachWidgetsOwnPivot) {
    auto& panel = Pinned("Panel", nullptr, 300, 300, 400, 400);
    panel.pivot = {0.5f, 0.5f};  // so the panel spans (100, 100) to (500, 500), centre (300, 300)
    // The two factors differ so that swapping the axes, or using one for both, would show.
    panel.SetLocalScale({0.5f, 0.25f});
    auto& grows = Pinned("Grows", Of(panel), 0, 0, 100, 100);
    grows.SetLocalScale({2, 2});
    auto& corner = scene.CreateObject("Corner", Of(grows)).AddComponent<RectTransform>();
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.sizeDelta = {20, 20};
    // No sizeDelta is set here, so the numbers expected below also rest on the default size of 100
    // × 100.
    auto& shrinks = scene.CreateObject("Shrinks", Of(panel)).AddComponent<RectTransform>();
    shrinks.anchorMin = shrinks.anchorMax = shrinks.pivot = {1, 1};
    shrinks.SetLocalScale({0.5f, 0.5f});

    engine::LayoutScene(scene, kCanvas);

    ExpectRect(panel.rect(), {200, 250, 200, 100}, "panel");
    EXPECT_EQ(panel.canvasScale(), (Vec2{0.5f, 0.25f}));
    // (100, 100, 200, 200) after its own scale, then the panel's around (300, 300).
    ExpectRect(grows.rect(), {200, 250, 100, 50}, "grows");
    // The local rectangle is in canvas coordinates but leaves out every scale, the widget's own
    // and the panel's. Children are placed inside this rectangle, and the scales are applied
    // afterwards.
    ExpectRect(grows.localRect(), {100, 100, 100, 100}, "grows, before scale");
    // Scales multiply per axis down the tree: 2 × 0.5 = 1 across and 2 × 0.25 = 0.5 down.
    EXPECT_EQ(grows.canvasScale(), (Vec2{1, 0.5f}));
    // (180, 180, 20, 20) in its parent, (260, 260, 40, 40) after it, then the panel.
    ExpectRect(corner.rect(), {280, 290, 20, 10}, "corner");
    EXPECT_EQ(corner.canvasScale(), (Vec2{1, 0.5f}));
    // (400, 400, 100, 100) in the panel, (450, 450, 50, 50) around its own pivot, then the panel.
    ExpectRect(shrinks.rect(), {375, 337.5f, 25, 12.5f}, "shrinks");
    EXPECT_EQ(shrinks.canvasScale(), (Vec2{0.25f, 0.125f}));
}

TEST_F(LayoutTest, ScaleZeroCollapsesAWidgetAndItsChildrenOntoItsPivot) {
    auto& panel = Pinned("Panel", nullptr, 100, 200, 400, 300);
    // The pivot is now the centre but still sits at (100, 200), so the panel spans (-100, 50) to
    // (300, 350) before scaling. The collapse must end at the pivot, not at that top-left corner.
    panel.pivot = {0.5f, 0.5f};
    panel.SetLocalScale({0, 0});
    auto& child = Pinned("Child", Of(panel), 10, 10, 50, 50);
    engine::LayoutScene(scene, kCanvas);
    ExpectRect(panel.rect(), {100, 200, 0, 0}, "panel");
    // The child's own scale is 1; it is the panel's zero that pulls it from (-90, 60) onto the
    // panel's pivot.
    ExpectRect(child.rect(), {100, 200, 0, 0}, "child");
}

// Sets its cells to half its own width, to show the pass asks it after placing the grid itself.
class HalfWidthGrid : public engine::GridLayoutGroup {
  public:
    // Reads the width that the current pass has just given the grid, so it depends on running
    // after the grid is placed and before its cells are. For a width of 210, no padding and
    // spacing 10, the cells become (210 - 10) / 2 = 100 wide.
    void CalculateLayoutInputHorizontal() override {
        const float width = GetComponent<RectTransform>()->localRect().width;
        cellSize = {(width - padding.left - padding.right - spacing.x) / 2, 30};
    }
};

TEST_F(LayoutTest, GridPlacesActiveChildrenLeftToRightThenDownIgnoringTheirAnchors) {
    auto& area = Pinned("Grid", nullptr, 100, 50, 400, 300);
    auto& grid = Of(area)->AddComponent<engine::GridLayoutGroup>();
    // The left padding is 10 and the top padding 20, as the first cell at (100 + 10, 50 + 20)
    // shows.
    grid.padding = {10, 0, 20, 0};
    grid.spacing = {5, 6};
    grid.cellSize = {50, 40};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    for (int i = 0; i < 5; ++i) {
        // Position 999 and size 7 are values that must not show up in any result: the grid
        // replaces both.
        Pinned("Cell " + std::to_string(i), Of(area), 999, 999, 7, 7);
    }
    const auto& children = Of(area)->children();
    children[1]->SetActive(false);  // takes no cell
    auto& last = *children[4]->GetComponent<RectTransform>();
    last.pivot = {0.5f, 0.5f};
    last.SetLocalScale({0.5f, 0.5f});
    // Sits inside a cell and not directly in the grid, so its anchors do count: it stretches over
    // the 50 × 40 cell less 10 each way.
    auto& inner = scene.CreateObject("Inner", children[0]).AddComponent<RectTransform>();
    inner.anchorMin = {0, 0};
    inner.anchorMax = {1, 1};
    inner.sizeDelta = {-10, -10};

    engine::LayoutScene(scene, kCanvas);

    // The index is the child's, not the cell's: child 1 is hidden, so child 2 is in the second
    // cell and child 4 is the fourth to be placed, which starts the second row.
    auto rectOf = [&](int i) { return children[i]->GetComponent<RectTransform>()->rect(); };
    ExpectRect(rectOf(0), {110, 70, 50, 40}, "first cell");
    ExpectRect(rectOf(2), {165, 70, 50, 40}, "second cell");
    ExpectRect(rectOf(3), {220, 70, 50, 40}, "third cell");
    // The unscaled cell is (110, 116, 50, 40), one row step of 40 + 6 below the first. Halved
    // around its centre (135, 136) it becomes (122.5, 126, 25, 20).
    ExpectRect(rectOf(4), {122.5f, 126, 25, 20}, "second row, scaled around its centre");
    ExpectRect(inner.rect(), {115, 75, 40, 30}, "inside the first cell");
}

TEST_F(LayoutTest, GridHookRunsOnceItsOwnRectangleIsKnown) {
    // The grid's x of 40 shows in both cells: A starts there and B at 40 + 100 + 10 = 150. Had the
    // hook run before the grid was placed, the cells would not be 100 wide.
    auto& area = Pinned("Grid", nullptr, 40, 0, 210, 100);
    auto& grid = Of(area)->AddComponent<HalfWidthGrid>();
    grid.spacing = {10, 0};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    auto& a = Pinned("A", Of(area), 0, 0, 1, 1);
    auto& b = Pinned("B", Of(area), 0, 0, 1, 1);
    engine::LayoutScene(scene, kCanvas);
    ExpectRect(a.rect(), {40, 0, 100, 30}, "A");
    ExpectRect(b.rect(), {150, 0, 100, 30}, "B");
}

// A slide moves a grid's cell away from the place the grid gives it, and its children with it;
// the cell's neighbours stay where they are.
TEST_F(LayoutTest, OffsetMovesAWidgetAndItsChildrenAfterItIsPlacedEvenInAGrid) {
    auto& area = Pinned("Grid", nullptr, 100, 50, 400, 300);
    auto& grid = Of(area)->AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {50, 40};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    auto& first = Pinned("First", Of(area), 0, 0, 1, 1);
    auto& second = Pinned("Second", Of(area), 0, 0, 1, 1);
    auto& plate = Pinned("Plate", Of(second), 5, 5, 40, 30);
    second.SetOffset({-25, 60});
    auto& scaled = Pinned("Scaled", nullptr, 600, 0, 100, 100);
    scaled.pivot = {0.5f, 0.5f};
    scaled.SetLocalScale({2, 2});
    // The offset is not multiplied by the widget's own scale. Without it the doubled widget is at
    // (500, -100); with it x is 510, not 520.
    scaled.SetOffset({10, 0});

    engine::LayoutScene(scene, kCanvas);

    ExpectRect(first.rect(), {100, 50, 50, 40}, "the neighbour keeps its cell");
    ExpectRect(second.rect(), {125, 110, 50, 40}, "the cell moved from (150, 50)");
    ExpectRect(plate.rect(), {130, 115, 40, 30}, "its plate moves with it");
    ExpectRect(scaled.rect(), {510, -100, 200, 200}, "an offset moves the pivot a scale keeps");
}

TEST_F(LayoutTest, OpacityMultipliesDownTheTreeAndMarksAVisualChange) {
    auto& panel = Pinned("Panel", nullptr, 0, 0, 100, 100);
    auto& child = Pinned("Child", Of(panel), 0, 0, 10, 10);
    auto& grandchild = Pinned("Grandchild", Of(child), 0, 0, 5, 5);
    // Taken after the tree is built, so only SetAlpha can account for the rise checked next.
    const auto before = runner.engine().visualVersion();
    panel.SetAlpha(0.5f);
    EXPECT_GT(runner.engine().visualVersion(), before);
    const auto after = runner.engine().visualVersion();
    panel.SetAlpha(0.5f);
    EXPECT_EQ(runner.engine().visualVersion(), after) << "the same opacity changes nothing";
    child.SetAlpha(0.5f);

    engine::LayoutScene(scene, kCanvas);

    EXPECT_FLOAT_EQ(panel.canvasAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(child.canvasAlpha(), 0.25f);
    // The grandchild sets no opacity of its own and still gets 0.5 × 0.5 = 0.25 from the two above
    // it.
    EXPECT_FLOAT_EQ(grandchild.canvasAlpha(), 0.25f);
}

TEST_F(LayoutTest, MovingThePivotInPlaceKeepsTheWidgetWhereItWas) {
    auto& pinned = Pinned("Pinned", nullptr, 100, 200, 80, 60);
    auto& stretched = scene.CreateObject("Stretched", Of(pinned)).AddComponent<RectTransform>();
    stretched.anchorMin = {0, 0};
    stretched.anchorMax = {1, 1};
    stretched.sizeDelta = {-20, -10};
    // Neither pivot value is 0.5, so the change below needs correcting on both axes. The widget is
    // laid out at (104, 209, 60, 50); moving the pivot without a correction would put it at (110,
    // 205).
    stretched.pivot = {0.2f, 0.9f};
    engine::LayoutScene(scene, kCanvas);
    const Rect pinnedBefore = pinned.rect();
    const Rect stretchedBefore = stretched.rect();

    pinned.SetPivotInPlace({0.5f, 0.5f});
    stretched.SetPivotInPlace({0.5f, 0.5f});
    // The rectangles are results of a pass, so a new one is needed before the changed pivots can
    // be compared.
    engine::LayoutScene(scene, kCanvas);

    ExpectRect(pinned.rect(), pinnedBefore, "pinned by its corner");
    ExpectRect(stretched.rect(), stretchedBefore, "stretched to its parent");
    pinned.SetLocalScale({2, 2});
    engine::LayoutScene(scene, kCanvas);
    // The centre is (140, 230), so doubling gives 140 - 80 = 60 and 230 - 60 = 170. This proves
    // the pivot really moved: around the old corner the widget would still start at (100, 200).
    ExpectRect(pinned.rect(), {60, 170, 160, 120}, "now it grows around its centre");
}

// Asks the grid directly, with no scene or layout pass. Fixed rows divide the children and round
// up: 5 over 2 rows gives 3 columns. Flexible takes as many columns as fit, with no gap after the
// last: 10 + 3 × 50 + 2 × 5 = 170 is exactly three. Counts below 1 are treated as 1, and the
// answer is at least 1 even without children or room.
TEST(GridLayoutGroupTest, ColumnCountFollowsTheConstraint) {
    using Constraint = engine::GridLayoutGroup::Constraint;
    struct Case {
        const char* name;
        Constraint constraint;
        int constraintCount;
        int children;
        float width;
        int columns;
    };
    // Cells 50 wide, 5 apart, 10 of left padding.
    const Case cases[] = {
        {"fixed columns", Constraint::FixedColumnCount, 4, 9, 100, 4},
        {"fixed columns below 1", Constraint::FixedColumnCount, 0, 9, 100, 1},
        {"fixed rows", Constraint::FixedRowCount, 2, 5, 100, 3},
        {"fixed rows, no children", Constraint::FixedRowCount, 2, 0, 100, 1},
        {"fixed rows below 1", Constraint::FixedRowCount, -1, 5, 100, 5},
        {"flexible", Constraint::Flexible, 0, 9, 400, 7},
        {"flexible, exact fit", Constraint::Flexible, 0, 9, 170, 3},
        {"flexible, too narrow", Constraint::Flexible, 0, 9, 20, 1},
    };
    for (const Case& c : cases) {
        engine::GridLayoutGroup grid;
        grid.padding.left = 10;
        grid.spacing = {5, 5};
        grid.cellSize = {50, 50};
        grid.constraint = c.constraint;
        grid.constraintCount = c.constraintCount;
        EXPECT_EQ(grid.ColumnCount(c.children, c.width), c.columns) << c.name;
    }
}

// The visitor hears of every shown widget once, already placed, in drawing order: parents before
// children, a grid's cells in order, hidden objects and what is below them left out, an object
// without a RectTransform passed through.
TEST_F(LayoutTest, TheVisitorHearsOfEveryShownWidgetInDrawingOrderAlreadyPlaced) {
    // Copies each rectangle during the call, so the checks see what was known at that moment and
    // not what the pass may have filled in later.
    struct Seen final : engine::LayoutVisitor {
        std::vector<std::string> names;
        std::vector<Rect> rects;
        void LaidOut(engine::GameObject& object, const RectTransform& transform) override {
            names.push_back(object.name());
            rects.push_back(transform.rect());
        }
    };
    auto& top = Pinned("Top", nullptr, 10, 20, 500, 400);
    auto& hidden = Pinned("Hidden", Of(top), 0, 0, 50, 50);
    Pinned("Under Hidden", Of(hidden), 0, 0, 10, 10);
    // Only the parent is switched off; the child below it has to vanish from the list without
    // being hidden itself.
    Of(hidden)->SetActive(false);
    engine::GameObject& bare = scene.CreateObject("Bare", Of(top));
    // The bare object has no rectangle to measure from, so this widget is placed inside Top: (10 +
    // 5, 20 + 5).
    Pinned("Under Bare", &bare, 5, 5, 10, 10);
    auto& area = Pinned("Grid", Of(top), 0, 100, 300, 100);
    auto& grid = Of(area)->AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {100, 100};
    Pinned("Cell 0", Of(area), 0, 0, 1, 1);
    Pinned("Cell 1", Of(area), 0, 0, 1, 1);
    Pinned("Second Root", nullptr, 0, 0, 1080, 1920);

    Seen seen;
    engine::LayoutScene(scene, kCanvas, seen);
    EXPECT_EQ(seen.names, (std::vector<std::string>{"Top", "Under Bare", "Grid", "Cell 0", "Cell 1",
                                                    "Second Root"}));
    // Fatal, because the checks below index into the list.
    ASSERT_EQ(seen.rects.size(), 6u);
    ExpectRect(seen.rects[1], {15, 25, 10, 10}, "placed before it is told");
    ExpectRect(seen.rects[4], {110, 120, 100, 100}, "the grid's second cell");
}

}  // namespace
}  // namespace enginetest
