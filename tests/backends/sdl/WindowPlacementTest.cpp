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
        // A 1080p desktop with a 40-pixel panel: 1040 usable, 48 kept for the title bar, and
        // no taller than 960.
        FitCase{"FullHd", {{0, 0, 1920, 1080}, {0, 40, 1920, 1040}}, {690, 104, 540, 960}},
        FitCase{"Laptop768", {{0, 0, 1366, 768}, {0, 0, 1366, 740}}, {488, 48, 389, 692}},
        FitCase{"Portrait", {{0, 0, 1080, 1920}, {0, 0, 1080, 1920}}, {270, 504, 540, 960}},
        // A short usable height still opens at 360×640 when the display has room for it.
        FitCase{"ShortUsable", {{0, 0, 1024, 700}, {0, 0, 1024, 600}}, {332, 4, 360, 640}},
        // A display smaller than 640 rows: the whole display's height, 9:16.
        FitCase{"Tiny", {{0, 0, 800, 600}, {0, 0, 800, 570}}, {231, 0, 337, 600}},
        // A narrow display: the width decides.
        FitCase{"Narrow", {{0, 0, 400, 2000}, {0, 0, 400, 2000}}, {0, 668, 400, 711}},
        // The second display of a pair, right of the first.
        FitCase{"RightHand", {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}}, {2290, 56, 540, 960}}),
    [](const ::testing::TestParamInfo<FitCase>& fit) { return std::string(fit.param.name); });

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
        PlaceCase{"Nothing", std::nullopt, std::nullopt, {690, 104, 540, 960}},
        PlaceCase{"SizeAndPlace", Box{0, 0, 600, 900}, Box{100, 80, 0, 0}, {100, 80, 600, 900}},
        PlaceCase{
            "OnTheSecondDisplay", Box{0, 0, 600, 900}, Box{2000, 50, 0, 0}, {2000, 50, 600, 900}},
        PlaceCase{"HalfOffTheEdgeStillShows",
                  Box{0, 0, 600, 900},
                  Box{-400, 100, 0, 0},
                  {-400, 100, 600, 900}},
        PlaceCase{
            "OffEveryDisplay", Box{0, 0, 600, 900}, Box{5000, 100, 0, 0}, {660, 134, 600, 900}},
        PlaceCase{
            "AboveEveryDisplay", Box{0, 0, 600, 900}, Box{100, -2000, 0, 0}, {660, 134, 600, 900}},
        PlaceCase{
            "OnlyACornerShows", Box{0, 0, 600, 900}, Box{3190, 1014, 0, 0}, {660, 134, 600, 900}},
        PlaceCase{"TooSmall", Box{0, 0, 100, 100}, Box{100, 80, 0, 0}, {100, 80, 540, 960}},
        PlaceCase{
            "TallerThanTheDisplay", Box{0, 0, 700, 3000}, std::nullopt, {690, 104, 540, 960}}),
    [](const ::testing::TestParamInfo<PlaceCase>& place) { return std::string(place.param.name); });

TEST(PlaceWindowTest, NoDisplayAtAllGivesTheSmallestFirstWindow) {
    EXPECT_EQ(sdl::PlaceWindow(Box{0, 0, 600, 900}, Box{5, 5, 0, 0}, {}), (Box{0, 0, 360, 640}));
}

}  // namespace
