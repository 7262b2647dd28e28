/*
 * Hands fields to a FieldVisitor by name, so one Reflect method serves whichever visitor it is
 * given. Mover covers plain values, an enum, a nested struct, lists and references, and records
 * its lifecycle calls in a MoverLog reached through a static pointer. Marker holds a single value,
 * and Rigged attaches rules to its fields and refers to the other two.
 */
#pragma once
// Small components with one field of every kind, for the loader's tests and its fuzz target.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

namespace engine::testing {
enum class BodyType { Static, Kinematic, Dynamic };
}  // namespace engine::testing

// A specialization must be declared in a namespace that encloses its template, so engine::testing
// is closed around it.
template <>
struct engine::EnumNames<engine::testing::BodyType> {
    // Ordered like the enumerators: Dynamic has value 2 and sits at names[2], so change both
    // together.
    static constexpr std::string_view names[] = {"Static", "Kinematic", "Dynamic"};
};

namespace engine::testing {

struct Spring {
    float stiffness = 1;
    int points = 8;
    Vec2 offset{0, 0};
    // Not virtual: Spring is a plain struct, which Mover holds both alone and as a list element.
    void Reflect(FieldVisitor& v) {
        Field(v, "stiffness", stiffness);
        Field(v, "points", points);
        Field(v, "offset", offset);
    }
};

// What the lifecycle saw, shared by every Mover of a test.
struct MoverLog {
    int awakened = 0;
    int destroyed = 0;
    bool partnerSetAtAwake = false;
    // Sum of the OnValidate counts the Movers had on entering Awake: two Movers validated once
    // each give 2.
    int validatedAtAwake = 0;
};

class Mover : public Behaviour {
    JELLY_COMPONENT(Mover)
public:
    // Not owned: whoever sets it must clear it before the log dies.
    static inline MoverLog* log = nullptr;

    bool _loop = false;
    int _count = 3;
    float _speed = 1.5f;
    std::string _label = "mover";
    Vec2 _size{1, 1};
    Vec3 _offset{0, 0, 0};
    Vec4 _box{0, 0, 0, 0};
    Quat _turn = kIdentity;
    Color _tint = Color::kWhite;
    BodyType _bodyType = BodyType::Dynamic;
    std::vector<int> _steps;
    Spring _spring;
    std::vector<Spring> _springs;
    Ref<GameObject> _target;
    Ref<Mover> _partner;
    Ref<Transform> _anchor;
    std::vector<Ref<GameObject>> _waypoints;
    int validated = 0;  // not a field: counts OnValidate

    void Reflect(FieldVisitor& v) override {
        Field(v, "_loop", _loop);
        Field(v, "_count", _count);
        Field(v, "_speed", _speed);
        Field(v, "_label", _label);
        Field(v, "_size", _size);
        Field(v, "_offset", _offset);
        Field(v, "_box", _box);
        Field(v, "_turn", _turn);
        Field(v, "_tint", _tint);
        Field(v, "_bodyType", _bodyType);
        Field(v, "_steps", _steps);
        Field(v, "_spring", _spring);
        Field(v, "_springs", _springs);
        Field(v, "_target", _target);
        Field(v, "_partner", _partner);
        Field(v, "_anchor", _anchor);
        Field(v, "_waypoints", _waypoints);
    }
    void OnValidate() override { ++validated; }

protected:
    void Awake() override {
        // Null when no fixture has set a log, as in the fuzz target; Movers then record nothing.
        if (!log) return;
        ++log->awakened;
        // Once one Mover has woken with its partner set, later ones without a partner cannot clear
        // the flag.
        log->partnerSetAtAwake = log->partnerSetAtAwake || _partner;
        log->validatedAtAwake += validated;
    }
    void OnDestroy() override {
        if (log) ++log->destroyed;
    }
};

class Marker : public Component {
    JELLY_COMPONENT(Marker)
public:
    int _value = 0;
    void Reflect(FieldVisitor& v) override { Field(v, "_value", _value); }
};

// Declares every kind of promise a file must keep: ranges, required references, a companion on
// its object and a manager in the scene.
class Rigged : public Component {
    JELLY_COMPONENT(Rigged)
public:
    int _points = 16;
    float _radius = 0.5f;
    std::vector<float> _weights;
    Ref<Transform> _anchor;
    std::vector<Ref<GameObject>> _parts;
    void Reflect(FieldVisitor& v) override {
        // The defaults lie inside their ranges: 16 within 6 to 64, and 0.5 within 0.01 to 100.
        Field(v, "_points", _points, Range{6, 64});
        Field(v, "_radius", _radius, Range{0.01, 100});
        Field(v, "_weights", _weights, Range{0, 1});
        Field(v, "_anchor", _anchor, kRequired);
        Field(v, "_parts", _parts, kRequired);
        Companion<Marker>(v);
        InScene<Mover>(v);
    }
};

}  // namespace engine::testing
