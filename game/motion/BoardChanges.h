#pragma once
// What moved on the board between two drawn frames, worked out from the cells alone: the
// board's rules write values into cells and know nothing of motion, so motion compares the
// cells a frame ends with against those of the frame before.
//
//  - a slide: a value left a cell and arrived in its neighbour below, left or right (a fall, a
//    move, a merged tile dropping), or was copied down from the cell above (a settling column);
//  - a merge: a cell's value grew to the sum of its own old value and neighbours of the same
//    value that emptied; those neighbours slide into it (also when the falling tile merged
//    twice in one step: a neighbour into it, then it, with the sum, into this cell);
//  - an appearance: a value arrived in the top row from nowhere (the new falling tile);
//  - a marker: the entry marker arrived in a top-row cell.
// A change that fits none of these is shown as it is, without motion.

#include <array>
#include <cstdint>
#include <vector>

namespace game {

class BoardChanges {
  public:
    static constexpr int kRows = 6;
    static constexpr int kCols = 6;
    using Cells = std::array<std::int32_t, kRows * kCols>;  // row by row, row 0 at the top

    struct Slide {
        int from;            // cell index
        int to;              // cell index
        std::int32_t value;  // what slides
        bool intoMerge;      // a merged neighbour melting into the merged cell
    };
    struct Result {
        std::vector<Slide> slides;
        std::vector<int> merged;    // cells that now hold a merged value
        std::vector<int> appeared;  // top-row cells where a new tile came in
        std::vector<int> markers;   // top-row cells where the entry marker came in
        bool empty() const {
            return slides.empty() && merged.empty() && appeared.empty() && markers.empty();
        }
    };

    static int Index(int row, int col) { return row * kCols + col; }
    static int RowOf(int cell) { return cell / kCols; }
    static int ColOf(int cell) { return cell % kCols; }

    static Result Find(const Cells& before, const Cells& after);

  private:
    struct Work;
    static bool FindSlide(Work& w, int cell);
    static bool FindMerge(Work& w, int cell);
    static bool FindChainedMerge(Work& w, int cell);
};

}  // namespace game
