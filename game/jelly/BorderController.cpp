/*
 * Scales the assigned view from the border's settings: length 4 and thickness 0.2 give (4, 0.2,
 * 0.5) when horizontal and (0.2, 4, 0.5) when vertical.
 */
#include "game/jelly/BorderController.h"

void BorderController::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_view", _view);
    engine::Field(v, "_borderType", _borderType);
    engine::Field(v, "_length", _length);
    engine::Field(v, "_thickness", _thickness);
}

void BorderController::OnValidate() {
    if (!_view) return;
    _view->SetLocalScale(_borderType == BorderType::Horizontal ? engine::Vec3(_length, _thickness, kDepth)
                                                               : engine::Vec3(_thickness, _length, kDepth));
}
