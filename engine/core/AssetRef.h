#pragma once
// AssetRef<T>: a reference to the template a data file holds, built the first time it is used
// rather than when the file naming it is read. Long lists of templates (the level list) then
// cost nothing at start-up, and a bad file is met where it is used, with the same message.
//
//   AssetRef<Transform> level;                 // {"asset": "levels/level03.json"} in a file
//   std::string error;
//   if (Transform* root = level.Get(&error)) scene.Instantiate(root->gameObject());
//   else log::Error(error);
//
// An AssetRef may also point straight at an object made in code (tests, tools); then it never
// reads a file. Copies share the built template, as Ref copies do. The asset library that read
// the field builds its template, so it must outlive the field, as it outlives its templates.
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(T* target) : built_(target) {}

    // The template, built on first use; null (with `error` set, when given) when the file is bad
    // or no file is named. A file that failed is read again on the next call.
    T* Get(std::string* error = nullptr) const {
        if (T* t = built_.Get()) return t;
        if (path_.empty() || !source_) {
            if (error) *error = path_.empty() ? "names no file" : "\"" + path_ + "\" was not read through an asset library";
            return nullptr;
        }
        std::string fault;
        Object* root = source_->AcquireTemplate(path_, fault);
        if (root && !Point(*root))
            fault = source_->DisplayPath(path_) + ": the file's root has no component of the type this field wants";
        if (!built_ && error) *error = std::move(fault);
        return built_.Get();
    }
    T* operator->() const { return Get(); }
    // Whether a file or an object is named; says nothing of whether the file is sound.
    bool named() const { return !path_.empty() || built_; }
    // The file named, relative to the assets folder; "" for an object made in code.
    const std::string& path() const { return path_; }
    // "assets/levels/level03.json", or "" when no file is named.
    std::string DisplayPath() const { return source_ && !path_.empty() ? source_->DisplayPath(path_) : path_; }

    AssetSlot Slot() { return AssetSlot{&path_, &source_, typeid(T).name()}; }

private:
    bool Point(Object& root) const {
        if (built_.SetObject(&root)) return true;
        if (auto* object = dynamic_cast<GameObject*>(&root))
            for (const auto& c : object->components())
                if (built_.SetObject(c.get())) return true;
        return false;
    }

    std::string path_;
    AssetSource* source_ = nullptr;
    mutable Ref<T> built_;
};

}  // namespace engine
