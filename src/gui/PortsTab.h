#pragma once
// The "Ports" page: a strip of port tabs and one set of eight port rows that
// serves whichever port tab is current. Leaving a tab saves its rows into the
// port store; entering a tab loads them back and shows only the chip's pins.
// Its controls are built when it is first shown or its rows are read; the
// tab and row steps chip selection asks for before then are kept, with the
// store and pins as they stood, and run once the controls exist.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "core/chip/chip_profile.h"
#include "core/choices/pin_claims.h"
#include "core/choices/port_store.h"
#include "gui/LazyPage.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace pinforge::gui {

class PortsTab : public LazyPage {
    Q_OBJECT
public:
    PortsTab(pinforge::PortStore& store, const pinforge::ChipProfile& profile,
             QWidget* parent = nullptr);

    // Tab strip changes made from code; none of them raises
    // tabPortSetupChanging or tabPortSetupChange.
    void RemoveAllTabs();
    void AppendPortTab(const QString& caption);
    void SelectFirstTab();

    // Hides every control beneath the tab strip, then shows btnCheckPorts.
    void HideAllControls();

    // Store to rows for the current tab (nothing when it names no port).
    void LoadPortRows();
    // Rows to store for the current tab (nothing when it names no port).
    void SavePortRows();

    // The store as saving the current rows would leave it; the store itself
    // is not touched.
    pinforge::PortStore StoreWithCurrentRows() const;

    // Makes the tab of `port` current, as a click on it would, and puts the
    // focus on the row of `bit`. False when the chip shows no such tab.
    bool ShowPortRow(int port, int bit);

    // Caption of the current tab; empty when there is none.
    QString CurrentCaption() const;

    // The pins a peripheral holds (pin_claims.h): their rows show taken
    // ("RC7: USART1 receive"), disabled, with the rule in the tool tip; the
    // header writes their directions as the claims say. `warnings`: the
    // conflicts of the rows with them, shown under the rows.
    void SetClaims(const std::vector<pinforge::PinClaim>& claims, const QStringList& warnings);

    // Handlers.
    void tabPortSetupChanging();  // saves the rows of the tab being left
    void tabPortSetupChange();    // after the current tab changed
    void btnCheckPortsClick();

protected:
    void Build() override;
    // While the rows show another port's choices (a tab change) their
    // buttons change, but no choice does.
    bool ChangesAreChoices() const override { return !showingRows_; }

private:
    struct Row {
        QCheckBox* chk = nullptr;
        QFrame* pnlTRIS = nullptr;
        QRadioButton* rdoI = nullptr;
        QRadioButton* rdoO = nullptr;
        QFrame* pnlState = nullptr;
        QRadioButton* rdoH = nullptr;
        QRadioButton* rdoL = nullptr;
    };

    using PinTable = std::array<std::array<bool, pinforge::kPinsPerPort>, pinforge::kPortCount>;

    void BuildRows();
    void ChangeTabsFromCode(const std::function<void()>& change);
    // The rows for the current tab: `store`'s choices on the pins `pins` has.
    void ShowRows(const PinTable& pins, const PinTable& inputOnly, const pinforge::PortStore& store);
    void LoadRowsFrom(const pinforge::PortStore& store);
    void ShowInputOnly(Row& row, bool inputOnly);
    // The current port's rows as the claims leave them: taken or free.
    void ShowClaims();
    void ShowTaken(Row& row, const pinforge::PinClaim& claim);
    void OnCurrentChanged();
    void SavePortRowsFor(const QString& caption);
    pinforge::PortRows ReadRows() const;

    pinforge::PortStore& store_;
    const pinforge::ChipProfile& profile_;
    std::vector<pinforge::PinClaim> claims_;

    QTabBar* tabPortSetup_ = nullptr;
    QFrame* rowsFrame_ = nullptr;  // everything that sits "on" the tab strip
    QPushButton* btnCheckPorts_ = nullptr;
    QLabel* lblConfig_ = nullptr;
    QLabel* lblTRIS_ = nullptr;
    QLabel* lblInitState_ = nullptr;
    QLabel* lblPinWarnings_ = nullptr;
    std::array<Row, pinforge::kPinsPerPort> rows_{};

    // QTabBar reports a change only once the new tab is current, so the
    // caption of the tab that was current before it is kept here for
    // tabPortSetupChanging.
    QString lastCaption_;
    // Set while the tab strip is changed from code: its signals are ignored.
    bool changingFromCode_ = false;
    bool showingRows_ = false;
};

}  // namespace pinforge::gui
