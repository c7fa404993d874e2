#pragma once
// Shared pieces of the tests of the clocks, flip-flops, mono-flops, delays
// and the frequency counter: input drivers, a hand-moved clock, records and
// element-state files.
#include "core/BauteilPin.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/Iobt.h"
#include "core/ValueStream.h"
#include "core/Win1252.h"
#include "support/TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <deque>
#include <memory>

namespace digitaltest {

// Output pins that drive a component's inputs.
class Drivers {
public:
    // Drives input `i` with a number (5.0 HIGH, 0.0 LOW for logic).
    void Set(TIOBauteil &c, int i, Extended value)
    {
        TBauteilPin *&driver = m_driverOf[&c.Input(i)];
        if (!driver) {
            m_pins.emplace_back();
            driver = &m_pins.back();
        }
        driver->Value = value;
        c.Input(i).Driver = driver;
    }
    void Bit(TIOBauteil &c, int i, bool high) { Set(c, i, high ? 5.0L : 0.0L); }
    static void Open(TIOBauteil &c, int i) { c.Input(i).Driver = nullptr; }

private:
    std::deque<TBauteilPin> m_pins;
    std::map<TBauteilPin *, TBauteilPin *> m_driverOf;
};

inline bool High(const TIOBauteil &c, int output)
{
    return c.Output(output).Value > 2.5L;
}

// A test with the hand-moved clock installed.
class TimedTest : public ::testing::Test {
protected:
    ManualClock clock;
    ScopedClock scopedClock{clock};
    Drivers drivers;
};

inline QByteArray Record(const TBauteil &obj)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    obj.SaveToStream(writer);
    return bytes;
}

// The component record of a fresh component at (300, 300): no inversion,
// not adjustable at run time, labelled with its library name.
inline QByteArray ComponentRecord(int inputs, int outputs, const QString &label)
{
    QByteArray b = testsupport::Bytes({2, 0, 3, 0x2C, 0x01, 3, 0x2C, 0x01, 2, inputs, 2, outputs, 8});
    for (int i = 0; i < inputs + outputs; ++i)
        b.append(char(8));
    b.append(char(8));
    const QByteArray text = Win1252::Encode(label);
    b.append(char(6));
    b.append(char(text.size()));
    b.append(text);
    return b;
}

// The release-3.0 component record: it ends after the pin flags.
inline QByteArray OldComponentRecord(int inputs, int outputs)
{
    QByteArray b = testsupport::Bytes({2, 0, 3, 0x2C, 0x01, 3, 0x2C, 0x01, 2, inputs, 2, outputs, 8});
    for (int i = 0; i < inputs + outputs; ++i)
        b.append(char(8));
    return b;
}

template <class T>
std::unique_ptr<T> ReadBack(const QByteArray &bytes, int version = 41, bool *atEnd = nullptr)
{
    auto obj = MakeBauteil<T>();
    ValueReader reader(bytes);
    obj->LoadFromStream(reader, version);
    if (atEnd)
        *atEnd = reader.AtEnd();
    return obj;
}

// An element-state file in a private folder.
class StateFile {
public:
    StateFile() : ini(dir.filePath(QStringLiteral("state.ini")), false) {}
    QTemporaryDir dir;
    IniFile ini;
};

} // namespace digitaltest
