#pragma once
// Field reflection: every component declares its tunable fields once, in Reflect(FieldVisitor&).
// The same declaration loads it from a scene or prefab file, remaps references when a template
// is copied, and lets tools list the fields.
//
//   void Reflect(FieldVisitor& v) override {
//       Field(v, "_rotateSpeed", _rotateSpeed);
//       Field(v, "_board", _board);            // Ref<T> fields
//       Field(v, "_level", _level);            // AssetRef<T> fields: a template built on first use
//       Field(v, "_levels", _levels);          // std::vector of any of these, or of records
//       Field(v, "_count", _count, Range{1, 64});  // numbers a file may set, both ends inclusive
//       Field(v, "_rect", _rect, kRequired);   // a reference the component cannot run without
//       Companion<Rigidbody2D>(v);             // a component it needs on its own object
//       InScene<UIController>(v);              // a manager it needs somewhere in the scene
//       v.Rule(&CheckLevels);                  // anything else, on the loaded component
//   }
// A number declared without a Range may take any value of its type (floats: finite ones).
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
class Component;

// The closed interval a number read from a file must lie in.
struct Range {
    double min;
    double max;
};

// What a whole-component rule found wrong (see FieldVisitor::Rule); empty when all is well.
struct FieldFault {
    std::string field;     // JSON path under the component's fields ("" for the component)
    std::string fault;     // what is wrong and how to mend it
    bool ownFile = false;  // the fault is in another file and names it first
    explicit operator bool() const { return !fault.empty(); }
};

// Names the file a loaded object came from, for rules that look into other files' templates.
class FileNamer {
public:
    virtual ~FileNamer() = default;
    // "assets/levels/level03.json" for a template root, else "".
    virtual std::string NameOf(const Object& object) const = 0;
};

// Marks a reference that must point somewhere once the file is loaded.
struct RequiredTag {};
inline constexpr RequiredTag kRequired{};

// A type-erased Ref<T> field: lets a visitor read the target and point it at another object.
struct RefSlot {
    void* ref;
    Object* (*get)(void* ref);
    bool (*set)(void* ref, Object* target);  // false when the target is not of the field's type
    const char* targetType;                  // for messages
};

// Builds the template a file names, for references resolved on first use (AssetRef.h).
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The root of the file's template, built once; null with `error` set to a one-line message
    // that names the file.
    virtual Object* AcquireTemplate(std::string_view path, std::string& error) = 0;
    // "assets/levels/level03.json" for `path`, for messages.
    virtual std::string DisplayPath(std::string_view path) const = 0;
};

// A type-erased AssetRef<T> field: the file path it names and where that path is resolved.
struct AssetSlot {
    std::string* path;      // "" when the field names no file
    AssetSource** source;   // set by the loader that read the path
    const char* targetType;  // for messages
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
    // A reference to a file's template that is built only when first used. Visitors that only
    // care about loaded objects ignore it: until used, it points at nothing in any scene.
    virtual void Asset(std::string_view /*name*/, AssetSlot /*slot*/) {}
    // An enum stored as its index; `names` spells the values for files.
    virtual void Enumeration(std::string_view name, int& v, std::span<const std::string_view> names) = 0;
    // A list: the visitor may change count (when loading); return false to skip the elements.
    // Elements are then visited in order with an empty name.
    virtual bool BeginList(std::string_view name, std::size_t& count) = 0;
    virtual void EndList() = 0;
    // A nested record (a struct with its own Reflect).
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;

    // What the component declares beyond its values, for loaders to check and tools to list.
    // Limits and Required follow the field they are about; visitors that need neither ignore them.
    virtual void Limits(double /*min*/, double /*max*/) {}
    virtual void Required() {}
    // A component of type `type` must sit on the same object; `present` tells whether one does.
    virtual void Companion(std::string_view /*type*/, bool (*/*present*/)(const Component&)) {}
    // A component of type `type` must be somewhere in the running scene (a manager reached through
    // Instance). Not checked in a template's dormant scene: a template runs only once copied.
    virtual void InScene(std::string_view /*type*/, bool (*/*present*/)(const Component&)) {}
    // A check of the loaded component as a whole, once every field and reference is set.
    virtual void Rule(FieldFault (*/*rule*/)(const Component& self, const FileNamer& files)) {}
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

// A number (or each element of a vector or list of numbers) limited to `range`.
template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value, Range range) {
    Field(v, name, value);
    v.Limits(range.min, range.max);
}

// A reference that must not stay null.
template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value, RequiredTag) {
    Field(v, name, value);
    v.Required();
}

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
    } else if constexpr (requires { value.Slot(); }) {
        v.Asset(name, value.Slot());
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
