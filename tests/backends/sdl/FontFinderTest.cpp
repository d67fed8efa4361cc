// Finding the game's font: fontconfig is loaded for a search and let go after it, and a start
// with the font remembered never loads it at all.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backends/sdl/FontFinder.h"
#include "tests/FreshDir.h"

#ifndef __EMSCRIPTEN__

namespace sdltest {
namespace {

namespace fs = std::filesystem;

// Looks for the library's name anywhere in a line, so its folder and version suffix do not matter.
bool FontconfigMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libfontconfig") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(FontFinderTest, ASearchRemembersTheFontAndLetsFontconfigGo) {
    const fs::path dir = testdirs::FreshDir("font-finder");
    ASSERT_FALSE(dir.empty());
    const fs::path remembered = dir / "font-path";
    // Checked before the search: were the library already mapped at the start, the check after the
    // search could not show whether the search let it go.
    ASSERT_FALSE(FontconfigMapped()) << "the game must not link fontconfig";

    const sdl::FontSearch search = sdl::FindGameFont(remembered);
    ASSERT_TRUE(search.font) << search.problem;
    EXPECT_FALSE(search.fromMemory);
    EXPECT_FALSE(FontconfigMapped()) << "fontconfig stays loaded after the search";

    // The font's path is expected alone on the first line, since the whole line is compared with
    // the font found.
    std::ifstream in(remembered);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(fs::path(line), *search.font);
    fs::remove_all(dir);
}

TEST(FontFinderTest, ARememberedFontIsUsedAndAStaleOneSearchedAgain) {
    const fs::path dir = testdirs::FreshDir("font-finder");
    ASSERT_FALSE(dir.empty());
    const fs::path remembered = dir / "font-path";
    const sdl::FontSearch first = sdl::FindGameFont(remembered);
    ASSERT_TRUE(first.font) << first.problem;

    // The same file is passed again, now filled by the first search, so the font must come from
    // it.
    const sdl::FontSearch again = sdl::FindGameFont(remembered);
    EXPECT_TRUE(again.fromMemory);
    EXPECT_EQ(again.font, first.font);

    // Replaces the remembered path with one in the fresh folder where no file was made. The search
    // must notice this, report that the font did not come from memory, and find the same font as
    // before.
    std::ofstream(remembered, std::ios::trunc) << (dir / "gone.ttf").string() << '\n';
    const sdl::FontSearch stale = sdl::FindGameFont(remembered);
    EXPECT_FALSE(stale.fromMemory);
    EXPECT_EQ(stale.font, first.font);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sdltest

#endif
