// The plan a folder write leaves beside its new files (what a run killed
// among its moves leaves for the next to finish): read from any bytes, a
// plan is either refused or written back as the same bytes.

#include <cstdlib>

#include "core/files/file_steps.h"
#include "fuzz_support.h"

using namespace pinforge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto plan = file_steps::ParseCommitPlan(bytes);
    if (!plan) return 0;
    if (file_steps::CommitPlanText(*plan) != bytes) std::abort();
    // Only a file's own staged file may replace it.
    for (const auto& [staged, target] : plan->files)
        if (file_steps::IsStagedFileOf(staged, target) &&
            staged.rfind(target + file_steps::kStagedMark, 0) != 0)
            std::abort();
    return 0;
}
