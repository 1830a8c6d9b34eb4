#pragma once
// A page of the main window whose controls are built when it is first shown
// or first given a choice to show, not with the window. Building and sizing
// pages that a session may never open was most of the window's start-up.
// Until then the page keeps what it is told (the chip's facts) in plain
// members and answers for its choices as a fresh page shows them; building
// it then gives the same controls as building it with the window would.

#include <QWidget>

namespace pinforge::gui {

class LazyPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    bool IsBuilt() const { return built_; }
    // Builds the controls now if they are not built yet; `built` follows.
    void EnsureBuilt();

    // A page is shown through here (its tab picked, or made current from
    // code): it builds first, so its controls show with it.
    void setVisible(bool visible) override;

signals:
    // The page's controls exist now: the window gives them their access
    // keys and accessible names and watches their changes, as it does for
    // the controls it built at start.
    void built(QWidget* page);

protected:
    // Creates the controls and sets them to what the page was told so far.
    // IsBuilt() is already true while it runs.
    virtual void Build() = 0;

private:
    bool built_ = false;
};

// Builds every lazy page below `root` (for code that looks through all of a
// window's controls at once).
void BuildAllPages(QObject* root);

}  // namespace pinforge::gui
