#include "gui/LazyPage.h"

namespace pinforge::gui {

namespace {

// Widgets made after the window join the end of its focus chain: Tab would
// reach them after every other control. They move back to follow the page
// itself, where they stand when the page is built with the window.
void MoveIntoPagePlace(QWidget* page) {
    QList<QWidget*> own;
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) own << w;
    if (own.isEmpty()) return;
    // Qt orders focusable widgets only: the page takes a policy for the
    // moment it leads the chain.
    const Qt::FocusPolicy policy = page->focusPolicy();
    page->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = page;
    for (QWidget* w : own) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    page->setFocusPolicy(policy);
}

}  // namespace

void LazyPage::EnsureBuilt() const {
    if (built_) return;
    built_ = true;
    auto* self = const_cast<LazyPage*>(this);
    self->Build();
    MoveIntoPagePlace(self);
    std::vector<std::function<void()>> steps;
    steps.swap(kept_);
    for (const auto& step : steps) step();
    self->WatchBuiltControls();
    emit self->built(self);
}

void LazyPage::Apply(std::function<void()> step) {
    if (built_) {
        step();
        return;
    }
    kept_.push_back(std::move(step));
    if (kept_.size() >= kMostKeptSteps) EnsureBuilt();
}

void LazyPage::setVisible(bool visible) {
    if (visible) EnsureBuilt();
    QWidget::setVisible(visible);
}

void BuildAllPages(QObject* root) {
    if (!root) return;
    if (auto* page = qobject_cast<LazyPage*>(root)) page->EnsureBuilt();
    for (LazyPage* page : root->findChildren<LazyPage*>()) page->EnsureBuilt();
}

}  // namespace pinforge::gui
