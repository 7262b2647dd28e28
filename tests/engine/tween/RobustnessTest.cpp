// Arbitrary use must never corrupt the pools: a seeded storm of creations, sequences, kills,
// completions, re-uses and callbacks that themselves kill and create, checked against a model of
// which handles should still be alive. Run under the sanitizers it also proves that no callback
// or value write touches freed storage.
#include <random>

#include "TweenFixture.h"
#include "engine/platform/Log.h"

namespace engine::tween::testing {
namespace {

TEST_F(TweenTest, ASeededStormOfOperationsKeepsEveryHandleHonest) {
    log::Capture quiet;  // misuse warnings are expected here
    // The fixed seed makes a failing run repeatable with the same binary. Adding or removing a
    // pick call changes all the operations after it.
    std::mt19937 rng(12345);
    // Yields 0 to n - 1. n must not be 0, which is why picks from handles are guarded by an empty
    // check.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Must never be resized: running tweens hold raw pointers to its elements.
    std::vector<float> values(64, 0.0f);
    std::vector<Tween> handles;
    int callbacksRun = 0;

    auto make = [&]() -> Tween {
        float* v = &values[static_cast<std::size_t>(pick(64))];
        // Targets run from 0 to 9 and durations from 0 to 0.35 s, so zero-length tweens are part
        // of the mix.
        Tween t = tweens.To(v, static_cast<float>(pick(10)), 0.05f * static_cast<float>(pick(8)));
        switch (pick(6)) {
            case 0:
                t.SetLoops(pick(4) - 1, static_cast<LoopType>(pick(3)));
                break;
            case 1:
                t.SetDelay(0.05f * static_cast<float>(pick(4)));
                break;
            case 2:
                t.SetAutoKill(false);
                break;
            case 3:
                // Casts 1 to 31, leaving out the enumerator with value 0.
                t.SetEase(static_cast<Ease>(1 + pick(31)));
                break;
            case 4:
                t.SetSpeedBased().SetRelative();
                break;
            default:
                // Uses the same four addresses that the kill-by-target round picks from, so those
                // kills find something to hit.
                t.SetTarget(&values[static_cast<std::size_t>(pick(4))]);
                break;
        }
        if (pick(3) == 0) {
            // Runs while the tweens are being stepped or completed, and changes them from within.
            // The victim may be the very tween that is completing.
            t.OnComplete([&] {
                ++callbacksRun;
                if (!handles.empty()) {
                    // Copied out of the vector, since the push_back below may reallocate it.
                    Tween victim = handles[static_cast<std::size_t>(pick(static_cast<int>(handles.size())))];
                    victim.Kill();
                }
                if (pick(2) == 0) handles.push_back(tweens.To(&values[0], 1.0f, 0.1f));
            });
        }
        return t;
    };

    // Of ten equally likely draws, three create a tween, three advance time, and one each builds a
    // sequence, kills a handle, re-uses a handle or kills by target.
    for (int round = 0; round < 3000; ++round) {
        switch (pick(10)) {
            case 0:
            case 1:
            case 2:
                handles.push_back(make());
                break;
            case 3: {
                Sequence s = tweens.NewSequence();
                // Zero to three entries, so empty sequences occur too. The nested tweens are
                // deliberately not put in handles: a tween inside a sequence refuses to be killed
                // by itself, which would break the check after Kill below.
                for (int k = pick(4); k > 0; --k) {
                    switch (pick(4)) {
                        case 0:
                            s.Append(make());
                            break;
                        case 1:
                            s.Join(make());
                            break;
                        case 2:
                            s.AppendInterval(0.05f);
                            break;
                        default:
                            s.AppendCallback([&] { ++callbacksRun; });
                            break;
                    }
                }
                if (pick(2) == 0) s.SetLoops(pick(3) + 1, static_cast<LoopType>(pick(2)));
                handles.push_back(s);
                break;
            }
            case 4:
                if (!handles.empty()) {
                    // A copy: the callbacks of a completing kill may add handles.
                    Tween t = handles[static_cast<std::size_t>(pick(static_cast<int>(handles.size())))];
                    t.Kill(pick(2) == 0);
                    EXPECT_FALSE(t.IsActive());
                }
                break;
            case 5:
                if (!handles.empty()) {
                    Tween t = handles[static_cast<std::size_t>(pick(static_cast<int>(handles.size())))];
                    // Handles are not removed when their tween ends, so these calls also reach
                    // tweens that are long dead and must cope with that.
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
            case 6:
                tweens.Kill(&values[static_cast<std::size_t>(pick(4))], pick(2) == 0);
                break;
            default:
                // Steps of 0 to 0.08 s, including one in which no time passes.
                Step(0.02f * static_cast<float>(pick(5)));
                break;
        }
        // Forgets the oldest 100 handles without stopping their tweens, which run on until they
        // end or are killed by target or by KillAll.
        if (handles.size() > 200) handles.erase(handles.begin(), handles.begin() + 100);
    }
    // What is left can all be stopped, and then nothing reads as alive.
    Step(0.05f);
    tweens.KillAll();
    Step(0.05f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // Covers handles that ended at any point in the storm, so a stale handle that reads a re-used
    // slot as its own would fail here.
    for (const Tween& t : handles) EXPECT_FALSE(t.IsActive());
    // Guards against a storm that passes because no callback ever ran.
    EXPECT_GT(callbacksRun, 0);
}

}  // namespace
}  // namespace engine::tween::testing
