/*
 * Drives the BMC USB modules meM-ADDA, USB-AD12 and meM-ADfo, each through its own dispatch
 * control. The module creates the control in its constructor, and Finish gives every port the same
 * pointer and writes card id 0. SimStart writes the card id from the base address and opens the
 * device named by kind and number; SimStop closes it. Each step sends the refresh call once more
 * than kRefreshMs has passed, then runs the ports. Inputs read every step, while outputs write
 * only when their value has changed since the start.
 */
#include "hardware/cards/bmc/MemModules.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Clock.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/bmc/BMCControl.h"
#include "hardware/cards/bmc/Libad4.h"
#include "hardware/makers/PortPins.h"
#include <algorithm>

namespace {

// The members of the modules' controls.
namespace ModuleMember {
enum : int { kRefresh = 8, kAnalogIn = 9, kAnalogOut = 10, kDigitalOut = 14, kDigitalIn = 16 };
} // namespace ModuleMember

using Sprachen::Pick;

} // namespace

TBMCMEMADDA_AIN::TBMCMEMADDA_AIN()
{
    Name = Pick("Analogeingänge", "Analogue inputs", "Entrées analogiques");
    PortPins::AddNumbered(*this, Pick("Analog IN", "Analogue IN", "Analogue IN"), QStringLiteral("AI"), 1, 16, -5, 5);
    SetDirection(1);
}

void TBMCMEMADDA_AIN::MachEsJetzt()
{
    if (!Control)
        return;
    // Pin n-1 is channel n. A failed read leaves the pin at its previous value.
    for (int n = 1; n <= PinCount(); ++n)
        if (const auto v = BMCControl::Get(Control, ModuleMember::kAnalogIn, {n}))
            Pin(n - 1).SetValue(v->toFloat());
}

TBMCMEMADDA_AOUT::TBMCMEMADDA_AOUT()
{
    Name = Pick("Analogausgänge", "Analogue outputs", "Sorties analogiques");
    AddPin(Pick("Analog OUT1", "Analogue OUT1", "Analogique OUT1"), QStringLiteral("AO1"), -5, 5, false);
    SetDirection(0);
}

void TBMCMEMADDA_AOUT::SimStart()
{
    TIOPort::SimStart();
    // -99 lies outside the clamped range of -5 to 5, so the first step after a start always
    // writes.
    m_last = -99.0;
}

void TBMCMEMADDA_AOUT::MachEsJetzt()
{
    if (!Control)
        return;
    // The pin keeps its own value.
    const double v = std::clamp<double>(double(Pin(0).Value), -5.0, 5.0);
    if (v == m_last)
        return;
    BMCControl::Put(Control, ModuleMember::kAnalogOut, {1}, float(v));
    m_last = v;
}

TBMCMEMADDA_DIN::TBMCMEMADDA_DIN(bool opto) : m_opto(opto)
{
    if (opto) {
        Name = Pick("Optoeingänge", "Opto inputs", "Entrées opto");
        PortPins::AddNumbered(*this, QStringLiteral("Opto IN"), QStringLiteral("D"), 1, 8, 0, 5);
    } else {
        Name = Pick("Digitaleingänge", "Digital inputs", "Entrées digitales");
        PortPins::AddNumbered(*this, QStringLiteral("DIn "), QStringLiteral("DI"), 1, 4, 0, 5);
    }
    SetDirection(1);
}

void TBMCMEMADDA_DIN::MachEsJetzt()
{
    if (!Control)
        return;
    if (const auto v = BMCControl::Get(Control, ModuleMember::kDigitalIn, {int16_t(1)}))
        SetPinsFromWord(uint16_t(m_opto ? v->toInt() : v->toInt() & 0xFF));
}

TBMCMEMADDA_DOUT::TBMCMEMADDA_DOUT(bool relays)
{
    if (relays) {
        Channels = TChannelKind::Relay;
        Name = Pick("Relais", "Relays", "Relais");
        PortPins::AddNumbered(*this, Pick("Relais ", "Relay ", "Relais "), QStringLiteral("R"), 1, 8, 0, 5);
    } else {
        Name = Pick("Digitalausgänge", "Digital outputs", "Sorties digitales");
        PortPins::AddNumbered(*this, QStringLiteral("DOut "), QStringLiteral("DO"), 1, 4, 0, 5);
    }
    SetDirection(0);
}

void TBMCMEMADDA_DOUT::SimStart()
{
    TIOPort::SimStart();
    // An empty m_last never equals the word, so the first step writes it.
    m_last.reset();
}

void TBMCMEMADDA_DOUT::MachEsJetzt()
{
    if (!Control)
        return;
    const uint16_t w = PinsToWord();
    if (m_last == w)
        return;
    BMCControl::Put(Control, ModuleMember::kDigitalOut, {int16_t(2)}, int(w));
    m_last = w;
}

TBMCModule::~TBMCModule() = default;

void TBMCModule::CreateControl(const char *classId, bool disableErrors)
{
    m_control = DispatchControls::Create(QString::fromLatin1(classId));
    // With disableErrors, a failure to set DisableErrors drops the control entirely: the dialog
    // then reports the driver missing and every step returns early.
    if (m_control && disableErrors && !BMCControl::SetProperty(m_control.get(), QStringLiteral("DisableErrors"), true))
        m_control.reset();
}

void TBMCModule::Finish(const QString &name, const QString &label)
{
    Name = name;
    m_label = label;
    // The static_cast requires every port to be a TBMCControlPort, and Finish must run after
    // CreateControl and all AddPort calls.
    for (auto &port : Ports)
        static_cast<TBMCControlPort &>(*port).Control = m_control.get();
    BaseAddress = 0;
    BMCControl::SetProperty(m_control.get(), CardIdProperty(), 0);
    UpdatePorts();
    RebuildPinList();
}

int TBMCModule::ShowKonfigDialog()
{
    if (!m_control) {
        IoPorts::ShowDriverMissing(Name);
        return 0;
    }
    return TIOInterface::ShowKonfigDialog();
}

void TBMCModule::getKonfigData()
{
    TIOInterface::getKonfigData();
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr)
        dialog->AddHexEdit(Translator::Translate(QStringLiteral("Gerät")) + QStringLiteral(" [hex]"), BaseAddressText, 50, 4);
}

void TBMCModule::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    BaseAddress = IoPorts::HexToWord(BaseAddressText);
    UpdatePorts();
    RebuildPinList();
}

std::vector<MakerLibrary *> TBMCModule::UsedLibraries() const { return {&Libad4().Library}; }

void TBMCModule::SimStart()
{
    TIOInterface::SimStart();
    // The card id is set before the open, so the device opens with the configured number.
    BMCControl::SetProperty(m_control.get(), CardIdProperty(), int(BaseAddress));
    UpdatePorts();
    ResetPins();
    // The directions set above go to the device as it opens.
    BMCControl::OpenDevice(*this, m_control.get(), DeviceName());
    // The refresh interval starts counting from the open.
    m_lastRefresh = Clock::Current().TickCount();
}

void TBMCModule::SimStop()
{
    TIOInterface::SimStop();
    BMCControl::CloseDevice(m_control.get());
}

void TBMCModule::MachEsJetzt()
{
    if (!m_control)
        return;
    const uint32_t now = Clock::Current().TickCount();
    // A tick count that went back restarts the interval.
    if (now < m_lastRefresh)
        m_lastRefresh = now;
    // For example, with the last refresh at 1000, a tick of 1051 refreshes (51 > 50) while 1050
    // does not. The guard above keeps this unsigned difference from wrapping.
    if (now - m_lastRefresh > kRefreshMs) {
        BMCControl::Call(m_control.get(), RefreshMethod());
        m_lastRefresh = now;
    }
    TIOInterface::MachEsJetzt();
}

TBMCMEMADDA::TBMCMEMADDA(const QString &model)
{
    CreateControl(kControlClass, true);
    AddPort(std::make_unique<TBMCMEMADDA_AIN>());
    AddPort(std::make_unique<TBMCMEMADDA_AOUT>());
    AddPort(std::make_unique<TBMCMEMADDA_DIN>());
    AddPort(std::make_unique<TBMCMEMADDA_DOUT>());
    // The name puts a line break between "BMC" and the model, while the label uses a space.
    Finish(QStringLiteral("BMC\r") + model, QStringLiteral("BMC ") + model);
}

TBMCMEMADFO::TBMCMEMADFO()
{
    CreateControl(kControlClass, true);
    // The meM-ADfo ports are the eight relays, the eight opto inputs, the analogue inputs and the
    // output, in that order.
    AddPort(std::make_unique<TBMCMEMADFO_Relais>(true));
    AddPort(std::make_unique<TBMCMEMADFO_Opto>(true));
    AddPort(std::make_unique<TBMCMEMADFO_AIN>());
    AddPort(std::make_unique<TBMCMEMADFO_AOUT>());
    Finish(QStringLiteral("BMC meM-ADfo"), QStringLiteral("BMC meM-ADfo"));
}
