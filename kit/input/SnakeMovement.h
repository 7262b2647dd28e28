#pragma once
// SnakeMovement: a chain of body parts that follow a head. The head runs forward at `speed`
// (doubled while W is held), turns with the "Horizontal" axis at rotationSpeed degrees per second
// and is pushed sideways by pointer drags; each part glides toward the part ahead of it, faster
// the farther it is (in units of minDistance). Q grows the chain by one part a frame.
//
// In a scene or prefab file:
//   {
//     "type": "SnakeMovement",
//     "fields": {
//       "bodyParts": [{"ref": "snakeHead"}],
//       "beginSize": 7,
//       "speed": 0.4,
//       "rotationSpeed": 70,
//       "minDistance": 0.35,
//       "bodyTemplate": {"asset": "prefabs/kit/controls/snake_part.json"},
//       "_MouseInputController": {"ref": "snakeInputC"}
//     }
//   }
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "kit/input/MouseInputController.h"

class SnakeMovement : public engine::Behaviour {
    JELLY_COMPONENT(SnakeMovement)
public:
    void Reflect(engine::FieldVisitor& v) override;

    // One step of head motion and chain following.
    void Move();
    // Copies bodyTemplate onto the last part's placement, under this object, at the chain's end.
    void AddBodyPart();

    std::vector<engine::Ref<engine::Transform>> bodyParts;  // entry 0 is the head
    float minDistance = 0.25f;
    int beginSize = 0;
    float speed = 1;           // world units per second
    float rotationSpeed = 50;  // degrees per second at full axis deflection
    engine::Ref<engine::GameObject> bodyTemplate;
    engine::Ref<MouseInputController> _MouseInputController;

protected:
    void Start() override;
    void Update() override;

private:
    void OnPointerMove(engine::Vec3 position);

    float dis = 0;
    engine::Ref<engine::Transform> curBodyPart;
    engine::Ref<engine::Transform> PrevBodyPart;
    engine::Vec3 _prev{0, 0, 0};
};
