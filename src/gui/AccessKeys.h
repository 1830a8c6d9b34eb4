#pragma once
// Access keys (Alt + an underlined letter) for every menu, menu command and
// control caption of a window, chosen once its controls are built, so that
// pages others add get theirs too. Captions that carry one already keep it.

class QMainWindow;
class QWidget;
class QTabWidget;

namespace pinforge::gui {

// The menu bar's menus and their commands, the window's own controls outside
// `pages`, and each page's controls on its own: a letter is used once per
// menu, and once among the window's controls together with one page's.
void AssignAccessKeys(QMainWindow& window, QTabWidget* pages);

// A control that a label names (its buddy) and that has no accessible name
// of its own takes the label's text as its name, as a listener hears it.
void NameControlsByTheirLabels(QWidget* root);

}  // namespace pinforge::gui
