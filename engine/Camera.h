#pragma once
// The scene's camera: an orthographic view centred on the world origin. It converts canvas
// positions (pixels, y downwards) to world units (y upwards).

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Vec2.h"

namespace engine {

class Camera : public Component {
  public:
    float orthographicSize = 5;  // half of the view's height, in world units

    Vec2 ScreenToWorldPoint(Vec2 screen) const {
        const Vec2 size = engine().screenSize();
        const float unitsPerPixel = 2 * orthographicSize / size.y;
        return {(screen.x - size.x / 2) * unitsPerPixel, (size.y / 2 - screen.y) * unitsPerPixel};
    }
    Vec2 WorldToScreenPoint(Vec2 world) const {
        const Vec2 size = engine().screenSize();
        const float pixelsPerUnit = size.y / (2 * orthographicSize);
        return {world.x * pixelsPerUnit + size.x / 2, size.y / 2 - world.y * pixelsPerUnit};
    }
};

}  // namespace engine
