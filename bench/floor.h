#pragma once
// Each benchmark reports its figure beside a floor measured in the same run:
// the floor is timed here, before the benchmark's own loop, as the median of
// several runs, and the benchmark reports the ratio of its own time to it.

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace pinforge::bench {

// Seconds of one call of `work`, the median of `runs` calls after one warm-up.
template <typename Work>
double MedianSeconds(Work&& work, int runs = 31) {
    work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[runs / 2];
}

// The floor of reading a text file: one std::getline scan to its end.
inline std::size_t GetlineScan(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::size_t lines = 0;
    while (std::getline(in, line)) ++lines;
    benchmark::DoNotOptimize(lines);
    return lines;
}

// Times the benchmark's loop by hand as well, so the ratio to the floor can
// be a counter of the same row.
class LoopClock {
public:
    LoopClock() : start_(std::chrono::steady_clock::now()) {}
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

// Sets "floor_us" and "x_floor": the time of one `unitsPerIteration`th of
// an iteration against the floor.
inline void ReportAgainstFloor(benchmark::State& state, double loopSeconds, double unitsPerIteration,
                               double floorSeconds) {
    const double perUnit = loopSeconds / static_cast<double>(state.iterations()) / unitsPerIteration;
    state.counters["unit_us"] = perUnit * 1e6;
    state.counters["floor_us"] = floorSeconds * 1e6;
    state.counters["x_floor"] = perUnit / floorSeconds;
}

}  // namespace pinforge::bench
