// With no display the window run says so and stops, instead of playing on unseen.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "backends/sdl/SdlApp.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace {

namespace fs = std::filesystem;

class SavedEnv {
  public:
    explicit SavedEnv(const char* name) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
    }
    ~SavedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    SavedEnv(const SavedEnv&) = delete;
    SavedEnv& operator=(const SavedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(NoDisplayTest, TheWindowRunStopsWithAMessageNamingTheDisplayVariables) {
    SavedEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY"), video("SDL_VIDEODRIVER"),
        audio("SDL_AUDIODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string pattern = (fs::temp_directory_path() / "geez-nodisplay-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);

    sdl::WindowOptions options;
    options.dataDir = pattern;
    options.assetsFolder = GEEZ_ASSETS_DIR;
    sdl::WindowHooks hooks;
    hooks.addScenes = [](engine::Engine& engine) {
        engine.AddScene("Empty", [](engine::Scene&) {});
    };
    testing::internal::CaptureStderr();
    const int status = sdl::RunWindow(options, hooks);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("DISPLAY or WAYLAND_DISPLAY"), std::string::npos) << said;
    fs::remove_all(pattern);
}

}  // namespace
