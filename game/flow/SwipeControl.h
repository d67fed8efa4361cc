#pragma once
// Reads the pointer once per frame: every `distanceX` world units of sideways drag raise a
// left or right step flag, and the board learns whether the pointer is held down.
//
// What is dragged beyond a whole step counts towards the next one, so N steps of drag give N
// steps however fast they are made. At most one flag goes up per frame. A fast flick that
// covers several steps within one frame is owed the rest: one more flag per frame until they
// are spent, even when the pointer has let go meanwhile (the board still counts the drag as
// held until then). While a merge chain runs no flag goes up: the steps wait for the tile that
// comes next, and steps made during the chain are owed to that tile. A step the board refuses
// (`DropSteps`: an edge or a tile in the way), a new falling tile (for steps owed to the one
// before) or a drag the other way cancels what is owed.

#include <cstdint>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class SwipeControl : public engine::Component {
  public:
    // The live detector; the older one wins when two exist.
    static engine::Ref<SwipeControl> Instance;

    bool _Left = false;
    bool _Right = false;
    float posBeginX = 0;     // where the current drag step began: the last step's point
    float distanceX = 1.1f;  // world units of drag per step; a scene setting

    // Steps of the last flick still to come: positive to the right, negative to the left.
    int owedSteps() const { return owedSteps_; }
    // Forgets them (the board refused a step: the tile is against an edge or a tile).
    void DropSteps() { owedSteps_ = 0; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    float WorldX(engine::Vec2 screen) const;
    float PointerWorldX() const;
    void MeasureDrag();
    void Owe(int steps);
    bool RaiseOwedFlag();

    engine::Ref<engine::Camera> camera_;
    bool dragging_ = false;  // a press this detector saw and no release yet
    bool letGo_ = false;     // released, but the board still thinks it held for owed steps
    int owedSteps_ = 0;
    std::uint64_t owedForSpawn_ = 0;  // the falling tile the owed steps belong to
};

}  // namespace game
