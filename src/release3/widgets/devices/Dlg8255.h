#pragma once
#include "hardware/cards/bmc/MemPIO.h"
#include "hardware/cards/chip8255/Interface8255.h"
#include "release3/devices/DeviceRules30.h"
#include "release3/widgets/DeviceDialog30.h"
#include "release3/widgets/devices/CLabDlg.h"
#include "release3/widgets/devices/DeviceFormSteps30.h"
#include <array>

class QRadioButton;

// The form of an 8255-type chip: its address in hexadecimal and the
// direction of ports A, B and the two halves of port C. A direction chosen
// applies to the device at once, so the pin editor shows the ports as they
// will be; Cancel puts the device back.
class TDlg8255 : public TCLabDlg {
public:
    explicit TDlg8255(QWidget *parent = nullptr);

    // Each port's "als Eingang" (input) and "als Ausgang" (output) button:
    // A, B, C bits 0..3, C bits 4..7.
    std::array<QRadioButton *, 4> Eingang;
    std::array<QRadioButton *, 4> Ausgang;

    DeviceRules30::Ports8255 Directions() const;
    void ShowDirections(const DeviceRules30::Ports8255 &ports);

    static const TextTable30 &Texts();

protected:
    void showEvent(QShowEvent *event) override;
    // The description sits under the pin editor.
    void PlaceMemo();
};

// A plug-in card with one 8255: base address and control word.
class T8255InterfaceDlg30 : public TDeviceDlg30<T8255Interface, TDlg8255> {
public:
    T8255InterfaceDlg30();
    void Fill(T8255Interface &device) override;
    void ReadBack(T8255Interface &device) override;
    void RestoreKonfig(TIOInterface &device) override;

private:
    T8255Interface *m_device = nullptr;
    DeviceFormSteps30::TDeviceSnapshot30 m_snapshot;
};

// The BMC meM-PIO: the device ID in place of the address, the directions
// in its configuration byte. Without BMC's control (its library
// missing) the form does not open.
class TBMCMEMPIODlg30 : public TDeviceDlg30<TBMCMEMPIO, TDlg8255> {
public:
    TBMCMEMPIODlg30();
    void Fill(TBMCMEMPIO &device) override;
    void ReadBack(TBMCMEMPIO &device) override;
    void RestoreKonfig(TIOInterface &device) override;
    // Without the control: the warning, result 0.
    int ShowKonfigDialog(TIOInterface &device) override;

private:
    TBMCMEMPIO *m_device = nullptr;
    DeviceFormSteps30::TDeviceSnapshot30 m_snapshot;
};
