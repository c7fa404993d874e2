/*
 * Drives Phidgets USB devices as I/O interfaces: TPhidgets opens the device of its type at run
 * start, and its ports read or write it each step through the shared library binding. The
 * constructor makes digital outputs for InterfaceKit and Servo, digital inputs for InterfaceKit
 * only, and a sensor port for every type; each starts with eight pins, and ProbeLayout replaces
 * them with the counts the device reports when settings are applied. Input ports first call the
 * type's read entry and wait, then fetch a value per pin. A failed call marks the device lost
 * through TBoxLoss, after which Active() is false and every port skips its work until the next
 * start.
 */
#include "hardware/serial_usb/phidgets/Phidgets.h"
#include "core/program/Release.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/DeviceReports.h"
#include "hardware/serial_usb/phidgets/DLL_Phidgets.h"
#include <algorithm>

DLL_Phidgets &Phidgets() { return MakerBinding<DLL_Phidgets>(); }

namespace {

// Pins each port gets in its constructor, before ProbeLayout sets the reported counts.
constexpr int kInitialPins = 8;

struct TypeTexts {
    const char *className;
    const char *deviceName;
    const char *praefix;
    const char *beschriftung;
};

// One row per PhidgetType in the enum's order, since Texts indexes it by the enum value: the six
// rows match InterfaceKit through Encoder.
constexpr TypeTexts kTypes[] = {
    {"TPhidgets_IFK", "Interface Kit", "IFK-", "IFK"},  {"TPhidgets_ACCEL", "Accelerometer", "ACC-", "ACC"},
    {"TPhidgets_TEMP", "Temp. Sensor", "TMP-", "TEMP"}, {"TPhidgets_RFID", "RFID", "RFID-", "RFID"},
    {"TPhidgets_Servo", "Servo", "SRV-", "SERVO"},      {"TPhidgets_Encoder", "Encoder", "ENC-", "ENC"},
};

const TypeTexts &Texts(PhidgetType type) { return kTypes[size_t(type)]; }

// The wait after a read call, by type.
double ReadWaitMs(PhidgetType type)
{
    switch (type) {
    case PhidgetType::Accelerometer: return 10.0;
    case PhidgetType::Temperature: return 200.0;
    default: return 50.0;
    }
}

} // namespace

void TPhidgets_Port::SetPinCount(int count)
{
    // The old pins go first, so a count of 0 leaves the port empty; the subclass names each new
    // pin through AddPinNumber, and the port's Direction is applied again to the new pins.
    FreePins();
    for (int n = 0; n < count; ++n)
        AddPinNumber(n);
    SetDirection(Direction);
}

bool TPhidgets_Port::Active() const { return m_owner.Active(); }

bool TPhidgets_Port::ReadDevice()
{
    // A port without pins never touches the device and counts as read.
    if (Pins.empty())
        return true;
    DLL_Phidgets &p = Phidgets();
    void *const handle = m_owner.Handle();
    int32_t result = 0;
    switch (m_owner.Type()) {
    case PhidgetType::InterfaceKit: result = p.CPhidgetInterfaceKit_read(handle); break;
    case PhidgetType::Accelerometer: result = p.CPhidgetAccelerometer_read(handle); break;
    case PhidgetType::Temperature: result = p.CPhidgetTemperatureSensor_read(handle); break;
    case PhidgetType::RFID: result = p.CPhidgetRFID_read(handle); break;
    // Servo and Encoder have no read call here: result stays 0, so they take the 50 ms wait and
    // are fetched directly.
    default: break;
    }
    // A nonzero answer marks the device lost; Active() then stays false until SimStart resets the
    // loss.
    if (result != 0) {
        m_owner.Lose();
        return false;
    }
    // Reached only after a read that answered 0, so a failing device costs no wait.
    Delay(ReadWaitMs(m_owner.Type()));
    return true;
}

TPhidgets_DOutPort::TPhidgets_DOutPort(TPhidgets &owner) : TPhidgets_Port(owner)
{
    // Servo devices use this port for motor positions, the others for digital outputs; Direction 0
    // makes it an output port.
    Name = owner.Type() == PhidgetType::Servo
               ? Sprachen::Pick(QStringLiteral("Motoren"), QStringLiteral("Motors"), QStringLiteral("Moteurs"))
               : Sprachen::Pick(QStringLiteral("Digitalausgänge"), QStringLiteral("Digital outputs"),
                                QStringLiteral("Sorties digitales"));
    Direction = 0;
    SetPinCount(kInitialPins);
}

void TPhidgets_DOutPort::AddPinNumber(int n)
{
    const QString k = QString::number(n);
    if (m_owner.Type() == PhidgetType::Servo)
        AddPin(QStringLiteral("Mot ") + k, QStringLiteral("M") + k, -23, 232, false);
    else
        AddPin(QStringLiteral("DOut") + k, QStringLiteral("DO") + k, 0, 5, false);
}

void TPhidgets_DOutPort::SimStart()
{
    TPhidgets_Port::SimStart();
    // The opposite of each level: the first step writes every output.
    for (auto &pin : Pins)
        pin->OldState = pin->IsHigh() ? 0 : 1;
}

void TPhidgets_DOutPort::MachEsJetzt()
{
    if (!Active())
        return;
    DLL_Phidgets &p = Phidgets();
    void *const handle = m_owner.Handle();
    for (int i = 0; i < PinCount(); ++i) {
        TPin &pin = Pin(i);
        // Servo positions are sent on every step, even when unchanged, and bypass the OldState
        // bookkeeping.
        if (m_owner.Type() == PhidgetType::Servo) {
            p.CPhidgetServo_setMotorPosition(handle, i, double(pin.Value));
            continue;
        }
        const uint8_t level = pin.IsHigh() ? 1 : 0;
        // Only a changed level is sent; OldState is stored whatever the call answered, so a write
        // that failed is not repeated until the level changes again.
        if (level == pin.OldState)
            continue;
        p.CPhidgetInterfaceKit_setOutputState(handle, i, level);
        pin.OldState = level;
    }
}

TPhidgets_DInPort::TPhidgets_DInPort(TPhidgets &owner) : TPhidgets_Port(owner)
{
    Name = Sprachen::Pick(QStringLiteral("Digitaleingänge"), QStringLiteral("Digital inputs"),
                          QStringLiteral("Entrées digitales"));
    Direction = 1;
    SetPinCount(kInitialPins);
}

void TPhidgets_DInPort::AddPinNumber(int n)
{
    const QString k = QString::number(n);
    AddPin(QStringLiteral("DIn") + k, QStringLiteral("DI") + k, 0, 5, false);
}

void TPhidgets_DInPort::MachEsJetzt()
{
    // When ReadDevice marks the device lost, no input is fetched and the pins keep their last
    // values.
    if (!Active() || !ReadDevice())
        return;
    uint32_t mask = 0;
    // Only the first 32 pins fit the mask; with 10 pins and inputs 0 and 3 high the mask is binary
    // 1001, that is 9.
    for (int i = 0; i < PinCount() && i < 32; ++i) {
        int32_t state = 0;
        Phidgets().CPhidgetInterfaceKit_getInputState(m_owner.Handle(), i, &state);
        if (state > 0)
            mask |= 1u << i;
    }
    SetPinsFromDWord(mask);
}

TPhidgets_Sensors::TPhidgets_Sensors(TPhidgets &owner) : TPhidgets_Port(owner)
{
    // Analogue channels, so pins carry numbers rather than levels; for Servo the port shows
    // read-back motor positions.
    Channels = TChannelKind::Analogue;
    Name = owner.Type() == PhidgetType::Servo
               ? QStringLiteral("Position")
               : Sprachen::Pick(QStringLiteral("Sensoreingänge"), QStringLiteral("Sensor inputs"),
                                QStringLiteral("Entrées sondes"));
    Direction = 1;
    SetPinCount(kInitialPins);
}

void TPhidgets_Sensors::AddPinNumber(int n)
{
    const QString k = QString::number(n);
    if (m_owner.Type() == PhidgetType::Servo)
        AddPin(QStringLiteral("Position ") + k, QStringLiteral("P") + k, -23, 232, false);
    else
        AddPin(Sprachen::Pick(QStringLiteral("Sensor "), QStringLiteral("Sensor "), QStringLiteral("Sondes ")) + k,
               QStringLiteral("S") + k, 0, 5, false);
}

void TPhidgets_Sensors::MachEsJetzt()
{
    if (!Active() || !ReadDevice())
        return;
    DLL_Phidgets &p = Phidgets();
    void *const handle = m_owner.Handle();
    // Each pin index is also the channel index passed to the library.
    for (int i = 0; i < PinCount(); ++i) {
        int32_t whole = 0;
        double real = 0;
        switch (m_owner.Type()) {
        case PhidgetType::InterfaceKit:
            // Answers of the InterfaceKit, accelerometer and temperature getters are not checked;
            // on failure the pin takes the 0 the local started with.
            p.CPhidgetInterfaceKit_getSensorRawValue(handle, i, &whole);
            Pin(i).SetValue(whole);
            break;
        case PhidgetType::Accelerometer:
            p.CPhidgetAccelerometer_getAcceleration(handle, i, &real);
            Pin(i).SetValue(real);
            break;
        case PhidgetType::Temperature:
            p.CPhidgetTemperatureSensor_getTemperature(handle, i, &real);
            Pin(i).SetValue(real);
            break;
        case PhidgetType::Servo:
            // A failed servo or encoder read ends the whole step at once, leaving later pins at
            // their old values.
            if (p.CPhidgetServo_getMotorPosition(handle, i, &real) != 0)
                return m_owner.Lose();
            Pin(i).SetValue(real);
            break;
        case PhidgetType::Encoder:
            if (p.CPhidgetEncoder_getEncoderPosition(handle, i, &whole) != 0)
                return m_owner.Lose();
            Pin(i).SetValue(whole);
            break;
        case PhidgetType::RFID: break; // the reader's tag is not a number
        }
    }
}

TPhidgets::TPhidgets(PhidgetType type) : m_type(type)
{
    // Ports are added in a fixed order, outputs, inputs, sensors, and pointers kept to reach them
    // by kind; only m_sensors is set for every type.
    Name = QString::fromLatin1(Texts(type).deviceName);
    if (type == PhidgetType::InterfaceKit || type == PhidgetType::Servo)
        m_outputs = &AddPort(std::make_unique<TPhidgets_DOutPort>(*this));
    if (type == PhidgetType::InterfaceKit)
        m_inputs = &AddPort(std::make_unique<TPhidgets_DInPort>(*this));
    m_sensors = &AddPort(std::make_unique<TPhidgets_Sensors>(*this));
    RebuildPinList();
    // Serial number 0 until settings give one; SimStart then opens with -1.
    BaseAddress = 0;
    UpdatePorts();
}

QString TPhidgets::ClassName() const { return QString::fromLatin1(Texts(m_type).className); }
QString TPhidgets::Praefix() const { return QString::fromLatin1(Texts(m_type).praefix); }
QString TPhidgets::BiboName() const
{
    return Release::Behaviour().phidgetsCaptionWord + QLatin1Char('\r') + Name;
}
QString TPhidgets::Beschriftung() const { return QString::fromLatin1(Texts(m_type).beschriftung); }

std::vector<MakerLibrary *> TPhidgets::UsedLibraries() const { return {&Phidgets().Library}; }

bool TPhidgets::CheckDriver() { return MakerDriver::CheckLibrary(Phidgets().Library, Name); }

int32_t TPhidgets::Open(void **handle, int32_t serial) const
{
    DLL_Phidgets &p = Phidgets();
    switch (m_type) {
    case PhidgetType::InterfaceKit: return p.CPhidgetInterfaceKit_open(handle, 0, serial);
    case PhidgetType::Accelerometer: return p.CPhidgetAccelerometer_open(handle, 0, serial);
    case PhidgetType::Temperature: return p.CPhidgetTemperatureSensor_open(handle, 0, serial);
    case PhidgetType::RFID: return p.CPhidgetRFID_open(handle, 0, serial);
    case PhidgetType::Servo: return p.CPhidgetServo_open(handle, 0, serial);
    case PhidgetType::Encoder: return p.CPhidgetEncoder_open(handle, 0, serial);
    }
    // Reached only for a value outside the enum; callers count -1 as failure like any nonzero
    // answer.
    return -1;
}

void TPhidgets::ProbeLayout()
{
    DLL_Phidgets &p = Phidgets();
    if (!p.Library.Loaded())
        return;
    void *handle = nullptr;
    // The open's answer is not checked; the layout rests on the count calls' own answers.
    Open(&handle, BaseAddress);
    const auto count = [&](auto &entry) {
        int32_t n = 0;
        return entry(handle, &n) == 0 ? std::max(n, 0) : 0;
    };
    // Outputs and inputs are asked through the InterfaceKit entries for every type; the counts
    // only matter where the matching port exists.
    int outputs = count(p.CPhidgetInterfaceKit_getNumOutputs);
    const int inputs = count(p.CPhidgetInterfaceKit_getNumInputs);
    int sensors = 0;
    switch (m_type) {
    case PhidgetType::InterfaceKit: sensors = count(p.CPhidgetInterfaceKit_getNumSensors); break;
    case PhidgetType::Accelerometer:
    case PhidgetType::Temperature: sensors = 2; break;
    case PhidgetType::RFID:
    case PhidgetType::Encoder: sensors = 1; break;
    // Servo fixes four motors and four positions, replacing whatever the count call answered.
    case PhidgetType::Servo: outputs = sensors = 4; break;
    }
    p.CPhidgetInterfaceKit_close(handle);
    // A device that answers nonsense gets no more pins than a port can map.
    constexpr int kMaxPins = 64;
    // A device reporting 100 sensors gets 64 pins; counts for a port the type lacks are dropped
    // here.
    if (m_outputs)
        m_outputs->SetPinCount(std::min(outputs, kMaxPins));
    if (m_inputs)
        m_inputs->SetPinCount(std::min(inputs, kMaxPins));
    m_sensors->SetPinCount(std::min(sensors, kMaxPins));
    RebuildPinList();
}

void TPhidgets::getKonfigData()
{
    TIOInterface::getKonfigData();
    CheckDriver();
    // The serial number is a whole number within the base-address word.
    if (PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr)
        dialog->AddSpin(Translator::Translate(QStringLiteral("Seriennummer")), BaseAddressValue, 100, kMaxBaseAddressValue, 0);
}

int TPhidgets::ShowKonfigDialog()
{
    // Without the library the dialog is not shown and 2 is returned.
    if (!Phidgets().Library.Loaded())
        return 2;
    return TIOInterface::ShowKonfigDialog();
}

void TPhidgets::ApplyKonfig()
{
    // The new serial number is taken first, so ProbeLayout asks the device just configured, after
    // the base apply.
    TakeBaseAddressValue();
    TIOInterface::ApplyKonfig();
    ProbeLayout();
    RebuildPinList();
    UpdatePorts();
}

void TPhidgets::SimStart()
{
    // Start closed and unlost, so a loss from the last run does not carry over even when the
    // driver check fails.
    m_opened = false;
    m_loss.Reset();
    if (!CheckDriver())
        return;
    // An open that fails leaves the device alone for the run.
    m_opened = Open(&m_handle, BaseAddress == 0 ? -1 : int32_t(BaseAddress)) == 0;
    // Without an open device the base start and port update are skipped, and Active() stays false
    // for every port.
    if (!m_opened)
        return ReportUnopened(QStringLiteral("USB"), DeviceNotFoundText());
    TIOInterface::SimStart();
    UpdatePorts();
}

void TPhidgets::SimStop()
{
    // A missing library was told at the start.
    TIOInterface::SimStop();
    // Closing is skipped for a device that never opened or was lost.
    if (m_opened && !m_loss.Lost() && Phidgets().Library.Loaded())
        Phidgets().CPhidgetInterfaceKit_close(m_handle);
    // Cleared so Active() is false between runs.
    m_opened = false;
    m_handle = nullptr;
}

void TPhidgets::WriteSettings(IniFile &ini, const QString &section)
{
    // Only the serial number is written; the pins are not part of these settings.
    MakerDriver::WriteDeviceNumber(ini, section, Name, BaseAddress);
}

void TPhidgets::ReadSettings(IniFile &ini, const QString &section)
{
    // The pins stay those of the project: the host's pins and the wires on
    // them were drawn for them, and a device that answers otherwise at a
    // built program's start (another layout, or none while unplugged) must
    // not pull pins from under the circuit.
    BaseAddress = MakerDriver::ReadDeviceNumber(ini, section);
    UpdatePorts();
}
