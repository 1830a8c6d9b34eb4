#pragma once
// The "ADC" page: whether and how the header sets up the chip's ADC, and the
// box that turns every analog pin digital. Its check boxes keep their
// dependents in step; "Configure Built-In ADC", "All Analog Ports to
// Digital" and the Comparator page's "All Comparator Ports to Digital" take
// the state the core's couplings (core/choices/couplings.h) give.
// Its controls are built when it is first shown or a choice of it is read
// or set; the chip's steps asked for before then are kept and run then.

#include <QPointer>
#include <QStringList>

#include "core/chip/record_decoder.h"
#include "core/choices/adc_offer.h"
#include "core/choices/couplings.h"
#include "core/header/header_generator.h"
#include "gui/LazyPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QListWidget;
class QRadioButton;

namespace pinforge::gui {

class ComparatorTab;

class AdcTab : public LazyPage {
    Q_OBJECT
public:
    explicit AdcTab(ComparatorTab* comparator, QWidget* parent = nullptr);

    // At window creation: "0" ... "500" in the sample-time list, "50" selected.
    void FillSampleTimes();
    // Chip selection's reset: justification hidden, "12 bit" and "10 bit" shown.
    void ResetForChip();
    // The resolution buttons the chip's offer shows; a tick on one it hides
    // moves down to the next one shown.
    void OfferResolutions(const pinforge::ResolutionButtons& offered);
    // The record names ADFM: offer "Justification".
    void ShowJustificationBox();
    // A chip with analog selects but no converter: "All Analog Ports to
    // Digital" alone, "Configure Built-In ADC" and its group hidden (and
    // unticked, so that no set-up is written for it). ResetForChip offers
    // them again.
    void OfferAllDigitalOnly();
    // Every list, caption, visibility, tick and enable of the page for the
    // chip just selected.
    void Populate(const pinforge::AdcTabContent& content);
    // Entry 0 of the configuration-code list.
    void SelectFirstConfigCode();

    // The chip and the clock PBP is told, for the conversion clock's TAD.
    void SetClock(const std::string& upperChipName, double oscMhz);

    // The ticked items whose pins a peripheral holds (pin_claims.h), shown
    // under the page.
    void ShowPinWarnings(const QStringList& warnings);

    // Fills the ADC fields of `options` from this page and the Comparator
    // page. adcTabVisible and adcTabOnShow are the main window's to fill.
    void ReadOptions(pinforge::HeaderOptions& options) const;
    // Sets this page's and the Comparator page's controls to `options` (a
    // set-up file opened) as clicking them would, the three coupled boxes
    // last so that their coupling holds.
    void WriteOptions(const pinforge::HeaderOptions& options);

    // Handlers.
    void chkADCChannelSelectClick();
    void chkADCMPASMClockSourceClick();
    void chkADONClick();
    void chkJustificationClick();
    void rdoUsePBPAdcDefinesClick();
    void chkConfigureADCClick();
    void chkADCAllAnalogClick();
    void chkCompAllAnalogClick();

protected:
    void Build() override;

private:
    void FillSampleTimesNow();
    void OfferResolutionsNow(const pinforge::ResolutionButtons& offered);
    void PopulateNow(const pinforge::AdcTabContent& content);
    QWidget* BuildPbpDefinesGroup();
    QWidget* BuildRegistersGroup();
    QLayout* BuildAnalogSelectColumn(QWidget* group);
    void ConnectHandlers();
    void ShowConversionClock();
    pinforge::AnalogBoxes Boxes() const;
    void BoxToggled(pinforge::AnalogBox box);

    QPointer<ComparatorTab> comparator_;
    bool settingBoxes_ = false;  // while BoxToggled sets the coupled boxes

    QCheckBox* chkADCAllAnalog_ = nullptr;
    QCheckBox* chkConfigureADC_ = nullptr;
    QGroupBox* grpConfigADC_ = nullptr;
    QRadioButton* rdoUsePBPAdcDefines_ = nullptr;
    QRadioButton* rdoSetADCRegistersDirectly_ = nullptr;

    QGroupBox* grpPBPADCDefines_ = nullptr;
    QGroupBox* grpBits_ = nullptr;
    QRadioButton* rdoADC8bit_ = nullptr;
    QRadioButton* rdoADC10bit_ = nullptr;
    QRadioButton* rdoADC12bit_ = nullptr;
    QLabel* lblClockSource_ = nullptr;
    QComboBox* cmbPBPADCClockSource_ = nullptr;
    QLabel* lblADCSampleTime_ = nullptr;
    QComboBox* cmbPBPADCSampleTime_ = nullptr;

    QGroupBox* grpMPASMADCDefines_ = nullptr;
    QLabel* lblADCConfigA_ = nullptr;
    QLabel* lblConsult_ = nullptr;
    QComboBox* cmbADCConfigA_ = nullptr;
    QListWidget* chklstADCConfigA_ = nullptr;
    QCheckBox* chkADCChannelSelect_ = nullptr;
    QComboBox* cmbADCChannelSelect_ = nullptr;
    QCheckBox* chkADON_ = nullptr;
    QComboBox* cmbADCOn_ = nullptr;
    QCheckBox* chkADCMPASMClockSource_ = nullptr;
    QComboBox* cmbMPASMADCClockSource_ = nullptr;
    QCheckBox* chkJustification_ = nullptr;
    QGroupBox* grpJustification_ = nullptr;
    QRadioButton* rdoADCJustifyLeft_ = nullptr;
    QRadioButton* rdoADCJustifyRight_ = nullptr;
    QLabel* lblPBPADCTad_ = nullptr;
    QLabel* lblMPASMADCTad_ = nullptr;
    QLabel* lblADCClockWarning_ = nullptr;
    QLabel* lblAdcPinWarnings_ = nullptr;

    std::string chipName_;
    double oscMhz_ = 4;
};

}  // namespace pinforge::gui
