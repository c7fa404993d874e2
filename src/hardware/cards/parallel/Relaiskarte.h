#pragma once
#include "components/panel_io/RunMessages.h"
#include "hardware/StandardPorts.h"
#include "hardware/IOInterface.h"
#include "hardware/cards/portio/LastSent.h"

// The relay card on a printer port, driven through the system's printer
// device ("LPTn", the kernel's "/dev/lp<n-1>") rather than the port's
// registers. The address word holds the printer port's number, 0 to 3
// (0: none). The relay byte is written only when it changed, and at the
// first step of every run.
class TRelaiskarte : public TIOInterface {
public:
    static constexpr int kHelpNumber = 37000;
    static constexpr int kPorts = 3;

    TRelaiskarte();
    QString ClassName() const override { return QStringLiteral("TRelaiskarte"); }
    TConnection Connection() const override { return TConnection::LPT; }
    void getKonfigData() override;
    void ApplyKonfig() override;
    void UpdateInfo() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    void readFromStream(ValueReader &reader) override;
    void ResetPins() override;
    QString Praefix() const override { return QStringLiteral("PREL"); }
    QString BiboName() const override;
    QString Beschriftung() const override;

    // The printer port's number, a stored one outside 1 .. 3 read as 0.
    static uint16_t CheckedPort(int number);

private:
    QStringList m_portList;
};

class TRelaiskarteOutPort : public TDOutPort {
public:
    TRelaiskarteOutPort();
    void MachEsJetzt() override;
    void SimStart() override;
    void ResetPins() override;

    TLastSent<uint8_t> LastByte;

private:
    TRunReport m_report;
};
