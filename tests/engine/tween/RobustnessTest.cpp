// Arbitrary use must never corrupt the pools: a seeded storm of creations, sequences, kills,
// completions, re-uses and callbacks that themselves kill and create, checked against a model of
// which handles should still be alive. Run under the sanitizers it also proves that no callback
// or value write touches freed storage.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/platform/Log.h"

namespace engine::tween::testing {
namespace {

// What the storm knows of each handle it made. Dead: it was killed, and must read dead for ever,
// whatever the pools hand out after it. Alive: a top-level tween that never kills itself (auto-kill
// off) and that nothing has killed, which must read alive. Unknown: whatever time may have decided
// (a completion, a target-wide kill that may have matched).
enum class Fate { Alive, Dead, Unknown };

struct Tracked {
    Tween handle;
    Fate fate = Fate::Unknown;
    std::vector<const float*> targets;  // what a Kill(target) may match, its own and its tweens'
    std::vector<Tween> nested;          // a sequence's tweens: they die with it
};

TEST_F(TweenTest, ASeededStormOfOperationsKeepsEveryHandleHonest) {
    log::Capture quiet;  // misuse warnings are expected here
    std::mt19937 rng(12345);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<float> values(64, 0.0f);
    std::vector<Tracked> handles;
    std::vector<Tween> dead;  // every handle known killed, also once trimmed from `handles`
    int callbacksRun = 0;

    auto markDead = [&](std::size_t i) {
        Tracked& t = handles[i];
        t.fate = Fate::Dead;
        dead.push_back(t.handle);
        for (const Tween& n : t.nested) dead.push_back(n);
    };
    auto make = [&]() -> Tracked {
        float* v = &values[static_cast<std::size_t>(pick(64))];
        Tracked made{tweens.To(v, static_cast<float>(pick(10)), 0.05f * static_cast<float>(pick(8))),
                     Fate::Unknown,
                     {v},
                     {}};
        Tween& t = made.handle;
        switch (pick(6)) {
            case 0:
                t.SetLoops(pick(4) - 1, static_cast<LoopType>(pick(3)));
                break;
            case 1:
                t.SetDelay(0.05f * static_cast<float>(pick(4)));
                break;
            case 2:
                t.SetAutoKill(false);
                made.fate = Fate::Alive;
                break;
            case 3:
                t.SetEase(static_cast<Ease>(1 + pick(31)));
                break;
            case 4:
                t.SetSpeedBased().SetRelative();
                break;
            default: {
                float* target = &values[static_cast<std::size_t>(pick(4))];
                t.SetTarget(target);
                made.targets.push_back(target);
                break;
            }
        }
        if (pick(3) == 0) {
            t.OnComplete([&] {
                ++callbacksRun;
                if (!handles.empty()) {
                    const auto victim = static_cast<std::size_t>(pick(static_cast<int>(handles.size())));
                    Tween copy = handles[victim].handle;
                    copy.Kill();
                    markDead(victim);
                }
                if (pick(2) == 0) handles.push_back({tweens.To(&values[0], 1.0f, 0.1f), Fate::Unknown, {&values[0]}, {}});
            });
        }
        return made;
    };

    int checked = 0;
    std::string firstLie;
    auto check = [&](int round) {
        for (const Tracked& t : handles) {
            if (t.fate == Fate::Unknown) continue;
            ++checked;
            if (t.handle.IsActive() != (t.fate == Fate::Alive) && firstLie.empty())
                firstLie = "round " + std::to_string(round) + ": a handle known " +
                           (t.fate == Fate::Alive ? "alive reads dead" : "dead reads alive");
        }
        for (const Tween& t : dead) {
            ++checked;
            if (t.IsActive() && firstLie.empty())
                firstLie = "round " + std::to_string(round) + ": a killed handle reads alive";
        }
    };

    for (int round = 0; round < 3000; ++round) {
        switch (pick(10)) {
            case 0:
            case 1:
            case 2:
                handles.push_back(make());
                break;
            case 3: {
                Sequence s = tweens.NewSequence();
                Tracked sequence{s, Fate::Unknown, {}, {}};
                for (int k = pick(4); k > 0; --k) {
                    switch (pick(4)) {
                        case 0:
                        case 1: {
                            Tracked inner = make();
                            if (pick(2) == 0)
                                s.Append(inner.handle);
                            else
                                s.Join(inner.handle);
                            sequence.targets.insert(sequence.targets.end(), inner.targets.begin(), inner.targets.end());
                            sequence.nested.push_back(inner.handle);
                            break;
                        }
                        case 2:
                            s.AppendInterval(0.05f);
                            break;
                        default:
                            s.AppendCallback([&] { ++callbacksRun; });
                            break;
                    }
                }
                if (pick(2) == 0) s.SetLoops(pick(3) + 1, static_cast<LoopType>(pick(2)));
                handles.push_back(std::move(sequence));
                break;
            }
            case 4:
                if (!handles.empty()) {
                    // By index and through a copy: the callbacks of a completing kill may add handles.
                    const auto i = static_cast<std::size_t>(pick(static_cast<int>(handles.size())));
                    Tween t = handles[i].handle;
                    t.Kill(pick(2) == 0);
                    markDead(i);
                }
                break;
            case 5:
                if (!handles.empty()) {
                    const auto i = static_cast<std::size_t>(pick(static_cast<int>(handles.size())));
                    Tween t = handles[i].handle;
                    switch (pick(5)) {
                        case 0:
                            t.Complete();
                            break;
                        case 1:
                            t.Goto(0.05f * static_cast<float>(pick(10)), pick(2) == 0);
                            break;
                        case 2:
                            t.Restart();
                            break;
                        case 3:
                            t.Play().ChangeValues(0.0f, 1.0f, 0.1f);
                            break;
                        default:
                            t.Rewind();
                            break;
                    }
                }
                break;
            case 6: {
                const float* target = &values[static_cast<std::size_t>(pick(4))];
                tweens.Kill(target, pick(2) == 0);
                for (Tracked& t : handles)
                    if (t.fate == Fate::Alive && std::find(t.targets.begin(), t.targets.end(), target) != t.targets.end())
                        t.fate = Fate::Unknown;
                break;
            }
            default:
                Step(0.02f * static_cast<float>(pick(5)));
                break;
        }
        check(round);
        if (handles.size() > 200) handles.erase(handles.begin(), handles.begin() + 100);
    }
    EXPECT_EQ(firstLie, "") << "of " << checked << " checks";
    // What is left can all be stopped, and then nothing reads as alive.
    Step(0.05f);
    tweens.KillAll();
    Step(0.05f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    for (const Tracked& t : handles) EXPECT_FALSE(t.handle.IsActive());
    EXPECT_GT(callbacksRun, 0);
    // The model had something to say: handles it knew alive and dead, checked round after round.
    EXPECT_GT(std::count_if(handles.begin(), handles.end(), [](const Tracked& t) { return t.fate == Fate::Alive; }), 0);
    EXPECT_GT(dead.size(), 100u);
}

}  // namespace
}  // namespace engine::tween::testing
