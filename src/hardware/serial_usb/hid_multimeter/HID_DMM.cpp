/*
 * Joins a HID multimeter object to the HID interface. THIDDMMInPort serves pin values from the
 * meter and passes the open device on to it. THID_DMM owns the meter, made from a model code; the
 * model list shown depends on the installed release. The dialog rows are filled by getKonfigData
 * and applied by ApplyKonfig. SimStart opens the device, configures the meter, drops stale input
 * and only then starts the poll.
 */
#include "hardware/serial_usb/hid_multimeter/HID_DMM.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/serial_usb/multimeter/MeterPins.h"
#include <QThread>

THIDDMMInPort::THIDDMMInPort()
{
    Name = Sprachen::Pick(QStringLiteral("DMM-Kanäle"), QStringLiteral("DMM channels"), QStringLiteral("Canaux DMM"));
    SetDirection(1);
}

Extended THIDDMMInPort::GetOutputValue(int index) const { return MeterOutputValue(Meter, index); }

int64_t THIDDMMInPort::GetOutputTime(int) const { return MeterOutputTime(); }

void THIDDMMInPort::SetHandle(HidDevice *device)
{
    // The meter gets the same handle as the port, so a closed device reaches both.
    THIDPort::SetHandle(device);
    if (Meter)
        Meter->SetHandle(device);
}

void THIDDMMInPort::RenamePins() { RenameMeterPins(*this, Meter); }

namespace {

// The models of the list, with their model codes; release 3.0 has only the
// meter with a USB connection of its own, none behind the adapter.
struct THIDMeterModel {
    const char *Name;
    int Code;
    EditionSet InEditions;
};

constexpr THIDMeterModel kHidMeterModels[] = {
    {"Multimeter M-3890D USB", 0, Editions::Both},
    {"VC920 (@USB via Voltcraft 121598)", 1, Editions::Release40Only},
    {"VC960 (@USB via Voltcraft 121598)", 1, Editions::Release40Only},
    {"VC820 (@USB via Voltcraft 121598)", 2, Editions::Release40Only},
    {"VC840 (@USB via Voltcraft 121598)", 2, Editions::Release40Only},
    {"VC940 (@USB via Voltcraft 121598)", 1, Editions::Release40Only},
};

} // namespace

QStringList THID_DMM::Models()
{
    QStringList models;
    for (const THIDMeterModel &m : kHidMeterModels)
        if (Release::Current().HasClass(m.InEditions))
            models << QString::fromLatin1(m.Name);
    return models;
}

int THID_DMM::ModelCode(const QString &name)
{
    // A name that this release does not list yields 0, the same as an unknown name.
    for (const THIDMeterModel &m : kHidMeterModels)
        if (name == QLatin1String(m.Name) && Release::Current().HasClass(m.InEditions))
            return m.Code;
    return 0;
}

std::unique_ptr<THIDMultimeter> THID_DMM::CreateMeter(int code)
{
    switch (code) {
    case 1: return std::make_unique<TVC9x0USB>(code);
    case 2: return std::make_unique<TVC8x0USB>(code);
    // Any code other than 1 or 2 makes the Metex meter.
    default: return std::make_unique<TMetexHID>(code);
    }
}

THID_DMM::THID_DMM()
{
    auto port = std::make_unique<THIDDMMInPort>();
    // The pointer is kept before the port moves into Ports, because MakeMeter needs it.
    m_port = port.get();
    MakeMeter(0);
    Name = Models().first();
    AddPort(std::move(port));
    InputCount = 0;
    RebuildPinList();
    UpdatePorts();
    HelpNumber = 36000;
}

THID_DMM::~THID_DMM()
{
    CloseDevice();
    // m_meter is destroyed after this body while the port lives on in the base class. Clearing the
    // port's pointer keeps the port from reading a destroyed meter.
    if (m_port)
        m_port->Meter = nullptr;
}

QString THID_DMM::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Multimeter\r(USB)"), QStringLiteral("Multimeter\r(USB)"),
                          QStringLiteral("Multimètre\r(USB)"));
}

void THID_DMM::MakeMeter(int code)
{
    if (m_meter) {
        // The old meter's timer stops before the meter is replaced.
        m_meter->PollTimer().SetEnabled(false);
        m_port->Meter = nullptr;
    }
    m_meter = CreateMeter(code);
    // A meter failure closes the device and reports it through the interface.
    m_meter->OnLost = [this] { DeviceLost(); };
    m_meter->SetHandle(Handle());
    m_port->Meter = m_meter.get();
    m_port->RenamePins();
}

void THID_DMM::SetModel(int code)
{
    // A meter already made for this code stays (a cancelled dialog or a
    // file of the same model leaves a running meter as it is).
    const bool same = m_meter && code == m_modelCode;
    m_modelCode = code;
    if (same)
        m_port->RenamePins();
    else
        MakeMeter(code);
    RebuildPinList();
}

void THID_DMM::getKonfigData()
{
    TIOInterface::getKonfigData();
    // The list is read fresh, so the dialog shows the devices present now.
    EnumerateDevices();
    DeviceTexts.clear();
    for (const TDeviceInfo &d : Devices)
        DeviceTexts.append(d.Text);
    ChosenModel = ChosenModelIndex(Models(), Name, m_modelCode, &THID_DMM::ModelCode);
    ChosenDevice = FindDevice(Chosen);
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    dialog->SetCaption(QStringLiteral("DMM (USB)"));
    dialog->SetPinButtonVisible(false);
    // The model can only change outside standalone mode and while no run is active. Otherwise only
    // the device row shows.
    if (!StandaloneMode && !SimRunning)
        dialog->AddCombo(Translator::Translate(QStringLiteral("Gerät")), ChosenModel, 250, Models());
    dialog->AddCombo(Translator::Translate(QStringLiteral("Treiber")) + QStringLiteral(" [HID]"), ChosenDevice, 250,
                     DeviceTexts);
}

void THID_DMM::ApplyKonfig()
{
    ChooseDevice(ChosenDevice);
    if (!StandaloneMode && !SimRunning && ChosenModel >= 0 && ChosenModel < Models().size()) {
        SetModel(ModelCode(Models()[ChosenModel]));
        Name = Models()[ChosenModel];
    } else {
        // Keeps the current meter and only refreshes its pin names.
        SetModel(m_modelCode);
    }
    TIOInterface::ApplyKonfig();
}

void THID_DMM::UpdatePorts()
{
    TIOInterface::UpdatePorts();
    if (m_meter)
        m_meter->SetHandle(Handle());
}

void THID_DMM::SimStart()
{
    THIDInterface::SimStart();
    // Passes the handle the base just opened to the meter.
    UpdatePorts();
    m_meter->ResetValues();
    m_meter->Configure();
    m_meter->Valid = 0;
    m_meter->Request();
    if (Handle()) {
        // What the meter sent before the first request is stale.
        QThread::msleep(200);
        if (!Handle()->Flush())
            DeviceLost();
    }
    if (Handle())
        m_meter->PollTimer().SetEnabled(true);
}

void THID_DMM::SimStop()
{
    m_meter->PollTimer().SetEnabled(false);
    THIDInterface::SimStop();
}

void THID_DMM::writeToStream(ValueWriter &writer)
{
    // Copies the instance into the base address, since the record keeps it there.
    BaseAddress = Chosen.Instance;
    TIOInterface::writeToStream(writer);
    writer.WriteRawU16(Chosen.VendorID);
    writer.WriteRawU16(Chosen.ProductID);
}

void THID_DMM::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    Chosen.VendorID = reader.ReadRawU16();
    Chosen.ProductID = reader.ReadRawU16();
    // The model is rebuilt from the stored name; a name this release does not list falls back to
    // code 0.
    Chosen.Instance = BaseAddress;
    SetModel(ModelCode(Name));
}
