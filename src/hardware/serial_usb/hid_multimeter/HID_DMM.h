#pragma once
#include "hardware/serial_usb/hid/HIDInterface.h"
#include "hardware/serial_usb/hid_multimeter/HIDMultimeter.h"
#include <memory>

// The port of a HID meter: one pin per channel and the error pin, read from
// what the meter's poll left.
class THIDDMMInPort : public THIDPort {
public:
    THIDDMMInPort();
    QString ClassName() const override { return QStringLiteral("THIDDMMInPort"); }
    Extended GetOutputValue(int index) const override;
    int64_t GetOutputTime(int index) const override;
    void SetHandle(HidDevice *device) override;
    void RenamePins();

    THIDMultimeter *Meter = nullptr;
};

// A multimeter on a HID connection: the Metex M-3890D USB, or a VC 820/840
// or VC 920/940/960 behind the Voltcraft USB adapter.
class THID_DMM : public THIDInterface {
public:
    THID_DMM();
    ~THID_DMM() override;

    QString ClassName() const override { return QStringLiteral("THID_DMM"); }
    QString Praefix() const override { return QStringLiteral("DMM"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("DMM"); }

    // The models of the installed program's list.
    static QStringList Models();
    // 0 Metex, 1 VC 9x0 adapter, 2 VC 8x0 adapter; 0 for a name the list
    // does not hold.
    static int ModelCode(const QString &name);
    static std::unique_ptr<THIDMultimeter> CreateMeter(int code);
    int CurrentCode() const { return m_modelCode; }
    void SetModel(int code);

    void getKonfigData() override;
    void ApplyKonfig() override;
    void UpdatePorts() override;
    void SimStart() override;
    void SimStop() override;
    void ResetPins() override {}
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;

    THIDMultimeter &Meter() { return *m_meter; }

    // The dialog's rows.
    QStringList DeviceTexts;
    int32_t ChosenDevice = 0;
    int32_t ChosenModel = 0;

private:
    void MakeMeter(int code);

    int m_modelCode = 0;
    std::unique_ptr<THIDMultimeter> m_meter;
    THIDDMMInPort *m_port = nullptr;
};
