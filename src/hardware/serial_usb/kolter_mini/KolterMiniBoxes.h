/*
 * Declares the six Kolter mini box devices and the ports they serve, all built on
 * TKolterUSBInterface and TKolterUSBPort. Each box class only names itself through ClassName,
 * Praefix, BiboName and Beschriftung. The ports fall into two groups. Generic input and output
 * ports take a bit count, and their subclasses take only the owner, so each subclass fixes that
 * count itself. The DAC and counter ports speak their own word formats. The interface calls one
 * port's MachEsJetzt per step, in turn.
 */
#pragma once
#include "hardware/serial_usb/kolter_mini/KolterUSB.h"
#include <optional>

// The six mini boxes on the bit protocol of TKolterUSBInterface. Output
// ports write only changes, and the first state of every run.

class TOpto4In : public TKolterUSBInterface {
public:
    TOpto4In();
    QString ClassName() const override { return QStringLiteral("TOpto4In"); }
    // Beschriftung is the same for the input and output box, so only Praefix and BiboName tell the
    // two apart.
    QString Praefix() const override { return QStringLiteral("INP"); }
    QString BiboName() const override { return QStringLiteral("Kolter mini\rUSB OPTO-4 INP"); }
    QString Beschriftung() const override { return QStringLiteral("OPTO-4"); }
};

class TOpto4Out : public TKolterUSBInterface {
public:
    TOpto4Out();
    QString ClassName() const override { return QStringLiteral("TOpto4Out"); }
    QString Praefix() const override { return QStringLiteral("OUT"); }
    QString BiboName() const override { return QStringLiteral("Kolter mini\rUSB OPTO-4 OUT"); }
    QString Beschriftung() const override { return QStringLiteral("OPTO-4"); }
};

class TMini_Proto : public TKolterUSBInterface {
public:
    TMini_Proto();
    QString ClassName() const override { return QStringLiteral("TMini_Proto"); }
    // TMini_Proto and TMini_IO share the prefix "I/O"; only BiboName and Beschriftung differ
    // between them.
    QString Praefix() const override { return QStringLiteral("I/O"); }
    QString BiboName() const override { return QStringLiteral("Kolter mini\rVModul-Proto-USB"); }
    QString Beschriftung() const override { return QStringLiteral("USB-PROTO"); }
};

class TMini_IO : public TKolterUSBInterface {
public:
    TMini_IO();
    QString ClassName() const override { return QStringLiteral("TMini_IO"); }
    QString Praefix() const override { return QStringLiteral("I/O"); }
    QString BiboName() const override { return QStringLiteral("Kolter mini\rVModul-I/O-USB"); }
    QString Beschriftung() const override { return QStringLiteral("I/O"); }
};

class TMini_DAC : public TKolterUSBInterface {
public:
    TMini_DAC();
    QString ClassName() const override { return QStringLiteral("TMini_DAC"); }
    QString Praefix() const override { return QStringLiteral("DAC"); }
    QString BiboName() const override { return QStringLiteral("Kolter mini\rVModul-D/A-USB"); }
    QString Beschriftung() const override { return QStringLiteral("DAC"); }
};

class TMini_Counter : public TKolterUSBInterface {
public:
    TMini_Counter();
    QString ClassName() const override { return QStringLiteral("TMini_Counter"); }
    QString Praefix() const override { return QStringLiteral("CNT"); }
    QString BiboName() const override { return QStringLiteral("Kolter mini\rUSB-Counter "); }
    QString Beschriftung() const override { return QStringLiteral("CNT"); }
};

// Logic inputs read as `bits` bits.
class TKolterMiniInPort : public TKolterUSBPort {
public:
    // The owner is held by reference in TKolterUSBPort, so the box must outlive every port built
    // on it.
    TKolterMiniInPort(TKolterUSBInterface &owner, int bits);
    QString ClassName() const override { return QStringLiteral("TKolterMiniInPort"); }
    // Runs only when the owning interface gives this port its turn and no port of the box is busy.
    void MachEsJetzt() override;

private:
    int m_bits;
};

// Logic outputs written as `bits` bits when they changed.
class TKolterMiniOutPort : public TKolterUSBPort {
public:
    TKolterMiniOutPort(TKolterUSBInterface &owner, int bits);
    QString ClassName() const override { return QStringLiteral("TKolterMiniOutPort"); }
    void MachEsJetzt() override;
    // Overridden next to m_written, the state that decides whether the next step sends a word.
    void SimStart() override;

private:
    int m_bits;
    // The last word sent. While empty it compares unequal to every uint16_t, so the next
    // comparison always finds a change.
    std::optional<uint16_t> m_written;
};

// The constructor takes no bit count, so the count passed to TKolterMiniInPort is set by this
// class alone; the same holds for each subclass below.
class TOpto4InInPort : public TKolterMiniInPort {
public:
    explicit TOpto4InInPort(TKolterUSBInterface &owner);
    QString ClassName() const override { return QStringLiteral("TOpto4InInPort"); }
};

class TOpto4OutOutPort : public TKolterMiniOutPort {
public:
    explicit TOpto4OutOutPort(TKolterUSBInterface &owner);
    QString ClassName() const override { return QStringLiteral("TOpto4OutOutPort"); }
};

class TMini_ProtoOutPort : public TKolterMiniOutPort {
public:
    explicit TMini_ProtoOutPort(TKolterUSBInterface &owner);
    QString ClassName() const override { return QStringLiteral("TMini_ProtoOutPort"); }
};

class TMini_ProtoInPort : public TKolterMiniInPort {
public:
    explicit TMini_ProtoInPort(TKolterUSBInterface &owner);
    QString ClassName() const override { return QStringLiteral("TMini_ProtoInPort"); }
};

class TMini_IOOutPort : public TKolterMiniOutPort {
public:
    explicit TMini_IOOutPort(TKolterUSBInterface &owner);
    QString ClassName() const override { return QStringLiteral("TMini_IOOutPort"); }
};

class TMini_IOInPort : public TKolterMiniInPort {
public:
    explicit TMini_IOInPort(TKolterUSBInterface &owner);
    QString ClassName() const override { return QStringLiteral("TMini_IOInPort"); }
};

// -10 .. +10 V as a 16-bit word, +10 V the word 0.
class TMini_DACOutPort : public TKolterUSBPort {
public:
    // Derives from TKolterUSBPort directly, not from the bit ports, since it sends one 16-bit word
    // from Word instead of a pin pattern.
    explicit TMini_DACOutPort(TKolterUSBInterface &owner);
    QString ClassName() const override { return QStringLiteral("TMini_DACOutPort"); }
    void MachEsJetzt() override;
    // Static, so the word depends on the pin passed in and on no state of the port.
    void SimStart() override;
    // The word the box takes for a pin value.
    static uint16_t Word(TPin &pin);

private:
    // Same role as in TKolterMiniOutPort: the last DAC word sent, empty from construction.
    std::optional<uint16_t> m_written;
};

// The 32-bit count, low half after the select word 0, high half after 8000h.
class TMini_CounterInPort : public TKolterUSBPort {
public:
    // Unlike the output ports it has no SimStart override and no stored state.
    explicit TMini_CounterInPort(TKolterUSBInterface &owner);
    QString ClassName() const override { return QStringLiteral("TMini_CounterInPort"); }
    void MachEsJetzt() override;
};

// A falling edge on RST resets the count.
class TMini_CounterOutPort : public TKolterUSBPort {
public:
    explicit TMini_CounterOutPort(TKolterUSBInterface &owner);
    QString ClassName() const override { return QStringLiteral("TMini_CounterOutPort"); }
    void MachEsJetzt() override;
    void SimStart() override;

private:
    // Starts false; this is the level the first RST value is compared with.
    bool m_level = false;
};
