// The settings file: read, written and read back. Whatever the bytes, the
// file round-trips unchanged, the value written is the value read back, and
// every other line keeps its place and its bytes.

#include <cstdlib>

#include "core/files/settings_file.h"
#include "fuzz_support.h"

using namespace pinforge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const IniText ini = ParseIniText(bytes);
    if (JoinIniText(ini) != bytes) std::abort();
    GetIniInteger(ini, "Values", "UCIndex");

    const int value = static_cast<int>(fuzz::Flags(bytes)) % 2000 - 1000;
    IniText written = ini;
    SetIniInteger(written, "Values", "UCIndex", value);
    const IniText reread = ParseIniText(JoinIniText(written));
    if (GetIniInteger(reread, "Values", "UCIndex") != value) std::abort();
    // One line replaced, or one line added inside the file, or the section
    // and the key added at its end; no other line's text changed.
    std::vector<std::string> before, after;
    for (const auto& line : ini.lines) before.push_back(line.text);
    for (const auto& line : reread.lines) after.push_back(line.text);
    if (after.size() == before.size()) {
        std::size_t changed = 0;
        for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
        if (changed > 1) std::abort();
    } else if (after.size() == before.size() + 1) {
        std::size_t k = 0;
        while (k < before.size() && before[k] == after[k]) ++k;
        after.erase(after.begin() + static_cast<std::ptrdiff_t>(k));
        if (after != before) std::abort();
    } else if (after.size() == before.size() + 2) {
        after.resize(before.size());
        if (after != before) std::abort();
    } else {
        std::abort();
    }
    return 0;
}
