#pragma once
// A coloured shape on the canvas: a rounded plate, a plain rectangle or a named picture.

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {

class Image : public Component {
  public:
    enum class Shape { Rectangle, RoundedPlate, Picture };

    Shape shape = Shape::Rectangle;
    std::string picture;         // for Shape::Picture: the name of a picture the backend knows
    float cornerRadius = 24;     // canvas pixels, for rounded plates
    bool raycastTarget = false;  // takes pointer presses (buttons)

    const Color& color() const { return color_; }
    void SetColor(const Color& color) {
        if (color == color_) {
            return;
        }
        color_ = color;
        engine().MarkVisualChange();
    }

  private:
    Color color_;
};

}  // namespace engine
