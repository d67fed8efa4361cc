#pragma once
// Where a widget sits on the 1080×1920 reference canvas: anchors in its parent's rectangle
// (fractions), a pivot, an offset from the anchor point, a size added to the anchored span,
// and a scale (the panels grow in and shrink out through it). For motion there is also a
// presentation offset, added after the layout (a grid's cells too), and an opacity that fades
// the widget and everything below it.

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Vec2.h"

namespace engine {

struct Rect {
    float x = 0;  // left, canvas pixels
    float y = 0;  // top, canvas pixels (y grows downwards)
    float width = 0;
    float height = 0;

    bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;  // offset of the pivot from the anchor point; y grows downwards
    Vec2 sizeDelta{100, 100};

    // Moves the pivot (the point a scale keeps in place) without moving the widget.
    void SetPivotInPlace(Vec2 newPivot) {
        const Vec2 shift = newPivot - pivot;
        anchoredPosition = anchoredPosition + Vec2{shift.x * sizeDelta.x, shift.y * sizeDelta.y};
        pivot = newPivot;
    }

    Vec2 localScale() const { return scale_; }
    void SetLocalScale(Vec2 scale) {
        if (scale == scale_) {
            return;
        }
        scale_ = scale;
        engine().MarkVisualChange();
    }

    // Moves the widget (and what is below it) this far from where the layout puts it, in its
    // parent's units; slides are drawn through it.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset) {
        if (offset == offset_) {
            return;
        }
        offset_ = offset;
        engine().MarkVisualChange();
    }
    // How opaque the widget and everything below it are drawn: 1 as they are, 0 not at all.
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) {
        if (alpha == alpha_) {
            return;
        }
        alpha_ = alpha;
        engine().MarkVisualChange();
    }

    // Where the last layout pass put this widget on the canvas, after the scale of this widget
    // and of every widget above it: what the drawer draws and what a press is tested against.
    const Rect& rect() const { return rect_; }
    // This widget's scale times that of every widget above it; the drawer scales font sizes and
    // corner radii by it.
    Vec2 canvasScale() const { return canvasScale_; }
    // The rectangle the parent gave this widget before any scale, in the parent's own units:
    // the room a layout group on this widget has to fill.
    const Rect& localRect() const { return localRect_; }
    // This widget's opacity times that of every widget above it.
    float canvasAlpha() const { return canvasAlpha_; }
    // Written by the layout pass.
    void SetLayout(const Rect& localRect, const Rect& rect, Vec2 canvasScale,
                   float canvasAlpha = 1) {
        localRect_ = localRect;
        rect_ = rect;
        canvasScale_ = canvasScale;
        canvasAlpha_ = canvasAlpha;
    }

    // Lays this widget out inside its parent's rectangle (anchors, pivot, offset, size).
    Rect ComputeRect(const Rect& parent) const {
        const float left = parent.x + parent.width * anchorMin.x;
        const float right = parent.x + parent.width * anchorMax.x;
        const float top = parent.y + parent.height * anchorMin.y;
        const float bottom = parent.y + parent.height * anchorMax.y;
        const float w = (right - left) + sizeDelta.x;
        const float h = (bottom - top) + sizeDelta.y;
        const float px = left + (right - left) * pivot.x + anchoredPosition.x;
        const float py = top + (bottom - top) * pivot.y + anchoredPosition.y;
        return {px - w * pivot.x, py - h * pivot.y, w, h};
    }

  private:
    Vec2 scale_{1, 1};
    Vec2 offset_;
    float alpha_ = 1;
    Rect localRect_;
    Rect rect_;
    Vec2 canvasScale_{1, 1};
    float canvasAlpha_ = 1;
};

}  // namespace engine
