#pragma once
// The layout pass: works out where every widget of a scene sits on the canvas, parents before
// children, and stores it in each RectTransform (rect() and canvasScale()). The window runs it
// before drawing, so it stays cheap: one walk over the object tree, nothing allocated.

#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Widgets at the top of the tree are laid out inside `canvas`. A widget's scale shrinks or
// grows it, and everything below it, around its own pivot point. Hidden objects and what is
// below them keep the place they had. An object without a RectTransform passes its parent's
// room on to its children unchanged.
void LayoutScene(Scene& scene, const Rect& canvas);

// Told of each widget as soon as it is laid out, in drawing order (parents before children,
// children in order), so a pass that needs every shown widget's place (the pointer's hit test)
// needs no second walk.
class LayoutVisitor {
  public:
    virtual void LaidOut(GameObject& object, const RectTransform& transform) = 0;

  protected:
    ~LayoutVisitor() = default;
};
void LayoutScene(Scene& scene, const Rect& canvas, LayoutVisitor& visitor);

}  // namespace engine
