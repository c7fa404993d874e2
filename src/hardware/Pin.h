#pragma once
#include "core/text/Extended.h"
#include "hardware/RecordedName.h"
#include <QString>
#include <array>
#include <cstdint>

class ValueReader;
class ValueWriter;

// One pin of a hardware port. Values are physical (5.0 HIGH, 0.0 LOW for
// logic pins); the raw range maps them to the device's converter steps.
class TPin {
public:
    static constexpr int kReservedCount = 11;
    static constexpr int kVersion = 1;

    TPin() = default;

    // Copies the pin's description (with the names its record gave it) and
    // settings, not its value, text, time stamp or list indexes.
    void Assign(const TPin &other);

    // The physical value of one raw step; 0 when the raw range is empty.
    Extended Resolution() const;
    // The value as a raw step, limited to RawMin .. RawMax, halves to even.
    // An empty raw range or equal limits give RawMin.
    int GetRaw() const;
    void SetRaw(uint16_t raw);

    // Value and time stamp (the performance counter now).
    void SetValue(Extended value);
    void SetBool(bool high) { SetValue(high ? 5.0L : 0.0L); }
    bool IsHigh() const { return Value > 2.5L; }

    // The stored record; a "^" in the comment turns into a blank (in the pin
    // itself), so the version split reads it back unchanged.
    void WriteToStream(ValueWriter &writer);
    void ReadFromStream(ValueReader &reader);
    // The comment and name shown once the device has read its record are
    // those of the record (RecordedName).
    void NoteNamesAsRead();
    // A pin made anew in place of `old` (a meter names its pins anew):
    // the names the record gave the pin in that place.
    void TakeRecordedNames(const TPin &old);

    int Version = kVersion;
    QString Beschreibung;
    QString Anschluss;
    QString Text;
    int PortIndex = 0;
    int PinIndex = 0;
    Extended Lower = 0;
    Extended Upper = 0;
    bool Scalable = false;
    Extended Value = 0;
    Extended OldValue = 0;  // scratch for drivers, not stored
    uint8_t OldState = 0;   // scratch for drivers, not stored
    uint16_t RawMin = 0;
    uint16_t RawMax = 255;
    Extended Factor = 1.0L;
    Extended Offset = 0.0L;
    uint8_t Direction = 0;  // 1: set by the circuit, 0: read from the device
    uint8_t Flag1 = 0;
    uint8_t Flag2 = 0;
    uint8_t Flag3 = 0;
    std::array<int32_t, kReservedCount> Reserved{};
    int64_t TimeStamp = 0;

private:
    RecordedName m_recordComment;
    RecordedName m_recordPinName;
};

// Splits a stored "name^version" text: the name and the version (0 when the
// text holds no "^"). Throws StreamError when the version is not a number.
struct VersionedName {
    QString Name;
    int Version = 0;
};
VersionedName SplitVersionedName(const QString &stored);
