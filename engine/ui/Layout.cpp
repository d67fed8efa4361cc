#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"

namespace engine {

namespace {

// The room a widget gives its children: its own rectangle before scale (`area`), and how
// points of that space land on the canvas (canvas = origin + point * scale, per axis).
struct Frame {
    Rect area;
    Vec2 origin;
    Vec2 scale{1, 1};
    float alpha = 1;  // opacity of everything in it
};

Vec2 Times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vec2 ToCanvas(const Frame& frame, Vec2 point) {
    return frame.origin + Times(point, frame.scale);
}

// The canvas rectangle of `local` seen through `frame`; a mirrored scale still gives a
// rectangle with its corner at the top left.
Rect CanvasRect(const Frame& frame, const Rect& local) {
    const Vec2 a = ToCanvas(frame, {local.x, local.y});
    const Vec2 b = ToCanvas(frame, {local.x + local.width, local.y + local.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool Takes(const GameObject& object) {
    return object.activeSelf() && !object.IsDestroyed();
}

void LayoutObject(GameObject& object, const Frame& parent, LayoutVisitor* visitor);
void LayoutEach(GameObject& object, const Frame& frame, LayoutVisitor* visitor);
void LayoutGrid(GameObject& object, GridLayoutGroup& grid, const Frame& frame,
                LayoutVisitor* visitor);

// Lays out a widget that its parent put at `placed`, then everything below it. The widget's
// presentation offset moves it from there, whoever placed it (its anchors or a grid).
void LayoutWidget(GameObject& object, RectTransform& transform, const Frame& parent,
                  const Rect& placed, LayoutVisitor* visitor) {
    const Rect local{placed.x + transform.offset().x, placed.y + transform.offset().y, placed.width,
                     placed.height};
    const Vec2 pivot{local.x + local.width * transform.pivot.x,
                     local.y + local.height * transform.pivot.y};
    const Vec2 scale = transform.localScale();
    // The widget's scale keeps its pivot point in place: p -> pivot + (p - pivot) * scale.
    Frame own;
    own.area = local;
    own.scale = Times(parent.scale, scale);
    own.origin = ToCanvas(parent, pivot - Times(pivot, scale));
    own.alpha = parent.alpha * transform.alpha();
    transform.SetLayout(local, CanvasRect(own, local), own.scale, own.alpha);
    if (visitor != nullptr) {
        visitor->LaidOut(object, transform);
    }
    if (auto* grid = object.GetComponent<GridLayoutGroup>(); grid != nullptr && grid->enabled()) {
        LayoutGrid(object, *grid, own, visitor);
        return;
    }
    LayoutEach(object, own, visitor);
}

void LayoutObject(GameObject& object, const Frame& parent, LayoutVisitor* visitor) {
    if (!Takes(object)) {
        return;
    }
    RectTransform* transform = object.GetComponent<RectTransform>();
    if (transform == nullptr) {
        LayoutEach(object, parent, visitor);
        return;
    }
    LayoutWidget(object, *transform, parent, transform->ComputeRect(parent.area), visitor);
}

// Children that a grid places: active ones with a RectTransform.
int PlacedCount(const GameObject& object) {
    int count = 0;
    for (const GameObject* child : object.children()) {
        if (Takes(*child) && child->GetComponent<RectTransform>() != nullptr) {
            ++count;
        }
    }
    return count;
}

void LayoutGrid(GameObject& object, GridLayoutGroup& grid, const Frame& frame,
                LayoutVisitor* visitor) {
    grid.CalculateLayoutInputHorizontal();
    const int columns = grid.ColumnCount(PlacedCount(object), frame.area.width);
    int index = 0;
    for (GameObject* child : object.children()) {
        if (!Takes(*child)) {
            continue;
        }
        RectTransform* transform = child->GetComponent<RectTransform>();
        if (transform == nullptr) {
            LayoutEach(*child, frame, visitor);
            continue;
        }
        LayoutWidget(*child, *transform, frame, grid.CellRect(index++, columns, frame.area),
                     visitor);
    }
}

// Each child in its own place, by its anchors.
void LayoutEach(GameObject& object, const Frame& frame, LayoutVisitor* visitor) {
    for (GameObject* child : object.children()) {
        LayoutObject(*child, frame, visitor);
    }
}

void LayoutRoots(Scene& scene, const Rect& canvas, LayoutVisitor* visitor) {
    Frame root;
    root.area = canvas;
    for (const auto& object : scene.objects()) {
        if (object->parent() == nullptr) {
            LayoutObject(*object, root, visitor);
        }
    }
}

}  // namespace

void LayoutScene(Scene& scene, const Rect& canvas) {
    LayoutRoots(scene, canvas, nullptr);
}

void LayoutScene(Scene& scene, const Rect& canvas, LayoutVisitor& visitor) {
    LayoutRoots(scene, canvas, &visitor);
}

}  // namespace engine
