#include "support/MainWindowFixture.h"

namespace pinforge::test {

std::unique_ptr<pinforge::gui::TfrmMain> OpenMainWindow(const ProgramFolder& folder, bool* created) {
    auto window = std::make_unique<pinforge::gui::TfrmMain>(folder.programFile());
    const bool ok = window->FormCreate();
    if (created) *created = ok;
    return window;
}

}  // namespace pinforge::test
