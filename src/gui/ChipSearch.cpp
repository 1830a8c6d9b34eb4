#include "gui/ChipSearch.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QStringListModel>

#include "core/chip/chip_order.h"

namespace pinforge::gui {

ChipSearch::ChipSearch(std::function<void(const QString&)> pick, QWidget* parent)
    : QLineEdit(parent), pick_(std::move(pick)) {
    setObjectName(QStringLiteral("edtChipSearch"));
    setPlaceholderText(QStringLiteral("Find chip (877, K22)"));
    // The clear button shows only over text, and its icon takes a while to
    // load: it is added with the first text, before that text is drawn.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!isClearButtonEnabled()) setClearButtonEnabled(true);
    });
    setToolTip(QStringLiteral("Type any part of a chip's name; Enter or a click picks it (Ctrl+F)"));
    setAccessibleName(QStringLiteral("Find chip"));
    model_ = new QStringListModel(this);
    connect(this, &QLineEdit::textEdited, this, &ChipSearch::Narrow);
    connect(this, &QLineEdit::returnPressed, this, &ChipSearch::PickFirst);
}

void ChipSearch::SetChips(const QStringList& chips) {
    chips_ = chips;
    Narrow(text());
}

QStringList ChipSearch::Matches() const { return model_->stringList(); }

QAbstractItemView* ChipSearch::List() const { return Completer()->popup(); }

// The list under the field is a whole list view with its own window, and most
// sessions never search: it is built when the field first gets the focus or
// is asked for its list, not with the main window.
QCompleter* ChipSearch::Completer() const {
    if (completer_) return completer_;
    // The list shows exactly the chips Narrow found; the completer only
    // shows and picks them.
    auto* self = const_cast<ChipSearch*>(this);
    completer_ = new QCompleter(model_, self);
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setMaxVisibleItems(12);
    completer_->setWidget(self);
    completer_->popup()->setObjectName(QStringLiteral("lstChipSearch"));
    completer_->popup()->setAccessibleName(QStringLiteral("Matching chips"));
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), self, &ChipSearch::Pick);
    return completer_;
}

void ChipSearch::focusInEvent(QFocusEvent* event) {
    Completer();
    QLineEdit::focusInEvent(event);
}

void ChipSearch::Narrow(const QString& typed) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(chips_.size()));
    for (const QString& chip : chips_) names.push_back(chip.toLatin1().toStdString());
    QStringList found;
    for (const auto& name : pinforge::MatchingChips(names, typed.toLatin1().toStdString()))
        found << QString::fromLatin1(name.c_str());
    model_->setStringList(found);
    if (found.isEmpty() || !hasFocus()) {
        if (completer_) completer_->popup()->hide();
        return;
    }
    Completer()->complete();
}

// Enter in the field picks the chip highlighted in the list under it, or
// else the first match. (Enter inside the list is the completer's activated.)
void ChipSearch::PickFirst() {
    const QModelIndex current = completer_ ? completer_->popup()->currentIndex() : QModelIndex();
    if (current.isValid() && completer_->popup()->isVisible()) {
        Pick(current.data().toString());
        return;
    }
    const QStringList found = Matches();
    if (!found.isEmpty()) Pick(found.front());
}

void ChipSearch::Pick(const QString& chip) {
    if (completer_) completer_->popup()->hide();
    clear();
    model_->setStringList({});
    if (pick_) pick_(chip);
}

}  // namespace pinforge::gui
