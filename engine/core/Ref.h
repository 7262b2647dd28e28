#pragma once
// Ref<T>: a weak handle to a scene object or component. It reads as null once its target has
// been destroyed, so no reference to a scene object ever dangles. T may be an interface that the
// component implements (Ref<IProgressBar>).
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), object_(other.object_), life_(other.life_) {}

    // The target, or null once it is destroyed.
    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "Ref used after its target was destroyed or while unset");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& o) const { return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get()); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    // The object behind the handle, for remapping and serialisation.
    Object* GetObject() const { return life_ && life_->alive ? object_ : nullptr; }
    // Points the handle at `object` if it is a T; returns false (and clears) otherwise.
    bool SetObject(Object* object) {
        if (!object) {
            Reset(nullptr);
            return true;
        }
        T* t = dynamic_cast<T*>(object);
        Reset(t);
        return t != nullptr;
    }

    void Reset(T* target) {
        ptr_ = target;
        if constexpr (std::is_base_of_v<Object, T>) {
            object_ = target;
        } else {
            object_ = dynamic_cast<Object*>(target);
        }
        life_ = object_ ? object_->Life() : nullptr;
    }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    Object* object_ = nullptr;
    std::shared_ptr<LifeBlock> life_;
};

}  // namespace engine
