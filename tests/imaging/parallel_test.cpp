#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "imaging/parallel.h"

namespace vistrel::imaging {
namespace {

// Every job runs once, with helper threads kept from call to call; a throwing job fails the call and leaves the next
// call working; calls from a job and from two threads at once do not wait for each other.
TEST(RunParallel, EveryJobOnceAndCallsInsideOrBesideOthersFinish) {
    for (const int count : {0, 1, 2, 7, 1000}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        EXPECT_TRUE(RunParallel(count, [&](int i) { ++runs[static_cast<std::size_t>(i)]; })) << count;
        for (const auto& r : runs) ASSERT_EQ(r.load(), 1) << count;
    }

    EXPECT_FALSE(RunParallel(50, [](int i) {
        if (i == 3) throw std::runtime_error("job");
    }));
    std::atomic<int> after{0};
    EXPECT_TRUE(RunParallel(50, [&](int) { ++after; }));
    EXPECT_EQ(after.load(), 50);

    std::atomic<int> inner{0};
    EXPECT_TRUE(RunParallel(4, [&](int) { EXPECT_TRUE(RunParallel(10, [&](int) { ++inner; })); }));
    EXPECT_EQ(inner.load(), 40);

    std::atomic<int> total{0};
    const auto many = [&] {
        for (int k = 0; k < 200; ++k) EXPECT_TRUE(RunParallel(8, [&](int) { ++total; }));
    };
    std::thread other(many);
    many();
    other.join();
    EXPECT_EQ(total.load(), 2 * 200 * 8);
}

}  // namespace
}  // namespace vistrel::imaging
