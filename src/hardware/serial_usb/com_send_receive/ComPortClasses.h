#pragma once
#include "hardware/SerialInterface.h"
#include <QByteArray>
#include <QStringList>

class TComInterface;

// The ports of the COM send and receive components, one per component
// kind. Send ports end with the clock pin "|SND"; their transfer writes one
// piece between the interface's prefix and suffix. Receive ports end with
// "BSY" and are armed by the interface's clock input.

// Eight data pins "DO0" .. "DO7" and "|SND": the byte of the data pins.
class TComByteOutPort : public TSerialDOutPort {
public:
    explicit TComByteOutPort(TComInterface &owner);
    QString ClassName() const override { return QStringLiteral("TComByteOutPort"); }
    void MachEsJetzt() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;

private:
    TComInterface &m_owner;
};

// "DS0" .. "DS7" and "|SND": the byte sequence whose number the data pins
// give (entry number + 1 of the list; entry 0 is a header).
class TComBytefolgeOutPort : public TSerialDOutPort {
public:
    static constexpr int kSequences = 256;
    explicit TComBytefolgeOutPort(TComInterface &owner);
    QString ClassName() const override { return QStringLiteral("TComBytefolgeOutPort"); }
    void MachEsJetzt() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;

    // 257 texts; each holds at most 255 characters.
    QStringList Sequences;

private:
    TComInterface &m_owner;
};

// "Z" and "|SND": the value as a formatted text, at most 30 characters.
class TComZahlOutPort : public TSerialDOutPort {
public:
    static constexpr int kMaxText = 30;
    explicit TComZahlOutPort(TComInterface &owner);
    QString ClassName() const override { return QStringLiteral("TComZahlOutPort"); }
    void MachEsJetzt() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    // The text the value gives: the float digits with the floating kind,
    // the integer digits otherwise.
    QString ValueText(Extended value) const;

    uint8_t FormatFlags = 1;
    int32_t FloatDigits = 5;
    int32_t IntegerDigits = 5;
    int32_t Decimals = 3;

private:
    TComInterface &m_owner;
};

// "$" and "|SND": the first 30 characters of the text pin.
class TComStringOutPort : public TSerialDOutPort {
public:
    explicit TComStringOutPort(TComInterface &owner);
    QString ClassName() const override { return QStringLiteral("TComStringOutPort"); }
    void MachEsJetzt() override;

private:
    TComInterface &m_owner;
};

// "RTS" and "DTR": the lines follow the pins in every step.
class TComControlPort : public TSerialDOutPort {
public:
    explicit TComControlPort(TComInterface &owner);
    QString ClassName() const override { return QStringLiteral("TComControlPort"); }
    void MachEsJetzt() override;

private:
    TComInterface &m_owner;
};

// A receive port: the last pin is "BSY", HIGH from the arming clock edge
// until the reception is complete.
class TComInPort : public TSerialDInPort {
public:
    explicit TComInPort(TComInterface &owner) : m_owner(owner)
    {
        // What the line received, no lines of their own.
        Channels = TChannelKind::None;
    }
    QString ClassName() const override { return QStringLiteral("TComInPort"); }
    bool Waiting = false;

protected:
    void SetBusyPin(bool high);
    TComInterface &m_owner;
};

// "DI0" .. "DI7" and "BSY": one byte.
class TComByteInPort : public TComInPort {
public:
    explicit TComByteInPort(TComInterface &owner);
    QString ClassName() const override { return QStringLiteral("TComByteInPort"); }
    void MachEsJetzt() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    void Trigger() override;
};

// "Z" and "BSY": a text ended by the sync sequence, read as a number.
class TComZahlInPort : public TComInPort {
public:
    static constexpr int kMaxBuffer = 250;
    explicit TComZahlInPort(TComInterface &owner);
    QString ClassName() const override { return QStringLiteral("TComZahlInPort"); }
    void MachEsJetzt() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    void Trigger() override;

    // The sync text (byte-sequence notation, at most 255 characters) and its
    // bytes up to the first 0 byte.
    void SetSyncText(const QString &text);
    const QString &SyncText() const { return m_syncText; }
    const QByteArray &SyncBytes() const { return m_sync; }
    const QByteArray &Buffer() const { return m_buffer; }

protected:
    // The text before the sync sequence, once complete.
    virtual void Complete(const QByteArray &text);

private:
    QString m_syncText;
    QByteArray m_sync;
    QByteArray m_buffer;
};

// "$" and "BSY": the text before the sync sequence goes to the text pin.
class TComStringInPort : public TComZahlInPort {
public:
    explicit TComStringInPort(TComInterface &owner);
    QString ClassName() const override { return QStringLiteral("TComStringInPort"); }
    void SimStart() override;

protected:
    void Complete(const QByteArray &text) override;
};
