#pragma once
// One entry of the level list, and the ordered list itself.
#include <cassert>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

struct LevelData {
    // Root of the template to copy. Built when the level is first loaded, not when the list is
    // read: start-up reads one level, not all of them (jelly --check-levels reads them all).
    engine::AssetRef<engine::Transform> levelTemplate;

    void Reflect(engine::FieldVisitor& v) { engine::Field(v, "levelTemplate", levelTemplate); }
};

class ReorderableLevelData {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const LevelData& operator[](int index) const {
        assert(index >= 0 && index < Count() && "level index out of range");
        return items_[static_cast<std::size_t>(index)];
    }
    void Add(LevelData entry) { items_.push_back(std::move(entry)); }

    void Reflect(engine::FieldVisitor& v) { engine::Field(v, "items", items_); }

private:
    std::vector<LevelData> items_;
};
