/*
 * Implements the basic port: its owned TPin objects and their values, the versioned record a port
 * writes and reads, the Delay wait loop, and bit-mask conversion of pin values. A PinEditPort view
 * lets the "Pins & Ports" editor change the real pins. One hook, shared by every port, can replace
 * the Qt event processing that Delay runs while it waits.
 */
#include "hardware/IOPort.h"
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include <QCoreApplication>
#include <QSet>
#include <cmath>

namespace {

TIOPort::Hook &MessageLoopHook()
{
    // This is one hook for all ports; it stays empty until SetMessageLoopHook installs one.
    static TIOPort::Hook hook;
    return hook;
}

void RunMessageLoopOnce()
{
    // An installed hook replaces processEvents completely rather than running next to it.
    if (const TIOPort::Hook &hook = MessageLoopHook())
        hook();
    else
        QCoreApplication::processEvents();
}

} // namespace

// The editor works on the real pins, so its changes are in the device at once.
class TIOPort::PinEditPort final : public IPinEditPort {
public:
    explicit PinEditPort(TIOPort &port) : m_port(port) {}
    QString Name() const override { return m_port.Name; }
    int PinCount() const override { return int(m_port.Pins.size()); }
    IPinEditPin *Pin(int index) override
    {
        if (index < 0 || index >= PinCount())
            return nullptr;
        // The view cache grows or shrinks with the port's pin count.
        m_views.resize(m_port.Pins.size());
        auto &view = m_views[size_t(index)];
        // A view is remade when the pin at its index is a different object, as after
        // readFromStream replaced the pins.
        if (!view || &view->pin != m_port.Pins[size_t(index)].get())
            view = std::make_unique<PinView>(*m_port.Pins[size_t(index)]);
        return view.get();
    }

private:
    struct PinView final : IPinEditPin {
        explicit PinView(TPin &p) : pin(p) {}
        QString Comment() const override { return pin.Beschreibung; }
        void SetComment(const QString &comment) override { pin.Beschreibung = comment; }
        QString PinName() const override { return pin.Anschluss; }
        Extended LowerValue() const override { return pin.Lower; }
        Extended UpperValue() const override { return pin.Upper; }
        void SetRange(Extended lower, Extended upper) override
        {
            pin.Lower = lower;
            pin.Upper = upper;
        }
        bool UserScalable() const override { return pin.Scalable; }
        uint8_t Direction() const override { return pin.Direction; }
        TPin &pin;
    };
    TIOPort &m_port;
    std::vector<std::unique_ptr<PinView>> m_views;
};

TIOPort::TIOPort() = default;
TIOPort::~TIOPort() = default;

void TIOPort::SetMessageLoopHook(Hook hook) { MessageLoopHook() = std::move(hook); }

IPinEditPort *TIOPort::PinEditView()
{
    // Made on the first request and kept, so the editor gets the same view object each time.
    if (!m_pinEdit)
        m_pinEdit = std::make_unique<PinEditPort>(*this);
    return m_pinEdit.get();
}

int TIOPort::PinCount() const { return int(Pins.size()); }

void TIOPort::SetPinValue(int index, Extended value) { Pin(index).SetValue(value); }
void TIOPort::SetPinText(int index, const QString &text) { Pin(index).Text = text; }
Extended TIOPort::GetPinValue(int index) const { return Pin(index).Value; }

Extended TIOPort::GetOutputValue(int index) const
{
    // Out-of-range indices give 0, an empty text or time 0 instead of failing.
    if (index < 0 || index >= PinCount())
        return 0;
    return Pins[size_t(index)]->Value;
}

QString TIOPort::GetOutputText(int index) const
{
    if (index < 0 || index >= PinCount())
        return {};
    return Pins[size_t(index)]->Text;
}

int64_t TIOPort::GetOutputTime(int index) const
{
    if (index < 0 || index >= PinCount())
        return 0;
    return Pins[size_t(index)]->TimeStamp;
}

void TIOPort::ResetPins()
{
    // Calls the virtual SetPinValue, so a derived port's own setter runs for each pin.
    for (int i = 0; i < PinCount(); ++i)
        SetPinValue(i, 0.0L);
}

void TIOPort::ApplyKonfig() { UpdateInfo(); }

bool TIOPort::TakesStoredName() const
{
    // Only these class names take the name stored in the record; every other port keeps the name
    // it already has.
    static const QSet<QString> named = {
        QStringLiteral("TDMMInterface"),       QStringLiteral("THygrotecInterface"),
        QStringLiteral("THID_DMM"),            QStringLiteral("TSartoriusInterface"),
        QStringLiteral("TMIDIInterface"),      QStringLiteral("TMIDIReceiveInterface"),
        QStringLiteral("TMIDIThruInterface"),
    };
    return named.contains(ClassName());
}

void TIOPort::writeToStream(ValueWriter &writer)
{
    // The head string joins name and version with '^', so every '^' in Name becomes a blank before
    // writing.
    Name.replace(QLatin1Char('^'), QLatin1Char(' '));
    // Example: record name "Port" with version 2 gives "Port^2".
    writer.WriteString(RecordName() + QLatin1Char('^') + QString::number(Version));
    writer.WriteInteger(BaseAddress);
    writer.WriteBoolean(Direction != 0);
    // The pins written, not PinCount(): a device's flat list leaves out
    // pins of neither direction, which its ports write in their records.
    writer.WriteInteger(int32_t(Pins.size()));
    for (auto &pin : Pins)
        pin->WriteToStream(writer);
}

void TIOPort::readFromStream(ValueReader &reader)
{
    const VersionedName head = SplitVersionedName(reader.ReadString());
    StoredVersion = head.Version;
    if (TakesStoredName())
        Name = head.Name;
    m_recordName.Read(head.Name);
    // The base address is stored as an integer and cut to 16 bits here.
    BaseAddress = uint16_t(reader.ReadInteger());
    SetDirection(reader.ReadBoolean() ? 1 : 0);
    const int32_t count = reader.ReadInteger();
    // Every pin record takes at least a handful of bytes; a count beyond
    // what is left is a broken record, not a reason to allocate.
    if (count < 0 || count > reader.Remaining())
        throw StreamError(QStringLiteral("Invalid pin count %1 in a hardware port record").arg(count));
    // Pins read into the port's own pins when the count matches, so objects
    // that refer to them stay valid; otherwise the record's pins replace them.
    if (count != int32_t(Pins.size())) {
        FreePins();
        for (int32_t i = 0; i < count; ++i)
            Pins.push_back(std::make_unique<TPin>());
    }
    for (auto &pin : Pins)
        pin->ReadFromStream(reader);
    // For records below version 1, each pin's direction as read is overwritten with the opposite
    // of the port's direction, as SetDirection does.
    if (StoredVersion < 1)
        for (auto &pin : Pins)
            pin->Direction = Direction == 0 ? 1 : 0;
}

void TIOPort::FreePins() { Pins.clear(); }

void TIOPort::NoteNamesAsRead()
{
    m_recordName.NoteShown(Name);
    for (auto &pin : Pins)
        pin->NoteNamesAsRead();
}

void TIOPort::SimStart() { Running = true; }
void TIOPort::SimStop() { Running = false; }

void TIOPort::UpdateInfo()
{
    Info.clear();
    // Addresses from 255 up show as four hex digits (888 shows as "0378"); lower ones show the
    // "keine" text.
    if (BaseAddress >= 255)
        Info.append(Name + QStringLiteral(": ") + HexWord(BaseAddress));
    else
        Info.append(Name + QStringLiteral(": keine"));
}

void TIOPort::SetDirection(uint8_t direction)
{
    Direction = direction;
    // Pins point the other way from the port: a port of direction 0 gets pins of direction 1,
    // which the device's flat list counts as circuit-fed.
    for (auto &pin : Pins)
        pin->Direction = direction == 0 ? 1 : 0;
}

TPin &TIOPort::AddPin(const QString &comment, const QString &pinName, Extended lower, Extended upper, bool scalable)
{
    auto pin = std::make_unique<TPin>();
    pin->Beschreibung = comment;
    pin->Anschluss = pinName;
    pin->Lower = lower;
    pin->Upper = upper;
    pin->Scalable = scalable;
    pin->RawMin = 0;
    // Every pin added here gets the raw range 0 to 255.
    pin->RawMax = 255;
    Pins.push_back(std::move(pin));
    return *Pins.back();
}

void TIOPort::Delay(double ms)
{
    // The clock has its fixed frequency, so the tick-count branch of
    // machines without a performance counter never applies.
    Busy = true;
    const Clock &clock = Clock::Current();
    const int64_t start = clock.PerformanceCounter();
    // A negative ms waits the same length of time but spins without the step callback or message
    // loop; zero returns at the first check.
    const double wait = std::fabs(ms);
    // A stop during the wait sets Running false and ends the wait early.
    while (Running) {
        const double elapsed =
            double(clock.PerformanceCounter() - start) * 1000.0 / double(Clock::kPerformanceFrequency);
        if (elapsed >= wait)
            break;
        if (ms > 0) {
            if (OnWaitStep)
                OnWaitStep();
            if (!NoProcessMessages)
                RunMessageLoopOnce();
        }
    }
    Busy = false;
}

// Widened to the dword form, so pins 16 to 31 get 0 and pins from 32 up repeat the mask.
void TIOPort::SetPinsFromWord(uint16_t mask) { SetPinsFromDWord(mask); }

void TIOPort::SetPinsFromDWord(uint32_t mask)
{
    const int64_t now = Clock::Current().PerformanceCounter();
    for (size_t i = 0; i < Pins.size(); ++i) {
        // Bit i%32 drives pin i, giving 5 when set and 0 when clear: mask 5 sets pins 0 and 2 to
        // 5. Pins from 32 up repeat the mask.
        Pins[i]->Value = (mask >> (i % 32)) & 1u ? 5.0L : 0.0L;
        Pins[i]->TimeStamp = now;
    }
}

uint16_t TIOPort::PinsToWord() const { return uint16_t(PinsToDWord() & 0xFFFFu); }

uint32_t TIOPort::PinsToDWord() const
{
    uint32_t mask = 0;
    // Only the first 32 pins count; bit i is set when pin i reports IsHigh.
    for (size_t i = 0; i < Pins.size() && i < 32; ++i)
        if (Pins[i]->IsHigh())
            mask |= 1u << i;
    return mask;
}

QString HexWord(unsigned value)
{
    // Masked to 16 bits and shown as four upper-case digits: 0x3F8 gives "03F8", and 0x12345 gives
    // "2345".
    return QString::number(value & 0xFFFFu, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}
