#include "gui/PinMap.h"

#include <functional>

#include <algorithm>
#include <cmath>
#include <limits>

#include <QAccessible>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "gui/PinMapAccessible.h"

namespace pinforge::gui {

using pinforge::PinUse;

QColor PinUseColour(PinUse use) {
    // Light fills, so that the black numbers stay readable on each of them.
    switch (use) {
    case PinUse::Unused: return QColor(0xFF, 0xFF, 0xFF);
    case PinUse::DigitalInput: return QColor(0x8E, 0xD8, 0x8E);
    case PinUse::DigitalOutput: return QColor(0xF5, 0xA8, 0x5C);
    case PinUse::Analog: return QColor(0xF2, 0xE2, 0x5A);
    case PinUse::Serial: return QColor(0x8C, 0xB8, 0xF5);
    case PinUse::Oscillator: return QColor(0xCF, 0xA8, 0xEE);
    case PinUse::Mclr: return QColor(0xF2, 0x8C, 0x8C);
    case PinUse::Power: return QColor(0xB4, 0xB4, 0xB4);
    }
    return Qt::white;
}

QString PinUseName(PinUse use) {
    switch (use) {
    case PinUse::Unused: return QStringLiteral("unused");
    case PinUse::DigitalInput: return QStringLiteral("digital input");
    case PinUse::DigitalOutput: return QStringLiteral("digital output");
    case PinUse::Analog: return QStringLiteral("analog");
    case PinUse::Serial: return QStringLiteral("serial");
    case PinUse::Oscillator: return QStringLiteral("oscillator");
    case PinUse::Mclr: return QStringLiteral("MCLR");
    case PinUse::Power: return QStringLiteral("power");
    }
    return {};
}

PinMap::PinMap(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pinMap"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    InstallPinMapAccessibility();
}

void PinMap::SetPins(PinMapShape shape, std::vector<PinMapItem> items, int pinCount, bool pin1AtTopCentre,
                     QStringList gridRows) {
    shape_ = shape;
    items_ = std::move(items);
    pinCount_ = pinCount;
    pin1AtTopCentre_ = pin1AtTopCentre;
    gridRows_ = std::move(gridRows);
    current_ = items_.empty() ? -1 : std::clamp(current_, 0, int(items_.size()) - 1);
    Lay();
    updateGeometry();
    resize(size_);  // in a scroll area that leaves the size to its widget
    update();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void PinMap::SetCurrent(int index) {
    if (index < 0 || index >= int(items_.size()) || index == current_) return;
    current_ = index;
    update();
    emit currentChanged(index);
    if (hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

QRect PinMap::PinRect(int index) const {
    return index >= 0 && index < int(placed_.size()) ? placed_[index].box : QRect();
}

int PinMap::ItemAt(const QPoint& point) const {
    for (int i = 0; i < int(placed_.size()); ++i)
        if (placed_[i].box.contains(point) || placed_[i].label.contains(point)) return i;
    return -1;
}

QString PinMap::AccessibleText(int index) const {
    if (index < 0 || index >= int(items_.size())) return {};
    const PinMapItem& item = items_[index];
    const QString head = item.number > 0 ? QStringLiteral("pin %1").arg(item.number) : item.name;
    return QStringLiteral("%1: %2, %3").arg(head, item.functions, item.useText);
}

QString PinMap::ToolTipText(int index) const {
    if (index < 0 || index >= int(items_.size())) return {};
    const PinMapItem& item = items_[index];
    QString text = item.number > 0 ? QStringLiteral("Pin %1: %2").arg(item.number).arg(item.name) : item.name;
    text += QStringLiteral("\nFunctions: ") + QString(item.functions).replace(QLatin1Char('/'), QStringLiteral(", "));
    text += QStringLiteral("\nUse: ") + item.useText;
    return text;
}

QString PinMap::BoxText(const PinMapItem& item) const {
    return item.number > 0 ? QString::number(item.number) : item.name;
}

QSize PinMap::sizeHint() const { return size_; }

void PinMap::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        Lay();
        updateGeometry();
        resize(size_);
    }
    QWidget::changeEvent(event);
}

void PinMap::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (current_ >= 0) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current_);
        QAccessible::updateAccessibility(&focus);
    }
    update();
}

void PinMap::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// --- Layout: every length from the font ---

namespace {

struct Metrics {
    int pad, boxW, boxH, pitch, labelW, margin;
};

Metrics Measure(const QFontMetrics& fm, const std::vector<PinMapItem>& items, bool namesInBoxes) {
    Metrics m{};
    m.pad = std::max(3, fm.height() / 4);
    int boxText = fm.horizontalAdvance(QStringLiteral("888"));
    int label = 0;
    for (const PinMapItem& item : items) {
        label = std::max(label, fm.horizontalAdvance(item.functions));
        if (namesInBoxes) boxText = std::max(boxText, fm.horizontalAdvance(item.name));
    }
    m.boxW = boxText + 2 * m.pad;
    m.boxH = fm.height() + 2;
    m.pitch = m.boxH + std::max(2, fm.height() / 5);
    m.labelW = label + m.pad;
    m.margin = fm.height() / 2 + 2;
    return m;
}

}  // namespace

void PinMap::Lay() {
    placed_.assign(items_.size(), Placed{});
    notConnected_.clear();
    rowCaptions_.clear();
    body_ = QRect();
    switch (shape_) {
    case PinMapShape::TwoRows: LayRows(); break;
    case PinMapShape::FourSides: LaySides(); break;
    case PinMapShape::PortGrid: LayGrid(); break;
    }
}

// Each item at its number's place; the numbers no item has are drawn as
// pins not connected.
void PinMap::PlaceNumbered(const std::function<Placed(int)>& place) {
    std::vector<bool> used(pinCount_ + 1, false);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].number < 1 || items_[i].number > pinCount_) continue;
        placed_[i] = place(items_[i].number);
        used[items_[i].number] = true;
    }
    for (int n = 1; n <= pinCount_; ++n)
        if (!used[n]) notConnected_.push_back(place(n).box);
}

void PinMap::LayRows() {
    const Metrics m = Measure(fontMetrics(), items_, false);
    const int rows = (pinCount_ + 1) / 2;
    const int leftBox = m.margin + m.labelW + m.pad;
    const int bodyW = std::max(4 * fontMetrics().height(), 3 * m.boxW);
    const int top = m.margin + m.pitch;
    body_ = QRect(leftBox + m.boxW, top - m.pitch / 2, bodyW, rows * m.pitch + m.pitch / 2);
    const int rightBox = body_.right() + 1;
    auto place = [&](int number) {
        const bool left = number <= rows;
        const int row = left ? number - 1 : pinCount_ - number;
        const int y = top + row * m.pitch;
        Placed p;
        p.side = left ? 0 : 2;
        p.box = QRect(left ? leftBox : rightBox, y, m.boxW, m.boxH);
        p.label = left ? QRect(m.margin, y, m.labelW - m.pad, m.boxH) : QRect(rightBox + m.boxW + m.pad, y, m.labelW, m.boxH);
        return p;
    };
    PlaceNumbered(place);
    const QRect first = place(1).box;
    pin1Mark_ = QPoint(body_.left() + m.pitch / 2 + 2, first.center().y());
    size_ = QSize(rightBox + m.boxW + m.pad + m.labelW + m.margin, body_.bottom() + 1 + m.margin);
}

void PinMap::LaySides() {
    const Metrics m = Measure(fontMetrics(), items_, false);
    const int perSide = std::max(1, (pinCount_ + 3) / 4);
    const int side = (perSide + 2) * m.pitch;
    const int outer = m.margin + m.labelW + m.pad + m.boxW;  // from the edge to the body
    body_ = QRect(outer, outer, side, side);
    auto place = [&](int number) {
        const int position = pin1AtTopCentre_ ? (3 * perSide + perSide / 2 + number - 1) % (4 * perSide) : number - 1;
        const int s = position / perSide, i = position % perSide;
        Placed p;
        p.side = s;
        switch (s) {
        case 0: {  // left, top to bottom
            const int y = body_.top() + m.pitch + i * m.pitch;
            p.box = QRect(body_.left() - m.boxW, y, m.boxW, m.boxH);
            p.label = QRect(m.margin, y, m.labelW - m.pad, m.boxH);
            break;
        }
        case 1: {  // bottom, left to right
            const int x = body_.left() + m.pitch + i * m.pitch;
            p.box = QRect(x, body_.bottom() + 1, m.boxH, m.boxW);
            p.label = QRect(x, p.box.bottom() + 1 + m.pad, m.boxH, m.labelW - m.pad);
            break;
        }
        case 2: {  // right, bottom to top
            const int y = body_.top() + m.pitch + (perSide - 1 - i) * m.pitch;
            p.box = QRect(body_.right() + 1, y, m.boxW, m.boxH);
            p.label = QRect(p.box.right() + 1 + m.pad, y, m.labelW, m.boxH);
            break;
        }
        default: {  // top, right to left
            const int x = body_.left() + m.pitch + (perSide - 1 - i) * m.pitch;
            p.box = QRect(x, body_.top() - m.boxW, m.boxH, m.boxW);
            p.label = QRect(x, m.margin, m.boxH, m.labelW - m.pad);
            break;
        }
        }
        return p;
    };
    PlaceNumbered(place);
    const Placed first = place(1);
    const int inward = m.pitch / 2 + 2;
    switch (first.side) {
    case 0: pin1Mark_ = QPoint(body_.left() + inward, first.box.center().y()); break;
    case 1: pin1Mark_ = QPoint(first.box.center().x(), body_.bottom() - inward); break;
    case 2: pin1Mark_ = QPoint(body_.right() - inward, first.box.center().y()); break;
    default: pin1Mark_ = QPoint(first.box.center().x(), body_.top() + inward); break;
    }
    size_ = QSize(2 * outer + side, 2 * outer + side);
}

void PinMap::LayGrid() {
    const QFontMetrics fm = fontMetrics();
    const Metrics m = Measure(fm, items_, true);
    int captionW = 0;
    for (const QString& row : gridRows_) captionW = std::max(captionW, fm.horizontalAdvance(row));
    captionW += 2 * m.pad;
    const int top = m.margin + m.boxH;  // a row of bit numbers above the cells
    const int cellPitch = m.boxW + m.pad;
    for (int r = 0; r < gridRows_.size(); ++r)
        rowCaptions_.push_back(QRect(m.margin, top + r * m.pitch, captionW - m.pad, m.boxH));
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const PinMapItem& item = items_[i];
        placed_[i].box = QRect(m.margin + captionW + item.gridColumn * cellPitch, top + item.gridRow * m.pitch, m.boxW,
                               m.boxH);
    }
    gridPitch_ = cellPitch;
    body_ = QRect(m.margin + captionW - m.pad / 2, m.margin, 8 * cellPitch, m.boxH);  // the bit numbers' row
    size_ = QSize(m.margin + captionW + 8 * cellPitch + m.margin,
                  top + int(gridRows_.size()) * m.pitch + m.margin);
}

// --- Painting ---

namespace {

// Text in `rect`, turned to read along a vertical side: upwards above the
// package (top side), downwards below it.
void DrawTurnedText(QPainter& painter, const QRect& rect, bool upwards, int flags, const QString& text) {
    painter.save();
    if (upwards) {
        painter.translate(rect.left(), rect.bottom() + 1);
        painter.rotate(-90);
    } else {
        painter.translate(rect.right() + 1, rect.top());
        painter.rotate(90);
    }
    painter.drawText(QRect(0, 0, rect.height(), rect.width()), flags, text);
    painter.restore();
}

}  // namespace

void PinMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink = palette().windowText().color();
    const QColor boxInk(Qt::black);  // on the light fills of every use
    if (shape_ == PinMapShape::PortGrid) {
        painter.setPen(ink);
        for (int r = 0; r < int(rowCaptions_.size()); ++r)
            painter.drawText(rowCaptions_[r], Qt::AlignLeft | Qt::AlignVCenter, gridRows_[r]);
        for (int column = 0; column < 8; ++column)
            painter.drawText(QRect(body_.left() + column * gridPitch_, body_.top(), gridPitch_, body_.height()),
                             Qt::AlignCenter, QString::number(7 - column));
    } else {
        painter.setPen(QPen(ink, 1));
        painter.setBrush(QColor(0x4A, 0x4A, 0x4A));
        painter.drawRect(body_.adjusted(0, 0, -1, -1));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(QColor(0xE8, 0xE8, 0xE8));
        painter.setPen(Qt::NoPen);
        const int dot = std::max(4, fontMetrics().height() / 3);
        painter.drawEllipse(pin1Mark_, dot, dot);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(palette().mid().color(), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        for (const QRect& box : notConnected_) painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    for (int i = 0; i < int(items_.size()); ++i) {
        const Placed& p = placed_[i];
        if (p.box.isNull()) continue;
        painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
        painter.setBrush(PinUseColour(items_[i].use));
        painter.drawRect(p.box.adjusted(0, 0, -1, -1));
        painter.setPen(boxInk);
        const bool turned = p.box.height() > p.box.width();
        if (turned)
            DrawTurnedText(painter, p.box, p.side == 3, Qt::AlignCenter, BoxText(items_[i]));
        else
            painter.drawText(p.box, Qt::AlignCenter, BoxText(items_[i]));
        if (p.label.isNull()) continue;
        painter.setPen(ink);
        if (p.side == 0)
            painter.drawText(p.label, Qt::AlignRight | Qt::AlignVCenter, items_[i].functions);
        else if (p.side == 2)
            painter.drawText(p.label, Qt::AlignLeft | Qt::AlignVCenter, items_[i].functions);
        else
            DrawTurnedText(painter, p.label, p.side == 3, Qt::AlignLeft | Qt::AlignVCenter, items_[i].functions);
    }
    if (current_ >= 0 && hasFocus() && !placed_[current_].box.isNull()) {
        painter.setPen(QPen(palette().highlight().color(), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(placed_[current_].box.adjusted(-2, -2, 1, 1));
    }
}

// --- Mouse and keys ---

bool PinMap::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = ItemAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(), ToolTipText(index), this, placed_[index].box);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void PinMap::mousePressEvent(QMouseEvent* event) {
    const int index = ItemAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || index < 0) return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    SetCurrent(index);
    emit pinOpened(index);
}

void PinMap::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left: Move(-1, 0); break;
    case Qt::Key_Right: Move(1, 0); break;
    case Qt::Key_Up: Move(0, -1); break;
    case Qt::Key_Down: Move(0, 1); break;
    case Qt::Key_Home: SetCurrent(0); break;
    case Qt::Key_End: SetCurrent(int(items_.size()) - 1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current_ >= 0) emit pinOpened(current_);
        break;
    default: return QWidget::keyPressEvent(event);
    }
    event->accept();
}

// To the nearest pin in the arrow's direction, preferring one in line.
void PinMap::Move(int dx, int dy) {
    if (current_ < 0) return SetCurrent(0);
    const QPoint from = placed_[current_].box.center();
    int best = -1;
    long bestScore = std::numeric_limits<long>::max();
    for (int i = 0; i < int(placed_.size()); ++i) {
        if (i == current_ || placed_[i].box.isNull()) continue;
        const QPoint d = placed_[i].box.center() - from;
        const long along = long(d.x()) * dx + long(d.y()) * dy;
        if (along <= 0) continue;
        const long across = std::labs(long(d.x()) * dy) + std::labs(long(d.y()) * dx);
        const long score = along + 3 * across;
        if (score < bestScore) bestScore = score, best = i;
    }
    if (best >= 0) SetCurrent(best);
}

}  // namespace pinforge::gui
