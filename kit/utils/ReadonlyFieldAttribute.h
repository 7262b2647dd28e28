#pragma once
// ReadonlyFieldAttribute: marks a component's field that editor tooling shows but does not let
// anyone edit (values a component computes for itself). Components attach it through EditorMarkers.
struct ReadonlyFieldAttribute {
    friend constexpr bool operator==(ReadonlyFieldAttribute, ReadonlyFieldAttribute) { return true; }
};
