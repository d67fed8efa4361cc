#pragma once
// The services a run installs for the components to find, one of each kind, keyed by the type
// they are looked up as: the app installs the desktop's, a test its own stand-ins, and a
// component asks the engine for the one it needs (none installed: nullptr, and the component
// says so or does without, as it documents). The engine only keeps the pointers; whoever
// installs a service keeps it alive while it is installed.

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Services {
  public:
    // Installs `service` as the one of kind T; nullptr takes it away.
    template <class T>
    void Set(T* service) {
        if (service == nullptr) {
            entries_.erase(std::type_index(typeid(T)));
            return;
        }
        entries_[std::type_index(typeid(T))] = service;
    }
    // The service of kind T, or nullptr when none is installed.
    template <class T>
    T* Find() const {
        const auto found = entries_.find(std::type_index(typeid(T)));
        return found == entries_.end() ? nullptr : static_cast<T*>(found->second);
    }

  private:
    std::unordered_map<std::type_index, void*> entries_;
};

}  // namespace engine
