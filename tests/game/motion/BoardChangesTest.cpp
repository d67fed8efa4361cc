// What the motion reads from two frames of cells: every way the board's rules change cells in
// one frame, and the slides, merges, new tiles and markers drawn for it.

#include "game/motion/BoardChanges.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

using game::BoardChanges;

// Checks BoardChanges::Find on pairs of hand-written boards, one pair for each table entry. Board
// turns a short list of cells into a full frame, and At names cells by the same index that Find
// reports. The single parameterized test copies the slides it finds into a local type that can be
// compared and printed, then checks all four result lists. Find gets only the two frames, so each
// expectation must follow from cell values alone.
struct Cell {
    int row;
    int col;
    int value;
};

BoardChanges::Cells Board(std::initializer_list<Cell> cells) {
    // Zeroed first, so cells that a case doesn't list are empty.
    BoardChanges::Cells board{};
    for (const Cell& c : cells) {
        board[static_cast<std::size_t>(BoardChanges::Index(c.row, c.col))] = c.value;
    }
    return board;
}

int At(int row, int col) {
    return BoardChanges::Index(row, col);
}

struct Slide {
    int from;
    int to;
    int value;
    // True when the tile is absorbed at its target. The value is then the one from before the
    // merge: a 2 sliding into a new 4 is listed as 2.
    bool intoMerge;
    friend bool operator==(const Slide&, const Slide&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Slide& s) {
        return out << s.from << "->" << s.to << " (" << s.value
                   << (s.intoMerge ? ", merging)" : ")");
    }
};

struct Case {
    const char* name;
    BoardChanges::Cells before;
    BoardChanges::Cells after;
    std::vector<Slide> slides = {};
    // Cells that hold a finished merge. A tile that merges twice lists only its last cell here,
    // though its slides show both steps.
    std::vector<int> merged = {};
    std::vector<int> appeared = {};
    std::vector<int> markers = {};
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class BoardChangesTest : public ::testing::TestWithParam<Case> {};

TEST_P(BoardChangesTest, FindsWhatMoved) {
    const Case& c = GetParam();
    const BoardChanges::Result result = BoardChanges::Find(c.before, c.after);
    std::vector<Slide> slides;
    for (const BoardChanges::Slide& s : result.slides) {
        slides.push_back({s.from, s.to, s.value, s.intoMerge});
    }
    // The vectors compare in order, so a case has to list its slides as Find returns them, by
    // starting cell, row by row.
    EXPECT_EQ(slides, c.slides);
    EXPECT_EQ(result.merged, c.merged);
    EXPECT_EQ(result.appeared, c.appeared);
    EXPECT_EQ(result.markers, c.markers);
}

// A merge is recognised by its sum: four 2s give 8, so three slide into the fourth, while two 2s
// can't make 8 and nothing is drawn. In the double merge, 8 + 8 makes a 16 at row 4 that neither
// frame shows, and 16 + 16 then gives the 32 below. A settling copy leaves its value in both cells
// for a frame, yet counts as a slide from the upper one. Only the top row brings in new tiles or
// markers.
INSTANTIATE_TEST_SUITE_P(
    Frames, BoardChangesTest,
    ::testing::Values(
        Case{"nothing changed", Board({{5, 0, 4}, {0, 2, -1}}), Board({{5, 0, 4}, {0, 2, -1}})},
        Case{"a fall", Board({{2, 3, 8}}), Board({{3, 3, 8}}), {{At(2, 3), At(3, 3), 8, false}}},
        Case{"a move left",
             Board({{1, 3, 2}, {1, 1, 4}}),
             Board({{1, 2, 2}, {1, 1, 4}}),
             {{At(1, 3), At(1, 2), 2, false}}},
        Case{"a move right onto the marker",
             Board({{0, 2, 4}, {0, 3, -1}}),
             Board({{0, 3, 4}}),
             {{At(0, 2), At(0, 3), 4, false}}},
        // A settle copies the value above down before the next copy replaces it.
        Case{"a settling column's copy",
             Board({{3, 2, 8}, {2, 2, 16}}),
             Board({{4, 2, 8}, {3, 2, 8}, {2, 2, 16}}),
             {{At(3, 2), At(4, 2), 8, false}}},
        Case{"the settle's next copy",
             Board({{4, 2, 8}, {3, 2, 8}, {2, 2, 16}}),
             Board({{4, 2, 8}, {3, 2, 16}, {2, 2, 16}}),
             {{At(2, 2), At(3, 2), 16, false}}},
        Case{"a merge with the left neighbour, and its column settling",
             Board({{4, 3, 2}, {4, 2, 2}, {3, 2, 8}}),
             Board({{4, 3, 4}, {4, 2, 8}, {3, 2, 8}}),
             {{At(3, 2), At(4, 2), 8, false}, {At(4, 2), At(4, 3), 2, true}},
             {At(4, 3)}},
        Case{"a merge with the right neighbour",
             Board({{5, 4, 8}, {5, 5, 8}}),
             Board({{5, 4, 16}}),
             {{At(5, 5), At(5, 4), 8, true}},
             {At(5, 4)}},
        Case{"a falling tile merging down",
             Board({{3, 1, 4}, {4, 1, 4}}),
             Board({{4, 1, 8}}),
             {{At(3, 1), At(4, 1), 4, true}},
             {At(4, 1)}},
        Case{"a four-way merge",
             Board({{4, 1, 2}, {4, 2, 2}, {4, 3, 2}, {5, 2, 2}, {5, 1, 4}}),
             Board({{4, 2, 8}, {5, 1, 4}}),
             {{At(4, 1), At(4, 2), 2, true},
              {At(4, 3), At(4, 2), 2, true},
              {At(5, 2), At(4, 2), 2, true}},
             {At(4, 2)}},
        // A settled merge doubles the upper tile and its settle drops it at once: for a frame
        // both cells hold the sum, and the lower one is where the tile goes.
        Case{"a settled merge dropping into the cell below",
             Board({{4, 0, 8}, {5, 0, 8}}),
             Board({{4, 0, 16}, {5, 0, 16}}),
             {{At(4, 0), At(5, 0), 8, true}},
             {At(5, 0)}},
        // The falling 8 takes in the 8 on its left, then the 16 drops into the 16 below.
        Case{"a falling tile merging twice in one step",
             Board({{4, 1, 8}, {4, 2, 8}, {5, 2, 16}, {5, 1, 12}}),
             Board({{5, 2, 32}, {5, 1, 12}}),
             {{At(4, 1), At(4, 2), 8, true}, {At(4, 2), At(5, 2), 16, true}},
             {At(5, 2)}},
        Case{"a new tile and the marker's new column",
             Board({{0, 2, -1}, {5, 5, 2}}),
             Board({{0, 2, 4}, {0, 1, -1}, {5, 5, 2}}),
             {},
             {},
             {At(0, 2)},
             {At(0, 1)}},
        Case{"a tile that comes from nowhere below the top row is shown as it is",
             Board({{5, 5, 2}}), Board({{5, 5, 2}, {3, 3, 64}})},
        Case{"a stray marker copied down the entry column is not faded in", Board({{0, 1, -1}}),
             Board({{1, 1, -1}})},
        Case{"sums that do not add up are shown as they are", Board({{4, 3, 2}, {4, 2, 2}}),
             Board({{4, 3, 8}})}),
    [](const auto& param) { return testnames::CaseName(param.param.name); });

}  // namespace
