#pragma once
// A scene: every object of one screenful of game, in creation order. It runs the life cycle of
// its components and defers structural changes (destroying objects) to the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Engine;

class Scene {
  public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Destroys the object and its children at the end of the frame.
    void Destroy(GameObject& object);
    // Destroys the object and its children now (they are no longer alive on return).
    void DestroyImmediate(GameObject& object);

    // Lookups see only objects active in the hierarchy, in creation order.
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Driven by the engine, in the order of a frame.
    void FinishBuilding();  // creation calls, then enabling calls, in creation order
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    // Components still to start or objects still to go: the next frame has work.
    bool HasWorkForNextFrame() const { return !pendingStart_.empty() || !toDestroy_.empty(); }
    void Teardown();  // every component disabled, then destroyed

    // Called by objects and components.
    void OnComponentAttached(Component& component);
    void OnComponentEnabled(Component& component);

  private:
    // One entry of an update list: the component (nullptr once it is gone) and its place in
    // creation order, which keeps the list sorted when a late starter joins it.
    struct Entry {
        Component* component;
        std::uint64_t order;
    };
    // Where a walk over an update list has got to: a component joining the list during the
    // walk is called this frame only if its place is still ahead.
    struct Walk {
        const std::vector<Entry>* list = nullptr;
        std::size_t next = 0;
        std::size_t end = 0;
    };
    void Join(std::vector<Entry>& list, Component& c);
    void JoinLists(Component& c);
    static void Leave(std::vector<Entry>& list, const Component& c);
    static void Park(std::vector<Entry>& list, bool Component::*listed);
    void WalkList(std::vector<Entry>& list, void (Component::*call)(), bool Component::*hasOwn);

    void DestroyTree(GameObject& object);
    void Compact();

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    bool building_ = true;
    bool tornDown_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; nullptr where one was destroyed
    std::uint64_t nextOrder_ = 0;
    // Started, running components only, in creation order: the hidden panels' many components
    // cost the frame nothing. One that stops running leaves at the end of the frame and joins
    // again, at its place, when it runs again.
    std::vector<Entry> updatables_;
    std::vector<Entry> lateUpdatables_;
    Walk walk_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;
    std::vector<GameObject*> toDestroy_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // destroyed, freed at a safe point
    bool needsCompact_ = false;
};

template <class T>
T* Scene::FindObjectOfType() const {
    for (Component* c : components_) {
        if (c == nullptr || !c->gameObject().activeInHierarchy()) {
            continue;
        }
        if (auto* t = dynamic_cast<T*>(c)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
    std::vector<T*> found;
    for (Component* c : components_) {
        if (c == nullptr || !c->gameObject().activeInHierarchy()) {
            continue;
        }
        if (auto* t = dynamic_cast<T*>(c)) {
            found.push_back(t);
        }
    }
    return found;
}

}  // namespace engine
