#pragma once
// FloatRangeSliderAttribute: marks a FloatRange field that editor tooling draws as a min-max
// slider between Min and Max. Components attach it through EditorMarkers.
struct FloatRangeSliderAttribute {
    float Min;
    float Max;

    // Max is raised to min when it is smaller.
    constexpr FloatRangeSliderAttribute(float min, float max) : Min(min), Max(max < min ? min : max) {}

    friend constexpr bool operator==(const FloatRangeSliderAttribute&,
                                     const FloatRangeSliderAttribute&) = default;
};
