/*
 * Declares the ME-9x port types, the three card classes built from them, and the ME-630 relay card
 * with its two input ports. Each ME-9x port holds its library port number (A 0, B 1, C 2), its
 * card type and the last byte written. Its MachEsJetzt either reads through ReadByte or writes
 * through WriteByte. TME9x holds the card type fixed at construction and derives its labels from
 * Name, so the card classes only add ports and a prefix.
 */
#pragma once
#include "hardware/cards/meilhaus/MEDevice.h"
#include "hardware/StandardPorts.h"
#include <optional>

// An 8-bit port of an ME-94, ME-95 or ME-96 card (through ME9x_32.dll);
// each step ends with a 2 ms pause.
class TME9xPort : public TIOPort {
public:
    // Same numbers as the card type passed to TME9x, which FinishCard copies to every port.
    enum CardType { ME94 = 0, ME95 = 1, ME96 = 2 };
    // bits defaults to 8 numbered pins; 0 leaves the pin list empty for a subclass to fill.
    TME9xPort(const QString &letter, int libraryPort, bool input, int bits = 8);
    void SimStart() override;

    // Set by FinishCard after construction; until then every port counts as ME94.
    int32_t CardType = ME94;

protected:
    // The board number kept in the base address, 0 .. 31 after TakeCard.
    int32_t Board() const { return BaseAddress; }
    int32_t ReadByte();
    void WriteByte();

    int32_t m_libraryPort;
    // Empty until the first write of a run, so that write always happens.
    std::optional<uint8_t> m_lastWritten;
};

class TME9xAINPort : public TME9xPort {
public:
    // Library port 0, with 8 input pins.
    TME9xAINPort() : TME9xPort(QStringLiteral("A"), 0, true) {}
    QString ClassName() const override { return QStringLiteral("TME9xAINPort"); }
    void MachEsJetzt() override;
};

class TME9xBINPort : public TME9xPort {
public:
    TME9xBINPort() : TME9xPort(QStringLiteral("B"), 1, true) {}
    QString ClassName() const override { return QStringLiteral("TME9xBINPort"); }
    void MachEsJetzt() override;
};

// Port C: only bits 2 and 4 ("C2", "C4").
class TME9xCINPort : public TME9xPort {
public:
    TME9xCINPort();
    QString ClassName() const override { return QStringLiteral("TME9xCINPort"); }
    void MachEsJetzt() override;
};

class TME9xAOutPort : public TME9xPort {
public:
    TME9xAOutPort() : TME9xPort(QStringLiteral("A"), 0, false) {}
    QString ClassName() const override { return QStringLiteral("TME9xAOutPort"); }
    // Each step is one compare-and-write followed by the pause.
    void MachEsJetzt() override { WriteByte(); }
};

class TME9xBOutPort : public TME9xPort {
public:
    TME9xBOutPort() : TME9xPort(QStringLiteral("B"), 1, false) {}
    QString ClassName() const override { return QStringLiteral("TME9xBOutPort"); }
    void MachEsJetzt() override { WriteByte(); }
};

// The ME-94 (inputs), ME-95 (outputs) and ME-96 (mixed) cards.
class TME9x : public TMEDevice {
public:
    void ApplyKonfig() override;
    void getKonfigData() override;
    void SimStart() override;
    QString BiboName() const override { return QStringLiteral("Meilhaus\r") + Beschriftung(); }
    // Drops the first nine characters, "Meilhaus ". A Name of "Meilhaus ME-96" labels the card
    // "ME-96", and BiboName then gives "Meilhaus\rME-96".
    QString Beschriftung() const override { return Name.mid(9); }

    int32_t CardType() const { return m_cardType; }

protected:
    // Protected: only the three card classes construct it, each with its fixed type.
    explicit TME9x(int32_t cardType);
    MakerLibrary &Library() const override;

private:
    int32_t m_cardType;
};

class TME94 : public TME9x {
public:
    TME94();
    QString ClassName() const override { return QStringLiteral("TME94"); }
    QString Praefix() const override { return QStringLiteral("ME94-"); }
};

class TME95 : public TME9x {
public:
    TME95();
    QString ClassName() const override { return QStringLiteral("TME95"); }
    QString Praefix() const override { return QStringLiteral("ME95-"); }
};

class TME96 : public TME9x {
public:
    TME96();
    QString ClassName() const override { return QStringLiteral("TME96"); }
    QString Praefix() const override { return QStringLiteral("ME96-"); }
};

// ME-630: the 16 relays, set back from the card's own pattern every step.
class TME630Relais : public TDOutPort {
public:
    TME630Relais();
    QString ClassName() const override { return QStringLiteral("TME630Relais"); }
    void MachEsJetzt() override;
};

class TME630TTLIn : public TDInPort {
public:
    TME630TTLIn();
    QString ClassName() const override { return QStringLiteral("TME630TTLIn"); }
    void MachEsJetzt() override;
};

class TME630OptoIn : public TDInPort {
public:
    TME630OptoIn();
    QString ClassName() const override { return QStringLiteral("TME630OptoIn"); }
    void MachEsJetzt() override;
};

// The ME-630 relay card (through ME630.dll).
class TME630 : public TMEDevice {
public:
    TME630();
    QString ClassName() const override { return QStringLiteral("TME630"); }
    void ApplyKonfig() override;
    void getKonfigData() override;
    QString Praefix() const override { return QStringLiteral("ME630-"); }
    QString BiboName() const override { return QStringLiteral("Meilhaus\rME-630"); }
    QString Beschriftung() const override { return QStringLiteral("ME-630"); }

protected:
    MakerLibrary &Library() const override;
    QString DriverCaption() const override { return QStringLiteral("ME630"); }
};
