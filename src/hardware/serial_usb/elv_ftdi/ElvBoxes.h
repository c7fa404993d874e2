#pragma once
#include "hardware/IOInterface.h"
#include "hardware/StandardPorts.h"
#include "hardware/serial_usb/BoxLoss.h"
#include "platform/FtdiDevices.h"
#include <memory>

// The ELV UAD 8: eight A/D channels, asked one after another over its FTDI
// chip. The base address holds the device number: 0 none, k the k-th box
// whose chip says "ELV USB-AD-Wandler".
class TUAD8AINPort : public TIOPort {
public:
    TUAD8AINPort();
    QString ClassName() const override { return QStringLiteral("TUAD8AINPort"); }
};

class TUAD8 : public TIOInterface {
public:
    static constexpr int kBaud = 38400;
    static constexpr uint32_t kReplyTimeoutMs = 200;

    TUAD8();
    ~TUAD8() override;
    QString ClassName() const override { return QStringLiteral("TUAD8"); }
    TConnection Connection() const override { return TConnection::USB; }
    void MachEsJetzt() override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void SimStart() override;
    void SimStop() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString Praefix() const override { return QStringLiteral("UAD8-"); }
    QString BiboName() const override { return QStringLiteral("ELV-UAD 8"); }
    QString Beschriftung() const override { return QStringLiteral("ELV-UAD 8"); }

    // USB reachable at all; without it the missing-driver warning.
    bool CheckDriver();
    bool Connected() const { return m_device != nullptr; }
    int Channel() const { return m_channel; }

    QStringList DeviceList;

private:
    void OpenDevice();
    void NextChannel();
    void Lose();

    std::unique_ptr<FtdiDevice> m_device;
    bool m_pending = false;
    QByteArray m_reply;
    int m_channel = 1;
    uint32_t m_askedAt = 0;
    TBoxLoss m_loss;
    int32_t m_choice = 0;
};

class TUIO88;

// The eight outputs: sent on change (and at every start), then a 10 ms wait
// in each of the port's turns.
class TUIO88DOutPort : public TDOutPort {
public:
    explicit TUIO88DOutPort(TUIO88 &owner);
    QString ClassName() const override { return QStringLiteral("TUIO88DOutPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

private:
    TUIO88 &m_owner;
    int m_sent = -1;
};

// The eight inputs: one turn asks, the next turns collect the reply byte by
// byte; a reply that does not come in time is asked for again.
class TUIO88DInPort : public TDInPort {
public:
    static constexpr uint32_t kReplyTimeoutMs = 200;

    explicit TUIO88DInPort(TUIO88 &owner);
    QString ClassName() const override { return QStringLiteral("TUIO88DInPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

private:
    TUIO88 &m_owner;
    bool m_requested = false;
    uint32_t m_askedAt = 0;
    QByteArray m_reply;
};

// The ELV UIO88: 8 outputs and 8 inputs over its FTDI chip, found by the
// serial number of the box last chosen (or, failing that, as the k-th box
// whose chip says "ELV USB-I/O-Interface").
class TUIO88 : public TIOInterface {
public:
    static constexpr int kBaud = 9600;

    TUIO88();
    ~TUIO88() override;
    QString ClassName() const override { return QStringLiteral("TUIO88"); }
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
    QString Praefix() const override { return QStringLiteral("UIO88-"); }
    QString BiboName() const override { return QStringLiteral("ELV-UIO88"); }
    QString Beschriftung() const override { return QStringLiteral("ELV-UIO88"); }

    // The serial numbers of the boxes present.
    void ListDevices();
    // The open box while it works; nullptr otherwise.
    FtdiDevice *Device() const { return m_loss.Lost() ? nullptr : m_device.get(); }
    // A call failed: the box went away.
    void Lose();

    QString PreferredSerialNo;
    QStringList SerialNumbers;
    QStringList DeviceList;

private:
    std::unique_ptr<FtdiDevice> m_device;
    bool m_inputTurn = true;
    TBoxLoss m_loss;
    int32_t m_choice = 0;
};
