#pragma once
#include "hardware/serial_usb/elv_weather/Wettersensor.h"
#include "release3/widgets/DeviceDialog30.h"
#include "release3/widgets/devices/CLabDlg.h"
#include "release3/widgets/devices/DeviceFormSteps30.h"

class QComboBox;
class QGroupBox;
class QLabel;

// A sensor of ELV's weather receiver: the COM port, the sensor type and
// its address (1 .. 8; the remote control has none). The sensor chosen
// applies at once, so the pin editor shows its values; Cancel puts the
// former sensor back.
class TWetterDlg : public TDeviceDlg30<TWettersensor, TCLabDlg> {
public:
    TWetterDlg();
    void Fill(TWettersensor &device) override;
    void ReadBack(TWettersensor &device) override;
    void RestoreKonfig(TIOInterface &device) override;

    QGroupBox *SensorGroup;
    QComboBox *SensorCombo;
    QComboBox *AdresseCombo;
    QLabel *AdresseLabel;

    static const TextTable30 &Texts();

private:
    // The sensor ID of the lists to the device, the form following.
    void SensorChanged();
    // Address list enabled unless the remote control; the ID line.
    void ShowSensorId(int sensorId);
    TWettersensor *m_device = nullptr;
    DeviceFormSteps30::TDeviceSnapshot30 m_snapshot;
};
