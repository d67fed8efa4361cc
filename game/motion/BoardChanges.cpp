#include "game/motion/BoardChanges.h"

namespace game {

namespace {

constexpr std::int32_t kMarker = -1;

// The neighbours a value can come from: above (falling, settling), left and right (moves and
// merges), and below for a merge only (the cell below a falling tile melts into it).
struct Neighbour {
    int dRow;
    int dCol;
};
constexpr Neighbour kSlideSources[] = {{-1, 0}, {0, -1}, {0, 1}};
constexpr Neighbour kMergeSources[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

int NeighbourOf(int cell, Neighbour n) {
    const int row = BoardChanges::RowOf(cell) + n.dRow;
    const int col = BoardChanges::ColOf(cell) + n.dCol;
    if (row < 0 || row >= BoardChanges::kRows || col < 0 || col >= BoardChanges::kCols) {
        return -1;
    }
    return BoardChanges::Index(row, col);
}

}  // namespace

struct BoardChanges::Work {
    const Cells& before;
    const Cells& after;
    // A source already gave its value to a cell, or a cell already took in a merge.
    std::array<bool, kRows * kCols> used{};
    Result result;

    // A tile left this cell during the frame (it emptied or now holds something else).
    bool Left(int cell) const {
        return before[static_cast<std::size_t>(cell)] > 0 &&
               after[static_cast<std::size_t>(cell)] != before[static_cast<std::size_t>(cell)];
    }
    std::int32_t Before(int cell) const { return before[static_cast<std::size_t>(cell)]; }
    std::int32_t After(int cell) const { return after[static_cast<std::size_t>(cell)]; }
    bool Used(int cell) const { return used[static_cast<std::size_t>(cell)]; }
    void Use(int cell) { used[static_cast<std::size_t>(cell)] = true; }
};

// The value arrived from a neighbour that held it: one that lost it, or the cell above that
// still holds it (a settling column copies each value down before the one above replaces it).
bool BoardChanges::FindSlide(Work& w, int cell) {
    const std::int32_t value = w.After(cell);
    for (const Neighbour n : kSlideSources) {
        const int from = NeighbourOf(cell, n);
        if (from < 0 || w.Used(from) || w.Before(from) != value) {
            continue;
        }
        const bool copiedDown = n.dRow == -1 && w.After(from) == value;
        if (!w.Left(from) && !copiedDown) {
            continue;
        }
        w.Use(from);
        w.result.slides.push_back({from, cell, value, false});
        return true;
    }
    return false;
}

// The cell kept its tile and took in the neighbours of the same value that left: its new value
// is their sum.
bool BoardChanges::FindMerge(Work& w, int cell) {
    const std::int32_t own = w.Before(cell);
    if (own <= 0) {
        return false;
    }
    int sources[4];
    int count = 0;
    for (const Neighbour n : kMergeSources) {
        const int from = NeighbourOf(cell, n);
        if (from >= 0 && !w.Used(from) && w.Before(from) == own && w.Left(from)) {
            sources[count++] = from;
        }
    }
    if (count == 0 || w.After(cell) != own * (count + 1)) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        w.Use(sources[i]);
        w.result.slides.push_back({sources[i], cell, own, true});
    }
    // The merged tile is not also a neighbour melting into another cell.
    w.Use(cell);
    w.result.merged.push_back(cell);
    return true;
}

// Two merges of the falling tile in one step: it took in a neighbour, then, with the sum, melted
// into the equal tile below or beside it. The first neighbour melts into the falling tile's
// cell, and the falling tile, now the sum, into this one.
bool BoardChanges::FindChainedMerge(Work& w, int cell) {
    const std::int32_t own = w.Before(cell);
    if (own <= 0) {
        return false;
    }
    for (const Neighbour n : kMergeSources) {
        const int via = NeighbourOf(cell, n);
        if (via < 0 || w.Used(via) || !w.Left(via) || w.After(via) != 0) {
            continue;
        }
        const std::int32_t first = w.Before(via);
        int sources[4];
        int count = 0;
        for (const Neighbour m : kMergeSources) {
            const int from = NeighbourOf(via, m);
            if (from >= 0 && from != cell && !w.Used(from) && w.Before(from) == first &&
                w.Left(from) && w.After(from) == 0) {
                sources[count++] = from;
            }
        }
        const std::int32_t sum = first * (count + 1);
        if (count == 0 || sum != own || w.After(cell) != 2 * own) {
            continue;
        }
        for (int i = 0; i < count; ++i) {
            w.Use(sources[i]);
            w.result.slides.push_back({sources[i], via, first, true});
        }
        w.Use(via);
        w.Use(cell);
        w.result.slides.push_back({via, cell, sum, true});
        w.result.merged.push_back(cell);
        return true;
    }
    return false;
}

BoardChanges::Result BoardChanges::Find(const Cells& before, const Cells& after) {
    Work w{before, after, {}, {}};
    // Bottom row first: when a settled merge leaves the sum in two stacked cells for a frame,
    // the lower one is where the tile goes.
    for (int row = kRows - 1; row >= 0; --row) {
        for (int col = 0; col < kCols; ++col) {
            const int cell = Index(row, col);
            const std::int32_t now = w.After(cell);
            if (now == w.Before(cell)) {
                continue;
            }
            if (now == kMarker && row == 0) {
                w.result.markers.push_back(cell);
                continue;
            }
            if (now <= 0) {
                continue;
            }
            if (FindSlide(w, cell) || FindMerge(w, cell) || FindChainedMerge(w, cell)) {
                continue;
            }
            if (row == 0 && w.Before(cell) <= 0) {
                w.result.appeared.push_back(cell);
            }
        }
    }
    return w.result;
}

}  // namespace game
