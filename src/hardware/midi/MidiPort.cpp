/*
 * Defines the MIDI message kinds and the ports that send or receive one kind each. A port turns
 * its kind's pin rows into pins in the same order and puts the clock pin last, so a role's row
 * index is also its pin index. Receive ports take messages from the sequencer's thread into a
 * bounded, locked queue and put them on their pins during their simulation steps, framed by a
 * clock they drive. Send ports pack their pin values into a status byte and two 7-bit data bytes
 * and pass the result to OnSend when the trigger value changes or the clock falls.
 */
#include "hardware/midi/MidiPort.h"
#include "hardware/midi/MidiPorts.h"
#include "core/text/Numbers.h"
#include "platform/MidiSequencer.h"
#include <cmath>

namespace MidiValues {
namespace {
int Limited(Extended value, int upper)
{
    // Written as not-greater-than-zero so that NaN, for which every comparison is false, also
    // gives 0.
    if (!(value > 0)) // negative, zero and NaN
        return 0;
    // Values from upper on give upper before any rounding, e.g. Data7(200) gives 127 and
    // Channel(-3) gives 0.
    if (value >= upper)
        return upper;
    return int(Num::Round(value));
}
} // namespace
int Channel(Extended value) { return Limited(value, 15); }
int Data7(Extended value) { return Limited(value, 127); }
int Data14(Extended value) { return Limited(value, 16383); }
} // namespace MidiValues

namespace MidiKinds {
namespace {

using R = MidiRole;
const MidiPinRow kChn{"CHN", "Channel", "Channel", R::Channel};

const std::vector<MidiMessageKind> &ChannelKinds()
{
    // In message type order 0 to 5, with Status as the high nibble; the note kind triggers on its
    // ON pin, the others on their last data pin, and only the first four allow the data filter.
    static const std::vector<MidiMessageKind> kinds = {
        {"Receive Note ON/OFF", "Send Note ON/OFF", 0x80, true,
         {{"ON", "ON/OFF", "ON/OFF", R::On}, kChn, {"NOTE", "Note", "Note", R::Data1}, {"VEL", "Velocity", "Velocity", R::Data2}},
         R::On, true},
        {"Receive Poly Aftertouch", "Send Poly Aftertouch", 0xA0, true,
         {kChn, {"NOTE", "Note", "Note", R::Data1}, {"PAT", "PolyAftertouch", "Polyphonic Aftertouch", R::Data2}}, R::Data2, true},
        {"Receive Control Change", "Send Control Change", 0xB0, true,
         {kChn, {"CTL", "Control", "Control", R::Data1}, {"VAL", "Value", "Value", R::Data2}}, R::Data2, true},
        {"Receive Program Change", "Send Program Change", 0xC0, true, {kChn, {"PRG", "Program", "Program", R::Data1}},
         R::Data1, true},
        {"Receive Channel Aftertouch", "Send Channel Aftertouch", 0xD0, true,
         {kChn, {"CAT", "Channel Aftertouch", "Channel Aftertouch", R::Data1}}, R::Data1, false},
        {"Receive Pitchwheel", "Send Pitchwheel", 0xE0, true, {kChn, {"PTCH", "Pitchwheel", "Pitchwheel", R::Data14}},
         R::Data14, false},
    };
    return kinds;
}

} // namespace

const MidiMessageKind &System(int type)
{
    static const std::vector<MidiMessageKind> kinds = [] {
        // Indexed by the status low nibble 0 to 15; nibbles without a named message get generic
        // names.
        std::vector<MidiMessageKind> k(16);
        const char *names[16][2] = {};
        names[2][0] = "Receive Song Position", names[2][1] = "Send Song Position";
        names[3][0] = "Receive Song Select", names[3][1] = "Send Song Select";
        names[6][0] = "Receive Tune Request", names[6][1] = "Send Tune Request";
        names[8][0] = "Receive Timing Clock", names[8][1] = "Send Timing Clock";
        names[10][0] = "Receive Start", names[10][1] = "Send Start";
        names[11][0] = "Receive Continue", names[11][1] = "Send Continue";
        names[12][0] = "Receive Stop", names[12][1] = "Send Stop";
        names[14][0] = "Receive Active Sensing", names[14][1] = "Send Active Sensing";
        names[15][0] = "Receive System Reset", names[15][1] = "Send System Reset";
        for (int t = 0; t < 16; ++t) {
            // System kinds are never channel messages and have no trigger and no data filter; only
            // Song Position (a 14-bit value) and Song Select get a pin.
            k[size_t(t)] = {names[t][0] ? names[t][0] : "Receive System", names[t][1] ? names[t][1] : "Send System",
                            uint8_t(0xF0 + t), false, {}, std::nullopt, false};
            if (t == 2)
                k[2].Pins = {{"POS", "Song Position", "Position", MidiRole::Data14}};
            if (t == 3)
                k[3].Pins = {{"SONG", "Song", "Song", MidiRole::Data1}};
        }
        return k;
    }();
    return kinds.at(size_t(std::clamp(type, 0, 15)));
}

const MidiMessageKind &ByMessageType(int type)
{
    // Maps types 6 to 14 to status low nibbles in the order of MessageTypeNames, e.g. type 13
    // becomes index 7, nibble 3, Song Select (0xF3); types below 0 act as 6 and types above 14 as
    // 14.
    static constexpr int kSystemTypes[] = {6, 8, 10, 11, 12, 14, 15, 3, 2}; // message types 6 .. 14
    if (type >= 0 && type < 6)
        return ChannelKinds()[size_t(type)];
    return System(kSystemTypes[std::clamp(type, 6, 14) - 6]);
}

const QStringList &MessageTypeNames()
{
    // A list index here is a message type, so this order must stay that of ByMessageType.
    static const QStringList names = {
        QStringLiteral("Note On/Off"),   QStringLiteral("Poly Aftertouch"),    QStringLiteral("Control Change"),
        QStringLiteral("Program Change"), QStringLiteral("Channel Aftertouch"), QStringLiteral("Pitchwheel"),
        QStringLiteral("Tune Request"),  QStringLiteral("Timing Clock"),       QStringLiteral("Start"),
        QStringLiteral("Continue"),      QStringLiteral("Stop"),               QStringLiteral("Active Sensing"),
        QStringLiteral("System Reset"),  QStringLiteral("Song Select"),        QStringLiteral("Song Position")};
    return names;
}

} // namespace MidiKinds

std::unique_ptr<TMidiPort> CreateMidiPort(int messageType, bool receive)
{
    switch (std::clamp(messageType, 0, 14)) {
    case 0: return receive ? std::unique_ptr<TMidiPort>(new TMidiReceiveNotePort) : std::make_unique<TMidiSendNotePort>();
    case 1: return receive ? std::unique_ptr<TMidiPort>(new TMidiReceivePolyAftertouchPort) : std::make_unique<TMidiSendPolyAftertouchPort>();
    case 2: return receive ? std::unique_ptr<TMidiPort>(new TMidiReceiveControlChangePort) : std::make_unique<TMidiSendControlChangePort>();
    case 3: return receive ? std::unique_ptr<TMidiPort>(new TMidiReceivePrgChangePort) : std::make_unique<TMidiSendPrgChangePort>();
    case 4: return receive ? std::unique_ptr<TMidiPort>(new TMidiReceiveChannelAftertouchPort) : std::make_unique<TMidiSendChannelAftertouchPort>();
    case 5: return receive ? std::unique_ptr<TMidiPort>(new TMidiReceivePitchwheelPort) : std::make_unique<TMidiSendPitchwheelPort>();
    default: {
        // The status low nibble is the system type SetType expects, e.g. type 8 (Start) gives 0xFA
        // & 0x0F = 10; SetType then rebuilds the pins made for the default kind.
        const int type = MidiKinds::ByMessageType(messageType).Status & 0x0F;
        if (receive) {
            auto port = std::make_unique<TMidiReceiveOthersPort>();
            port->SetType(type);
            return port;
        }
        auto port = std::make_unique<TMidiSendOthersPort>();
        port->SetType(type);
        return port;
    }
    }
}

// ---------------------------------------------------------------------------

TMidiPort::TMidiPort(const MidiMessageKind &kind) : m_kind(&kind)
{
    // Pins are not built here: BuildPins asks the pure virtual IsReceivePort, so the receive and
    // send constructors call SetKind once their own override is in place.
    Name = QStringLiteral("MIDI");
    // The parts of MIDI messages, no lines of a device.
    Channels = TChannelKind::None;
}

void TMidiPort::SetKind(const MidiMessageKind &kind)
{
    m_kind = &kind;
    BuildPins();
}

void TMidiPort::BuildPins()
{
    const bool receive = IsReceivePort();
    Name = QString::fromLatin1(receive ? m_kind->ReceiveName : m_kind->SendName);
    FreePins();
    for (const MidiPinRow &row : m_kind->Pins) {
        // Upper values: 15 for the channel, 5 for the ON pin, 16383 for a send port's 14-bit
        // value, 0 for any pin of a system kind, 127 otherwise.
        Extended upper = 127;
        if (!m_kind->ChannelMessage)
            upper = 0;
        else if (row.Role == MidiRole::Channel)
            upper = 15;
        else if (row.Role == MidiRole::On)
            upper = 5;
        else if (row.Role == MidiRole::Data14 && !receive)
            upper = 16383;
        AddPin(QString::fromLatin1(receive ? row.ReceiveComment : row.SendComment), QString::fromLatin1(row.Name), 0,
               upper, false);
    }
    // The clock's upper value is 5 for channel receive ports and the note send port, 0 for every
    // other port.
    const bool liveClock = m_kind->ChannelMessage && (receive || m_kind->Trigger == MidiRole::On);
    AddPin(QStringLiteral("Clock"), QStringLiteral("|CLK"), 0, liveClock ? 5 : 0, false);
    SetDirection(receive ? 1 : 0);
}

int TMidiPort::PinOf(MidiRole role) const
{
    for (size_t i = 0; i < m_kind->Pins.size(); ++i)
        if (m_kind->Pins[i].Role == role)
            return int(i);
    return -1;
}

void TMidiPort::SimStart()
{
    // m_lastClock starts high, so a send port whose clock is low at its first step treats that as
    // a falling edge and sends; the queue is cleared under its lock because the sequencer's thread
    // may be filling it.
    m_lastClock = true;
    m_countdown = 0;
    {
        std::lock_guard lock(m_queueLock);
        m_queue.clear();
    }
    TIOPort::SimStart();
}

bool TMidiPort::Enqueue(uint32_t message)
{
    std::lock_guard lock(m_queueLock);
    // Once kMaxQueue messages wait, new ones are dropped and false is returned; ReceiveMessage
    // ignores the result.
    if (m_queue.size() >= kMaxQueue)
        return false;
    m_queue.push_back(message);
    return true;
}

bool TMidiPort::Dequeue(uint32_t &message)
{
    std::lock_guard lock(m_queueLock);
    if (m_queue.empty())
        return false;
    message = m_queue.front();
    m_queue.pop_front();
    return true;
}

size_t TMidiPort::QueueSize() const
{
    std::lock_guard lock(m_queueLock);
    return m_queue.size();
}

// ---------------------------------------------------------------------------

TMidiReceivePort::TMidiReceivePort(const MidiMessageKind &kind) : TMidiPort(kind) { SetKind(kind); }

void TMidiReceivePort::SetChannelFilter(bool on)
{
    TMidiPort::SetChannelFilter(on);
    // With the filter on, the channel pin gets direction 0, and its value is compared in Accepts
    // instead of being written by OutputMessage.
    if (const int pin = PinOf(MidiRole::Channel); pin >= 0)
        Pin(pin).Direction = on ? 1 : 0;
}

void TMidiReceivePort::SetDataFilter(bool on)
{
    TMidiPort::SetDataFilter(on);
    // Only kinds with DataFilter set switch the Data1 pin; for channel aftertouch and pitchwheel
    // the flag is stored, but Accepts ignores it.
    if (const int pin = PinOf(MidiRole::Data1); pin >= 0 && Kind().DataFilter)
        Pin(pin).Direction = on ? 1 : 0;
}

bool TMidiReceivePort::Accepts(uint32_t message) const
{
    // Laid out as by Pack: status in bits 0 to 7, first data byte in bits 8 to 14, second in bits
    // 16 to 22.
    const auto status = uint8_t(message & 0xFF);
    if (!Kind().ChannelMessage)
        return status == Kind().Status;
    const uint8_t high = status & 0xF0;
    // The note kind takes both note off (0x8n) and note on (0x9n).
    if (Kind().Status == 0x80 ? (high != 0x80 && high != 0x90) : high != Kind().Status)
        return false;
    // Example: with the filter on and the channel pin at 2, 0x92 passes and 0x93 is rejected.
    if (const int pin = PinOf(MidiRole::Channel); ChannelFilter && pin >= 0 &&
                                                   (status & 0x0F) != MidiValues::Channel(Pin(pin).Value))
        return false;
    if (const int pin = PinOf(MidiRole::Data1); DataFilter && Kind().DataFilter && pin >= 0 &&
                                                int((message >> 8) & 0x7F) != MidiValues::Data7(Pin(pin).Value))
        return false;
    return true;
}

void TMidiReceivePort::ReceiveMessage(uint32_t message)
{
    // Called from the sequencer's thread through Dispatch, so it only queues; the pins change
    // later in MachEsJetzt.
    if (Accepts(message))
        Enqueue(message);
}

void TMidiReceivePort::OutputMessage(uint32_t message)
{
    const int status = int(message & 0xFF);
    const int d1 = int((message >> 8) & 0x7F);
    const int d2 = int((message >> 16) & 0x7F);
    for (size_t i = 0; i < Kind().Pins.size(); ++i) {
        TPin &pin = Pin(int(i));
        switch (Kind().Pins[i].Role) {
        // A note on with velocity 0 counts as off, as in MIDI.
        case MidiRole::On: pin.SetBool((status & 0xF0) == 0x90 && d2 > 0); break;
        case MidiRole::Channel:
            // A filtered channel or Data1 pin holds the value the user set, so it is not
            // overwritten.
            if (!ChannelFilter)
                pin.SetValue(status & 0x0F);
            break;
        case MidiRole::Data1:
            if (!(DataFilter && Kind().DataFilter))
                pin.SetValue(d1);
            break;
        case MidiRole::Data2: pin.SetValue(d2); break;
        // E.g. d1 0 and d2 64 give 8192, the pitchwheel centre.
        case MidiRole::Data14: pin.SetValue(d2 * 128 + d1); break;
        }
    }
}

// The pins change and the clock falls in one call, the clock rises six calls later, and the next
// message can come six calls after that, so at most one message per 12 calls.
void TMidiReceivePort::MachEsJetzt()
{
    TPin &clock = Clock();
    if (clock.IsHigh()) {
        uint32_t message = 0;
        if (m_countdown > 0) {
            --m_countdown;
        } else if (Dequeue(message)) {
            OutputMessage(message);
            clock.SetValue(0);
            m_countdown = kCountdown;
        }
    } else if (m_countdown > 0) {
        --m_countdown;
    } else {
        // A low clock is raised after its countdown even with nothing queued, e.g. when it is low
        // at the first step.
        clock.SetValue(5);
        m_countdown = kCountdown;
    }
}

// ---------------------------------------------------------------------------

TMidiSendPort::TMidiSendPort(const MidiMessageKind &kind) : TMidiPort(kind)
{
    SetKind(kind);
    // Output is read at each send, so the interface can set it after construction; replacing
    // OnSend redirects every message.
    OnSend = [this](uint32_t message) { MidiSequencer::Current().SendShort(Output, message); };
}

void TMidiSendPort::SimStart()
{
    TMidiPort::SimStart();
    m_request = false;
}

uint32_t TMidiSendPort::BuildMessage() const
{
    int status = Kind().Status;
    if (Kind().ChannelMessage) {
        // The note kind sends 0x90 while the last ON change was to high and 0x80 otherwise, e.g.
        // note on for channel 3 gives 0x93.
        if (Kind().Status == 0x80 && m_noteOn)
            status = 0x90;
        if (const int pin = PinOf(MidiRole::Channel); pin >= 0)
            status |= MidiValues::Channel(Pin(pin).Value);
    }
    int d1 = 0, d2 = 0;
    if (const int pin = PinOf(MidiRole::Data1); pin >= 0)
        d1 = MidiValues::Data7(Pin(pin).Value);
    if (const int pin = PinOf(MidiRole::Data2); pin >= 0)
        d2 = MidiValues::Data7(Pin(pin).Value);
    // A 14-bit value goes low 7 bits first, e.g. 8192 on channel 0 packs to 0x4000E0.
    if (const int pin = PinOf(MidiRole::Data14); pin >= 0) {
        const int v = MidiValues::Data14(Pin(pin).Value);
        d1 = v & 0x7F;
        d2 = v >> 7;
    }
    return MidiValues::Pack(status, d1, d2);
}

void TMidiSendPort::MachEsJetzt()
{
    m_request = false;
    const bool clock = Clock().IsHigh();
    // A change of level is recorded; only a change from high to low requests a send, and system
    // kinds send on nothing else.
    if (clock != m_lastClock) {
        m_lastClock = clock;
        m_request = !clock;
    }
    bool send = m_request;
    if (Kind().Trigger == MidiRole::On) {
        // Each change of ON sends one message, note on or off by the new level.
        const bool on = Pin(PinOf(MidiRole::On)).IsHigh();
        if (on != m_noteOn) {
            m_noteOn = on;
            send = true;
        }
    } else if (Kind().Trigger) {
        // Other channel kinds send when the limited, rounded trigger value changes, e.g. a control
        // value moving from 63.8 to 64.2 sends nothing, since both round to 64.
        const int pin = PinOf(*Kind().Trigger);
        const int value = *Kind().Trigger == MidiRole::Data14 ? MidiValues::Data14(Pin(pin).Value)
                                                              : MidiValues::Data7(Pin(pin).Value);
        if (value != m_lastValue) {
            m_lastValue = value;
            send = true;
        }
    }
    if (send && OnSend)
        OnSend(BuildMessage());
}
