/*
 * Checks how an Event calls its subscribers: in order of subscription, without those whose owner
 * is gone, and with a steady result when a callback changes the list during a raise.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace engine::testing {
namespace {

TEST(Event, RaisesEverySubscriberInOrder) {
    Event<int> e;
    std::vector<int> seen;
    e.Subscribe([&](int v) { seen.push_back(v); });
    e.Subscribe([&](int v) { seen.push_back(v * 10); });
    e(3);
    EXPECT_EQ(seen, (std::vector<int>{3, 30}));
}

TEST_F(SceneTest, OwnerBoundSubscriptionsAreDroppedWithTheirOwner) {
    Event<> e;
    int calls = 0;
    GameObject& owner = scene.CreateGameObject("owner");
    Recorder& rec = owner.AddComponent<Recorder>();
    e.Subscribe(rec, [&] { ++calls; });
    e();
    // Destroy only takes effect at the end of a frame, hence the Step before the second raise.
    scene.Destroy(owner);
    Step();
    e();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, ChangesWhileRaisingAreSafe) {
    Event<> e;
    std::vector<std::string> order;
    // Declared ahead of the first callback, which captures it by reference: the real id is known
    // only after the second Subscribe.
    SubscriptionId second = 0;
    e.Subscribe([&] {
        order.push_back("first");
        e.Unsubscribe(second);                           // removed before its turn: not called
        e.Subscribe([&] { order.push_back("added"); });  // first runs on the next raise
    });
    second = e.Subscribe([&] { order.push_back("second"); });
    e();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    order.clear();
    // The first callback subscribes yet another "added" here, but that one waits too, so the order
    // shows just one.
    e();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, ACopyStartsWithoutSubscribers) {
    Event<> e;
    e.Subscribe([] {});
    Event<> copy = e;
    EXPECT_EQ(copy.Count(), 0u);
}

}  // namespace
}  // namespace engine::testing
