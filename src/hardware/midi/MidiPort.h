#pragma once
#include "hardware/IOPort.h"
#include <deque>
#include <mutex>

// What a pin of a MIDI message stands for.
enum class MidiRole { On, Channel, Data1, Data2, Data14 };

struct MidiPinRow {
    const char *Name;
    const char *ReceiveComment;
    const char *SendComment;
    MidiRole Role;
};

// One kind of MIDI message: its ports' names, status, pins, what a send
// port reacts to and whether its first data byte can be filtered.
struct MidiMessageKind {
    const char *ReceiveName;
    const char *SendName;
    uint8_t Status;       // high nibble of a channel message, or the whole system status
    bool ChannelMessage;
    std::vector<MidiPinRow> Pins;
    std::optional<MidiRole> Trigger; // none: system ports send only on a clock edge
    bool DataFilter;
};

// The conversions of pin values into message fields: rounded, negative
// values and NaN give 0, then limited.
namespace MidiValues {
int Channel(Extended value);
int Data7(Extended value);
int Data14(Extended value);
inline uint32_t Pack(int status, int data1 = 0, int data2 = 0)
{
    return uint32_t(status & 0xFF) | uint32_t(data1 & 0x7F) << 8 | uint32_t(data2 & 0x7F) << 16;
}
} // namespace MidiValues

// The one port of a MIDI OUT or MIDI IN interface. Its last pin is always
// the clock "|CLK" that frames every message.
class TMidiPort : public TIOPort {
public:
    static constexpr int kCountdown = 5;
    // Messages waiting in a receive port; more are dropped, so a device that
    // floods the program cannot make the queue grow without end.
    static constexpr size_t kMaxQueue = 4096;

    QString ClassName() const override { return QStringLiteral("TMidiPort"); }
    void SimStart() override;

    // From the sequencer's thread.
    virtual void ReceiveMessage(uint32_t message) { (void)message; }
    virtual void SetChannelFilter(bool on) { ChannelFilter = on; }
    virtual void SetDataFilter(bool on) { DataFilter = on; }
    virtual bool IsReceivePort() const = 0;
    const MidiMessageKind &Kind() const { return *m_kind; }
    int SystemType() const { return m_kind->ChannelMessage ? -1 : m_kind->Status & 0x0F; }
    size_t QueueSize() const;

    bool ChannelFilter = false;
    bool DataFilter = false;
    // The output the interface opened for a send port; -1 for none.
    int Output = -1;

protected:
    explicit TMidiPort(const MidiMessageKind &kind);
    void SetKind(const MidiMessageKind &kind);
    // The pin of a role, or -1.
    int PinOf(MidiRole role) const;
    TPin &Clock() { return Pin(PinCount() - 1); }
    bool Enqueue(uint32_t message);
    bool Dequeue(uint32_t &message);

    bool m_lastClock = true;
    int m_countdown = 0;

private:
    void BuildPins();

    const MidiMessageKind *m_kind;
    mutable std::mutex m_queueLock;
    std::deque<uint32_t> m_queue;
};

// A port that puts received messages of its kind on its pins, one per
// falling edge of its clock.
class TMidiReceivePort : public TMidiPort {
public:
    QString ClassName() const override { return QStringLiteral("TMidiReceivePort"); }
    bool IsReceivePort() const override { return true; }
    void MachEsJetzt() override;
    void ReceiveMessage(uint32_t message) override;
    void SetChannelFilter(bool on) override;
    void SetDataFilter(bool on) override;
    // Whether the port takes the message (status and the filters that are
    // on).
    bool Accepts(uint32_t message) const;
    void OutputMessage(uint32_t message);

protected:
    explicit TMidiReceivePort(const MidiMessageKind &kind);
};

// A port that builds a message of its kind from its pins and sends it when
// its value changes or its clock falls.
class TMidiSendPort : public TMidiPort {
public:
    QString ClassName() const override { return QStringLiteral("TMidiSendPort"); }
    bool IsReceivePort() const override { return false; }
    void SimStart() override;
    void MachEsJetzt() override;
    // The message of the pins as they are now.
    uint32_t BuildMessage() const;
    // Called for every message sent; the sequencer by default.
    std::function<void(uint32_t)> OnSend;

protected:
    explicit TMidiSendPort(const MidiMessageKind &kind);

private:
    bool m_request = false;
    bool m_noteOn = false;
    int m_lastValue = 0;
};

// The kinds by message type 0 .. 14 of the interfaces' "MSG" list, and the
// system kinds by their type (status low nibble).
namespace MidiKinds {
const MidiMessageKind &ByMessageType(int type);
const MidiMessageKind &System(int type);
// The "MSG" list texts in type order.
const QStringList &MessageTypeNames();
} // namespace MidiKinds
