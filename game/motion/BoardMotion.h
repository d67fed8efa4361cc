#pragma once
// Draws the board's changes as motion, on top of the board's rules and without touching them.
// At the very end of every frame (LateUpdate, just before the window draws) it compares the
// board's cells with those of the frame before (BoardChanges) and plays what it finds:
//  - a slide: a "ghost" plate in an overlay above the board carries the value from the old cell
//    to the new one while the new cell shows nothing of its own; the ghost goes when it lands;
//  - a merge: each merged neighbour's ghost slides into the merged cell and melts away, the
//    merged cell pops (its tile's "Merge" trigger) and a "+48" rises from it and fades;
//  - a new tile grows in (its tile's "Appear" trigger), and the entry marker fades in.
// A ghost already flying into a cell whose value moves on carries it on from where it is, so
// quick moves and settling columns glide. Everything runs on scaled time (a pause freezes it),
// nothing is marked for drawing once it is still, and reduced motion shows every change at once.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/motion/BoardChanges.h"
#include "game/motion/MotionPreference.h"

namespace game {

class GameBroadManager;
class Tile;
class TileMotion;

class BoardMotion : public engine::Component {
  public:
    static constexpr float kSlideSeconds = 0.1f;
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kRiseDistance = 90;  // canvas pixels

    // Scene data. The ghosts and the rising labels sit in an overlay above the board whose
    // origin is the canvas origin; each ghost is a plate with a numeral label below it.
    std::vector<engine::GameObject*> ghostPlates;
    std::vector<engine::Text*> risingLabels;
    engine::Vec2 firstCellCentre;  // canvas centre of the top-left cell
    float cellPitch = 0;           // canvas pixels from one cell to the next

    // For tests and the benchmark.
    int flyingCount() const;
    int risingCount() const;
    // Nothing of the board moves: no ghost in the air, no points rising, no cell (nor the
    // preview) popping, growing or fading. The picture then shows the cells as they are.
    bool IsStill() const;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    engine::CachedPreference motionChoice_ = MotionPreference::Cached();
    struct Ghost {
        engine::GameObject* object = nullptr;
        engine::RectTransform* rect = nullptr;
        engine::Image* plate = nullptr;
        engine::Text* numeral = nullptr;
        engine::RoutineHandle flight;
        int to = -1;  // the cell it flies into; -1 while free
        bool hidesTarget = false;
        engine::Vec2 centre;
    };
    struct Rising {
        engine::Text* label = nullptr;
        engine::RectTransform* rect = nullptr;
        engine::RoutineHandle routine;
    };
    static constexpr int kCarried = -2;  // taken off its cell, about to carry on elsewhere

    bool ReadBoard(const GameBroadManager& board, BoardChanges::Cells& cells) const;
    void Play(const BoardChanges::Result& changes, GameBroadManager& board);
    void WatchPreview(GameBroadManager& board, bool reduced);
    void Launch(Ghost& ghost, const BoardChanges::Slide& slide, engine::Vec2 from);
    engine::Routine Flight(Ghost& ghost, engine::Vec2 from, engine::Vec2 to, bool melts);
    void Place(Ghost& ghost, engine::Vec2 centre);
    void Land(Ghost& ghost);
    void LandInto(int cell);
    void LandAll();
    Ghost* FlyingInto(int cell);
    Ghost* FreeGhost();
    void Rise(int cell, std::int32_t value);
    engine::Routine RiseAndFade(Rising& rising, engine::Vec2 start);
    engine::Vec2 CentreOf(int cell) const;
    TileMotion* MotionOf(int cell) const;
    Tile* TileOf(int cell) const;

    std::vector<Ghost> ghosts_;
    std::vector<Rising> rising_;
    std::size_t nextRising_ = 0;
    BoardChanges::Cells cells_{};
    bool haveCells_ = false;
    std::int32_t preview_ = 0;
    GameBroadManager* board_ = nullptr;
};

}  // namespace game
