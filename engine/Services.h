#pragma once
// The services a run installs for the components to find, one of each kind, keyed by the type
// they are looked up as: the app installs the desktop's, a test its own stand-ins, and a
// component asks the engine for the one it needs (none installed: nullptr, and the component
// says so or does without, as it documents). The engine only keeps the pointers; whoever
// installs a service keeps it alive while it is installed.
//
// Components ask every frame, so a look-up is one indexed read: each kind of service gets a
// small number of its own the first time it is used, the same in every file that asks.

#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

class Services {
  public:
    // Installs `service` as the one of kind T; nullptr takes it away.
    template <class T>
    void Set(T* service) {
        const std::size_t slot = Slot<T>();
        if (slots_.size() <= slot) {
            slots_.resize(slot + 1, nullptr);
        }
        slots_[slot] = service;
    }
    // The service of kind T, or nullptr when none is installed.
    template <class T>
    T* Find() const {
        const std::size_t slot = Slot<T>();
        return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
    }

  private:
    static std::size_t NextSlot() {
        static std::atomic<std::size_t> next{0};
        return next++;
    }
    template <class T>
    static std::size_t Slot() {
        static const std::size_t slot = NextSlot();
        return slot;
    }

    std::vector<void*> slots_;  // by slot; nullptr where none is installed
};

}  // namespace engine
