/*
 * Fills a component registry with concrete types, so that components can afterwards be created
 * from their names. The one public function runs the engine's list first, then the kit's groups,
 * then the game's. Types from the physics and render folders are added one by one, while every
 * other group is added through its own Register function, so a new type there belongs in that
 * function. No state is kept here: everything goes into the registry passed in, which
 * PrintComponentListing can then walk.
 */
#include "app/ComponentCatalog.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SoftBody2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "game/flow/GameFlowComponents.h"
#include "game/jelly/GameJellyComponents.h"
#include "kit/camera/KitCameraComponents.h"
#include "kit/feedback/KitFeedbackComponents.h"
#include "kit/input/KitInputComponents.h"
#include "kit/timers/KitTimersComponents.h"
#include "kit/ui/KitUiComponents.h"
#include "kit/utils/KitUtilsComponents.h"

namespace {

// The physics and render folders stay free of the serialisation library; their types are
// listed here.
void RegisterEngineComponents(engine::ComponentRegistry& r) {
    // Nothing here discovers types by itself: a new physics or render component needs its own line
    // in this list, or this code leaves it unregistered.
    r.Add<engine::Rigidbody2D>();
    r.Add<engine::CircleCollider2D>();
    r.Add<engine::BoxCollider2D>();
    r.Add<engine::PolygonCollider2D>();
    r.Add<engine::EdgeCollider2D>();
    r.Add<engine::SoftBody2D>();
    r.Add<engine::Rigidbody>();
    r.Add<engine::BoxCollider>();
    r.Add<engine::SphereCollider>();
    r.Add<engine::CapsuleCollider>();
    r.Add<engine::Camera>();
    r.Add<engine::SpriteRenderer>();
    r.Add<engine::MeshFilter>();
    r.Add<engine::MeshRenderer>();
    r.Add<engine::LineRenderer>();
    r.Add<engine::TrailRenderer>();
    r.Add<engine::ParticleSystem>();
    r.Add<engine::ParticleSystemRenderer>();
    r.Add<engine::TextLabel>();
    engine::RegisterUiComponents(r);
    engine::RegisterAudioComponents(r);
    engine::RegisterAnimationComponents(r);
}

}  // namespace

// Run this on a registry before anything looks up a component by name in it, because the names are
// added only as these calls are made.
void RegisterAllComponents(engine::ComponentRegistry& registry) {
    RegisterEngineComponents(registry);
    RegisterKitUtilsComponents(registry);
    RegisterKitTimersComponents(registry);
    RegisterKitInputComponents(registry);
    RegisterKitCameraComponents(registry);
    RegisterKitFeedbackComponents(registry);
    RegisterKitUiComponents(registry);
    RegisterGameFlowComponents(registry);
    RegisterGameJellyComponents(registry);
}
