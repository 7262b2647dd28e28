/*
 * Decides whether the enabled canvas groups on an object and its ancestors permit interaction or
 * raycasts, through one walk up the parents that stops at the first refusal.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

template <class Test>
bool EveryGroupAbove(const GameObject& object, Test test) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->GetComponent<CanvasGroup>();
        // A disabled group has no say, and with no group at all the answer is true.
        if (g && g->isActiveAndEnabled() && !test(*g)) return false;
    }
    return true;
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    return EveryGroupAbove(object, [](const CanvasGroup& g) { return g.interactable(); });
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    return EveryGroupAbove(object, [](const CanvasGroup& g) { return g.blocksRaycasts(); });
}

}  // namespace engine
