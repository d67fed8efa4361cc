// The desktop and the browser set every text to the same width. The widths below are the
// desktop's, measured with Debian's SDL_ttf, HarfBuzz and FreeType on Debian's Abyssinica SIL;
// the same suite built with em++ runs them again under node against the web's own libraries.
// A library built differently there fails here by name, before any screen's fit test does:
// HarfBuzz without Graphite set "Sound effects" at 20 px 6 pixels wider, and texts no longer
// fitted their boxes at the small window sizes.
//
// Should Debian's font package change its metrics, measure again on the desktop:
//   build/release/geez_tests --gtest_filter='*TextWidthsTest*' prints each width that differs.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backends/sdl/FontCache.h"
#include "backends/sdl/FontFinder.h"

namespace sdltest {
namespace {

struct Width {
    const char* text;
    int px;
    int width;
};

// Captions, a lesson line and number words in both languages, at a floor size and a large one.
const Width kWidths[] = {
    {"Play", 20, 38},
    {"Sound effects", 20, 121},
    {"Privacy choices", 20, 140},
    {"Leaderboard", 31, 171},
    {"ተጫወት", 20, 63},
    {"የግላዊነት ምርጫዎች", 20, 155},
    {"ተጨማሪ ጨዋታዎች", 31, 239},
    {"፻፳፰ = ፻ 100 + ፳ 20 + ፰ 8", 20, 250},
    {"፻፳፰ = ፻ 100 + ፳ 20 + ፰ 8", 31, 389},
};

class TextWidthsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TTF_Init();
        const sdl::FontSearch search = sdl::FindGameFont({});
        if (search.font) {
            std::string problem;
            fonts_ = sdl::FontCache::Load(*search.font, problem);
        }
    }
    void TearDown() override {
        fonts_.reset();
        TTF_Quit();
    }
    std::unique_ptr<sdl::FontCache> fonts_;
};

TEST_F(TextWidthsTest, EachTextIsAsWideAsOnTheDesktop) {
    ASSERT_NE(fonts_, nullptr) << "no font with Ge'ez numerals on this machine";
    for (const Width& w : kWidths) {
        TTF_Font* font = fonts_->At(w.px);
        ASSERT_NE(font, nullptr);
        int width = 0;
        int height = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, w.text, &width, &height), 0) << TTF_GetError();
        EXPECT_EQ(width, w.width) << '"' << w.text << "\" at " << w.px << " px is " << width
                                  << " pixels wide, on the desktop " << w.width;
    }
}

}  // namespace
}  // namespace sdltest
