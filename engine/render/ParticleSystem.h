#pragma once
// ParticleSystem: emits, moves and ages particles; a ParticleSystemRenderer on the same object
// draws them. A system plays for `duration` seconds (again and again when looping), emitting at
// `rateOverTime` per second plus its bursts; every particle lives out its lifetime even after the
// system stops emitting. Particles sit in a pool of maxParticles made when the system wakes, so
// playing allocates nothing per frame. Time is the scaled game time (unscaled on request), stepped
// in LateUpdate; Simulate steps it by hand (tests, previews).
//
// Shapes, in the system's local frame: Circle emits outward in the x-y plane (the 2D game's
// plane), Cone along +z widening by `angle`, Sphere in every direction. With World simulation the
// particles stay where they were emitted when the system moves; with Local they move with it.
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ParticleTypes.h"

namespace engine {

class ParticleSystem final : public Component {
    JELLY_COMPONENT(ParticleSystem)
public:
    ParticleSystem();
    // A copy has the same settings, no particles and its own random sequence.
    ParticleSystem(const ParticleSystem& o);

    void Reflect(FieldVisitor& v) override;

    // Starts playing from the beginning of a cycle (nothing while already emitting). With children,
    // every system in the object's tree plays too.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless asked to clear.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every live particle (the system keeps playing if it was).
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances the system by `dt` seconds as one step.
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Playing, or still showing particles.
    bool IsAlive() const { return playing_ || count_ > 0; }
    int particleCount() const { return count_; }
    std::span<const Particle> particles() const { return {pool_.data(), static_cast<std::size_t>(count_)}; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    void SetRandomSeed(std::uint64_t seed) { random_.SetSeed(seed); }

    // Main settings.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    MinMax startDelay{0};
    MinMax startLifetime{5};
    MinMax startSpeed{5};
    MinMax startSize{1};
    MinMax startRotation{0};                                         // degrees
    Color startColorA = Color::kWhite, startColorB = Color::kWhite;  // each particle between the two
    float gravityModifier = 0;  // times 9.81 units/s² downward in world space
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    // Emission.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float radiusThickness = 1;    // 1 emits from the whole area, 0 from the edge only
    float angle = 25;             // cone half angle, degrees
    float arc = 360;              // degrees of the circle or cone base used
    Vec3 shapeRotation{0, 0, 0};  // Euler degrees turning the shape within the system
    // Over lifetime.
    bool sizeOverLifetimeEnabled = false;
    ParticleCurve sizeOverLifetime;  // times the start size
    bool colorOverLifetimeEnabled = false;
    ParticleGradient colorOverLifetime;  // times the start colour
    MinMax rotationOverLifetime{0};      // degrees per second
    float drag = 0;                      // share of speed lost per second

    void SetStartColor(Color c) { startColorA = startColorB = c; }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void PlaySelf();
    void EnsurePool();
    void Spawn(int count);
    void Age(float dt);
    void EmitFor(float from, float to);

    std::vector<Particle> pool_;
    int count_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;               // into the current cycle
    float delayLeft_ = 0;          // before emission starts
    float rateCarry_ = 0;          // fraction of a particle owed by the rate
    std::vector<int> burstFired_;  // cycles fired per burst in this loop
    Random random_;
};

}  // namespace engine
