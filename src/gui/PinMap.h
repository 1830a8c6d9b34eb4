#pragma once
// The drawing of a chip's pins on the Pins page: a package as two rows
// (dual-in-line, small-outline) or four sides (quad packages), or, for a
// chip without package data, its ports as a grid of bits. Each pin is a
// box coloured by its use, with its number and name beside it.
//
// Every size comes from the font's metrics, so the map follows the
// application font and scale and no text is clipped. The mouse shows a
// pin's functions and opens it; the arrow keys move between pins, Enter
// opens the current one; each pin is an accessible item of its own.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/choices/pin_claims.h"

namespace pinforge::gui {

enum class PinMapShape { TwoRows, FourSides, PortGrid };

struct PinMapItem {
    int number = 0;        // package pin number; for the port grid, 0
    QString name;          // "RC7", "VDD"
    QString functions;     // "RC7/RX1/DT1/AN19"
    pinforge::PinUse use = pinforge::PinUse::Unused;
    QString useText;       // "serial receive (USART1)", "digital input"
    int gridRow = 0;       // the port grid's row (a port) and column (7 - bit)
    int gridColumn = 0;
};

// The colour and the words of each use, shared by the map and its legend.
QColor PinUseColour(pinforge::PinUse use);
QString PinUseName(pinforge::PinUse use);
inline constexpr pinforge::PinUse kAllPinUses[] = {
    pinforge::PinUse::Unused, pinforge::PinUse::DigitalInput, pinforge::PinUse::DigitalOutput,
    pinforge::PinUse::Analog, pinforge::PinUse::Serial,       pinforge::PinUse::Oscillator,
    pinforge::PinUse::Mclr,   pinforge::PinUse::Power};

class PinMap : public QWidget {
    Q_OBJECT
public:
    explicit PinMap(QWidget* parent = nullptr);

    // `pinCount` places the pins of a package (numbers 1 .. pinCount; a
    // number without an item is drawn as not connected). `pin1AtTopCentre`
    // is the PLCC numbering. `gridRows` names the port grid's rows.
    void SetPins(PinMapShape shape, std::vector<PinMapItem> items, int pinCount, bool pin1AtTopCentre = false,
                 QStringList gridRows = {});
    const std::vector<PinMapItem>& Items() const { return items_; }

    int Current() const { return current_; }  // index into Items(); -1 without pins
    void SetCurrent(int index);
    // The item's box in widget coordinates (for tests and the accessible items).
    QRect PinRect(int index) const;
    int ItemAt(const QPoint& point) const;
    QString AccessibleText(int index) const;  // "pin 26: RC7/RX1/DT1, serial receive (USART1)"
    QString ToolTipText(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void pinOpened(int index);
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Placed {
        QRect box;       // the coloured pin box with its number
        QRect label;     // where its name is written
        int side = 0;    // 0 left, 1 bottom, 2 right, 3 top (label beside the box on that side)
    };
    void Lay();
    void PlaceNumbered(const std::function<Placed(int)>& place);
    void LayRows();
    void LaySides();
    void LayGrid();
    QString BoxText(const PinMapItem& item) const;
    void Move(int dx, int dy);

    PinMapShape shape_ = PinMapShape::TwoRows;
    std::vector<PinMapItem> items_;
    QStringList gridRows_;
    int pinCount_ = 0;
    bool pin1AtTopCentre_ = false;
    int current_ = -1;
    std::vector<Placed> placed_;  // parallel to items_
    QRect body_;                  // the package outline
    QPoint pin1Mark_;             // centre of the pin 1 dot
    std::vector<QRect> notConnected_;
    std::vector<QRect> rowCaptions_;  // port grid
    int gridPitch_ = 0;
    QSize size_;
};

}  // namespace pinforge::gui
