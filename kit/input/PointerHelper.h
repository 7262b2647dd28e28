#pragma once
// Pointer tests against the on-screen UI.
class PointerHelper {
public:
    // Whether the first active touch lies over a UI element. False without a touch, so a mouse
    // alone never counts as over the UI.
    static bool IsPointerOverUiElement();
};
