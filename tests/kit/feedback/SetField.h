/*
 * Sets a field by letting the component describe itself: Reflect hands each field to a visitor,
 * which writes the value into the one whose name and type match. The value's static type decides
 * at compile time which visitor calls can write at all, so a right name with the wrong type is
 * also reported as not found. Lists are entered by name, given their size and then filled element
 * by element in the order they are visited. Each call uses a fresh visitor, as its position in a
 * list is never reset.
 */
#pragma once
// SetField: sets one field of a component through its Reflect declaration, by the name scene
// files use, as a loader would. Tests wire components this way, so a misspelt name fails here.
//
//   SetField(controller, "_levelSlider", &slider);                     // a reference
//   SetField(bar, "_fillSpeed", 2.0f);                                 // a value
//   SetField(radar, "_images", std::vector<engine::Object*>{&a, &b});  // a list
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Color.h"

namespace kit::testing {

// Gives void for anything but a vector, which is how FieldSetter tells single values from lists.
template <class T>
struct ListOf {
    using Element = void;
};
template <class U>
struct ListOf<std::vector<U>> {
    using Element = U;
};

template <class T>
class FieldSetter final : public engine::FieldVisitor {
    using Element = typename ListOf<T>::Element;
    static constexpr bool kList = !std::is_void_v<Element>;

public:
    // The name is copied, but the value is kept by reference and must outlive the setter; SetField
    // uses both within one call.
    FieldSetter(std::string_view name, const T& value) : name_(name), value_(value) {}
    bool found() const { return found_; }

    void Value(std::string_view n, bool& v) override { Assign(n, v); }
    void Value(std::string_view n, int& v) override { Assign(n, v); }
    void Value(std::string_view n, float& v) override { Assign(n, v); }
    void Value(std::string_view n, std::string& v) override { Assign(n, v); }
    void Value(std::string_view n, engine::Vec2& v) override { Assign(n, v); }
    void Value(std::string_view n, engine::Vec3& v) override { Assign(n, v); }
    void Value(std::string_view n, engine::Vec4& v) override { Assign(n, v); }
    void Value(std::string_view n, engine::Quat& v) override { Assign(n, v); }
    void Value(std::string_view n, engine::Color& v) override { Assign(n, v); }
    void Enumeration(std::string_view n, int& v, std::span<const std::string_view>) override {
        // An enum field arrives as an int, so it is set only from a value of an enum type. A plain
        // int leaves it alone and the field counts as not found.
        if constexpr (std::is_enum_v<T>) {
            if (Mine(n)) {
                v = static_cast<int>(value_);
                found_ = true;
            }
        }
    }
    void Reference(std::string_view n, engine::RefSlot slot) override {
        if constexpr (std::is_same_v<T, engine::Object*>) {
            if (Mine(n)) {
                EXPECT_TRUE(slot.set(slot.ref, value_)) << name_ << " refuses that target";
                // Set even when the slot refuses the target, so a refusal is reported once as such
                // and not also as a missing field.
                found_ = true;
            }
        } else if constexpr (std::is_same_v<Element, engine::Object*>) {
            // Elements are taken by position, whatever name they come with.
            if (inList_ && index_ < value_.size()) {
                EXPECT_TRUE(slot.set(slot.ref, value_[index_])) << name_ << "[" << index_ << "]";
                ++index_;
            }
        }
    }
    // A list or record that is turned down is neither entered nor ended.
    bool BeginList(std::string_view n, std::size_t& count) override {
        if constexpr (kList) {
            if (depth_ == 0 && n == name_) {
                ++depth_;
                // Tells the component how many elements to expect before they are visited.
                count = value_.size();
                inList_ = true;
                found_ = true;
                return true;
            }
        }
        return false;
    }
    void EndList() override {
        --depth_;
        inList_ = false;
    }
    // Records are turned down, so fields inside a nested record can't be reached by name.
    bool BeginRecord(std::string_view) override { return false; }
    void EndRecord() override {}

private:
    // Only names at the top level count: inside an entered list the depth is 1, so an element that
    // shares the field's name is not taken for it.
    bool Mine(std::string_view n) const { return depth_ == 0 && n == name_; }
    template <class U>
    void Assign(std::string_view n, U& v) {
        if constexpr (kList) {
            // List elements must match exactly, while a single value may convert, such as an int
            // for a float field. Pointers are kept out of the conversion because any pointer
            // converts to bool and would set a bool field.
            if constexpr (std::is_same_v<Element, U>) {
                if (inList_ && index_ < value_.size()) v = value_[index_++];
            }
        } else if constexpr (std::is_convertible_v<T, U> && !std::is_pointer_v<T>) {
            if (Mine(n)) {
                v = static_cast<U>(value_);
                found_ = true;
            }
        }
    }

    std::string name_;
    const T& value_;
    bool found_ = false;
    int depth_ = 0;
    bool inList_ = false;
    std::size_t index_ = 0;
};

template <class T>
void SetField(engine::Component& component, std::string_view name, const T& value) {
    if constexpr (std::is_pointer_v<T> && !std::is_same_v<T, engine::Object*> &&
                  std::is_convertible_v<T, engine::Object*>) {
        // The visitor accepts exactly Object*, so a pointer to a derived type is converted here
        // first. Lists get no such conversion and must be passed as vectors of Object*.
        SetField<engine::Object*>(component, name, static_cast<engine::Object*>(value));
    } else {
        FieldSetter<T> setter(name, value);
        component.Reflect(setter);
        EXPECT_TRUE(setter.found()) << component.Type().name << " declares no field " << name;
    }
}

}  // namespace kit::testing
