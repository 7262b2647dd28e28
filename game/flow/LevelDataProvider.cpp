/*
 * Maps a level index to an entry of the list, drawing at random once the index runs past the end,
 * and supplies the field rule that rejects an empty list or an entry without a template.
 */
#include "game/flow/LevelDataProvider.h"

#include <climits>

#include "engine/math/Random.h"

void LevelDataProvider::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_levelData", _levelData);
    engine::Field(v, "_fixedLevelIndex", _fixedLevelIndex, engine::Range{-1, INT_MAX});
    v.Rule(&LevelDataProvider::CheckLevels);
}

engine::FieldFault LevelDataProvider::CheckLevels(const engine::Component& self, const engine::FileNamer&) {
    const ReorderableLevelData& levels = static_cast<const LevelDataProvider&>(self)._levelData;
    if (levels.Count() == 0)
        return {"/_levelData/items",
                "the level list is empty: list at least one {\"levelTemplate\": {\"asset\": \"levels/<file>.json\"}}"};
    for (int i = 0; i < levels.Count(); ++i)
        if (!levels[i].levelTemplate.named())
            return {"/_levelData/items/" + std::to_string(i) + "/levelTemplate",
                    "this entry of the level list names no level: set it to {\"asset\": \"levels/<file>.json\"}"};
    return {};
}

const LevelData& LevelDataProvider::GetLevelData(int index) {
    const int n = _levelData.Count();
    const int i = _fixedLevelIndex >= 0 ? _fixedLevelIndex : index;
    // With 10 entries, index 9 gives the last and index 10 draws; a fixed index past the end draws
    // too.
    if (i < n) return _levelData[i];
    // A single entry skips the redraw, which could otherwise never end.
    int r = engine::Random::Default().Range(0, n);
    while (n >= 2 && r == _previousRandomIndex) r = engine::Random::Default().Range(0, n);
    _previousRandomIndex = r;
    return _levelData[r];
}
