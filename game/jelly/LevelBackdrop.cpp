#include "game/jelly/LevelBackdrop.h"

#include "engine/render/Camera.h"

void LevelBackdrop::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_color", _color);
}

void LevelBackdrop::Start() {
    camera_ = engine::Camera::Main();
    if (!camera_) return;
    before_ = camera_->backgroundColor();
    camera_->SetBackgroundColor(_color);
}

void LevelBackdrop::OnDestroy() {
    // The next level's backdrop may already have coloured the camera: only our own colour goes.
    if (camera_ && engine::Camera::Main() == camera_ && camera_->backgroundColor() == _color)
        camera_->SetBackgroundColor(before_);
    camera_ = nullptr;
}
