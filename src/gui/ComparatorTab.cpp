#include "gui/ComparatorTab.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace pinforge::gui {

ComparatorTab::ComparatorTab(QWidget* parent) : QWidget(parent) {
    setObjectName("tabComparator");
    chkCompAllAnalog_ = new QCheckBox(QString::fromLatin1("All Comparator Ports to Digital"), this);
    chkCompAllAnalog_->setObjectName("chkCompAllAnalog");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(chkCompAllAnalog_);
    layout->addStretch(1);
}

void ComparatorTab::ReadOptions(pinforge::HeaderOptions& options) const {
    options.compAllAnalog = chkCompAllAnalog_->isChecked();
}

}  // namespace pinforge::gui
