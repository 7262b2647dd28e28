/*
 * Builds a sequence of four swings at start, each moving one coordinate of the hand. Targets are
 * absolute, taken from the position read at start: with x = 500 and an offset of 300, the hand
 * swings to 200 and then to 800.
 */
#include "kit/ui/SwipeTutorialHandController.h"

#include "engine/tween/Tweens.h"

void SwipeTutorialHandController::Start() {
    _rect.Reset(GetComponent<engine::RectTransform>());
    const engine::Vec3 world = transform().position();
    _initialPos = {world.x, world.y};

    engine::tween::Tweens& tweens = engine::tween::Tweens::Of(scene());
    engine::RectTransform* rect = _rect.Get();
    // One axis per swing: the other keeps whatever the hand shows when the swing starts.
    auto swing = [&](int axis, float to) {
        // Axis 0 is x and 1 is y. The lambdas hold a raw pointer to the rect, so the tween is
        // linked to it and must not outlive it.
        return tweens
            .To([rect, axis] { return rect->anchoredPosition()[axis]; },
                [rect, axis](float value) {
                    engine::Vec2 p = rect->anchoredPosition();
                    p[axis] = value;
                    rect->SetAnchoredPosition(p);
                },
                to, kSwingDuration)
            .SetLoops(2, engine::tween::LoopType::Yoyo)
            .SetEase(_easeType)
            .SetTarget(rect)
            .SetLink(*rect);
    };
    _moveSequence = tweens.NewSequence();
    _moveSequence.Append(swing(0, _initialPos.x - _offset))
        .Append(swing(0, _initialPos.x + _offset))
        .Append(swing(1, _initialPos.y - _offset))
        .Append(swing(1, _initialPos.y + _offset))
        .SetTarget(rect)
        .SetLink(*rect);
}
