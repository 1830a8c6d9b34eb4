#include "gui/TfrmMain.h"

#include <utility>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStringListModel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/chip/chip_database.h"
#include "core/chip/pin_data.h"
#include "core/files/settings_file.h"
#include "core/header/header_generator.h"
#include "gui/AccessKeys.h"
#include "gui/AdcTab.h"
#include "gui/ChipSearch.h"
#include "gui/CompactComboBox.h"
#include "gui/ComparatorTab.h"
#include "gui/ConfigTab.h"
#include "gui/GeneralTab.h"
#include "gui/Messages.h"
#include "gui/PinsTab.h"
#include "gui/PortsTab.h"
#include "gui/ProgramPlaces.h"
#include "gui/Resources.h"
#include "gui/SerialTab.h"
#include "gui/SetupFileCommands.h"
#include "gui/TfrmMainText.h"

namespace pinforge::gui {

using namespace mainwindow;

namespace {

constexpr int kClientWidth = 717;
constexpr int kClientHeight = 592;
constexpr const char* kSettingsSection = "Values";
constexpr const char* kSettingsKey = "UCIndex";
// The chip's name beside its index, so that a database in another order
// still opens on the same chip.
constexpr const char* kSettingsChipKey = "UCChip";

QString JoinLines(const std::vector<std::string>& lines) {
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += QLatin1Char('\n');
        text += Latin1(lines[i]);
    }
    return text;
}

// Lays out every widget of the tree from the innermost out, so that each
// layout is active before its widget is first shown. A layout first
// activated while the window shows itself (a page's, a group box's) tells
// its parent that its size may have changed; that request is handled after
// the first paint, and the tab widget then lays itself out and paints the
// whole page a second time.
void SettleLayouts(QWidget* widget) {
    for (QObject* child : widget->children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            SettleLayouts(static_cast<QWidget*>(child));
    if (QLayout* layout = widget->layout()) layout->activate();
}

}  // namespace

TfrmMain::TfrmMain(const QString& programFile, const QString& userConfigFolder, QWidget* parent)
    : QMainWindow(parent), m_programFile(programFile), m_userConfigFolder(userConfigFolder) {
    m_paths.builderPath = pinforge::DefaultBuilderPath();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Pinforge"));
    setWindowIcon(ProgramIcon());
    BuildWindow();
    BuildMenus();
    BuildDeveloperButtons();
    PlaceOnScreen();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::BuildWindow() {
    // The client area scrolls when the screen is smaller than the window's
    // least size (200 % scale on a 1920 x 1080 screen): the window never
    // grows past the screen.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("scrClient"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);  // the controls inside take the focus
    auto* client = new QWidget(scroller);
    client->setObjectName(QStringLiteral("client"));
    scroller->setWidget(client);
    setCentralWidget(scroller);
    m_client = client;
    // Created in the order a keyboard user moves through them: the chip,
    // the pages that hold the choices, then Configure and its output.
    BuildChipRow();
    BuildPages();
    BuildHeaderPane();
    LayOutClient();
    BuildKeys();
    ConnectControls();
}

void TfrmMain::BuildChipRow() {
    QWidget* client = m_client;
    Label1 = Named(new QLabel(QStringLiteral("Select PIC"), client), "Label1");
    cmbPICList = Named<QComboBox>(new CompactComboBox(client), "cmbPICList");
    cmbPICList->setEditable(false);
    // A plain list of names: the chips are set in one step, without an item
    // object for each.
    m_chipNames = new QStringListModel(cmbPICList);
    cmbPICList->setModel(m_chipNames);
    cmbPICList->setMinimumWidth(145);
    Label1->setBuddy(cmbPICList);
    edtChipSearch = new ChipSearch([this](const QString& chip) { PickChip(chip); }, client);
    edtChipSearch->setMinimumWidth(edtChipSearch->fontMetrics().horizontalAdvance(edtChipSearch->placeholderText()) + 40);
}

void TfrmMain::BuildPages() {
    PageControl1 = Named(new QTabWidget(m_client), "PageControl1");
    tabGeneral = new GeneralTab(PageControl1);
    tabPorts = new PortsTab(m_ports, m_profile, PageControl1);
    BuildPinsPage();
    tabComparator = new ComparatorTab(PageControl1);
    tabADC = new AdcTab(tabComparator, PageControl1);
    tabConfig = new ConfigTab(PageControl1);
    tabPWM = Named(new QWidget(PageControl1), "tabPWM");
    tabUsart = new SerialTab(pinforge::UsartPage, PageControl1);
    tabDTInts = Named(new QWidget(PageControl1), "tabDTInts");
    tabUsart1 = new SerialTab(pinforge::Usart1Page, PageControl1);
    tabUSART2 = new SerialTab(pinforge::Usart2Page, PageControl1);
    // The tab row lays itself out anew at every tab added, measuring every
    // name: the tabs are added unnamed and named once all are there.
    const std::pair<QWidget*, QString> tabs[] = {
        {tabGeneral, QStringLiteral("General")}, {tabPorts, QStringLiteral("Ports")},
        {tabPins, QStringLiteral("Pins")},
        {tabADC, QStringLiteral("ADC")},         {tabComparator, QStringLiteral("Comparator")},
        {tabConfig, QStringLiteral("Config")},   {tabPWM, QStringLiteral("PWM")},
        {tabUsart, QStringLiteral("USART")},     {tabDTInts, QStringLiteral("DT Ints")},
        {tabUsart1, QStringLiteral("USART1")},   {tabUSART2, QStringLiteral("USART2")}};
    for (const auto& tab : tabs) PageControl1->addTab(tab.first, QString());
    for (const auto& tab : tabs) PageControl1->setTabText(PageControl1->indexOf(tab.first), tab.second);
    SetTabShown(tabDTInts, false);  // built hidden and never shown
    for (LazyPage* page : std::initializer_list<LazyPage*>{tabPorts, tabPins, tabADC, tabConfig, tabUsart, tabUsart1, tabUSART2})
        connect(page, &LazyPage::built, this, &TfrmMain::PageBuilt);
    PageControl1->setCurrentWidget(tabGeneral);
}

// The pin map reads the other pages' choices as Configure would; a pin
// clicked there opens its row on the Ports page.
void TfrmMain::BuildPinsPage() {
    auto choices = [this] { return PinsTab::Choices{ReadPageOptions(), tabPorts->StoreWithCurrentRows()}; };
    tabPins = new PinsTab(m_profile, choices, PageControl1);
    connect(tabPins, &PinsTab::portRowOpened, this, [this](int port, int bit) {
        PageControl1->setCurrentWidget(tabPorts);
        tabPorts->ShowPortRow(port, bit);
    });
}

void TfrmMain::BuildHeaderPane() {
    QWidget* client = m_client;
    btnConfigure = Named(new QPushButton(QStringLiteral("Configure"), client), "btnConfigure");
    btnCopyToClipboard = Named(new QPushButton(QStringLiteral("--->Clipboard"), client), "btnCopyToClipboard");
    btnConfigure->setMinimumWidth(75);
    btnCopyToClipboard->setMinimumWidth(75);

    memMPASM = Named(new QPlainTextEdit(client), "memMPASM");
    memMPASM->setReadOnly(true);
    memMPASM->setLineWrapMode(QPlainTextEdit::NoWrap);
    memMPASM->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMPASM->setMinimumWidth(250);
    memMPASM->setAccessibleName(QStringLiteral("Header"));

    lblStale = Named(new QLabel(client), "lblStale");
    lblStale->setText(QStringLiteral("The choices changed since Configure was pressed: this header does not "
                                     "match them. Press Configure again."));
    lblStale->setWordWrap(true);
    lblStale->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    lblStale->setAutoFillBackground(true);
    QPalette staleColours = lblStale->palette();
    staleColours.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xC8));
    staleColours.setColor(QPalette::WindowText, QColor(0x60, 0x40, 0x00));
    lblStale->setPalette(staleColours);
    lblStale->setMargin(4);
    lblStale->hide();
}

void TfrmMain::LayOutClient() {
    // Chip list above the pages, the two buttons above the output pane; the
    // pages keep their width and the output pane takes what the window gains.
    auto* chipRow = new QHBoxLayout;
    chipRow->setContentsMargins(12, 0, 0, 0);
    chipRow->addWidget(Label1);
    chipRow->addSpacing(4);
    chipRow->addWidget(cmbPICList);
    chipRow->addSpacing(8);
    chipRow->addWidget(edtChipSearch);
    chipRow->addStretch(1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(btnConfigure);
    buttonRow->addSpacing(12);
    buttonRow->addWidget(btnCopyToClipboard);
    buttonRow->addStretch(1);
    auto* grid = m_clientGrid = new QGridLayout(m_client);
    grid->setContentsMargins(8, 18, 12, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    grid->addLayout(chipRow, 0, 0);
    grid->addLayout(buttonRow, 0, 1);
    grid->addWidget(PageControl1, 1, 0);
    auto* paneColumn = new QVBoxLayout;
    paneColumn->setSpacing(4);
    paneColumn->addWidget(lblStale);
    paneColumn->addWidget(memMPASM, 1);
    grid->addLayout(paneColumn, 1, 1);
    // The pages' design size, or more when their controls need it; the
    // Pins page's tab came later, and the window is wider by it so that the
    // tab row still needs no scroll arrows.
    m_pagesDesignWidth = 441 + PinsTabWidth();
    grid->setColumnMinimumWidth(0, m_pagesDesignWidth);
    grid->setRowMinimumHeight(1, 481);
    // A wider window gives both the pages (their tab rows then need no scroll
    // arrows) and the output pane more room.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
}

void TfrmMain::BuildKeys() {
    // Keys for the commands a user repeats: Configure, the copy, the search.
    auto* configureKeys = new QAction(this);
    configureKeys->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter),
                                 QKeySequence(Qt::Key_F5)});
    connect(configureKeys, &QAction::triggered, btnConfigure, &QPushButton::click);
    auto* copyKeys = new QAction(this);
    copyKeys->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(copyKeys, &QAction::triggered, btnCopyToClipboard, &QPushButton::click);
    auto* findKeys = new QAction(this);
    findKeys->setShortcut(QKeySequence::Find);
    connect(findKeys, &QAction::triggered, edtChipSearch, [this] {
        edtChipSearch->setFocus(Qt::ShortcutFocusReason);
        edtChipSearch->selectAll();
    });
    addActions({configureKeys, copyKeys, findKeys});
    btnConfigure->setToolTip(QStringLiteral("Write the header for the choices made (Ctrl+Enter, F5)"));
    btnCopyToClipboard->setToolTip(QStringLiteral("Copy the header to the clipboard (Ctrl+Shift+C)"));
}

void TfrmMain::ConnectControls() {
    connect(cmbPICList, &QComboBox::activated, this, [this] { cmbPICListChange(); });
    connect(tabGeneral, &GeneralTab::internalOscillatorClicked, this, &TfrmMain::InternalOscillatorClicked);
    connect(tabGeneral, &GeneralTab::oscSpeedPicked, this, &TfrmMain::OscSpeedPicked);
    // Raised before the page's choicesChanged: the warnings then see the
    // box as the new choice leaves it.
    connect(tabConfig, &ConfigTab::rowsChanged, this, &TfrmMain::ConfigOscillatorChanged);
    connect(tabGeneral, &GeneralTab::clockChanged, this, &TfrmMain::UpdateSerialClock);
    for (ChoicePage* page : std::initializer_list<ChoicePage*>{tabGeneral, tabPorts, tabADC, tabComparator, tabConfig,
                                                                tabUsart, tabUsart1, tabUSART2})
        connect(page, &ChoicePage::choicesChanged, this, [this, page] { PageChoicesChanged(page); });
    // Leaving the Ports page for the Config page saves its rows, as
    // Configure does, so that the warnings see the pins as they stand.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() != tabConfig) return;
        tabPorts->SavePortRows();
        UpdateConfigWarnings();
    });
    connect(btnConfigure, &QPushButton::clicked, this, [this] { btnConfigureClick(); });
    connect(btnCopyToClipboard, &QPushButton::clicked, this, [this] { btnCopyToClipboardClick(); });
}

// The client area (below the menu bar) starts at its design size, centred on
// the screen; a larger font or scale only makes it grow to fit.
void TfrmMain::PlaceOnScreen() {
    const QSize wanted(kClientWidth + PinsTabWidth(), kClientHeight + menuBar()->sizeHint().height());
    // What the controls need, without the scroll area's leave to be smaller.
    const QSize needed = m_client->minimumSizeHint() + QSize(0, menuBar()->sizeHint().height());
    QSize size = wanted.expandedTo(needed);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame's title bar and borders come on top of the client area.
        const QSize room = screen->availableGeometry().size() - QSize(16, 40);
        if (room.isValid()) {
            const QSize bounded = size.boundedTo(room.expandedTo(QSize(320, 240)));
            // Too short for its controls: the vertical scroll bar takes its
            // width from the client area, which gets it back where there is room.
            if (bounded.height() < size.height())
                size.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            size = size.boundedTo(room.expandedTo(QSize(320, 240)));
        }
    }
    resize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), this->size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// A chip with more pages than the design had room for (two serial ports)
// widens the pages' column, and the window where it is narrower, so that
// its tab row needs no scroll arrows; the window grows only within the
// screen, and never shrinks by itself.
void TfrmMain::MakeRoomForTabRow() {
    int row = 2 * PageControl1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->isTabVisible(i)) row += PageControl1->tabBar()->tabRect(i).width();
    const int wanted = std::max(m_pagesDesignWidth, row);
    // Setting it asks for a new layout even when it is the same.
    if (wanted == m_clientGrid->columnMinimumWidth(0)) return;
    m_clientGrid->setColumnMinimumWidth(0, wanted);
    const int lacking = m_client->minimumSizeHint().width() - m_client->width();
    if (lacking <= 0) return;
    int width = this->width() + lacking;
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width() - 16);
    if (width > this->width()) resize(width, height());
}

int TfrmMain::PinsTabWidth() const {
    return PageControl1->tabBar()->tabRect(PageControl1->indexOf(tabPins)).width();
}

void TfrmMain::SetTabShown(QWidget* page, bool shown) {
    const int index = PageControl1->indexOf(page);
    if (index < 0 || PageControl1->isTabVisible(index) == shown) return;
    PageControl1->setTabVisible(index, shown);
    // A screen reader hears that the tab came or went.
    QAccessibleEvent event(PageControl1->tabBar(), shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

bool TfrmMain::FormCreate() {
    tabGeneral->ClearInfo();

    const ProgramPlaces places = FindProgramPlaces(m_programFile, m_userConfigFolder);
    m_databasePath = places.databasePath;
    m_settingsPath = places.settingsPath;

    // A database that stands there but cannot be read is named with its
    // fault when the chip list is loaded below.
    if (!pinforge::PathExists(FileSystemPath(m_databasePath))) {
        ShowMessage(QStringLiteral("Unable to locate Pinforge_Configs.txt.  Application will close"), this);
        return false;
    }

    tabADC->FillSampleTimes();
    SetTabShown(tabPWM, false);
    PageControl1->setCurrentWidget(tabGeneral);

    const pinforge::IniIntegerRead stored =
        pinforge::ReadIniInteger(FileSystemPath(m_settingsPath), kSettingsSection, kSettingsKey);
    if (stored.error) ShowMessage(QStringLiteral("Unable to access initialization file!"), this);
    m_savedChipIndex = stored.value;
    if (!stored.error) {
        const auto name = pinforge::ReadIniValue(FileSystemPath(m_settingsPath), kSettingsSection, kSettingsChipKey);
        m_savedChipName = name ? std::optional<QString>(Latin1(*name)) : std::nullopt;
    }

    LoadChipList();

    m_setupFiles->Start(cmbPICList);
    AssignAccessKeys(*this, PageControl1);
    NameControlsByTheirLabels(this);
    SettleLayouts(this);
    m_created = true;
    return true;
}

// A page whose controls were built after the window was created gets what
// the create step gives the others; until then it looks through them itself.
void TfrmMain::PageBuilt(QWidget* page) {
    if (!m_created) return;
    AssignAccessKeys(*this, PageControl1);
    NameControlsByTheirLabels(page);
}

// The one place that follows the pages' choices: the warnings (for the pages
// they read), the header pane's out-of-date notice, and the title's mark.
void TfrmMain::PageChoicesChanged(const ChoicePage* page) {
    if (page == tabGeneral || page == tabConfig) UpdateConfigWarnings();
    UpdatePinClaims();
    MarkChoicesChanged();
    // The title starts to follow once the window is created: until then
    // the set-up is the fresh one, and reading it would build every page.
    if (m_created) m_setupFiles->NoteChange();
}

void TfrmMain::FormClose() {
    if (!m_created) return;  // the program ended before it read anything
    // The message names the file and the system's reason below its first line.
    // The index and the name in one write: a kill in between cannot leave
    // them naming two chips.
    std::string reason;
    const auto status = pinforge::WriteIniStrings(
        FileSystemPath(m_settingsPath), kSettingsSection,
        {{kSettingsKey, std::to_string(m_savedChipIndex)}, {kSettingsChipKey, Latin1(m_savedChipName.value_or(QString()))}},
        &reason);
    const QString why = reason.empty() ? QString() : QStringLiteral("\n\n") + QFile::decodeName(QByteArray::fromStdString(reason));
    switch (status) {
    case pinforge::IniWriteStatus::Ok:
        break;
    case pinforge::IniWriteStatus::CannotOpen:
        ShowMessage(QStringLiteral("Unable to create or access initialization file!") + why, this);
        break;
    case pinforge::IniWriteStatus::CannotWrite:
    case pinforge::IniWriteStatus::Busy:
        ShowMessage(QStringLiteral("Unable to write to initialization file!") + why, this);
        break;
    }
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (m_created && !m_setupFiles->MayDiscardChanges()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TfrmMain::WriteOutputLines(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    // The pane takes its fixed-pitch font with its first text: loading a
    // second font at start costs as much as building a page, and an empty
    // pane looks the same in any font.
    if (!m_paneFontSet) {
        memMPASM->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        m_paneFontSet = true;
    }
    memMPASM->appendPlainText(JoinLines(lines));
}

void TfrmMain::btnConfigureClick() {
    memMPASM->clear();
    tabPorts->SavePortRows();
    pinforge::HeaderOptions options = ReadPageOptions();
    options.adcTabOnShow = PageControl1->currentWidget() == tabADC;
    WriteOutputLines(pinforge::GenerateHeader(m_profile, m_ports, options));
    SetPaneHeader(true);
}

void TfrmMain::SetPaneHeader(bool fromConfigure) {
    m_paneFromConfigure = fromConfigure;
    m_choicesChanged = false;
    lblStale->hide();
}

void TfrmMain::MarkChoicesChanged() {
    if (!m_paneFromConfigure || m_choicesChanged) return;
    m_choicesChanged = true;
    lblStale->show();
}

void TfrmMain::btnCopyToClipboardClick() {
    memMPASM->selectAll();
    const QString text = memMPASM->toPlainText();
    if (text.isEmpty()) return;  // nothing to copy: the clipboard keeps what it holds
    if (m_choicesChanged)
        ShowMessage(QStringLiteral("The choices changed since Configure was pressed: the header copied is "
                                   "the one of the earlier choices."),
                    this);
    // A header pasted above a program must not run into its first line.
    QGuiApplication::clipboard()->setText(text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n'));
}

std::string TfrmMain::DatabasePathText() const { return FileSystemPath(m_databasePath); }
std::string TfrmMain::SettingsPathText() const { return FileSystemPath(m_settingsPath); }

}  // namespace pinforge::gui
