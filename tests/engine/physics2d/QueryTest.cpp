// Ray casts and overlap tests against the 2D colliders, filtered by layer.
#include <gtest/gtest.h>

#include "Physics2DFixture.h"
#include "engine/physics2d/Physics2D.h"

namespace engine::testing {
namespace {

// Probes three static walls, each on its own layer, with rays, lines, points and circles, so the
// layer mask alone can decide which wall answers. The constructor builds the walls before each
// test body and keeps pointers to compare hits against. The Physics2D calls name no scene, which
// is why the fixture's scene is made the active one. One table-driven test varies mask and
// distance, and the others cover misses, shared filtering and moved bodies. No test steps the
// simulation before it asks.
class Query2DTest : public Physics2DTest {
protected:
    Query2DTest() {
        scene.MakeActive();
        // Three walls across the +X axis at x = 2, 4, 6, on layers 0, 3 and 5.
        for (int i = 0; i < 3; ++i) {
            GameObject& w = Object("wall" + std::to_string(i), {2.0f + 2.0f * float(i), 0.0f});
            w.SetLayer(i == 0 ? 0 : i == 1 ? 3 : 5);
            // Half a wall is 0.25 thick and 2 high, so the faces toward the origin are at x =
            // 1.75, 3.75 and 5.75, and each wall spans y from -2 to 2.
            walls[i] = &Box(w, {0.5f, 4.0f});
        }
    }
    // Borrowed pointers: the components belong to the scene's objects, which no test here
    // destroys.
    BoxCollider2D* walls[3]{};
};

struct RayCase {
    const char* what;
    LayerMask mask;
    float distance;
    int wall;  // -1: no hit
    // Not read when wall is -1, so those rows just carry 0.
    float hitDistance;
};

class RayTable : public Query2DTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTable, RaycastHonoursMaskAndDistance) {
    const RayCase c = GetParam();
    RaycastHit2D hit;
    // The direction is 3 long on purpose. Distances are still expected in world units, 1.75 and
    // not a third of it, so the length of the direction must not matter.
    const bool any = Physics2D::Raycast({0.0f, 0.5f}, {3.0f, 0.0f}, c.distance, c.mask, hit);
    if (c.wall < 0) {
        EXPECT_FALSE(any);
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(any);
    EXPECT_EQ(hit.collider.Get(), walls[c.wall]);
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
    // The ray starts at x = 0 and runs along +X, so the x of the hit point equals the distance
    // travelled.
    EXPECT_NEAR(hit.point.x, c.hitDistance, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f) << "the face the ray met";
    EXPECT_EQ(hit.rigidbody.Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RayTable,
    ::testing::Values(RayCase{"everything: the nearest", LayerMask::Everything(), 100.0f, 0, 1.75f},
                      RayCase{"nearest layer masked out", ~LayerMask::Of(0), 100.0f, 1, 3.75f},
                      RayCase{"only the farthest layer", LayerMask::Of(5), 100.0f, 2, 5.75f},
                      RayCase{"stops short of the first face", LayerMask::Everything(), 1.7f, -1, 0.0f},
                      RayCase{"reaches it exactly enough", LayerMask::Everything(), 1.8f, 0, 1.75f},
                      RayCase{"masked layers up to the distance", LayerMask::Of(5), 5.0f, -1, 0.0f},
                      RayCase{"nothing in the mask", LayerMask::Nothing(), 100.0f, -1, 0.0f}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Query2DTest, RaysMissBehindAndBesideAndFromInside) {
    RaycastHit2D hit;
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.5f}, {-1.0f, 0.0f}, 100.0f, LayerMask::Everything(), hit));
    // At y = 3 the ray passes above the walls, whose tops are at y = 2.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 3.0f}, {1.0f, 0.0f}, 100.0f, LayerMask::Everything(), hit));
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.5f}, {0.0f, 0.0f}, 100.0f, LayerMask::Everything(), hit))
        << "no direction";
    ASSERT_TRUE(Physics2D::Raycast({2.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider.Get(), walls[1]) << "a ray starting inside a wall does not hit it";
}

TEST_F(Query2DTest, LinecastAndOverlapsUseTheSameFilter) {
    RaycastHit2D hit;
    // The end point sets the reach: a line to x = 4 crosses the face at 3.75, and one to 3.5 stops
    // before it. The nearer wall on layer 0 is skipped by the mask.
    EXPECT_TRUE(Physics2D::Linecast({0.0f, 0.0f}, {4.0f, 0.0f}, LayerMask::Of(3), hit));
    EXPECT_EQ(hit.collider.Get(), walls[1]);
    EXPECT_FALSE(Physics2D::Linecast({0.0f, 0.0f}, {3.5f, 0.0f}, LayerMask::Of(3), hit));

    EXPECT_EQ(Physics2D::OverlapPoint({4.1f, 1.0f}), walls[1]);
    EXPECT_EQ(Physics2D::OverlapPoint({4.1f, 1.0f}, LayerMask::Of(0)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 0.0f}), nullptr);

    std::vector<Collider2D*> found;
    // The circle covers x from 2 to 4. It overlaps the first wall, which ends at 2.25, and the
    // second, which starts at 3.75, but not the third.
    Physics2D::OverlapCircleAll({3.0f, 0.0f}, 1.0f, LayerMask::Everything(), found);
    EXPECT_EQ(found, (std::vector<Collider2D*>{walls[0], walls[1]})) << "oldest first";
    EXPECT_EQ(Physics2D::OverlapCircle({3.0f, 0.0f}, 1.0f, LayerMask::Of(3)), walls[1]);
}

TEST_F(Query2DTest, QueriesSeeBodiesWhereTheirObjectsWereMoved) {
    GameObject& mover = Object("mover", {0.0f, 10.0f});
    Body(mover, RigidbodyType2D::Kinematic);
    CircleCollider2D& c = Circle(mover, 0.5f);
    // Moved through the Transform with no step afterwards. At its old place, y = 10, the ray would
    // have missed it and met the first wall instead.
    mover.transform().SetPosition({-5.0f, 0.0f, 0.0f});
    RaycastHit2D hit;
    ASSERT_TRUE(Physics2D::Raycast({-10.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider.Get(), &c);
    EXPECT_EQ(hit.rigidbody.Get(), mover.GetComponent<Rigidbody2D>());
    // From x = -10 to the circle's left edge at -5 - 0.5 = -5.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
