#pragma once
// A behaviour attached to a game object. The engine calls its life-cycle operations:
// Awake when it is created (for a freshly built scene: after every object exists), OnEnable
// when it becomes active, Start once before its first Update, Update once per frame while
// active, LateUpdate once per frame after everything else of the frame has run (the last look
// at the frame before the window draws it), OnDisable when it stops being active, OnDestroy
// when it goes away.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Scene;

class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Where it lives.
    GameObject& gameObject() const { return *gameObject_; }
    Scene& scene() const;
    // Asked for all through every frame: kept from when the component was attached.
    Engine& engine() const { return *engine_; }
    const std::string& name() const;

    // Enabled flag of the component itself, and whether it is running (enabled on an object
    // active in the hierarchy).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Timed routines owned by this component.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();
    std::size_t RoutineCount() const { return routines_.size(); }
    // Calls `call` after `delay` seconds of scaled time (a delayed call that dies with us).
    void Invoke(std::function<void()> call, double delay);

    AliveToken& Alive() { return alive_; }
    bool IsDestroyed() const { return destroyed_; }

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine stops calling Update on components that do not override it.
    virtual void Update() { hasUpdate_ = false; }
    // Likewise for LateUpdate.
    virtual void LateUpdate() { hasLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class Scene;
    friend class Scheduler;

    static Routine DelayedCall(std::function<void()> call, double delay);
    void ForgetRoutine(RoutineState* state);
    void KillRoutines();

    GameObject* gameObject_ = nullptr;
    Engine* engine_ = nullptr;  // its scene's, which never changes
    AliveToken alive_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::uint64_t order_ = 0;  // place in the scene's creation order
    bool enabled_ = true;
    bool awoken_ = false;
    bool running_ = false;  // OnEnable called, OnDisable not yet
    bool started_ = false;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    bool onUpdates_ = false;  // on the scene's update list (started and running, as of its walk)
    bool onLateUpdates_ = false;
    bool destroyed_ = false;
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
