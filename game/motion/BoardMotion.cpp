/*
 * Shows what changed on the board between two frames as motion. LateUpdate copies the cells,
 * compares them with its previous copy and passes the differences to Play, which flies pooled
 * plates, the ghosts, from the old cell to the new one. The board already holds the new value, so
 * a plain slide hides the target tile until its ghost lands, while a merge leaves it visible and
 * fades the ghost. A ghost's `to` is its state: a cell index in flight, -1 when free, kCarried
 * while Play moves it to a new slide.
 */
#include "game/motion/BoardMotion.h"

#include <cassert>
#include <string>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "game/board/GameBroadManager.h"
#include "game/board/Tile.h"
#include "game/flow/GameManager.h"
#include "game/motion/Easing.h"
#include "game/motion/MotionPreference.h"
#include "game/motion/TileMotion.h"
#include "game/motion/Tween.h"
#include "game/numerals/GeezConverter.h"
#include "game/screens/GameMultiLang.h"

namespace game {

namespace {

engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) {
    return a + (b - a) * t;
}

// "+48", or "+፵፰" when the score is written in Ge'ez numerals.
std::string Points(const engine::PreferenceStore& prefs, std::int32_t value) {
    std::string points(1, '+');
    // Read at each call, so a changed preference shows from the next label on; without a stored
    // value the digits are decimal.
    if (prefs.GetInt(GameMultiLang::kLanguageIndexPref, 0) == 1) {
        points += GeezConverter::ToNumber(value);
    } else {
        points += std::to_string(value);
    }
    return points;
}

}  // namespace

// Fills both pools and hides their objects until needed. Running tweens hold references to the
// pool entries, so the entries must not move in memory after this.
void BoardMotion::Awake() {
    for (engine::GameObject* object : ghostPlates) {
        Ghost ghost;
        ghost.object = object;
        ghost.rect = object->GetComponent<engine::RectTransform>();
        ghost.plate = object->GetComponent<engine::Image>();
        ghost.numeral = object->GetComponentInChildren<engine::Text>();
        assert(ghost.rect != nullptr && ghost.plate != nullptr && ghost.numeral != nullptr &&
               "a ghost is a plate with a numeral");
        object->SetActive(false);
        ghosts_.push_back(ghost);
    }
    for (engine::Text* label : risingLabels) {
        Rising rising;
        rising.label = label;
        rising.rect = label->GetComponent<engine::RectTransform>();
        assert(rising.rect != nullptr);
        label->gameObject().SetActive(false);
        rising_.push_back(rising);
    }
}

int BoardMotion::flyingCount() const {
    int n = 0;
    for (const Ghost& ghost : ghosts_) {
        // A free ghost has -1 here, so only those heading for a cell count.
        n += ghost.to >= 0 ? 1 : 0;
    }
    return n;
}

int BoardMotion::risingCount() const {
    int n = 0;
    for (const Rising& rising : rising_) {
        n += rising.routine.IsRunning() ? 1 : 0;
    }
    return n;
}

// True once no ghost flies, no label rises and neither the preview nor a board tile is moving.
// Without a board, only the ghosts and labels decide.
bool BoardMotion::IsStill() const {
    if (flyingCount() > 0 || risingCount() > 0) {
        return false;
    }
    const GameBroadManager* board = GameBroadManager::Instance.get();
    if (board == nullptr) {
        return true;
    }
    const auto moving = [](const Tile* tile) {
        const TileMotion* motion = tile != nullptr ? tile->GetComponent<TileMotion>() : nullptr;
        return motion != nullptr && motion->IsMoving();
    };
    if (moving(board->tileRandom)) {
        return false;
    }
    for (const auto& row : board->AllTiles) {
        for (const Tile* tile : row) {
            if (moving(tile)) {
                return false;
            }
        }
    }
    return true;
}

// Returns false and leaves `cells` untouched while the board has no grid.
bool BoardMotion::ReadBoard(const GameBroadManager& board, BoardChanges::Cells& cells) const {
    if (!board.HasGrid()) {
        return false;
    }
    for (int row = 0; row < BoardChanges::kRows; ++row) {
        for (int col = 0; col < BoardChanges::kCols; ++col) {
            cells[static_cast<std::size_t>(BoardChanges::Index(row, col))] = board.Cell(row, col);
        }
    }
    return true;
}

// The last look at the frame: what changed on the board since the last one starts moving now,
// so the window's picture of this frame already shows the first step of it.
void BoardMotion::LateUpdate() {
    GameBroadManager* board = GameBroadManager::Instance.get();
    BoardChanges::Cells now{};
    if (board == nullptr || !ReadBoard(*board, now)) {
        return;
    }
    board_ = board;
    const bool reduced = MotionPreference::IsReduced(motionChoice_, engine().prefs());
    // Comes before the comparison of cells because the preview can change while the board stays
    // the same.
    WatchPreview(*board, reduced);
    // The first reading has nothing to be compared with, so it is only stored and the starting
    // board appears without motion.
    if (!haveCells_ || now == cells_) {
        cells_ = now;
        haveCells_ = true;
        return;
    }
    const BoardChanges::Result changes = BoardChanges::Find(cells_, now);
    // Stored in reduced mode too, so that turning motion back on does not replay changes already
    // shown.
    cells_ = now;
    if (reduced) {
        LandAll();  // every change is shown as it is
        return;
    }
    Play(changes, *board);
}

void BoardMotion::WatchPreview(GameBroadManager& board, bool reduced) {
    Tile* preview = board.tileRandom;
    if (preview == nullptr || preview->Number() == preview_) {
        return;
    }
    // Remembered even when nothing is played: a number that came in during reduced motion is not
    // animated later, and one that returns after an empty preview counts as new.
    preview_ = preview->Number();
    if (!reduced && preview_ > 0) {
        preview->PlayAppearAnimation();
    }
}

// Works in strict order: pick the ghosts to carry on, land the outdated ones, then launch.
// Launching earlier would let a chained merge, say 18 to 24 and then 24 to 30, mistake the ghost
// just sent into 24 for an older one to carry on.
void BoardMotion::Play(const BoardChanges::Result& changes, GameBroadManager& board) {
    // Ghosts flying into a cell whose value moves on carry it on from where they are.
    std::vector<Ghost*> carried(changes.slides.size(), nullptr);
    for (std::size_t i = 0; i < changes.slides.size(); ++i) {
        if (Ghost* ghost = FlyingInto(changes.slides[i].from)) {
            if (ghost->hidesTarget) {
                if (TileMotion* cell = MotionOf(ghost->to)) {
                    // The old target is no longer this ghost's to hide; if another slide enters
                    // that cell, Launch hides it again.
                    cell->Show();
                }
            }
            // Matches no cell and is not -1, so neither LandInto nor FreeGhost can take this ghost
            // before its launch below.
            ghost->to = kCarried;
            carried[i] = ghost;
        }
    }
    // Any other ghost on its way into a cell that changes again lands now.
    for (const BoardChanges::Slide& slide : changes.slides) {
        // Must precede the launches, since landing shows the target tile again and would undo the
        // hiding done for a new slide.
        LandInto(slide.to);
    }
    for (const std::vector<int>* cells : {&changes.merged, &changes.appeared, &changes.markers}) {
        for (int cell : *cells) {
            LandInto(cell);
        }
    }
    for (std::size_t i = 0; i < changes.slides.size(); ++i) {
        const BoardChanges::Slide& slide = changes.slides[i];
        Ghost* ghost = carried[i] != nullptr ? carried[i] : FreeGhost();
        if (ghost == nullptr) {
            continue;  // more at once than the pool holds: this one is shown as it is
        }
        Launch(*ghost, slide, carried[i] != nullptr ? ghost->centre : CentreOf(slide.from));
    }
    const GameManager* gm = GameManager::Instance.get();
    const bool counted = gm != nullptr && gm->gameState() == GameState::Playing;
    for (int cell : changes.merged) {
        if (Tile* tile = TileOf(cell)) {
            tile->PlayMergeAnimation();
        }
        if (counted) {
            Rise(cell, board.Cell(BoardChanges::RowOf(cell), BoardChanges::ColOf(cell)));
        }
    }
    for (int cell : changes.appeared) {
        if (Tile* tile = TileOf(cell)) {
            tile->PlayAppearAnimation();
        }
    }
    for (int cell : changes.markers) {
        if (TileMotion* motion = MotionOf(cell)) {
            motion->FadeIn();
        }
    }
}

// Sends a free or carried ghost on its way. A carried one still has its old flight, which is
// stopped first, or two flights would place the same plate.
void BoardMotion::Launch(Ghost& ghost, const BoardChanges::Slide& slide, engine::Vec2 from) {
    StopCoroutine(ghost.flight);
    const std::optional<Tile::Look> look = Tile::LookOf(slide.value);
    if (!look) {
        ghost.to = -1;
        ghost.object->SetActive(false);
        return;
    }
    ghost.plate->SetColor(look->plate);
    ghost.numeral->SetText(look->numeral);
    ghost.numeral->SetColor(look->label);
    // A ghost reused after a merge was faded out by its last flight.
    ghost.rect->SetAlpha(1);
    ghost.to = slide.to;
    ghost.hidesTarget = !slide.intoMerge;
    if (ghost.hidesTarget) {
        if (TileMotion* cell = MotionOf(slide.to)) {
            cell->Hide();
        }
    }
    Place(ghost, from);
    ghost.object->SetActive(true);
    ghost.flight = StartCoroutine(Flight(ghost, from, CentreOf(slide.to), slide.intoMerge));
}

// One step per frame by the scaled length of the frame; a merged neighbour melts as it goes.
engine::Routine BoardMotion::Flight(Ghost& ghost, engine::Vec2 from, engine::Vec2 to, bool melts) {
    return Tween::Run(
        engine(), kSlideSeconds, Tween::Clock::Scaled,
        [this, &ghost, from, to, melts](float t) {
            Place(ghost, Lerp(from, to, Easing::EaseOut(t)));
            if (melts) {
                ghost.rect->SetAlpha(1 - t);
            }
        },
        [this, &ghost] {
            // The flight is over, so its handle is cleared before Land, which would otherwise try
            // to stop the routine that is calling it.
            ghost.flight = {};
            Land(ghost);
        });
}

void BoardMotion::Place(Ghost& ghost, engine::Vec2 centre) {
    ghost.centre = centre;
    // The offset is the plate's corner: a 100 by 100 plate centred on (250, 150) gets (200, 100).
    ghost.rect->SetOffset(centre - ghost.rect->sizeDelta * 0.5f);
}

// Ends a flight early or at its normal end: shows the tile it hid, then returns the ghost to the
// pool.
void BoardMotion::Land(Ghost& ghost) {
    StopCoroutine(ghost.flight);
    ghost.flight = {};
    if (ghost.to >= 0 && ghost.hidesTarget) {
        if (TileMotion* cell = MotionOf(ghost.to)) {
            cell->Show();
        }
    }
    ghost.to = -1;
    ghost.object->SetActive(false);
}

void BoardMotion::LandInto(int cell) {
    for (Ghost& ghost : ghosts_) {
        if (ghost.to == cell) {
            Land(ghost);
        }
    }
}

void BoardMotion::LandAll() {
    for (Ghost& ghost : ghosts_) {
        if (ghost.to != -1) {
            Land(ghost);
        }
    }
}

BoardMotion::Ghost* BoardMotion::FlyingInto(int cell) {
    for (Ghost& ghost : ghosts_) {
        if (ghost.to == cell) {
            return &ghost;
        }
    }
    return nullptr;
}

BoardMotion::Ghost* BoardMotion::FreeGhost() {
    for (Ghost& ghost : ghosts_) {
        if (ghost.to == -1) {
            return &ghost;
        }
    }
    return nullptr;
}

// The merge's points rise from the merged cell and fade; the oldest label is taken over when
// all of them are in use.
void BoardMotion::Rise(int cell, std::int32_t value) {
    if (rising_.empty()) {
        return;
    }
    Rising& rising = rising_[nextRising_];
    // Going round in turn finds the oldest label because all rise for the same time; with three
    // labels the order is 0, 1, 2, 0.
    nextRising_ = (nextRising_ + 1) % rising_.size();
    StopCoroutine(rising.routine);
    rising.label->SetText(Points(engine().prefs(), value));
    // From the top of the merged plate, so the numeral under it stays readable.
    const engine::Vec2 top = CentreOf(cell) - engine::Vec2{0, cellPitch * 0.45f};
    rising.routine = StartCoroutine(RiseAndFade(rising, top));
}

engine::Routine BoardMotion::RiseAndFade(Rising& rising, engine::Vec2 start) {
    rising.label->gameObject().SetActive(true);
    return Tween::Run(
        engine(), kRiseSeconds, Tween::Clock::Scaled,
        [&rising, start](float t) {
            const engine::Vec2 at = start - engine::Vec2{0, kRiseDistance * Easing::EaseOut(t)};
            rising.rect->SetOffset(at - rising.rect->sizeDelta * 0.5f);
            // Fades slowly at first: halfway through, the alpha is still 0.75, which keeps the
            // points readable for longer.
            rising.rect->SetAlpha(1 - t * t);
        },
        [&rising] { rising.label->gameObject().SetActive(false); });
}

// Row 0 is at the top and y grows downwards: with a pitch of 100, cell 8 (row 1, column 2) lies
// 200 right of and 100 below the first centre.
engine::Vec2 BoardMotion::CentreOf(int cell) const {
    return firstCellCentre +
           engine::Vec2{cellPitch * static_cast<float>(BoardChanges::ColOf(cell)),
                        cellPitch * static_cast<float>(BoardChanges::RowOf(cell))};
}

// Relies on `board_`, which LateUpdate sets before it plays or lands anything. The result may be
// null, so callers check it.
Tile* BoardMotion::TileOf(int cell) const {
    if (board_ == nullptr || cell < 0) {
        return nullptr;
    }
    return board_->AllTiles[static_cast<std::size_t>(BoardChanges::RowOf(cell))]
                           [static_cast<std::size_t>(BoardChanges::ColOf(cell))];
}

TileMotion* BoardMotion::MotionOf(int cell) const {
    Tile* tile = TileOf(cell);
    return tile != nullptr ? tile->GetComponent<TileMotion>() : nullptr;
}

}  // namespace game
