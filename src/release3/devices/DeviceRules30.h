#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The rules the release-3.0 device dialogs apply, as plain functions: what a
// form shows for a stored value and what it stores for a choice. The forms
// only move texts and indexes between their controls and these.
namespace DeviceRules30 {

// --- Connection fields ---------------------------------------------------------------------

// An address or device number as upper-case hexadecimal digits, at least
// `digits` of them ("3BC", "0300").
QString AddressText(uint32_t value, int digits);

// A list index typed as a number ("2", "2,6"): a comma counts as decimal
// point, the value is rounded; unreadable text gives 0.
int IndexFromText(const QString &text);

// The entry a device list shows for a stored index: the index itself, or 0
// ("none") when it lies beyond the devices found now.
int ShownListIndex(int stored, int devicesFound);

// The entry a list of numbered cards without a "none" entry shows for a
// stored card number: the number itself, or the first card when the list
// holds no such card.
int ShownCardIndex(int stored, int cards);

// What a device list stores on OK. A stored index the list could not show
// (its device is not connected now) is kept unless the user chose another
// entry in the list.
int StoredListIndex(int stored, int chosenIndex, bool userChose);

// --- Control words -------------------------------------------------------------------------

// The mode-0 control word of an 8255 chip: $80, plus $10 for port A, $02 for
// port B, $01 for port C bits 0..3 and $08 for bits 4..7 as inputs.
struct Ports8255 {
    bool aIn = false;
    bool bIn = false;
    bool cLowIn = false;
    bool cHighIn = false;
    bool operator==(const Ports8255 &) const = default;
};
uint8_t ControlWord8255(const Ports8255 &ports);
Ports8255 PortsOf8255(uint8_t controlWord);

// The AD12LC card's control byte: $88, plus $10 with the digital port as input.
uint8_t ControlByteAD12LC(bool digitalInput);
bool DigitalInputOfAD12LC(uint8_t controlByte);

// The K8000 card: card number in bits 4..7, printer port in bits 0..3.
uint16_t K8000Address(int printerPort, int card);
int K8000PrinterPort(uint16_t address);
int K8000Card(uint16_t address);

// --- Counts --------------------------------------------------------------------------------

// Serial relay cards on one line: 1 .. 60.
int RelayCardCount(int typed);
// Analogue channels of the ME-4600: 1 .. 32.
int ME4600ChannelCount(int typed);

// --- Weather sensors -----------------------------------------------------------------------

// The sensor-type entry of a sensor ID; nullopt leaves the list as it is.
std::optional<int> SensorTypeIndex(int sensorId);
// The sensor ID of a type entry and address entry (255: remote control).
int SensorId(int typeIndex, int addressIndex);
// "Sensor-ID: $2A hex".
QString SensorIdText(int sensorId);

// --- Pin ranges ----------------------------------------------------------------------------

struct PinRange {
    double lower = 0;
    double upper = 0;
    bool operator==(const PinRange &) const = default;
};
// The symmetric ranges of the PMD-1008, PMD-1208LS and LabJack U12
// ("+/- 20" .. "+/- 1", index 0 .. 7) and of the PMD-1608 (10, 5, 2, 1 V).
PinRange SymmetricRange(int index);
PinRange Pmd1608Range(int index);
// The LabJack UE9's ranges: upper 5, 2.5, 1.25, 0.625 V; bipolar ranges
// reach down to -5 V.
PinRange UE9Range(int rangeIndex, bool bipolar);
// The U12 range list is free in differential mode or when the mode is
// fixed; single-ended inputs always measure +/- 10 V.
bool U12RangeFree(int modeIndex, bool modeEnabled);
inline constexpr int kU12SingleEndedRange = 1;
// The channel line of an ME-4000 analogue pin: "10 Volt, bipolar, single-ended".
QString ME4000ChannelText(int voltageRange, int polarity, int inputMode);

// The range dialog of a pin: both limits read in the system's number format
// (either separator); a text that is no number gives the range 0 .. 5.
// `equal` when both limits are the same, which no pin can scale to.
struct RangeRead {
    PinRange range;
    bool equal = false;
};
RangeRead ReadPinRange(const QString &minText, const QString &maxText);
QString EqualLimitsMessage();

// --- Makers' links -------------------------------------------------------------------------

// A link the desktop may open: http, https or ftp, with a host.
bool LinkOpenable(const QString &link);

} // namespace DeviceRules30
