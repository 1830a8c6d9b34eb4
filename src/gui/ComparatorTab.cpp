#include "gui/ComparatorTab.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace pinforge::gui {

ComparatorTab::ComparatorTab(QWidget* parent) : ChoicePage(parent) {
    setObjectName("tabComparator");
    chkCompAllAnalog_ = new QCheckBox(QString::fromLatin1("All Comparator Ports to Digital"), this);
    chkCompAllAnalog_->setObjectName("chkCompAllAnalog");
    chkCompAllAnalog_->setToolTip(QString::fromLatin1("Writes the lines that switch the comparators off (CMCON = 7, CM1CON0.7 = 0 ...)"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(chkCompAllAnalog_);
    layout->addStretch(1);
    WatchChoiceControls(this);
}

void ComparatorTab::ReadOptions(pinforge::HeaderOptions& options) const {
    options.compAllAnalog = chkCompAllAnalog_->isChecked();
}

}  // namespace pinforge::gui
