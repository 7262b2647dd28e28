#pragma once
// Chooses the level entry for an index: the authored list in order, then random draws that
// never repeat the previous random one.
#include "engine/core/Behaviour.h"
#include "game/flow/LevelData.h"

class LevelDataProvider final : public engine::Behaviour {
    JELLY_COMPONENT(LevelDataProvider)
public:
    void Reflect(engine::FieldVisitor& v) override;

    const LevelData& GetLevelData(int index);

    ReorderableLevelData& levelData() { return _levelData; }
    void SetFixedLevelIndex(int index) { _fixedLevelIndex = index; }

private:
    // Every entry names a level file. The file itself is read, and held to the level contract
    // (LevelCheck.h), when the level is first loaded, or by jelly --check-levels.
    static engine::FieldFault CheckLevels(const engine::Component& self, const engine::FileNamer& files);

    ReorderableLevelData _levelData;
    int _fixedLevelIndex = -1;
    int _previousRandomIndex = 0;  // per run, never stored
};
