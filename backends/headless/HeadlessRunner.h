#pragma once
// Runs the engine with no window and no sound, on a manual clock: every frame advances real
// time by exactly 1/targetFrameRate. Tests and the headless autoplay use it.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "backends/headless/RecordingPlatform.h"
#include "backends/headless/ScriptedInput.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NullAudioDevice.h"
#include "engine/PreferenceStore.h"

namespace headless {

class HeadlessRunner {
  public:
    // Preferences live in `prefsFile`, or in memory when none is given.
    // Input comes from `input` when given (a test driving another backend's pointer), else
    // from the runner's own scripted pointer.
    explicit HeadlessRunner(const std::optional<std::filesystem::path>& prefsFile = std::nullopt,
                            bool echoLog = false, engine::InputSource* input = nullptr);

    engine::Engine& engine() { return engine_; }
    engine::Log& log() { return log_; }
    engine::PreferenceStore& prefs() { return prefs_; }
    engine::NullAudioDevice& audio() { return audio_; }
    ScriptedInput& input() { return input_; }
    RecordingPlatform& platform() { return platform_; }

    void Step(int frames = 1);
    // Runs frames until `seconds` of real time have passed.
    void Advance(double seconds);
    double realTime() const { return realTime_; }
    std::uint64_t frames() const { return frames_; }

  private:
    engine::Log log_;
    engine::PreferenceStore prefs_;
    engine::NullAudioDevice audio_;
    ScriptedInput input_;
    RecordingPlatform platform_;
    engine::Engine engine_;
    double realTime_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace headless
