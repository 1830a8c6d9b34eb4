#pragma once
// The "Config" page: the chip's configuration words ("fuses"), one row per
// setting with a drop-down of its options, grouped by word with each word's
// value in hexadecimal; "Write Configuration" puts the #CONFIG block at the
// top of the header. The words, the values and the warnings come from the
// core (core/config); this page only shows them. The chip's words, the
// choices and the warnings are kept here; the controls that show them are
// built when the page is first shown.

#include <optional>
#include <string>
#include <vector>

#include "core/choices/config_choices.h"
#include "core/chip/config_file.h"
#include "gui/LazyPage.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace pinforge {
struct ChipProfile;
struct HeaderOptions;
struct PortStore;
}  // namespace pinforge

namespace pinforge::gui {

class ConfigTab : public LazyPage {
    Q_OBJECT

public:
    explicit ConfigTab(QWidget* parent = nullptr);

    // Chip selection: the chip's words and settings (or why there are none),
    // every row at its erased state, "Write Configuration" unticked.
    void SetChip(const pinforge::ConfigLookup& lookup);
    // "Reset to Erased": every row back to the option an erased word holds.
    void btnResetToErasedClick();
    // The warning lines under the table, for "Oscillator Speed" (none when
    // unticked) and the Ports page's saved choices.
    void UpdateWarnings(std::optional<double> oscMHz, const pinforge::ChipProfile& profile,
                        const pinforge::PortStore& ports, const std::vector<std::string>& moreWarnings = {});
    // writeConfiguration, configuration and configChoices.
    void ReadOptions(pinforge::HeaderOptions& options) const;
    // Shows "Write Configuration" and the rows' choices of `options` (a
    // set-up file opened), for the chip SetChip gave; choices for other
    // settings are ignored. Raises no signal of the controls.
    void WriteOptions(const pinforge::HeaderOptions& options);

    const pinforge::ConfigChoices& Choices() const { return m_choices; }

signals:
    // The user picked a row's option, or reset them all (not raised when
    // code sets them): the oscillator's row may have changed. The page's
    // choicesChanged follows.
    void rowsChanged();

protected:
    void Build() override;
    void WatchBuiltControls() override;

private:
    void ShowChip();
    void ShowWarnings();
    void ClearRows();
    void UpdateWordValues();
    void OptionPicked(int setting, int option);

    QCheckBox* chkWriteConfiguration = nullptr;
    QPushButton* btnResetToErased = nullptr;
    QLabel* lblConfigNone = nullptr;
    QScrollArea* scrConfig = nullptr;
    QWidget* pnlConfigRows = nullptr;
    QGridLayout* rowsLayout = nullptr;
    QLabel* lblConfigWarnings = nullptr;

    pinforge::ChipConfig m_config;
    pinforge::ConfigChoices m_choices;
    bool m_write = false;  // "Write Configuration"
    std::optional<std::string> m_lookupError;
    std::vector<std::string> m_warnings;
    std::vector<QLabel*> m_wordLabels;    // parallel to m_config.words
    std::vector<QComboBox*> m_combos;     // parallel to m_config.settings
    std::vector<QLabel*> m_descriptions;  // the chosen option's description, parallel too
};

}  // namespace pinforge::gui
