#pragma once
#include "hardware/IOInterface.h"
#include "hardware/StandardPorts.h"
#include "hardware/serial_usb/BoxLoss.h"
#include "platform/ControlDeviceFiles.h"
#include <QStringList>
#include <memory>

class TSerai812USBAnalogInPort : public TAInPort {
public:
    TSerai812USBAnalogInPort();
    QString ClassName() const override { return QStringLiteral("TSerai812USBAnalogInPort"); }
};

class TSerai812USBPortA : public TIOPort {
public:
    TSerai812USBPortA();
    QString ClassName() const override { return QStringLiteral("TSerai812USBPortA"); }
};

class TSerai812USBPortB : public TIOPort {
public:
    TSerai812USBPortB();
    QString ClassName() const override { return QStringLiteral("TSerai812USBPortB"); }
};

class TSerai812USBPortC : public TIOPort {
public:
    TSerai812USBPortC();
    QString ClassName() const override { return QStringLiteral("TSerai812USBPortC"); }
};

// The SERAI 8/12 USB converter: an EZ-USB chip whose firmware the driver
// loads at every start and whose memory it then reads and writes with
// vendor requests through the device file "\\.\ezusb-<n-1>" of the maker's
// kernel driver. The base address holds the device number (0 none).
//
// This system has neither that kernel driver nor the converter's firmware
// (the board's wiring is the maker's), so the box is not opened here: it
// loads, saves and opens its dialog, and a run leaves it alone.
class TSerai812_USB : public TIOInterface {
public:
    static constexpr uint32_t kAnchorDownload = 0x22206D;
    static constexpr uint32_t kVendorRequest = 0x222014;
    static constexpr int kReplySize = 41;

    TSerai812_USB();
    ~TSerai812_USB() override;
    QString ClassName() const override { return QStringLiteral("TSerai812_USB"); }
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
    QString Praefix() const override { return QStringLiteral("SER"); }
    QString BiboName() const override { return QStringLiteral("SERAI 8/12 USB"); }
    QString Beschriftung() const override { return QStringLiteral("SERAI 8/12 USB"); }

    // Port C as outputs (its pins fed by the circuit) or inputs.
    void SetPortCOutput(bool output);
    bool PortCOutput() const { return m_portCOutput; }
    // The firmware as Intel HEX records; none is built in.
    void SetFirmware(const QStringList &records) { m_firmware = records; }
    // The memory image of Intel HEX records: each record's data bytes at
    // its address, up to the first record without data.
    static QByteArray FirmwareImage(const QStringList &records);
    // The 10-byte vendor request of a chip access.
    static QByteArray VendorRequest(uint16_t address, uint16_t length, bool fromChip, uint8_t data = 0);
    static QString DeviceFileName(int number);

    bool Opened() const { return m_file != nullptr; }

private:
    bool WriteChip(uint16_t address, uint8_t value);
    std::optional<QByteArray> ReadChip(uint16_t address, int length);
    bool DownloadFirmware();
    void Lose();

    std::unique_ptr<ControlDeviceFile> m_file;
    bool m_portCOutput = false;
    int m_portCWritten = -1;
    uint32_t m_lastTick = 0;
    QStringList m_firmware;
    TBoxLoss m_loss;
    int32_t m_device = 0;
    int32_t m_direction = 0;
};
