#pragma once
// A class-wide event: a list of (receiver, operation) pairs raised synchronously, in the order
// they subscribed. Subscribing twice adds the pair twice; unsubscribing removes one copy and a
// pair that is not there changes nothing. It is safe to (un)subscribe from inside a callback:
// a pair removed during a raise is not called afterwards, one added is called from the next raise.

#include <cstddef>
#include <vector>

namespace engine {

template <class... Args>
class Event {
  public:
    using Operation = void (*)(void* receiver, Args... args);

    // Subscribe a member function: event.Subscribe<&Screen::OnScore>(this).
    template <auto Method, class C>
    void Subscribe(C* receiver) {
        Subscribe(receiver, &Call<Method, C>);
    }
    template <auto Method, class C>
    void Unsubscribe(C* receiver) {
        Unsubscribe(receiver, &Call<Method, C>);
    }

    void Subscribe(void* receiver, Operation op) { entries_.push_back({receiver, op}); }
    void Unsubscribe(void* receiver, Operation op) {
        for (Entry& e : entries_) {
            if (e.receiver == receiver && e.op == op) {
                e.op = nullptr;  // compacted after the raise in progress, if any
                break;
            }
        }
        if (raising_ == 0) {
            Compact();
        }
    }

    void Raise(Args... args) {
        ++raising_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Entry e = entries_[i];
            if (e.op != nullptr) {
                e.op(e.receiver, args...);
            }
        }
        if (--raising_ == 0) {
            Compact();
        }
    }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (const Entry& e : entries_) {
            n += e.op != nullptr ? 1 : 0;
        }
        return n;
    }
    void Clear() {
        if (raising_ > 0) {
            // A raise is walking the list: empty the pairs now, drop them when it is done.
            for (Entry& e : entries_) {
                e.op = nullptr;
            }
            return;
        }
        entries_.clear();
    }

  private:
    struct Entry {
        void* receiver;
        Operation op;
    };

    template <auto Method, class C>
    static void Call(void* receiver, Args... args) {
        (static_cast<C*>(receiver)->*Method)(args...);
    }

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.op == nullptr; });
    }

    std::vector<Entry> entries_;
    int raising_ = 0;
};

}  // namespace engine
