// The kit's components as scene files name them: every field read under its file name.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"
#include "kit/utils/DrawPath.h"
#include "kit/utils/KitUtilsComponents.h"
#include "kit/utils/OrientedBoundingBoxBehavior.h"
#include "kit/utils/RaySphereIntersection.h"
#include "kit/utils/ScreenCapturer.h"
#include "kit/utils/TweenManualUpdater.h"

namespace {

// The box object has scale (2, 3, 4) but its fields leave out _sizeFromGO, so the typed-in size
// and the scale cannot be mistaken for each other. The ray object sits at x = 10 so that an offset
// and a world position differ.
constexpr const char* kScene = R"({"objects": [
  {"id": "box", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 3, 4]},
   "components": [{"type": "OrientedBoundingBoxBehavior",
                   "fields": {"_orientationFromGO": true, "_centerFromGO": true, "_size": [1, 1, 5],
                              "_drawGizmos": true}}]},
  {"id": "ray", "transform": {"position": [10, 0, 0]},
   "components": [{"type": "RaySphereIntersection",
                   "fields": {"_radius": 2, "_center": [1, 1, 0], "_rayOrigin": [-4, 0, 0],
                              "_rayDirection": [1, 0, 0]}}]},
  {"id": "outline", "name": "Outline", "components": [{"type": "BoundryDrower", "fields": {"_gizmoColor": "#00FF00"}}]}
]})";

TEST(KitUtilsSceneFile, LoadsEveryComponentWithItsFields) {
    engine::Time::Reset();
    engine::ComponentRegistry registry;
    // Registration has to come before LoadText, which finds component types by the names in the
    // text.
    RegisterKitUtilsComponents(registry);
    engine::Scene scene;
    engine::AssetLibrary library("assets", registry);
    const engine::LoadResult result = library.LoadText(kScene, "kit.json", scene);
    // Stops here on a failed load, with the loader's own message, since the lookups below would
    // have nothing to find.
    ASSERT_TRUE(result) << result.error;

    const auto* box = scene.FindObjectOfType<OrientedBoundingBoxBehavior>();
    ASSERT_NE(box, nullptr);
    const OrientedBoundingBox obb = box->GetOBB();
    EXPECT_LT(glm::length(obb.center - engine::Vec3(1, 2, 3)), 1e-5f);
    EXPECT_EQ(obb.size, engine::Vec3(1, 1, 5)) << "typed-in size, its flag off";
    EXPECT_LT(engine::Angle(obb.orientation, engine::Euler(0, 90, 0)), 0.01f);

    const auto* ray = scene.FindObjectOfType<RaySphereIntersection>();
    ASSERT_NE(ray, nullptr);
    EXPECT_EQ(ray->_radius, 2);
    // Position (10, 0, 0) plus the offset (1, 1, 0). The ray origin goes the same way, from -4 to
    // 6. Small whole numbers are exact in float, so plain equality works.
    EXPECT_EQ(ray->_center, engine::Vec3(11, 1, 0)) << "offsets become world positions when woken";
    EXPECT_EQ(ray->_rayOrigin, engine::Vec3(6, 0, 0));
    // A direction is not a place: adding the object's position would have made it (11, 0, 0).
    EXPECT_EQ(ray->_rayDirection, engine::Vec3(1, 0, 0));

    // Named by type only: its header brings the render asset table, whose class name the
    // serialize library's asset library shares.
    const engine::GameObject* outline = scene.Find("Outline");
    ASSERT_NE(outline, nullptr);
    // The file lists one component for this object, so the count of 2 includes one that it does
    // not list.
    EXPECT_EQ(outline->components().size(), 2u) << "the outline aid loads without a sprite to measure";
    engine::Time::Reset();
}

TEST(KitUtilsSceneFile, LoadsTheDeveloperTools) {
    engine::Time::Reset();
    engine::ComponentRegistry registry;
    RegisterKitUtilsComponents(registry);
    engine::Scene scene;
    engine::AssetLibrary library("assets", registry);
    const engine::LoadResult result = library.LoadText(R"({"objects": [
  {"id": "tools", "transform": {"position": [1, 2, 3]}, "components": [
    {"type": "ScreenCapturer", "fields": {"prefix": "level"}},
    {"type": "TweenManualUpdater", "fields": {"_interval": 0.05}},
    {"type": "DrawPath", "fields": {"_color": "#00FF00"}}]}
]})",
                                                       "tools.json", scene);
    ASSERT_TRUE(result) << result.error;
    const auto* capturer = scene.FindObjectOfType<ScreenCapturer>();
    ASSERT_NE(capturer, nullptr);
    EXPECT_EQ(capturer->prefix, "level");
    // The file leaves this field out, and loading must not ask for a capture by itself.
    EXPECT_FALSE(capturer->shoot);
    const auto* updater = scene.FindObjectOfType<TweenManualUpdater>();
    ASSERT_NE(updater, nullptr);
    // 0.05 has no exact binary form, so the comparison allows a few units in the last place.
    EXPECT_FLOAT_EQ(updater->interval(), 0.05f);
    const auto* path = scene.FindObjectOfType<DrawPath>();
    ASSERT_NE(path, nullptr);
    // Six hex digits carry no alpha, and the colour comes out fully opaque.
    EXPECT_EQ(path->color(), engine::Color(0, 1, 0, 1));
    // Loading alone adds no lines to the path.
    EXPECT_EQ(path->lineCount(), 0);
    engine::Time::Reset();
}

}  // namespace
