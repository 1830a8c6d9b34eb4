#include "gui/TfrmMain.h"

#include <utility>

#include <QAccessible>
#include <QAction>
#include <QTabBar>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStringListModel>
#include <QStyle>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include "core/builder/database_builder.h"
#include "core/chip/chip_database.h"
#include "core/chip/chip_order.h"
#include "core/choices/chip_selection.h"
#include "core/choices/clock_config.h"
#include "core/chip/internal_clock.h"
#include "core/chip/oscillator_options.h"
#include "core/header/header_generator.h"
#include "core/files/line_reader.h"
#include "core/choices/pbp_clock.h"
#include "core/choices/pullup_offer.h"
#include "core/chip/serial_ports.h"
#include "core/files/settings_file.h"
#include "gui/AccessKeys.h"
#include "gui/AdcTab.h"
#include "gui/ChipSearch.h"
#include "gui/CompactComboBox.h"
#include "gui/ComparatorTab.h"
#include "gui/ConfigTab.h"
#include "core/choices/config_warnings.h"
#include "gui/GeneralTab.h"
#include "gui/Messages.h"
#include "gui/PortsTab.h"
#include "gui/ProgramPlaces.h"
#include "gui/SerialTab.h"
#include "gui/SetupFileCommands.h"
#include "core/setup/setup_state.h"
#include "gui/TfrmAbout.h"
#include "gui/TfrmSettings.h"

namespace pinforge::gui {

namespace {

constexpr int kClientWidth = 717;
constexpr int kClientHeight = 592;
constexpr const char* kSettingsSection = "Values";
constexpr const char* kSettingsKey = "UCIndex";
// The chip's name beside its index, so that a database in another order
// still opens on the same chip.
constexpr const char* kSettingsChipKey = "UCChip";

template <class T>
T* Named(T* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }
std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }
// File names go to the core in the encoding the system uses for them.
std::string FileSystemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString JoinLines(const std::vector<std::string>& lines) {
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += QLatin1Char('\n');
        text += Latin1(lines[i]);
    }
    return text;
}

}  // namespace

TfrmMain::TfrmMain(const QString& programFile, const QString& userConfigFolder, QWidget* parent)
    : QMainWindow(parent), m_programFile(programFile), m_userConfigFolder(userConfigFolder) {
    m_paths.builderPath = pinforge::DefaultBuilderPath();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Pinforge"));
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
    // Created in the order a keyboard user moves through them: the chip,
    // the pages that hold the choices, then Configure and its output.
    PageControl1 = Named(new QTabWidget(client), "PageControl1");
    tabGeneral = new GeneralTab(PageControl1);
    tabPorts = new PortsTab(m_ports, m_profile, PageControl1);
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
        {tabADC, QStringLiteral("ADC")},         {tabComparator, QStringLiteral("Comparator")},
        {tabConfig, QStringLiteral("Config")},   {tabPWM, QStringLiteral("PWM")},
        {tabUsart, QStringLiteral("USART")},     {tabDTInts, QStringLiteral("DT Ints")},
        {tabUsart1, QStringLiteral("USART1")},   {tabUSART2, QStringLiteral("USART2")}};
    for (const auto& tab : tabs) PageControl1->addTab(tab.first, QString());
    for (const auto& tab : tabs) PageControl1->setTabText(PageControl1->indexOf(tab.first), tab.second);
    SetTabShown(tabDTInts, false);  // built hidden and never shown
    for (LazyPage* page : std::initializer_list<LazyPage*>{tabPorts, tabADC, tabConfig, tabUsart, tabUsart1, tabUSART2})
        connect(page, &LazyPage::built, this, &TfrmMain::PageBuilt);
    PageControl1->setCurrentWidget(tabGeneral);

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
    auto* grid = new QGridLayout(client);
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
    // The pages' design size, or more when their controls need it.
    grid->setColumnMinimumWidth(0, 441);
    grid->setRowMinimumHeight(1, 481);
    // A wider window gives both the pages (their tab rows then need no scroll
    // arrows) and the output pane more room.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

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

    connect(cmbPICList, &QComboBox::activated, this, [this] { cmbPICListChange(); });
    connect(tabGeneral, &GeneralTab::internalOscillatorClicked, this, &TfrmMain::InternalOscillatorClicked);
    connect(tabGeneral, &GeneralTab::oscSpeedPicked, this, &TfrmMain::OscSpeedPicked);
    // Before the warnings, which then see the box as the new choice leaves it.
    connect(tabConfig, &ConfigTab::choicesChanged, this, &TfrmMain::ConfigOscillatorChanged);
    connect(tabGeneral, &GeneralTab::clockChanged, this, &TfrmMain::UpdateSerialClock);
    connect(tabGeneral, &GeneralTab::clockChanged, this, &TfrmMain::UpdateConfigWarnings);
    connect(tabConfig, &ConfigTab::choicesChanged, this, &TfrmMain::UpdateConfigWarnings);
    // The Config page builds its rows anew for every chip; it reports their changes.
    connect(tabConfig, &ConfigTab::choicesChanged, this, [this] {
        if (m_setupFiles) m_setupFiles->NoteChange();
    });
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

void TfrmMain::BuildMenus() {
    QMenu* file = Named(menuBar()->addMenu(QStringLiteral("File")), "File1");
    QAction* open = Named(file->addAction(QStringLiteral("Open Configuration File...")), "OpenConfigurationFile1");
    QAction* save = Named(file->addAction(QStringLiteral("Save Configuration File")), "SaveConfigurationFile1");
    QAction* saveAs =
        Named(file->addAction(QStringLiteral("Save Configuration File as...")), "SaveConfigurationFileas1");
    QAction* exit = Named(file->addAction(QStringLiteral("Exit")), "Exit1");
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_setupFiles = new SetupFileCommands(*this);
    m_setupFiles->AddMenuItems(file, open, save, saveAs, exit);
    connect(open, &QAction::triggered, this, [this] { OpenConfigurationFile1Click(); });
    connect(save, &QAction::triggered, this, [this] { SaveConfigurationFile1Click(); });
    connect(saveAs, &QAction::triggered, this, [this] { SaveConfigurationFileas1Click(); });
    connect(exit, &QAction::triggered, this, [this] { Exit1Click(); });

    QMenu* utility = Named(menuBar()->addMenu(QStringLiteral("Utility")), "Utility1");
    QAction* settings = Named(utility->addAction(QStringLiteral("Settings...")), "Settings1");
    settings->setVisible(false);
    utility->menuAction()->setVisible(false);
    connect(settings, &QAction::triggered, this, [this] { Settings1Click(); });

    QMenu* help = Named(menuBar()->addMenu(QStringLiteral("Help")), "Help1");
    QAction* about = Named(help->addAction(QStringLiteral("About...")), "About1");
    connect(about, &QAction::triggered, this, [this] { About1Click(); });
}

void TfrmMain::BuildDeveloperButtons() {
    // Developer tools: created hidden and never shown to the user.
    QWidget* client = m_client;
    auto make = [client](const char* name, const QString& caption) {
        auto* button = Named(new QPushButton(caption, client), name);
        button->hide();
        return button;
    };
    btn16F628 = make("btn16F628", QStringLiteral("16F628"));
    btn16F877 = make("btn16F877", QStringLiteral("16F877"));
    btn18F452 = make("btn18F452", QStringLiteral("18F452"));
    btn18F67J50 = make("btn18F67J50", QStringLiteral("18F67J50"));
    Button2 = make("Button2", QStringLiteral("Next>>"));
    Button4 = make("Button4", QStringLiteral("<<Prev"));
    btnAltPopulate = make("btnAltPopulate", QStringLiteral("btnAltPopulate"));
    btnAltParse = make("btnAltParse", QStringLiteral("btnAltParse"));
    Button1 = make("Button1", QStringLiteral("Assign from"));
    btnOpen = make("btnOpen", QStringLiteral("Open"));

    connect(btn16F628, &QPushButton::clicked, this, [this] { btn16F628Click(); });
    connect(btn16F877, &QPushButton::clicked, this, [this] { btn16F877Click(); });
    connect(btn18F452, &QPushButton::clicked, this, [this] { btn18F452Click(); });
    connect(btn18F67J50, &QPushButton::clicked, this, [this] { btn18F67J50Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button2Click(Button4); });
    connect(btnAltPopulate, &QPushButton::clicked, this, [this] { btnAltPopulateClick(); });
    connect(btnAltParse, &QPushButton::clicked, this, [this] { btnAltParseClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btnOpen, &QPushButton::clicked, this, [this] { btnOpenClick(); });
}

// The client area (below the menu bar) starts at its design size, centred on
// the screen; a larger font or scale only makes it grow to fit.
void TfrmMain::PlaceOnScreen() {
    const QSize wanted(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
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

    if (!pinforge::FileExists(FileSystemPath(m_databasePath))) {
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

    m_setupFiles->Start(PageControl1, cmbPICList);
    // The Config page's rows are built at chip selection, after Start looked
    // for controls: the page tells of their changes itself.
    connect(tabConfig, &ConfigTab::choicesChanged, m_setupFiles, &SetupFileCommands::UpdateTitle,
            Qt::UniqueConnection);
    AssignAccessKeys(*this, PageControl1);
    NameControlsByTheirLabels(this);
    m_created = true;
    return true;
}

// A page whose controls were built after the window was created gets what
// the create step gives the others; until then it looks through them itself.
void TfrmMain::PageBuilt(QWidget* page) {
    if (!m_created) return;
    AssignAccessKeys(*this, PageControl1);
    NameControlsByTheirLabels(page);
    m_setupFiles->WatchControls(page);
    WatchChoices();
}

void TfrmMain::FormClose() {
    if (!m_created) return;  // the program ended before it read anything
    // The message names the file and the system's reason below its first line.
    std::string reason;
    auto status = pinforge::WriteIniInteger(FileSystemPath(m_settingsPath), kSettingsSection, kSettingsKey,
                                            m_savedChipIndex, &reason);
    if (status == pinforge::IniWriteStatus::Ok)
        status = pinforge::WriteIniValue(FileSystemPath(m_settingsPath), kSettingsSection, kSettingsChipKey,
                                         Latin1(m_savedChipName.value_or(QString())), &reason);
    const QString why = reason.empty() ? QString() : QStringLiteral("\n\n") + QFile::decodeName(QByteArray::fromStdString(reason));
    switch (status) {
    case pinforge::IniWriteStatus::Ok:
        break;
    case pinforge::IniWriteStatus::CannotOpen:
        ShowMessage(QStringLiteral("Unable to create or access initialization file!") + why, this);
        break;
    case pinforge::IniWriteStatus::CannotWrite:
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

void TfrmMain::Exit1Click() { close(); }

// The dialogs are built when first opened, not with the window: most
// sessions open neither. Before the window read its database there is none.
void TfrmMain::About1Click() {
    if (!m_created) return;
    if (!frmAbout) {
        frmAbout = new TfrmAbout(this);
        NameControlsByTheirLabels(frmAbout);
    }
    frmAbout->exec();
}

void TfrmMain::Settings1Click() {
    if (!m_created) return;
    if (!frmSettings) {
        frmSettings = new TfrmSettings(m_paths, this);
        NameControlsByTheirLabels(frmSettings);
    }
    if (frmSettings->exec() != QDialog::Accepted) return;
    m_paths = frmSettings->enteredPaths();
    LoadChipList();
}

void TfrmMain::LoadChipList() {
    cmbPICList->clear();
    const pinforge::ChipList list = pinforge::LoadChipList(FileSystemPath(m_databasePath));
    // In one step: the list model then announces one insertion, not one per chip.
    QStringList names;
    names.reserve(static_cast<qsizetype>(list.names.size()));
    for (const auto& name : list.names) names.append(Latin1(name));
    m_chipNames->setStringList(names);
    edtChipSearch->SetChips(names);
    if (list.error) {
        ShowMessage(QStringLiteral("Unable to read the chip database: ") + QString::fromLocal8Bit(*list.error), this);
        return;
    }
    if (list.names.empty())
        ShowMessage(QStringLiteral("The chip database %1 holds no chip record (no line starting with "
                                   "PIC_NAME), so there is no chip to choose.")
                        .arg(m_databasePath),
                    this);
    std::optional<std::string> name;
    if (m_savedChipName) name = Latin1(*m_savedChipName);
    cmbPICList->setCurrentIndex(pinforge::RememberedChipIndex(list.names, m_savedChipIndex, name));
    cmbPICListChange();
}

void TfrmMain::ResetChipState() {
    for (QWidget* page : std::initializer_list<QWidget*>{tabADC, tabComparator, tabUsart, tabUsart1, tabUSART2, tabPWM})
        SetTabShown(page, false);
    tabADC->ResetForChip();
    tabPorts->RemoveAllTabs();
    // AdcBits, the configure flags and the profile's flags are reset by the
    // core when the chip is selected (SelectChip), before its record is read.
    tabGeneral->ResetForChip();
    for (SerialTab* page : {tabUsart, tabUsart1, tabUSART2}) page->ResetForChip();
    tabConfig->SetChip(pinforge::ConfigLookup{});
    tabPorts->HideAllControls();
}

void TfrmMain::cmbPICListChange() {
    memMPASM->clear();
    SetPaneHeader(false);
    m_savedChipIndex = cmbPICList->currentIndex();
    m_savedChipName = m_savedChipIndex >= 0 ? cmbPICList->currentText() : QString();
    ResetChipState();

    const QString name = cmbPICList->currentIndex() >= 0 ? cmbPICList->currentText() : QString();
    const pinforge::ChipSelection selection =
        pinforge::SelectChip(FileSystemPath(m_databasePath), Latin1(name), m_profile, m_ports);
    pinforge::ChipOffer offer = pinforge::OfferAfterChipSelection(selection, m_profile);
    m_freshOptions = pinforge::OptionsAfterChipSelection(selection.upperName, offer);
    m_offer = selection.record.found ? std::move(offer) : pinforge::ChipOffer{};
    if (selection.record.error) {
        ShowMessage(QStringLiteral("Unable to read the chip database: ") +
                        QString::fromLocal8Bit(*selection.record.error),
                    this);
        return;
    }

    if (selection.record.found) {
        const pinforge::DecodeReport& report = selection.report;
        QStringList info;
        for (const auto& line : report.infoLines) info << Latin1(line);
        tabGeneral->ShowInfo(info);
        if (report.showAdcTab) SetTabShown(tabADC, true);
        if (report.adcDigitalOnly) tabADC->OfferAllDigitalOnly();
        if (report.showComparatorTab) SetTabShown(tabComparator, true);
        if (report.showUsartTab) SetTabShown(tabUsart, true);
        if (report.showUsart1Tab) SetTabShown(tabUsart1, true);
        if (report.showUsart2Tab) SetTabShown(tabUSART2, true);
        for (int bits : report.adcBitsRead) tabADC->ApplyAdcBits(bits);
        if (report.showJustification) tabADC->ShowJustificationBox();
        for (const auto& caption : report.portTabs) tabPorts->AppendPortTab(Latin1(caption));
    }
    const std::vector<pinforge::SerialPort> serialPorts = pinforge::SerialPortsOf(m_profile);
    for (SerialTab* page : {tabUsart, tabUsart1, tabUSART2})
        page->SetPort(pinforge::FindSerialPort(serialPorts, page->Page()));
    UpdateSerialClock();

    memMPASM->clear();
    tabGeneral->ShowOscLimit(m_profile, Latin1(selection.upperName));
    tabPorts->SelectFirstTab();
    tabPorts->tabPortSetupChange();
    PageControl1->setCurrentWidget(tabGeneral);
    tabADC->Populate(selection.adc);
    ShowPullupPanel();
    tabGeneral->ShowInternalOscillator(m_offer.internalSpeeds);
    tabConfig->SetChip(selection.configuration);
    UpdateConfigWarnings();
    tabADC->SelectFirstConfigCode();
    tabPorts->SelectFirstTab();
    tabPorts->tabPortSetupChange();
}

void TfrmMain::ShowPullupPanel() { tabGeneral->ShowPullupPanel(m_profile); }

void TfrmMain::UpdateSerialClock() {
    pinforge::HeaderOptions options;
    tabGeneral->ReadOptions(options);
    const pinforge::PbpClock clock = pinforge::PbpClockFor(options);
    for (SerialTab* page : {tabUsart, tabUsart1, tabUSART2}) page->SetClock(clock);
}

void TfrmMain::UpdateConfigWarnings() {
    pinforge::HeaderOptions options;
    tabGeneral->ReadOptions(options);
    tabConfig->ReadOptions(options);
    const std::vector<std::string> clockWarnings = pinforge::clock::InternalClockWarnings(
        m_offer.chipName, options.configuration, options.configChoices, tabGeneral->InternalOscillatorOffered(),
        tabGeneral->InternalOscillatorTicked(), pinforge::clock::ItemMhz(tabGeneral->OscSpeedIndex()));
    tabConfig->UpdateWarnings(pinforge::OscillatorSpeedMHz(options), m_profile, m_ports, clockWarnings);
    QStringList shown;
    for (const auto& line : clockWarnings) shown << Latin1(line) + '.';
    tabGeneral->ShowInternalOscWarning(shown.join(QLatin1Char('\n')));
    m_oscillatorChoice = OscillatorChoice();
}

int TfrmMain::OscillatorChoice() const {
    pinforge::HeaderOptions options;
    tabConfig->ReadOptions(options);
    const int setting = pinforge::OscillatorSettingIndex(options.configuration);
    if (setting < 0 || static_cast<std::size_t>(setting) >= options.configChoices.size()) return -1;
    return options.configChoices[static_cast<std::size_t>(setting)];
}

void TfrmMain::InternalOscillatorClicked(bool ticked) {
    if (!ticked) return;  // unticking leaves the configuration as the user set it
    pinforge::HeaderOptions options;
    tabConfig->ReadOptions(options);
    if (pinforge::clock::ChooseForInternalOscillator(m_offer.chipName, options.configuration,
                                                     options.configChoices,
                                                     pinforge::clock::ItemMhz(tabGeneral->OscSpeedIndex())))
        tabConfig->WriteOptions(options);
    UpdateConfigWarnings();
}

void TfrmMain::OscSpeedPicked() {
    const auto mhz = pinforge::clock::ItemMhz(tabGeneral->OscSpeedIndex());
    if (!tabGeneral->InternalOscillatorTicked() || !mhz) return;
    pinforge::HeaderOptions options;
    tabConfig->ReadOptions(options);
    if (!pinforge::clock::ChooseSpeedOption(m_offer.chipName, options.configuration, options.configChoices, *mhz))
        return;
    tabConfig->WriteOptions(options);
    UpdateConfigWarnings();
}

void TfrmMain::ConfigOscillatorChanged() {
    if (OscillatorChoice() == m_oscillatorChoice) return;  // another row changed
    pinforge::HeaderOptions options;
    tabConfig->ReadOptions(options);
    if (const auto internal =
            pinforge::clock::ChoiceRunsInternalOscillator(options.configuration, options.configChoices))
        tabGeneral->SetInternalOscillator(*internal);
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

// Every page's choices, as Configure reads them and a set-up file keeps them.
pinforge::HeaderOptions TfrmMain::ReadPageOptions() const {
    pinforge::HeaderOptions options;
    tabGeneral->ReadOptions(options);
    tabADC->ReadOptions(options);
    tabComparator->ReadOptions(options);
    tabConfig->ReadOptions(options);
    for (const SerialTab* page : {tabUsart, tabUsart1, tabUSART2}) page->ReadOptions(options);
    if (cmbPICList->currentIndex() >= 0)
        options.chipName = pinforge::ToUpperAscii(Latin1(cmbPICList->currentText()));
    options.adcTabVisible = PageControl1->isTabVisible(PageControl1->indexOf(tabADC));
    return options;
}

// The inverse, for a set-up file opened or "New": every page as clicking it
// would leave it.
void TfrmMain::WritePageOptions(const pinforge::HeaderOptions& options) {
    tabGeneral->WriteOptions(options);
    tabADC->WriteOptions(options);
    UpdateSerialClock();
    for (SerialTab* page : {tabUsart, tabUsart1, tabUSART2}) page->WriteOptions(options);
    tabConfig->WriteOptions(options);
    UpdateConfigWarnings();
}

void TfrmMain::btnConfigureClick() {
    memMPASM->clear();
    tabPorts->SavePortRows();
    pinforge::HeaderOptions options = ReadPageOptions();
    options.adcTabOnShow = PageControl1->currentWidget() == tabADC;
    WriteOutputLines(pinforge::GenerateHeader(m_profile, m_ports, options));
    SetPaneHeader(true);
    WatchChoices();
}

void TfrmMain::SetPaneHeader(bool fromConfigure) {
    m_paneFromConfigure = fromConfigure;
    m_choicesChanged = false;
    lblStale->hide();
}

// Every choice control of the pages, whichever page added it, tells when its
// choice changes. Connected when "Configure" runs, so controls that a chip
// selection built are covered too; a control is connected once.
void TfrmMain::WatchChoices() {
    const auto unique = Qt::UniqueConnection;
    for (auto* button : PageControl1->findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::toggled, this, &TfrmMain::MarkChoicesChanged, unique);
    for (auto* combo : PageControl1->findChildren<QComboBox*>())
        connect(combo, &QComboBox::currentIndexChanged, this, &TfrmMain::MarkChoicesChanged, unique);
    for (auto* list : PageControl1->findChildren<QListWidget*>())
        connect(list, &QListWidget::itemChanged, this, &TfrmMain::MarkChoicesChanged, unique);
    for (auto* edit : PageControl1->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(edit->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
            connect(edit, &QLineEdit::textChanged, this, &TfrmMain::MarkChoicesChanged, unique);
    for (auto* spin : PageControl1->findChildren<QSpinBox*>())
        connect(spin, &QSpinBox::valueChanged, this, &TfrmMain::MarkChoicesChanged, unique);
    for (auto* spin : PageControl1->findChildren<QDoubleSpinBox*>())
        connect(spin, &QDoubleSpinBox::valueChanged, this, &TfrmMain::MarkChoicesChanged, unique);
}

void TfrmMain::MarkChoicesChanged() {
    if (!m_paneFromConfigure || m_choicesChanged || tabPorts->ShowingOtherRows()) return;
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

void TfrmMain::Button2Click(QObject* sender) {
    const QString who = sender ? sender->objectName() : QString();
    const int index = cmbPICList->currentIndex();
    if (who == QLatin1String("Button2") && index < cmbPICList->count() - 1)
        cmbPICList->setCurrentIndex(index + 1);
    else if (who == QLatin1String("Button4") && index > 0)
        cmbPICList->setCurrentIndex(index - 1);
    cmbPICListChange();
    if (PageControl1->isTabVisible(PageControl1->indexOf(tabADC))) PageControl1->setCurrentWidget(tabADC);
    tabGeneral->AddInfoLine(QString());
    for (const auto& line : pinforge::PullupReport(m_profile)) tabGeneral->AddInfoLine(Latin1(line));
}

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

void TfrmMain::btn16F628Click() { JumpToChip(QStringLiteral("16F628")); }
void TfrmMain::btn16F877Click() { JumpToChip(QStringLiteral("16F877")); }
void TfrmMain::btn18F452Click() { JumpToChip(QStringLiteral("18F452")); }
void TfrmMain::btn18F67J50Click() { JumpToChip(QStringLiteral("18F67J50")); }

void TfrmMain::btnAltPopulateClick() {
    const pinforge::ScanResult scan = pinforge::ScanChipSources(m_paths, m_savedChipIndex);
    cmbPICList->clear();
    for (const auto& chip : scan.chips) cmbPICList->addItem(Latin1(chip));
    OfferChipsToSearch();
    SetPaneHeader(false);
    WriteOutputLines(scan.paneLines);
    if (scan.message) {
        ShowMessage(Latin1(*scan.message), this);
        return;
    }
    if (scan.error) {
        ShowMessage(Latin1(*scan.error), this);
        return;
    }
    m_savedChipIndex = scan.savedChipIndex;
    cmbPICList->setCurrentIndex(scan.selectIndex);
}

void TfrmMain::btnAltParseClick() {
    SetTabShown(tabPWM, false);
    memMPASM->clear();
    SetPaneHeader(false);
    m_savedChipIndex = cmbPICList->currentIndex();
    std::vector<std::string> chips;
    for (int i = 0; i < cmbPICList->count(); ++i) chips.push_back(Latin1(cmbPICList->itemText(i)));
    const pinforge::BuildResult build = pinforge::BuildDatabase(chips, m_paths.builderPath);
    WriteOutputLines(build.paneLines);
    if (build.showComparatorTab) SetTabShown(tabComparator, true);
    if (build.showAdcTab) SetTabShown(tabADC, true);
    if (build.showUsartTab) SetTabShown(tabUsart, true);
    for (const auto& message : build.messages) ShowMessage(Latin1(message), this);
    if (build.error) ShowMessage(Latin1(*build.error), this);
}

void TfrmMain::Button1Click() { tabPorts->SavePortRows(); }
void TfrmMain::SaveConfigurationFile1Click() {
    tabPorts->SavePortRows();
    m_setupFiles->SaveClick();
}
void TfrmMain::SaveConfigurationFileas1Click() {
    tabPorts->SavePortRows();
    m_setupFiles->SaveAsClick();
}
void TfrmMain::OpenConfigurationFile1Click() { m_setupFiles->OpenClick(); }
// The developer's "Open" button stays without a task.
void TfrmMain::btnOpenClick() {}

std::string TfrmMain::DatabasePathText() const { return FileSystemPath(m_databasePath); }
std::string TfrmMain::SettingsPathText() const { return FileSystemPath(m_settingsPath); }

std::string TfrmMain::CurrentChip() const {
    return cmbPICList->currentIndex() >= 0 && !m_offer.chipName.empty() ? Latin1(cmbPICList->currentText())
                                                                         : std::string();
}

std::string TfrmMain::CurrentSetupText() const {
    pinforge::HeaderOptions options = ReadPageOptions();
    // Which page is on show is no choice of the set-up; only the file's own
    // "no-merge" keeps the register bits unfolded.
    options.adcTabOnShow = !m_setupNoMerge;
    return pinforge::setup::SetupTextFor(CurrentChip(), m_offer, m_profile, options,
                                         tabPorts->StoreWithCurrentRows());
}

bool TfrmMain::ShowSetup(const pinforge::setup::SetupState& state) {
    const int index =
        cmbPICList->findText(Latin1(state.chip), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0) return false;
    cmbPICList->setCurrentIndex(index);
    cmbPICListChange();
    m_ports = state.selected.ports;
    WritePageOptions(state.options);
    tabPorts->LoadPortRows();
    const pinforge::HeaderOptions& o = state.options;
    m_setupNoMerge = o.configureAdc && !o.pbpDefines && !o.adcTabOnShow;
    // "Configure" then folds the register bits as the file asks.
    if (o.configureAdc && !o.pbpDefines && o.adcTabOnShow && o.adcTabVisible)
        PageControl1->setCurrentWidget(tabADC);
    return true;
}

void TfrmMain::ShowFreshSetup() {
    cmbPICListChange();
    for (auto& port : m_ports.PortTris) port.fill(false);
    for (auto& port : m_ports.PortInitState) port.fill(false);
    WritePageOptions(m_freshOptions);
    tabPorts->LoadPortRows();
    m_setupNoMerge = false;
}

}  // namespace pinforge::gui
