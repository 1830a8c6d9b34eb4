#pragma once
// The "Comparator" page: one box that turns the comparator inputs into
// digital pins. Its coupling with the ADC page's boxes is the core's
// (core/choices/couplings.h), which the ADC page applies.

#include "core/header/header_generator.h"
#include "gui/ChoicePage.h"

class QCheckBox;

namespace pinforge::gui {

class ComparatorTab : public ChoicePage {
    Q_OBJECT
public:
    explicit ComparatorTab(QWidget* parent = nullptr);

    QCheckBox* chkCompAllAnalog() const { return chkCompAllAnalog_; }

    // Fills compAllAnalog.
    void ReadOptions(pinforge::HeaderOptions& options) const;

private:
    QCheckBox* chkCompAllAnalog_ = nullptr;
};

}  // namespace pinforge::gui
