/*
 * Start saves the material's colour before SetColors overwrites it, and OnDestroy writes it back
 * only if that save took place.
 */
#include "game/jelly/ViewManager.h"

#include "kit/utils/ListUtility.h"

void ViewManager::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_ground", _ground);
    engine::Field(v, "_colors", _colors);
}

void ViewManager::Start() {
    if (!_ground) return;
    _initialColor = _ground->color();
    _hasInitialColor = true;
    SetColors();
}

void ViewManager::SetColors() {
    // An empty palette has nothing to pick, so the colour stays.
    if (!_ground || _colors.empty()) return;
    _ground->SetColor(ListUtility::GetRandomValue(_colors).Ground);
}

void ViewManager::OnDestroy() {
    if (_hasInitialColor && _ground) _ground->SetColor(_initialColor);
}
