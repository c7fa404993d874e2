/*
 * Implements the component that hosts a hardware device object. It owns the device, copies the
 * device's prefix, body label, pin counts and help number, and routes the simulation through it.
 * Each Calculate step copies the input levels and texts into the device, lets the device compute,
 * and copies its outputs back in reversed order. Stream loading creates the device from the class
 * name written before its data when none is held yet. The property dialog edits the device's own
 * configuration. Without a device, most calls do nothing or return defaults.
 */
#include "hardware/BTHardware.h"
#include "core/paint/Colors.h"
#include "core/program/MainState.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include "hardware/DeviceRegistry.h"
#include <QPainter>

namespace {

std::unique_ptr<TIOInterface> CreateDevice(const QString &deviceClass)
{
    // An unknown class throws StreamError naming the class, so a load stops instead of producing a
    // host without a device.
    auto device = DeviceRegistry::Instance().Create(deviceClass);
    if (!device)
        throw StreamError(Sprachen::Pick(QStringLiteral("Unbekannte Geräteklasse \"%1\""),
                                         QStringLiteral("Unknown device class \"%1\""),
                                         QStringLiteral("Classe d´appareil inconnue \"%1\""))
                              .arg(deviceClass));
    return device;
}

} // namespace

TBTHardware::TBTHardware(const QString &componentClassName)
{
    HelpId = TIOInterface::kDefaultHelpNumber;
    // Maps an old component class to a device class. An empty name or "TIOInterface" leaves the
    // host without a device until AttachDriver or LoadFromStream supplies one.
    const QString deviceClass = LegacyHardwareClass(componentClassName);
    if (!deviceClass.isEmpty() && deviceClass != QStringLiteral("TIOInterface"))
        TakeDevice(CreateDevice(deviceClass));
    FrontClassName.clear();
    HasProperties = true;
    BodyColor1 = Colors::RGB(144, 144, 144);
    BodyColor2 = Colors::RGB(208, 208, 208);
}

TBTHardware::TBTHardware(std::unique_ptr<TIOInterface> device) : TBTHardware()
{
    if (device)
        TakeDevice(std::move(device));
}

TBTHardware::~TBTHardware() = default;

void TBTHardware::AfterConstruction()
{
    // The base would name the component after its library entry; the host
    // was named when it got its device, as the device's constructor named it.
    const QString name = m_driver ? m_driver->Name : QString();
    TGrundBT::AfterConstruction();
    if (m_driver)
        SetLabel(name);
}

void TBTHardware::TakeDevice(std::unique_ptr<TIOInterface> device)
{
    m_driver = std::move(device);
    // The prefix and the body label are cut to their maximum lengths.
    SetPraefix(m_driver->Praefix().left(kMaxPraefixLength));
    BodyLabel = m_driver->Beschriftung().left(kMaxBodyLabel);
    TakePinCounts();
    HelpId = m_driver->HelpNumber;
}

void TBTHardware::TakePinCounts()
{
    // The input count first: OutputCount rebuilds the flat list, which sets
    // the device's input count back to its circuit-fed pins; a device with
    // extra inputs keeps them only this way round.
    SetInputCount(m_driver->InputCount);
    SetOutputCount(m_driver->OutputCount());
}

QString TBTHardware::DeviceClassName() const
{
    return m_driver ? m_driver->ClassName() : QStringLiteral("TIOInterface");
}

TOutsideActor *TBTHardware::HeldActor() const
{
    return dynamic_cast<TOutsideActor *>(m_driver.get());
}

void TBTHardware::AttachDriver(std::unique_ptr<TIOInterface> device)
{
    // Attaches a device only when none is held; a second device is dropped.
    if (!m_driver && device)
        TakeDevice(std::move(device));
}

void TBTHardware::Draw(QPainter &canvas)
{
    TGrundBT::Draw(canvas);
    DrawPinLevels(canvas);
    DrawBodyText(canvas, BodyLabel, BlackAndWhite ? Colors::RGB(0, 0, 0) : Colors::RGB(255, 255, 255));
}

void TBTHardware::DrawPinLevel(QPainter &canvas, const TBauteilPin &pin, bool isInput, bool high)
{
    // Live levels are drawn only when enabled, but the marker is always drawn.
    if (ShowLiveLevels)
        TGrundBT::DrawPinLevel(canvas, pin, isInput, high);
    DrawPinMarker(canvas, pin, isInput, high);
}

void TBTHardware::SaveToStream(ValueWriter &writer) const
{
    TGrundBT::SaveToStream(writer);
    // Writes the device class name before the device data, or "TIOInterface" when there is no
    // device, so that LoadFromStream can create the right device.
    writer.WriteString(m_driver ? m_driver->ClassName() : QStringLiteral("TIOInterface"));
    if (m_driver)
        m_driver->writeToStream(writer);
}

void TBTHardware::LoadFromStream(ValueReader &reader, int version)
{
    TGrundBT::LoadFromStream(reader, version);
    if (!m_driver)
        TakeDevice(CreateDevice(reader.ReadString()));
    m_driver->readFromStream(reader);
    // Takes the pin counts, pin names and help number again, since the data just read can change
    // them.
    TakePinCounts();
    NameInputPins();
    NameOutputPins();
    HelpId = m_driver->HelpNumber;
    // The device shows its names in the program's language; its record
    // keeps those it was read with.
    m_driver->NoteNamesAsRead();
}

int TBTHardware::EditProperties()
{
    if (!m_driver)
        return PropertyDialog::mrCancel;
    TIOInterface &device = *m_driver;
    device.StandaloneMode = MainState::StandAloneMode;
    device.SimRunning = MainState::SimulationRunning;
    // The run-time option is offered only in the editor: not in standalone mode and not while the
    // simulation runs.
    const bool offerRuntime = !device.StandaloneMode && !device.SimRunning;

    device.KonfigDialog = device.CreateKonfigDialog();
    device.getKonfigData();
    THardwareDialog &dialog = *device.KonfigDialog;
    if (offerRuntime) {
        // A generic property dialog gets a check row bound straight to RunTimeAdjustable. A
        // dedicated dialog with its own box reports that box's state, which is read only after OK.
        if (PropertyDialog *generic = dialog.Generic())
            generic->AddCheck(Translator::Translate(QStringLiteral("Zur Laufzeit einstellbar")), RunTimeAdjustable);
        else if (dialog.HasRuntimeEditBox())
            dialog.ShowRuntimeEditBox(RunTimeAdjustable);
    }
    if (!device.StandaloneMode)
        dialog.SetHelpContext(device.HelpNumber);

    const int result = device.ShowKonfigDialog();
    // OK applies the configuration and takes the pin counts again, while any other result restores
    // the old configuration. In both cases the dialog is then destroyed and the pins are renamed.
    if (result == PropertyDialog::mrOK) {
        device.ApplyKonfig();
        TakePinCounts();
        if (offerRuntime && !dialog.Generic() && dialog.HasRuntimeEditBox())
            RunTimeAdjustable = dialog.RuntimeEditChecked();
    } else {
        device.RestoreKonfig();
    }
    device.KonfigDialog.reset();
    NameInputPins();
    NameOutputPins();
    return result;
}

QString TBTHardware::GetHint() const
{
    // The hint adds the device's base address in hex and in decimal; the address is 0 when there
    // is no device.
    const unsigned address = m_driver ? m_driver->BaseAddress : 0;
    return TGrundBT::GetHint() + QStringLiteral("\rPort ") + HexWord(address) + QStringLiteral("h ( ") +
           QString::number(address) + QStringLiteral(" )");
}

void TBTHardware::Calculate()
{
    if (!m_driver)
        return;
    TIOInterface &device = *m_driver;
    // Each input goes in by index, and text pins also pass their text.
    for (int i = 0; i < InputCount; ++i) {
        device.SetPinValue(i, ReadInputLevel(i));
        if (Input(i).IsTextPin())
            device.SetPinText(i, ReadInputText(i));
    }
    device.MachEsJetzt();
    const int outputs = OutputCount;
    for (int k = 0; k < outputs; ++k) {
        // Host output k takes device output outputs - 1 - k. For example, with 4 outputs, host 0
        // gets device 3 and host 3 gets device 0.
        WriteOutputLevel(k, device.GetOutputValue(outputs - 1 - k));
        if (Output(k).IsTextPin())
            WriteOutputText(k, device.GetOutputText(outputs - 1 - k));
    }
}

void TBTHardware::SimStart()
{
    if (m_driver)
        m_driver->SimStart();
}

void TBTHardware::SimStop()
{
    if (m_driver)
        m_driver->SimStop();
}

void TBTHardware::NameInputPins()
{
    if (!m_driver)
        return;
    m_driver->BeforeNamingInputs();
    // Names only as many pins as both the host and the device have, cutting each name to
    // kMaxPinName.
    for (int i = 0; i < InputCount && i < m_driver->InputCount; ++i)
        Input(i).SetName(m_driver->GetInputPinName(i).left(kMaxPinName));
}

void TBTHardware::NameOutputPins()
{
    if (!m_driver)
        return;
    const int outputs = OutputCount;
    // Uses the same reversed mapping as Calculate.
    for (int k = 0; k < outputs && k < m_driver->OutputCount(); ++k)
        Output(k).SetName(m_driver->GetOutputPinName(outputs - 1 - k).left(kMaxPinName));
}

QString TBTHardware::BiboName() const { return m_driver ? m_driver->BiboName() : QStringLiteral("Hardware"); }

QString TBTHardware::GetLabel() const { return m_driver ? m_driver->Name : QStringLiteral("Hardware"); }

QString TBTHardware::RecordLabel() const { return m_driver ? m_driver->RecordName() : GetLabel(); }

void TBTHardware::SetLabel(const QString &text)
{
    // The label is always set, but the device's name only when a device is held.
    if (m_driver)
        m_driver->Name = text;
    Label = text;
}

std::unique_ptr<TBauteil> CreateLegacyHardwareHost(const QString &className)
{
    const QString deviceClass = LegacyHardwareClass(className);
    // Returns null for names with no device class and for device classes missing from the
    // registry, so the caller treats both like any unknown class.
    if (deviceClass.isEmpty() || deviceClass == QStringLiteral("TIOInterface"))
        return nullptr;
    // An old name whose device this program does not have fails like any
    // unknown class: the registry reports the name it read.
    if (!DeviceRegistry::Instance().Contains(deviceClass))
        return nullptr;
    return MakeBauteil<TBTHardware>(className);
}
