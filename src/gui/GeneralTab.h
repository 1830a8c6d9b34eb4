#pragma once
// The "General" page of the main window: oscillator speed, boot loader, the
// pull-up panel of the selected chip, and the info pane with the chip's facts.

#include <vector>

#include <QStringList>

#include "gui/ChoicePage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

namespace pinforge {
struct ChipProfile;
struct HeaderOptions;
}  // namespace pinforge

namespace pinforge::gui {

class GeneralTab : public ChoicePage {
    Q_OBJECT

public:
    explicit GeneralTab(QWidget* parent = nullptr);

    // What chip selection resets on this page: oscillator and boot loader off,
    // "4 MHz", the pull-up boxes and "Enabled" buttons cleared (the "Disabled"
    // buttons are left alone), and the pull-up panel hidden.
    void ResetForChip();
    // Shows "Internal Oscillator" when the chip's internal oscillator reaches
    // any of the speeds (indexes into kOscSpeedItems, in list order).
    void ShowInternalOscillator(const std::vector<int>& speedIndexes);
    // Shows the pull-up controls the chip has and rebuilds the latch list.
    void ShowPullupPanel(const pinforge::ChipProfile& profile);
    // Marks the "Oscillator Speed" items above the chip's Max Speed (they stay
    // listed) and warns under the list while one of them is chosen.
    void ShowOscLimit(const pinforge::ChipProfile& profile, const QString& chipName);
    // The state of this page's controls that the header reads.
    void ReadOptions(pinforge::HeaderOptions& options) const;
    // Sets this page's controls to `options` (a set-up file opened), as
    // clicking them would; the latch items are those the chip shows.
    void WriteOptions(const pinforge::HeaderOptions& options);

    // The info pane: memInfo.
    void ClearInfo();
    void AddInfoLine(const QString& line);
    // The chip's info lines in place of what the pane held, shown from the
    // top: set in one step, not a line at a time.
    void ShowInfo(const QStringList& lines);
    // The pane opens at its first line ("Chip: ..."), whatever its height.
    void ShowInfoFromTop();
    QStringList InfoLines() const;

    void chkPullUpLatchesClick();
    // Swaps the speed list between the crystal speeds and those the internal
    // oscillator reaches, keeping the chosen speed where the new list has it.
    void chkInternalOscClick();
    // "Internal Oscillator" as the Config page's oscillator choice asks it to
    // be; nothing for a chip that does not offer it.
    void SetInternalOscillator(bool ticked);
    bool InternalOscillatorOffered() const;
    bool InternalOscillatorTicked() const;
    int OscSpeedIndex() const;  // the chosen item's place in kOscSpeedItems, -1 for none
    // The lines under the speed where "Internal Oscillator" and the
    // configuration's oscillator settings disagree; empty hides them.
    void ShowInternalOscWarning(const QString& text);

signals:
    // "Oscillator Speed" ticked or unticked, or another speed picked: the
    // clock PBP is told has changed (choicesChanged follows).
    void clockChanged();
    // The user ticked or unticked "Internal Oscillator" (not raised when code does).
    void internalOscillatorClicked(bool ticked);
    // The user picked a speed from the list (not raised when code does).
    void oscSpeedPicked();

private:
    void BuildControls();
    void BuildOscillatorControls();
    void BuildPullupGroup();
    void LayOutPage();
    void ConnectHandlers();
    void ShowOscWarning();
    void MarkOscLimit();
    void FillOscSpeeds(const std::vector<int>& indexes, int keepIndex);

    QCheckBox* chkOscSpeed = nullptr;
    QComboBox* cmbOscSpeed = nullptr;
    QLabel* lblOscWarning = nullptr;
    QLabel* lblInternalOscWarning = nullptr;
    QCheckBox* chkInternalOsc = nullptr;
    std::vector<int> m_internalSpeeds;  // what the chip's internal oscillator reaches
    QCheckBox* chkBootloader = nullptr;
    QGroupBox* grpPullups = nullptr;
    QGroupBox* grpPortAPullups = nullptr;
    QCheckBox* chkPortAPullUps = nullptr;
    QRadioButton* rdoPortAPullupsEnabled = nullptr;
    QRadioButton* rdoPortAPullupsDisabled = nullptr;
    QGroupBox* grpPortBPullups = nullptr;
    QCheckBox* chkPortBPullUps = nullptr;
    QRadioButton* rdoPortBPullupsEnabled = nullptr;
    QRadioButton* rdoPortBPullupsDisabled = nullptr;
    QGroupBox* grpGPIOPullups = nullptr;
    QCheckBox* chkGPIOPullUps = nullptr;
    QRadioButton* rdoGPIOPullupsEnabled = nullptr;
    QRadioButton* rdoGPIOPullupsDisabled = nullptr;
    QCheckBox* chkPullUpLatches = nullptr;
    QListWidget* chklstPullUpLatches = nullptr;
    QPlainTextEdit* memInfo = nullptr;

    // The chip whose limit marks the list, for the warning.
    double maxMhz_ = 0;
    QString chipName_;
};

}  // namespace pinforge::gui
