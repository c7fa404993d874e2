#pragma once
#include "hardware/serial_usb/elv_serial/TurnBox.h"
#include <array>

// ELV's M232 (2400 baud 8N1): eight digital lines, each an input or an
// output, and six 10-bit analogue inputs. The ports take turns (outputs,
// inputs, analogue); each waits for its reply ending with ACK.
class TM232 : public TTurnBox {
public:
    TM232();
    QString ClassName() const override { return QStringLiteral("TM232"); }
    void MachEsJetzt() override;
    void ApplyKonfig() override;
    void getKonfigData() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;
    void SimStart() override;
    // The outputs have the turn, no port waits.
    void ResetPins() override;
    void SetLineParams() override;
    QString Praefix() const override { return QStringLiteral("M232-"); }
    QString BiboName() const override { return QStringLiteral("ELV - M232"); }
    QString Beschriftung() const override { return QStringLiteral("ELV - M232"); }

    // Each line's pin goes to the input port (input) or the output port.
    void SetLineInputs(const std::array<bool, 8> &inputs);
    const std::array<bool, 8> &LineInputs() const { return m_inputs; }

private:
    void HandLinesToPorts();
    std::array<bool, 8> m_inputs;
    std::array<int32_t, 8> m_lineRows{};
};

// The digital ports know which lines are theirs.
class TM232DigitalPort : public TExchangePort {
public:
    explicit TM232DigitalPort(TSerialBox &box) : TExchangePort(box) { m_inputs.fill(true); }
    std::array<bool, 8> Lines() const { return m_inputs; }
    void SetLines(const std::array<bool, 8> &inputs) { m_inputs = inputs; }

protected:
    std::array<bool, 8> m_inputs;
};

// "W" and the output byte (input lines stay 1), sent in every turn.
class TM232DOutPort : public TM232DigitalPort {
public:
    explicit TM232DOutPort(TSerialBox &box);
    QString ClassName() const override { return QStringLiteral("TM232DOutPort"); }
    void MachEsJetzt() override;
};

// "w"; the reply's two hex digits go to the input lines.
class TM232DInPort : public TM232DigitalPort {
public:
    explicit TM232DInPort(TSerialBox &box);
    QString ClassName() const override { return QStringLiteral("TM232DInPort"); }
    void MachEsJetzt() override;
};

// "a" and the channel; three hex digits, one channel per turn.
class TM232AInPort : public TExchangePort {
public:
    explicit TM232AInPort(TSerialBox &box);
    QString ClassName() const override { return QStringLiteral("TM232AInPort"); }
    void MachEsJetzt() override;
    // Announces the analogue port to the box.
    void SimStart() override;
    int Channel = 0;
};
