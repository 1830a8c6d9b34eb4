#include "core/builder/run_in_parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace pinforge {

namespace {

// Several hundred pieces of a few milliseconds each. The machines this runs
// on are shared, so a few cores, not all.
constexpr unsigned kMaxThreads = 8;

}  // namespace

void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::atomic<bool> failed{false};
    const auto run = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                // The first failure is kept; the rest of the work is given up.
                if (!failed.exchange(true)) failure = std::current_exception();
                next = count;
            }
        }
    };
    const unsigned available = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threadCount = std::min<std::size_t>({kMaxThreads, available, count});
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t < threadCount; ++t) threads.emplace_back(run);
    run();
    for (auto& thread : threads) thread.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace pinforge
