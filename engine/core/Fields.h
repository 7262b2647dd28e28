#pragma once
// Field reflection: every component declares its tunable fields once, in Reflect(FieldVisitor&).
// The same declaration loads it from a scene or prefab file, remaps references when a template
// is copied, and lets tools list the fields.
//
//   void Reflect(FieldVisitor& v) override {
//       Field(v, "_rotateSpeed", _rotateSpeed);
//       Field(v, "_board", _board);            // Ref<T> fields
//       Field(v, "_levels", _levels);          // std::vector of any of these, or of records
//   }
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {

struct Color;
class Object;

// A type-erased Ref<T> field: lets a visitor read the target and point it at another object.
struct RefSlot {
    void* ref;
    Object* (*get)(void* ref);
    bool (*set)(void* ref, Object* target);  // false when the target is not of the field's type
    const char* targetType;                  // for messages
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Value(std::string_view name, bool& v) = 0;
    virtual void Value(std::string_view name, int& v) = 0;
    virtual void Value(std::string_view name, float& v) = 0;
    virtual void Value(std::string_view name, std::string& v) = 0;
    virtual void Value(std::string_view name, Vec2& v) = 0;
    virtual void Value(std::string_view name, Vec3& v) = 0;
    virtual void Value(std::string_view name, Vec4& v) = 0;
    virtual void Value(std::string_view name, Quat& v) = 0;
    virtual void Value(std::string_view name, Color& v) = 0;
    virtual void Reference(std::string_view name, RefSlot slot) = 0;
    // An enum stored as its index; `names` spells the values for files.
    virtual void Enumeration(std::string_view name, int& v, std::span<const std::string_view> names) = 0;
    // A list: the visitor may change count (when loading); return false to skip the elements.
    // Elements are then visited in order with an empty name.
    virtual bool BeginList(std::string_view name, std::size_t& count) = 0;
    virtual void EndList() = 0;
    // A nested record (a struct with its own Reflect).
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;
};

// A visitor that does nothing except for references: the base of reference walkers.
class ReferenceVisitor : public FieldVisitor {
public:
    void Value(std::string_view, bool&) override {}
    void Value(std::string_view, int&) override {}
    void Value(std::string_view, float&) override {}
    void Value(std::string_view, std::string&) override {}
    void Value(std::string_view, Vec2&) override {}
    void Value(std::string_view, Vec3&) override {}
    void Value(std::string_view, Vec4&) override {}
    void Value(std::string_view, Quat&) override {}
    void Value(std::string_view, Color&) override {}
    void Enumeration(std::string_view, int&, std::span<const std::string_view>) override {}
    bool BeginList(std::string_view, std::size_t&) override { return true; }
    void EndList() override {}
    bool BeginRecord(std::string_view) override { return true; }
    void EndRecord() override {}
};

template <class T>
concept Record = requires(T t, FieldVisitor& v) { t.Reflect(v); };

// Names of an enum's values, declared beside the enum:
//   template <> struct EnumNames<ScoreType> { static constexpr std::string_view names[] = {...}; };
template <class E>
struct EnumNames;

template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value);

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value) {
    if constexpr (detail::IsRef<T>::value) {
        using Target = typename detail::IsRef<T>::Target;
        v.Reference(name, RefSlot{&value, [](void* r) { return static_cast<Ref<Target>*>(r)->GetObject(); },
                                  [](void* r, Object* o) { return static_cast<Ref<Target>*>(r)->SetObject(o); },
                                  typeid(Target).name()});
    } else if constexpr (detail::IsVector<T>::value) {
        std::size_t n = value.size();
        if (!v.BeginList(name, n)) return;
        value.resize(n);
        for (auto& element : value) {
            // std::vector<bool> hands out proxies; keep lists of bool out of fields.
            Field(v, std::string_view{}, element);
        }
        v.EndList();
    } else if constexpr (std::is_enum_v<T>) {
        int i = static_cast<int>(value);
        v.Enumeration(name, i, EnumNames<T>::names);
        value = static_cast<T>(i);
    } else if constexpr (Record<T>) {
        if (!v.BeginRecord(name)) return;
        value.Reflect(v);
        v.EndRecord();
    } else {
        v.Value(name, value);
    }
}

}  // namespace engine
