#pragma once
// The desktop window: opens it, finds the font, runs the frame loop paced to the engine's
// target frame rate (waiting for events in between, never spinning), draws only when something
// visible changed, and opens the audio after the first frame is on screen. The same loop runs
// without a display (SDL's offscreen driver) to write screenshots.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "backends/sdl/SdlInput.h"
#include "engine/Engine.h"

namespace sdl {

struct WindowOptions {
    std::filesystem::path dataDir;
    std::filesystem::path assetsFolder;               // language files and sounds
    std::optional<std::filesystem::path> screenshot;  // write this PNG after `frames` frames
    int frames = 90;
    int width = 540;
    int height = 960;
};

struct WindowHooks {
    // Registers the game's scenes on the engine (the first one is loaded).
    std::function<void(engine::Engine&)> addScenes;
    // Runs before every frame; the built-in player steers the pointer here.
    std::function<void(engine::Engine&, SdlInput&)> beforeFrame;
    // For a screenshot: true once the picture is ready to be taken (else after `frames`).
    std::function<bool(engine::Engine&)> shotReady;
    // Why the picture was not ready after `frames` frames; the screenshot then fails with it.
    std::function<std::string(const engine::Engine&, int frames)> shotMissed;
    // Runs once the first picture is drawn (before the sound opens); returning false ends the
    // run there (the start-up benchmark measures the way to it).
    std::function<bool(engine::Engine&)> firstPicture;
    // Runs once when the window's run ends, while the engine (and its log) still stands: the
    // last chance to save what waits to be saved.
    std::function<void(engine::Engine&)> beforeClose;
};

// Returns the process exit status.
int RunWindow(const WindowOptions& options, const WindowHooks& hooks);

}  // namespace sdl
