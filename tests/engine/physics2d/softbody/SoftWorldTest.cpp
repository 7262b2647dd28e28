// A SoftWorld holds jellies (blobs) and steps the b2World it is given: one Step per physics step,
// in place of b2World::Step. Blobs land, squash and wobble back, push dynamic bodies, ride on the
// board and report each touch once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics2d/softbody/SoftWorld.h"
#include "tests/engine/physics2d/softbody/ClosedBoard.h"

namespace engine::soft {
namespace {

// Builds small Box2D scenes, adds blobs and advances both through SoftWorld::Step, then reads back
// outlines, centres, areas, velocities and touches. ContactBegins holds only the touches that
// began in the latest step, so a test has to read it after each Step and add up what it finds. The
// ring helpers judge outlines without the solver's own geometry, so an error there cannot hide
// itself. Floors made with AddStaticBox have their top at y = 0, which puts the centre of a
// resting jelly of radius 0.6 near y = 0.6.
constexpr float kDt = 0.02f;

// The body stays at the origin and the offset goes into the shape, so centre is in world units. hx
// and hy are half sizes: a centre at y = -0.5 with hy = 0.5 puts the top at y = 0. A default
// b2BodyDef is static, so the box never moves.
b2Body* AddStaticBox(b2World& world, b2Vec2 centre, float hx, float hy, float friction = 0.4f) {
    b2BodyDef bd;
    b2Body* body = world.CreateBody(&bd);
    b2PolygonShape box;
    box.SetAsBox(hx, hy, centre, 0.0f);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.friction = friction;
    body->CreateFixture(&fd);
    return body;
}

// Radius and mass match the jellies in ClosedBoard. The result is a plain definition that a test
// may still change, for instance its velocity or filter, before CreateBlob turns it into a blob.
BlobDef Jelly(Vec2 centre, float softness = 0.5f) {
    BlobDef def;
    def.center = centre;
    def.radius = 0.6f;
    def.mass = 0.7f;
    def.softness = softness;
    return def;
}

// Even-odd test of our own, independent of the solver's.
bool InsideRing(std::span<const Vec2> ring, Vec2 p) {
    bool inside = false;
    // j trails i by one and starts at the last point, so the edge that closes the ring is tested
    // too.
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Vec2 a = ring[i], b = ring[j];
        // Only an edge whose ends lie on different sides of p's height counts, which also rules
        // out a level edge and so a division by zero. Each crossing to the right of p flips the
        // answer: for the origin in a square with corners at +-1, the right side crosses at x = 1
        // and the left at x = -1, so there is one flip and the point is inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Shoelace sum: positive for a counter-clockwise ring, negative for a clockwise one. The unit
// square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, and half of that is 1.
float SignedArea(std::span<const Vec2> ring) {
    float twice = 0.0f;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec2 a = ring[i], b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * twice;
}

struct Box {
    Vec2 lo, hi;
    float Width() const { return hi.x - lo.x; }
    float Height() const { return hi.y - lo.y; }
};

// Needs at least one point, which seeds both corners; seeding with zero instead would stretch the
// box to the origin.
Box Bounds(std::span<const Vec2> ring) {
    Box b{ring[0], ring[0]};
    for (Vec2 p : ring) {
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return b;
}

// Adds 1 for each begin of the latest step that joins this blob and this fixture. Call it once
// after each Step: a skipped step loses its touches and a second call counts them twice.
int CountBegins(const SoftWorld& soft, BlobId blob, const b2Fixture* fixture) {
    int n = 0;
    for (const ContactBegin& c : soft.ContactBegins()) n += c.blob == blob && c.fixture == fixture;
    return n;
}

TEST(SoftWorld, AJellyDroppedOnTheFloorLandsAndReportsTheTouchOnce) {
    b2World world(b2Vec2(0.0f, -9.81f));
    b2Body* floor = AddStaticBox(world, b2Vec2(0.0f, -0.5f), 5.0f, 0.5f);
    SoftWorld soft(world);
    const BlobId jelly = soft.CreateBlob(Jelly({0.0f, 1.0f}));

    ASSERT_EQ(soft.Outline(jelly).size(), 16u);
    EXPECT_GT(SignedArea(soft.Outline(jelly)), 0.0f) << "the outline runs counter-clockwise";
    EXPECT_NEAR(soft.Area(jelly), soft.RestArea(jelly), 1e-4f);

    int begins = 0;
    for (int i = 0; i < 150; ++i) {
        soft.Step(kDt);
        begins += CountBegins(soft, jelly, floor->GetFixtureList());
        for (Vec2 p : soft.Outline(jelly)) ASSERT_GE(p.y, -0.005f) << "step " << i;
    }
    EXPECT_EQ(begins, 1);
    const ContactBegin none{};
    EXPECT_TRUE(soft.ContactBegins().empty())
        << (soft.ContactBegins().empty() ? none : soft.ContactBegins()[0]).blob.index;
    EXPECT_NEAR(soft.Center(jelly).y, 0.6f, 0.08f);
    EXPECT_NEAR(soft.Velocity(jelly).y, 0.0f, 0.05f);
    EXPECT_NEAR(soft.Area(jelly) / soft.RestArea(jelly), 1.0f, 0.01f);

    // The ring rests a skin above the floor; its surface outline reaches down to it.
    Vec2 surface[16];
    ASSERT_EQ(soft.SurfaceOutline(jelly, surface), 16);
    float lowest = 1e9f;
    for (Vec2 p : surface) lowest = std::min(lowest, p.y);
    // Box2D gives polygons a skin of 2 * b2_linearSlop = 0.01 by default, so the surface that
    // holds the jelly up lies at y = 0.01 and not at 0.
    EXPECT_NEAR(lowest, 0.01f, 0.005f) << "down to the floor's own skin";
}

TEST(SoftWorld, StepsTheBox2dWorldItCouplesWith) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    b2Body* ball = world.CreateBody(&bd);
    b2CircleShape circle;
    circle.m_radius = 0.2f;
    ball->CreateFixture(&circle, 1.0f);
    SoftWorld soft(world);
    // The ball has to fall although the world holds no blob. 400 sub-steps give -5 * (1 + 1/400) =
    // -5.0125, within the 0.02 allowed; 50 whole steps would give -5.1 and fail.
    for (int i = 0; i < 50; ++i) soft.Step(kDt);
    // 1 s of free fall in 400 sub-steps of semi-implicit Euler.
    EXPECT_NEAR(ball->GetPosition().y, -5.0f, 0.02f);
    EXPECT_NEAR(ball->GetLinearVelocity().y, -10.0f, 1e-3f);

    // A force applied for one step acts over the whole step, then is gone.
    ball->ApplyForceToCenter(b2Vec2(ball->GetMass() * 50.0f, 0.0f), true);
    // An acceleration of 50 over 0.02 s gives 1.0. The step is split into 400 / 50 = 8 sub-steps,
    // so the force has to last through all of them: cleared after the first, it would give only
    // 0.125.
    soft.Step(kDt);
    EXPECT_NEAR(ball->GetLinearVelocity().x, 1.0f, 1e-4f);
    soft.Step(kDt);
    EXPECT_NEAR(ball->GetLinearVelocity().x, 1.0f, 1e-4f);
}

// Dropped 4 units onto the floor it squashes well out of round, and from a second after landing
// on it stays round, whatever its softness.
struct DropCase {
    const char* name;
    float softness;
};

class Drop : public ::testing::TestWithParam<DropCase> {};

TEST_P(Drop, SquashesOnLandingAndRecoversWithinASecond) {
    b2World world(b2Vec2(0.0f, -9.81f));
    b2Body* floor = AddStaticBox(world, b2Vec2(0.0f, -0.5f), 5.0f, 0.5f);
    SoftWorld soft(world);
    const BlobId jelly = soft.CreateBlob(Jelly({0.0f, 4.0f + 0.6f}, GetParam().softness));

    float worstRatio = 1.0f;
    float leastAspect = 1.0f;
    float leastAspectLater = 1.0f;  // from a second after landing on
    int landed = -1;
    // A fall of 4 units takes about 0.9 s, or 45 steps. The second of recovery takes 50 more,
    // which leaves about 105 of the 200 steps to measure the settled shape.
    for (int i = 0; i < 200; ++i) {
        soft.Step(kDt);
        if (landed < 0 && CountBegins(soft, jelly, floor->GetFixtureList()) == 1) landed = i;
        const Vec2 c = soft.Center(jelly);
        float lo = 1e9f, hi = 0.0f;
        for (Vec2 p : soft.Outline(jelly)) {
            lo = std::min(lo, glm::length(p - c));
            hi = std::max(hi, glm::length(p - c));
        }
        worstRatio = std::max(worstRatio, hi / lo);
        const Box b = Bounds(soft.Outline(jelly));
        leastAspect = std::min(leastAspect, b.Height() / b.Width());
        if (landed >= 0 && i >= landed + 50)
            leastAspectLater = std::min(leastAspectLater, b.Height() / b.Width());
    }
    // Without a landing leastAspectLater would keep its starting 1.0 and pass with nothing
    // measured.
    ASSERT_GE(landed, 0);
    std::printf(
        "[ figures  ] softness %.1f: largest over smallest radius %.2f, least height over width %.2f, "
        "least from 1 s after landing %.3f, area %.4f\n",
        GetParam().softness, worstRatio, leastAspect, leastAspectLater,
        soft.Area(jelly) / soft.RestArea(jelly));
    EXPECT_GE(worstRatio, 1.5f);
    EXPECT_GE(leastAspectLater, 0.9f);
    EXPECT_NEAR(soft.Area(jelly) / soft.RestArea(jelly), 1.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(SoftWorld, Drop, ::testing::Values(DropCase{"Firm", 0.0f}, DropCase{"Soft", 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every kind of Box2D collider holds a jelly up: it lands on it, never sinks into it and reports
// the touch.
struct ColliderCase {
    const char* name;
    void (*make)(b2Body* body);
    // Negative outside. The flat colliders also return -1 beyond the stretch of x where -p.y is
    // the right depth, so points there are not judged.
    float (*depth)(Vec2 p);  // how far p lies inside the collider's surface
};

const ColliderCase kColliders[] = {
    {"Box",
     [](b2Body* body) {
         b2PolygonShape box;
         box.SetAsBox(3.0f, 0.5f, b2Vec2(0.0f, -0.5f), 0.0f);
         body->CreateFixture(&box, 0.0f);
     },
     [](Vec2 p) { return std::abs(p.x) < 3.0f ? -p.y : -1.0f; }},
    {"TwoSidedEdge",
     [](b2Body* body) {
         b2EdgeShape edge;
         edge.SetTwoSided(b2Vec2(-3.0f, 0.0f), b2Vec2(3.0f, 0.0f));
         body->CreateFixture(&edge, 0.0f);
     },
     [](Vec2 p) { return std::abs(p.x) < 3.0f ? -p.y : -1.0f; }},
    {"Chain",
     [](b2Body* body) {
         // Runs right to left so that its one-sided normal faces up; a dip in the middle.
         const b2Vec2 v[] = {{3.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f}, {-3.0f, 1.0f}};
         b2ChainShape chain;
         // The last two points are ghost vertices, the neighbours Box2D assumes beyond each end,
         // so that the ends behave as part of a longer line. The valley floor spans x from -1 to
         // 1, the only part the depth function below judges.
         chain.CreateChain(v, 5, b2Vec2(4.0f, 1.0f), b2Vec2(-4.0f, 1.0f));
         body->CreateFixture(&chain, 0.0f);
     },
     [](Vec2 p) { return std::abs(p.x) < 1.0f ? -p.y : -1.0f; }},
    {"Circle",
     [](b2Body* body) {
         b2CircleShape circle;
         circle.m_p.Set(0.0f, -2.0f);
         circle.m_radius = 2.0f;
         body->CreateFixture(&circle, 0.0f);
     },
     [](Vec2 p) {
         return 2.0f - glm::length(p - Vec2{0.0f, -2.0f});
     }},
};

class Colliders : public ::testing::TestWithParam<ColliderCase> {};

TEST_P(Colliders, HoldAJellyUp) {
    b2World world(b2Vec2(0.0f, -9.81f));
    b2BodyDef bd;
    b2Body* ground = world.CreateBody(&bd);
    GetParam().make(ground);
    SoftWorld soft(world);
    const BlobId jelly = soft.CreateBlob(Jelly({0.05f, 2.0f}));
    float deepest = -1.0f;
    int begins = 0;
    for (int i = 0; i < 100; ++i) {
        soft.Step(kDt);
        begins += CountBegins(soft, jelly, ground->GetFixtureList());
        for (Vec2 p : soft.Outline(jelly)) deepest = std::max(deepest, GetParam().depth(p));
    }
    EXPECT_LE(deepest, 0.0f) << "a point sank into the collider";
    EXPECT_GE(begins, 1);
    EXPECT_GT(soft.Center(jelly).y, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(SoftWorld, Colliders, ::testing::ValuesIn(kColliders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoftWorld, AOneSidedChainLetsJelliesThroughFromBehindAsBox2dDoes) {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2BodyDef bd;
    b2Body* ground = world.CreateBody(&bd);
    const b2Vec2 v[] = {{3.0f, 0.0f}, {-3.0f, 0.0f}};  // normal up
    b2ChainShape chain;
    chain.CreateChain(v, 2, b2Vec2(4.0f, 0.0f), b2Vec2(-4.0f, 0.0f));
    ground->CreateFixture(&chain, 0.0f);
    SoftWorld soft(world);
    BlobDef def = Jelly({0.0f, -1.5f});
    def.velocity = {0.0f, 5.0f};
    const BlobId jelly = soft.CreateBlob(def);
    // At 5 units per second for 0.8 s an unhindered jelly travels 4, from -1.5 to 2.5, which
    // leaves room above the 1.5 asked for below.
    for (int i = 0; i < 40; ++i) {
        soft.Step(kDt);
        // It starts at 5, so a higher speed can only come from the chain pushing it out along its
        // normal while it is halfway through.
        ASSERT_LT(glm::length(soft.Velocity(jelly)), 7.0f) << "it is not flung through";
    }
    EXPECT_GT(soft.Center(jelly).y, 1.5f);
    EXPECT_NEAR(soft.Area(jelly) / soft.RestArea(jelly), 1.0f, 0.01f);
}

// A thorn's tip is sharper than the gap between two ring points: it must still not poke in.
TEST(SoftWorld, AThornTipNeverPokesIntoTheRing) {
    b2World world(b2Vec2(0.0f, -9.81f));
    b2Body* floor = AddStaticBox(world, b2Vec2(0.0f, -0.5f), 5.0f, 0.5f);
    b2BodyDef bd;
    b2Body* thorn = world.CreateBody(&bd);
    // The tip is at (0, 0.5). Ring points of a jelly of radius 0.6 lie about 2 * pi * 0.6 / 16 =
    // 0.24 apart, so a check of the points alone would let the tip slip in between them.
    const b2Vec2 spike[] = {{-0.08f, 0.0f}, {0.08f, 0.0f}, {0.0f, 0.5f}};
    b2PolygonShape shape;
    shape.Set(spike, 3);
    thorn->CreateFixture(&shape, 0.0f);
    SoftWorld soft(world);
    // Turned half a point so that the tip comes up between two ring points.
    BlobDef def = Jelly({0.0f, 2.5f}, 1.0f);
    def.angle = 360.0f / 32.0f;
    const BlobId jelly = soft.CreateBlob(def);
    // Unturned, point 12 of 16 sits at 12 * 22.5 = 270 degrees, straight above the tip. Half a
    // spacing, 11.25 degrees, moves it to x = 0.6 sin 11.25, about 0.12.
    ASSERT_GT(std::abs(soft.Outline(jelly)[12].x), 0.05f) << "no point lands right on the tip";
    int begins = 0;
    for (int i = 0; i < 100; ++i) {
        soft.Step(kDt);
        begins += CountBegins(soft, jelly, thorn->GetFixtureList());
        ASSERT_FALSE(InsideRing(soft.Outline(jelly), {0.0f, 0.5f})) << "step " << i;
    }
    EXPECT_GE(begins, 1) << "it bounces off the tip, so it may touch it more than once";
    (void)floor;
}

// With the default radius the mass is 1.5 * pi * 0.45 * 0.45, about 0.95, so the bomb is heavier
// than a jelly of 0.7.
b2Body* AddBomb(b2World& world, b2Vec2 at, float radius = 0.45f) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = at;
    b2Body* bomb = world.CreateBody(&bd);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1.5f;
    fd.friction = 0.4f;
    bomb->CreateFixture(&fd);
    return bomb;
}

TEST(SoftWorld, AJellyPushesABombAndTheBombPushesBack) {
    b2World world(b2Vec2(0.0f, -9.81f));
    AddStaticBox(world, b2Vec2(0.0f, -0.5f), 10.0f, 0.5f);
    b2Body* bomb = AddBomb(world, b2Vec2(1.5f, 0.45f));
    SoftWorld soft(world);
    BlobDef def = Jelly({0.0f, 0.62f});
    def.velocity = {4.0f, 0.0f};
    const BlobId jelly = soft.CreateBlob(def);
    float fastestBomb = 0.0f;
    for (int i = 0; i < 50; ++i) {
        soft.Step(kDt);
        fastestBomb = std::max(fastestBomb, bomb->GetLinearVelocity().x);
        for (Vec2 p : soft.Outline(jelly)) {
            const b2Vec2 c = bomb->GetPosition();
            ASSERT_GE(glm::length(p - Vec2{c.x, c.y}), 0.45f - 0.01f) << "step " << i;
        }
    }
    EXPECT_GT(fastestBomb, 1.0f) << "the bomb was pushed";
    EXPECT_GT(bomb->GetPosition().x, 1.9f);
    EXPECT_LT(soft.Velocity(jelly).x, 3.0f) << "the jelly was slowed by the bomb";
    EXPECT_LT(soft.Center(jelly).x, bomb->GetPosition().x);
}

// Head-on at speed, a jelly stays on its own side of another jelly or of a bomb.
struct ImpactCase {
    const char* name;
    bool bomb;
    float speed;
};

class Impact : public ::testing::TestWithParam<ImpactCase> {};

TEST_P(Impact, NoJellyPassesThrough) {
    const ImpactCase& c = GetParam();
    b2World world(b2Vec2(0.0f, 0.0f));
    SoftWorld soft(world);
    BlobDef def = Jelly({-1.5f, 0.0f});
    def.velocity = {c.speed, 0.0f};
    const BlobId left = soft.CreateBlob(def);
    b2Body* bomb = nullptr;
    BlobId right;
    if (c.bomb) {
        bomb = AddBomb(world, b2Vec2(1.0f, 0.1f));
    } else {
        def.center = {1.5f, 0.1f};
        def.velocity = {-c.speed, 0.0f};
        right = soft.CreateBlob(def);
    }
    for (int i = 0; i < 40; ++i) {
        // At 20 each, two jellies close at 40 units per second, or 0.8 a step. That is more than a
        // radius, so a solver that looked only once a step could find one ring deep inside the
        // other.
        soft.Step(kDt);
        const Vec2 other = c.bomb ? Vec2{bomb->GetPosition().x, bomb->GetPosition().y} : soft.Center(right);
        ASSERT_LT(soft.Center(left).x, other.x) << "step " << i;
        for (Vec2 p : soft.Outline(left)) {
            if (c.bomb) {
                ASSERT_GE(glm::length(p - other), 0.45f - 0.02f) << "step " << i;
            } else {
                ASSERT_FALSE(InsideRing(soft.Outline(right), p)) << "step " << i;
            }
        }
        // Checked both ways, since a point of one ring can poke through an edge of the other while
        // no point of the other lies inside the first.
        if (!c.bomb) {
            for (Vec2 p : soft.Outline(right))
                ASSERT_FALSE(InsideRing(soft.Outline(left), p)) << "step " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SoftWorld, Impact,
                         ::testing::Values(ImpactCase{"JellySlow", false, 3.0f},
                                           ImpactCase{"JellyFast", false, 20.0f},
                                           ImpactCase{"BombSlow", true, 3.0f},
                                           ImpactCase{"BombFast", true, 20.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoftWorld, ReportsEachTouchOnceAndEachNewTouchAgain) {
    b2World world(b2Vec2(0.0f, -9.81f));
    b2Body* floor = AddStaticBox(world, b2Vec2(0.0f, -0.5f), 5.0f, 0.5f);
    SoftWorld soft(world);
    const BlobId lower = soft.CreateBlob(Jelly({0.0f, 0.7f}));
    // The centres are 1.25 apart and the radii add up to 1.2, so the pair starts 0.05 clear and
    // its touch begins during the run.
    const BlobId upper = soft.CreateBlob(Jelly({0.0f, 1.95f}));
    int floorBegins = 0;
    int pairBegins = 0;
    for (int i = 0; i < 100; ++i) {
        soft.Step(kDt);
        floorBegins += CountBegins(soft, lower, floor->GetFixtureList());
        for (const ContactBegin& c : soft.ContactBegins()) {
            if (c.fixture != nullptr) continue;
            ++pairBegins;
            EXPECT_EQ(c.blob, lower) << "a pair is reported under the earlier blob";
            EXPECT_EQ(c.otherBlob, upper);
            EXPECT_LT(c.normal.y, -0.7f) << "from the other party toward the blob";
        }
    }
    EXPECT_EQ(floorBegins, 1);
    EXPECT_EQ(pairBegins, 1);

    // Lifted off and dropped again: a new touch.
    soft.DestroyBlob(upper);
    // The bottom is now 0.6 above the floor, which ends the old touch. floorBegins goes on
    // counting from 1, so the one new landing has to bring it to 2.
    soft.SetTransform(lower, {0.0f, 1.2f}, 0.0f);
    soft.SetVelocity(lower, {0.0f, 0.0f});
    for (int i = 0; i < 100; ++i) {
        soft.Step(kDt);
        floorBegins += CountBegins(soft, lower, floor->GetFixtureList());
    }
    EXPECT_EQ(floorBegins, 2);
}

// A jelly sliding over another drags it round by friction; frictionless, it slips over it.
TEST(SoftWorld, JelliesRubOnEachOther) {
    // Returns how far the lower jelly turned, in degrees. Each call builds its own world, so the
    // two runs differ only in the jellies' friction.
    auto spin = [](float friction) {
        b2World world(b2Vec2(0.0f, -9.81f));
        AddStaticBox(world, b2Vec2(0.0f, -0.5f), 5.0f, 0.5f, 1.0f);
        SoftWorld soft(world);
        BlobDef def = Jelly({0.0f, 0.63f});
        def.friction = friction;
        const BlobId lower = soft.CreateBlob(def);
        for (int i = 0; i < 25; ++i) soft.Step(kDt);
        def.center = {-0.4f, 1.9f};
        def.velocity = {3.0f, 0.0f};
        soft.CreateBlob(def);
        for (int i = 0; i < 15; ++i) soft.Step(kDt);
        return soft.Angle(lower);
    };
    const float with = spin(0.8f);
    const float without = spin(0.0f);
    std::printf("[ figures  ] the jelly below turned %.1f degrees with friction, %.1f without\n", with,
                without);
    EXPECT_LT(with, -5.0f) << "turned clockwise by the one sliding over it to the right";
    // Both sides may be negative, so greater means turned less: if friction gives -20, the run
    // without it has to stay above -10.
    EXPECT_GT(without, 0.5f * with);
}

// Box2D reuses a destroyed fixture's memory: a fixture made in its place is a new party once the
// old one is forgotten, and a destroyed body is simply gone.
TEST(SoftWorld, AForgottenFixtureLeavesNoTouchBehind) {
    b2World world(b2Vec2(0.0f, -9.81f));
    b2Body* floor = AddStaticBox(world, b2Vec2(0.0f, -0.5f), 5.0f, 0.5f);
    SoftWorld soft(world);
    const BlobId jelly = soft.CreateBlob(Jelly({0.0f, 0.65f}));
    for (int i = 0; i < 50; ++i) soft.Step(kDt);

    b2Fixture* old = floor->GetFixtureList();
    // Has to come before DestroyFixture, while the pointer still names a live fixture. Without it
    // a replacement at the same address would pass for the party already touching, and no new
    // begin would be reported.
    soft.ForgetFixture(old);
    floor->DestroyFixture(old);
    b2PolygonShape box;
    box.SetAsBox(5.0f, 0.5f, b2Vec2(0.0f, -0.5f), 0.0f);
    b2Fixture* replacement = floor->CreateFixture(&box, 0.0f);
    soft.Step(kDt);
    EXPECT_EQ(CountBegins(soft, jelly, replacement), 1);

    world.DestroyBody(floor);
    // The body went without a ForgetFixture call. In 0.4 s the jelly falls about 0.78, from 0.6 to
    // below zero.
    for (int i = 0; i < 20; ++i) soft.Step(kDt);
    EXPECT_LT(soft.Center(jelly).y, 0.0f) << "nothing holds it up any more";
}

// Sensors, fixtures whose filter bits refuse jellies and fixtures the filter callback refuses are
// passed through without a report.
TEST(SoftWorld, SensorsAndFilteredFixturesAreIgnored) {
    b2World world(b2Vec2(0.0f, -9.81f));
    b2Body* floor = AddStaticBox(world, b2Vec2(0.0f, -0.5f), 5.0f, 0.5f);
    b2BodyDef bd;
    b2Body* shelves = world.CreateBody(&bd);
    b2PolygonShape box;
    b2FixtureDef fd;
    fd.shape = &box;
    // CreateFixture copies the shape, so one box and one definition can serve all three shelves in
    // turn.
    box.SetAsBox(2.0f, 0.1f, b2Vec2(0.0f, 1.0f), 0.0f);
    fd.isSensor = true;
    shelves->CreateFixture(&fd);
    box.SetAsBox(2.0f, 0.1f, b2Vec2(0.0f, 2.5f), 0.0f);
    fd.isSensor = false;
    // Clears one bit, leaving 0xFFFB. Box2D lets two shapes meet only if each one's mask holds the
    // other's category, so this refusal is enough although the jelly's own mask still accepts the
    // shelf.
    fd.filter.maskBits = 0xFFFF & ~0x0004;  // refuses the jelly's category
    shelves->CreateFixture(&fd);
    box.SetAsBox(2.0f, 0.1f, b2Vec2(0.0f, 4.0f), 0.0f);
    // Back to the default filter, so that only the callback can refuse this shelf and not the mask
    // left from the one before.
    fd.filter = b2Filter{};
    b2Fixture* refused = shelves->CreateFixture(&fd);

    SoftWorld soft(world);
    soft.SetFixtureFilter([refused](BlobId, const b2Fixture& f) { return &f != refused; });
    BlobDef def = Jelly({0.0f, 5.5f});
    def.filter.categoryBits = 0x0004;
    const BlobId jelly = soft.CreateBlob(def);
    std::vector<const b2Fixture*> touched;
    for (int i = 0; i < 100; ++i) {
        soft.Step(kDt);
        for (const ContactBegin& c : soft.ContactBegins()) touched.push_back(c.fixture);
    }
    EXPECT_NEAR(soft.Center(jelly).y, 0.6f, 0.1f) << "it fell through all three to the floor";
    ASSERT_FALSE(touched.empty());
    for (const b2Fixture* f : touched) EXPECT_EQ(f, floor->GetFixtureList());
}

TEST(SoftWorld, JelliesOfOneNegativeGroupPassThroughEachOther) {
    b2World world(b2Vec2(0.0f, 0.0f));
    SoftWorld soft(world);
    BlobDef def = Jelly({-1.0f, 0.0f});
    // Box2D's rule: two shapes with the same negative group index never collide, whatever their
    // category and mask bits say.
    def.filter.groupIndex = -3;
    def.velocity = {4.0f, 0.0f};
    const BlobId left = soft.CreateBlob(def);
    def.center = {1.0f, 0.0f};
    def.velocity = {-4.0f, 0.0f};
    const BlobId right = soft.CreateBlob(def);
    for (int i = 0; i < 25; ++i) {
        soft.Step(kDt);
        EXPECT_TRUE(soft.ContactBegins().empty());
    }
    EXPECT_GT(soft.Center(left).x, soft.Center(right).x);
}

// The board's own turn carries a resting jelly along by friction: a frictionless one stays put
// while the floor slides away under it. Friction also sets it rolling.
TEST(SoftWorld, TheTurningBoardCarriesARestingJellyByFriction) {
    struct Outcome {
        float slide;  // how far the floor moved out from under the jelly, along the floor
        float spin;   // degrees the jelly turned
    };
    auto turn = [](float friction) {
        bench::ClosedBoard board(0);
        BlobDef def = Jelly({0.0f, -5.38f});
        def.friction = friction;
        const BlobId jelly = board.soft.CreateBlob(def);
        for (int i = 0; i < 50; ++i) board.Step(bench::Drive::Still);
        // Set directly, and stepped below through soft.Step, because ClosedBoard::Step would
        // replace this velocity with one that turns the board toward its own target. One second at
        // 10 degrees per second makes the 10 degree turn.
        board.board->SetAngularVelocity(10.0f * kDeg2Rad);
        for (int i = 0; i < 50; ++i) board.soft.Step(kDt);
        const Vec2 c = board.soft.Center(jelly);
        // A counter-clockwise turn moves the floor, which lies below the pivot, to the right, so a
        // jelly left behind drifts toward negative x in the board's frame; the minus makes that
        // slide positive. One that stayed at (0, -5.4) would read 5.4 sin 10, about 0.94.
        return Outcome{-board.board->GetLocalPoint(b2Vec2(c.x, c.y)).x, board.soft.Angle(jelly)};
    };
    const Outcome with = turn(0.4f);
    const Outcome without = turn(0.0f);
    std::printf(
        "[ figures  ] after a 10 degree turn the floor slid %.2f under a jelly with friction, %.2f "
        "without; it spun %.0f and %.0f degrees\n",
        with.slide, without.slide, with.spin, without.spin);
    EXPECT_LT(with.slide, 0.5f * without.slide);
    EXPECT_GT(with.spin, 30.0f);
    EXPECT_LT(without.spin, 0.5f * with.spin);
}

TEST(SoftWorld, AMovingPlatformCarriesARestingJellyByFriction) {
    auto carried = [](float friction) {
        b2World world(b2Vec2(0.0f, -9.81f));
        b2BodyDef bd;
        bd.type = b2_kinematicBody;
        b2Body* platform = world.CreateBody(&bd);
        b2PolygonShape box;
        box.SetAsBox(20.0f, 0.5f, b2Vec2(0.0f, -0.5f), 0.0f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = 0.4f;
        platform->CreateFixture(&fd);
        SoftWorld soft(world);
        BlobDef def = Jelly({0.0f, 0.63f});
        def.friction = friction;
        const BlobId jelly = soft.CreateBlob(def);
        for (int i = 0; i < 25; ++i) soft.Step(kDt);
        platform->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
        for (int i = 0; i < 50; ++i) soft.Step(kDt);
        // The mass of a ring sits on its rim, so friction adds as much to the rim's speed as to
        // the centre's. The two together match the platform's 1.0 when each has reached 0.5, after
        // which nothing slips any more.
        return soft.Velocity(jelly).x;
    };
    // Rolling, a ring carried from rest by its rim settles at half the rim's speed.
    EXPECT_GT(carried(0.4f), 0.45f);
    EXPECT_NEAR(carried(0.0f), 0.0f, 0.02f);
}

TEST(SoftWorld, StaleIdsAreNoOps) {
    b2World world(b2Vec2(0.0f, -9.81f));
    SoftWorld soft(world);
    const BlobId first = soft.CreateBlob(Jelly({0.0f, 0.0f}));
    soft.DestroyBlob(first);
    // Destroying twice must not free the slot twice, or two later blobs could be given the same
    // one.
    soft.DestroyBlob(first);
    const BlobId second = soft.CreateBlob(Jelly({3.0f, 0.0f}));
    // Both ids now name the same slot, yet only second may be valid, so an index alone is not
    // enough to tell them apart.
    ASSERT_EQ(second.index, first.index) << "the slot is reused";
    EXPECT_FALSE(soft.IsValid(first));
    EXPECT_FALSE(soft.IsValid(BlobId{}));
    EXPECT_TRUE(soft.IsValid(second));

    // Three ways to be stale: an id whose slot now belongs to another blob, a default id, and an
    // index far beyond the slots in use. Setters must do nothing and getters return empty or zero.
    for (const BlobId stale : {first, BlobId{}, BlobId{99, 1}}) {
        soft.SetTransform(stale, {-5.0f, 0.0f}, 0.0f);
        soft.SetVelocity(stale, {1.0f, 0.0f});
        soft.ApplyLinearImpulse(stale, {1.0f, 0.0f});
        soft.SetSoftness(stale, 1.0f);
        soft.DestroyBlob(stale);
        EXPECT_TRUE(soft.Outline(stale).empty());
        EXPECT_EQ(soft.Area(stale), 0.0f);
        EXPECT_EQ(soft.Center(stale), Vec2(0.0f, 0.0f));
    }
    EXPECT_EQ(soft.BlobCount(), 1);
    EXPECT_NEAR(soft.Center(second).x, 3.0f, 1e-5f) << "the blob in the reused slot was not touched";
    EXPECT_EQ(soft.Velocity(second), Vec2(0.0f, 0.0f));
}

TEST(SoftWorld, SetTransformMovesTheJellyAsItIs) {
    b2World world(b2Vec2(0.0f, 0.0f));
    SoftWorld soft(world);
    BlobDef def = Jelly({1.0f, 1.0f});
    def.velocity = {2.0f, 0.0f};
    def.userData = 42;
    const BlobId jelly = soft.CreateBlob(def);
    soft.SetTransform(jelly, {-3.0f, 5.0f}, 90.0f);
    EXPECT_NEAR(soft.Center(jelly).x, -3.0f, 1e-5f);
    EXPECT_NEAR(soft.Center(jelly).y, 5.0f, 1e-5f);
    EXPECT_NEAR(soft.Angle(jelly), 90.0f, 1e-3f);
    EXPECT_NEAR(soft.Velocity(jelly).y, 2.0f, 1e-5f) << "its motion turns with it";
    EXPECT_EQ(soft.UserData(jelly), 42u);
    soft.ApplyLinearImpulse(jelly, {0.7f, 0.0f});
    // The turn left no velocity along x, so the impulse alone gives 0.7 / 0.7 = 1.0.
    EXPECT_NEAR(soft.Velocity(jelly).x, 1.0f, 1e-5f);
}

// Same inputs, bit-identical outputs.
TEST(SoftWorld, IsDeterministic) {
    auto run = [](std::vector<Vec2>& points, std::vector<int>& reports) {
        bench::ClosedBoard board(20, 16, true);
        for (int i = 0; i < 150; ++i) {
            board.Step(i < 25 ? bench::Drive::Still : bench::Drive::Reverse);
            for (const ContactBegin& c : board.soft.ContactBegins()) {
                reports.push_back(int(c.blob.index));
                // -1 stands for a touch with a fixture, whose address may differ from run to run
                // and would spoil the comparison.
                reports.push_back(c.fixture == nullptr ? int(c.otherBlob.index) : -1);
            }
        }
        for (BlobId id : board.blobs) {
            for (Vec2 p : board.soft.Outline(id)) points.push_back(p);
        }
        points.push_back({board.bomb->GetPosition().x, board.bomb->GetPosition().y});
    };
    std::vector<Vec2> a, b;
    std::vector<int> ra, rb;
    run(a, ra);
    run(b, rb);
    // Must hold before memcmp, which reads a.size() points from both buffers.
    ASSERT_EQ(a.size(), b.size());
    // Compares bits and not values, with no tolerance: even 0.0 against -0.0 would count as a
    // difference.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec2)), 0);
    EXPECT_EQ(ra, rb);
    // Two empty lists would also be equal, so this makes sure that there were touches to compare.
    EXPECT_FALSE(ra.empty());
}

}  // namespace
}  // namespace engine::soft
