// A set-up file opened for its chip against a small database and its header
// written, then saved and opened again, which must give the same header.
// (fuzz_setup_file reads the text alone.)

#include <cstdlib>

#include "core/files/line_reader.h"
#include "core/setup/setup_file.h"
#include "core/setup/setup_state.h"
#include "fuzz_support.h"

using namespace pinforge;

namespace {

// A few chips of the bundled database, each of another kind, in a file of
// their own so that opening a set-up reads a few records, not 649.
const std::string& Database() {
    static const std::string path = [] {
        const std::string bundled = std::string(PINFORGE_DATA_DIR) + "/Pinforge_CONFIGs.txt";
        LineReader reader(bundled);
        std::string text, line;
        bool keep = false;
        while (reader.readLine(line)) {
            if (line.rfind("PIC_NAME:\t", 0) == 0) {
                const std::string chip = line.substr(10);
                keep = chip == "16F84A" || chip == "16F877A" || chip == "12F675" || chip == "18F4550" ||
                       chip == "16F1947" || chip == "18F46K80" || chip == "16F628A";
            }
            if (keep) text += line + "\r\n";
        }
        if (text.empty()) std::abort();
        const auto file = fuzz::ScratchFolder() / "Pinforge_CONFIGs.txt";
        fuzz::WriteBytes(file, text);
        return file.string();
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const setup::SetupRead read = setup::ParseSetupText(bytes, "board.txt");
    if (read.error) return 0;
    setup::SetupState state;
    setup::OpenSetup(Database(), read.file, "board.txt", state);
    if (state.error) return 0;
    const std::vector<std::string> header = setup::HeaderFor(state);

    // Saved and opened again, the set-up writes the same header.
    const std::string saved = setup::SetupTextFor(state);
    const setup::SetupRead again = setup::ParseSetupText(saved, "saved.txt");
    if (again.error) std::abort();
    setup::SetupState reopened;
    setup::OpenSetup(Database(), again.file, "saved.txt", reopened);
    if (reopened.error || setup::HeaderFor(reopened) != header) std::abort();
    return 0;
}
