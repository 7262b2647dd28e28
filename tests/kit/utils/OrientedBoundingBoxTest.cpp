/*
 * Checks a box described by an orientation, a centre and full edge lengths, in two layers. The
 * containment and closest-point queries run on constant boxes with no scene at all. The component
 * is then built inside a scene, and the box it reports is compared with the object's transform or
 * with typed-in fields, depending on three flags. The fixture owns that scene, so a component
 * reference handed to a test stays usable while the test moves the object, steps frames and asks
 * for a recompute.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FieldSetter.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "kit/utils/OrientedBoundingBoxBehavior.h"
#include "kit/utils/OrientedBoundingBoxExtension.h"

namespace {

using engine::Vec3;
using Obb = OrientedBoundingBoxExtension;

::testing::AssertionResult Near(Vec3 got, Vec3 want) {
    // A NaN coordinate fails here: NaN <= 1e-4 is false, so control reaches the failure message.
    if (glm::length(got - want) <= 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

// Sizes are whole edges, so 2 puts the faces at -1 and 1.
const OrientedBoundingBox kCube{engine::kIdentity, {0, 0, 0}, {2, 2, 2}};
const OrientedBoundingBox kTurnedCube{engine::Euler(0, 0, 45), {0, 0, 0}, {2, 2, 2}};

TEST(OrientedBoundingBox, ContainsPointsOnAndInsideItsFaces) {
    struct Case {
        const OrientedBoundingBox& box;
        Vec3 point;
        bool inside;
    };
    // Spans x from 8 to 12 and z from -0.5 to 0.5. The point at z 1.9 would be inside if the turn
    // were ignored, since half of the untouched z edge is 2.
    const OrientedBoundingBox shifted{engine::Euler(0, 90, 0), {10, 0, 0}, {1, 2, 4}};
    const Case cases[] = {
        {kCube, {1, 0, 0}, true},  // on a face
        {kCube, {1.0001f, 0, 0}, false},
        {kCube, {-1, -1, -1}, true},  // a corner
        {kCube, {0, 0, -1.01f}, false},
        {kTurnedCube, {1.2f, 0, 0}, true},  // about 0.85 along both turned axes
        {kTurnedCube, {1.5f, 0, 0}, false},
        {kTurnedCube, {0.9f, 0.9f, 0}, false},  // inside the unturned cube, beyond a turned face
        // Turned a quarter about up: the 4-long edge lies along world x.
        {shifted, {11.9f, 0, 0.4f}, true},
        {shifted, {10, 0, 1.9f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Obb::Contains(c.box, c.point), c.inside) << c.point.x << ", " << c.point.y;

    const OrientedBoundingBox negative{engine::kIdentity, {0, 0, 0}, {-2, 2, 2}};
    EXPECT_FALSE(Obb::Contains(negative, {0, 0, 0})) << "a negative size contains nothing";
}

TEST(OrientedBoundingBox, ClosestPointClampsAlongEachAxis) {
    EXPECT_TRUE(Near(Obb::ClosestPoint(kCube, {5, 0.5f, 0}), {1, 0.5f, 0}));
    EXPECT_TRUE(Near(Obb::ClosestPoint(kCube, {-3, 4, 9}), {-1, 1, 1})) << "a corner";
    EXPECT_TRUE(Near(Obb::ClosestPoint(kCube, {0.3f, -0.2f, 0.9f}), {0.3f, -0.2f, 0.9f})) << "inside: itself";
    // Along each turned axis the point lies about 3.54 from the centre, is clamped to 1, and the
    // corner reached is sqrt(2) out along world x.
    EXPECT_TRUE(Near(Obb::ClosestPoint(kTurnedCube, {5, 0, 0}), {std::sqrt(2.0f), 0, 0}))
        << "the turned corner";
}

class ObbBehaviourTest : public ::testing::Test {
protected:
    ObbBehaviourTest() { engine::Time::Reset(); }

    // Built the way a file loader builds it: fields first, then the creation step.
    OrientedBoundingBoxBehavior& Make(const kit::testing::FieldSetter& fields) {
        // Until EndBuild the component exists without having run its creation step, so Reflect can
        // still set the flags that step reads.
        scene.BeginBuild();
        engine::GameObject& object = scene.CreateGameObject("box");
        object.transform().SetPosition({1, 2, 3});
        object.transform().SetRotation(engine::Euler(0, 90, 0));
        object.transform().SetLocalScale({2, 3, 4});
        auto& box = object.AddComponent<OrientedBoundingBoxBehavior>();
        kit::testing::FieldSetter setter = fields;
        box.Reflect(setter);
        scene.EndBuild(object);
        return box;
    }

    engine::Scene scene;
};

TEST_F(ObbBehaviourTest, TakesTheObjectsPlacementOnCreationOnly) {
    kit::testing::FieldSetter fields;
    fields.bools = {{"_orientationFromGO", true}, {"_centerFromGO", true}, {"_sizeFromGO", true}};
    OrientedBoundingBoxBehavior& box = Make(fields);
    const OrientedBoundingBox first = box.GetOBB();
    EXPECT_TRUE(Near(first.center, {1, 2, 3}));
    EXPECT_TRUE(Near(first.size, {2, 3, 4}));
    EXPECT_LT(engine::Angle(first.orientation, engine::Euler(0, 90, 0)), 0.01f);

    box.transform().SetPosition({7, 7, 7});
    // A whole frame passes between the move and the check, so a per-frame update would show up.
    scene.Frame(0.02f);
    EXPECT_TRUE(Near(box.GetOBB().center, {1, 2, 3})) << "the box does not follow the object";
    box.OnValidate();
    EXPECT_TRUE(Near(box.GetOBB().center, {7, 7, 7})) << "an edit recomputes it";
}

TEST_F(ObbBehaviourTest, TakesTypedInValuesWhenTheFlagsAreOff) {
    kit::testing::FieldSetter fields;
    fields.vectors = {{"_eulerOrientation", {0, 0, 45}}, {"_center", {5, 0, 0}}, {"_size", {2, 2, 2}}};
    const OrientedBoundingBox box = Make(fields).GetOBB();
    EXPECT_TRUE(Near(box.center, {5, 0, 0}));
    EXPECT_TRUE(Near(box.size, {2, 2, 2}));
    EXPECT_LT(engine::Angle(box.orientation, engine::Euler(0, 0, 45)), 0.01f);
    // Offsets from the centre at x = 5 are 1.2 and 1.5; times cos 45 they give about 0.85 and 1.06
    // against a half edge of 1.
    EXPECT_TRUE(Obb::Contains(box, {6.2f, 0, 0}));
    EXPECT_FALSE(Obb::Contains(box, {6.5f, 0, 0}));
}

}  // namespace
