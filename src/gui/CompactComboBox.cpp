#include "gui/CompactComboBox.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>

namespace pinforge::gui {

CompactComboBox::CompactComboBox(QWidget* parent) : QComboBox(parent) {}

// As Qt sizes a list with AdjustToMinimumContentsLengthWithIcon: room for the
// least contents length in the font's widest letter and an icon, the
// placeholder text, the font's height, then the style's frame and arrow.
// With a widest item, as Qt's AdjustToContents does for it: its width and no
// icon.
QSize CompactComboBox::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const bool withIcon = widestItem_.isEmpty();
    const QSize icon = withIcon ? iconSize() : QSize(0, 0);
    QSize size;
    if (!withIcon) size.setWidth(metrics.boundingRect(widestItem_).width());
    if (minimumContentsLength() > 0)
        size.setWidth(std::max(size.width(), minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X')) +
                                                 (withIcon ? icon.width() + 4 : 0)));
    if (!placeholderText().isEmpty())
        size.setWidth(std::max(size.width(), metrics.boundingRect(placeholderText()).width()));
    size.setHeight(std::max(static_cast<int>(std::ceil(QFontMetricsF(metrics).height())), 14) + 2);
    if (withIcon) size.setHeight(std::max(size.height(), icon.height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, size, this);
}

QSize CompactComboBox::minimumSizeHint() const { return sizeHint(); }

void CompactComboBox::showPopup() {
    if (popupExtraWidth_ >= 0) {
        const QFontMetrics metrics(font());
        int widest = 0;
        for (int i = 0; i < count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
        view()->setMinimumWidth(widest + popupExtraWidth_);
    }
    QComboBox::showPopup();
}

void CompactComboBox::SetPopupWiderThanItems(int extra) { popupExtraWidth_ = extra; }

void CompactComboBox::SizeForItem(const QString& widest) {
    widestItem_ = widest;
    updateGeometry();
}

// QComboBox forgets its size and asks its parent's layout again at its first
// show, for the items added since it was measured; this size holds anyway.
void CompactComboBox::showEvent(QShowEvent* event) { QWidget::showEvent(event); }

}  // namespace pinforge::gui
