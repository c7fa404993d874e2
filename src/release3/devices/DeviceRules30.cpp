/*
 * Conversions for the device dialogs: address text, list and card indexes, packed control bytes
 * and addresses, sensor IDs, pin ranges, and checks for range limits and links. The functions keep
 * no state, and most clamp an index or fall back to a default instead of failing.
 */
#include "release3/devices/DeviceRules30.h"
#include "core/model/PinRangeEditor.h"
#include "core/text/Sprachen.h"
#include "hardware/links/ManufacturerLinks.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace DeviceRules30 {

QString AddressText(uint32_t value, int digits)
{
    // Pads with zeros to at least `digits` but never cuts: 0x3BC with 4 gives "03BC", and 0x12345
    // with 4 gives "12345".
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

int IndexFromText(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    // Text that is not a number, an infinite value, or one beyond a billion gives 0 before the int
    // conversion can overflow. "2,6" reads as 2.6 and rounds to 3.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e9)
        return 0;
    return int(std::lround(value));
}

int ShownListIndex(int stored, int devicesFound)
{
    // Entry 0 is "none", so entries 1 .. devicesFound are devices. With 3 found, stored 3 is shown
    // and stored 4 falls back to 0.
    return stored >= 0 && stored <= devicesFound ? stored : 0;
}

int ShownCardIndex(int stored, int cards) { return stored >= 0 && stored < cards ? stored : 0; }

int StoredListIndex(int stored, int chosenIndex, bool userChose)
{
    return userChose ? chosenIndex : stored;
}

uint8_t ControlWord8255(const Ports8255 &ports)
{
    // Ports A and C high as inputs give $80 | $10 | $08 = $98.
    return uint8_t(0x80 | (ports.aIn ? 0x10 : 0) | (ports.bIn ? 0x02 : 0) | (ports.cLowIn ? 0x01 : 0) |
                   (ports.cHighIn ? 0x08 : 0));
}

Ports8255 PortsOf8255(uint8_t controlWord)
{
    return {(controlWord & 0x10) != 0, (controlWord & 0x02) != 0, (controlWord & 0x01) != 0, (controlWord & 0x08) != 0};
}

uint8_t ControlByteAD12LC(bool digitalInput) { return uint8_t(0x88 | (digitalInput ? 0x10 : 0)); }
bool DigitalInputOfAD12LC(uint8_t controlByte) { return (controlByte & 0x10) != 0; }

// Each part keeps only its low four bits: printer port 2 and card 3 give $32, and card 17 would
// land as card 1.
uint16_t K8000Address(int printerPort, int card) { return uint16_t(((card & 0x0F) << 4) | (printerPort & 0x0F)); }
int K8000PrinterPort(uint16_t address) { return address & 0x0F; }
int K8000Card(uint16_t address) { return (address >> 4) & 0x0F; }

int RelayCardCount(int typed) { return std::clamp(typed, 1, 60); }
int ME4600ChannelCount(int typed) { return std::clamp(typed, 1, 32); }

namespace {

// The first sensor ID of each entry of the sensor-type list.
constexpr std::array<int, 13> kSensorBase{255, 0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 88, 104};

template <size_t N>
PinRange Symmetric(const std::array<double, N> &uppers, int index)
{
    // The index is clamped to the table, so index 9 in an eight-entry table gives its last value
    // 1, the range -1 .. 1.
    const double upper = uppers[size_t(std::clamp(index, 0, int(N) - 1))];
    return {-upper, upper};
}

} // namespace

// 255 is entry 0. Any other ID maps to the entry whose block of eight holds it: 21 lies in 16 ..
// 23 and gives entry 3, while 112 and above give nullopt.
std::optional<int> SensorTypeIndex(int sensorId)
{
    if (sensorId == 255)
        return 0;
    for (size_t i = 1; i < kSensorBase.size(); ++i)
        if (sensorId >= kSensorBase[i] && sensorId < kSensorBase[i] + 8)
            return int(i);
    return std::nullopt;
}

int SensorId(int typeIndex, int addressIndex)
{
    // The base 255 of entry 0 ignores the address. The others add the address clamped to 0 .. 7,
    // so type 3 with address 5 gives 16 + 5 = 21.
    const int base = kSensorBase[size_t(std::clamp(typeIndex, 0, int(kSensorBase.size()) - 1))];
    return base == 255 ? 255 : base + std::clamp(addressIndex, 0, 7);
}

QString SensorIdText(int sensorId)
{
    // Only the low byte is shown, as two digits: 21 gives "Sensor-ID: $15 hex".
    return QStringLiteral("Sensor-ID: $") + AddressText(uint32_t(sensorId & 0xFF), 2) + QStringLiteral(" hex");
}

PinRange SymmetricRange(int index)
{
    static constexpr std::array<double, 8> kUpper{20, 10, 5, 4, 2.5, 2, 1.25, 1};
    return Symmetric(kUpper, index);
}

PinRange Pmd1608Range(int index)
{
    static constexpr std::array<double, 4> kUpper{10, 5, 2, 1};
    return Symmetric(kUpper, index);
}

PinRange UE9Range(int rangeIndex, bool bipolar)
{
    static constexpr std::array<double, 4> kUpper{5, 2.5, 1.25, 0.625};
    const double upper = kUpper[size_t(std::clamp(rangeIndex, 0, 3))];
    // The lower limit follows only the polarity: range 2 is -5 .. 1.25 bipolar and 0 .. 1.25
    // unipolar.
    return {bipolar ? -5.0 : 0.0, upper};
}

bool U12RangeFree(int modeIndex, bool modeEnabled) { return modeIndex == 1 || !modeEnabled; }

QString ME4000ChannelText(int voltageRange, int polarity, int inputMode)
{
    return QString::fromLatin1(voltageRange == 0 ? "2.5 Volt, " : "10 Volt, ") +
           QString::fromLatin1(polarity == 0 ? "unipolar, " : "bipolar, ") +
           QString::fromLatin1(inputMode == 0 ? "single-ended" : "differential");
}

RangeRead ReadPinRange(const QString &minText, const QString &maxText)
{
    Extended lower = 0;
    Extended upper = 0;
    RangeRead read;
    // Both limits must read before either is used. If one fails, the range falls back to 0 .. 5,
    // which is never flagged equal.
    if (PinRangeEditor::TextToLimit(minText, lower) && PinRangeEditor::TextToLimit(maxText, upper))
        read.range = {double(lower), double(upper)};
    else
        read.range = {0.0, 5.0};
    read.equal = read.range.lower == read.range.upper;
    return read;
}

QString EqualLimitsMessage()
{
    return Sprachen::Pick(QStringLiteral("Minimum und Maximum dürfen nicht gleich sein."),
                          QStringLiteral("Minimum and maximum must not be equal."),
                          QStringLiteral("Le minimum et le maximum ne doivent pas être égaux."));
}

bool LinkOpenable(const QString &link)
{
    return ManufacturerLinks::OpenableWith(link, {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp")});
}

} // namespace DeviceRules30
