/*
 * Makes the jelly components known to the registry so that game files can name them, then
 * registers the skins and the editor markers. It has to run before a level or prefab that uses
 * these types is read. The registry entries and skins serve programs that read game files, while
 * the markers serve editor tooling.
 */
#include "game/jelly/GameJellyComponents.h"

#include "engine/serialize/ComponentRegistry.h"
#include "game/jelly/BodyResetter.h"
#include "game/jelly/BombFeedbackController.h"
#include "game/jelly/BorderController.h"
#include "game/jelly/DebugLogController.h"
#include "game/jelly/EyesController.h"
#include "game/jelly/JellieViewController.h"
#include "game/jelly/JelliesManager.h"
#include "game/jelly/JellyController.h"
#include "game/jelly/JellySkins.h"
#include "game/jelly/MaterialProvider.h"
#include "game/jelly/RotationHandler.h"
#include "game/jelly/ScreenPixelLayer.h"
#include "game/jelly/SoftBodyMesh.h"
#include "game/jelly/TextFlierManager.h"
#include "game/jelly/ThornController.h"
#include "game/jelly/LevelBackdrop.h"
#include "game/jelly/ViewManager.h"
#include "game/jelly/WinTextController.h"
#include "game/jelly/WinTextOnEnable.h"
#include "kit/utils/EditorMarkers.h"

void RegisterGameJellyComponents(engine::ComponentRegistry& registry) {
    // A new component of this folder needs its own line in this list before files can use it.
    registry.Add<RotationHandler>();
    registry.Add<JelliesManager>();
    registry.Add<JellyController>();
    registry.Add<JellieViewController>();
    registry.Add<ThornController>();
    registry.Add<BombFeedbackController>();
    registry.Add<TextFlierManager>();
    registry.Add<EyesController>();
    registry.Add<ViewManager>();
    registry.Add<LevelBackdrop>();
    registry.Add<BorderController>();
    registry.Add<WinTextController>();
    registry.Add<WinTextOnEnable>();
    registry.Add<BodyResetter>();
    registry.Add<MaterialProvider>();
    registry.Add<DebugLogController>();
    registry.Add<SoftBodyMesh>();
    registry.Add<ScreenPixelLayer>();
    // The skins the jelly prefab names, so that every program that reads game files has them.
    JellySkins::Register();

    // Developer buttons and read-only fields for editor tooling; nothing calls them while the
    // game runs.
    EditorMarkers::AddMethod<TextFlierManager>("Test", {}, &TextFlierManager::Test);
    // The label is plain text, while the member pointer is checked by the compiler, so renaming
    // the method breaks the build here but leaves the label as it was.
    EditorMarkers::AddMethod<EyesController>("OnBallHit", {}, &EyesController::OnBallHit);
    EditorMarkers::AddMethod<ViewManager>("SetColors", {}, &ViewManager::SetColors);
    // The lambda accepts the editor's values and ignores them, because ShowText is called without
    // arguments.
    EditorMarkers::AddMethod<WinTextController>("ShowText", {},
                                                [](WinTextController& c, std::span<const EditorValue>) { c.ShowText(); });
    // The field is given by name alone, so the compiler will not notice if it is renamed in
    // JelliesManager.
    EditorMarkers::AddField<JelliesManager>("progress", ReadonlyFieldAttribute{});
}
