/*
 * Holds the clip table, built on the first call and constant from then on, so the pointers that
 * the name lookup returns into it stay valid between calls.
 */
#include "game/audio/SoundClips.h"

namespace game {

const std::vector<engine::AudioClip>& SoundClips() {
    static const std::vector<engine::AudioClip> clips = {
        {"falling-step", 0.12f}, {"merge", 0.35f}, {"game-over", 1.4f}, {"button", 0.08f},
        {"background", 24.0f},   {"coin", 0.3f},   {"tick", 0.05f},     {"unlock", 0.6f},
    };
    return clips;
}

const engine::AudioClip* FindSoundClip(std::string_view name) {
    for (const engine::AudioClip& clip : SoundClips()) {
        if (clip.name == name) {
            return &clip;
        }
    }
    return nullptr;
}

}  // namespace game
