// The set-up file reader. Whatever the bytes, reading ends with a file or a
// message; a file that reads writes back to a text that reads to the same
// chip and choices, and writing that again changes nothing.

#include <cstdlib>

#include "core/setup/setup_file.h"

using namespace pinforge;
using namespace pinforge::setup;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const SetupRead read = ParseSetupText(bytes, "board.txt");
    if (read.error) {
        if (read.error->rfind("board.txt", 0) != 0) std::abort();  // every message names the file
        return 0;
    }
    const std::string text = SetupText(read.file.chip, ChoicesOf(read.file));
    const SetupRead again = ParseSetupText(text, "board.txt");
    if (again.error || again.file.chip != read.file.chip) std::abort();
    if (SetupText(again.file.chip, ChoicesOf(again.file)) != text) std::abort();
    return 0;
}
