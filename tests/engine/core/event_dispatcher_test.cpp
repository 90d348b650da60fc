/*
 * Checks that an event copes with handlers that change its list during an invocation, and that
 * work posted from another thread waits for Drain and then runs on the draining thread in order.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/dispatcher.h"
#include "engine/core/event.h"

namespace engine {
namespace {

TEST(EventTest, HandlersAddedOrRemovedDuringAnInvocationTakeEffectSafely) {
    Event<int> event;
    std::vector<int> calls;
    // Declared ahead because the first handler captures it by reference and reads the id only when
    // invoked.
    SubscriptionId second = 0;
    SubscriptionId first = event.Add([&](int v) {
        calls.push_back(v);
        event.Remove(second);                                 // not called any more this time
        event.Add([&](int w) { calls.push_back(100 + w); });  // called from the next time on
    });
    second = event.Add([&](int v) { calls.push_back(-v); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    event.Remove(first);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 102}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(DispatcherTest, WorkPostedFromOtherThreadsRunsOnTheDrainingThreadInOrder) {
    // The queue is static; emptying it first keeps leftovers out of the count of 100.
    MainThreadDispatcher::Drain();
    std::vector<int> order;
    std::thread::id drainer = std::this_thread::get_id();
    bool allOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            MainThreadDispatcher::Post([&, i] {
                order.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == drainer;
            });
    });
    // Joining first means all 100 items are queued before the drain, and order needs no lock as
    // only the drain touches it.
    worker.join();
    EXPECT_EQ(MainThreadDispatcher::Drain(), 100u);
    EXPECT_TRUE(allOnMain);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

}  // namespace
}  // namespace engine
