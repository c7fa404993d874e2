/*
 * Runs four serial instruments as input ports. The frequency counter is polled with "D" and
 * answers in CR-ended lines, read at most every 200 ms. A timer asks the thermometer with "A" each
 * second, and its answer comes a byte at a time up to a line feed. The speed and temperature meter
 * just sends 16-byte records, and the bridge is asked with "N" and read until a long record
 * arrives or the line falls silent. Each port decodes through InstrumentDecoders, and the counter
 * and bridge stamp all pins of one reading with a single performance counter value.
 */
#include "hardware/serial_usb/instruments/Instruments.h"
#include "core/program/Clock.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "hardware/serial_usb/instruments/InstrumentDecoders.h"
#include "hardware/serial_usb/multimeter/MeterText.h"

namespace {

uint32_t Now() { return Clock::Current().TickCount(); }

// Takes the lines ended by CR off the front of a text.
template <class F>
void TakeCrLines(QByteArray &text, F &&handle)
{
    // A trailing piece without CR stays in text for the next call, e.g. "12\r34" hands "12" over
    // and leaves "34".
    qsizetype cr;
    while ((cr = text.indexOf('\r')) >= 0) {
        const QByteArray line = text.left(cr);
        text.remove(0, cr + 1);
        handle(line);
    }
}

} // namespace

TVoltcraft_MXG9810AStatusPort::TVoltcraft_MXG9810AStatusPort(TSerialInstrument &owner) : TInstrumentPort(owner)
{
    Name = QStringLiteral("Status");
    AddPin(Sprachen::Pick(QStringLiteral("Frequenz"), QStringLiteral("Frequency"), QStringLiteral("Fréquence")),
           QStringLiteral("FRQ"), 0, 0, false);
    AddPin(Sprachen::Pick(QStringLiteral("Torzeit"), QStringLiteral("Gate time"), QStringLiteral("Gate time")),
           QStringLiteral("GT"), 0, 10, false);
    AddPin(Sprachen::Pick(QStringLiteral("Kanal A/B"), QStringLiteral("Channel A/B"), QStringLiteral("Canal A/B")),
           QStringLiteral("A/B"), 0, 5, false);
    AddPin(Sprachen::Pick(QStringLiteral("Halten"), QStringLiteral("Hold"), QStringLiteral("Hold")),
           QStringLiteral("HLD"), 0, 5, false);
    AddPin(Sprachen::Pick(QStringLiteral("Abschwächer"), QStringLiteral("Attenuator"), QStringLiteral("Atténuateur")),
           QStringLiteral("ATT"), 0, 5, false);
    SetDirection(1);
}

void TVoltcraft_MXG9810AStatusPort::SimStart()
{
    TInstrumentPort::SimStart();
    LastRead = 0;
    Waiting = false;
}

void TVoltcraft_MXG9810AStatusPort::MachEsJetzt()
{
    if (!LineOpen())
        return;
    const uint32_t now = Now();
    // A counter that sent no usable line is asked again after a while.
    if (Waiting && now - Asked >= kRetryMs)
        Waiting = false;
    // Each "D" sets Waiting and Asked; HandleLine clears Waiting on a 23-character line, so a new
    // request follows a finished or timed-out one.
    if (!Waiting) {
        Send("D");
        Waiting = true;
        Asked = now;
    }
    // Unsigned difference, so a tick count that wrapped still lets reading resume.
    if (now - LastRead < 200)
        return;
    ReadInto(Received, 1000);
    LastRead = now;
    TakeCrLines(Received, [this](const QByteArray &line) { HandleLine(line); });
}

void TVoltcraft_MXG9810AStatusPort::HandleLine(const QByteArray &line)
{
    // A line of another length leaves the request open; a 23-character line ends it even when the
    // decoder rejects it.
    if (!Waiting || line.size() != 23)
        return;
    if (const auto reading = InstrumentDecoders::MXG9810A(MeterText::View(line))) {
        // One stamp for all five pins marks them as one reading.
        const int64_t stamp = Clock::Current().PerformanceCounter();
        const double values[] = {reading->Frequency, reading->GateTime, reading->ChannelA ? 5.0 : 0.0,
                                 reading->Hold ? 5.0 : 0.0, reading->Attenuator ? 5.0 : 0.0};
        for (int i = 0; i < 5; ++i) {
            Pin(i).Value = values[i];
            Pin(i).TimeStamp = stamp;
        }
    }
    Waiting = false;
}

TVoltcraft_MXG9810A::TVoltcraft_MXG9810A()
{
    Name = QStringLiteral("Voltcraft MXG-9810A");
    AddPort(std::make_unique<TVoltcraft_MXG9810AStatusPort>(*this));
    RebuildPinList();
}

void TVoltcraft_MXG9810A::SetLineParams()
{
    SetLine(TCustomComm::br9600, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1, true);
}

TP500InPort::TP500InPort(TSerialInstrument &owner) : TInstrumentPort(owner)
{
    Channels = TChannelKind::Analogue;
    Name = Sprachen::Pick(QStringLiteral("Temperaturfühler"), QStringLiteral("Temperature sensors"),
                          QStringLiteral("Capteurs de température"));
    AddPin(Sprachen::Pick(QStringLiteral("Temperatur 1"), QStringLiteral("Temperature 1"),
                          QStringLiteral("Température 1")),
           QStringLiteral("T1"), 0, 5, false);
    SetDirection(1);
    RequestTimer.SetInterval(1000);
    // The timer only starts in SimStart, and only when the line is open.
    RequestTimer.OnTimer = [this] { Send("A"); };
}

void TP500InPort::MachEsJetzt()
{
    // One byte per step; a negative value means nothing arrived.
    const int byte = ReadByte();
    if (byte < 0)
        return;
    const char c = char(byte);
    MeterText::AppendBounded(Received, &c, 1);
    // The whole text up to the line feed, any CR included, goes to the number conversion, and then
    // the buffer starts empty.
    if (c != '\n')
        return;
    Pin(0).SetValue(formats::TextToNumber(QString::fromLatin1(Received)));
    Received.clear();
}

TP500::TP500()
{
    Name = Sprachen::Pick(QStringLiteral("Dostmann Thermometer"), QStringLiteral("Dostmann thermometer"),
                          QStringLiteral("Thermomètre Dostmann"));
    m_port = &AddPort(std::make_unique<TP500InPort>(*this));
    RebuildPinList();
}

QString TP500::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Dostmann\rThermometer"), QStringLiteral("Dostmann\rthermometer"),
                          QStringLiteral("Thermomètre\rDostmann"));
}

void TP500::SetLineParams()
{
    SetLine(TCustomComm::br2400, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb2, false);
}

void TP500::SimStart()
{
    TSerialInstrument::SimStart();
    if (!m_port->LineOpen())
        return;
    // RTS is raised and DTR dropped before the timer sends its first request.
    Comm().SetRTS(true);
    Comm().SetDTR(false);
    m_port->RequestTimer.SetEnabled(true);
    m_port->Received.clear();
}

void TP500::SimStop()
{
    // The timer stops first, so no request goes out after the base class stops.
    m_port->RequestTimer.SetEnabled(false);
    TSerialInstrument::SimStop();
}

TAN80Port::TAN80Port(TSerialInstrument &owner) : TInstrumentPort(owner)
{
    Name = QStringLiteral("Data");
    AddPin(QStringLiteral("Speed"), QStringLiteral("V"), 0, 10000, false);
    AddPin(QStringLiteral("Temp."), QStringLiteral("T"), 0, 10000, false);
    AddPin(QStringLiteral("Unit"), QStringLiteral("U"), 0, 10000, false);
    AddPin(QStringLiteral("\u00B0C/F"), QStringLiteral("\u00B0C/F"), 0, 10000, false);
    SetDirection(1);
}

void TAN80Port::SimStart()
{
    TInstrumentPort::SimStart();
    Received.clear();
    Discard();
}

void TAN80Port::MachEsJetzt()
{
    ReadInto(Received, 100);
    // Decoding waits for 16 bytes; since AN80 wants exactly 16, a longer buffer is rejected and
    // cleared just like a decoded one.
    if (Received.size() <= 15)
        return;
    if (const auto reading = InstrumentDecoders::AN80(MeterText::View(Received))) {
        // The decoder picks both pins: 1 and 3 for codes 01 and 02, 0 and 2 for the others.
        Pin(reading->ValuePin).SetValue(reading->Value);
        Pin(reading->FlagPin).SetValue(reading->Flag);
    }
    Received.clear();
}

TAN80::TAN80()
{
    Name = QStringLiteral("Voltcraft AN-80");
    AddPort(std::make_unique<TAN80Port>(*this));
    RebuildPinList();
}

void TAN80::SetLineParams()
{
    SetLine(TCustomComm::br9600, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1, false);
}

TLCR4080DataPort::TLCR4080DataPort(TSerialInstrument &owner) : TInstrumentPort(owner)
{
    Name = QStringLiteral("Data");
    static const struct {
        const char *Name;
        const char *Comment;
        double Upper;
    } pins[InstrumentDecoders::kLcrPins] = {
        {"MV", "Main value", 10000},  {"MOL", "Main value OL", 5}, {"L", "L  mode", 5},
        {"C", "C  mode", 5},          {"R", "R  mode", 5},         {"SV", "Sub value", 1000},
        {"SOL", "Sub value OL", 5},   {"Q", "Q  mode", 5},         {"D", "D  mode", 5},
        {"R", "R  mode", 5},          {"QV", "Q value", 1000},     {"QOL", "Q value OL", 5},
        {"DV", "D value", 1000},      {"DOL", "D value OL", 5},    {"A/B", "A(1kHz)/B(120Hz)", 5},
        {"P/S", "PAL/SER", 5},        {"A/M", "AUTO/MENU", 5},     {"SET", "SET", 5},
        {"FUSE", "FUSE", 5},          {"HOLD", "HOLD", 5},         {"VT", "VALUE TYPE", 5},
        {"REL", "REL", 5},            {"LIM", "LIMITS", 5},        {"TOL", "TOL", 5},
        {"BKL", "BACKLIGHT", 5},      {"AI", "ADAPTER INSERT", 5}, {"BAT", "LOW BAT", 5},
    };
    for (const auto &p : pins)
        AddPin(QString::fromLatin1(p.Comment), QString::fromLatin1(p.Name), 0, p.Upper, false);
    SetDirection(1);
}

void TLCR4080DataPort::SimStart()
{
    TInstrumentPort::SimStart();
    Waiting = false;
    Received.clear();
    Discard();
}

void TLCR4080DataPort::MachEsJetzt()
{
    if (!LineOpen())
        return;
    // A request cycle starts here: the buffer and pending input are cleared, the silence timer
    // starts and "N" with CR LF goes out, with reading left to the next steps.
    if (!Waiting) {
        Received.clear();
        Discard();
        Activity = Now();
        Send("N\r\n");
        Waiting = true;
        return;
    }
    // Any received bytes reset the silence timer.
    if (ReadInto(Received, 100) > 0)
        Activity = Now();
    // A record of more than 38 characters ends the request whether or not it decodes; Delay(100)
    // spaces it from the next request.
    if (Received.size() > 38) {
        if (const auto values = InstrumentDecoders::LCR4080(MeterText::View(Received))) {
            const int64_t stamp = Clock::Current().PerformanceCounter();
            for (int i = 0; i < InstrumentDecoders::kLcrPins; ++i) {
                Pin(i).Value = (*values)[size_t(i)];
                Pin(i).TimeStamp = stamp;
            }
        }
        Received.clear();
        Waiting = false;
        Delay(100);
        return;
    }
    // Silence for more than kSilenceMs drops the request, so the next step asks again.
    if (Now() - Activity > kSilenceMs)
        Waiting = false;
}

TLCR4080::TLCR4080()
{
    Name = QStringLiteral("Voltcraft LCR 4080");
    AddPort(std::make_unique<TLCR4080DataPort>(*this));
    RebuildPinList();
}

void TLCR4080::SetLineParams()
{
    SetLine(TCustomComm::br1200, TCustomComm::db7, TCustomComm::paEven, TCustomComm::sb1, false);
}
