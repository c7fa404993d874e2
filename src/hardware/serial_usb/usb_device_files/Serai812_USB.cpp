/*
 * Drives the SERAI 8/12 USB converter through a control device file, using vendor requests that
 * read and write the chip's memory. SimStart opens the file only if firmware records were set. It
 * then writes 1 to the processor control address, downloads the memory image built from the Intel
 * HEX records and writes 0; any failure drops the file. At most once per clock tick, each step
 * reads the eight analogue readings and the three pin bytes. It then writes port C's output byte
 * if that changed, or copies port C's inputs, and sets ports A and B. Ports are added in a fixed
 * order and reached by index.
 */
#include "hardware/serial_usb/usb_device_files/Serai812_USB.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/DeviceReports.h"
#include "hardware/makers/MakerDriver.h"
#include "hardware/serial_usb/usb_device_files/UsbDeviceFileDialog.h"
#include <algorithm>

namespace {

constexpr uint16_t kProcessorControl = 0x7F92;
constexpr uint16_t kReadings = 0x0200;
constexpr uint16_t kPortCOutput = 0x0210;
constexpr uint16_t kPinStates = 0x7F99;
constexpr int kSeraiMaxDevice = 9;

int HexDigit(QChar c)
{
    // Any character that is not a hex digit counts as 0.
    const char ch = c.toUpper().toLatin1();
    return ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : 0;
}

int HexByte(const QString &text, int at)
{
    // A byte that would run past the end of the text reads as 0.
    return at + 1 < text.size() ? HexDigit(text[at]) * 16 + HexDigit(text[at + 1]) : 0;
}

} // namespace

TSerai812USBAnalogInPort::TSerai812USBAnalogInPort()
{
    const QString word = Sprachen::Pick(QStringLiteral("Analog "), QStringLiteral("Analogue "), QStringLiteral("Analogique "));
    // Twelve-bit readings: raw 4095 is 4.095 V, so one count is one millivolt.
    for (int n = 0; n < 8; ++n)
        AddPin(word + QStringLiteral("%1 (S1-%2)").arg(n).arg(n + 1), QStringLiteral("An") + QString::number(n), 0, 4.095L,
               false)
            .RawMax = 4095;
    SetDirection(1);
}

TSerai812USBPortA::TSerai812USBPortA()
{
    Name = QStringLiteral("Port A");
    AddPin(QStringLiteral("Port A-Bit 4 (S2-11)"), QStringLiteral("PA4"), 0, 5, false);
    AddPin(QStringLiteral("Port A-Bit 5 (S2-12)"), QStringLiteral("PA5"), 0, 5, false);
    SetDirection(1);
}

TSerai812USBPortB::TSerai812USBPortB()
{
    Name = QStringLiteral("Port B");
    for (int bit = 5; bit <= 7; ++bit)
        AddPin(QStringLiteral("Port B-Bit %1 (S2-%2)").arg(bit).arg(bit + 1), QStringLiteral("PB") + QString::number(bit),
               0, 5, false);
    SetDirection(1);
}

TSerai812USBPortC::TSerai812USBPortC()
{
    Channels = TChannelKind::Programmable;
    Name = QStringLiteral("Port C");
    for (int n = 0; n < 8; ++n)
        AddPin(QStringLiteral("Port C-Bit %1 (S3-%2)").arg(n).arg(n + 1), QStringLiteral("PC") + QString::number(n), 0, 5,
               false);
    // Starts as inputs; TSerai812_USB::SetPortCOutput switches the direction later.
    SetDirection(1);
}

TSerai812_USB::TSerai812_USB()
{
    Name = QStringLiteral("SERAI 8/12 USB");
    // MachEsJetzt and SetPortCOutput rely on this order: 0 analogue, 1 port A, 2 port B, 3 port C.
    AddPort(std::make_unique<TSerai812USBAnalogInPort>());
    AddPort(std::make_unique<TSerai812USBPortA>());
    AddPort(std::make_unique<TSerai812USBPortB>());
    AddPort(std::make_unique<TSerai812USBPortC>());
    BaseAddress = 0;
    UpdatePorts();
    // This also rebuilds the pin list, once all ports are in.
    SetPortCOutput(false);
}

TSerai812_USB::~TSerai812_USB() = default;

// Device number n opens the file with suffix n-1.
QString TSerai812_USB::DeviceFileName(int number) { return QStringLiteral("\\\\.\\ezusb-") + QString::number(number - 1); }

void TSerai812_USB::SetPortCOutput(bool output)
{
    m_portCOutput = output;
    // Direction 0 makes the pins outputs and 1 makes them inputs; the pin list is rebuilt so it
    // follows the new direction.
    Ports[3]->SetDirection(output ? 0 : 1);
    RebuildPinList();
}

QByteArray TSerai812_USB::FirmwareImage(const QStringList &records)
{
    QByteArray image;
    for (const QString &record : records) {
        // In a record ':LLAAAATT..' the count is at character 1, the address at 3 and the data
        // from 9; a count of 0 ends the image.
        const int count = HexByte(record, 1);
        if (count == 0)
            break;
        const int address = HexByte(record, 3) * 256 + HexByte(record, 5);
        // The image grows with zeros to reach each record; e.g. three bytes at 0010h make it 19
        // bytes long, with zeros before them.
        if (image.size() < address + count)
            image.resize(address + count, '\0');
        for (int i = 0; i < count; ++i)
            image[address + i] = char(HexByte(record, 9 + 2 * i));
    }
    return image;
}

QByteArray TSerai812_USB::VendorRequest(uint16_t address, uint16_t length, bool fromChip, uint8_t data)
{
    // Bytes 1, 4 and 5 stay zero; the address and length are stored low byte first.
    QByteArray block(10, '\0');
    block[0] = char(0xA0);
    block[2] = char(address & 0xFF);
    block[3] = char(address >> 8);
    block[6] = char(length & 0xFF);
    block[7] = char(length >> 8);
    // 1 reads from the chip; 0 writes the data byte to it.
    block[8] = char(fromChip ? 1 : 0);
    block[9] = char(data);
    return block;
}

void TSerai812_USB::Lose()
{
    m_loss.Lose(Name, DeviceFileName(BaseAddress));
    m_file.reset();
}

bool TSerai812_USB::WriteChip(uint16_t address, uint8_t value)
{
    QByteArray none;
    // A write expects no reply bytes.
    if (m_file && m_file->Control(kVendorRequest, VendorRequest(address, 1, false, value), none))
        return true;
    Lose();
    return false;
}

std::optional<QByteArray> TSerai812_USB::ReadChip(uint16_t address, int length)
{
    QByteArray reply(kReplySize, '\0');
    // The call fails if fewer bytes than the asked length come back; the whole buffer is returned,
    // so callers index from 0.
    if (m_file && m_file->Control(kVendorRequest, VendorRequest(address, uint16_t(length), true), reply) &&
        reply.size() >= length)
        return reply;
    Lose();
    return std::nullopt;
}

bool TSerai812_USB::DownloadFirmware()
{
    QByteArray image = FirmwareImage(m_firmware);
    return m_file && m_file->Control(kAnchorDownload, QByteArray(2, '\0'), image);
}

void TSerai812_USB::SimStart()
{
    m_loss.Reset();
    m_file.reset();
    if (BaseAddress == 0)
        return;
    // -1 matches no byte, so the first step with port C as outputs always writes it.
    m_portCWritten = -1;
    // Without the converter's firmware the chip would run nothing of use:
    // the box is then not opened at all.
    if (!m_firmware.isEmpty())
        m_file = ControlDeviceFiles::Open(DeviceFileName(BaseAddress));
    if (!m_file)
        ReportUnopened(DeviceFileName(BaseAddress), DeviceNotFoundText());
    // Short-circuit order: the download runs only after the first write succeeded, and the final
    // write only after the download succeeded.
    if (m_file && !(WriteChip(kProcessorControl, 1) && DownloadFirmware() && WriteChip(kProcessorControl, 0)))
        Lose();
    // The interface start runs even if the box was not opened; steps then return early because the
    // file is missing.
    TIOInterface::SimStart();
}

void TSerai812_USB::SimStop()
{
    if (BaseAddress == 0)
        return;
    TIOInterface::SimStop();
    // Writes 1 to the processor control address before the file is closed.
    if (m_file)
        WriteChip(kProcessorControl, 1);
    m_file.reset();
}

void TSerai812_USB::MachEsJetzt()
{
    if (BaseAddress == 0 || !m_file)
        return;
    const uint32_t tick = Clock::Current().TickCount();
    // At most one exchange per tick; later calls in the same tick do nothing.
    if (tick == m_lastTick)
        return;
    m_lastTick = tick;
    const std::optional<QByteArray> readings = ReadChip(kReadings, 16);
    if (!readings)
        return;
    TIOPort &analogue = *Ports[0];
    for (int i = 0; i < 8; ++i)
        analogue.Pin(i).SetRaw(uint16_t(uint8_t(readings->at(2 * i)) * 16 + (uint8_t(readings->at(2 * i + 1)) & 0x0F)));
    const std::optional<QByteArray> pins = ReadChip(kPinStates, 3);
    // A failed read has already dropped the box, so the step ends here.
    if (!pins)
        return;
    TIOPort &portC = *Ports[3];
    if (m_portCOutput) {
        const int mask = portC.PinsToWord() & 0xFF;
        // Only a changed byte is written; a failed write returns before m_portCWritten records it.
        if (mask != m_portCWritten) {
            if (!WriteChip(kPortCOutput, uint8_t(mask)))
                return;
            m_portCWritten = mask;
        }
    } else {
        // As inputs, port C takes the third pin byte.
        portC.SetPinsFromWord(uint8_t(pins->at(2)));
    }
    const uint8_t a = uint8_t(pins->at(0)), b = uint8_t(pins->at(1));
    // Port A's two pins are bits 4 and 5 of the first byte.
    Ports[1]->Pin(0).SetBool(a & 0x10);
    Ports[1]->Pin(1).SetBool(a & 0x20);
    for (int i = 0; i < 3; ++i)
        Ports[2]->Pin(i).SetBool(b & (0x20 << i));
}

void TSerai812_USB::getKonfigData()
{
    TIOInterface::getKonfigData();
    m_device = std::clamp<int32_t>(BaseAddress, 0, kSeraiMaxDevice);
    // Combo index 0 is input and 1 is output.
    m_direction = m_portCOutput ? 1 : 0;
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    dialog->AddCombo(Translator::Translate(QStringLiteral("Gerät")), m_device, 130, UsbDeviceFileList(QStringLiteral("SERAI USB")));
    dialog->AddCombo(QStringLiteral("Port C"), m_direction, 130,
                     {Translator::Translate(QStringLiteral("Eingang")), Translator::Translate(QStringLiteral("Ausgang"))});
}

void TSerai812_USB::ApplyKonfig()
{
    TIOInterface::ApplyKonfig();
    BaseAddress = uint16_t(std::clamp<int32_t>(m_device, 0, kSeraiMaxDevice));
    UpdatePorts();
    // SetPortCOutput comes after UpdatePorts and rebuilds the pin list itself.
    SetPortCOutput(m_direction == 1);
}

void TSerai812_USB::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    writer.WriteBoolean(m_portCOutput);
}

void TSerai812_USB::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    // Reading goes through SetPortCOutput, so port C's direction and the pin list follow the
    // stored flag.
    SetPortCOutput(reader.ReadBoolean());
}

void TSerai812_USB::WriteSettings(IniFile &ini, const QString &section)
{
    MakerDriver::WriteDeviceNumber(ini, section, Name, BaseAddress);
}

void TSerai812_USB::ReadSettings(IniFile &ini, const QString &section)
{
    // UpdatePorts follows so that the ports reflect the device number just read.
    BaseAddress = MakerDriver::ReadDeviceNumber(ini, section);
    UpdatePorts();
}
