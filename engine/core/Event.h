#pragma once
// Event<Args...>: a multicast callback owned by the component that raises it.
//
// A subscription may be bound to an owner object; it is skipped and dropped once that owner is
// destroyed, so subscribers never have to unsubscribe. Subscribing or unsubscribing while the
// event is being raised is safe: a handler added during a raise first runs on the next raise, a
// handler removed during a raise is not called again. Raising allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using SubscriptionId = std::uint32_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Subscriptions belong to one event instance: a copied component starts with none.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    SubscriptionId Subscribe(Handler handler) { return Add(std::move(handler), nullptr); }
    SubscriptionId Subscribe(const Object& owner, Handler handler) {
        return Add(std::move(handler), owner.Life());
    }
    // Owner-bound member handler: owner->method(args...).
    template <class C>
    SubscriptionId Subscribe(C* owner, void (C::*method)(Args...)) {
        return Add([owner, method](Args... a) { (owner->*method)(a...); }, owner->Life());
    }

    void Unsubscribe(SubscriptionId id) {
        for (Slot& s : slots_)
            if (s.id == id) s.removed = true;
        for (Slot& s : pending_)
            if (s.id == id) s.removed = true;
        dirty_ = true;
        if (raising_ == 0) Compact();
    }

    void Clear() {
        for (Slot& s : slots_) s.removed = true;
        pending_.clear();
        dirty_ = true;
        if (raising_ == 0) Compact();
    }

    void Invoke(Args... args) {
        ++raising_;
        const std::size_t n = slots_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Slot& s = slots_[i];
            if (s.removed) continue;
            if (s.owner && !s.owner->alive) {
                s.removed = true;
                dirty_ = true;
                continue;
            }
            s.fn(args...);
        }
        if (--raising_ == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    // Live subscriptions (owner still alive, not removed).
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Slot& s : slots_)
            if (!s.removed && (!s.owner || s.owner->alive)) ++n;
        for (const Slot& s : pending_)
            if (!s.removed && (!s.owner || s.owner->alive)) ++n;
        return n;
    }

private:
    struct Slot {
        SubscriptionId id;
        Handler fn;
        std::shared_ptr<LifeBlock> owner;
        bool removed = false;
    };

    SubscriptionId Add(Handler handler, std::shared_ptr<LifeBlock> owner) {
        SubscriptionId id = ++nextId_;
        // Never grow slots_ while a handler in it runs: the running std::function would move.
        (raising_ ? pending_ : slots_).push_back(Slot{id, std::move(handler), std::move(owner)});
        return id;
    }

    void Compact() {
        if (!pending_.empty()) {
            for (Slot& s : pending_) slots_.push_back(std::move(s));
            pending_.clear();
        }
        if (!dirty_) return;
        std::erase_if(slots_, [](const Slot& s) { return s.removed || (s.owner && !s.owner->alive); });
        dirty_ = false;
    }

    std::vector<Slot> slots_;
    std::vector<Slot> pending_;
    SubscriptionId nextId_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
