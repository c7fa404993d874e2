#pragma once
#include "hardware/IOInterface.h"
#include "hardware/StandardPorts.h"
#include "hardware/serial_usb/BoxLoss.h"
#include "platform/ControlDeviceFiles.h"
#include <array>
#include <memory>

// "A", "B", "C".
class TCompulabUSBAnalogInPort : public TAInPort {
public:
    TCompulabUSBAnalogInPort();
    QString ClassName() const override { return QStringLiteral("TCompulabUSBAnalogInPort"); }
};

// The CompuLAB USB interface: 8 digital outputs, 8 digital inputs whose
// groups of four can be analogue inputs, 3 analogue inputs, one command and
// reply per step through the device file "\\.\CompuLABusb_<n-1>" of the
// maker's kernel driver. The base address holds the device number (0 none).
//
// That kernel driver exists only for Windows and what its control codes do
// on the USB is its own: on this system the device file is not opened and a
// run leaves the box alone.
class TCompulab_USB : public TIOInterface {
public:
    static constexpr uint32_t kExchange = 8;
    static constexpr uint32_t kChooseValues = 4;
    static constexpr double kWaitMs = 5.0;

    TCompulab_USB();
    ~TCompulab_USB() override;
    QString ClassName() const override { return QStringLiteral("TCompulab_USB"); }
    TConnection Connection() const override { return TConnection::USB; }
    void MachEsJetzt() override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    void SimStop() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString Praefix() const override { return QStringLiteral("CLAB"); }
    QString BiboName() const override { return QStringLiteral("CompuLAB USB"); }
    QString Beschriftung() const override { return QStringLiteral("CompuLAB USB"); }

    // The two values of a pair in a reply (upper bytes, then the byte of
    // the lower bits) in volts.
    static std::array<double, 2> PairVolts(uint8_t first, uint8_t second, uint8_t low);
    static QString DeviceFileName(int number);

    bool AnalogueLow = false;  // DI0 .. DI3 are analogue inputs
    bool AnalogueHigh = false; // DI4 .. DI7 are analogue inputs
    uint8_t Phase() const { return m_phase; }

private:
    bool SendCommand(uint8_t command, uint8_t phase);
    void Lose();

    std::unique_ptr<ControlDeviceFile> m_file;
    uint8_t m_phase = 0x80;
    TBoxLoss m_loss;
    int32_t m_device = 0;
    int32_t m_low = 0;
    int32_t m_high = 0;
};
