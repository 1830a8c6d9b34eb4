#pragma once
// Answers a modal dialog that the code under test is about to open with
// exec(): once the dialog is the active modal widget, `answer` runs on it
// (it should close the dialog, e.g. by clicking its OK button). If no modal
// dialog appears within `timeoutMs`, nothing runs and the test carries on.

#include <QWidget>
#include <functional>

namespace pinforge::test {

void WhenModalShows(std::function<void(QWidget* dialog)> answer, int timeoutMs = 5000);

}  // namespace pinforge::test
