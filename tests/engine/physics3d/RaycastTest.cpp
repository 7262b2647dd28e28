// Ray and line casts against the 3D colliders, filtered by layer mask and distance.
#include <gtest/gtest.h>

#include "Physics3DFixture.h"
#include "engine/physics3d/Physics3D.h"

namespace engine::testing {
namespace {

// The wall boxes, kept by index so that a test can compare the collider it hit with the one it
// expected, or move a wall to another layer.
class Raycast3DTest : public Physics3DTest {
protected:
    Raycast3DTest() {
        // Three walls across +Z at z = 2, 4, 6 on layers 0, 3 and 5; the middle one a body's child.
        for (int i = 0; i < 3; ++i) {
            GameObject& w = Object("wall" + std::to_string(i), {0.0f, 0.0f, 2.0f + 2.0f * float(i)});
            w.SetLayer(i == 0 ? 0 : i == 1 ? 3 : 5);
            // A depth of 0.5 puts each near face 0.25 before its centre, at z = 1.75, 3.75 and
            // 5.75, which is where the expected distances come from. Width and height 4 cover x
            // and y from -2 to 2.
            walls[i] = &Box(w, {4.0f, 4.0f, 0.5f});
        }
    }
    BoxCollider* walls[3]{};
};

struct RayCase {
    const char* what;
    LayerMask mask;
    float distance;
    int wall;  // -1: no hit
    float hitDistance;
};

// GoogleTest finds this by argument-dependent lookup and prints the description in place of the
// raw bytes of the case.
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.what;
}

class RayTable : public Raycast3DTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTable, RaycastHonoursMaskAndDistance) {
    const RayCase c = GetParam();
    RaycastHit hit;
    // The direction has length 2 on purpose: distances must still come back in world units, 1.75
    // and not 0.875 for the first wall. The origin lies at z = 0, so the z of the hit point equals
    // the distance, and the 0.5 offset in x shows that the point is on the ray and not at the
    // wall's centre.
    const bool any = Physics3D::Raycast({0.5f, 0.5f, 0.0f}, {0.0f, 0.0f, 2.0f}, c.distance, c.mask, hit);
    // A miss returns here, before -1 could be used as an index into the walls.
    if (c.wall < 0) {
        EXPECT_FALSE(any) << c.what;
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(any) << c.what;
    EXPECT_EQ(hit.collider.Get(), walls[c.wall]) << c.what;
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.hitDistance, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << "the face the ray met";
    EXPECT_EQ(hit.transform(), &walls[c.wall]->transform());
}

// The limits 1.7 and 1.8 lie on either side of the first face at 1.75. The descriptions hold
// spaces and colons, which GoogleTest does not allow in test names, so the names are built from
// the index.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayTable,
    ::testing::Values(RayCase{"everything: the nearest", LayerMask::Everything(), 100.0f, 0, 1.75f},
                      RayCase{"nearest layer masked out", ~LayerMask::Of(0), 100.0f, 1, 3.75f},
                      RayCase{"only the farthest layer", LayerMask::Of(5), 100.0f, 2, 5.75f},
                      RayCase{"stops short of the first face", LayerMask::Everything(), 1.7f, -1, 0.0f},
                      RayCase{"just reaches it", LayerMask::Everything(), 1.8f, 0, 1.75f},
                      RayCase{"its layer is beyond the distance", LayerMask::Of(5), 5.0f, -1, 0.0f},
                      RayCase{"no distance limit", LayerMask::Of(5), INFINITY, 2, 5.75f},
                      RayCase{"nothing in the mask", LayerMask::Nothing(), 100.0f, -1, 0.0f}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Raycast3DTest, LinecastsStopAtTheirEnd) {
    RaycastHit hit;
    // The segment ends at the second wall's centre, past its face at 3.75, and the mask lets it
    // pass through the first wall. The next cast ends at 3.7, just 0.05 short of that face.
    EXPECT_TRUE(Physics3D::Linecast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}, LayerMask::Of(3), hit));
    EXPECT_EQ(hit.collider.Get(), walls[1]);
    EXPECT_NEAR(hit.distance, 3.75f, 1e-3f);
    EXPECT_FALSE(Physics3D::Linecast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.7f}, LayerMask::Of(3)));
    EXPECT_FALSE(Physics3D::Linecast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, LayerMask::Everything()))
        << "no length";
}

TEST_F(Raycast3DTest, DefaultLayersSkipIgnoreRaycastAndRaysMissBehind) {
    // With the nearest wall on a layer the default mask leaves out, the ray has to go on to the
    // second one.
    walls[0]->gameObject().SetLayer(2);  // "Ignore Raycast"
    RaycastHit hit;
    ASSERT_TRUE(
        Physics3D::Raycast({0.0f, 0.0f, 0.0f}, kForward, 100.0f, Physics3D::kDefaultRaycastLayers, hit));
    EXPECT_EQ(hit.collider.Get(), walls[1]);
    EXPECT_FALSE(Physics3D::Raycast({0.0f, 0.0f, 0.0f}, -kForward));
    // The walls end at y = 2, so a ray at y = 3 clears them all.
    EXPECT_FALSE(Physics3D::Raycast({0.0f, 3.0f, 0.0f}, kForward)) << "passes above the walls";
    EXPECT_FALSE(Physics3D::Raycast({0.0f, 0.0f, 0.0f}, Vec3{0.0f})) << "no direction";
}

TEST_F(Raycast3DTest, HitsOnABodysChildNameTheColliderAndTheBody) {
    GameObject& cart = Object("cart", {10.0f, 0.0f, 0.0f});
    Rigidbody& rb = Body(cart);
    rb.SetUseGravity(false);
    // Positions are set in world space after parenting, so this sphere is centred at z = 3
    // whatever the cart's own place is. At x = 10 the whole cart is clear of the walls.
    GameObject& front = Object("front", {10.0f, 0.0f, 3.0f}, &cart.transform());
    front.SetLayer(7);
    SphereCollider& s = Sphere(front, 0.5f);
    GameObject& back = Object("back", {10.0f, 0.0f, 1.0f}, &cart.transform());
    Sphere(back, 0.5f);  // layer 0, nearer the ray's origin
    RaycastHit hit;
    // From z = -5 the front sphere's surface at z = 2.5 is 7.5 away. The back sphere would be met
    // at 5.5, so a mask tested against the body as a whole could report the wrong child.
    ASSERT_TRUE(Physics3D::Raycast({10.0f, 0.0f, -5.0f}, kForward, 100.0f, LayerMask::Of(7), hit));
    EXPECT_EQ(hit.collider.Get(), &s) << "the mask is checked per collider, not per body";
    EXPECT_EQ(hit.rigidbody.Get(), &rb);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

TEST_F(Raycast3DTest, ARayStartingInsideAColliderDoesNotHitIt) {
    RaycastHit hit;
    // The origin is the centre of the first wall, which spans z = 1.75 to 2.25, so the first hit
    // has to be the next wall.
    ASSERT_TRUE(Physics3D::Raycast({0.0f, 0.0f, 2.0f}, kForward, 100.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider.Get(), walls[1]);
}

}  // namespace
}  // namespace engine::testing
