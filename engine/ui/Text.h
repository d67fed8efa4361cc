#pragma once
// A text label. The text is kept as UTF-8; `version` moves on every change so a backend can
// render the text once per change instead of once per frame.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
  public:
    float fontSize = 64;  // canvas pixels
    TextAlign alignment = TextAlign::Center;
    float lineSpacing = 1.0f;
    // A text without line breaks of its own is kept on one line, unless it may break at its
    // spaces to fit its box (words, not sums, which must stay whole).
    bool wrap = false;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text) {
        if (text == text_) {
            return;
        }
        text_.assign(text);
        Changed();
    }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) {
        if (color == color_) {
            return;
        }
        color_ = color;
        Changed();
    }
    std::uint64_t version() const { return version_; }

  private:
    void Changed() {
        ++version_;
        engine().MarkVisualChange();
    }
    std::string text_;
    Color color_{0, 0, 0, 1};
    std::uint64_t version_ = 0;
};

// A coloured outline drawn around the text of the Text on the same object.
class Outline : public Component {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    float effectDistance = 2;  // canvas pixels
};

}  // namespace engine
