#pragma once
#include "hardware/serial_usb/elv_serial/M232.h"
#include "release3/widgets/DeviceDialog30.h"
#include "release3/widgets/devices/CLabDlg.h"
#include "release3/widgets/devices/DeviceFormSteps30.h"
#include <array>

class QGroupBox;
class QLabel;
class QRadioButton;

// ELV's M232: the COM port and, for each of the eight digital lines, input
// or output. A line switched applies at once (the pin editor shows it);
// Cancel switches it back.
class TM232Dlg : public TDeviceDlg30<TM232, TCLabDlg> {
public:
    TM232Dlg();
    void Fill(TM232 &device) override;
    void ReadBack(TM232 &device) override;
    void RestoreKonfig(TIOInterface &device) override;

    QGroupBox *Konfiguration;
    // RadioButton1 .. RadioButton16: tag 2i+1 is line i as input (left),
    // tag 2i+2 line i as output (right).
    std::array<QRadioButton *, 16> RadioButton;

    // A radio button's click: its line's direction, applied to the device
    // when it differs.
    void DirectionClicked(int tag);

    static const TextTable30 &Texts();

private:
    std::array<bool, 8> ChosenInputs() const;
    TM232 *m_device = nullptr;
    DeviceFormSteps30::TDeviceSnapshot30 m_snapshot;
};
