#pragma once
// Answers whether a pointer lies over an element of the on-screen UI. The UI's event system
// implements it and registers itself with the input service, so that gameplay code can ask
// Input::IsPointerOverUI without knowing the UI.

namespace engine {

// The pointer id of the mouse (and of scripted or injected pointer input); touches use their
// finger ids (0 and up).
inline constexpr int kMousePointerId = -1;

class IPointerOverUI {
public:
    virtual ~IPointerOverUI() = default;
    // True while the pointer with this id is active and a raycast-target UI element is under it.
    virtual bool IsPointerOverUI(int pointerId) const = 0;
};

}  // namespace engine
