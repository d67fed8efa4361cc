/*
 * Builds the object tree and keeps each object's effective active flag in step with its own flag
 * and its ancestors'. The constructor links an object under its parent, and SetActive sends a
 * change down the tree through RefreshActive, which switches components on or off. AttachComponent
 * wires a component up before the scene hears of it.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, GameObject* parent)
    : scene_(&scene), name_(std::move(name)), parent_(parent) {
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        activeInHierarchy_ = parent_->activeInHierarchy_;
    }
}

GameObject::~GameObject() = default;

GameObject* GameObject::FindChild(std::string_view name) const {
    for (GameObject* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    scene_->engine().MarkVisualChange();
    RefreshActive();
}

// Recomputes activeInHierarchy here and below, calling OnEnable/OnDisable where it changed.
void GameObject::RefreshActive() {
    const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    // Children read this flag, so it is updated before they are visited; when it stays the same,
    // nothing below can change and the walk stops.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    for (const auto& c : components_) {
        if (!c->awoken_ || c->destroyed_ || !c->enabled_) {
            continue;
        }
        if (now && !c->running_) {
            c->running_ = true;
            c->OnEnable();
            scene_->OnComponentEnabled(*c);
        } else if (!now && c->running_) {
            c->running_ = false;
            c->OnDisable();
        }
    }
    for (GameObject* child : children_) {
        child->RefreshActive();
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    component->engine_ = &scene_->engine();
    Component& c = *component;
    components_.push_back(std::move(component));
    // Remembered misses must go too, or GetComponent would keep returning null for the type just
    // added.
    lookups_.clear();
    scene_->OnComponentAttached(c);
}

}  // namespace engine
