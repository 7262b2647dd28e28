#pragma once
// Asset<T>: a component's field that holds a shared render asset. Set it from code with the
// asset itself, or from a file with the name the asset is registered under in the RenderAssets:
//     "_sharedMaterial": { "asset": "ground" }
// A name is looked up on first use; a name that is not registered logs one warning naming the
// asset and reads as null.
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Fields.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderAssets.h"

namespace engine {

template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::nullptr_t) {}
    Asset(std::shared_ptr<T> asset) : ptr_(std::move(asset)), looked_(true) {}
    static Asset Named(std::string name) {
        Asset a;
        a.name_ = std::move(name);
        return a;
    }

    T* get() const { return ptr().get(); }
    const std::shared_ptr<T>& ptr() const {
        if (!looked_) {
            looked_ = true;
            if (!name_.empty()) {
                ptr_ = RenderAssets::Find<T>(name_);
                if (!ptr_) log::Warningf("No {} asset is registered as '{}'", T::kAssetKind, name_);
            }
        }
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // The name it was loaded with (empty when set from code).
    const std::string& name() const { return name_; }

    void Reflect(FieldVisitor& v) {
        std::string n = name_;
        Field(v, "asset", n);
        if (n != name_) {
            name_ = std::move(n);
            ptr_.reset();
            looked_ = false;
        }
    }

private:
    mutable std::shared_ptr<T> ptr_;
    std::string name_;
    mutable bool looked_ = false;
};

}  // namespace engine
