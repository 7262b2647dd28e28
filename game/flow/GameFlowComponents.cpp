/*
 * Adds the level-flow component types to the registry a scene is loaded with, then attaches named
 * editor methods to three of them. It has to run before loading a scene file that names these
 * types.
 */
#include "game/flow/GameFlowComponents.h"

#include "engine/serialize/ComponentRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelEnvironent.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelManager.h"
#include "game/flow/WinAnimPlayer.h"
#include "kit/utils/EditorMarkers.h"

void RegisterGameFlowComponents(engine::ComponentRegistry& registry) {
    registry.Add<GameManager>();
    registry.Add<LevelManager>();
    registry.Add<LevelLoader>();
    registry.Add<LevelDataProvider>();
    registry.Add<LevelCompleteDetector>();
    registry.Add<LevelEnvironent>();
    registry.Add<WinAnimPlayer>();

    // Developer buttons for editor tooling; nothing calls them while the game runs.
    EditorMarkers::AddMethod<LevelManager>("LoadCurrentLevel", {}, &LevelManager::LoadCurrentLevel);
    // Goes straight to the level manager, so the progress reset and LevelStartEvent in
    // GameManager::OnLoadNextLevel do not happen.
    EditorMarkers::AddMethod<LevelManager>("LoadNextLevel", {}, &LevelManager::LoadNextLevel);
    EditorMarkers::AddMethod<LevelCompleteDetector>("TestFailEvent", {}, &LevelCompleteDetector::TestFailEvent);
    // The string is separate from the member pointer: renaming the method leaves the string as it
    // was, and the method must stay accessible from here.
    EditorMarkers::AddMethod<LevelCompleteDetector>("TestCompleteEvent", {},
                                                    &LevelCompleteDetector::TestCompleteEvent);
    EditorMarkers::AddMethod<LevelCompleteDetector>("TestProgressEvent", {},
                                                    &LevelCompleteDetector::TestProgressEvent);
    EditorMarkers::AddMethod<WinAnimPlayer>("Play", {}, &WinAnimPlayer::Play);
}
