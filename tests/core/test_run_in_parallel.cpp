// The import's chips are done on several threads (RunInParallel): every
// index is done exactly once whatever the count, and a failure in one comes
// back to the caller instead of ending the program.

#include <atomic>
#include <stdexcept>
#include <vector>

#include "core/files/run_in_parallel.h"

namespace pinforge {
namespace test_run_in_parallel {

TEST(RunInParallel, DoesEachIndexOnce) {
    for (const std::size_t count : {0, 1, 7, 1000}) {
        std::vector<std::atomic<int>> done(count);
        RunInParallel(count, [&](std::size_t i) { ++done[i]; });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(done[i].load(), 1) << "index " << i << " of " << count;
    }
}

TEST(RunInParallel, AFailureIsThrownToTheCaller) {
    EXPECT_THROW(RunInParallel(100,
                               [](std::size_t i) {
                                   if (i == 42) throw std::runtime_error("42");
                               }),
                 std::runtime_error);
}

}  // namespace test_run_in_parallel
}  // namespace pinforge
