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
QSize CompactComboBox::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const QSize icon = iconSize();
    QSize size;
    if (minimumContentsLength() > 0)
        size.setWidth(std::max(size.width(),
                               minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4));
    if (!placeholderText().isEmpty())
        size.setWidth(std::max(size.width(), metrics.boundingRect(placeholderText()).width()));
    size.setHeight(std::max(static_cast<int>(std::ceil(QFontMetricsF(metrics).height())), 14) + 2);
    size.setHeight(std::max(size.height(), icon.height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, size, this);
}

QSize CompactComboBox::minimumSizeHint() const { return sizeHint(); }

void CompactComboBox::showPopup() {
    if (popupMinimumWidth_ > 0) view()->setMinimumWidth(popupMinimumWidth_);
    QComboBox::showPopup();
}

void CompactComboBox::SetPopupMinimumWidth(int width) { popupMinimumWidth_ = width; }

}  // namespace pinforge::gui
