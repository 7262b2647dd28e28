#pragma once
// The level's backdrop colour as the main camera's clear colour, from the level's first frame
// until it goes (the camera gets its own colour back). Clearing is the cheapest way to paint the
// screen, so the level needs no screen-sized fill of its own behind everything.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {
class Camera;
}

class LevelBackdrop final : public engine::Behaviour {
    JELLY_COMPONENT(LevelBackdrop)
public:
    void Reflect(engine::FieldVisitor& v) override;

    engine::Color color() const { return _color; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Color _color = engine::Color::kWhite;
    engine::Camera* camera_ = nullptr;  // the camera coloured, while it is
    engine::Color before_;
};
