#pragma once
// FunctionSlot: one type-erased callable kept in pooled storage, so that giving a tween a
// callback or an accessor costs no allocation. Callables up to kInlineBytes live inside the
// slot; a bigger capture goes to the heap (the caller chose it). A slot never moves once filled.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine::tween {

class FunctionSlot {
public:
    static constexpr std::size_t kInlineBytes = 64;

    FunctionSlot() = default;
    FunctionSlot(const FunctionSlot&) = delete;
    FunctionSlot& operator=(const FunctionSlot&) = delete;
    ~FunctionSlot() { Reset(); }

    // Stores f. Signature is what Call/CallEase will invoke it as (void() or float(float)), or
    // void for an object that its owner reaches through object() (a getter-setter pair).
    template <class Signature, class F>
    void Emplace(F&& f) {
        using D = std::decay_t<F>;
        Reset();
        if constexpr (sizeof(D) <= kInlineBytes && alignof(D) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<D>) {
            object_ = ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
            destroy_ = [](void* o) { static_cast<D*>(o)->~D(); };
        } else {
            object_ = new D(std::forward<F>(f));
            destroy_ = [](void* o) { delete static_cast<D*>(o); };
        }
        if constexpr (!std::is_void_v<Signature>)
            call_ = reinterpret_cast<void (*)()>(&Caller<D, Signature>::Call);
    }

    // Destroys the held callable, if any.
    void Reset() {
        if (destroy_) destroy_(object_);
        object_ = nullptr;
        destroy_ = nullptr;
        call_ = nullptr;
    }

    explicit operator bool() const { return object_ != nullptr; }
    // The callable itself, for accessors that know its type.
    void* object() const { return object_; }

    void Call() const { reinterpret_cast<void (*)(void*)>(call_)(object_); }
    float CallEase(float t) const { return reinterpret_cast<float (*)(void*, float)>(call_)(object_, t); }

private:
    template <class D, class Signature>
    struct Caller;
    template <class D, class R, class... A>
    struct Caller<D, R(A...)> {
        static R Call(void* o, A... a) { return (*static_cast<D*>(o))(a...); }
    };

    alignas(std::max_align_t) std::byte buffer_[kInlineBytes];
    void* object_ = nullptr;
    void (*destroy_)(void*) = nullptr;
    void (*call_)() = nullptr;
};

}  // namespace engine::tween
