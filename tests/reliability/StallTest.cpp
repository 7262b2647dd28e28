// A frame that took ten seconds (the device slept, a debugger stopped the game) simulates no more
// than the frame delta clamp allows, and nothing tunnels through the board's walls, not even when
// the finger jumped far round the board while the game stood still.
#include <box2d/box2d.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneService.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "game/jelly/RotationHandler.h"
#include "tests/reliability/GameHarness.h"
#include "tests/reliability/TempDir.h"

namespace reliability {
namespace {

constexpr int kLevel = 23;  // the last authored level: the most jellies, and bombs
constexpr float kFrame = 1.0f / 60.0f;

class StepCounter final : public engine::SceneService {
public:
    int Order() const override { return INT_MAX; }
    void Simulate(float) override { ++steps; }
    int steps = 0;
};

// Ring points and loose bodies outside the board: its fixtures' box in its own frame, grown by
// half a unit. A body that went through a wall falls away from the board and is counted here.
struct Escapes {
    int points = 0;
    int bodies = 0;
    int total() const { return points + bodies; }
};

Escapes CountEscapes(GameHarness& game) {
    Escapes e;
    RotationHandler* handler = game.scene().FindObjectOfType<RotationHandler>();
    if (!handler || !handler->RotationTarget() || !handler->RotationTarget()->body()) {
        ADD_FAILURE() << "no board";
        return e;
    }
    const b2Body* board = handler->RotationTarget()->body();
    b2AABB box;
    box.lowerBound.Set(1e9f, 1e9f);
    box.upperBound.Set(-1e9f, -1e9f);
    b2Transform identity;
    identity.SetIdentity();
    for (const b2Fixture* f = board->GetFixtureList(); f; f = f->GetNext())
        for (int c = 0; c < f->GetShape()->GetChildCount(); ++c) {
            b2AABB part;
            f->GetShape()->ComputeAABB(&part, identity, c);
            box.Combine(part);
        }
    auto outside = [&](b2Vec2 world) {
        const b2Vec2 p = board->GetLocalPoint(world);
        return p.x < box.lowerBound.x - 0.5f || p.y < box.lowerBound.y - 0.5f ||
               p.x > box.upperBound.x + 0.5f || p.y > box.upperBound.y + 0.5f;
    };
    engine::Physics2DWorld& world = game.scene().Service<engine::Physics2DWorld>();
    engine::soft::SoftWorld& soft = world.softWorld();
    for (int i = 0; i < soft.BlobCount(); ++i)
        for (const engine::Vec2& p : soft.Outline(soft.BlobAt(i))) e.points += outside(b2Vec2(p.x, p.y));
    for (const b2Body* b = world.box2d().GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->IsEnabled()) e.bodies += outside(b->GetPosition());
    return e;
}

struct Game {
    explicit Game(bool autoplay, std::optional<engine::InputScript> script = {}) {
        GameSetup setup;
        setup.dataDir = dir / "data";
        setup.level = kLevel;
        setup.autoplay = autoplay;
        setup.script = std::move(script);
        harness = std::make_unique<GameHarness>(std::move(setup));
        started = harness->Start();
        if (started) steps = &harness->scene().AddService(std::make_unique<StepCounter>());
    }
    engine::log::Capture quiet;
    TempDir dir;
    std::unique_ptr<GameHarness> harness;
    StepCounter* steps = nullptr;
    bool started = false;
};

// The stalled frame: how many steps it ran and how far simulated time went.
void ExpectClampedStall(Game& g) {
    const int before = g.steps->steps;
    const float time = engine::Time::FixedTime();
    g.harness->Frame(10.0f);
    const int steps = g.steps->steps - before;
    const float clamp = engine::Time::MaximumDeltaTime();
    const int most = static_cast<int>(std::floor(clamp / engine::Time::FixedDeltaTime())) + 1;
    EXPECT_GE(steps, most - 1);
    EXPECT_LE(steps, most) << "a 10 s frame ran " << steps << " physics steps";
    EXPECT_LE(engine::Time::FixedTime() - time, clamp + engine::Time::FixedDeltaTime());
    EXPECT_LE(engine::Time::DeltaTime(), clamp);
}

TEST(Stall, ATenSecondFrameDuringAutoplaySimulatesOnlyTheClampAndLosesNothing) {
    Game g(true);
    ASSERT_TRUE(g.started) << g.harness->error();
    for (int i = 0; i < 240; ++i) g.harness->Frame(kFrame);
    ASSERT_EQ(CountEscapes(*g.harness).total(), 0) << "escapes before the stall";
    for (int stall = 0; stall < 3; ++stall) {
        SCOPED_TRACE("stall " + std::to_string(stall));
        ExpectClampedStall(g);
        for (int i = 0; i < 90; ++i) g.harness->Frame(kFrame);
        const Escapes e = CountEscapes(*g.harness);
        EXPECT_EQ(e.points, 0);
        EXPECT_EQ(e.bodies, 0);
    }
}

// The finger held on the board, then 170 degrees further round when the frame after a 10 s stall
// polls it, then whirled round as fast as a finger goes: the board turns at its limit through it all.
engine::InputScript Whirl() {
    engine::InputScript s;
    auto at = [](double degrees) {
        const double a = degrees * 3.14159265358979 / 180.0;
        return std::pair{engine::ScriptCoordinate{static_cast<float>(50 + 32 * std::cos(a)), true},
                         engine::ScriptCoordinate{static_cast<float>(50 + 18 * std::sin(a)), true}};
    };
    double angle = -90;
    auto [x0, y0] = at(angle);
    s.Add(40, engine::PointerAction::Press, x0, y0);
    int frame = 41;
    for (; frame <= 120; ++frame) {
        auto [x, y] = at(angle += 2);
        s.Add(frame, engine::PointerAction::Move, x, y);
    }
    // Frame 121 is the stalled one; the jump is seen at its start.
    auto [xj, yj] = at(angle += 170);
    s.Add(121, engine::PointerAction::Move, xj, yj);
    for (frame = 122; frame <= 240; ++frame) {
        auto [x, y] = at(angle += 35);
        s.Add(frame, engine::PointerAction::Move, x, y);
    }
    auto [xr, yr] = at(angle);
    s.Add(241, engine::PointerAction::Release, xr, yr);
    return s;
}

TEST(Stall, AFingerThatJumpedDuringTheStallThrowsNothingThroughTheWalls) {
    Game g(false, Whirl());
    ASSERT_TRUE(g.started) << g.harness->error();
    for (int frame = 1; frame < 121; ++frame) g.harness->Frame(kFrame);
    ASSERT_EQ(CountEscapes(*g.harness).total(), 0) << "escapes before the stall";
    ExpectClampedStall(g);
    for (int frame = 122; frame <= 400; ++frame) {
        g.harness->Frame(kFrame);
        if (frame % 20 == 0) {
            const Escapes e = CountEscapes(*g.harness);
            ASSERT_EQ(e.total(), 0) << "frame " << frame << ": " << e.points << " ring points and "
                                    << e.bodies << " bodies outside the board";
        }
    }
}

}  // namespace
}  // namespace reliability
