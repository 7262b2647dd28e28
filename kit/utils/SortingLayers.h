#pragma once
// SortingLayers: the project's sorting layers by number, first drawn first.
class SortingLayers {
public:
    static constexpr int Default = 0;
};
