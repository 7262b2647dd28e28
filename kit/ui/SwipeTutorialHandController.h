#pragma once
// SwipeTutorialHandController: the hand of the swipe tutorial, swung once left, right, down and
// up around where it sits (1 s there and 1 s back each, 8 s in all). The hand's world x and y
// are taken as anchored coordinates: it is meant for an overlay canvas at scale 1 with the hand
// anchored at the lower-left corner.
//
// In a scene or prefab file:
//   {"type": "SwipeTutorialHandController"}
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "kit/ui/NotCopied.h"

class SwipeTutorialHandController final : public engine::Behaviour {
    JELLY_COMPONENT(SwipeTutorialHandController)
public:
    static constexpr float kSwingDuration = 1.0f;

    void Reflect(engine::FieldVisitor& v) override {
        engine::Companion<engine::RectTransform>(v);
        engine::Field(v, "_easeType", _easeType);
        engine::Field(v, "_initialPos", _initialPos);
        engine::Field(v, "_offset", _offset);
    }

    engine::tween::Sequence moveSequence() const { return _moveSequence; }

protected:
    void Start() override;

private:
    // Unset: the tween library's default ease.
    engine::tween::Ease _easeType = engine::tween::Ease::Unset;
    // Overwritten on the first frame with the hand's world x and y.
    engine::Vec2 _initialPos{0, 0};
    // Swing distance, anchored-position units.
    float _offset = 300;
    engine::Ref<engine::RectTransform> _rect;
    NotCopied<engine::tween::Sequence> _moveSequence;
};
