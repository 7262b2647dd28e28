#pragma once
// NotCopied<T>: a member that a copied component starts without: running tweens, caches built on
// the first frame. Copying a template must not hand the copy its original's animation handles.
#include <utility>

template <class T>
class NotCopied : public T {
public:
    NotCopied() = default;
    NotCopied(const NotCopied&) : T() {}
    NotCopied& operator=(const NotCopied&) { return *this; }
    NotCopied& operator=(T value) {
        T::operator=(std::move(value));
        return *this;
    }
};
