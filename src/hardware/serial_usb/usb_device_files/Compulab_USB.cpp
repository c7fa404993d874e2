/*
 * Runs the CompuLAB USB box through a control device file: each step sends the output byte and
 * gets an eight-byte reply with the digital inputs and two pairs of ten-bit analogue readings.
 * Which readings the reply holds depends on the phase, which a separate command sets. The main
 * values fill analogue inputs A to C, and the two group phases fill DI0 .. DI3 or DI4 .. DI7 when
 * those groups are set to analogue. SimStart opens the file and sets the main phase. A failed
 * control call drops the file, and steps then do nothing until the next start.
 */
#include "hardware/serial_usb/usb_device_files/Compulab_USB.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/DeviceReports.h"
#include "hardware/makers/MakerDriver.h"
#include "hardware/serial_usb/usb_device_files/UsbDeviceFileDialog.h"
#include <algorithm>

namespace {

constexpr int kCompulabMaxDevice = 9;
// The reply buffer's size; a shorter reply counts as a failed exchange.
constexpr int kReplySize = 8;
// Phase values sent with the command and kept in m_phase.
constexpr uint8_t kFirstGroup = 0x00, kSecondGroup = 0x40, kMainValues = 0x80;

} // namespace

TCompulabUSBAnalogInPort::TCompulabUSBAnalogInPort()
{
    const QString word = Sprachen::Pick(QStringLiteral("Analog "), QStringLiteral("Analogue "), QStringLiteral("Analogique "));
    for (const char *name : {"A", "B", "C"})
        AddPin(word + QLatin1String(name), QString::fromLatin1(name), 0, 5, false);
    SetDirection(1);
}

TCompulab_USB::TCompulab_USB()
{
    Name = QStringLiteral("CompuLAB USB");
    // MachEsJetzt relies on this order: 0 outputs, 1 digital inputs, 2 analogue inputs.
    AddPort(std::make_unique<TDOutPort>());
    AddPort(std::make_unique<TDInPort>());
    AddPort(std::make_unique<TCompulabUSBAnalogInPort>());
    RebuildPinList();
    BaseAddress = 0;
    UpdatePorts();
}

TCompulab_USB::~TCompulab_USB() = default;

QString TCompulab_USB::DeviceFileName(int number)
{
    // Device number 1 opens suffix 0, so device number n maps to suffix n-1.
    return QStringLiteral("\\\\.\\CompuLABusb_") + QString::number(number - 1);
}

std::array<double, 2> TCompulab_USB::PairVolts(uint8_t first, uint8_t second, uint8_t low)
{
    // The upper byte times four plus the low bits gives a ten-bit count; e.g. first 255 with low
    // 0Fh gives 1023, which is 5.0 V.
    const int a = first * 4 + (low & 0x0F), b = second * 4 + low / 15;
    return {a / 1023.0 * 5.0, b / 1023.0 * 5.0};
}

void TCompulab_USB::Lose()
{
    // Hands the box's name and file name to m_loss; dropping the file makes later steps and
    // commands stop early.
    m_loss.Lose(Name, DeviceFileName(BaseAddress));
    m_file.reset();
}

bool TCompulab_USB::SendCommand(uint8_t command, uint8_t phase)
{
    QByteArray in(4, '\0');
    in[0] = char(0x17);
    in[1] = char(command);
    in[2] = char(phase);
    QByteArray reply(kReplySize, '\0');
    // A missing file also counts as a failure, so a command after a loss only repeats the loss
    // call.
    if (m_file && m_file->Control(kChooseValues, in, reply))
        return true;
    Lose();
    return false;
}

void TCompulab_USB::SimStart()
{
    // Both are reset at every start, so a loss from the last run does not carry over.
    m_loss.Reset();
    m_file.reset();
    // Device 0 means none: the box is neither opened nor started.
    if (BaseAddress == 0)
        return;
    // Each run begins with the main values, and the command sent below selects them.
    m_phase = kMainValues;
    m_file = ControlDeviceFiles::Open(DeviceFileName(BaseAddress));
    if (!m_file)
        ReportUnopened(DeviceFileName(BaseAddress), DeviceNotFoundText());
    TIOInterface::SimStart();
    if (m_file)
        SendCommand(0x34, m_phase);
}

void TCompulab_USB::SimStop()
{
    if (BaseAddress == 0)
        return;
    TIOInterface::SimStop();
    m_file.reset();
}

void TCompulab_USB::MachEsJetzt()
{
    TIOPort &outputs = *Ports[0];
    if (BaseAddress == 0 || !m_file || outputs.Busy)
        return;
    outputs.Delay(kWaitMs);
    // m_file is checked again after the delay, before the exchange uses it.
    if (!m_file)
        return;
    QByteArray in(4, '\0');
    in[0] = char(0x06);
    in[1] = char(outputs.PinsToWord() & 0xFF);
    QByteArray reply(kReplySize, '\0');
    // A failed call or a short reply drops the box and skips this step's readings.
    if (!m_file->Control(kExchange, in, reply) || reply.size() < kReplySize)
        return Lose();
    const auto r = [&](int i) { return uint8_t(reply[i]); };
    TIOPort &inputs = *Ports[1];
    TIOPort &analogue = *Ports[2];
    // Bits of a group set to analogue are left alone here, because that group's pins take voltages
    // in their own phase.
    for (int bit = 0; bit < 8; ++bit)
        if (!(bit < 4 ? AnalogueLow : AnalogueHigh))
            inputs.Pin(bit).SetBool(r(1) & (1 << bit));
    const std::array<double, 2> first = PairVolts(r(2), r(3), r(4));
    const std::array<double, 2> second = PairVolts(r(5), r(6), r(7));
    uint8_t next = kMainValues;
    switch (m_phase) {
    case kMainValues:
        analogue.Pin(0).SetValue(first[0]);
        analogue.Pin(1).SetValue(first[1]);
        analogue.Pin(2).SetValue(second[0]);
        // The low group comes first, then the high one, then the main values again.
        next = AnalogueLow ? kFirstGroup : AnalogueHigh ? kSecondGroup : kMainValues;
        break;
    case kFirstGroup:
    case kSecondGroup: {
        const int base = m_phase == kFirstGroup ? 0 : 4;
        inputs.Pin(base).SetValue(first[0]);
        inputs.Pin(base + 1).SetValue(first[1]);
        inputs.Pin(base + 2).SetValue(second[0]);
        inputs.Pin(base + 3).SetValue(second[1]);
        // From the first group the high group follows only if it is analogue; every other case
        // returns to the main values.
        next = m_phase == kFirstGroup && AnalogueHigh ? kSecondGroup : kMainValues;
        break;
    }
    // An unknown phase stores nothing and returns to the main values.
    default: break;
    }
    // With both groups digital the box keeps sending the main values.
    if (next == m_phase && next == kMainValues)
        return;
    // With both groups analogue the phases run 80h, 00h, 40h, 80h and each change sends the
    // command; with only the low group analogue they alternate between 80h and 00h.
    m_phase = next;
    SendCommand(0x34, m_phase);
}

void TCompulab_USB::getKonfigData()
{
    TIOInterface::getKonfigData();
    // The dialog's device combo uses the same numbers, 0 for none up to 9.
    m_device = std::clamp<int32_t>(BaseAddress, 0, kCompulabMaxDevice);
    // Combo index 0 is Digital and 1 is Analog, the order of the list built below.
    m_low = AnalogueLow ? 1 : 0;
    m_high = AnalogueHigh ? 1 : 0;
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    dialog->AddCombo(Translator::Translate(QStringLiteral("Gerät")), m_device, 130,
                     UsbDeviceFileList(QStringLiteral("CompuLAB USB")));
    dialog->AddCaption(Translator::Translate(QStringLiteral("Modus")));
    const QStringList kinds{Translator::Translate(QStringLiteral("Digital")), Translator::Translate(QStringLiteral("Analog"))};
    dialog->AddCombo(QStringLiteral("DI0 .. DI3"), m_low, 130, kinds);
    dialog->AddCombo(QStringLiteral("DI4 .. DI7"), m_high, 130, kinds);
}

void TCompulab_USB::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    // The clamp keeps a device beyond the list at 9.
    BaseAddress = uint16_t(std::clamp<int32_t>(m_device, 0, kCompulabMaxDevice));
    AnalogueLow = m_low == 1;
    AnalogueHigh = m_high == 1;
    // The ports are updated after the new base address and modes are set.
    UpdatePorts();
}

void TCompulab_USB::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    // The two flags follow the base data, in the order readFromStream reads them.
    writer.WriteBoolean(AnalogueLow);
    writer.WriteBoolean(AnalogueHigh);
}

void TCompulab_USB::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    AnalogueLow = reader.ReadBoolean();
    AnalogueHigh = reader.ReadBoolean();
}

void TCompulab_USB::WriteSettings(IniFile &ini, const QString &section)
{
    MakerDriver::WriteDeviceNumber(ini, section, Name, BaseAddress);
}

void TCompulab_USB::ReadSettings(IniFile &ini, const QString &section)
{
    // UpdatePorts follows so that the ports reflect the device number just read.
    BaseAddress = MakerDriver::ReadDeviceNumber(ini, section);
    UpdatePorts();
}
