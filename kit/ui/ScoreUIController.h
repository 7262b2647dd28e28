#pragma once
// ScoreUIController: one counter of the score HUD, an icon (where collectibles fly to) and a
// number that pops to 1.25 and back over 0.4 s each time it is set. A pop in progress is cut
// short and starts again from scale 1.
//
// In a scene or prefab file:
//   {
//     "type": "ScoreUIController",
//     "fields": {"_imageTransform": {"ref": "icon"}, "_scoreText": {"ref": "label"}}
//   }
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "kit/ui/NotCopied.h"
#include "kit/ui/ScoreType.h"

class ScoreUIController final : public engine::Behaviour {
    JELLY_COMPONENT(ScoreUIController)
public:
    static constexpr float kPopDuration = 0.2f;
    const engine::Vec3 InitialScale{1, 1, 1};
    const engine::Vec3 TargetScale{1.25f, 1.25f, 1.25f};

    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "type", type);
        engine::Field(v, "_imageTransform", _imageTransform);
        engine::Field(v, "_scoreText", _scoreText);
    }

    // The icon, target of flying collectibles.
    engine::Transform* ImageTransform() const { return _imageTransform.Get(); }
    // Shows the text as given (the caller formats the number), then pops it.
    void SetText(std::string_view scoreText);

    ScoreType type = ScoreType::Coin;

private:
    engine::Ref<engine::Transform> _imageTransform;
    engine::Ref<engine::Text> _scoreText;
    // The kept pop (auto-kill off), or empty.
    NotCopied<engine::tween::Tween> _scaleTween;
};
