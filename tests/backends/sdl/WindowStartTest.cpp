// The window's start, on SDL's offscreen driver: the stores, the scene and the font are prepared
// on threads of their own and meet at the first picture; without a font the scene never starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backends/sdl/SdlApp.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/FreshDir.h"
#include "tests/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;

struct Start {
    int status = -1;
    int built = 0;          // times the scene was built
    int firstPictures = 0;  // times the first-picture hook ran
    bool sceneAtFirstPicture = false;
    std::string said;  // on stderr
};

// Runs the window on `dir` up to its first picture, with a scene of one label.
Start RunToFirstPicture(const fs::path& dir) {
    Start start;
    sdl::WindowOptions options;
    options.dataDir = dir;
    options.assetsFolder = GEEZ_ASSETS_DIR;
    sdl::WindowHooks hooks;
    hooks.addScenes = [&start](engine::Engine& engine) {
        engine.AddScene("Label", [&start](engine::Scene& scene) {
            ++start.built;
            engine::GameObject& label = scene.CreateObject("Label");
            label.AddComponent<engine::RectTransform>();
            label.AddComponent<engine::Text>().SetText("፲፩ eleven");
        });
    };
    hooks.firstPicture = [&start](engine::Engine& engine) {
        ++start.firstPictures;
        start.sceneAtFirstPicture = engine.activeScene() != nullptr;
        return false;
    };
    testing::internal::CaptureStderr();
    start.status = sdl::RunWindow(options, hooks);
    start.said = testing::internal::GetCapturedStderr();
    return start;
}

class WindowStartTest : public ::testing::Test {
  protected:
    void TearDown() override { fs::remove_all(dir); }

    const testenv::ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
    const testenv::ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    const fs::path dir = testdirs::FreshDir("geez-window-start");
};

TEST_F(WindowStartTest, AFirstStartMeetsAtTheFirstPictureWithTheFontRemembered) {
    ASSERT_FALSE(dir.empty());
    for (int run = 0; run < 2; ++run) {  // a first start, then one that finds it all there
        const Start start = RunToFirstPicture(dir);
        EXPECT_EQ(start.status, 0) << "run " << run << ": " << start.said;
        EXPECT_EQ(start.built, 1) << "run " << run;
        EXPECT_EQ(start.firstPictures, 1) << "run " << run;
        EXPECT_TRUE(start.sceneAtFirstPicture) << "run " << run;
        EXPECT_TRUE(fs::exists(dir / "prefs.db")) << "run " << run;
        std::ifstream remembered(dir / "font-path");
        std::string font;
        EXPECT_TRUE(std::getline(remembered, font) && fs::is_regular_file(font))
            << "run " << run << ": the font found on its own thread is remembered";
    }
}

TEST_F(WindowStartTest, WithoutAFontTheSceneNeverStarts) {
    ASSERT_FALSE(dir.empty());
    // A fontconfig that knows no fonts at all.
    const fs::path config = dir / "no-fonts.conf";
    fs::create_directories(dir);
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const testenv::ScopedEnv fonts("FONTCONFIG_FILE", config.c_str());

    const Start start = RunToFirstPicture(dir / "data");
    EXPECT_EQ(start.status, 1);
    EXPECT_NE(start.said.find("no installed font"), std::string::npos) << start.said;
    EXPECT_NE(start.said.find("fonts-sil-abyssinica"), std::string::npos) << start.said;
    EXPECT_EQ(start.built, 0);
    EXPECT_EQ(start.firstPictures, 0);
}

}  // namespace
