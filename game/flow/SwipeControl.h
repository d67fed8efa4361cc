#pragma once
// Reads the pointer once per frame: every `distanceX` world units of sideways drag raise a
// left or right step flag (at most one per frame), and the board learns whether the pointer
// is held down.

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
    float posBeginX = 0;
    float distanceX = 1.1f;  // world units of drag per step; a scene setting

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    float PointerWorldX() const;

    engine::Ref<engine::Camera> camera_;
};

}  // namespace game
