#pragma once
// Pointer input over a real 3D physics world: a frictionless ground slab with its top at y = 0, a
// capsule character (2 tall, feet on the ground, tilting locked) and a switched-on pointer
// controller. One frame is one 0.02 s physics step. Pointer helpers take camera-plane positions.
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody.h"
#include "kit/input/MouseInputController.h"
#include "tests/kit/input/PointerFixture.h"
#include "tests/kit/input/SetFields.h"

class MoverFixture : public PointerFixture {
protected:
    MoverFixture() {
        frameDelta = 0.02f;
        engine::GameObject& ground = scene.CreateGameObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        auto& slab = ground.AddComponent<engine::BoxCollider>();
        slab.SetSize({200, 1, 200});
        slab.SetFriction(0);

        engine::GameObject& c = scene.CreateGameObject("Character");
        c.transform().SetPosition({0, 1, 0});
        body = &c.AddComponent<engine::Rigidbody>();
        body->SetConstraints(engine::kFreezeRotationX | engine::kFreezeRotationZ);
        c.AddComponent<engine::CapsuleCollider>().SetFriction(0);
        character = &c;

        controller = &scene.CreateGameObject("Input").AddComponent<MouseInputController>();
        controller->IsInputEnabled = true;
    }

    void Press(float x, float z) { engine::Input::InjectPointerDown(ScreenOf(x, z)); }
    void MoveTo(float x, float z) { engine::Input::InjectPointerMove(ScreenOf(x, z)); }
    void Release(float x, float z) { engine::Input::InjectPointerUp(ScreenOf(x, z)); }

    // Adds T to a new object as a scene file would: fields first, then it wakes.
    template <class T>
    T& Build(const std::string& name, const nlohmann::json& fields, const kittest::Ids& ids) {
        scene.BeginBuild();
        engine::GameObject& obj = scene.CreateGameObject(name);
        T& t = obj.AddComponent<T>();
        kittest::SetFields(t, fields, ids);
        scene.EndBuild(obj);
        return t;
    }
    template <class T>
    T& BuildOn(engine::GameObject& obj, const nlohmann::json& fields, const kittest::Ids& ids) {
        scene.BeginBuild();
        T& t = obj.AddComponent<T>();
        kittest::SetFields(t, fields, ids);
        scene.EndBuild(obj);
        return t;
    }

    engine::Vec3 Horizontal(engine::Vec3 v) const { return {v.x, 0, v.z}; }

    engine::GameObject* character = nullptr;
    engine::Rigidbody* body = nullptr;
    MouseInputController* controller = nullptr;
};

// Curves in the file form: a straight line from (0, a) to (1, b).
inline nlohmann::json LineCurve(float a, float b) {
    return {{"keys",
             {{{"time", 0}, {"value", a}, {"inTangent", b - a}, {"outTangent", b - a}},
              {{"time", 1}, {"value", b}, {"inTangent", b - a}, {"outTangent", b - a}}}}};
}
