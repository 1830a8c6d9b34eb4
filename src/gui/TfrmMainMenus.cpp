#include "gui/TfrmMain.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include "core/builder/database_builder.h"
#include "core/choices/pullup_offer.h"
#include "gui/AccessKeys.h"
#include "gui/AdcTab.h"
#include "gui/ComparatorTab.h"
#include "gui/GeneralTab.h"
#include "gui/Messages.h"
#include "gui/PortsTab.h"
#include "gui/SerialTab.h"
#include "gui/SetupFileCommands.h"
#include "gui/HelpWindow.h"
#include "gui/TfrmAbout.h"
#include "gui/TfrmMainText.h"
#include "gui/TfrmSettings.h"

namespace pinforge::gui {

using namespace mainwindow;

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
    QAction* pinforgeHelp = Named(help->addAction(QStringLiteral("Pinforge Help")), "PinforgeHelp1");
    pinforgeHelp->setShortcut(QKeySequence(Qt::Key_F1));
    connect(pinforgeHelp, &QAction::triggered, this, [this] { PinforgeHelp1Click(); });
    QAction* about = Named(help->addAction(QStringLiteral("About...")), "About1");
    connect(about, &QAction::triggered, this, [this] { About1Click(); });
}

void TfrmMain::Exit1Click() { close(); }

// The help opens at the page that tells of the tab on show; the window is
// made when first asked for and kept, so Back and the place read stay.
void TfrmMain::PinforgeHelp1Click() {
    if (!frmHelp) frmHelp = new HelpWindow(this);
    frmHelp->ShowPage(HelpWindow::PageForTab(PageControl1->currentWidget()->objectName()));
}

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
// The developer's "Open" button stays without a task.
void TfrmMain::btnOpenClick() {}

}  // namespace pinforge::gui
