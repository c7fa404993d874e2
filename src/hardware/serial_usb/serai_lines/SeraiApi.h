#pragma once
#include "hardware/StandardPorts.h"
#include "hardware/serial_usb/com_boxes/SerialBox.h"

// A/D converter boxes in a COM port, clocked through the modem lines of
// the shared port object: DTR is the clock, RTS carries bits to the box,
// CTS bits from it; no byte is ever sent. One analogue input port each;
// the multi-channel ports keep their channel index across runs.
class TLineConverter : public TComByteBox {
protected:
    // The device's name and its one port.
    template <class Port>
    void Build(const QString &name)
    {
        Name = name;
        AddPort(std::make_unique<Port>(*this));
        RebuildPinList();
        UpdatePorts();
    }
};

// The port of a line-clocked converter: its channel, the throttle, and the
// box's lines through the device.
class TLineConverterPort : public TAInPort {
public:
    explicit TLineConverterPort(TSerialBox &owner) : m_box(owner) { SetDirection(1); }
    int Channel = 0;

protected:
    // Whether `ms` have passed since the last transfer (a tick count that
    // went back counts as none); if so, now is the last transfer.
    bool Throttle(uint32_t ms);
    // The value of the channel converted before goes to that channel's pin:
    // index - 1, or the last pin when the index is 0.
    void PutToPrevious(uint16_t value);
    void Advance(int channels) { Channel = (Channel + 1) % channels; }
    TSerialBox &m_box;

private:
    uint32_t m_lastTransfer = 0;
};

class TSerai812_API : public TLineConverter {
public:
    TSerai812_API();
    QString ClassName() const override { return QStringLiteral("TSerai812_API"); }
    QString Praefix() const override { return QStringLiteral("S812-"); }
    QString BiboName() const override { return QStringLiteral("SERAI 8-12"); }
    QString Beschriftung() const override { return QStringLiteral("SERAI 8-12"); }
};

class TSerai610_API : public TLineConverter {
public:
    TSerai610_API();
    QString ClassName() const override { return QStringLiteral("TSerai610_API"); }
    QString Praefix() const override { return QStringLiteral("S610-"); }
    QString BiboName() const override { return QStringLiteral("SERAI 6-10"); }
    QString Beschriftung() const override { return QStringLiteral("SERAI 6-10"); }
};

class TSerai18_API : public TLineConverter {
public:
    TSerai18_API();
    QString ClassName() const override { return QStringLiteral("TSerai18_API"); }
    QString Praefix() const override { return QStringLiteral("SE-"); }
    QString BiboName() const override { return QStringLiteral("SERAI 1-8"); }
    QString Beschriftung() const override { return QString(); }
};

class T8KanalInterface_API : public TLineConverter {
public:
    T8KanalInterface_API();
    QString ClassName() const override { return QStringLiteral("T8KanalInterface_API"); }
    QString Praefix() const override { return QStringLiteral("C8K"); }
    QString BiboName() const override;
    QString Beschriftung() const override { return QStringLiteral("Conrad-8"); }
};

// Eight 12-bit channels, one per step: a control byte out on RTS (most
// significant bit first), then 12 bits in from CTS.
class TSerai812_APIAInPort : public TLineConverterPort {
public:
    explicit TSerai812_APIAInPort(TSerialBox &owner);
    QString ClassName() const override { return QStringLiteral("TSerai812_APIAInPort"); }
    void MachEsJetzt() override;
    void SimStart() override;
    static uint8_t ControlByte(int channel);
    uint16_t Convert(int channel);

private:
    void Pulse();
};

// Six 10-bit channels of their own ranges, at most every 3 ms and only
// while the box reports a result on DSR.
class TSerai610_APIAInPort : public TLineConverterPort {
public:
    explicit TSerai610_APIAInPort(TSerialBox &owner);
    QString ClassName() const override { return QStringLiteral("TSerai610_APIAInPort"); }
    void MachEsJetzt() override;
    void SimStart() override;
    uint16_t Convert(int address);
};

// One 8-bit channel in every step.
class TSerai18_APIAInPort : public TLineConverterPort {
public:
    explicit TSerai18_APIAInPort(TSerialBox &owner);
    QString ClassName() const override { return QStringLiteral("TSerai18_APIAInPort"); }
    void MachEsJetzt() override;
    void SimStart() override;
    uint8_t Convert();
};

// Conrad's eight 12-bit channels, at most every 2 ms; the box's output is
// inverted.
class T8KanalInterface_APIAInPort : public TLineConverterPort {
public:
    explicit T8KanalInterface_APIAInPort(TSerialBox &owner);
    QString ClassName() const override { return QStringLiteral("T8KanalInterface_APIAInPort"); }
    void MachEsJetzt() override;
    // The channel's 12-character control pattern.
    static const char *Pattern(int channel);
    uint16_t Convert(int channel);
};
