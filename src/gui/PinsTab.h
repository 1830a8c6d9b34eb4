#pragma once
// The "Pins" page: the chip's package drawn with every pin coloured by what
// the choices of the other pages make it (PinMap), a legend of the colours,
// and the list of the chip's packages where it has several. A chip without
// package data shows its ports by bits in the same colours.
//
// The pin data file is read when the page is first built; the pins'
// colours are worked out whenever the page is shown, so they follow the
// Ports, ADC, serial and Config pages as they stand.

#include <functional>
#include <optional>
#include <string>

#include "core/chip/chip_profile.h"
#include "core/chip/pin_data.h"
#include "core/choices/header_options.h"
#include "core/choices/port_store.h"
#include "gui/LazyPage.h"

class QComboBox;
class QLabel;
class QScrollArea;

namespace pinforge::gui {

class PinMap;

class PinsTab : public LazyPage {
    Q_OBJECT
public:
    struct Choices {
        pinforge::HeaderOptions options;
        pinforge::PortStore ports;
    };
    using ChoicesSource = std::function<Choices()>;

    PinsTab(const pinforge::ChipProfile& profile, ChoicesSource choices, QWidget* parent = nullptr);

    // After chip selection: the selected chip's pins are the profile's
    // (read by chip selection from the pin data beside the database).
    void ChipSelected();
    // Works out the pins' uses anew from the choices (when the page is built).
    void Refresh();

    PinMap* Map() const;

signals:
    // A port pin was clicked or Enter pressed on it.
    void portRowOpened(int port, int bit);

protected:
    void Build() override;
    void showEvent(QShowEvent* event) override;

private:
    void FillPackages();
    void ShowPackage();
    void ShowPortGrid(const pinforge::ChipPins* chip);
    void OpenPin(int index);

    const pinforge::ChipProfile& profile_;
    ChoicesSource choices_;
    const pinforge::ChipPins* chipPins_ = nullptr;

    QLabel* lblPinsPackage_ = nullptr;
    QComboBox* cmbPinsPackage_ = nullptr;
    QLabel* lblPinsNote_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    PinMap* map_ = nullptr;
};

}  // namespace pinforge::gui
