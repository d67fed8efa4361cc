#pragma once
// One effect or music record of the sound manager: the recording and how many plays of it are
// still counted as sounding. The count lives in the record, so the limit of overlapping copies
// is per effect.

#include "engine/Audio.h"

namespace game {

struct Sound {
    const engine::AudioClip* clip = nullptr;
    int simultaneousPlayCount = 0;
};

}  // namespace game
