#pragma once
#include "AnalogTestSupport.h"
#include "core/program/Clock.h"
#include "core/files/IniFile.h"
#include "core/model/Iobt.h"
#include "core/stream/ValueStream.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace controltest {

// The test clock, installed for the lifetime of the object.
class TestClock {
public:
    void AdvanceSeconds(double s) { m_clock.AdvanceSeconds(s); }
    void Advance(int64_t ticks) { m_clock.Advance(ticks); }
    int64_t Now() const { return m_clock.PerformanceCounter(); }

private:
    ManualClock m_clock;
    ScopedClock m_scope{m_clock};
};

// Writes `bt` and reads the record back into a new object of its class
// with the given format version; the marker after the record must follow.
template <class T>
std::unique_ptr<T> RoundTrip(const T &bt, int version = 41)
{
    const QByteArray bytes = RecordWithMarker(bt);
    auto back = MakeBauteil<T>();
    ValueReader reader(bytes);
    back->LoadFromStream(reader, version);
    EXPECT_EQ(reader.ReadInteger(), 4711);
    return back;
}

// Reads a record from bytes into a new object; the marker must follow.
template <class T>
std::unique_ptr<T> ReadRecord(const QByteArray &bytes, int version = 41)
{
    auto back = MakeBauteil<T>();
    ValueReader reader(bytes);
    back->LoadFromStream(reader, version);
    EXPECT_EQ(reader.ReadInteger(), 4711);
    return back;
}

// The component part of a record of format version 2: record version,
// position, pin counts and the mirror flag; no pin inversions, no label.
inline QByteArray Version2ComponentPart(int inputs, int outputs)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    for (int v : {0, 40, 60, inputs, outputs})
        writer.WriteInteger(v);
    writer.WriteBoolean(false);
    return bytes;
}

// An element-state file in a private folder.
class ControlStateFile {
public:
    ControlStateFile() : m_ini(m_dir.filePath(QStringLiteral("state.ini")), false) {}
    IniFile &Ini() { return m_ini; }

private:
    QTemporaryDir m_dir;
    IniFile m_ini;
};

// The 10 bytes of an 80-bit value, least significant first.
inline QByteArray ExtendedBytes(Extended v)
{
    QByteArray bytes;
    ValueWriter(bytes).WriteRawExtended(v);
    return bytes;
}

// A tagged Float as the stream writer stores it (tag 5 and 10 bytes).
inline QByteArray FloatBytes(Extended v)
{
    return QByteArray(1, char(5)) + ExtendedBytes(v);
}

} // namespace controltest
