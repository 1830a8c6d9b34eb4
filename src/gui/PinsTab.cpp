#include "gui/PinsTab.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "gui/PinMap.h"
#include "gui/PinNames.h"
#include "core/choices/pin_claims.h"

namespace pinforge::gui {

namespace {

QString Text(const std::string& text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

// Quad packages have pins on four sides; every other kind on two.
bool HasFourSides(const pinforge::Package& package) {
    const std::string kind = package.kind();
    return kind.find("QFN") != std::string::npos || kind.find("QFP") != std::string::npos || kind == "PLCC";
}

QString UseText(const pinforge::PinState& state) {
    return state.detail.empty() ? PinUseName(state.use) : Text(state.detail);
}

// The legend: a swatch of each use's colour beside its name.
QWidget* MakeLegend(QWidget* parent) {
    auto* legend = new QFrame(parent);
    legend->setObjectName(QStringLiteral("pnlPinsLegend"));
    auto* grid = new QGridLayout(legend);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    const int columns = 4;
    int n = 0;
    for (pinforge::PinUse use : kAllPinUses) {
        auto* swatch = new QFrame(legend);
        swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
        swatch->setAutoFillBackground(true);
        QPalette colours = swatch->palette();
        colours.setColor(QPalette::Window, PinUseColour(use));
        colours.setColor(QPalette::WindowText, QColor(0x30, 0x30, 0x30));
        swatch->setPalette(colours);
        const int side = swatch->fontMetrics().height();
        swatch->setFixedSize(side + side / 2, side);
        QString name = PinUseName(use);
        name[0] = name[0].toUpper();
        auto* label = new QLabel(name, legend);
        grid->addWidget(swatch, n / columns, 2 * (n % columns));
        grid->addWidget(label, n / columns, 2 * (n % columns) + 1);
        ++n;
    }
    grid->setColumnStretch(2 * columns, 1);
    return legend;
}

}  // namespace

PinsTab::PinsTab(const pinforge::ChipProfile& profile, ChoicesSource choices, QWidget* parent)
    : LazyPage(parent), profile_(profile), choices_(std::move(choices)) {
    setObjectName(QStringLiteral("tabPins"));
}


void PinsTab::ChipSelected() {
    chipPins_ = nullptr;
    if (!IsBuilt()) return;
    FillPackages();
    Refresh();
}

PinMap* PinsTab::Map() const {
    EnsureBuilt();
    return map_;
}

void PinsTab::Build() {
    auto* column = new QVBoxLayout(this);
    auto* packageRow = new QHBoxLayout;
    lblPinsPackage_ = new QLabel(QStringLiteral("Package"), this);
    lblPinsPackage_->setObjectName(QStringLiteral("lblPinsPackage"));
    cmbPinsPackage_ = new QComboBox(this);
    cmbPinsPackage_->setObjectName(QStringLiteral("cmbPinsPackage"));
    cmbPinsPackage_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmbPinsPackage_->setToolTip(QStringLiteral("The package whose pin numbers the map shows; the header is the same "
                                               "for every package"));
    lblPinsPackage_->setBuddy(cmbPinsPackage_);
    packageRow->addWidget(lblPinsPackage_);
    packageRow->addWidget(cmbPinsPackage_);
    packageRow->addStretch(1);
    column->addLayout(packageRow);
    lblPinsNote_ = new QLabel(this);
    lblPinsNote_->setObjectName(QStringLiteral("lblPinsNote"));
    lblPinsNote_->setWordWrap(true);
    column->addWidget(lblPinsNote_);
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("scrPinMap"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setAlignment(Qt::AlignCenter);
    scroller_->setAccessibleName(QStringLiteral("Pin map"));
    map_ = new PinMap(scroller_);
    map_->setAccessibleName(QStringLiteral("Pin map"));
    scroller_->setWidget(map_);
    column->addWidget(scroller_, 1);
    column->addWidget(MakeLegend(this));
    connect(cmbPinsPackage_, &QComboBox::activated, this, [this] { Refresh(); });
    connect(map_, &PinMap::pinOpened, this, &PinsTab::OpenPin);
    FillPackages();
    Refresh();
}

void PinsTab::showEvent(QShowEvent* event) {
    LazyPage::showEvent(event);
    Refresh();
}

void PinsTab::FillPackages() {
    chipPins_ = profile_.Pins ? &*profile_.Pins : nullptr;
    cmbPinsPackage_->clear();
    if (chipPins_) {
        for (const pinforge::Package& package : chipPins_->packages) cmbPinsPackage_->addItem(Text(package.name));
        if (const pinforge::Package* first = chipPins_->defaultPackage())
            cmbPinsPackage_->setCurrentIndex(cmbPinsPackage_->findText(Text(first->name)));
    }
    const bool several = cmbPinsPackage_->count() > 1;
    cmbPinsPackage_->setVisible(several);
    lblPinsPackage_->setVisible(several);
}

void PinsTab::Refresh() {
    if (!IsBuilt()) return;
    if (chipPins_ && !chipPins_->packages.empty())
        ShowPackage();
    else
        ShowPortGrid(chipPins_);
}

void PinsTab::ShowPackage() {
    const pinforge::Package* package = chipPins_->findPackage(cmbPinsPackage_->currentText().toStdString());
    if (!package) package = chipPins_->defaultPackage();
    const Choices choices = choices_();
    const std::vector<pinforge::PinState> states = pinforge::PinStates(*chipPins_, profile_, choices.options, choices.ports);
    std::vector<PinMapItem> items;
    for (const pinforge::PackagePin& at : package->pins) {
        const pinforge::Pin* pin = chipPins_->findPin(at.pin);
        if (!pin) continue;
        const std::size_t index = std::size_t(pin - chipPins_->pins.data());
        PinMapItem item;
        item.number = at.number;
        item.name = Text(pin->name);
        item.functions = Text(pin->label());
        item.use = states[index].use;
        item.useText = UseText(states[index]);
        items.push_back(std::move(item));
    }
    lblPinsNote_->setText(QStringLiteral("%1, as the symbol %2 gives it. Point at a pin for its functions; click it "
                                         "for its row on the Ports page.")
                              .arg(Text(package->name), Text(package->source)));
    map_->SetPins(HasFourSides(*package) ? PinMapShape::FourSides : PinMapShape::TwoRows, std::move(items),
                  package->pinCount, package->kind() == "PLCC");
}

// The chip's ports by bits: from its pin record where there is one, else
// from the port pins the database gives.
void PinsTab::ShowPortGrid(const pinforge::ChipPins* chip) {
    pinforge::ChipPins ports;
    if (chip) {
        ports = *chip;
    } else {
        for (int port = 0; port < pinforge::kPortCount; ++port)
            for (int bit = 0; bit < pinforge::kPinsPerPort; ++bit) {
                if (!profile_.PortPins[port][bit]) continue;
                pinforge::Pin pin;
                pin.name = port == pinforge::GPIO ? "GP" + std::to_string(bit)
                                                  : std::string{'R', char('A' + port), char('0' + bit)};
                pin.functions = {pin.name};
                ports.pins.push_back(pin);
            }
    }
    const Choices choices = choices_();
    const std::vector<pinforge::PinState> states = pinforge::PinStates(ports, profile_, choices.options, choices.ports);
    std::vector<int> rowOfPort(pinforge::kPortCount, -1);
    QStringList rows;
    std::vector<PinMapItem> items;
    for (std::size_t i = 0; i < ports.pins.size(); ++i) {
        const auto port = PortPinOfName(ports.pins[i].name);
        if (!port) continue;
        if (rowOfPort[port->port] < 0) {
            rowOfPort[port->port] = int(rows.size());
            rows << QString::fromLatin1(pinforge::PortName(port->port));
        }
        PinMapItem item;
        item.name = Text(ports.pins[i].name);
        item.functions = Text(ports.pins[i].label());
        item.use = states[i].use;
        item.useText = UseText(states[i]);
        item.gridRow = rowOfPort[port->port];
        item.gridColumn = 7 - port->pin;
        items.push_back(std::move(item));
    }
    lblPinsNote_->setText(rows.isEmpty() ? QStringLiteral("The chip's pin data gives no package and no port pins.")
                                         : QStringLiteral("The pin data gives no package for this chip: its ports "
                                                          "by bits. Click a pin for its row on the Ports page."));
    map_->SetPins(PinMapShape::PortGrid, std::move(items), 0, false, rows);
}

void PinsTab::OpenPin(int index) {
    const auto& items = map_->Items();
    if (index < 0 || index >= int(items.size())) return;
    if (const auto port = PortPinOfName(items[index].name.toStdString())) emit portRowOpened(port->port, port->pin);
}

}  // namespace pinforge::gui
