#pragma once
// Singleton<T>: base of every scene-wide manager. Instance finds the one active T in the loaded
// scene and never creates one; a remembered instance that has been destroyed counts as none.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace engine {

template <class T>
class Singleton : public Behaviour {
public:
    static T* Instance() {
        if (T* remembered = instance_.Get()) return remembered;
        Scene* scene = Scene::Active();
        if (!scene) return nullptr;
        instance_.Reset(scene->FindObjectOfType<T>());
        if (scene->CountObjectsOfType<T>() >= 2)
            log::Warning("There is more than one manager of this type in this scene : " + std::string(T::StaticType().name));
        return instance_.Get();
    }

    // Activates or deactivates the object that carries Instance.
    static void SetActive(bool _Active) {
        if (T* t = Instance()) t->gameObject().SetActive(_Active);
    }

    static bool IsQuitting() { return isQuitting_; }

    void OnApplicationQuit() override { isQuitting_ = true; }

protected:
    // Remembers the first instance; a later one is neither destroyed nor reported.
    void Awake() override {
        if (!instance_) instance_.Reset(static_cast<T*>(this));
    }
    void OnDestroy() override { OnDestroySpecific(); }
    virtual void OnDestroySpecific() {}

private:
    static inline Ref<T> instance_;
    static inline bool isQuitting_ = false;
};

}  // namespace engine
