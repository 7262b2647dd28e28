#pragma once
// AnimationCurve: a float function of one value, given by keys with in and out tangents and
// evaluated with cubic Hermite segments between neighbouring keys. Outside the keys it holds the
// first or last key's value; an empty curve reads 0. An infinite tangent makes its segment a step
// (the left key's value until the right key).
//
// In files: {"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, ...]}. Keys are
// kept sorted by time whatever order they are given in.
#include <span>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key, value units per time unit
    float outTangent = 0;  // slope leaving the key

    Keyframe() = default;
    Keyframe(float time_, float value_, float inTangent_ = 0, float outTangent_ = 0)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}

    void Reflect(FieldVisitor& v) {
        Field(v, "time", time);
        Field(v, "value", value);
        Field(v, "inTangent", inTangent);
        Field(v, "outTangent", outTangent);
    }
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1), held flat beyond.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // From (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float t) const;

    // Inserts a key in time order; a key at an existing time replaces it. Returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    void RemoveKey(int index);
    std::span<const Keyframe> keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    void Reflect(FieldVisitor& v);

private:
    void SortKeys();

    std::vector<Keyframe> keys_;
};

}  // namespace engine
