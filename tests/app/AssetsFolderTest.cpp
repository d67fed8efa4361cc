// Where the game looks for its assets: share/geez-drop above the executable's folder first (an
// installed or moved tree), then assets beside it (the build tree). Each case lays out a scratch
// folder and says which folder, if any, must be found.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/AssetsFolder.h"
#include "tests/FreshDir.h"

namespace {

namespace fs = std::filesystem;

struct Layout {
    const char* name;
    const char* executableFolder;      // relative to the scratch folder
    std::vector<const char*> folders;  // made, relative to the scratch folder
    std::vector<const char*> files;    // made empty, relative to the scratch folder
    const char* expected;              // relative to the scratch folder, or nullptr: none
};

const Layout kLayouts[] = {
    {"Installed", "usr/bin", {"usr/share/geez-drop/Languages"}, {}, "usr/share/geez-drop"},
    {"BuildTree", "build/release", {"build/release/assets/Languages"}, {}, "build/release/assets"},
    {"InstalledComesFirst",
     "opt/bin",
     {"opt/share/geez-drop/Languages", "opt/bin/assets/Languages"},
     {},
     "opt/share/geez-drop"},
    {"EmptyShareFolderIsPassedOver",
     "build/release",
     {"build/share/geez-drop", "build/release/assets/Languages"},
     {},
     "build/release/assets"},
    {"SoundsWithoutLanguagesAreNotAssets",
     "usr/bin",
     {"usr/share/geez-drop/sounds", "usr/bin/assets/sounds"},
     {},
     nullptr},
    {"LanguagesAsAFileIsNotAFolder",
     "usr/bin",
     {"usr/share/geez-drop"},
     {"usr/share/geez-drop/Languages"},
     nullptr},
    {"NothingAtAll", "usr/bin", {"usr/bin"}, {}, nullptr},
};

class AssetsFolderTest : public testing::TestWithParam<Layout> {
  protected:
    void SetUp() override {
        root_ = testdirs::FreshDir("geez-assets");
        ASSERT_FALSE(root_.empty());
    }
    void TearDown() override {
        if (!root_.empty()) {
            fs::remove_all(root_);
        }
    }

    fs::path root_;
};

TEST_P(AssetsFolderTest, FindsTheRightFolderOrNamesEveryPathItTried) {
    const Layout& layout = GetParam();
    for (const char* folder : layout.folders) {
        fs::create_directories(root_ / folder);
    }
    for (const char* file : layout.files) {
        std::ofstream(root_ / file).put('\n');
    }
    const fs::path exe = root_ / layout.executableFolder;
    const app::AssetsSearch search = app::FindAssetsFolder(exe);

    if (layout.expected != nullptr) {
        ASSERT_TRUE(search.found);
        EXPECT_EQ(*search.found, root_ / layout.expected);
        EXPECT_EQ(search.tried.back(), *search.found) << "the lookup stops at the first find";
        return;
    }
    EXPECT_FALSE(search.found) << *search.found;
    EXPECT_EQ(search.tried, app::AssetsCandidates(exe));
    // Every path looked in is in the message, in the order the lookup went.
    const std::string message = app::MissingAssetsMessage(search);
    std::size_t at = 0;
    for (const fs::path& folder : search.tried) {
        at = message.find(folder.string(), at);
        EXPECT_NE(at, std::string::npos) << folder << " missing from: " << message;
    }
}

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, AssetsFolderTest, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& param) {
                             return std::string(param.param.name);
                         });

TEST(AssetsCandidatesTest, ShareAboveTheBinaryThenAssetsBesideIt) {
    EXPECT_EQ(app::AssetsCandidates("/usr/bin"),
              (std::vector<fs::path>{"/usr/share/geez-drop", "/usr/bin/assets"}));
    EXPECT_EQ(app::AssetsCandidates("/home/me/games/geez/bin/"),
              (std::vector<fs::path>{"/home/me/games/geez/share/geez-drop",
                                     "/home/me/games/geez/bin/assets"}));
}

// The tests run from the build tree, so the executable's own lookup finds the build's assets.
TEST(AssetsCandidatesTest, TheTestProgramFindsTheBuildsAssets) {
    const app::AssetsSearch search = app::FindOwnAssetsFolder();
    ASSERT_TRUE(search.found) << app::MissingAssetsMessage(search);
    EXPECT_EQ(fs::canonical(*search.found), fs::canonical(GEEZ_ASSETS_DIR));
}

// The game stops (exit 1, with this message) only when no language file at all can be read;
// one readable file is enough, the other language falls back to it.
TEST(UnreadableLanguagesTest, OnlyWhenNoLanguageFileCanBeRead) {
    const std::filesystem::path folder = testdirs::FreshDir("geez-languages");
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directories(folder / "Languages" / "eng");  // a folder, not a file
    const std::string message = app::UnreadableLanguagesMessage(folder);
    EXPECT_NE(message.find("no language file"), std::string::npos) << message;
    EXPECT_NE(message.find("Languages/eng"), std::string::npos) << message;
    EXPECT_NE(message.find("Languages/amh"), std::string::npos) << message;
    std::ofstream(folder / "Languages" / "amh") << "HOME=home\n";
    EXPECT_EQ(app::UnreadableLanguagesMessage(folder), "");
    std::filesystem::remove_all(folder);
}

}  // namespace
