#pragma once
// The services a run installs for the components to find, one of each kind, keyed by the type
// they are looked up as: the app installs the desktop's, a test its own stand-ins, and a
// component asks the engine for the one it needs (none installed: nullptr, and the component
// says so or does without, as it documents). The engine only keeps the pointers; whoever
// installs a service keeps it alive while it is installed.
//
// Components ask every frame, so a look-up is a short scan of a handful of pointers, keyed by
// an address of the type's own rather than by its name.

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

class Services {
  public:
    // Installs `service` as the one of kind T; nullptr takes it away.
    template <class T>
    void Set(T* service) {
        const auto found = Entry(Key<T>());
        if (found != entries_.end()) {
            entries_.erase(found);
        }
        if (service != nullptr) {
            entries_.emplace_back(Key<T>(), service);
        }
    }
    // The service of kind T, or nullptr when none is installed.
    template <class T>
    T* Find() const {
        const auto found = Entry(Key<T>());
        return found == entries_.end() ? nullptr : static_cast<T*>(found->second);
    }

  private:
    using Entries = std::vector<std::pair<const void*, void*>>;
    // One address per type, the same in every file that asks.
    template <class T>
    static const void* Key() {
        static const char key = 0;
        return &key;
    }
    Entries::const_iterator Entry(const void* key) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [key](const auto& entry) { return entry.first == key; });
    }

    Entries entries_;
};

}  // namespace engine
