#pragma once
#include "hardware/serial_usb/com_boxes/SerialBox.h"
#include <QByteArray>

struct TComDialogData;

// The COM send and receive components: one device class whose single port
// depends on the kind. Sending happens on a falling edge of the send pin
// "|SND": prefix, the port's piece and suffix in three writes. A falling
// edge of the clock input "|CK" arms a reception; the port reads from the
// next step on until a byte, or a text ended by the sync sequence, has
// come, and shows the waiting on "BSY". The line settings are the user's
// and are kept in the record.
class TComInterface : public TSerialBox {
public:
    enum Kind : uint8_t {
        SendByte = 0,
        SendSequence = 1,
        SendValue = 2,
        ReceiveByte = 3,
        ReceiveValue = 4,
        Control = 5,
        SendString = 6,
        ReceiveString = 7,
    };
    static constexpr int kHelpNumber = 41000;
    static constexpr int kMaxText = 255;

    TComInterface();

    QString ClassName() const override { return QStringLiteral("TComInterface"); }
    void MachEsJetzt() override;
    void SetPinValue(int index, Extended value) override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    QString GetInputPinName(int n) const override;
    int ShowKonfigDialog() override;
    std::unique_ptr<THardwareDialog> CreateKonfigDialog() override;
    // The receive kinds' one input is the clock, no pin of the port: their
    // input count stays 1 while the flat list holds only device-read pins.
    void RebuildPinList() override;
    int FedPinCount() const override { return IsReceiveKind(m_kind) ? 0 : InputCount; }

    // Builds the kind's port (the pins of the one before go).
    void SetKind(uint8_t kind);
    uint8_t Kind() const { return m_kind; }
    static bool IsSendKind(uint8_t kind) { return kind <= SendValue || kind == SendString; }
    static bool IsReceiveKind(uint8_t kind) { return kind == ReceiveByte || kind == ReceiveValue || kind == ReceiveString; }
    // The dialog caption of a kind in the current language.
    static QString Caption(uint8_t kind);

    // Prefix and suffix in the byte-sequence notation (at most 255
    // characters each) and their bytes.
    void SetPrefixText(const QString &text);
    void SetSuffixText(const QString &text);
    const QString &PrefixText() const { return m_prefixText; }
    const QString &SuffixText() const { return m_suffixText; }
    const QByteArray &PrefixBytes() const { return m_prefix; }
    const QByteArray &SuffixBytes() const { return m_suffix; }

private:
    TComDialogData *DialogData() const;
    // The index of "|SND" in the send kinds' port.
    int SendPinIndex() const;

    uint8_t m_kind = ReceiveByte;
    QString m_prefixText;
    QString m_suffixText;
    QByteArray m_prefix;
    QByteArray m_suffix;
    bool m_lastLevel = false;
    bool m_triggerPending = false;
};

// The eight published classes: a kind each, with its prefix, library
// caption and body label.
class TComByteSenden : public TComInterface {
public:
    TComByteSenden() { SetKind(SendByte); }
    QString ClassName() const override { return QStringLiteral("TComByteSenden"); }
    QString Praefix() const override { return QStringLiteral("CBS"); }
    QString BiboName() const override;
    QString Beschriftung() const override;
};

class TComBytefolgeSenden : public TComInterface {
public:
    TComBytefolgeSenden() { SetKind(SendSequence); }
    QString ClassName() const override { return QStringLiteral("TComBytefolgeSenden"); }
    QString Praefix() const override { return QStringLiteral("CTS"); }
    QString BiboName() const override;
    QString Beschriftung() const override;
};

class TComZahlSenden : public TComInterface {
public:
    TComZahlSenden() { SetKind(SendValue); }
    QString ClassName() const override { return QStringLiteral("TComZahlSenden"); }
    QString Praefix() const override { return QStringLiteral("CVS"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("COM"); }
};

class TComByteEmpfangen : public TComInterface {
public:
    TComByteEmpfangen() { SetKind(ReceiveByte); }
    QString ClassName() const override { return QStringLiteral("TComByteEmpfangen"); }
    QString Praefix() const override { return QStringLiteral("CRB"); }
    QString BiboName() const override;
    QString Beschriftung() const override;
};

class TComZahlEmpfangen : public TComInterface {
public:
    TComZahlEmpfangen() { SetKind(ReceiveValue); }
    QString ClassName() const override { return QStringLiteral("TComZahlEmpfangen"); }
    QString Praefix() const override { return QStringLiteral("CRV"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("COM"); }
};

class TComControl : public TComInterface {
public:
    TComControl() { SetKind(Control); }
    QString ClassName() const override { return QStringLiteral("TComControl"); }
    QString Praefix() const override { return QStringLiteral("OCTR"); }
    QString BiboName() const override { return QStringLiteral("COM\rRTS / DTR"); }
    QString Beschriftung() const override { return QStringLiteral("OCTR"); }
    // The lines are the component's business; the line settings stay.
    void SetLineParams() override {}
};

class TComStringSenden : public TComInterface {
public:
    TComStringSenden() { SetKind(SendString); }
    QString ClassName() const override { return QStringLiteral("TComStringSenden"); }
    QString Praefix() const override { return QStringLiteral("$CS"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("COM"); }
};

class TComStringEmpfangen : public TComInterface {
public:
    TComStringEmpfangen() { SetKind(ReceiveString); }
    QString ClassName() const override { return QStringLiteral("TComStringEmpfangen"); }
    QString Praefix() const override { return QStringLiteral("$CR"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("COM"); }
};
