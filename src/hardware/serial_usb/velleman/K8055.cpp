/*
 * Drives a Velleman K8055 USB board as six ports: two analogue inputs, five digital inputs, two
 * analogue outputs, eight digital outputs, two counters and two counter-reset lines. SimStart
 * loads the library and opens the board at the card address held in BaseAddress. Every port checks
 * the owner's Opened() before any library call. Each port does at most one library transfer per
 * step and then waits kWaitMs. Output ports skip the transfer when the value equals the last one
 * sent. A negative digital or counter read calls Lose(), and SimStop then leaves the device
 * unclosed.
 */
#include "hardware/serial_usb/velleman/K8055.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/DeviceReports.h"
#include "hardware/serial_usb/velleman/DLL_Velleman.h"
#include <algorithm>

namespace {

// Pins are numbered from 1: count 2 with name "AI" gives "AI1" and "AI2", each ranging from 0 to
// upper.
void AddPins(TIOPort &port, int count, const QString &name, const QString &comment, Extended upper, bool scalable)
{
    for (int n = 1; n <= count; ++n)
        port.AddPin(comment + QString::number(n), name + QString::number(n), 0, upper, scalable);
}

} // namespace

// All six ports ask the same owner, so a loss raised by one port stops the transfers of every
// port.
bool TK8055Port::Active() const { return m_owner.Opened(); }

void TK8055Port::Failed() { m_owner.Lose(); }

TK8055_AInPort::TK8055_AInPort(TK8055 &owner) : TK8055Port(owner)
{
    Name = Sprachen::Pick(QStringLiteral("Analogeingänge"), QStringLiteral("Analogue inputs"),
                          QStringLiteral("Entrées analogiques"));
    AddPins(*this, 2, QStringLiteral("AI"),
            Sprachen::Pick(QStringLiteral("Analogeingang "), QStringLiteral("Analogue input "),
                           QStringLiteral("Entrée analogique ")),
            5, true);
    SetDirection(1);
}

void TK8055_AInPort::MachEsJetzt()
{
    if (!Active())
        return;
    int64_t data1 = 0, data2 = 0;
    // One call fills both channels; only the low 16 bits of each result are kept as the pin's raw
    // value.
    K8055D().ReadAllAnalog(&data1, &data2);
    Pin(0).SetRaw(uint16_t(data1 & 0xFFFF));
    Pin(1).SetRaw(uint16_t(data2 & 0xFFFF));
    Delay(kWaitMs);
}

TK8055_DInPort::TK8055_DInPort(TK8055 &owner) : TK8055Port(owner)
{
    Name = Sprachen::Pick(QStringLiteral("Digitaleingänge"), QStringLiteral("Digital inputs"),
                          QStringLiteral("Entrées digitales"));
    AddPins(*this, 5, QStringLiteral("DI"),
            Sprachen::Pick(QStringLiteral("Digitaleingang "), QStringLiteral("Digital input "),
                           QStringLiteral("Entrée digitale ")),
            5, false);
    SetDirection(1);
}

void TK8055_DInPort::MachEsJetzt()
{
    if (!Active())
        return;
    const int32_t bits = K8055D().ReadAllDigital();
    // A negative word means the read failed: the loss goes to the owner, and the delay is skipped.
    if (bits < 0)
        return Failed();
    // The five input pins take their states from the word's bits.
    SetPinsFromWord(uint16_t(bits));
    Delay(kWaitMs);
}

TK8055_AOutPort::TK8055_AOutPort(TK8055 &owner) : TK8055Port(owner)
{
    Name = Sprachen::Pick(QStringLiteral("Analogausgänge"), QStringLiteral("Analogue outputs"),
                          QStringLiteral("Sorties analogiques"));
    AddPins(*this, 2, QStringLiteral("AO"),
            Sprachen::Pick(QStringLiteral("Analogausgang "), QStringLiteral("Analogue output "),
                           QStringLiteral("Sortie analogique ")),
            5, true);
    SetDirection(0);
}

void TK8055_AOutPort::SimStart()
{
    TIOPort::SimStart();
    // The first step of a run writes both outputs unless both raw values happen to equal 0xFFFF.
    m_sent = {0xFFFF, 0xFFFF};
}

void TK8055_AOutPort::MachEsJetzt()
{
    if (!Active())
        return;
    // The two channels are compared as a pair, because OutputAllAnalog sets both at once: a change
    // on either rewrites both.
    const std::array<int, 2> raw{Pin(0).GetRaw(), Pin(1).GetRaw()};
    if (raw == m_sent)
        return;
    K8055D().OutputAllAnalog(raw[0], raw[1]);
    m_sent = raw;
    Delay(kWaitMs);
}

TK8055_DOutPort::TK8055_DOutPort(TK8055 &owner) : TK8055Port(owner)
{
    Name = Sprachen::Pick(QStringLiteral("Digitalausgänge"), QStringLiteral("Digital outputs"),
                          QStringLiteral("Sorties digitales"));
    AddPins(*this, 8, QStringLiteral("DO"),
            Sprachen::Pick(QStringLiteral("Digitalausgang "), QStringLiteral("Digital output "),
                           QStringLiteral("Sortie digitale ")),
            5, false);
    SetDirection(0);
}

void TK8055_DOutPort::SimStart()
{
    TIOPort::SimStart();
    // As with the analogue outputs, the first step writes the pins unless their word happens to be
    // 0xFFFF.
    m_sent = 0xFFFF;
}

void TK8055_DOutPort::MachEsJetzt()
{
    if (!Active())
        return;
    // All eight outputs go out in one call as a single word.
    const int mask = PinsToWord();
    if (mask == m_sent)
        return;
    K8055D().WriteAllDigital(mask);
    m_sent = mask;
    Delay(kWaitMs);
}

TK8055_CInPort::TK8055_CInPort(TK8055 &owner) : TK8055Port(owner)
{
    Channels = TChannelKind::Counter;
    Name = Sprachen::Pick(QStringLiteral("Zähler"), QStringLiteral("Counter"), QStringLiteral("Compteur"));
    AddPins(*this, 2, QStringLiteral("C"),
            Sprachen::Pick(QStringLiteral("Zähler "), QStringLiteral("Counter "), QStringLiteral("Compteur ")), 65535,
            true);
    SetDirection(1);
}

void TK8055_CInPort::MachEsJetzt()
{
    if (!Active())
        return;
    for (int n = 0; n < 2; ++n) {
        // The library numbers the counters 1 and 2 for pins 0 and 1. If counter 2 fails, the value
        // already set for counter 1 stays.
        const int32_t count = K8055D().ReadCounter(n + 1);
        if (count < 0)
            return Failed();
        // Counts are set as values, not raw readings; the pin range is 0 .. 65535.
        Pin(n).SetValue(count);
    }
    Delay(kWaitMs);
}

TK8055_CCPort::TK8055_CCPort(TK8055 &owner) : TK8055Port(owner)
{
    Channels = TChannelKind::None;
    Name = Sprachen::Pick(QStringLiteral("Zähler Reset"), QStringLiteral("Counter control"),
                          QStringLiteral("Compteur reset"));
    AddPins(*this, 2, QStringLiteral("/RC"),
            Sprachen::Pick(QStringLiteral("Reset Zähler"), QStringLiteral("Reset counter "),
                           QStringLiteral("Compteur reset ")),
            5, false);
    SetDirection(0);
}

void TK8055_CCPort::SimStart()
{
    TIOPort::SimStart();
    // Starting from "not low" makes a pin that begins below 2.5 count as a falling edge on the
    // first step, so its counter is reset then.
    m_wasLow = {false, false};
}

void TK8055_CCPort::MachEsJetzt()
{
    if (!Active())
        return;
    for (int n = 0; n < 2; ++n) {
        // Below 2.5 counts as low. A rising edge makes no library call but still updates the state
        // and waits.
        const bool low = Pin(n).Value < 2.5L;
        if (low == m_wasLow[size_t(n)])
            continue;
        if (low)
            K8055D().ResetCounter(n + 1);
        m_wasLow[size_t(n)] = low;
        // The wait comes once per pin that changed, so two edges in one step wait twice.
        Delay(kWaitMs);
    }
}

TK8055::TK8055()
{
    Name = QStringLiteral("Velleman K8055");
    AddPort(std::make_unique<TK8055_AInPort>(*this));
    AddPort(std::make_unique<TK8055_DInPort>(*this));
    AddPort(std::make_unique<TK8055_AOutPort>(*this));
    AddPort(std::make_unique<TK8055_DOutPort>(*this));
    AddPort(std::make_unique<TK8055_CInPort>(*this));
    AddPort(std::make_unique<TK8055_CCPort>(*this));
    BaseAddress = 0;
    UpdatePorts();
    RebuildPinList();
}

std::vector<MakerLibrary *> TK8055::UsedLibraries() const { return {&K8055D().Library}; }

void TK8055::getKonfigData()
{
    TIOInterface::getKonfigData();
    // The spin offers 0 .. 3 for BaseAddressValue; ApplyKonfig clamps whatever comes back.
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr)
        dialog->AddSpin(Translator::Translate(QStringLiteral("Adresse")) + QStringLiteral(" [0..3]"), BaseAddressValue,
                        50, 3, 0);
}

void TK8055::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    // Out-of-range entries are pinned to the ends: 7 becomes 3 and -1 becomes 0.
    BaseAddress = uint16_t(std::clamp<int32_t>(BaseAddressValue, 0, 3));
    UpdatePorts();
}

void TK8055::SimStart()
{
    // State from the previous run is cleared before the early returns, so a failed open leaves
    // every port inactive.
    m_opened = false;
    m_loss.Reset();
    // Without the library, or without a board at its address, the board
    // does nothing in this run.
    if (!K8055D().Library.Load())
        return ReportUnopened(QStringLiteral("USB"), K8055D().Library.Problem());
    // A negative result from OpenDevice means no board answers at this card address.
    if (K8055D().OpenDevice(BaseAddress) < 0)
        return ReportUnopened(QStringLiteral("USB"), DeviceNotFoundText());
    m_opened = true;
    UpdatePorts();
    // The base start runs only after the board is open, so ports start against a live device.
    TIOInterface::SimStart();
}

void TK8055::SimStop()
{
    TIOInterface::SimStop();
    // The device is closed only if it was opened, was not lost, and the library is still loaded.
    if (m_opened && !m_loss.Lost() && K8055D().Library.Loaded())
        K8055D().CloseDevice();
    m_opened = false;
}

void TK8055::WriteSettings(IniFile &ini, const QString &section)
{
    // The card address is stored as the device number under the interface's name.
    MakerDriver::WriteDeviceNumber(ini, section, Name, BaseAddress);
}

void TK8055::ReadSettings(IniFile &ini, const QString &section)
{
    BaseAddress = MakerDriver::ReadDeviceNumber(ini, section);
    UpdatePorts();
}
