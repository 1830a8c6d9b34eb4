#pragma once
// A page of the main window whose controls are built when it is first shown
// or first needed, not with the window. Building and sizing pages that a
// session may never open was most of the window's start-up.
//
// Until it is built a page takes what the window tells it in one of two
// ways: it keeps the facts in plain members and answers for its choices as
// a fresh page shows them (the serial pages), or it keeps each step the
// window asked of it and runs them in order once its controls exist
// (Apply), building itself for anything that reads or sets a choice. Either
// way a page built late shows what it would have shown had it been built
// with the window.

#include <functional>
#include <vector>

#include "gui/ChoicePage.h"

namespace pinforge::gui {

class LazyPage : public ChoicePage {
    Q_OBJECT
public:
    using ChoicePage::ChoicePage;

    bool IsBuilt() const { return built_; }
    // Builds the controls now if they are not built yet, then runs the steps
    // kept for them; `built` follows. Building changes no choice, so a
    // reader of choices may build.
    void EnsureBuilt() const;

    // A page is shown through here (its tab picked, or made current from
    // code): it builds first, so its controls show with it.
    void setVisible(bool visible) override;

signals:
    // The page's controls exist now: the window gives them their access
    // keys and accessible names, as it does for the controls it built at
    // start.
    void built(QWidget* page);

protected:
    // Creates the controls as the page starts. IsBuilt() is already true
    // while it runs.
    virtual void Build() = 0;
    // Once the controls are built and the kept steps have run: the controls
    // whose changes raise choicesChanged (every choice control, unless the
    // page says otherwise), so that building raises nothing.
    virtual void WatchBuiltControls() { WatchChoiceControls(this); }

    // Runs `step` on the controls now, or once they are built. A page told
    // of many chips before anyone looked at it builds rather than keep an
    // ever longer list.
    void Apply(std::function<void()> step);

private:
    static constexpr std::size_t kMostKeptSteps = 256;

    mutable bool built_ = false;
    mutable std::vector<std::function<void()>> kept_;
};

// Builds `root` and every lazy page below it (for code that looks through all of a
// window's controls at once).
void BuildAllPages(QObject* root);

}  // namespace pinforge::gui
