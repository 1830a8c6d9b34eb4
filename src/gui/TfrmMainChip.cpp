#include "gui/TfrmMain.h"

#include <QComboBox>
#include <QStringList>
#include <QStringListModel>
#include <QTabWidget>

#include "core/chip/chip_order.h"
#include "core/chip/serial_ports.h"
#include "core/choices/chip_selection.h"
#include "gui/AdcTab.h"
#include "gui/ChipSearch.h"
#include "gui/ComparatorTab.h"
#include "gui/ConfigTab.h"
#include "gui/GeneralTab.h"
#include "gui/Messages.h"
#include "gui/PinsTab.h"
#include "gui/PortsTab.h"
#include "gui/SerialTab.h"
#include "gui/TfrmMainText.h"

namespace pinforge::gui {

using namespace mainwindow;

namespace {

// The chip list and chip selection read the same database and say the same
// when they cannot.
void ShowDatabaseUnreadable(const std::string& reason, QWidget* parent) {
    ShowMessage(QStringLiteral("Unable to read the chip database: ") + QString::fromLocal8Bit(reason), parent);
}

}  // namespace

// The list and the remembered chip's record in one reading of the database.
void TfrmMain::LoadChipList() {
    cmbPICList->clear();
    const std::optional<std::string> name =
        m_savedChipName ? std::optional<std::string>(Latin1(*m_savedChipName)) : std::nullopt;
    const std::string wanted = name ? pinforge::ToUpperAscii(*name) : std::string();
    pinforge::LineReader reader = pinforge::OpenDatabase(FileSystemPath(m_databasePath));
    pinforge::ChipListAndRecords read =
        pinforge::LoadChipListAndRecords(reader, wanted.empty() ? std::vector<std::string>{} : std::vector{wanted});
    const pinforge::ChipList& list = read.list;
    // In one step: the list model then announces one insertion, not one per chip.
    QStringList names;
    names.reserve(static_cast<qsizetype>(list.names.size()));
    for (const auto& chip : list.names) names.append(Latin1(chip));
    m_chipNames->setStringList(names);
    edtChipSearch->SetChips(names);
    if (list.error) {
        ShowDatabaseUnreadable(*list.error, this);
        return;
    }
    if (list.names.empty())
        ShowMessage(QStringLiteral("The chip database %1 holds no chip record (no line starting with "
                                   "PIC_NAME), so there is no chip to choose.")
                        .arg(m_databasePath),
                    this);
    const int index = pinforge::RememberedChipIndex(list.names, m_savedChipIndex, name);
    cmbPICList->setCurrentIndex(index);
    // The remembered name not in the list: the chip by its index is read.
    if (index >= 0 && !wanted.empty() && pinforge::ToUpperAscii(list.names[static_cast<std::size_t>(index)]) == wanted)
        cmbPICListChange(std::move(read.records.front()));
    else
        cmbPICListChange();
}

void TfrmMain::ResetChipState() {
    for (QWidget* page : std::initializer_list<QWidget*>{tabPins, tabADC, tabComparator, tabUsart, tabUsart1, tabUSART2, tabPWM})
        SetTabShown(page, false);
    tabADC->ResetForChip();
    tabPorts->RemoveAllTabs();
    // AdcBits, the configure flags and the profile's flags are reset by the
    // core when the chip is selected (SelectChip), before its record is read.
    tabGeneral->ResetForChip();
    for (SerialTab* page : {tabUsart, tabUsart1, tabUSART2}) page->ResetForChip();
    tabConfig->SetChip(pinforge::ConfigLookup{});
    tabPorts->HideAllControls();
    // What a set-up file said of the chip it named (no-merge) is no choice
    // for the next chip: saving that chip's set-up must not carry it on.
    m_setupNoMerge = false;
}

void TfrmMain::cmbPICListChange(std::optional<pinforge::ChipRecord> record) {
    memMPASM->clear();
    SetPaneHeader(false);
    m_savedChipIndex = cmbPICList->currentIndex();
    m_savedChipName = m_savedChipIndex >= 0 ? cmbPICList->currentText() : QString();
    ResetChipState();

    const QString name = cmbPICList->currentIndex() >= 0 ? cmbPICList->currentText() : QString();
    pinforge::ChipSelection selection;
    if (record) {
        selection = pinforge::SelectChipFromRecord(std::move(*record), Latin1(name), m_profile, m_ports);
        pinforge::ReadSelectedConfiguration(FileSystemPath(m_databasePath), selection);
        pinforge::ReadSelectedPins(FileSystemPath(m_databasePath), selection, m_profile);
    } else {
        selection = pinforge::SelectChip(FileSystemPath(m_databasePath), Latin1(name), m_profile, m_ports);
    }
    pinforge::ChipOffer offer = pinforge::OfferAfterChipSelection(selection, m_profile);
    m_freshOptions = pinforge::OptionsAfterChipSelection(selection.upperName, offer);
    m_offer = selection.record.found ? std::move(offer) : pinforge::ChipOffer{};
    if (selection.record.error) {
        ShowDatabaseUnreadable(*selection.record.error, this);
        return;
    }

    if (selection.record.found) ShowOffer(m_offer);
    // A fresh chip's choices claim no pin.
    tabPorts->SetClaims({}, {});
    tabADC->ShowPinWarnings({});
    for (SerialTab* page : {tabUsart, tabUsart1, tabUSART2})
        page->SetPort(pinforge::FindSerialPort(m_offer.serialPorts, page->Page()));
    UpdateSerialClock();

    tabGeneral->ShowOscLimit(m_profile, Latin1(selection.upperName));
    PageControl1->setCurrentWidget(tabGeneral);
    tabADC->Populate(selection.adc);
    ShowPullupPanel();
    tabGeneral->ShowInternalOscillator(m_offer.internalSpeeds);
    tabConfig->SetChip(selection.configuration);
    UpdateConfigWarnings();
    tabADC->SelectFirstConfigCode();
    tabPorts->SelectFirstTab();
    tabPorts->tabPortSetupChange();
    NotePinDataError(selection.pinDataError);
    tabPins->ChipSelected();
}

// The pages and boxes the chip's offer shows, in the order chip selection
// has always shown them.
void TfrmMain::ShowOffer(const pinforge::ChipOffer& offer) {
    QStringList info;
    for (const auto& line : offer.infoLines) info << Latin1(line);
    tabGeneral->ShowInfo(info);
    SetTabShown(tabPins, !m_pinDataErrorShown);
    if (offer.adcPage) SetTabShown(tabADC, true);
    if (offer.adcPage && !offer.adcSetup) tabADC->OfferAllDigitalOnly();
    if (offer.comparatorPage) SetTabShown(tabComparator, true);
    for (SerialTab* page : {tabUsart, tabUsart1, tabUSART2})
        if (offer.serialPages[static_cast<std::size_t>(page->Page())]) SetTabShown(page, true);
    if (!offer.resolution.show12 || !offer.resolution.show10) tabADC->OfferResolutions(offer.resolution);
    if (offer.justification) tabADC->ShowJustificationBox();
    for (const auto& caption : offer.portTabs) tabPorts->AppendPortTab(Latin1(caption));
    MakeRoomForTabRow();
}

void TfrmMain::ShowPullupPanel() { tabGeneral->ShowPullupPanel(m_profile); }

void TfrmMain::JumpToChip(const QString& name) {
    const int index = cmbPICList->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index >= 0) cmbPICList->setCurrentIndex(index);
    cmbPICListChange();
}

void TfrmMain::OfferChipsToSearch() {
    QStringList chips;
    for (int i = 0; i < cmbPICList->count(); ++i) chips << cmbPICList->itemText(i);
    edtChipSearch->SetChips(chips);
}

// A chip picked in the search field: as if picked in the chip list.
void TfrmMain::PickChip(const QString& name) {
    const int index = cmbPICList->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0) return;
    cmbPICList->setCurrentIndex(index);
    cmbPICListChange();
    cmbPICList->setFocus();
}

}  // namespace pinforge::gui
