#include "gui/ChoicePage.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

namespace pinforge::gui {

void ChoicePage::WatchChoiceControls(QWidget* root) {
    const auto once = Qt::UniqueConnection;
    for (auto* button : root->findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::toggled, this, &ChoicePage::ControlChanged, once);
    for (auto* combo : root->findChildren<QComboBox*>()) {
        connect(combo, &QComboBox::currentIndexChanged, this, &ChoicePage::ControlChanged, once);
        // A typed entry (the baud rate) is a choice before it is an index.
        if (combo->isEditable())
            connect(combo, &QComboBox::editTextChanged, this, &ChoicePage::ControlChanged, once);
    }
    for (auto* list : root->findChildren<QListWidget*>())
        connect(list, &QListWidget::itemChanged, this, &ChoicePage::ControlChanged, once);
    // The text field of an editable list or a number box tells through it.
    for (auto* edit : root->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(edit->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
            connect(edit, &QLineEdit::textChanged, this, &ChoicePage::ControlChanged, once);
    for (auto* spin : root->findChildren<QSpinBox*>())
        connect(spin, &QSpinBox::valueChanged, this, &ChoicePage::ControlChanged, once);
    for (auto* spin : root->findChildren<QDoubleSpinBox*>())
        connect(spin, &QDoubleSpinBox::valueChanged, this, &ChoicePage::ControlChanged, once);
}

void ChoicePage::ControlChanged() {
    if (ChangesAreChoices()) NoteChoiceChanged();
}

void ChoicePage::NoteChoiceChanged() {
    if (batchDepth_ > 0) {
        changeGathered_ = true;
        return;
    }
    emit choicesChanged();
}

ChoicePage::ChangeBatch::~ChangeBatch() {
    if (--page_.batchDepth_ > 0 || !page_.changeGathered_) return;
    page_.changeGathered_ = false;
    emit page_.choicesChanged();
}

}  // namespace pinforge::gui
