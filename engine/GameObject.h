#pragma once
// An object of the scene: a name, a place in the object tree, an active flag and components.
// The scene owns every object; parents and children refer to each other.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Component;
class Scene;

class GameObject {
  public:
    GameObject(Scene& scene, std::string name, GameObject* parent);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    Scene& scene() const { return *scene_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* FindChild(std::string_view name) const;  // a direct child by name

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object and everything below it; components get OnEnable/OnDisable.
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    // This object first, then its descendants depth first, active or not.
    template <class T>
    T* GetComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    AliveToken& Alive() { return alive_; }
    bool IsDestroyed() const { return destroyed_; }

  private:
    friend class Scene;
    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshActive();

    // What GetComponent found for each type asked for (nothing, too), so that the layout pass
    // and the drawer, which ask every widget for its parts every frame, need no cast. Components
    // are only ever added (that clears it); a destroyed one is looked past again.
    struct Lookup {
        const std::type_info* type;
        Component* component;  // nullptr: none of that type
        void* typed;           // the same object as a T*
    };
    mutable std::vector<Lookup> lookups_;

    Scene* scene_;
    std::string name_;
    GameObject* parent_;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    AliveToken alive_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
};

}  // namespace engine

#include "engine/Component.h"

namespace engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const Lookup& lookup : lookups_) {
        if (lookup.type == &typeid(T) &&
            (lookup.component == nullptr || !lookup.component->IsDestroyed())) {
            return static_cast<T*>(lookup.typed);
        }
    }
    T* found = nullptr;
    Component* component = nullptr;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyed()) {
            found = t;
            component = c.get();
            break;
        }
    }
    std::erase_if(lookups_, [](const Lookup& l) { return l.type == &typeid(T); });
    lookups_.push_back({&typeid(T), component, found});
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (GameObject* child : children_) {
        if (T* found = child->GetComponentInChildren<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
