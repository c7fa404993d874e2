#pragma once
// Shared pieces of the tests of the clocks, flip-flops, mono-flops, delays
// and the frequency counter: input drivers, a hand-moved clock, records and
// element-state files.
#include "components/logic/LogicComponent.h"
#include "core/model/BauteilPin.h"
#include "core/text/Sprachen.h"
#include "core/program/Clock.h"
#include "core/files/IniFile.h"
#include "core/model/Iobt.h"
#include "core/stream/ValueStream.h"
#include "core/stream/Win1252.h"
#include "support/TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <deque>
#include <map>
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

// What a component class fixes: designator prefix, help number, pins,
// flags and library names in the three languages.
struct ComponentFacts {
    std::unique_ptr<TLogicComponent> c;
    const char *praefix;
    int helpId;
    QStringList inputs;
    QStringList outputs;
    bool properties;
    bool displayList;
    const char *names[3];
};

inline void CheckFacts(const ComponentFacts &e)
{
    const TLogicComponent &c = *e.c;
    SCOPED_TRACE(c.ClassName().toStdString());
    EXPECT_EQ(c.Praefix, QString::fromLatin1(e.praefix));
    EXPECT_EQ(c.HelpId, e.helpId);
    EXPECT_EQ(c.HasProperties, e.properties);
    EXPECT_EQ(c.OnDisplayList, e.displayList);
    EXPECT_TRUE(c.FrontClassName.isEmpty());
    ASSERT_EQ(c.InputCount, e.inputs.size());
    ASSERT_EQ(c.OutputCount, e.outputs.size());
    for (int i = 0; i < c.InputCount; ++i)
        EXPECT_EQ(c.Input(i).Name, e.inputs[i]);
    for (int i = 0; i < c.OutputCount; ++i)
        EXPECT_EQ(c.Output(i).Name, e.outputs[i]);
    for (uint8_t language : {0, 1, 2}) {
        Sprachen::SetLanguageIndex(language);
        EXPECT_EQ(c.BiboName(), QString::fromUtf8(e.names[language]));
    }
    Sprachen::SetLanguageIndex(0);
}

// An element-state file in a private folder.
class StateFile {
public:
    StateFile() : ini(dir.filePath(QStringLiteral("state.ini")), false) {}
    QTemporaryDir dir;
    IniFile ini;
};

} // namespace digitaltest
