#include "gui/PortsTab.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gui/WarningLabel.h"
#include "gui/WidgetHelpers.h"

namespace pinforge::gui {
namespace {

QLabel* ColumnLabel(const char* caption, const char* name, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    KeepPlaceWhenHidden(label);
    return label;
}

// A panel holding one radio pair; the panel makes the pair a group of its own.
QFrame* RadioPanel(const QString& name, QRadioButton*& first, const QString& firstName,
                   const char* firstCaption, QRadioButton*& second,
                   const QString& secondName, const char* secondCaption, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    first = new QRadioButton(QString::fromLatin1(firstCaption), panel);
    first->setObjectName(firstName);
    second = new QRadioButton(QString::fromLatin1(secondCaption), panel);
    second->setObjectName(secondName);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(6);
    layout->addWidget(first);
    layout->addWidget(second);
    KeepPlaceWhenHidden(panel);
    return panel;
}

}  // namespace

PortsTab::PortsTab(pinforge::PortStore& store, const pinforge::ChipProfile& profile,
                   QWidget* parent)
    : LazyPage(parent), store_(store), profile_(profile) {
    setObjectName("tabPorts");
}

void PortsTab::Build() {
    tabPortSetup_ = new QTabBar(this);
    tabPortSetup_->setObjectName("tabPortSetup");
    tabPortSetup_->setExpanding(false);
    tabPortSetup_->setUsesScrollButtons(true);
    // The page keeps its width whatever number of ports a chip has: tabs that
    // do not fit are reached with the scroll buttons.
    tabPortSetup_->setSizePolicy(QSizePolicy::Ignored, tabPortSetup_->sizePolicy().verticalPolicy());

    rowsFrame_ = new QFrame(this);
    rowsFrame_->setObjectName("pnlPortRows");
    rowsFrame_->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    BuildRows();

    lblPinWarnings_ = WarningLabel("lblPortPinWarnings", this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    layout->addWidget(tabPortSetup_);
    layout->addWidget(rowsFrame_);
    layout->addSpacing(6);
    layout->addWidget(lblPinWarnings_);
    layout->addStretch(1);

    // The window starts with these tabs; chip selection replaces them.
    ChangeTabsFromCode([this] {
        for (const char* caption : {"PORTA", "PORTB", "PORTC", "PORTD", "PORTE", "PORTF"})
            tabPortSetup_->addTab(QString::fromLatin1(caption));
        tabPortSetup_->setCurrentIndex(0);
    });

    connect(tabPortSetup_, &QTabBar::currentChanged, this, [this] { OnCurrentChanged(); });
    connect(btnCheckPorts_, &QPushButton::clicked, this, [this] { btnCheckPortsClick(); });
}

void PortsTab::BuildRows() {
    btnCheckPorts_ = new QPushButton(QString::fromLatin1("Check/Uncheck All"), rowsFrame_);
    btnCheckPorts_->setToolTip(QStringLiteral("Ticks every pin of this port, or clears them all when the first is ticked"));
    btnCheckPorts_->setObjectName("btnCheckPorts");
    lblConfig_ = ColumnLabel("Configure", "lblConfig", rowsFrame_);
    lblTRIS_ = ColumnLabel("TRIS", "lblTRIS", rowsFrame_);
    lblInitState_ = ColumnLabel("Initial State", "lblInitState", rowsFrame_);

    auto* grid = new QGridLayout(rowsFrame_);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->addWidget(btnCheckPorts_, 0, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(lblConfig_, 1, 0);
    grid->addWidget(lblTRIS_, 1, 1);
    grid->addWidget(lblInitState_, 1, 2);

    for (int n = 0; n < pinforge::kPinsPerPort; ++n) {
        const QString digit = QString::number(n);
        Row& row = rows_[n];
        row.chk = new QCheckBox(QString::fromLatin1("PORTA.") + digit, rowsFrame_);
        row.chk->setObjectName("chk" + digit);
        KeepPlaceWhenHidden(row.chk);
        row.pnlTRIS = RadioPanel("pnlTRIS" + digit, row.rdoI, "rdo" + digit + "I", "Input",
                                 row.rdoO, "rdo" + digit + "O", "Output", rowsFrame_);
        row.pnlState = RadioPanel("pnlState" + digit, row.rdoH, "rdo" + digit + "H", "High",
                                  row.rdoL, "rdo" + digit + "L", "Low", rowsFrame_);
        // The store starts with every pin Output and Low.
        row.rdoO->setChecked(true);
        row.rdoL->setChecked(true);
        grid->addWidget(row.chk, 2 + n, 0);
        grid->addWidget(row.pnlTRIS, 2 + n, 1);
        grid->addWidget(row.pnlState, 2 + n, 2);
    }
    // The first column is as wide as the widest caption of any port, so the
    // Input/Output and High/Low panels stay put from port to port.
    int widestCaption = 0;
    for (int port = 0; port < pinforge::kPortCount; ++port) {
        const QString caption = QString::fromLatin1(pinforge::PortName(port)) + QString::fromLatin1(".7");
        rows_[0].chk->setText(caption);
        widestCaption = std::max(widestCaption, rows_[0].chk->sizeHint().width());
    }
    rows_[0].chk->setText(QString::fromLatin1("PORTA.0"));
    grid->setColumnMinimumWidth(0, widestCaption);
    grid->setColumnStretch(3, 1);
}

QString PortsTab::CurrentCaption() const {
    EnsureBuilt();
    const int index = tabPortSetup_->currentIndex();
    return index < 0 ? QString() : tabPortSetup_->tabText(index);
}

// The strip's signals are ignored while code changes it; the tab it leaves
// current is the one a later change of tab leaves.
void PortsTab::ChangeTabsFromCode(const std::function<void()>& change) {
    changingFromCode_ = true;
    change();
    changingFromCode_ = false;
    lastCaption_ = CurrentCaption();
}

void PortsTab::RemoveAllTabs() {
    Apply([this] {
        ChangeTabsFromCode([this] {
            while (tabPortSetup_->count() > 0) tabPortSetup_->removeTab(0);
        });
    });
}

void PortsTab::AppendPortTab(const QString& caption) {
    Apply([this, caption] { ChangeTabsFromCode([this, &caption] { tabPortSetup_->addTab(caption); }); });
}

void PortsTab::SelectFirstTab() {
    Apply([this] {
        ChangeTabsFromCode([this] {
            if (tabPortSetup_->count() > 0) tabPortSetup_->setCurrentIndex(0);
        });
    });
}

void PortsTab::HideAllControls() {
    Apply([this] {
        for (QWidget* child : rowsFrame_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->hide();
        btnCheckPorts_->show();
    });
}

void PortsTab::OnCurrentChanged() {
    if (changingFromCode_) return;
    tabPortSetupChanging();
    tabPortSetupChange();
}

bool PortsTab::ShowPortRow(int port, int bit) {
    EnsureBuilt();
    // A chip whose record names both GPIO and PORTA shows its GP pins on PORTA.
    for (const char* caption : {pinforge::PortName(port), port == pinforge::GPIO ? "PORTA" : nullptr}) {
        if (!caption) continue;
        for (int i = 0; i < tabPortSetup_->count(); ++i) {
            if (tabPortSetup_->tabText(i) != QLatin1String(caption)) continue;
            tabPortSetup_->setCurrentIndex(i);
            QCheckBox* row = rows_[bit].chk;
            if (row->isVisibleTo(this) && row->isEnabled()) row->setFocus(Qt::OtherFocusReason);
            else tabPortSetup_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

void PortsTab::LoadPortRows() {
    Apply([this, store = store_] { LoadRowsFrom(store); });
}

void PortsTab::LoadRowsFrom(const pinforge::PortStore& store) {
    const auto rows = pinforge::LoadPortRows(store, ToLatin1(CurrentCaption()));
    if (!rows) return;
    // Checking the right button of each pair unchecks the other, so exactly
    // one of every pair ends up checked.
    for (int n = 0; n < pinforge::kPinsPerPort; ++n) rows_[n].chk->setChecked((*rows)[n].ticked);
    for (int n = 0; n < pinforge::kPinsPerPort; ++n)
        ((*rows)[n].input ? rows_[n].rdoI : rows_[n].rdoO)->setChecked(true);
    for (int n = 0; n < pinforge::kPinsPerPort; ++n)
        ((*rows)[n].high ? rows_[n].rdoH : rows_[n].rdoL)->setChecked(true);
}

void PortsTab::SavePortRows() { SavePortRowsFor(CurrentCaption()); }

pinforge::PortStore PortsTab::StoreWithCurrentRows() const {
    EnsureBuilt();
    pinforge::PortStore store = store_;
    pinforge::SavePortRows(store, ToLatin1(CurrentCaption()), ReadRows());
    return store;
}

void PortsTab::SavePortRowsFor(const QString& caption) {
    EnsureBuilt();
    pinforge::SavePortRows(store_, ToLatin1(caption), ReadRows());
}

pinforge::PortRows PortsTab::ReadRows() const {
    pinforge::PortRows rows;
    for (int n = 0; n < pinforge::kPinsPerPort; ++n) {
        rows[n].ticked = rows_[n].chk->isChecked();
        // The box's own setting, not whether the page is on screen: a save
        // made while another page shows gives the same result.
        rows[n].tickVisible = !rows_[n].chk->isHidden();
        rows[n].input = rows_[n].rdoI->isChecked();
        rows[n].high = rows_[n].rdoH->isChecked();
    }
    return rows;
}

void PortsTab::tabPortSetupChanging() { SavePortRowsFor(lastCaption_); }

// Kept until the page is built with the pins and choices of this moment:
// the chip or the store may change before the rows are shown.
void PortsTab::tabPortSetupChange() {
    Apply([this, pins = profile_.PortPins, inputOnly = profile_.InputOnlyPins, store = store_] {
        showingRows_ = true;
        ShowRows(pins, inputOnly, store);
        showingRows_ = false;
    });
}

void PortsTab::ShowRows(const PinTable& pinTable, const PinTable& inputOnly, const pinforge::PortStore& store) {
    std::vector<std::string> captions;
    for (int i = 0; i < tabPortSetup_->count(); ++i) captions.push_back(ToLatin1(tabPortSetup_->tabText(i)));
    // A chip whose record names both GPIO and PORTA keeps only PORTA.
    const std::vector<std::string> tabs = pinforge::PortSetupTabs(captions);
    if (tabs != captions) {
        RemoveAllTabs();
        for (const std::string& tab : tabs) AppendPortTab(QString::fromLatin1(tab.c_str()));
    }
    lastCaption_ = CurrentCaption();

    LoadRowsFrom(store);

    const QString caption = CurrentCaption();
    if (caption.isEmpty()) return;
    lblTRIS_->show();
    lblInitState_->show();
    lblConfig_->show();

    for (int n = 0; n < pinforge::kPinsPerPort; ++n)
        rows_[n].chk->setText(caption + '.' + QString::number(n));
    // Each button names its pin, since "Input" alone tells a listener nothing.
    for (int n = 0; n < pinforge::kPinsPerPort; ++n) {
        const QString pin = caption + '.' + QString::number(n) + ' ';
        rows_[n].rdoI->setAccessibleName(pin + QStringLiteral("Input"));
        rows_[n].rdoO->setAccessibleName(pin + QStringLiteral("Output"));
        rows_[n].rdoH->setAccessibleName(pin + QStringLiteral("High"));
        rows_[n].rdoL->setAccessibleName(pin + QStringLiteral("Low"));
    }

    const auto port = pinforge::PortIdFromCaption(ToLatin1(caption));
    if (!port) return;
    const auto& pins = pinTable[*port];
    for (int n = 0; n < pinforge::kPinsPerPort; ++n) rows_[n].chk->setVisible(pins[n]);
    for (int n = 0; n < pinforge::kPinsPerPort; ++n) {
        rows_[n].pnlTRIS->setVisible(pins[n]);
        rows_[n].pnlState->setVisible(pins[n]);
    }
    for (int n = 0; n < pinforge::kPinsPerPort; ++n) ShowInputOnly(rows_[n], inputOnly[*port][n]);
    ShowClaims();
}

void PortsTab::SetClaims(const std::vector<pinforge::PinClaim>& claims, const QStringList& warnings) {
    Apply([this, claims, warnings] {
        claims_ = claims;
        lblPinWarnings_->setText(warnings.join(QLatin1Char('\n')));
        lblPinWarnings_->setVisible(!warnings.isEmpty());
        // A row taken or freed shows so at once; its buttons change no choice.
        showingRows_ = true;
        ShowClaims();
        showingRows_ = false;
    });
}

void PortsTab::ShowClaims() {
    const QString caption = CurrentCaption();
    const auto port = pinforge::PortIdFromCaption(ToLatin1(caption));
    if (!port) return;
    for (int n = 0; n < pinforge::kPinsPerPort; ++n) {
        Row& row = rows_[n];
        const pinforge::PinClaim* claim = pinforge::FindClaim(claims_, pinforge::PortPin{*port, n});
        if (claim) {
            ShowTaken(row, *claim);
            continue;
        }
        if (row.chk->isEnabled()) continue;  // free already
        row.chk->setEnabled(true);
        row.pnlTRIS->setEnabled(true);
        row.chk->setText(caption + '.' + QString::number(n));
        row.chk->setToolTip(QString());
        ShowInputOnly(row, profile_.InputOnlyPins[*port][n]);
    }
}

// A taken row keeps the user's choices, which the header does not use for
// the pin while the claim stands.
void PortsTab::ShowTaken(Row& row, const pinforge::PinClaim& claim) {
    const QString who = QString::fromLatin1(claim.owner.c_str());
    row.chk->setText(QString::fromLatin1(claim.pin.c_str()) + QStringLiteral(": ") + who);
    row.chk->setEnabled(false);
    row.pnlTRIS->setEnabled(false);
    row.pnlState->setEnabled(false);
    QString why = QString::fromLatin1(claim.pin.c_str()) + QStringLiteral(" is taken by the ") + who + '.';
    if (claim.input)
        why += QStringLiteral(" The header makes it an ") + (*claim.input ? "input" : "output") + ": " +
               QString::fromLatin1(claim.why.c_str()) + '.';
    else
        why += QStringLiteral(" The header writes no direction for it (") + QString::fromLatin1(claim.why.c_str()) +
               ").";
    for (QWidget* widget : std::initializer_list<QWidget*>{row.chk, row.pnlTRIS, row.rdoI, row.rdoO, row.pnlState,
                                                            row.rdoH, row.rdoL})
        widget->setToolTip(why);
}

// A pin that can only be an input offers Input alone: Output and the
// initial state are out of reach, and the tool tip says why.
void PortsTab::ShowInputOnly(Row& row, bool inputOnly) {
    if (inputOnly) row.rdoI->setChecked(true);
    row.rdoO->setEnabled(!inputOnly);
    row.pnlState->setEnabled(!inputOnly);
    const QString why = inputOnly ? row.chk->text() + QString::fromLatin1(" can only be an input: ") +
                                        QString::fromLatin1(pinforge::kInputOnlyReason) + '.'
                                  : QString();
    for (QWidget* widget : {static_cast<QWidget*>(row.pnlTRIS), static_cast<QWidget*>(row.rdoO),
                            static_cast<QWidget*>(row.pnlState)})
        widget->setToolTip(why);
    row.rdoI->setToolTip(QString::fromLatin1("Writes the pin's TRIS bit as 1: an input"));
    if (!inputOnly) {
        row.rdoO->setToolTip(QString::fromLatin1("Writes the pin's TRIS bit as 0: an output"));
        row.rdoH->setToolTip(QString::fromLatin1("Writes the pin's bit of the port as 1: high at start"));
        row.rdoL->setToolTip(QString::fromLatin1("Writes the pin's bit of the port as 0: low at start"));
    } else {
        row.rdoH->setToolTip(why);
        row.rdoL->setToolTip(why);
    }
    row.chk->setToolTip(inputOnly ? why
                                  : QString::fromLatin1("Writes the pin's initial state and direction (") +
                                        row.chk->text() + QString::fromLatin1(" and its TRIS bit)"));
}

void PortsTab::btnCheckPortsClick() {
    // Row 0 decides, hidden or not, and hidden rows follow like the others.
    const bool tick = !rows_[0].chk->isChecked();
    for (Row& row : rows_) row.chk->setChecked(tick);
}

}  // namespace pinforge::gui
