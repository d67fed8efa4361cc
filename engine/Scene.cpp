#include "engine/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    Teardown();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    assert(parent == nullptr || &parent->scene() == this);
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), parent));
    engine_->MarkVisualChange();
    return *objects_.back();
}

void Scene::OnComponentAttached(Component& c) {
    components_.push_back(&c);
    c.order_ = nextOrder_++;
    if (building_) {
        return;  // the creation calls come when the whole scene exists
    }
    c.awoken_ = true;
    c.Awake();
    if (!c.destroyed_ && c.enabled_ && c.gameObject().activeInHierarchy() && !c.running_) {
        c.running_ = true;
        c.OnEnable();
        OnComponentEnabled(c);
    }
}

void Scene::OnComponentEnabled(Component& c) {
    if (!c.started_) {
        pendingStart_.push_back(&c);
        return;
    }
    JoinLists(c);  // back from a hidden panel
}

void Scene::JoinLists(Component& c) {
    if (c.hasUpdate_ && !c.onUpdates_) {
        c.onUpdates_ = true;
        Join(updatables_, c);
    }
    if (c.hasLateUpdate_ && !c.onLateUpdates_) {
        c.onLateUpdates_ = true;
        Join(lateUpdatables_, c);
    }
}

void Scene::FinishBuilding() {
    building_ = false;
    // Creation calls first, for every component; a manager may destroy a duplicate here.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c != nullptr && !c->destroyed_ && !c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
    }
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c != nullptr && !c->destroyed_ && c->enabled_ && !c->running_ &&
            c->gameObject().activeInHierarchy()) {
            c->running_ = true;
            c->OnEnable();
            OnComponentEnabled(*c);
        }
    }
}

void Scene::RunStarts() {
    // Components that become ready while starting others start in this same pass.
    while (!pendingStart_.empty()) {
        startBatch_.swap(pendingStart_);
        pendingStart_.clear();
        for (Component* c : startBatch_) {
            if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) {
                continue;  // re-queued when it is enabled again
            }
            c->started_ = true;
            JoinLists(*c);
            c->Start();
        }
        startBatch_.clear();
    }
}

// A component joins the update lists when it starts or runs again, at its place in creation
// order (most start in that order, so it usually goes at the end). Joining the list being
// walked keeps the walk on the component it is at.
void Scene::Join(std::vector<Entry>& list, Component& c) {
    std::size_t at = list.size();
    if (!list.empty() && c.order_ < list.back().order) {
        at = static_cast<std::size_t>(
            std::upper_bound(list.begin(), list.end(), c.order_,
                             [](std::uint64_t order, const Entry& e) { return order < e.order; }) -
            list.begin());
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), {&c, c.order_});
    if (walk_.list != &list) {
        return;
    }
    ++walk_.end;
    if (at <= walk_.next) {
        ++walk_.next;  // its turn in this walk has passed
    }
}

void Scene::Leave(std::vector<Entry>& list, const Component& c) {
    for (Entry& e : list) {
        if (e.component == &c) {
            e.component = nullptr;  // the list may be walking right now
        }
    }
}

void Scene::RunUpdates() {
    WalkList(updatables_, &Component::Update, &Component::hasUpdate_);
}

void Scene::RunLateUpdates() {
    WalkList(lateUpdatables_, &Component::LateUpdate, &Component::hasLateUpdate_);
}

// Components joining the list meanwhile (run again by one before them) move the walk on; the
// ones starting wait for the next RunStarts.
void Scene::WalkList(std::vector<Entry>& list, void (Component::*call)(), bool Component::*hasOwn) {
    walk_ = {&list, 0, list.size()};
    for (; walk_.next < walk_.end; ++walk_.next) {
        Component* c = list[walk_.next].component;
        if (c == nullptr) {
            continue;
        }
        if (!c->running_) {
            needsCompact_ = true;  // it leaves at the end of the frame
            continue;
        }
        (c->*call)();
        if (!(c->*hasOwn)) {
            list[walk_.next].component = nullptr;  // the base class's empty call: not again
            needsCompact_ = true;
        }
    }
    walk_ = {};
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && object->name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::Destroy(GameObject& object) {
    toDestroy_.push_back(&object);
}

void Scene::DestroyImmediate(GameObject& object) {
    if (object.destroyed_) {
        return;
    }
    DestroyTree(object);
    if (GameObject* parent = object.parent_) {
        std::erase(parent->children_, &object);
    }
    // Move the objects out of the scene; their memory goes at the next safe point.
    for (auto& owned : objects_) {
        if (owned && owned->destroyed_) {
            graveyard_.push_back(std::move(owned));
        }
    }
    std::erase(objects_, nullptr);
    needsCompact_ = true;
    engine_->MarkVisualChange();
}

void Scene::DestroyTree(GameObject& object) {
    object.destroyed_ = true;
    for (const auto& c : object.components_) {
        if (c->running_) {
            c->running_ = false;
            c->OnDisable();
        }
    }
    for (const auto& c : object.components_) {
        if (c->awoken_) {
            c->OnDestroy();
        }
        c->KillRoutines();  // after OnDestroy, which may still have started one
        c->destroyed_ = true;
        c->alive_.Kill();
        std::replace(components_.begin(), components_.end(), c.get(),
                     static_cast<Component*>(nullptr));
        if (c->started_) {
            Leave(updatables_, *c);
            Leave(lateUpdatables_, *c);
        }
        std::erase(pendingStart_, c.get());
    }
    object.alive_.Kill();
    // A child's OnDestroy may take a sibling along at once, which edits the list we walk.
    const std::vector<GameObject*> children = object.children_;
    for (GameObject* child : children) {
        if (!child->destroyed_) {
            DestroyTree(*child);
        }
    }
}

void Scene::FlushDestroyed() {
    // An OnDestroy may ask for more objects to go (its own children, say); they go in this
    // same pass, while everything destroyed so far is still in the graveyard and safe to look at.
    std::vector<GameObject*> batch;
    while (!toDestroy_.empty()) {
        batch.clear();
        batch.swap(toDestroy_);
        for (GameObject* object : batch) {
            // An object may sit in the list twice, or below another destroyed one.
            if (!object->destroyed_) {
                DestroyImmediate(*object);
            }
        }
    }
    graveyard_.clear();
    if (needsCompact_) {
        Compact();
    }
}

void Scene::Compact() {
    std::erase(components_, nullptr);
    Park(updatables_, &Component::onUpdates_);
    Park(lateUpdatables_, &Component::onLateUpdates_);
    needsCompact_ = false;
}

// Drops the gone components from the list, and the ones that stopped running until they run
// again.
void Scene::Park(std::vector<Entry>& list, bool Component::*listed) {
    std::erase_if(list, [listed](const Entry& e) {
        if (e.component == nullptr) {
            return true;
        }
        if (e.component->running_) {
            return false;
        }
        e.component->*listed = false;
        return true;
    });
}

void Scene::Teardown() {
    if (tornDown_) {
        return;
    }
    tornDown_ = true;
    for (Component* c : components_) {
        if (c != nullptr && c->running_) {
            c->running_ = false;
            c->OnDisable();
        }
    }
    for (Component* c : components_) {
        if (c == nullptr) {
            continue;
        }
        if (c->awoken_) {
            c->OnDestroy();
        }
        c->KillRoutines();  // after OnDestroy, which may still have started one
        c->destroyed_ = true;
        c->alive_.Kill();
    }
    for (auto& o : objects_) {
        o->destroyed_ = true;
        o->alive_.Kill();
    }
    components_.clear();
    updatables_.clear();
    lateUpdatables_.clear();
    pendingStart_.clear();
    objects_.clear();
    graveyard_.clear();
}

}  // namespace engine
