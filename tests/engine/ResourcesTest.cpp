// The bundled files: what loads, and the paths that must never reach outside the assets folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "tests/FreshDir.h"

namespace enginetest {
namespace {

// Builds a small assets folder with a file outside it, "secret", and two links that lead there:
// "up" points to the parent folder and "fra" straight to the file.
class ResourcesTest : public ::testing::Test {
  protected:
    ResourcesTest() {
        root = testdirs::FreshDir("geez-res");
        if (root.empty()) {
            return;  // the test has failed; write nothing in the working folder
        }
        std::filesystem::create_directories(root / "assets" / "Languages");
        Write(root / "assets" / "Languages" / "eng", "HOME=home\r\nPLAY=play\n");
        Write(root / "secret", "not for the game");
        std::filesystem::create_directory_symlink(root, root / "assets" / "up");
        std::filesystem::create_symlink(root / "secret", root / "assets" / "Languages" / "fra");
    }
    ~ResourcesTest() override {
        // The error code keeps a failed clean-up from throwing out of a destructor. remove_all
        // deletes links without following them, so "up", which points back to the root, causes no
        // loop.
        std::error_code ignored;
        if (!root.empty()) {
            std::filesystem::remove_all(root, ignored);
        }
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path root;
    engine::Log log;
};

// The \r\n must come back unchanged, next to a plain \n.
TEST_F(ResourcesTest, LoadsTheFileByteForByte) {
    log.SetEcho(false);
    const engine::Resources resources(root / "assets");
    EXPECT_TRUE(resources.Exists("Languages/eng"));
    EXPECT_EQ(resources.LoadText("Languages/eng", log), "HOME=home\r\nPLAY=play\n");
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// In order: a missing file, a folder instead of a file, an assets folder that does not exist, and
// an empty folder path. LoadText logs one error for each.
TEST_F(ResourcesTest, MissingFilesAndFoldersAreNotLoaded) {
    log.SetEcho(false);
    for (const auto& [folder, path] : std::vector<std::pair<std::filesystem::path, std::string>>{
             {root / "assets", "Languages/amh"},
             {root / "assets", "Languages"},
             {root / "nowhere", "Languages/eng"},
             {{}, "Languages/eng"}}) {
        log.Clear();
        const engine::Resources resources(folder);
        EXPECT_FALSE(resources.Exists(path)) << folder << " " << path;
        EXPECT_EQ(resources.LoadText(path, log), std::nullopt) << folder << " " << path;
        EXPECT_EQ(log.ErrorCount(), 1u) << folder << " " << path;
    }
}

// "Languages/../Languages/eng" would end at a real file inside the folder and is refused all the
// same. The two linked paths look harmless as text; only following the links shows where they
// lead.
TEST_F(ResourcesTest, PathsThatCouldLeaveTheFolderAreRefused) {
    log.SetEcho(false);
    const engine::Resources resources(root / "assets");
    // The length of 26 (13 + 1 + 12) keeps the part after the NUL, which a plain literal would
    // lose.
    const std::string withNul("Languages/eng\0../../secret", 26);
    for (const std::string& path : std::vector<std::string>{
             "", "/etc/passwd", (root / "secret").string(), "../secret", "Languages/../../secret",
             "Languages/../Languages/eng", "..", "Languages\\eng", "..\\secret", withNul,
             "up/secret", "Languages/fra"}) {
        log.Clear();
        EXPECT_FALSE(resources.Exists(path)) << path;
        EXPECT_EQ(resources.LoadText(path, log), std::nullopt) << path;
        ASSERT_EQ(log.ErrorCount(), 1u) << path;
        // The message must not carry the NUL over from the path.
        EXPECT_EQ(log.Lines().front().text.find('\0'), std::string::npos) << path;
    }
}

}  // namespace
}  // namespace enginetest
