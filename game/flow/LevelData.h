#pragma once
// One entry of the level list, and the ordered list itself.
#include <cassert>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

struct LevelData {
    engine::Ref<engine::Transform> levelTemplate;  // root of the template to copy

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
