#pragma once
#include "hardware/serial_usb/com_boxes/SerialBox.h"
#include <optional>

// Conrad's serial 8-relay cards, 1 to 60 daisy-chained on one COM port,
// 19200 baud 8N1: each card's relays go out in a 4-byte frame when they
// changed, and once at every start.
class TSerRelais : public TSerialBox {
public:
    static constexpr int kMaxCards = 60;

    TSerRelais();
    QString ClassName() const override { return QStringLiteral("TSerRelais"); }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    void SetLineParams() override;
    QString Praefix() const override { return QStringLiteral("SREL"); }
    QString BiboName() const override;
    QString Beschriftung() const override;

    // Clamped to 1 .. 60; cards are added or removed at the end, the others
    // stay as they are.
    void SetKartenAnz(int count);
    int KartenAnz() const { return m_cards; }

private:
    int m_cards = 0;
    int32_t m_cardsRow = 1;
};

class TSerRelaisOutPort : public TSerialPort {
public:
    explicit TSerRelaisOutPort(TSerRelais &owner);
    QString ClassName() const override { return QStringLiteral("TSerRelaisOutPort"); }
    void MachEsJetzt() override;
    void SimStart() override;
    // The card's number and its pins "<card>K1" .. "<card>K8".
    void SetCard(int card);
    int Card() const { return m_card; }

private:
    TSerRelais &m_owner;
    int m_card = 1;
    // The relays last sent; none after a start, so the first step sends.
    std::optional<uint8_t> m_sent;
};
