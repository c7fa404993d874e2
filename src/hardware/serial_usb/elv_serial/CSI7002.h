#pragma once
#include "hardware/serial_usb/elv_serial/ElvFrames.h"
#include "hardware/serial_usb/elv_serial/TurnBox.h"
#include <optional>

// ELV's CSI 7002 relay/opto box and PC-IO 16 interface (38400 baud, odd
// parity, 2 stop bits): the output port writes its frame when the pins
// changed and waits for the EOT that acknowledges it; the input port asks
// and waits for a reply ending with EOT; the ports take turns.
class TCSI7002 : public TTurnBox {
public:
    TCSI7002();
    QString ClassName() const override { return QStringLiteral("TCSI7002"); }
    void SimStart() override;
    // Both ports forget their exchanges, the output its last value; the
    // output has the turn. The pins keep their values.
    void ResetPins() override;
    void SetLineParams() override;
    QString Praefix() const override { return QStringLiteral("CSI"); }
    QString BiboName() const override { return QStringLiteral("ELV-CSI-7002"); }
    QString Beschriftung() const override { return QStringLiteral("ELV-CSI-7002"); }
};

class TELVInterface : public TTurnBox {
public:
    TELVInterface();
    QString ClassName() const override { return QStringLiteral("TELVInterface"); }
    void MachEsJetzt() override;
    void SimStart() override;
    void ResetPins() override {}
    void SetLineParams() override;
    QString Praefix() const override { return QStringLiteral("PC-IO-"); }
    QString BiboName() const override { return QStringLiteral("ELV PC-IO 16"); }
    QString Beschriftung() const override { return QStringLiteral("ELV PC-IO 16"); }
};

// The outputs (8 or 16 bits): the write frame when they changed, one byte
// per write call, then the acknowledgment. The PC-IO 16's port sends its
// start command at every start.
class TElvSerialOutPort : public TExchangePort {
public:
    TElvSerialOutPort(TSerialBox &box, ElvFrames::Escape escape);
    QString ClassName() const override { return QStringLiteral("TElvSerialOutPort"); }
    void MachEsJetzt() override;
    void SimStart() override;
    void Forget() override;

private:
    ElvFrames::Escape m_escape;
    std::optional<uint16_t> m_written;
};

// The inputs: the read request, four single-byte writes, then the reply.
class TElvSerialInPort : public TExchangePort {
public:
    TElvSerialInPort(TSerialBox &box, ElvFrames::Escape escape);
    QString ClassName() const override { return QStringLiteral("TElvSerialInPort"); }
    void MachEsJetzt() override;

private:
    ElvFrames::Escape m_escape;
};
