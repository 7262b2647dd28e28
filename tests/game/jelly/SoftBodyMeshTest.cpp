// The jelly's visible body: a smooth outline through the soft body's ring that squashes as the
// blob lands, a skin mapped so that the outline always sits on the skin's rim with the highlight
// kept up-left while the jelly rolls, and a face that squashes with the body.
#include "game/jelly/SoftBodyMesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Mesh.h"

namespace jellytest {
namespace {

class SoftBodyMeshTest : public SceneTest {
protected:
    // A jelly of radius 0.6 at (x, y), over a floor turned by `floorDeg`.
    void Build(Vec2 at, float floorDeg, const Json& fields) {
        GameObject& floor = Object("floor");
        floor.transform().SetPosition({0, -1, 0});
        floor.transform().SetRotation(engine::Quat(glm::vec3(0, 0, glm::radians(floorDeg))));
        floor.AddComponent<engine::BoxCollider2D>().SetSize({40, 1});
        Jelly(at, fields);
    }
    void Jelly(Vec2 at, const Json& fields) {
        jelly = &Object("jelly");
        jelly->transform().SetPosition({at, 0});
        body = &jelly->AddComponent<engine::SoftBody2D>();
        body->SetRadius(0.6f);
        filter = &jelly->AddComponent<engine::MeshFilter>();
        face = &Object("face", jelly);
        face->transform().SetLocalPosition({0, 0.1f, -0.01f});
        Add<SoftBodyMesh>(*jelly, fields);
    }

    const engine::Mesh& mesh() const { return filter->mesh(); }
    Vec2 World(std::size_t vertex) const {
        return Vec2(jelly->transform().TransformPoint(mesh().vertices()[vertex]));
    }

    GameObject* jelly = nullptr;
    GameObject* face = nullptr;
    engine::SoftBody2D* body = nullptr;
    engine::MeshFilter* filter = nullptr;
};

TEST_F(SoftBodyMeshTest, TheOutlineFollowsTheRingAndSquashesAsTheJellyLands) {
    Build({0, 3}, 0, {{"_subdivisions", 3}, {"_face", Ref("face")}});
    float widest = 0, flattest = 10, faceFlattest = 10;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        const std::size_t n = body->outline().size();
        ASSERT_EQ(mesh().vertices().size(), 3 * n + 1) << "centre plus three pieces per ring edge";
        ASSERT_TRUE(mesh().IsValid());
        for (std::size_t i = 0; i < n; ++i) {  // the outline passes through every ring point
            EXPECT_NEAR(World(1 + 3 * i).x, body->outline()[i].x, 1e-4f);
            EXPECT_NEAR(World(1 + 3 * i).y, body->outline()[i].y, 1e-4f);
        }
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (std::size_t v = 1; v < mesh().vertices().size(); ++v) {
            minX = std::min(minX, World(v).x), maxX = std::max(maxX, World(v).x);
            minY = std::min(minY, World(v).y), maxY = std::max(maxY, World(v).y);
        }
        widest = std::max(widest, maxX - minX);
        flattest = std::min(flattest, (maxY - minY) / (maxX - minX));
        const Vec3 s = face->transform().localScale();
        faceFlattest = std::min(faceFlattest, s.y / s.x);
    }
    EXPECT_GT(widest, 1.2f) << "the landing spreads the body";
    EXPECT_LT(flattest, 0.95f) << "and squashes it";
    EXPECT_LT(faceFlattest, 0.97f) << "the face squashes with it";
    EXPECT_NEAR(face->transform().localScale().y / face->transform().localScale().x, 1, 0.05f) << "at rest";
    EXPECT_LT(face->transform().localPosition().y, 0.1f + 1e-3f) << "the top came down, the face with it";
}

// A ring of 16 is a polygon with corners of 22.5 degrees; the curve through it turns by less
// than a third of that at each vertex and stays on the round body.
TEST_F(SoftBodyMeshTest, TheOutlineIsSmoothWhereTheRingHasCorners) {
    struct Case {
        int subdivisions;
        float maxTurnDeg;
    };
    for (const Case c : {Case{1, 23}, Case{3, 8.5f}}) {
        SCOPED_TRACE(c.subdivisions);
        if (jelly) scene.DestroyImmediate(*jelly);
        Jelly({0, 10}, {{"_subdivisions", c.subdivisions}});
        Step();  // falling freely: the blob keeps its rest shape
        const std::size_t m = mesh().vertices().size() - 1;
        ASSERT_EQ(m, body->outline().size() * c.subdivisions);
        float worst = 0, farthest = 0;
        for (std::size_t v = 0; v < m; ++v) {
            const Vec2 a = World(1 + v), b = World(1 + (v + 1) % m), d = World(1 + (v + 2) % m);
            const float turn =
                std::acos(std::clamp(glm::dot(glm::normalize(b - a), glm::normalize(d - b)), -1.f, 1.f));
            worst = std::max(worst, glm::degrees(turn));
            farthest = std::max(farthest, std::fabs(glm::length(b - body->center()) - 0.6f));
        }
        EXPECT_LT(worst, c.maxTurnDeg);
        EXPECT_LT(farthest, 0.01f);
    }
}

// However the body bends or rolls, each outline point maps onto the rim of the skin disc (no
// transparent corner, no cut-off rim), and close to the point's own direction from the centre,
// so the highlight stays up-left instead of rolling round with the jelly.
TEST_F(SoftBodyMeshTest, TheSkinsRimFollowsTheOutlineAndItsHighlightStaysUp) {
    Build({0, 3}, -25, {{"_uvScale", 1.25f}});
    float worstUvRadius = 0, worstTurnDeg = 0, rolled = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        rolled = std::max(rolled, std::fabs(body->angle()));
        const auto uvs = mesh().uvs();
        EXPECT_EQ(uvs[0], Vec2(0.5f, 0.5f));
        for (std::size_t v = 1; v < uvs.size(); ++v) {
            const Vec2 uv = uvs[v] - Vec2(0.5f);
            worstUvRadius = std::max(worstUvRadius, std::fabs(glm::length(uv) - 0.5f / 1.25f));
            const Vec2 dir = glm::normalize(World(v) - body->center());
            const float turn = std::acos(std::clamp(glm::dot(glm::normalize(uv), dir), -1.f, 1.f));
            worstTurnDeg = std::max(worstTurnDeg, glm::degrees(turn));
        }
    }
    EXPECT_GT(rolled, 90) << "the jelly rolled down the slope";
    EXPECT_LT(worstUvRadius, 1e-4f);
    EXPECT_LT(worstTurnDeg, 25) << "the skin turns with the outline, not with the roll";
}

}  // namespace
}  // namespace jellytest
