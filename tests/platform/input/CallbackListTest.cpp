/*
 * Checks that a CallbackList works through the entries present when a raise begins, and that
 * entries are removed by key, the newest first.
 */
#include "platform/input/CallbackList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CallbackListTest, ARaiseCallsTheListAsItStoodWhenItBegan) {
    CallbackList<> list;
    std::string calls;
    int owner = 0;
    list.Add({&owner, 1}, [&] {
        calls += "a";
        list.Remove({&owner, 2});           // still runs in this raise
        list.Add({&owner, 3}, [&] { calls += "c"; }); // first runs in the next
    });
    list.Add({&owner, 2}, [&] { calls += "b"; });
    list.Raise();
    EXPECT_EQ(calls, "ab");
    calls.clear();
    // The first callback runs again and adds another "c", which once more waits for a later raise,
    // so "c" is heard once.
    list.Raise();
    EXPECT_EQ(calls, "ac");
}

TEST(CallbackListTest, RemovingTakesTheLastAdditionOfThatKeyOnly) {
    CallbackList<int> list;
    int sum = 0;
    int a = 0;
    int b = 0;
    list.Add({&a}, [&](int v) { sum += v; });
    list.Add({&b}, [&](int v) { sum += 10 * v; });
    list.Add({&a}, [&](int v) { sum += 100 * v; });
    list.Remove({&a});
    list.Remove({&sum}); // never added: nothing happens
    list.Raise(1);
    // 1 + 10 = 11. Removing the first addition of that key instead would give 10 + 100 = 110.
    EXPECT_EQ(sum, 11);
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_TRUE(list.Contains({&b}));
    list.Clear();
    list.Raise(1);
    EXPECT_EQ(sum, 11);
}

} // namespace
