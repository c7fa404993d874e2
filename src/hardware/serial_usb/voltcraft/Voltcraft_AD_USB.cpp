/*
 * Drives Voltcraft AD-USB 4 and AD-USB 3 boxes through a dispatch control created from the model's
 * class id. The two models differ only in their TVoltcraftModel record of dispatch numbers and
 * names. Four ports (8 analogue in, 2 analogue out, 8 digital in, 8 digital out) reach the box
 * only through the owner's Get and Put. These turn a DispatchError into a recorded loss and an
 * empty result. SimStart calls the model's open number with the device number; MachEsJetzt then
 * runs one port per step, in turn, while no port is busy.
 */
#include "hardware/serial_usb/voltcraft/Voltcraft_AD_USB.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/DeviceReports.h"
#include "hardware/IoPorts.h"
#include "hardware/makers/MakerDriver.h"
#include <algorithm>

namespace {

// This is the upper bound for the device number, used both in the dialog spin and in the clamp of
// ApplyKonfig.
constexpr int kAdUsbMaxDevice = 126;

// In field order, the dispatch numbers are open 1, digital 8, analogue 10 and close 0. The AD-USB
// 4 is therefore never closed, while the AD-USB 3 closes with 12.
const TVoltcraftModel kAdUsb4{"TVoltcraft_AD_USB4", "{A65DC4E4-C4EE-11D3-B92D-F8F51A18FC47}", 1, 8, 10, 0,
                              "Voltcraft AD-USB 4", "AD-USB4-", "Voltcraft\rAD-USB 4"};
const TVoltcraftModel kAdUsb3{"TVoltcraft_AD_USB3", "{3FA65AAD-3DF5-4D30-8FA7-799205B01C91}", 1, 14, 13, 12,
                              "Voltcraft AD-USB 3", "AD-USB3-", "Voltcraft\rAD-USB 3"};

} // namespace

TVoltcraft_AD_USBPort::TVoltcraft_AD_USBPort(TVoltcraft_AD_USB &owner, Kind kind) : m_owner(owner), m_kind(kind)
{
    switch (kind) {
    case Kind::AIn:
    case Kind::AOut: {
        const bool in = kind == Kind::AIn;
        Name = in ? Sprachen::Pick(QStringLiteral("Analog IN"), QStringLiteral("Analogue IN"), QStringLiteral("Analogique IN"))
                  : Sprachen::Pick(QStringLiteral("Analog OUT"), QStringLiteral("Analogue OUT"),
                                   QStringLiteral("Analogique OUT"));
        // Analogue pins range from -10 to 10: eight on the input port and two on the output port.
        for (int n = 0; n < (in ? 8 : 2); ++n)
            AddPin(Name + QString::number(n), (in ? QStringLiteral("AI") : QStringLiteral("AO")) + QString::number(n), -10,
                   10, false);
        SetDirection(in ? 1 : 0);
        break;
    }
    case Kind::DIn:
    case Kind::DOut: {
        const bool in = kind == Kind::DIn;
        Name = in ? QStringLiteral("Digital IN") : QStringLiteral("Digital OUT");
        // Both digital ports have eight pins ranging from 0 to 5.
        for (int n = 0; n < 8; ++n)
            AddPin(Name + QString::number(n), (in ? QStringLiteral("DI") : QStringLiteral("DO")) + QString::number(n), 0,
                   5, false);
        SetDirection(in ? 1 : 0);
        break;
    }
    }
}

QString TVoltcraft_AD_USBPort::ClassName() const
{
    // The suffixes are indexed by int(m_kind), so their order must match Kind (AIn, AOut, DIn,
    // DOut). For example, DIn on the AD-USB 3 gives "TVoltcraft_AD_USB3_DinPort".
    static const char *const suffix[] = {"_AInPort", "_AOutPort", "_DinPort", "_DoutPort"};
    return QString::fromLatin1(m_owner.Model().className) + QString::fromLatin1(suffix[int(m_kind)]);
}

void TVoltcraft_AD_USBPort::MachEsJetzt()
{
    const TVoltcraftModel &model = m_owner.Model();
    const int device = BaseAddress;
    switch (m_kind) {
    case Kind::AIn:
        for (int ch = 0; ch < PinCount(); ++ch) {
            // Each analogue channel is its own Get with index {device, channel}. The first failure
            // ends the turn with no delay, and later channels keep their old values.
            const std::optional<QVariant> v = m_owner.Get(model.analogueId, {device, ch});
            if (!v)
                return;
            Pin(ch).SetValue(v->toDouble());
            Delay(kWaitMs);
        }
        break;
    case Kind::AOut:
        for (int ch = 0; ch < PinCount(); ++ch) {
            // Every output channel is written on every turn, whether or not its value changed.
            if (!m_owner.Put(model.analogueId, {device, ch}, double(Pin(ch).Value)))
                return;
            Delay(kWaitMs);
        }
        break;
    case Kind::DIn:
        if (const std::optional<QVariant> v = m_owner.Get(model.digitalId, {device})) {
            // Only the low eight bits of the returned word reach the pins.
            SetPinsFromWord(uint16_t(v->toInt() & 0xFF));
            Delay(kWaitMs);
        }
        break;
    case Kind::DOut:
        // The wait follows only a successful Put.
        if (m_owner.Put(model.digitalId, {device}, int(PinsToWord() & 0xFF)))
            Delay(kWaitMs);
        break;
    }
}

TVoltcraft_AD_USB::TVoltcraft_AD_USB(const TVoltcraftModel &model) : m_model(model)
{
    // When the dispatch layer finds no such control, m_control stays null and every later call
    // checks for that.
    m_control = DispatchControls::Create(QString::fromLatin1(model.controlClass));
    Name = QString::fromLatin1(model.name);
    using Kind = TVoltcraft_AD_USBPort::Kind;
    for (Kind kind : {Kind::AIn, Kind::AOut, Kind::DIn, Kind::DOut})
        AddPort(std::make_unique<TVoltcraft_AD_USBPort>(*this, kind));
    BaseAddress = 0;
    UpdatePorts();
    RebuildPinList();
}

TVoltcraft_AD_USB4::TVoltcraft_AD_USB4() : TVoltcraft_AD_USB(kAdUsb4) {}
TVoltcraft_AD_USB3::TVoltcraft_AD_USB3() : TVoltcraft_AD_USB(kAdUsb3) {}

std::optional<QVariant> TVoltcraft_AD_USB::Get(int dispId, const QVariantList &index)
{
    // Once the box is lost, no further control calls are made in this run.
    if (!m_control || m_loss.Lost())
        return std::nullopt;
    try {
        return m_control->Get(dispId, index);
    } catch (const DispatchError &) {
        m_loss.Lose(Name, QStringLiteral("USB"));
        return std::nullopt;
    }
}

bool TVoltcraft_AD_USB::Put(int dispId, const QVariantList &index, const QVariant &value)
{
    if (!m_control || m_loss.Lost())
        return false;
    try {
        m_control->Put(dispId, index, value);
        return true;
    } catch (const DispatchError &) {
        m_loss.Lose(Name, QStringLiteral("USB"));
        return false;
    }
}

int TVoltcraft_AD_USB::ShowKonfigDialog()
{
    // Without a control, the driver-missing message replaces the dialog.
    if (!m_control) {
        IoPorts::ShowDriverMissing(Name);
        return 2;
    }
    return TIOInterface::ShowKonfigDialog();
}

void TVoltcraft_AD_USB::getKonfigData()
{
    TIOInterface::getKonfigData();
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr)
        dialog->AddSpin(Translator::Translate(QStringLiteral("Gerät")) + QStringLiteral(" #"), BaseAddressValue, 50,
                        kAdUsbMaxDevice, 0);
}

void TVoltcraft_AD_USB::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    // Out-of-range numbers are pinned to the ends: 200 becomes 126.
    BaseAddress = uint16_t(std::clamp<int32_t>(BaseAddressValue, 0, kAdUsbMaxDevice));
    UpdatePorts();
    RebuildPinList();
}

void TVoltcraft_AD_USB::readFromStream(ValueReader &reader)
{
    // Ports and the pin list are rebuilt from the address just loaded.
    TIOInterface::readFromStream(reader);
    UpdatePorts();
    RebuildPinList();
}

void TVoltcraft_AD_USB::SimStart()
{
    m_connected = false;
    m_loss.Reset();
    if (!m_control)
        return ReportDriverMissing();
    // Each run restarts the port rotation at the analogue inputs.
    m_next = 0;
    try {
        QVariantList args{int(BaseAddress)};
        // The open call's result decides the connection; a DispatchError counts as not connected.
        m_connected = m_control->Call(m_model.openId, args).toBool();
    } catch (const DispatchError &) {
        m_connected = false;
    }
    // A box that does not answer stays alone for the run.
    if (!m_connected)
        return ReportUnopened(QStringLiteral("USB"), DeviceNotFoundText());
    UpdatePorts();
    TIOInterface::SimStart();
}

void TVoltcraft_AD_USB::SimStop()
{
    TIOInterface::SimStop();
    if (!m_control || !m_connected)
        return;
    // A close number of 0 means no close call. Errors while closing are ignored, since the run is
    // ending anyway.
    if (m_model.closeId != 0 && !m_loss.Lost()) {
        try {
            QVariantList none;
            m_control->Call(m_model.closeId, none);
        } catch (const DispatchError &) {
        }
    }
    m_connected = false;
}

void TVoltcraft_AD_USB::MachEsJetzt()
{
    if (!m_connected || m_loss.Lost())
        return;
    // No new port starts while any port is still busy.
    if (std::any_of(Ports.begin(), Ports.end(), [](const auto &port) { return port->Busy; }))
        return;
    TIOPort &port = *Ports[m_next];
    // The ports take turns, so with four ports each one transfers on every fourth step of the
    // interface.
    m_next = (m_next + 1) % Ports.size();
    port.MachEsJetzt();
}

void TVoltcraft_AD_USB::WriteSettings(IniFile &ini, const QString &section)
{
    MakerDriver::WriteDeviceNumber(ini, section, Name, BaseAddress);
}

void TVoltcraft_AD_USB::ReadSettings(IniFile &ini, const QString &section)
{
    BaseAddress = MakerDriver::ReadDeviceNumber(ini, section);
    UpdatePorts();
}
