#pragma once
// SceneObjectExtension: the object's component of type T, added first if it has none.
#include "engine/core/GameObject.h"

class SceneObjectExtension {
public:
    template <class T>
    static T& AddComponentIfNeeded(engine::GameObject& gameObject) {
        if (T* existing = gameObject.GetComponent<T>()) return *existing;
        return gameObject.AddComponent<T>();
    }
};
