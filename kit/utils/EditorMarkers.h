#pragma once
// EditorMarkers: the process-wide list of members that components mark for editor tooling, the
// way attributes sit on members elsewhere. Each entry names a component type, a member and its
// marker; an exposed method also carries how to call it on a component of that type. Nothing at
// run time reads it: tooling lists the entries (Entries, For) to draw buttons, greyed fields and
// sliders.
//
// Each library registers its markers once at start-up, beside its component registration
// (static libraries drop self-registering statics, so nothing registers itself):
//   EditorMarkers::AddMethod<BoundryDrower>("InitBounds", {}, &BoundryDrower::InitBounds);
//   EditorMarkers::AddField<LevelProgressBarSwitch>("_currentProgressController", ReadonlyFieldAttribute{});
// Adding the same type, member and kind of marker again replaces the earlier entry.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "kit/utils/ExposeMethodInEditorAttribute.h"
#include "kit/utils/FloatRangeSliderAttribute.h"
#include "kit/utils/ReadonlyFieldAttribute.h"

using EditorMarker =
    std::variant<ExposeMethodInEditorAttribute, ReadonlyFieldAttribute, FloatRangeSliderAttribute>;

struct EditorMarkerEntry {
    std::string type;    // the component's type name, as scene files name it
    std::string member;  // the method or field, as the component names it
    EditorMarker marker;
    // For an exposed method: calls it on a component of `type` with the marker's ParameterValues.
    // Empty for fields.
    std::function<void(engine::Component&, std::span<const EditorValue>)> invoke;
};

class EditorMarkers {
public:
    static void Add(EditorMarkerEntry entry);

    // A field marker (ReadonlyFieldAttribute, FloatRangeSliderAttribute) on T::member.
    template <class T, class Marker>
    static void AddField(std::string_view member, Marker marker) {
        Add({std::string(T::StaticType().name), std::string(member), EditorMarker(std::move(marker)), {}});
    }
    // An exposed method of T that takes no arguments.
    template <class T>
    static void AddMethod(std::string_view member, ExposeMethodInEditorAttribute marker,
                          void (T::*method)()) {
        AddMethod<T>(member, std::move(marker),
                     [method](T& component, std::span<const EditorValue>) { (component.*method)(); });
    }
    // An exposed method of T called through `call`, which unpacks the argument values.
    template <class T>
    static void AddMethod(std::string_view member, ExposeMethodInEditorAttribute marker,
                          std::function<void(T&, std::span<const EditorValue>)> call) {
        Add({std::string(T::StaticType().name), std::string(member), EditorMarker(std::move(marker)),
             [call = std::move(call)](engine::Component& component, std::span<const EditorValue> values) {
                 call(static_cast<T&>(component), values);
             }});
    }

    // Every entry in registration order.
    static std::span<const EditorMarkerEntry> Entries();
    // The entries of one component type, in registration order.
    static std::vector<const EditorMarkerEntry*> For(std::string_view type);
    // The marker of kind M on type::member, or null.
    template <class M>
    static const M* Find(std::string_view type, std::string_view member) {
        for (const EditorMarkerEntry& e : Entries())
            if (e.type == type && e.member == member)
                if (const M* m = std::get_if<M>(&e.marker)) return m;
        return nullptr;
    }
    // Calls the exposed method on `component` with its marker's arguments; false when the
    // component's type exposes no such method.
    static bool Invoke(engine::Component& component, std::string_view method);

    // Forgets every entry (tests).
    static void Clear();
};
