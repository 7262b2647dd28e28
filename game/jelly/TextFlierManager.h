#pragma once
// The scene-wide maker of score fliers: short-lived texts such as "+1" that fade in and rise
// 0.2 units over half a second, then vanish.
#include <string>

#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"

namespace engine {
class TextLabel;
}

class TextFlierManager final : public engine::Singleton<TextFlierManager> {
    JELLY_COMPONENT(TextFlierManager)
public:
    static constexpr float kFadeInDuration = 0.3f;
    static constexpr float kRiseDuration = 0.5f;
    static constexpr float kRiseHeight = 0.2f;

    // Template of a flier: an object with a text label somewhere in its tree.
    engine::Ref<engine::Transform> _flyerTextTemplate;

    void Reflect(engine::FieldVisitor& v) override;

    // A flier at `position` (world) reading "+score" (or "-5" for negative scores), attached to
    // `parent` with its world placement kept; null parent puts it at the top of the scene.
    // Returns the flier's label (null when the template has none).
    engine::TextLabel* CreateFlier(engine::Vec3 position, int score, engine::Transform* parent);
    // "+99" at the world origin.
    void Test() { CreateFlier({0, 0, 0}, 99, nullptr); }

    static std::string ScoreText(int score);

private:
    int _frameCountToSkipForNextFlier = 1;
    int _previousFrameCount = 0;
};
