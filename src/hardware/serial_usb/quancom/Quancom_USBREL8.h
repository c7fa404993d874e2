#pragma once
#include "hardware/IOInterface.h"
#include "hardware/StandardPorts.h"
#include "hardware/makers/MakerDriver.h"

// The eight relays R1 .. R8, written on change.
class TQuancom_USBREL8_DOutPort : public TDOutPort {
public:
    TQuancom_USBREL8_DOutPort();
    QString ClassName() const override { return QStringLiteral("TQuancom_USBREL8_DOutPort"); }
    void MachEsJetzt() override;
    void SimStart() override;
    // Every relay off; with a card open it is switched at once.
    void ResetPins() override;

    uint32_t Handle = 0;

private:
    int m_sent = -1; // no mask the relays can give: every start writes once
};

// A Quancom USBREL8 or USBREL8LC relay box through QLIB32.dll. In memory the
// base address holds the card number 0 .. 3; the record keeps
// type * 256 + card there.
class TQuancom_USBREL8 : public TIOInterface, public TMakerLibraryUser {
public:
    TQuancom_USBREL8();
    QString ClassName() const override { return QStringLiteral("TQuancom_USBREL8"); }
    TConnection Connection() const override { return TConnection::USB; }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    void SimStop() override;
    int ShowKonfigDialog() override;
    void WriteSettings(IniFile &ini, const QString &section) override;
    void ReadSettings(IniFile &ini, const QString &section) override;
    QString Praefix() const override { return QStringLiteral("QREL"); }
    QString BiboName() const override { return QStringLiteral("Quancom\rUSBREL8(LC)"); }
    QString Beschriftung() const override { return QStringLiteral("Quancom USBREL8"); }
    std::vector<MakerLibrary *> UsedLibraries() const override;

    // Loads the library; without it, the box's own warning and false.
    bool CheckDriver();
    TQuancom_USBREL8_DOutPort &Relays() { return static_cast<TQuancom_USBREL8_DOutPort &>(*Ports.front()); }

    int32_t CardType = 0; // 0 USBREL8, 1 USBREL8LC
    uint32_t Handle = 0;

private:
    int32_t m_card = 0;
};
