#pragma once
// A weak handle to an engine object (game object or component). It knows whether the object
// is still alive: once the object is destroyed, get() gives nullptr and the handle tests false.
// Class-wide Instance references of the game are Refs, so they never dangle across reloads.

#include <memory>

namespace engine {

// Every object that Refs can point at owns one of these; destroying the object drops it.
class AliveToken {
  public:
    AliveToken() : token_(std::make_shared<char>(0)) {}
    std::weak_ptr<char> Watch() const { return token_; }
    void Kill() { token_.reset(); }
    bool IsAlive() const { return token_ != nullptr; }

  private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object != nullptr) {
            token_ = object->Alive().Watch();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return token_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* object_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
