#pragma once
// Shared pieces of the tests of the source, string, file and sound
// components: input drivers for numbers and texts, records, a hand-moved
// clock and a scratch program folder.
#include "components/logic/DigitalTestSupport.h"
#include "components/panel_io/SourceClasses.h"
#include "core/model/BauteilPin.h"
#include "core/model/ClassRegistry.h"
#include "core/program/Clock.h"
#include "core/model/Iobt.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include "core/stream/Win1252.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <deque>
#include <map>
#include <memory>

namespace paneliotest {

// Output pins that drive a component's inputs: numbers, logic levels or
// texts (a driver named "$" is a text pin).
class Drivers {
public:
    void Set(TIOBauteil &c, int i, Extended value) { Pin(c, i, false).Value = value; }
    void Bit(TIOBauteil &c, int i, bool high) { Set(c, i, high ? 5.0L : 0.0L); }
    void Text(TIOBauteil &c, int i, const QString &text) { Pin(c, i, true).SetText(text); }
    static void Open(TIOBauteil &c, int i) { c.Input(i).Driver = nullptr; }

private:
    TBauteilPin &Pin(TIOBauteil &c, int i, bool text)
    {
        TBauteilPin *&driver = m_driverOf[&c.Input(i)];
        if (!driver) {
            m_pins.emplace_back();
            driver = &m_pins.back();
        }
        driver->SetName(text ? QStringLiteral("$") : QStringLiteral("A"));
        c.Input(i).Driver = driver;
        return *driver;
    }
    std::deque<TBauteilPin> m_pins;
    std::map<TBauteilPin *, TBauteilPin *> m_driverOf;
};

inline bool High(const TIOBauteil &c, int output)
{
    return c.Output(output).Value > 2.5L;
}

using digitaltest::ComponentRecord;
using digitaltest::Record;

// A component of a registered class, by name, through the library's own
// registration.
template <class T>
std::unique_ptr<T> Make(const char *className)
{
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        RegisterSourceClasses(r);
        return r;
    }();
    auto obj = registry.CreateRegistered(QString::fromLatin1(className));
    auto *typed = dynamic_cast<T *>(obj.get());
    if (!typed) {
        ADD_FAILURE() << "no class " << className;
        return nullptr;
    }
    obj.release();
    return std::unique_ptr<T>(typed);
}

// Writes `obj`'s record and reads it into a fresh object of its class.
template <class T>
std::unique_ptr<T> RoundTrip(const T &obj, int version = 41)
{
    auto copy = Make<T>(obj.ClassName().toLatin1().constData());
    const QByteArray bytes = Record(obj);
    ValueReader reader(bytes);
    copy->LoadFromStream(reader, version);
    EXPECT_TRUE(reader.AtEnd());
    return copy;
}

// A test with the hand-moved clock, the dictionary, German, a scripted
// dialog and a scratch program folder with its "Data" folder.
class PanelIoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
        ASSERT_TRUE(folder.isValid());
        m_oldProgram = Publics::ProgramFolder();
        m_oldProject = Publics::ProjectFolder();
        Publics::SetProgramFolder(folder.path() + QLatin1Char('/'));
        Publics::SetProjectFolder(QString());
    }
    void TearDown() override
    {
        Sprachen::SetLanguageIndex(0);
        Publics::SetProgramFolder(m_oldProgram);
        Publics::SetProjectFolder(m_oldProject);
    }
    QString DataPath(const QString &name) const { return folder.path() + QStringLiteral("/Data/") + name; }

    ManualClock clock;
    ScopedClock scopedClock{clock};
    Drivers drivers;
    ScopedScriptedPropertyDialog user;
    QTemporaryDir folder;

private:
    QString m_oldProgram;
    QString m_oldProject;
};

} // namespace paneliotest
