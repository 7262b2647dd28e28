#pragma once
// What the event system tells a UI element about a pointer, and the interface through which it
// tells it. Components implement IPointerHandler; the event system sends each event to the
// first active handler found from the element under the pointer up through its parents.
#include "engine/math/Types.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = -1;   // kMousePointerId, or a touch's finger id
    Vec2 position{0, 0};  // screen pixels, bottom-left origin
    Vec2 delta{0, 0};     // pixels moved since the last event of this pointer
    Vec2 pressPosition{0, 0};
    GameObject* hit = nullptr;  // the object of the graphic under the pointer now, or null
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    // The pointer went down over this element (or a child without a handler of its own).
    virtual void OnPointerDown(const PointerEventData&) {}
    // The pointer that went down here came up, wherever it is now.
    virtual void OnPointerUp(const PointerEventData&) {}
    // Down and up over this same element: a click. Sent after OnPointerUp.
    virtual void OnPointerClick(const PointerEventData&) {}
    // The pointer that went down here moved, wherever it is now.
    virtual void OnDrag(const PointerEventData&) {}
};

}  // namespace engine
