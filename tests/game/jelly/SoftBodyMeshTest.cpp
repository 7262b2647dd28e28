#include "game/jelly/SoftBodyMesh.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Mesh.h"

namespace {

// The visible body is the ring itself: a fan whose rim follows the blob as it lands and squashes.
TEST(SoftBodyMesh, TheFanFollowsTheRingAsTheJellyLands) {
    engine::Time::Reset();
    engine::Scene scene;
    engine::GameObject& floor = scene.CreateGameObject("floor");
    floor.transform().SetPosition({0, -1, 0});
    floor.AddComponent<engine::BoxCollider2D>().SetSize({10, 1});

    engine::GameObject& jelly = scene.CreateGameObject("jelly");
    jelly.transform().SetPosition({0, 3, 0});
    auto& body = jelly.AddComponent<engine::SoftBody2D>();
    body.SetRadius(0.6f);
    auto& filter = jelly.AddComponent<engine::MeshFilter>();
    jelly.AddComponent<SoftBodyMesh>();

    float widest = 0, flattest = 10;
    for (int frame = 0; frame < 90; ++frame) {
        scene.Frame(0.02f);
        const engine::Mesh& mesh = filter.mesh();
        ASSERT_EQ(mesh.vertices().size(), body.outline().size() + 1) << "centre plus the ring";
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (std::size_t i = 1; i < mesh.vertices().size(); ++i) {
            // Local to the object, which sits on the blob's centre.
            const engine::Vec3 world = jelly.transform().TransformPoint(mesh.vertices()[i]);
            EXPECT_NEAR(world.x, body.outline()[i - 1].x, 1e-4f);
            EXPECT_NEAR(world.y, body.outline()[i - 1].y, 1e-4f);
            minX = std::min(minX, world.x), maxX = std::max(maxX, world.x);
            minY = std::min(minY, world.y), maxY = std::max(maxY, world.y);
        }
        widest = std::max(widest, maxX - minX);
        flattest = std::min(flattest, (maxY - minY) / (maxX - minX));
    }
    EXPECT_GT(widest, 1.2f) << "the landing spreads the body";
    EXPECT_LT(flattest, 0.95f) << "and squashes it";
}

}  // namespace
