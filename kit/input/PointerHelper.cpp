/*
 * Answers from touch 0 alone, whose finger id is read only once a touch exists.
 */
#include "kit/input/PointerHelper.h"

#include "engine/input/Input.h"

bool PointerHelper::IsPointerOverUiElement() {
    if (engine::Input::touchCount() == 0) return false;
    return engine::Input::IsPointerOverUI(engine::Input::GetTouch(0).fingerId);
}
