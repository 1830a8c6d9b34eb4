// Time to select each chip of the bundled database in turn, as the window
// does on every pick: reset, record lookup, decoding and the ADC tab.

#include <benchmark/benchmark.h>

#include "core/chip_selection.h"

namespace {

void BM_SelectEveryBundledChip(benchmark::State& state) {
    const pinforge::ChipList list = pinforge::LoadChipList(PINFORGE_BUNDLED_DATABASE);
    if (list.error || list.names.empty()) {
        state.SkipWithError("bundled chip database not readable");
        return;
    }
    pinforge::ChipProfile profile;
    pinforge::PortStore ports;
    for (auto _ : state) {
        for (const auto& name : list.names) {
            auto selection = pinforge::SelectChip(PINFORGE_BUNDLED_DATABASE, name, profile, ports);
            benchmark::DoNotOptimize(selection);
        }
    }
    state.counters["chips"] = static_cast<double>(list.names.size());
    state.counters["per_chip"] = benchmark::Counter(
        static_cast<double>(state.iterations() * list.names.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SelectEveryBundledChip)->Unit(benchmark::kMillisecond);

}  // namespace
