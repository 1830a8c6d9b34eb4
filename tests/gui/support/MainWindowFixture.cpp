#include "support/MainWindowFixture.h"

#include "gui/FileDialogs.h"

namespace pinforge::test {

std::unique_ptr<pinforge::gui::TfrmMain> OpenMainWindow(const ProgramFolder& folder, bool* created) {
    // A test that closes a window with choices made is not asked about them
    // (the question would wait for an answer), unless it answers itself.
    auto previous = pinforge::gui::SetUnsavedChangesHandler(
        [](QWidget*, const QString&) { return pinforge::gui::UnsavedAnswer::Discard; });
    if (previous) pinforge::gui::SetUnsavedChangesHandler(std::move(previous));
    auto window = std::make_unique<pinforge::gui::TfrmMain>(folder.programFile(), folder.userConfigFolder());
    const bool ok = window->FormCreate();
    if (created) *created = ok;
    return window;
}

}  // namespace pinforge::test
