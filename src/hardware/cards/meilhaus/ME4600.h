#pragma once
#include "hardware/cards/meilhaus/MEDevice.h"
#include "hardware/StandardPorts.h"
#include <optional>

// The ME-4600's analogue inputs: 1 .. 32 channels, each with its range,
// polarity and input mode (kept in the pin, so stored with it).
class TME4600AInPort : public TAInPort {
public:
    static constexpr int kMaxChannels = 32;
    TME4600AInPort();
    QString ClassName() const override { return QStringLiteral("TME4600AInPort"); }
    void SimStart() override;
    void MachEsJetzt() override;

    // Frees surplus channels from the end or appends new ones.
    void SetChannelCount(int count);
    // Settings of a channel: range 0 "2,5 V", 1 "10 V"; bipolar; differential.
    static int32_t &RangeOf(TPin &pin);
    static bool Bipolar(const TPin &pin);
    static bool Differential(const TPin &pin);
    // The library's codes of a channel, as a start works them out.
    static int32_t RangeCode(const TPin &pin);
    static int32_t ModeCode(const TPin &pin);

private:
    void AddChannel();
};

// The four analogue outputs of -10 .. +10 V, written when their value
// changed (and once at every start).
class TME4600AOutPort : public TAOutPort {
public:
    TME4600AOutPort();
    QString ClassName() const override { return QStringLiteral("TME4600AOutPort"); }
    void SimStart() override;
    void MachEsJetzt() override;
};

// One of the digital ports A .. D, an input or an output.
class TME4600DPort : public TIOPort {
public:
    explicit TME4600DPort(char letter);
    QString ClassName() const override { return QStringLiteral("TME4600DPort"); }
    void SimStart() override;
    void MachEsJetzt() override;
    void writeToStream(ValueWriter &writer) override;
    void readFromStream(ValueReader &reader) override;

    // 0 input, 1 output: renames the port and turns its pins.
    void SetPortDirection(int32_t direction);
    int32_t PortDirection() const { return m_direction; }

private:
    char m_letter;
    int32_t m_direction = 0;
    std::optional<uint16_t> m_lastWritten;
};

// The Meilhaus ME-4600 multifunction card (through ME4000.dll).
class TME4600 : public TMEDevice {
public:
    TME4600();
    QString ClassName() const override { return QStringLiteral("TME4600"); }
    void ApplyKonfig() override;
    void getKonfigData() override;
    void readFromStream(ValueReader &reader) override;
    QString Praefix() const override { return QStringLiteral("ME4600-"); }
    QString BiboName() const override { return QStringLiteral("Meilhaus\rME-4600"); }
    QString Beschriftung() const override { return QStringLiteral("ME-4600"); }

    // The pin dialog of an analogue channel, and the text of its range line.
    void ChannelDialog(TIOPort &port, int pin);
    static QString ChannelInfo(const TPin &pin);
    // The dialog's channel count or a direction changed: the pins follow.
    void DialogChanged();

    TME4600AInPort &Inputs() const { return static_cast<TME4600AInPort &>(*Ports[0]); }
    TME4600DPort &DigitalPort(int index) const { return static_cast<TME4600DPort &>(*Ports[size_t(2 + index)]); }

protected:
    MakerLibrary &Library() const override;
    QString DriverCaption() const override { return QStringLiteral("ME4600"); }
    DialogCheck CheckBeforeDialog() const override { return DialogCheck::WarnThenShow; }

private:
    int32_t m_channels = 4;
    int32_t m_directions[4] = {0, 0, 0, 0};
};
