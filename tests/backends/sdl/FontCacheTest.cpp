// Opening the game's font: the file is mapped, not copied into the game's own memory, and a
// missing, empty or broken file is refused with a message that names it.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backends/sdl/FontCache.h"
#include "backends/sdl/FontFinder.h"
#include "tests/FreshDir.h"

#ifndef __EMSCRIPTEN__

namespace sdltest {
namespace {

namespace fs = std::filesystem;

// Each line of this Linux listing ends with the path of the mapped file, if it has one. The space
// in front makes the whole path match, not just the end of a longer one. The listing holds
// resolved paths, so a path through a symbolic link would not be found.
bool Mapped(const fs::path& file) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.ends_with(" " + file.string())) {
            return true;
        }
    }
    return false;
}

// A cache must be gone before TearDown shuts SDL_ttf down; a local variable of the test body is,
// since the body ends first.
class FontCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        dir_ = testdirs::FreshDir("font-cache");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { TTF_Quit(); }
    fs::path dir_;
};

TEST_F(FontCacheTest, TheFontIsDrawnFromTheSystemsCopyOfTheFile) {
    const sdl::FontSearch search = sdl::FindGameFont(dir_ / "font-path");
    ASSERT_TRUE(search.font) << search.problem;
    // Resolves symbolic links, so that the path can be compared with the one in the mapping list.
    const fs::path font = fs::canonical(*search.font);
    std::string problem;
    auto cache = sdl::FontCache::Load(font, problem);
    ASSERT_NE(cache, nullptr) << problem;
    EXPECT_TRUE(cache->HasGlyph(0x1369)) << "፩";
    EXPECT_NE(cache->At(20, 2), nullptr);
    EXPECT_TRUE(Mapped(font)) << "the font file is mapped while it is in use";
    // Dropping the only owner must release the mapping too, not just the fonts opened from it.
    cache.reset();
    EXPECT_FALSE(Mapped(font)) << "and let go with the font";
}

TEST_F(FontCacheTest, AFileThatIsNoFontIsRefusedByName) {
    // The unnamed stream creates the file and closes it at the end of the statement, leaving it
    // with no bytes.
    std::ofstream(dir_ / "empty.ttf");
    std::ofstream(dir_ / "text.ttf") << "not a font at all, only words";
    fs::create_directory(dir_ / "folder.ttf");
    const struct {
        std::string name;
        std::string said;
    } cases[] = {
        {"missing.ttf", "cannot read the font "},
        {"folder.ttf", "cannot read the font "},
        {"empty.ttf", " cannot be used"},
        {"text.ttf", " cannot be used"},
    };
    // The missing file and the folder fail at reading, while the empty and the text file are
    // refused as unusable. Each message must also hold the file's name, and a refusal must not
    // leave a mapping behind.
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_EQ(sdl::FontCache::Load(dir_ / c.name, problem), nullptr) << c.name;
        EXPECT_NE(problem.find(c.said), std::string::npos) << c.name << ": " << problem;
        EXPECT_NE(problem.find(c.name), std::string::npos) << c.name << ": " << problem;
        EXPECT_FALSE(Mapped(dir_ / c.name)) << c.name << " is not left mapped";
    }
}

}  // namespace
}  // namespace sdltest

#endif
