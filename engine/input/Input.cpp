/*
 * Passes each static call on to the InputService of whichever scene is active at that moment.
 * Service() is the single way in, for queries and feeds alike, and nothing is cached here, so
 * after a change of scene the next call reaches the new scene's service. State held by the old
 * service, such as a button still down, is not carried across by this code.
 */
#include "engine/input/Input.h"

#include "engine/core/Scene.h"
#include "engine/input/InputService.h"

namespace engine {

// Service<InputService>() is used by reference, so null here means only that no scene is active.
// Even a plain query such as GetKey can be the first use that creates the service.
InputService* Input::Service() {
    Scene* scene = Scene::Active();
    return scene ? &scene->Service<InputService>() : nullptr;
}

bool Input::GetMouseButtonDown(int button) {
    InputService* s = Service();
    return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButton(int button) {
    InputService* s = Service();
    return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonUp(int button) {
    InputService* s = Service();
    return s && s->GetMouseButtonUp(button);
}
Vec3 Input::mousePosition() {
    InputService* s = Service();
    return s ? Vec3(s->mousePosition(), 0) : Vec3(0);
}

int Input::touchCount() {
    InputService* s = Service();
    return s ? s->touchCount() : 0;
}
// The index goes to the service as given; without a service, any index yields a value-initialized
// Touch.
Touch Input::GetTouch(int index) {
    InputService* s = Service();
    return s ? s->GetTouch(index) : Touch{};
}

bool Input::GetKey(KeyCode key) {
    InputService* s = Service();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    InputService* s = Service();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    InputService* s = Service();
    return s && s->GetKeyUp(key);
}
bool Input::anyKey() {
    InputService* s = Service();
    return s && s->anyKey();
}

float Input::GetAxis(std::string_view name) {
    InputService* s = Service();
    return s ? s->GetAxis(name) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    InputService* s = Service();
    return s ? s->GetAxisRaw(name) : 0.0f;
}

bool Input::IsPointerOverUI(int pointerId) {
    InputService* s = Service();
    return s && s->IsPointerOverUI(pointerId);
}

void Input::HandleSdlEvent(const SDL_Event& event) {
    if (InputService* s = Service()) s->HandleSdlEvent(event);
}
void Input::InjectPointerDown(Vec2 p) {
    if (InputService* s = Service()) s->InjectPointerDown(p);
}
void Input::InjectPointerMove(Vec2 p) {
    if (InputService* s = Service()) s->InjectPointerMove(p);
}
void Input::InjectPointerUp(Vec2 p) {
    if (InputService* s = Service()) s->InjectPointerUp(p);
}
// The device's 64-bit finger id is passed on without narrowing, while IsPointerOverUI takes an int
// id.
void Input::InjectTouchDown(std::int64_t f, Vec2 p) {
    if (InputService* s = Service()) s->InjectTouchDown(f, p);
}
void Input::InjectTouchMove(std::int64_t f, Vec2 p) {
    if (InputService* s = Service()) s->InjectTouchMove(f, p);
}
void Input::InjectTouchUp(std::int64_t f, Vec2 p) {
    if (InputService* s = Service()) s->InjectTouchUp(f, p);
}
void Input::InjectKeyDown(KeyCode key) {
    if (InputService* s = Service()) s->InjectKeyDown(key);
}
void Input::InjectKeyUp(KeyCode key) {
    if (InputService* s = Service()) s->InjectKeyUp(key);
}

}  // namespace engine
