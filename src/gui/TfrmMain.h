#pragma once
// The main window: chip list, the tab pages, "Configure" and the output pane,
// the menus, and the hidden developer buttons. It holds the one chip profile
// and the one port store of the program, and remembers the chosen chip in a
// settings file beside the program file.
//
// Its parts live in files of their own: the window, its header pane and the
// one place that follows the pages' choicesChanged (TfrmMain.cpp), chip
// selection (TfrmMainChip.cpp), the clock's couplings and the warnings
// (TfrmMainClock.cpp), the pages' choices as a set-up file holds them
// (TfrmMainSetup.cpp), and the menus and developer buttons (TfrmMainMenus.cpp).

#include <QMainWindow>
#include <QString>
#include <optional>

#include "core/chip/chip_database.h"
#include "core/chip/chip_profile.h"
#include "core/choices/header_choices.h"
#include "core/commands/chip_commands.h"
#include "core/files/developer_paths.h"
#include "core/choices/port_store.h"

class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStringListModel;
class QTabWidget;

namespace pinforge::setup {
struct SetupState;
}

namespace pinforge::gui {

class AdcTab;
class ChipSearch;
class ChoicePage;
class SetupFileCommands;
class ComparatorTab;
class ConfigTab;
class GeneralTab;
class PinsTab;
class PortsTab;
class SerialTab;
class TfrmAbout;
class HelpWindow;
class TfrmSettings;

class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    // `programFile` is the path of the program file: the chip database lies
    // beside it (or in ../share/pinforge), and its name with ".ini" names the
    // settings file, kept beside it when one is there already, else in
    // `userConfigFolder` (ProgramPlaces.h).
    TfrmMain(const QString& programFile, const QString& userConfigFolder, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The create step: finds the chip database, reads the remembered chip and
    // loads the chip list. False when the database is missing: the message has
    // been shown, nothing was read or written, and the program must end.
    bool FormCreate();
    // The close step: stores the selected chip's index in the settings file.
    void FormClose();

    void Exit1Click();
    void PinforgeHelp1Click();
    void About1Click();
    void Settings1Click();

    void LoadChipList();
    // Selects the chip the list shows; with its record already read (the
    // remembered chip at start, read with the list), the database is not
    // read again.
    void cmbPICListChange(std::optional<pinforge::ChipRecord> record = std::nullopt);
    void ResetChipState();
    void ShowOffer(const pinforge::ChipOffer& offer);
    void ShowPullupPanel();
    // Hands the clock PBP is told to the serial pages.
    void UpdateSerialClock();
    // The Config page's warnings for the speed and the Ports page's choices.
    void UpdateConfigWarnings();
    // The pins a peripheral holds under the pages' choices: the Ports
    // page's taken rows, and the conflicts under the Ports and ADC pages.
    void UpdatePinClaims();
    // Once a session: the pin data cannot be read, and the window works
    // without the claims.
    void NotePinDataError(const std::optional<std::string>& error);
    // "Internal Oscillator" and the Config page's oscillator setting: a
    // click on the box pre-selects an internal option; picking an oscillator
    // option ticks or unticks the box.
    void InternalOscillatorClicked(bool ticked);
    // With "Internal Oscillator" ticked, a speed picked pre-selects the
    // configuration's speed option (IOSCFS) where the chip has one.
    void OscSpeedPicked();
    void ConfigOscillatorChanged();
    int OscillatorChoice() const;  // the oscillator row's option; -1 without one

    void btnConfigureClick();
    void btnCopyToClipboardClick();

    void Button2Click(QObject* sender);
    void btn16F628Click();
    void btn16F877Click();
    void btn18F452Click();
    void btn18F67J50Click();

    void btnAltPopulateClick();
    void btnAltParseClick();

    void Button1Click();
    void btnOpenClick();
    void SaveConfigurationFile1Click();
    void OpenConfigurationFile1Click();
    void SaveConfigurationFileas1Click();

    // --- Set-up files (SetupFileCommands runs the File menu's commands) ---
    // The chip list's entry now; empty when none is selected.
    std::string CurrentChip() const;
    // The set-up file's text for the controls as they stand.
    std::string CurrentSetupText() const;
    // Selects the state's chip as the chip list does and sets every control
    // to the state, as clicking them would. False, with nothing changed, when
    // the chip list has no such entry.
    bool ShowSetup(const pinforge::setup::SetupState& state);
    // "New": chip selection of the current chip, then every control as in a
    // window that has just started.
    void ShowFreshSetup();
    SetupFileCommands& SetupFiles() { return *m_setupFiles; }
    std::string DatabasePathText() const;
    std::string SettingsPathText() const;

    const QString& DatabasePath() const { return m_databasePath; }
    const QString& SettingsPath() const { return m_settingsPath; }
    int SavedChipIndex() const { return m_savedChipIndex; }
    const pinforge::ChipProfile& Profile() const { return m_profile; }
    const pinforge::PortStore& Ports() const { return m_ports; }
    const pinforge::DeveloperPaths& Paths() const { return m_paths; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    void BuildChipRow();
    void BuildPages();
    void BuildPinsPage();
    int PinsTabWidth() const;
    void MakeRoomForTabRow();
    void BuildHeaderPane();
    void LayOutClient();
    void BuildKeys();
    void ConnectControls();
    pinforge::HeaderOptions ReadPageOptions() const;
    void WritePageOptions(const pinforge::HeaderOptions& options);
    void BuildMenus();
    void BuildDeveloperButtons();
    void PlaceOnScreen();
    void JumpToChip(const QString& name);
    void PickChip(const QString& name);
    void OfferChipsToSearch();
    void WriteOutputLines(const std::vector<std::string>& lines);
    void SetTabShown(QWidget* page, bool shown);
    // The output pane's header and whether the choices changed since
    // "Configure" wrote it.
    void SetPaneHeader(bool fromConfigure);
    void PageBuilt(QWidget* page);
    void PageChoicesChanged(const ChoicePage* page);
    void MarkChoicesChanged();

    QString m_programFile;
    QString m_userConfigFolder;
    QString m_databasePath;
    QString m_settingsPath;
    int m_savedChipIndex = 0;
    // The selected chip's name, kept beside the index; nothing when the
    // settings file had none (written before names were kept).
    std::optional<QString> m_savedChipName;
    bool m_created = false;  // FormCreate ran to its end; only then is the index stored

    pinforge::ChipProfile m_profile;
    pinforge::PortStore m_ports;
    // What the selected chip offers and its controls' state right after its
    // selection, for the set-up files.
    pinforge::ChipOffer m_offer;
    int m_oscillatorChoice = -1;  // as UpdateConfigWarnings last saw it
    bool m_pinDataErrorShown = false;
    pinforge::HeaderOptions m_freshOptions;
    // The opened file leaves "Set Registers Directly" unfolded, as Configure
    // pressed away from the ADC page does.
    bool m_setupNoMerge = false;
    SetupFileCommands* m_setupFiles = nullptr;
    pinforge::DeveloperPaths m_paths;

    QWidget* m_client = nullptr;  // inside the central scroll area
    QGridLayout* m_clientGrid = nullptr;
    int m_pagesDesignWidth = 0;  // the pages' column at the design size
    QLabel* Label1 = nullptr;
    QComboBox* cmbPICList = nullptr;
    ChipSearch* edtChipSearch = nullptr;
    QPushButton* btnConfigure = nullptr;
    QPushButton* btnCopyToClipboard = nullptr;
    QPlainTextEdit* memMPASM = nullptr;
    QLabel* lblStale = nullptr;
    bool m_paneFromConfigure = false;  // the pane holds the header "Configure" wrote
    QStringListModel* m_chipNames = nullptr;  // the chip list's entries
    bool m_paneFontSet = false;        // the pane's fixed-pitch font, set with its first text
    bool m_choicesChanged = false;     // ... and a choice changed since
    QTabWidget* PageControl1 = nullptr;

    GeneralTab* tabGeneral = nullptr;
    PortsTab* tabPorts = nullptr;
    PinsTab* tabPins = nullptr;
    AdcTab* tabADC = nullptr;
    ComparatorTab* tabComparator = nullptr;
    ConfigTab* tabConfig = nullptr;
    QWidget* tabPWM = nullptr;
    SerialTab* tabUsart = nullptr;
    QWidget* tabDTInts = nullptr;
    SerialTab* tabUsart1 = nullptr;
    SerialTab* tabUSART2 = nullptr;

    QPushButton* btn16F628 = nullptr;
    QPushButton* btn16F877 = nullptr;
    QPushButton* btn18F452 = nullptr;
    QPushButton* btn18F67J50 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* btnAltPopulate = nullptr;
    QPushButton* btnAltParse = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* btnOpen = nullptr;

    TfrmSettings* frmSettings = nullptr;
    TfrmAbout* frmAbout = nullptr;
    HelpWindow* frmHelp = nullptr;
};

}  // namespace pinforge::gui
