#include "gui/TfrmAbout.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <utility>

#include "core/commands/version_text.h"

namespace pinforge::gui {

const QString TfrmAbout::ContactAddress = QStringLiteral("pinforge@example.org");

namespace {

// The sixteen colours of the classic PC palette; the picture uses no others.
namespace colour {
const QColor Black(0x00, 0x00, 0x00);
const QColor Maroon(0x80, 0x00, 0x00);
const QColor Green(0x00, 0x80, 0x00);
const QColor Olive(0x80, 0x80, 0x00);
const QColor Navy(0x00, 0x00, 0x80);
const QColor Purple(0x80, 0x00, 0x80);
const QColor Teal(0x00, 0x80, 0x80);
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Gray(0x80, 0x80, 0x80);
const QColor Yellow(0xFF, 0xFF, 0x00);
const QColor White(0xFF, 0xFF, 0xFF);
}  // namespace colour

constexpr int PictureWidth = 240;
constexpr int PictureHeight = 180;

// Centre of the i-th of `count` items spaced `step` apart around `middle`.
int Spread(int middle, int i, int count, int step) { return middle + (2 * i - (count - 1)) * step / 2; }

void DrawVia(QPainter& p, QPoint centre) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour::Yellow);
    p.drawEllipse(centre, 3, 3);
    p.setBrush(colour::Black);
    p.drawEllipse(centre, 1, 1);
}

// The die and its bond fingers: seven on the top and the bottom side, five
// on the left and the right.
const QRect Die(88, 66, 64, 48);
constexpr int Fingers = 7;
constexpr int SideFingers = 5;

// The board with its four mounting holes.
void DrawBoard(QPainter& p) {
    p.fillRect(0, 0, PictureWidth, PictureHeight, colour::Black);
    p.fillRect(4, 4, PictureWidth - 8, PictureHeight - 4, colour::Green);
    for (QPoint hole : {QPoint(16, 16), QPoint(224, 16), QPoint(16, 150), QPoint(224, 150)}) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour::Olive);
        p.drawEllipse(hole, 6, 6);
        p.setBrush(colour::Black);
        p.drawEllipse(hole, 3, 3);
    }
}

// Traces from the bond fingers outward to vias and to the edge connector,
// drawn first so that the fingers and vias sit on top of them.
void DrawTraces(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour::Olive, 2));
    QList<QPoint> vias;
    for (int i = 0; i < Fingers; ++i) {
        const int x = Spread(120, i, Fingers, 10);
        const QPoint via(x, i % 2 ? 26 : 36);
        p.drawLine(QPoint(x, 50), via);
        vias.append(via);

        const int plug = Spread(120, i, Fingers, 18);
        p.drawPolyline(QPolygon({QPoint(x, 130), QPoint(x, 138), QPoint(plug, 150), QPoint(plug, 160)}));
    }
    for (int i = 0; i < SideFingers; ++i) {
        const int y = Spread(90, i, SideFingers, 10);
        const QPoint left(i % 2 ? 42 : 52, y), right(i % 2 ? 198 : 188, y);
        p.drawLine(QPoint(66, y), left);
        p.drawLine(QPoint(174, y), right);
        vias.append(left);
        vias.append(right);
    }
    for (QPoint via : vias) DrawVia(p, via);
}

void DrawEdgeConnector(QPainter& p) {
    for (int i = 0; i < Fingers; ++i)
        p.fillRect(Spread(120, i, Fingers, 18) - 5, 158, 10, PictureHeight - 158, colour::Yellow);
}

void DrawBondFingers(QPainter& p) {
    for (int i = 0; i < Fingers; ++i) {
        const int x = Spread(120, i, Fingers, 10);
        p.fillRect(x - 2, 50, 4, 7, colour::Yellow);
        p.fillRect(x - 2, 124, 4, 7, colour::Yellow);
    }
    for (int i = 0; i < SideFingers; ++i) {
        const int y = Spread(90, i, SideFingers, 10);
        p.fillRect(66, y - 2, 7, 4, colour::Yellow);
        p.fillRect(168, y - 2, 7, 4, colour::Yellow);
    }
}

// The die-attach pad and the die with its raised edge.
void DrawDie(QPainter& p) {
    p.fillRect(Die.adjusted(-4, -4, 4, 4), colour::Olive);
    p.fillRect(Die, colour::Gray);
    p.setPen(colour::White);
    p.drawLine(Die.topLeft(), Die.topRight());
    p.drawLine(Die.topLeft(), Die.bottomLeft());
    p.setPen(colour::Black);
    p.drawLine(Die.bottomLeft(), Die.bottomRight());
    p.drawLine(Die.topRight(), Die.bottomRight());
}

// Circuitry on the die: a memory array, a logic block and a bus.
void DrawDieCircuitry(QPainter& p) {
    const QRect memory(96, 74, 22, 17), logic(122, 74, 22, 17), bus(96, 95, 48, 11);
    p.fillRect(memory, colour::Teal);
    p.setPen(colour::Navy);
    for (int x = memory.left() + 2; x < memory.right(); x += 3) p.drawLine(x, memory.top(), x, memory.bottom());
    for (int y = memory.top() + 2; y < memory.bottom(); y += 3) p.drawLine(memory.left(), y, memory.right(), y);
    p.fillRect(logic, colour::Navy);
    for (QRect cell : {QRect(124, 76, 6, 4), QRect(133, 76, 9, 3), QRect(124, 83, 4, 6), QRect(130, 82, 5, 7),
                       QRect(137, 82, 5, 3), QRect(137, 87, 5, 2)})
        p.fillRect(cell, cell.width() > 5 ? colour::Purple : colour::Teal);
    p.fillRect(bus, colour::Purple);
    p.setPen(colour::Silver);
    for (int y = bus.top() + 2; y < bus.bottom(); y += 3) p.drawLine(bus.left(), y, bus.right(), y);
    p.drawLine(120, memory.top(), 120, bus.top() - 1);
}

// Bond pads on the die and their gold wires to the fingers.
void DrawBondWires(QPainter& p) {
    for (int i = 0; i < Fingers; ++i) {
        const int padX = Spread(120, i, Fingers, 8);
        const int fingerX = Spread(120, i, Fingers, 10);
        for (auto [padY, fingerY] : {std::pair{Die.top() + 3, 54}, std::pair{Die.bottom() - 3, 126}}) {
            p.fillRect(padX - 1, padY - 1, 3, 3, colour::Silver);
            p.setPen(colour::Yellow);
            p.drawLine(padX, padY, fingerX, fingerY);
        }
    }
    for (int i = 0; i < SideFingers; ++i) {
        const int padY = Spread(90, i, SideFingers, 8);
        const int fingerY = Spread(90, i, SideFingers, 10);
        for (auto [padX, fingerX] : {std::pair{Die.left() + 3, 70}, std::pair{Die.right() - 3, 170}}) {
            p.fillRect(padX - 1, padY - 1, 3, 3, colour::Silver);
            p.setPen(colour::Yellow);
            p.drawLine(padX, padY, fingerX, fingerY);
        }
    }
}

// Two resistors and two capacitors beside the chip.
void DrawResistorsAndCapacitors(QPainter& p) {
    for (int x : {20, 30}) {
        p.fillRect(x, 64, 6, 14, colour::Black);
        p.fillRect(x, 62, 6, 3, colour::Silver);
        p.fillRect(x, 77, 6, 3, colour::Silver);
    }
    for (int x : {208, 218}) {
        p.fillRect(x, 100, 6, 12, colour::Maroon);
        p.fillRect(x, 98, 6, 3, colour::Silver);
        p.fillRect(x, 111, 6, 3, colour::Silver);
    }
}

void DrawSilkScreen(QPainter& p) {
    QFont silk(QStringLiteral("Sans Serif"));
    silk.setPixelSize(9);
    silk.setBold(true);
    silk.setStyleStrategy(QFont::NoAntialias);
    p.setFont(silk);
    p.setPen(colour::White);
    p.drawText(QRect(28, 8, 56, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("PINFORGE"));
    p.drawText(QRect(156, 40, 20, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("U1"));
    p.drawText(QRect(16, 82, 24, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("R1"));
    p.drawText(QRect(206, 86, 24, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("C1"));
}

// A chip die glued to its pad on a circuit board, its bond pads wired to the
// board's bond fingers, and the board's traces running off to vias and to an
// edge connector. Drawn in a 240 x 180 frame without smoothing, so that it
// keeps the flat look of a 16-colour picture at any scale.
void DrawDieOnBoard(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    DrawBoard(p);
    DrawTraces(p);
    DrawEdgeConnector(p);
    DrawBondFingers(p);
    DrawDie(p);
    DrawDieCircuitry(p);
    DrawBondWires(p);
    DrawResistorsAndCapacitors(p);
    DrawSilkScreen(p);
}

// The About picture, drawn fresh at whatever size its frame has, scaled
// proportionally and centred in it.
class DieOnBoardPicture : public QWidget {
public:
    explicit DieOnBoardPicture(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const double scale = std::min(double(width()) / PictureWidth, double(height()) / PictureHeight);
        p.translate((width() - PictureWidth * scale) / 2, (height() - PictureHeight * scale) / 2);
        p.scale(scale, scale);
        p.setClipRect(0, 0, PictureWidth, PictureHeight);
        DrawDieOnBoard(p);
    }
};

}  // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("frmAbout"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);

    Image1 = new DieOnBoardPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(PictureWidth, PictureHeight);

    Label1 = new QLabel(QStringLiteral("Pinforge"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont title = Label1->font();
    title.setPointSizeF(title.pointSizeF() * 2.2);
    title.setBold(true);
    Label1->setFont(title);

    Label2 = new QLabel(QStringLiteral("Version ") + QString::fromStdString(std::string(PinforgeVersion())), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(QStringLiteral("Build #5"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    lblLicence = new QLabel(QStringLiteral("Free software under the GNU General Public License,\n"
                                           "version 3 or later (GPL-3.0-or-later)"),
                            this);
    lblLicence->setObjectName(QStringLiteral("lblLicence"));
    Label4 = new QLabel(QStringLiteral("Send comments, suggestion, and bug reports to"), this);
    Label4->setObjectName(QStringLiteral("Label4"));

    Label5 = new QLabel(ContactAddress, this);
    Label5->setObjectName(QStringLiteral("Label5"));
    QFont link = Label5->font();
    link.setUnderline(true);
    Label5->setFont(link);
    QPalette linkPalette = Label5->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    Label5->setPalette(linkPalette);
    Label5->setCursor(Qt::PointingHandCursor);
    Label5->installEventFilter(this);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Close"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    auto* text = new QVBoxLayout;
    text->addWidget(Label1);
    text->addWidget(Label2);
    text->addWidget(Label3);
    text->addWidget(lblLicence);
    text->addStretch();
    text->addWidget(Label4);
    text->addWidget(Label5);

    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addSpacing(fontMetrics().averageCharWidth() * 2);
    top->addLayout(text);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmAbout::Label5Click() {
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + ContactAddress));
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label5 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        Label5->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        Label5Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace pinforge::gui
