#pragma once
// Saves the settings store at the end of every frame that changed it and at quit, so a crash
// loses at most the frame in progress.
#include "engine/core/SceneService.h"
#include "engine/platform/SettingsStore.h"

class PersistenceService final : public engine::SceneService {
public:
    int Order() const override { return 1000; }  // after everything else has written
    void EndFrame() override { (void)engine::SettingsStore::Global().SaveIfDirty(); }
    void OnQuit() override { (void)engine::SettingsStore::Global().SaveIfDirty(); }
};
