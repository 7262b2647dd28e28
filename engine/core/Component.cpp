/*
 * Reaches the object and scene through gameObject_; the plain accessors require the component to
 * be attached already.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // Before attachment there is no scene to notify, so only the flag changes.
    if (!gameObject_) {
        enabled_ = enabled;
        return;
    }
    if (enabled)
        gameObject_->scene().EnableComponent(*this);
    else
        gameObject_->scene().DisableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    // gameObject_ is tested before it is used, so an unattached component reports false.
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && IsAlive();
}

}  // namespace engine
