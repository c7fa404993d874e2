#pragma once
#include "hardware/cards/portio/PortIODevice.h"

// One port of an 8255-type chip in mode 0: port A or B (a whole register),
// or a half of port C (read from port C, written bit by bit through the
// chip's bit set/reset commands to the control register). Switching its
// direction names the port after it ("... als Eingang" / "als Ausgang").
class T8255Port : public TIOPort {
public:
    enum class Register { A, B, CLow, CHigh };

    T8255Port(TPortBus &bus, Register reg);
    // The port reads from the chip: its pins are read from the device.
    virtual void SetInput();
    // The port writes to the chip: its pins are set by the circuit.
    virtual void SetOutput();
    bool IsInput() const { return Direction != 0; }
    void MachEsJetzt() override;
    // The stored direction names the port again.
    void readFromStream(ValueReader &reader) override;

protected:
    // The port's name for a direction, and its pins named again.
    virtual void Rename(bool input);
    void NamePins(const QString &prefix, int first);

private:
    TPortBus &m_bus;
    Register m_register;
};

class T8255PortA : public T8255Port {
public:
    explicit T8255PortA(TPortBus &bus);

protected:
    void Rename(bool input) override;
};

class T8255PortB : public T8255Port {
public:
    explicit T8255PortB(TPortBus &bus);

protected:
    void Rename(bool input) override;
};

class T8255PortCL : public T8255Port {
public:
    explicit T8255PortCL(TPortBus &bus);

protected:
    void Rename(bool input) override;
};

class T8255PortCH : public T8255Port {
public:
    explicit T8255PortCH(TPortBus &bus);

protected:
    void Rename(bool input) override;
};

// A plug-in card with one 8255-type chip: ports A, B and the two halves of
// C, each an input or an output, the chip programmed with the control word
// of these directions at every start.
class T8255Interface : public TPortIODevice {
public:
    static constexpr uint16_t kSpan = 3;
    static constexpr int kHelpNumber = 18760;
    static constexpr uint8_t kDefaultControlWord = 0x8A; // A, C low out; B, C high in

    T8255Interface();
    QString ClassName() const override { return QStringLiteral("T8255Interface"); }
    void getKonfigData() override;
    void ApplyKonfig() override;
    void UpdatePorts() override;
    void ResetPins() override;
    void SimStart() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    QString Praefix() const override { return QStringLiteral("8255-"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("8255"); }

    T8255Port &Port(int index) const { return static_cast<T8255Port &>(*Ports.at(size_t(index))); }
    // The control word of the ports' present directions.
    uint8_t DirectionsWord() const;

    int32_t ControlWord = kDefaultControlWord;
    // The dialog's direction items (0 input, 1 output) of A, B, C low, C high.
    int32_t DirectionItems[4] = {1, 0, 1, 0};

private:
    QStringList m_directionList;
};
