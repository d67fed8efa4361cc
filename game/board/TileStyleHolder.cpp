/*
 * Defines the shared reference that each holder's Awake points at itself.
 */
#include "game/board/TileStyleHolder.h"

namespace game {

engine::Ref<TileStyleHolder> TileStyleHolder::Instance;

}  // namespace game
