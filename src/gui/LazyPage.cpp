#include "gui/LazyPage.h"

namespace pinforge::gui {

void LazyPage::EnsureBuilt() {
    if (built_) return;
    built_ = true;
    Build();
    emit built(this);
}

void LazyPage::setVisible(bool visible) {
    if (visible) EnsureBuilt();
    QWidget::setVisible(visible);
}

void BuildAllPages(QObject* root) {
    if (!root) return;
    for (LazyPage* page : root->findChildren<LazyPage*>()) page->EnsureBuilt();
}

}  // namespace pinforge::gui
