// Where the window opens: the size rule over display sizes, and a remembered size and place
// that come back only while they still fit and show.

#include "backends/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace sdl {
void PrintTo(const Box& box, std::ostream* out) {
    *out << box.x << "," << box.y << " " << box.w << "x" << box.h;
}
}  // namespace sdl

namespace {

using sdl::Box;
using sdl::Display;

struct FitCase {
    const char* name;
    Display display;
    Box window;
};

class FitWindowTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitWindowTest, PortraitAsTallAsTheUsableHeightAllows) {
    const Box got = sdl::FitWindow(GetParam().display);
    EXPECT_EQ(got, GetParam().window) << got.x << "," << got.y << " " << got.w << "x" << got.h;
    EXPECT_LE(got.h, GetParam().display.bounds.h) << "never taller than the display";
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FitWindowTest,
    ::testing::Values(
        // A 1080p desktop with a 40-pixel panel: 1040 usable, 48 kept for the frame, and no
        // taller than 960; the whole frame (540+8 by 960+48) centred in the usable part.
        FitCase{"FullHd", {{0, 0, 1920, 1080}, {0, 40, 1920, 1040}}, {686, 56, 540, 960}},
        FitCase{"Laptop768", {{0, 0, 1366, 768}, {0, 0, 1366, 740}}, {484, 0, 389, 692}},
        // The same laptop with no panel (a bare window manager): 720 rows of inside, the frame
        // from the top row to the bottom one.
        FitCase{"Laptop768NoPanel", {{0, 0, 1366, 768}, {0, 0, 1366, 768}}, {476, 0, 405, 720}},
        FitCase{"Portrait", {{0, 0, 1080, 1920}, {0, 0, 1080, 1920}}, {266, 456, 540, 960}},
        // A short usable height still opens at 378×672 when the display has room for it.
        FitCase{"ShortUsable", {{0, 0, 1024, 768}, {0, 0, 1024, 700}}, {319, 0, 378, 672}},
        // A display smaller than 672 rows: the whole display's height, 9:16.
        FitCase{"Tiny", {{0, 0, 800, 600}, {0, 0, 800, 570}}, {227, 0, 337, 600}},
        // A narrow display: the width decides, less the frame's edges.
        FitCase{"Narrow", {{0, 0, 400, 2000}, {0, 0, 400, 2000}}, {0, 628, 392, 696}},
        // The second display of a pair, right of the first.
        FitCase{"RightHand", {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}}, {2286, 8, 540, 960}}),
    [](const ::testing::TestParamInfo<FitCase>& fit) { return std::string(fit.param.name); });

TEST(FitWindowTest, TheWholeFrameFitsTheUsablePartOfALaptop) {
    const Display laptop{{0, 0, 1366, 768}, {0, 0, 1366, 768}};
    const sdl::Borders frame = sdl::kFrameAllowance;
    const Box got = sdl::FitWindow(laptop, frame);
    EXPECT_GE(got.y, 0);
    EXPECT_LE(got.y + frame.top + got.h + frame.bottom, 768);
    EXPECT_GE(got.h, sdl::kMinOpenHeight);
}

const std::vector<Display> kTwoDisplays = {
    {{0, 0, 1920, 1080}, {0, 40, 1920, 1040}},
    {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}},
};

struct PlaceCase {
    const char* name;
    std::optional<Box> size;
    std::optional<Box> position;
    Box window;
};

class PlaceWindowTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceWindowTest, StoredSizeAndPlaceComeBackOnlyWhereTheyShow) {
    const Box got = sdl::PlaceWindow(GetParam().size, GetParam().position, kTwoDisplays);
    EXPECT_EQ(got, GetParam().window) << got.x << "," << got.y << " " << got.w << "x" << got.h;
}

INSTANTIATE_TEST_SUITE_P(
    Stored, PlaceWindowTest,
    ::testing::Values(
        PlaceCase{"Nothing", std::nullopt, std::nullopt, {686, 56, 540, 960}},
        PlaceCase{"SizeAndPlace", Box{0, 0, 600, 900}, Box{100, 80, 0, 0}, {100, 80, 600, 900}},
        PlaceCase{
            "OnTheSecondDisplay", Box{0, 0, 600, 900}, Box{2000, 50, 0, 0}, {2000, 50, 600, 900}},
        PlaceCase{"HalfOffTheEdgeStillShows",
                  Box{0, 0, 600, 900},
                  Box{-400, 100, 0, 0},
                  {-400, 100, 600, 900}},
        PlaceCase{
            "OffEveryDisplay", Box{0, 0, 600, 900}, Box{5000, 100, 0, 0}, {656, 86, 600, 900}},
        PlaceCase{
            "AboveEveryDisplay", Box{0, 0, 600, 900}, Box{100, -2000, 0, 0}, {656, 86, 600, 900}},
        PlaceCase{
            "OnlyACornerShows", Box{0, 0, 600, 900}, Box{3190, 1014, 0, 0}, {656, 86, 600, 900}},
        PlaceCase{"TooSmall", Box{0, 0, 100, 100}, Box{100, 80, 0, 0}, {100, 80, 540, 960}},
        PlaceCase{"TallerThanTheDisplay", Box{0, 0, 700, 3000}, std::nullopt, {686, 56, 540, 960}}),
    [](const ::testing::TestParamInfo<PlaceCase>& place) { return std::string(place.param.name); });

TEST(PlaceWindowTest, NoDisplayAtAllGivesTheSmallestFirstWindow) {
    EXPECT_EQ(sdl::PlaceWindow(Box{0, 0, 600, 900}, Box{5, 5, 0, 0}, {}), (Box{0, 0, 378, 672}));
}

// Once the desktop has framed the first window, its real frame must lie on the screen: moved
// when only its place is wrong, made smaller (still 9:16) when the frame is taller than allowed.
struct FrameCase {
    const char* name;
    Box inside;
    sdl::Borders frame;
    std::optional<Box> moved;
};

class KeepFrameOnScreenTest : public ::testing::TestWithParam<FrameCase> {};

const std::vector<Display> kLaptop = {{{0, 0, 1366, 768}, {0, 0, 1366, 768}}};

TEST_P(KeepFrameOnScreenTest, TheFrameEndsWithinTheUsablePart) {
    const FrameCase& c = GetParam();
    const std::optional<Box> got = sdl::KeepFrameOnScreen(c.inside, c.frame, kLaptop);
    EXPECT_EQ(got, c.moved);
    const Box now = got.value_or(c.inside);
    EXPECT_GE(now.y - c.frame.top, 0);
    EXPECT_LE(now.y + now.h + c.frame.bottom, 768);
    EXPECT_EQ(now.w, now.h * 9 / 16);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, KeepFrameOnScreenTest,
    ::testing::Values(
        // Openbox's frame (20 rows of title, 5 of handle) round the first window as placed.
        FrameCase{"FitsAsPlaced", {477, 20, 405, 720}, {20, 1, 5, 1}, std::nullopt},
        // The frame put at 48 rows down, as the first window used to be: 25 rows off the foot.
        FrameCase{"OffTheFoot", {481, 68, 405, 720}, {20, 1, 5, 1}, Box{480, 31, 405, 720}},
        // A title bar of 60 rows, taller than the allowance: the window gets smaller.
        FrameCase{"TallTitleBar", {477, 60, 405, 720}, {60, 4, 8, 4}, Box{486, 60, 393, 700}}),
    [](const ::testing::TestParamInfo<FrameCase>& c) { return std::string(c.param.name); });

TEST(KeepFrameOnScreenTest, NoDisplayLeavesTheWindowAlone) {
    EXPECT_EQ(sdl::KeepFrameOnScreen({0, 0, 405, 720}, {20, 1, 5, 1}, {}), std::nullopt);
}

}  // namespace
