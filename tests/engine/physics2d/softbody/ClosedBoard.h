#pragma once
// The closed board the soft-body solver is held to: an 8 x 12 box (inner faces at |x| <= 4,
// |y| <= 6) of 0.5-thick walls on one kinematic body, jellies of radius 0.6 and mass 0.7 stacked
// in rows from the floor, gravity (0, -9.81), 0.02 s physics steps. Shared by the tests and the
// benchmark.
#include <algorithm>
#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics2d/softbody/SoftWorld.h"

namespace engine::soft::bench {

inline constexpr float kStep = 0.02f;
inline constexpr float kHalfWidth = 4.0f;
inline constexpr float kHalfHeight = 6.0f;
inline constexpr float kWall = 0.5f;
inline constexpr float kJellyRadius = 0.6f;
inline constexpr float kJellyMass = 0.7f;
inline constexpr float kTurnRate = 720.0f * kDeg2Rad;  // rad/s
// The board never turns more than this per step however far its target jumps.
inline constexpr float kMaxTurnPerStep = 14.4f * kDeg2Rad;

enum class Drive {
    Still,
    Spin,     // +720 deg/s from standing
    Reverse,  // +-720 deg/s, switching direction every 0.5 s
};

class ClosedBoard {
public:
    enum class Walls {
        Boxes,  // four 0.5-thick boxes
        Chain,  // one chain loop on the inner faces, wound so that it faces inward
    };

    explicit ClosedBoard(int jellies, int points = 16, bool withBomb = false, Walls walls = Walls::Boxes) {
        b2BodyDef bd;
        bd.type = b2_kinematicBody;
        board = world.CreateBody(&bd);
        if (walls == Walls::Boxes) {
            const float hw = kHalfWidth + kWall;
            const float hh = kHalfHeight + kWall;
            AddWall(0.5f * kWall, hh, b2Vec2(-kHalfWidth - 0.5f * kWall, 0.0f));
            AddWall(0.5f * kWall, hh, b2Vec2(kHalfWidth + 0.5f * kWall, 0.0f));
            AddWall(hw, 0.5f * kWall, b2Vec2(0.0f, -kHalfHeight - 0.5f * kWall));
            AddWall(hw, 0.5f * kWall, b2Vec2(0.0f, kHalfHeight + 0.5f * kWall));
        } else {
            const b2Vec2 corners[] = {{-kHalfWidth, kHalfHeight},
                                      {kHalfWidth, kHalfHeight},
                                      {kHalfWidth, -kHalfHeight},
                                      {-kHalfWidth, -kHalfHeight}};
            b2ChainShape chain;
            chain.CreateLoop(corners, 4);
            b2FixtureDef fd;
            fd.shape = &chain;
            fd.friction = 0.4f;
            board->CreateFixture(&fd);
        }

        soft.Reserve(jellies);
        const int columns = 6;
        const float spacing = 1.3f;
        for (int i = 0; i < jellies; ++i) {
            BlobDef def;
            def.radius = kJellyRadius;
            def.mass = kJellyMass;
            def.points = points;
            def.softness = float(i % 3) * 0.5f;
            def.center = {-kHalfWidth + 0.75f + spacing * float(i % columns),
                          -kHalfHeight + 0.7f + spacing * float(i / columns)};
            def.userData = uint64_t(i);
            blobs.push_back(soft.CreateBlob(def));
        }
        if (withBomb) {
            b2BodyDef bombDef;
            bombDef.type = b2_dynamicBody;
            bombDef.position = b2Vec2(0.3f, kHalfHeight - 1.0f);
            bomb = world.CreateBody(&bombDef);
            b2CircleShape circle;
            circle.m_radius = 0.45f;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1.5f;
            fd.friction = 0.4f;
            bomb->CreateFixture(&fd);
        }
    }

    // One physics step: the board is turned toward its target, then everything steps.
    void Step(Drive drive) {
        const float t = float(driveSteps) * kStep;
        float rate = 0.0f;
        if (drive == Drive::Spin) rate = kTurnRate;
        if (drive == Drive::Reverse) rate = (int(t / 0.5f) % 2 == 0) ? kTurnRate : -kTurnRate;
        if (drive != Drive::Still) ++driveSteps;
        target += rate * kStep;
        const float gap = std::remainder(target - board->GetAngle(), 2.0f * kPi);
        board->SetAngularVelocity(std::clamp(gap, -kMaxTurnPerStep, kMaxTurnPerStep) / kStep);
        soft.Step(kStep);
    }

    // How far p lies past the board's inner faces, in the board's frame (0 inside).
    float Escape(Vec2 p) const {
        const b2Vec2 local = board->GetLocalPoint(b2Vec2(p.x, p.y));
        return std::max({0.0f, std::abs(local.x) - kHalfWidth, std::abs(local.y) - kHalfHeight});
    }

    b2World world{b2Vec2(0.0f, -9.81f)};
    b2Body* board = nullptr;
    b2Body* bomb = nullptr;
    SoftWorld soft{world};
    std::vector<BlobId> blobs;
    int driveSteps = 0;
    float target = 0.0f;

private:
    void AddWall(float hx, float hy, b2Vec2 centre) {
        b2PolygonShape box;
        box.SetAsBox(hx, hy, centre, 0.0f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = 0.4f;
        board->CreateFixture(&fd);
    }
};

}  // namespace engine::soft::bench
