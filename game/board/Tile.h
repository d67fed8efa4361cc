#pragma once
// One cell of the board (or the preview cell). It holds the cell's value and shows it: a
// coloured plate with the value as a Ge'ez numeral, a grey plate for the entry marker (-1),
// nothing for an empty cell (0).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Tile : public engine::Component {
  public:
    // Cell values with a meaning of their own.
    static constexpr std::int32_t kEmpty = 0;
    static constexpr std::int32_t kEntryMarker = -1;

    std::int32_t indRow = 0;
    std::int32_t indCol = 0;

    engine::Text* TileText = nullptr;
    engine::Image* TileImage = nullptr;  // the plate, on the child named "NumberCell"
    engine::Animator* anim = nullptr;

    // Reading gives the stored value; writing stores it and redraws the cell at once.
    std::int32_t Number() const { return number; }
    void SetNumber(std::int32_t value);

    // Paints the cell background for a theme: 0 night, 1 day, anything else leaves it.
    void CheckGameModeTile(int value);
    void PlayMergeAnimation();
    void PlayAppearAnimation();

    // How a tile of `value` is drawn: its numeral and its colours, as writing the value would
    // show them. For copies of a tile (one sliding across the board); nothing for the empty
    // cell, the entry marker, or a value the style table cannot draw.
    struct Look {
        std::string numeral;
        engine::Color plate;
        engine::Color label;
    };
    static std::optional<Look> LookOf(std::int32_t value);

  protected:
    void Awake() override;
    void Start() override;

  private:
    void ApplyStyle(std::int32_t num);
    void ApplyStyleFromHolder(int index);
    void SetVisible();
    void SetEmpty();

    std::int32_t number = 0;
    engine::Image* background_ = nullptr;
};

}  // namespace game
