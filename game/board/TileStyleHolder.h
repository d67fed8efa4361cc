#pragma once
// The shared style table of the tiles, filled by the scene. Entry i draws the i-th value of
// 2, 4, …, 4096, 6, 12, 24, 48; entries 0 to 2 are also the values that enter play, and entry
// 9 lends its colours to every value without an entry of its own.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/board/TileStyle.h"

namespace game {

class TileStyleHolder : public engine::Component {
  public:
    // The holder in use: the last one created takes it over.
    static engine::Ref<TileStyleHolder> Instance;

    std::vector<TileStyle> TileStyles;

  protected:
    void Awake() override { Instance = this; }
};

}  // namespace game
