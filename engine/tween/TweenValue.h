#pragma once
// The value a tween carries, stored untyped in four floats so that every tween fits one
// fixed-size pooled record, and the table of which C++ types a tween can animate.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine::tween {

enum class ValueKind : std::uint8_t {
    Float,
    Int,
    Vec2,
    Vec3,
    Vec4,
    Color,
    Alpha,     // a Color of which only the alpha moves; the other channels are read live
    Quat,      // shortest-way spherical interpolation
    Euler,     // Euler angles in degrees (Vec3) handed to a rotation accessor
    Punch,     // Vec3 base plus a decaying swing
    Shake,     // Vec3 base plus a decaying random jitter
    String,    // typing text; the strings live beside the tween
    Sequence,  // an ordered group of other tweens
};

struct TweenValue {
    float f[4] = {0, 0, 0, 0};

    template <class T>
    T As() const {
        static_assert(sizeof(T) <= sizeof(f) && std::is_trivially_copyable_v<T>);
        T out;
        std::memcpy(static_cast<void*>(&out), f, sizeof(T));
        return out;
    }
    template <class T>
    void Set(const T& value) {
        static_assert(sizeof(T) <= sizeof(f) && std::is_trivially_copyable_v<T>);
        std::memcpy(f, static_cast<const void*>(&value), sizeof(T));
    }
};

// Which kind animates a C++ type through a getter and setter (or a pointer).
template <class T>
struct ValueTraits;
template <>
struct ValueTraits<float> {
    static constexpr ValueKind kind = ValueKind::Float;
};
template <>
struct ValueTraits<int> {
    static constexpr ValueKind kind = ValueKind::Int;
};
template <>
struct ValueTraits<Vec2> {
    static constexpr ValueKind kind = ValueKind::Vec2;
};
template <>
struct ValueTraits<Vec3> {
    static constexpr ValueKind kind = ValueKind::Vec3;
};
template <>
struct ValueTraits<Vec4> {
    static constexpr ValueKind kind = ValueKind::Vec4;
};
template <>
struct ValueTraits<Color> {
    static constexpr ValueKind kind = ValueKind::Color;
};
template <>
struct ValueTraits<Quat> {
    static constexpr ValueKind kind = ValueKind::Quat;
};

template <class T>
concept Tweenable = requires {
    ValueTraits<T>::kind;
};

// The C++ type a kind keeps in its TweenValue (Alpha keeps a Color, Euler/Punch/Shake a Vec3).
template <class T>
constexpr bool StoresAs(ValueKind kind) {
    switch (kind) {
        case ValueKind::Float:
            return std::is_same_v<T, float>;
        case ValueKind::Int:
            return std::is_same_v<T, int>;
        case ValueKind::Vec2:
            return std::is_same_v<T, Vec2>;
        case ValueKind::Vec3:
        case ValueKind::Euler:
        case ValueKind::Punch:
        case ValueKind::Shake:
            return std::is_same_v<T, Vec3>;
        case ValueKind::Vec4:
            return std::is_same_v<T, Vec4>;
        case ValueKind::Color:
        case ValueKind::Alpha:
            return std::is_same_v<T, Color>;
        case ValueKind::Quat:
            return std::is_same_v<T, Quat>;
        case ValueKind::String:
        case ValueKind::Sequence:
            return false;
    }
    return false;
}

}  // namespace engine::tween
