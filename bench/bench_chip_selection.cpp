// Chip selection as the window runs it on every pick (reset, record lookup,
// decoding, the ADC tab), over every chip of the bundled database, beside one
// std::getline scan of the whole database; and the decoding of one record
// line beside the getline cost of one line.

#include <benchmark/benchmark.h>

#include "core/choices/chip_selection.h"
#include "floor.h"

namespace {

using namespace pinforge;

const char* kDatabase = PINFORGE_BUNDLED_DATABASE;

// Unit: one chip selection, the mean over every chip. Floor: one getline scan
// of the whole database.
void BM_SelectEveryChip_vs_GetlineScan(benchmark::State& state) {
    const ChipList list = LoadChipList(kDatabase);
    if (list.error || list.names.empty()) {
        state.SkipWithError("bundled chip database not readable");
        return;
    }
    const double floor = bench::MedianSeconds([] { bench::GetlineScan(kDatabase); });
    ChipProfile profile;
    PortStore ports;
    const bench::LoopClock clock;
    for (auto _ : state) {
        for (const auto& name : list.names) {
            auto selection = SelectChip(kDatabase, name, profile, ports);
            benchmark::DoNotOptimize(selection);
        }
    }
    bench::ReportAgainstFloor(state, clock.Seconds(), static_cast<double>(list.names.size()), floor);
    state.counters["chips"] = static_cast<double>(list.names.size());
}
BENCHMARK(BM_SelectEveryChip_vs_GetlineScan)->Unit(benchmark::kMillisecond);

// Unit: loading the chip list (every line of the database read and checked,
// as at start-up). Floor: one getline scan of the whole database.
void BM_LoadChipList_vs_GetlineScan(benchmark::State& state) {
    const double floor = bench::MedianSeconds([] { bench::GetlineScan(kDatabase); });
    std::size_t chips = 0;
    const bench::LoopClock clock;
    for (auto _ : state) {
        const ChipList list = LoadChipList(kDatabase);
        if (list.error) {
            state.SkipWithError("bundled chip database not readable");
            return;
        }
        chips = list.names.size();
        benchmark::DoNotOptimize(list);
    }
    bench::ReportAgainstFloor(state, clock.Seconds(), 1.0, floor);
    state.counters["chips"] = static_cast<double>(chips);
}
BENCHMARK(BM_LoadChipList_vs_GetlineScan)->Unit(benchmark::kMillisecond);

// Unit: decoding one record line (every record line of the database, held in
// memory). Floor: one line's share of a getline scan of the database.
void BM_DecodeRecordLine_vs_GetlineLine(benchmark::State& state) {
    const ChipList list = LoadChipList(kDatabase);
    std::vector<std::vector<std::string>> records;
    std::size_t lineCount = 0;
    for (const auto& name : list.names) {
        records.push_back(FindChipRecord(kDatabase, ToUpperAscii(name)).lines);
        lineCount += records.back().size();
    }
    std::size_t fileLines = 0;
    const double scan = bench::MedianSeconds([&] { fileLines = bench::GetlineScan(kDatabase); });
    ChipProfile profile;
    PortStore ports;
    const bench::LoopClock clock;
    for (auto _ : state) {
        for (const auto& lines : records) {
            profile.Reset();
            DecodeReport report;
            for (const auto& line : lines) DecodeRecordLine(line, profile, ports, report);
            benchmark::DoNotOptimize(report);
        }
    }
    bench::ReportAgainstFloor(state, clock.Seconds(), static_cast<double>(lineCount),
                              scan / static_cast<double>(fileLines));
    state.counters["lines"] = static_cast<double>(lineCount);
}
BENCHMARK(BM_DecodeRecordLine_vs_GetlineLine)->Unit(benchmark::kMillisecond);

}  // namespace
