#pragma once
// Builds the main window on a temporary program folder and runs its create
// step, as the program entry does.

#include <memory>

#include "gui/TfrmMain.h"
#include "support/ProgramFolder.h"

namespace pinforge::test {

// `created` (when given) receives FormCreate's answer: false means the
// program would end here. The window is not shown.
std::unique_ptr<pinforge::gui::TfrmMain> OpenMainWindow(const ProgramFolder& folder, bool* created = nullptr);

}  // namespace pinforge::test
