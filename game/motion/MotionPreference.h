#pragma once
// The player's choice between full motion and reduced motion, kept in the preference store
// under "MotionPreference": 1 (or nothing stored) is full motion, 0 is reduced motion, where
// every slide, pop, grow and fade becomes an instant change. Read when an animation would start
// (reads come from memory), so a change takes effect with the next one.

#include "engine/PreferenceStore.h"

namespace game {

class MotionPreference {
  public:
    static constexpr const char* kKey = "MotionPreference";
    static constexpr int kReduced = 0;
    static constexpr int kFull = 1;

    static bool IsReduced(const engine::PreferenceStore& prefs) {
        return prefs.GetInt(kKey, kFull) == kReduced;
    }
    // The same, for a reader that looks in every frame.
    static engine::CachedPreference Cached() { return {kKey, kFull}; }
    static bool IsReduced(const engine::CachedPreference& cached,
                          const engine::PreferenceStore& prefs) {
        return cached.Get(prefs) == kReduced;
    }
    static void StoreReduced(engine::PreferenceStore& prefs) { prefs.SetInt(kKey, kReduced); }
};

}  // namespace game
