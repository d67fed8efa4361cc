/*
 * Writes small BMP files with chosen header sizes and file lengths into a fresh directory and
 * checks what sdl::IconProblem says of each. An empty answer means the icon is accepted, otherwise
 * the text must name the reason. The project's own icon has to pass too.
 */
#include "backends/sdl/IconFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/FreshDir.h"

namespace {

namespace fs = std::filesystem;

// A BMP header claiming `width`×`height`, padded to `bytes` bytes.
void WriteBmp(const fs::path& file, std::int32_t width, std::int32_t height, std::size_t bytes) {
    std::string data(std::max<std::size_t>(bytes, 54), '\0');
    data[0] = 'B';
    data[1] = 'M';
    for (int i = 0; i < 4; ++i) {
        // Both sizes are stored lowest byte first. 256 becomes 00 01 00 00, and the cast to
        // unsigned lets -64 go out as C0 FF FF FF.
        data[18 + i] = static_cast<char>((static_cast<std::uint32_t>(width) >> (8 * i)) & 0xFF);
        data[22 + i] = static_cast<char>((static_cast<std::uint32_t>(height) >> (8 * i)) & 0xFF);
    }
    std::ofstream(file, std::ios::binary) << data;
}

TEST(IconFileTest, OurIconPasses) {
    EXPECT_EQ(sdl::IconProblem(GEEZ_ICON_FILE), "");
}

// A small file claiming a huge picture, a huge file, or no picture at all is refused unread.
TEST(IconFileTest, ClaimsBeyondTheLimitsAreRefused) {
    const fs::path dir = testdirs::FreshDir("geez-icon");
    ASSERT_FALSE(dir.empty());
    struct Case {
        const char* name;
        std::int32_t width, height;
        std::size_t bytes;
        const char* reason;  // empty: accepted
    };
    for (const Case& c :
         {Case{"plain", 256, 256, 16384, ""}, Case{"top down", 64, -64, 16384, ""},
          Case{"huge claim", 60000, 60000, 16384, "pixels"},
          Case{"tall claim", 16, -1000000, 16384, "pixels"}, Case{"zero", 0, 16, 16384, "pixels"},
          Case{"huge file", 64, 64, sdl::kMaxIconFileBytes + 1, "bytes"}}) {
        const fs::path file = dir / "icon.bmp";
        WriteBmp(file, c.width, c.height, c.bytes);
        const std::string problem = sdl::IconProblem(file);
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
        // For an accepted case the search above finds the empty reason in any text, so only this
        // comparison shows that no problem was reported.
        EXPECT_EQ(problem.empty(), std::string(c.reason).empty()) << c.name << ": " << problem;
    }
    std::ofstream(dir / "text.bmp") << "not a picture, only some words in its place";
    EXPECT_NE(sdl::IconProblem(dir / "text.bmp").find("not a BMP"), std::string::npos);
    EXPECT_FALSE(sdl::IconProblem(dir / "missing.bmp").empty());
    fs::remove_all(dir);
}

}  // namespace
