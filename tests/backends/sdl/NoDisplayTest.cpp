// With no display the window run says so and stops, instead of playing on unseen.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "backends/sdl/SdlApp.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "tests/FreshDir.h"
#include "tests/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;

TEST(NoDisplayTest, TheWindowRunStopsWithAMessageNamingTheDisplayVariables) {
    // The four guards are named locals, so they last until the test ends and cover the whole
    // window run. "dummy" is SDL's silent audio driver.
    const testenv::ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        video("SDL_VIDEODRIVER", nullptr), audio("SDL_AUDIODRIVER", "dummy");
    const fs::path dir = testdirs::FreshDir("geez-nodisplay");
    ASSERT_FALSE(dir.empty());

    sdl::WindowOptions options;
    options.dataDir = dir;
    options.assetsFolder = GEEZ_ASSETS_DIR;
    sdl::WindowHooks hooks;
    hooks.addScenes = [](engine::Engine& engine) {
        engine.AddScene("Empty", [](engine::Scene&) {});
    };
    // Capture has to start before the run, because the message is read back from stderr.
    testing::internal::CaptureStderr();
    const int status = sdl::RunWindow(options, hooks);
    const std::string said = testing::internal::GetCapturedStderr();
    // From here on the checks are EXPECT, so a failing one still lets the test reach the removal
    // of its folder.
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("DISPLAY or WAYLAND_DISPLAY"), std::string::npos) << said;
    fs::remove_all(dir);
}

}  // namespace
