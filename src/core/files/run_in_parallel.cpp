#include "core/files/run_in_parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

#include "core/files/platform/processor_count.h"

namespace pinforge {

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
    const std::size_t threadCount = std::min<std::size_t>(platform::UsableProcessorCount(), count);
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t < threadCount; ++t) threads.emplace_back(run);
    run();
    for (auto& thread : threads) thread.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace pinforge
