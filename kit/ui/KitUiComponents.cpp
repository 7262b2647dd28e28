/*
 * Makes the kit's UI components known to the engine in two steps: each type is added to the
 * caller's registry, then the editor markers for a few of them are recorded. The markers go
 * through EditorMarkers' static functions rather than the registry, so every call to the public
 * function records them again.
 */
#include "kit/ui/KitUiComponents.h"

#include "engine/serialize/ComponentRegistry.h"
#include "kit/ui/BotProgressGroupValueSetter.h"
#include "kit/ui/CameraProjector.h"
#include "kit/ui/CollectibleHUDCollector.h"
#include "kit/ui/EmojiconTooltip.h"
#include "kit/ui/GameScreenButton.h"
#include "kit/ui/InGameLinearAbstractProgressBar.h"
#include "kit/ui/InGameRadialAbstractProgressBar.h"
#include "kit/ui/LevelProgressController.h"
#include "kit/ui/LevelText.h"
#include "kit/ui/MainPlayerProgressHandler.h"
#include "kit/ui/MessageTooltip.h"
#include "kit/ui/NumberCountDemo.h"
#include "kit/ui/OnScreenJoystick.h"
#include "kit/ui/OrbitMoverDemo.h"
#include "kit/ui/ProgressBarDemo.h"
#include "kit/ui/ProgressColorChanger.h"
#include "kit/ui/ProgressFirstPlaceChanger.h"
#include "kit/ui/ProgressGroupColorChanger.h"
#include "kit/ui/ProgressGroupFirstPlaceHandler.h"
#include "kit/ui/RaceDemo.h"
#include "kit/ui/RadarManager.h"
#include "kit/ui/ScoreGroupUIController.h"
#include "kit/ui/ScoreHudDemo.h"
#include "kit/ui/ScoreUIController.h"
#include "kit/ui/SwipeTutorialHandController.h"
#include "kit/ui/TimerDemo.h"
#include "kit/ui/ToolsGallery.h"
#include "kit/ui/TooltipDemo.h"
#include "kit/ui/UIController.h"
#include "kit/utils/EditorMarkers.h"

namespace {

// The buttons and read-only fields editor tooling shows on the kit's UI components.
void RegisterKitUiEditorMarkers() {
    // Each marker pairs a text name with a member pointer. The compiler checks only the pointer,
    // so renaming a method means changing the string by hand.
    EditorMarkers::AddMethod<ScoreGroupUIController>("CollectScoreUIs", ExposeMethodInEditorAttribute(true, true),
                                                     &ScoreGroupUIController::CollectScoreUIs);
    EditorMarkers::AddMethod<CollectibleHUDCollector>("Collect", ExposeMethodInEditorAttribute(),
                                                      &CollectibleHUDCollector::Collect);
    // Show needs a mood and returns a sequence, so the buttons use the wrappers that take no
    // arguments and return nothing.
    EditorMarkers::AddMethod<EmojiconTooltip>("TestHappy", ExposeMethodInEditorAttribute(),
                                              &EmojiconTooltip::TestHappy);
    EditorMarkers::AddMethod<EmojiconTooltip>("TestSad", ExposeMethodInEditorAttribute(), &EmojiconTooltip::TestSad);
    // Fields are marked by name alone, so a misspelt or outdated name still compiles.
    EditorMarkers::AddField<BotProgressGroupValueSetter>("_botProgressControllers", ReadonlyFieldAttribute{});
    // Awake picks this reference from the handler's two other bars, so a value set by hand would
    // be replaced on creation.
    EditorMarkers::AddField<MainPlayerProgressHandler>("_currentProgressController", ReadonlyFieldAttribute{});
}

}  // namespace

void RegisterKitUiComponents(engine::ComponentRegistry& registry) {
    // A new component needs both its include above and a line in this list before a scene file can
    // name it.
    registry.Add<UIController>();
    registry.Add<LevelText>();
    registry.Add<SwipeTutorialHandController>();
    registry.Add<GameScreenButton>();
    registry.Add<LevelProgressController>();
    registry.Add<MainPlayerProgressHandler>();
    registry.Add<OnScreenJoystick>();
    // The two bars live in a namespace and need qualifying here, though scene files give their
    // type without it. Their abstract base is not listed, since it cannot be created on its own.
    registry.Add<AmbrelGames::InGameLinearAbstractProgressBar>();
    registry.Add<AmbrelGames::InGameRadialAbstractProgressBar>();
    registry.Add<MessageTooltip>();
    registry.Add<EmojiconTooltip>();
    registry.Add<ScoreGroupUIController>();
    registry.Add<ScoreUIController>();
    registry.Add<CollectibleHUDCollector>();
    registry.Add<CameraProjector>();
    registry.Add<RadarManager>();
    registry.Add<BotProgressGroupValueSetter>();
    registry.Add<ProgressGroupFirstPlaceHandler>();
    registry.Add<ProgressGroupColorChanger>();
    registry.Add<ProgressColorChanger>();
    registry.Add<ProgressFirstPlaceChanger>();
    // The gallery's drivers.
    registry.Add<ProgressBarDemo>();
    // The demo drivers share this registration, so a gallery scene loads after the same single
    // call as a game scene.
    registry.Add<TooltipDemo>();
    registry.Add<ScoreHudDemo>();
    registry.Add<OrbitMoverDemo>();
    registry.Add<RaceDemo>();
    registry.Add<TimerDemo>();
    registry.Add<NumberCountDemo>();
    registry.Add<ToolsGallery>();

    RegisterKitUiEditorMarkers();
}
