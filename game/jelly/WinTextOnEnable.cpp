/*
 * Forwards enable and disable to a praise controller, looking it up on the same object first when
 * the reference is empty; without one, both do nothing.
 */
#include "game/jelly/WinTextOnEnable.h"

#include "game/jelly/WinTextController.h"

void WinTextOnEnable::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_winTextController", _winTextController);
}

void WinTextOnEnable::OnValidate() {
    if (!_winTextController) _winTextController = GetComponent<WinTextController>();
}

void WinTextOnEnable::OnEnable() {
    OnValidate();
    if (_winTextController) _winTextController->ShowText();
}

void WinTextOnEnable::OnDisable() {
    if (_winTextController) _winTextController->HideText();
}
