/*
 * Steps a fixed pool of particles: each step first ages and moves the live ones, then emits new
 * ones for the stretch of time just covered. LateUpdate feeds frame time to Simulate, which runs
 * Age, uses up the start delay, splits the step at cycle ends and hands each piece to EmitFor;
 * EmitFor turns rate and bursts into counts for Spawn. Live particles occupy the first count_
 * slots of pool_, and everything here relies on that. EnsurePool must run before anything indexes
 * pool_ or burstFired_, since the settings behind their sizes can change at any time.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

ParticleSystem::ParticleSystem() : random_(Random::Default().Fork()) {}

// The pool, the live count and the playback state are left out on purpose, so they take their
// defaults and the copy starts stopped and empty. A new setting has to be added to this list as
// well as to Reflect, or copies silently lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      duration(o.duration),
      looping(o.looping),
      playOnAwake(o.playOnAwake),
      startDelay(o.startDelay),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startRotation(o.startRotation),
      startColorA(o.startColorA),
      startColorB(o.startColorB),
      gravityModifier(o.gravityModifier),
      simulationSpace(o.simulationSpace),
      maxParticles(o.maxParticles),
      simulationSpeed(o.simulationSpeed),
      useUnscaledTime(o.useUnscaledTime),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      shape(o.shape),
      radius(o.radius),
      radiusThickness(o.radiusThickness),
      angle(o.angle),
      arc(o.arc),
      shapeRotation(o.shapeRotation),
      sizeOverLifetimeEnabled(o.sizeOverLifetimeEnabled),
      sizeOverLifetime(o.sizeOverLifetime),
      colorOverLifetimeEnabled(o.colorOverLifetimeEnabled),
      colorOverLifetime(o.colorOverLifetime),
      rotationOverLifetime(o.rotationOverLifetime),
      drag(o.drag),
      random_(Random::Default().Fork()) {}

namespace {
// The pool is allocated whole on wake: a file may ask for this many particles at most.
constexpr int kMaxParticlesFromFile = 100000;
}  // namespace

void ParticleSystem::Reflect(FieldVisitor& v) {
    // No range is given here, so Simulate applies its own lower limit to the duration.
    Field(v, "_duration", duration);
    Field(v, "_looping", looping);
    Field(v, "_playOnAwake", playOnAwake);
    Field(v, "_startDelay", startDelay);
    Field(v, "_startLifetime", startLifetime);
    Field(v, "_startSpeed", startSpeed);
    Field(v, "_startSize", startSize);
    Field(v, "_startRotation", startRotation);
    Field(v, "_startColorA", startColorA);
    Field(v, "_startColorB", startColorB);
    Field(v, "_gravityModifier", gravityModifier);
    Field(v, "_simulationSpace", simulationSpace);
    Field(v, "_maxParticles", maxParticles, Range{0, kMaxParticlesFromFile});
    Field(v, "_simulationSpeed", simulationSpeed, Range{0, 100});
    Field(v, "_useUnscaledTime", useUnscaledTime);
    Field(v, "_rateOverTime", rateOverTime, Range{0, 100000});
    Field(v, "_bursts", bursts);
    Field(v, "_shape", shape);
    Field(v, "_radius", radius);
    Field(v, "_radiusThickness", radiusThickness);
    Field(v, "_angle", angle);
    Field(v, "_arc", arc);
    Field(v, "_shapeRotation", shapeRotation);
    Field(v, "_sizeOverLifetimeEnabled", sizeOverLifetimeEnabled);
    Field(v, "_sizeOverLifetime", sizeOverLifetime);
    Field(v, "_colorOverLifetimeEnabled", colorOverLifetimeEnabled);
    Field(v, "_colorOverLifetime", colorOverLifetime);
    Field(v, "_rotationOverLifetime", rotationOverLifetime);
    Field(v, "_drag", drag);
}

void ParticleSystem::Awake() {
    EnsurePool();
}

void ParticleSystem::OnEnable() {
    // Runs on every enable, not just the first: a stopped system starts again, while one still
    // playing carries on from where it was.
    if (playOnAwake && !playing_) PlaySelf();
}

void ParticleSystem::EnsurePool() {
    const std::size_t n = static_cast<std::size_t>(std::max(0, maxParticles));
    if (pool_.size() != n) {
        pool_.resize(n);
        // Shrinking the pool cuts off its end, which holds the newest particles.
        count_ = std::min(count_, static_cast<int>(n));
    }
    // A change in the number of bursts zeroes all the counters. Firings already past are not
    // repeated, because EmitFor counts those earlier than its interval without spawning them.
    if (burstFired_.size() != bursts.size()) burstFired_.assign(bursts.size(), 0);
}

// Leaves count_ alone, so particles from an earlier run live on beside the new ones.
void ParticleSystem::PlaySelf() {
    // A one-shot that has finished emitting starts again even while its last particles live.
    if (playing_ && emitting_) return;
    EnsurePool();
    playing_ = emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    delayLeft_ = startDelay.Sample(random_);
    std::fill(burstFired_.begin(), burstFired_.end(), 0);
}

void ParticleSystem::Play(bool withChildren) {
    PlaySelf();
    if (!withChildren) return;
    std::vector<ParticleSystem*> systems;
    gameObject().GetComponentsInChildren<ParticleSystem>(systems, false);
    for (ParticleSystem* s : systems)
        if (s != this) s->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    const auto stop = [behavior](ParticleSystem& s) {
        // Only emission ends here. Simulate calls Age before it looks at playing_, so the
        // remaining particles still move and die.
        s.playing_ = s.emitting_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.count_ = 0;
    };
    stop(*this);
    if (!withChildren) return;
    std::vector<ParticleSystem*> systems;
    gameObject().GetComponentsInChildren<ParticleSystem>(systems, true);
    for (ParticleSystem* s : systems)
        if (s != this) stop(*s);
}

void ParticleSystem::Clear(bool withChildren) {
    count_ = 0;
    if (!withChildren) return;
    std::vector<ParticleSystem*> systems;
    gameObject().GetComponentsInChildren<ParticleSystem>(systems, true);
    for (ParticleSystem* s : systems) s->count_ = 0;
}

void ParticleSystem::LateUpdate() {
    const float dt = useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Simulate(dt * simulationSpeed);
}

void ParticleSystem::Simulate(float dt) {
    // A zero step, from halted time or a zero simulationSpeed, freezes particles and emission
    // alike.
    if (dt <= 0) return;
    EnsurePool();
    // Ageing comes before emission, so particles born in this step are first shown at age 0 where
    // they were emitted.
    Age(dt);
    if (!playing_) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // With 0.1 s of delay left and a 0.25 s step, delayLeft_ becomes -0.15 and emission gets
        // the remaining 0.15 s.
        dt = -delayLeft_;  // what is left of the step after the delay
        delayLeft_ = 0;
    }
    // The floor keeps the loop below finite when the duration is zero or negative.
    const float cycle = std::max(duration, 1e-3f);
    float from = time_;
    float to = time_ + dt;
    // A long step can cross several cycle ends; each cycle emits its own share.
    while (emitting_ && to >= cycle) {
        // For a looping 1 s cycle at time 0.9 and a step of 0.3, this emits for 0.9 to 1.0, then
        // the call after the loop emits for 0 to 0.2.
        EmitFor(from, cycle);
        if (!looping) {
            emitting_ = false;
            time_ = cycle;
            break;
        }
        std::fill(burstFired_.begin(), burstFired_.end(), 0);
        to -= cycle;
        from = 0;
    }
    if (emitting_) {
        EmitFor(from, to);
        time_ = to;
    }
    // A finished one-shot system stops once its last particle is gone.
    if (!emitting_ && !looping && count_ == 0) playing_ = false;
}

void ParticleSystem::EmitFor(float from, float to) {
    if (to <= from) return;
    // The fraction is carried between steps so that low rates still emit: at 10 per second and
    // 0.016 s steps, 0.16 is added each time and the seventh step reaches 1.12, spawning one and
    // keeping 0.12.
    rateCarry_ += rateOverTime * (to - from);
    const int byRate = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(byRate);
    if (byRate > 0) Spawn(byRate);
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        // burstFired_[i] is also the index of the next firing: time 0.5 with interval 0.25 gives
        // 0.5, 0.75, 1.0 and so on. Zero or negative cycles repeat until the cycle ends, and the
        // minimum interval makes sure each pass moves forward in time.
        const ParticleBurst& b = bursts[i];
        // Cycles due in [from, to): a burst at time 0 fires in the first step.
        while ((b.cycles <= 0 || burstFired_[i] < b.cycles) &&
               b.time + static_cast<float>(burstFired_[i]) * std::max(b.interval, 1e-4f) < to) {
            const float at = b.time + static_cast<float>(burstFired_[i]) * std::max(b.interval, 1e-4f);
            ++burstFired_[i];
            if (at < from) continue;  // skipped while delayed or before a restart
            const int lo = std::min(b.minCount, b.maxCount), hi = std::max(b.minCount, b.maxCount);
            Spawn(lo == hi ? lo : random_.Range(lo, hi + 1));
        }
    }
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    Spawn(count);
}

void ParticleSystem::Spawn(int count) {
    const int room = static_cast<int>(pool_.size()) - count_;
    // What does not fit is dropped, not queued: with 990 of 1000 slots taken, a burst of 30 adds
    // 10.
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& t = transform();
    const bool world = simulationSpace == SimulationSpace::World;
    const Quat shapeTurn = (shapeRotation == Vec3{0, 0, 0}) ? kIdentity : Euler(shapeRotation);
    const float arcRad = std::clamp(arc, 0.0f, 360.0f) * kDeg2Rad;
    const float inner = 1.0f - std::clamp(radiusThickness, 0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        Vec3 pos{0, 0, 0}, dir{0, 0, 1};
        switch (shape) {
            case ParticleShape::Circle: {
                const float a = random_.Range(0.0f, arcRad);
                // The square root spreads particles evenly over the area instead of crowding the
                // centre. A thickness of 0.5 makes inner 0.5, so the draw runs from 0.25 to 1 and
                // r from half the radius to all of it.
                const float r = radius * std::sqrt(random_.Range(inner * inner, 1.0f));
                dir = Vec3{std::cos(a), std::sin(a), 0};
                pos = dir * r;
                break;
            }
            case ParticleShape::Cone: {
                const float a = random_.Range(0.0f, arcRad);
                const float f = std::sqrt(random_.Range(inner * inner, 1.0f));
                const Vec3 out{std::cos(a), std::sin(a), 0};
                pos = out * (radius * f);
                // Tilt grows with distance from the axis: with angle 25, a particle halfway out
                // leans 12.5 degrees and one at the rim the full 25.
                const float tilt = angle * kDeg2Rad * f;
                dir = out * std::sin(tilt) + Vec3{0, 0, std::cos(tilt)};
                break;
            }
            case ParticleShape::Sphere: {
                dir = random_.OnUnitSphere();
                // The cube root does for volume what the square root does for area in the flat
                // shapes.
                pos = dir * (radius * std::cbrt(random_.Range(inner * inner * inner, 1.0f)));
                break;
            }
        }
        pos = shapeTurn * pos;
        dir = shapeTurn * dir;
        Particle& p = pool_[count_++];
        const float speed = startSpeed.Sample(random_);
        if (world) {
            p.position = t.TransformPoint(pos);
            p.velocity = t.TransformDirection(dir) * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        p.age = 0;
        // Kept above zero because Age divides by the lifetime.
        p.lifetime = std::max(startLifetime.Sample(random_), 1e-4f);
        p.startSize = p.size = startSize.Sample(random_);
        p.rotation = startRotation.Sample(random_);
        p.angularVelocity = rotationOverLifetime.Sample(random_);
        p.startColor =
            startColorA == startColorB ? startColorA : Lerp(startColorA, startColorB, random_.Value());
        p.color = p.startColor;
    }
}

void ParticleSystem::Age(float dt) {
    if (count_ == 0) return;
    Vec3 gravity{0, -kGravity * gravityModifier, 0};
    // Velocities are in the system's own axes in Local space, so world-down is turned into those
    // axes to keep particles falling downward when the object is rotated.
    if (gravityModifier != 0 && simulationSpace == SimulationSpace::Local)
        gravity = transform().InverseTransformDirection(gravity);
    // Drag 0.5 over 0.1 s keeps 0.95 of the velocity. The clamp at 0 stops a long step with strong
    // drag from reversing the motion.
    const float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    int live = 0;
    // Compacting in place keeps the particles in emission order (oldest first) for drawing.
    for (int i = 0; i < count_; ++i) {
        Particle p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        const float life = p.age / p.lifetime;
        // Size and colour are worked out from the start values each step, so the curves never
        // compound.
        p.size = sizeOverLifetimeEnabled ? p.startSize * sizeOverLifetime.Evaluate(life) : p.startSize;
        p.color = colorOverLifetimeEnabled ? p.startColor * colorOverLifetime.Evaluate(life) : p.startColor;
        // live never exceeds i, so this write cannot overwrite a particle that is still to be
        // read.
        pool_[live++] = p;
    }
    count_ = live;
}

}  // namespace engine
