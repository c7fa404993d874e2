/*
 * A pin's copying, its scaling between physical values and converter steps, and its record. The
 * value maps linearly from Lower .. Upper onto RawMin .. RawMax; GetRaw and SetRaw convert each
 * way, and SetValue stamps each change with the performance counter. A record is written field by
 * field and read back in the same order, with the pin's version after a caret in the comment; a
 * record of version 0 ends after the raw range. RecordedName keeps the names as they were read, so
 * an unchanged project writes them back unchanged.
 */
#include "hardware/Pin.h"
#include "core/program/Clock.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "core/stream/LiveValues.h"
#include "core/stream/ValueStream.h"

// Version, Value, Text, TimeStamp, OldValue, OldState, PortIndex and PinIndex keep their own
// values.
void TPin::Assign(const TPin &other)
{
    Beschreibung = other.Beschreibung;
    Anschluss = other.Anschluss;
    Lower = other.Lower;
    Upper = other.Upper;
    Scalable = other.Scalable;
    RawMin = other.RawMin;
    RawMax = other.RawMax;
    Factor = other.Factor;
    Offset = other.Offset;
    Direction = other.Direction;
    Flag1 = other.Flag1;
    Flag2 = other.Flag2;
    Flag3 = other.Flag3;
    Reserved = other.Reserved;
    TakeRecordedNames(other);
}

void TPin::TakeRecordedNames(const TPin &old)
{
    m_recordComment = old.m_recordComment;
    m_recordPinName = old.m_recordPinName;
}

void TPin::NoteNamesAsRead()
{
    m_recordComment.NoteShown(Beschreibung);
    m_recordPinName.NoteShown(Anschluss);
}

// Example: 0 .. 10 V over steps 0 .. 1023 gives 10 / 1023 V per step.
Extended TPin::Resolution() const
{
    if (RawMax == RawMin)
        return 0;
    return (Upper - Lower) / (Extended(RawMax) - Extended(RawMin));
}

int TPin::GetRaw() const
{
    // A pin whose limits or raw range coincide has no steps to map to.
    const Extended resolution = Resolution();
    if (resolution == 0)
        return RawMin;
    // Scaled by the raw span first: a value half way between two steps
    // (0 V of -10 .. +10 V in 16 bits is step 32767.5) stays exactly half
    // way, as dividing by the rounded resolution would not keep it.
    const Extended d = (Value - Lower) * (Extended(RawMax) - Extended(RawMin)) / (Upper - Lower) + Extended(RawMin);
    // Limits come before rounding: 12 V on a 0 .. 10 V pin gives RawMax, and -1 V gives RawMin.
    if (d > Extended(RawMax))
        return RawMax;
    if (d < Extended(RawMin))
        return RawMin;
    return int(Num::Round(d));
}

// The inverse of GetRaw, with no limit: a step above RawMax gives a value beyond Upper. On 0 .. 10
// V over 0 .. 1023, step 512 gives about 5.005 V. With an empty raw range the value is always
// Lower.
void TPin::SetRaw(uint16_t raw)
{
    SetValue((Extended(raw) - Extended(RawMin)) * Resolution() + Lower);
}

void TPin::SetValue(Extended value)
{
    Value = value;
    TimeStamp = Clock::Current().PerformanceCounter();
}

void TPin::WriteToStream(ValueWriter &writer)
{
    // The caret leaves the pin itself, so the split on reading finds the version at the only
    // caret.
    Beschreibung.replace(QLatin1Char('^'), QLatin1Char(' '));
    writer.WriteString(m_recordComment.ToWrite(Beschreibung) + QLatin1Char('^') + QString::number(Version));
    writer.WriteString(m_recordPinName.ToWrite(Anschluss));
    writer.WriteInteger(PortIndex);
    writer.WriteInteger(PinIndex);
    writer.WriteFloat(Lower);
    writer.WriteFloat(Upper);
    writer.WriteBoolean(Scalable);
    // The current value is what a run left, not a setting.
    writer.WriteFloat(LiveValues::AreLeft() ? Extended(0) : Value);
    writer.WriteInteger(RawMin);
    writer.WriteInteger(RawMax);
    writer.WriteFloat(Factor);
    writer.WriteFloat(Offset);
    writer.WriteInteger(Direction);
    writer.WriteInteger(Flag1);
    writer.WriteInteger(Flag2);
    writer.WriteInteger(Flag3);
    for (int32_t r : Reserved)
        writer.WriteInteger(r);
}

void TPin::ReadFromStream(ValueReader &reader)
{
    // The version read goes to a local only; the pin's own Version field keeps its value.
    const VersionedName head = SplitVersionedName(reader.ReadString());
    Beschreibung = head.Name;
    m_recordComment.Read(Beschreibung);
    const int storedVersion = head.Version;
    Anschluss = reader.ReadString();
    m_recordPinName.Read(Anschluss);
    PortIndex = reader.ReadInteger();
    PinIndex = reader.ReadInteger();
    Lower = reader.ReadFloat();
    Upper = reader.ReadFloat();
    Scalable = reader.ReadBoolean();
    // Through SetValue, so the read value gets a new time stamp.
    SetValue(reader.ReadFloat());
    // Both raw limits are cut to 16 bits.
    RawMin = uint16_t(reader.ReadInteger());
    RawMax = uint16_t(reader.ReadInteger());
    // A comment with no caret gives version 0: such a record ends here, and every later field
    // takes its default.
    if (storedVersion < 1) {
        Factor = 1.0L;
        Offset = 0.0L;
        Direction = 0;
        Flag1 = Flag2 = Flag3 = 0;
        Reserved.fill(0);
        return;
    }
    Factor = reader.ReadFloat();
    Offset = reader.ReadFloat();
    // Set by the circuit or read from the device: a device's flat pin list
    // knows no third kind.
    Direction = reader.ReadInteger() != 0 ? 1 : 0;
    Flag1 = uint8_t(reader.ReadInteger());
    Flag2 = uint8_t(reader.ReadInteger());
    Flag3 = uint8_t(reader.ReadInteger());
    for (int32_t &r : Reserved)
        r = reader.ReadInteger();
}

// Splits at the first caret and reads the rest, trimmed, as an integer. "Eingang 3^1" gives
// {"Eingang 3", 1}; "A^" and "A^x" throw StreamError with a message in three languages.
VersionedName SplitVersionedName(const QString &stored)
{
    const qsizetype caret = stored.indexOf(QLatin1Char('^'));
    if (caret < 0)
        return {stored, 0};
    bool ok = false;
    const QString digits = stored.mid(caret + 1);
    const int version = digits.trimmed().toInt(&ok);
    if (!ok)
        throw StreamError(Sprachen::Pick(
            QStringLiteral("Ungültige Versionsangabe \"%1\" in einem Hardware-Datensatz").arg(digits),
            QStringLiteral("Invalid version \"%1\" in a hardware record").arg(digits),
            QStringLiteral("Version non valable \"%1\" dans un enregistrement matériel").arg(digits)));
    return {stored.left(caret), version};
}
