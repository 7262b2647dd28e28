/*
 * A non-negative fixed index replaces the requested one, and either falls through to a random draw
 * when past the list's end.
 */
#include "game/flow/LevelDataProvider.h"

#include "engine/math/Random.h"

void LevelDataProvider::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_levelData", _levelData);
    engine::Field(v, "_fixedLevelIndex", _fixedLevelIndex);
}

const LevelData& LevelDataProvider::GetLevelData(int index) {
    const int n = _levelData.Count();
    const int i = _fixedLevelIndex >= 0 ? _fixedLevelIndex : index;
    if (i < n) return _levelData[i];
    // With two or more entries the first draw skips entry 0, because _previousRandomIndex starts
    // there.
    int r = engine::Random::Default().Range(0, n);
    while (n >= 2 && r == _previousRandomIndex) r = engine::Random::Default().Range(0, n);
    _previousRandomIndex = r;
    return _levelData[r];
}
