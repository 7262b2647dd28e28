#pragma once
// Value types of the particle system's settings: ranges, curves over a particle's life, bursts.
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"

namespace engine {

// A value drawn uniformly between min and max for each particle (min == max: a constant).
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Sample(Random& r) const { return min == max ? min : r.Range(min, max); }
    void Reflect(FieldVisitor& v) {
        Field(v, "min", min);
        Field(v, "max", max);
    }
};

// A piecewise-linear curve over normalised life (0..1). No keys reads as 1.
struct ParticleCurve {
    struct Key {
        float time = 0, value = 1;
        void Reflect(FieldVisitor& v) {
            Field(v, "time", time);
            Field(v, "value", value);
        }
    };
    std::vector<Key> keys;  // in increasing time

    static ParticleCurve Linear(float from, float to) { return ParticleCurve{{{0, from}, {1, to}}}; }
    float Evaluate(float t) const;
    void Reflect(FieldVisitor& v) { Field(v, "keys", keys); }
};

// A colour over normalised life, piecewise linear between keys. No keys reads as white.
struct ParticleGradient {
    struct Key {
        float time = 0;
        Color color = Color::kWhite;
        void Reflect(FieldVisitor& v) {
            Field(v, "time", time);
            Field(v, "color", color);
        }
    };
    std::vector<Key> keys;  // in increasing time

    static ParticleGradient Fade(Color from, Color to) { return ParticleGradient{{{0, from}, {1, to}}}; }
    Color Evaluate(float t) const;
    void Reflect(FieldVisitor& v) { Field(v, "keys", keys); }
};

// `count` particles (drawn between min and max) at `time` seconds into each cycle of the system,
// repeated `cycles` times every `interval` seconds.
struct ParticleBurst {
    float time = 0;
    int minCount = 10, maxCount = 10;
    int cycles = 1;
    float interval = 0.01f;
    void Reflect(FieldVisitor& v) {
        Field(v, "time", time);
        Field(v, "minCount", minCount, Range{0, 100000});
        Field(v, "maxCount", maxCount, Range{0, 100000});
        Field(v, "cycles", cycles, Range{0, 10000});
        Field(v, "interval", interval, Range{0, 3600});
    }
};

enum class ParticleShape { Circle, Cone, Sphere };
template <>
struct EnumNames<ParticleShape> {
    static constexpr std::string_view names[] = {"Circle", "Cone", "Sphere"};
};
enum class SimulationSpace { Local, World };
template <>
struct EnumNames<SimulationSpace> {
    static constexpr std::string_view names[] = {"Local", "World"};
};
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vec3 position;  // in the system's simulation space
    Vec3 velocity;  // units per second, same space
    float age = 0, lifetime = 1;
    float startSize = 1, size = 1;
    float rotation = 0, angularVelocity = 0;  // degrees, degrees per second
    Color startColor = Color::kWhite, color = Color::kWhite;
};

}  // namespace engine
