/*
 * Drives two serial power supplies as I/O interfaces: a Voltcraft DIGI 35 CPU with one output
 * port, and a Motech LPS-300 series with a control port and a status port. Output ports keep the
 * last value or state they sent for each pin and send a command only for pins that changed, each
 * followed by a pause. Forget resets those memories to values no pin takes, so the first transfer
 * after construction or SimStart sends everything. The status port sends one query per turn,
 * cycling through both voltages and a status word, and parses reply lines into its pins; the LPS
 * device gives its ports turns, one per step.
 */
#include "hardware/serial_usb/power_supplies/PowerSupplies.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "hardware/serial_usb/multimeter/MeterText.h"
#include "hardware/serial_usb/power_supplies/SupplyTexts.h"
#include <algorithm>

namespace {

constexpr int kSupplyBaud2400 = 4, kSupplyBaud9600 = 6;
// A value no pin takes: the first transfer of a run sends everything.
constexpr Extended kUnsent = 2147483647;
constexpr int kUnsentState = 2147483647;

// Adds the pins of a table: name, three comments, lower and upper limit.
struct SupplyPin {
    const char *Name;
    const char *De;
    const char *En;
    const char *Fr;
    double Lower;
    double Upper;
};

// Adds pins in table order, so pin index i is row i; Transfer and HandleLine address pins by those
// indices.
template <size_t N>
void AddPins(TIOPort &port, const SupplyPin (&pins)[N])
{
    for (const SupplyPin &p : pins)
        port.AddPin(Sprachen::Pick(QString::fromUtf8(p.De), QString::fromUtf8(p.En), QString::fromUtf8(p.Fr)),
                    QString::fromUtf8(p.Name), p.Lower, p.Upper, false);
}

// The LPS-300 voltage pins read 0 .. 30 in the German texts, 0 .. 32 in the
// others.
double LpsVoltageLimit() { return Sprachen::LanguageIndex() == 0 ? 30 : 32; }

} // namespace

TVoltcraft_Digi35CPUStatusPort::TVoltcraft_Digi35CPUStatusPort(TSerialInstrument &owner) : TInstrumentPort(owner)
{
    Name = Sprachen::Pick(QStringLiteral("Steuerport"), QStringLiteral("Control port"), QStringLiteral("Contrôle port"));
    static const SupplyPin pins[] = {
        {"U", "Ausgangsspannung", "Output voltage", "Tension sortie", 0, 35},
        {"I", "Strombegrenzung", "Current control", "Contrôle ampérage", 0, 2.5},
        {"EN", "Tastaturentriegelung", "Keyboard enable", "Clavier actif", 0, 5},
    };
    AddPins(*this, pins);
    SetDirection(0);
    Forget();
}

void TVoltcraft_Digi35CPUStatusPort::Forget()
{
    LastVoltage = kUnsent;
    LastCurrent = kUnsent;
    LastKeyboard = kUnsentState;
}

void TVoltcraft_Digi35CPUStatusPort::MachEsJetzt()
{
    if (LineOpen())
        Transfer();
}

void TVoltcraft_Digi35CPUStatusPort::Transfer()
{
    // Values are clamped to the device range before formatting while LastVoltage keeps the
    // unclamped value, so a pin at 40 sends 35 once and nothing more until the pin changes.
    const Extended voltage = Pin(0).Value;
    if (voltage != LastVoltage) {
        Send(QByteArray("V" + SupplyTexts::Tenths(std::clamp<Extended>(voltage, 0, 35)) + "\r\n").toStdString());
        Delay(75);
        LastVoltage = voltage;
    }
    const Extended current = Pin(1).Value;
    if (current != LastCurrent) {
        // The current is clamped to 0..2.5 and scaled by 10 before the tenths formatting, so 1.2
        // is formatted as 12.
        Send(QByteArray("C" + SupplyTexts::Tenths(std::clamp<Extended>(current, 0, 2.5) * 10) + "\r\n").toStdString());
        Delay(75);
        LastCurrent = current;
    }
    const int keyboard = Pin(2).IsHigh() ? 1 : 0;
    if (keyboard != LastKeyboard) {
        Send(keyboard ? "E\r" : "L\r");
        Delay(75);
        LastKeyboard = keyboard;
    }
}

void TVoltcraft_Digi35CPUStatusPort::SimStart()
{
    TInstrumentPort::SimStart();
    if (LineOpen()) {
        // RTS and DTR are dropped before the first transfer of the run.
        Comm->SetRTS(false);
        Comm->SetDTR(false);
    }
    // Forget, then Transfer: all three settings go out at each start.
    Forget();
    if (LineOpen())
        Transfer();
}

void TVoltcraft_Digi35CPUStatusPort::SimStop()
{
    // The keyboard is left usable.
    Send("E\r");
    TInstrumentPort::SimStop();
}

TVoltcraft_Digi35CPU::TVoltcraft_Digi35CPU()
{
    Name = QStringLiteral("Voltcraft DIGI 35 CPU");
    BaseAddress = 0;
    AddPort(std::make_unique<TVoltcraft_Digi35CPUStatusPort>(*this));
    RebuildPinList();
}

void TVoltcraft_Digi35CPU::SetLineParams()
{
    SetLine(kSupplyBaud9600, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1, false);
    Comm().SetFlowControl(TCustomComm::fcNone);
}

TMotech_LPS305ControlPort::TMotech_LPS305ControlPort(TSerialInstrument &owner) : TInstrumentPort(owner)
{
    Name = Sprachen::Pick(QStringLiteral("Steuerregister"), QStringLiteral("Control register"),
                          QStringLiteral("Registre contôle"));
    // The voltage limit is read from the language index when the port is made.
    const double v = LpsVoltageLimit();
    const SupplyPin pins[] = {
        {"V1+", "Spannung V1(+)", "Voltage V1(+)", "Tension V1(+)", 0, v},
        {"V2-", "Spannung V2(-)", "Voltage V2(-)", "Tension V2(-)", 0, v},
        {"OE", "Ausgänge ein/aus", "Output Enable", "Sortie activée", 0, 5},
        {"I1+", "Strom I1", "Current I1", "Courant I1", 0, 2.5},
        {"I2-", "Strom I2", "Current I2", "Courant I2", 0, 2.5},
        {"TR1", "Tracking K1", "Tracking CH1", "Tracking CH1", 0, 5},
        {"TR2", "Tracking K2", "Tracking CH2", "Tracking CH2", 0, 5},
        {"VD3", "Digitalausgang 3.3 V", "Digital voltage 3.3 V", "Tension digitale 3.3 V", 0, 5},
        {"VD5", "Digitalausgang 5 V", "Digital voltage 5 V", "Tension digitale 5 V", 0, 5},
        {"BPE", "Signalton ein/aus", "Beeper enable", "Bip activé", 0, 5},
        {"LOW", "CC Kompens. ein/aus", "CC output compensation", "Compensation sortie CC", 0, 5},
    };
    AddPins(*this, pins);
    SetDirection(0);
    Forget();
}

void TMotech_LPS305ControlPort::Forget()
{
    LastV1 = LastV2 = LastI1 = LastI2 = kUnsent;
    LastOutput = LastTracking = LastDigital = LastBeeper = LastCompensation = kUnsentState;
}

void TMotech_LPS305ControlPort::MachEsJetzt()
{
    if (LineOpen())
        Transfer();
}

void TMotech_LPS305ControlPort::Command(const QByteArray &command, double pauseMs)
{
    // Every command ends with CR and is followed by its own pause before the next one.
    Send((command + "\r").toStdString());
    Delay(pauseMs);
}

void TMotech_LPS305ControlPort::Transfer()
{
    // value sends a changed number with a 100 ms pause; state sends a command when an encoded
    // state changed and reports whether it did.
    auto value = [&](int pin, Extended &last, const char *command) {
        const Extended v = Pin(pin).Value;
        if (v == last)
            return;
        Command(QByteArray(command) + ' ' + SupplyTexts::Value(v), 100);
        last = v;
    };
    auto state = [&](int now, int &last, const QByteArray &command, double pauseMs) {
        if (now == last)
            return false;
        Command(command, pauseMs);
        last = now;
        return true;
    };
    value(0, LastV1, "VSET1");
    value(1, LastV2, "VSET2");
    const int output = Pin(2).IsHigh() ? 1 : 0;
    // Switching the output on sends the digital output again.
    const bool resendDigital = state(output, LastOutput, output ? "OUT1" : "OUT0", 80) && output;
    value(3, LastI1, "ISET1");
    value(4, LastI2, "ISET2");
    // Two pins form one state: TR1 alone gives 1, TR2 alone 2, both 3, which sends TRACK0 like 0
    // but is stored as 3, so a move from 0 to 3 still sends a command.
    const int tracking = 2 * Pin(6).IsHigh() + Pin(5).IsHigh();
    state(tracking, LastTracking, tracking == 1 ? "TRACK1" : tracking == 2 ? "TRACK2" : "TRACK0", 80);
    const int digital = 2 * Pin(8).IsHigh() + Pin(7).IsHigh();
    // After the output was switched on, the digital state is marked unsent, so with the output
    // going from 0 to 1 and digital at 1 throughout, VDD3 goes out again.
    if (resendDigital)
        LastDigital = kUnsentState;
    state(digital, LastDigital, digital == 1 ? "VDD3" : digital == 2 ? "VDD5" : "VDD0", 80);
    const int beeper = Pin(9).IsHigh() ? 1 : 0;
    state(beeper, LastBeeper, beeper ? "BEEP1" : "BEEP0", 80);
    const int compensation = Pin(10).IsHigh() ? 1 : 0;
    state(compensation, LastCompensation, compensation ? "LOWA1" : "LOWA0", 80);
}

void TMotech_LPS305ControlPort::SimStart()
{
    TInstrumentPort::SimStart();
    Forget();
    if (LineOpen())
        Transfer();
}

TMotech_LPS305StatusPort::TMotech_LPS305StatusPort(TSerialInstrument &owner) : TInstrumentPort(owner)
{
    Name = Sprachen::Pick(QStringLiteral("Statusregister"), QStringLiteral("Status register"),
                          QStringLiteral("Registre état"));
    const double v = LpsVoltageLimit();
    const SupplyPin pins[] = {
        {"V1+", "Spannung V1(+)", "Voltage V1(+)", "Tension V1(+)", 0, v},
        {"V2-", "Spannung V2(-)", "Voltage V2(-)", "Tension V2(-)", 0, v},
        {"CC1", "CC/CV Modus K1", "CC/CV Mode CH1", "CC/CV Mode CH1", 0, 5},
        {"CC2", "CC/CV Modus K2", "CC/CV Mode CH2", "CC/CV Mode CH2", 0, 5},
        {"TR1", "Tracking K1", "Tracking CH1", "Tracking CH1", 0, 5},
        {"TR2", "Tracking K2", "Tracking CH2", "Tracking CH2", 0, 5},
        {"VDE", "Digitalausgang ein/aus", "Digital output enabled", "Sortie digital activée", 0, 5},
        {"VD3", "Digitalausgang 3.3 V/5 V", "Digital voltage 3.3 V/5 V", "Tension digitale 3.3 V/5 V", 0, 5},
        {"OE", "Ausgang ein/aus", "Output enabled", "Sortie activée", 0, 5},
        {"DOL", "Digital Überlast", "Digital overload", "Surcharge digitale", 0, 5},
        {"FAN", "Lüfter ein/aus", "Fan on/off", "Ventilateur on/off", 0, 5},
        {"BPE", "Signalton ein/aus", "Beeper enabled", "Bip activé", 0, 5},
        {"CCC", "CC Kompens. ein/aus", "CC output compensation", "Compensation sortie CC", 0, 5},
    };
    AddPins(*this, pins);
    // Direction 1: input pins filled only by HandleLine.
    SetDirection(1);
}

void TMotech_LPS305StatusPort::MachEsJetzt()
{
    if (!LineOpen())
        return;
    static const char *const queries[] = {"VOUT1\r", "VOUT2\r", "STATUS\r"};
    // QueryState picks the query, 0 VOUT1, 1 VOUT2, 2 STATUS; it advances only when a reply line
    // is handled, so an unanswered query is sent again next turn.
    Send(queries[std::clamp(QueryState, 0, 2)]);
    Delay(150);
    // Only the first data line after this query counts; HandleLine clears the flag.
    Waiting = true;
    ReadInto(Received, 1000);
    TakeLines();
}

void TMotech_LPS305StatusPort::TakeLines()
{
    for (;;) {
        // Lines end with CR, optionally followed by LF; "12.00\r\nOK\r" yields "12.00" then "OK"
        // and leaves the buffer empty.
        const qsizetype cr = Received.indexOf('\r');
        if (cr < 0) {
            // A lone LF left over from the last line goes; the start of a
            // reply that is still arriving stays.
            if (Received.startsWith('\n'))
                Received.remove(0, 1);
            return;
        }
        const QByteArray line = Received.left(cr);
        Received.remove(0, cr + 1);
        if (Received.startsWith('\n'))
            Received.remove(0, 1);
        HandleLine(line);
    }
}

void TMotech_LPS305StatusPort::HandleLine(const QByteArray &line)
{
    // Empty lines, acknowledgements and errors do not advance QueryState, and no line is taken
    // unless a query is pending.
    if (!Waiting || line.isEmpty() || line.contains("ERROR") || line.contains("OK"))
        return;
    const double number = MeterText::Number(MeterText::View(line));
    switch (QueryState) {
    case 0:
        Pin(0).SetValue(number);
        QueryState = 1;
        break;
    case 1:
        Pin(1).SetValue(number);
        QueryState = 2;
        break;
    default: {
        // The status word arrives as a number; bit 0 sets CC1, bit 1 CC2, bits 2 and 3 the
        // tracking state, bits 4 to 10 the remaining pins in order. For 0x45 CC1 is on, tracking
        // is 1 so neither TR pin is set, and bit 6 sets OE.
        const auto s = uint32_t(Num::Trunc(number));
        auto flag = [&](int pin, bool on) { Pin(pin).SetBool(on); };
        flag(2, s & 0x001);
        flag(3, s & 0x002);
        const uint32_t tracking = (s >> 2) & 3;
        // Tracking 2 sets TR1 and 3 sets TR2; 0 and 1 set neither.
        flag(4, tracking == 2);
        flag(5, tracking == 3);
        flag(6, s & 0x010);
        flag(7, s & 0x020);
        flag(8, s & 0x040);
        flag(9, s & 0x080);
        flag(10, s & 0x100);
        flag(11, s & 0x200);
        flag(12, s & 0x400);
        QueryState = 0;
        break;
    }
    }
    Waiting = false;
}

TMotech_LPS305::TMotech_LPS305()
{
    // Name takes the label text in the current language.
    Name = Beschriftung();
    BaseAddress = 0;
    AddPort(std::make_unique<TMotech_LPS305ControlPort>(*this));
    AddPort(std::make_unique<TMotech_LPS305StatusPort>(*this));
    RebuildPinList();
}

QString TMotech_LPS305::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("MOTECH LPS\r300 Serie"), QStringLiteral("MOTECH LPS\r300 Series"),
                          QStringLiteral("Série 300\rMOTECH LPS"));
}

QString TMotech_LPS305::Beschriftung() const
{
    return Sprachen::Pick(QStringLiteral("MOTECH LPS-300 Serie"), QStringLiteral("MOTECH LPS-300 Series"),
                          QStringLiteral("Série MOTECH LPS-300"));
}

void TMotech_LPS305::SetLineParams()
{
    SetLine(kSupplyBaud2400, TCustomComm::db8, TCustomComm::paNone, TCustomComm::sb1, false);
}

void TMotech_LPS305::MachEsJetzt()
{
    // One port per step, in turn; a port waiting in its own pause keeps its
    // turn.
    TIOPort &due = *Ports[size_t(NextPort)];
    // A busy port keeps its turn: NextPort does not advance until that port has run.
    if (due.Busy)
        return;
    due.MachEsJetzt();
    NextPort = (NextPort + 1) % int(Ports.size());
}
