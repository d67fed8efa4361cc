#pragma once
// The game's audio clips and their lengths. The sound generator synthesises clips of exactly
// these lengths, and the sound manager's bookkeeping waits on them, so they are the one truth.

#include <string_view>
#include <vector>

#include "engine/Audio.h"

namespace game {

const std::vector<engine::AudioClip>& SoundClips();

// The clip of that name, or nullptr when the game has none.
const engine::AudioClip* FindSoundClip(std::string_view name);

}  // namespace game
