// The joystick read from fake device files (named pipes in a folder of the
// test) fed with the kernel's joystick events: axes rescaled, Y turned,
// buttons, the 25 ms rhythm, a stick that is missing or goes away during a
// run, the dialog's list by joystick number.
#include "hardware/serial_usb/joystick/Joystick.h"
#include "hardware/serial_usb/BoxTestSupport.h"
#include "core/files/IniFile.h"
#include "platform/Joysticks.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QTemporaryDir>
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace boxtest;

// A fake joystick: the pipe "js<n>" and its writing end.
class FakeStick {
public:
    FakeStick(const QString &folder, int identifier)
    {
        // The pipe is named js followed by the identifier, in the folder the joystick lookup is
        // pointed at.
        const QByteArray path = QFile::encodeName(folder + QStringLiteral("/js") + QString::number(identifier));
        mkfifo(path.constData(), 0600);
        // Opening read-write and non-blocking keeps open from waiting for a reader and keeps
        // writes from blocking.
        m_fd = ::open(path.constData(), O_RDWR | O_NONBLOCK);
    }
    ~FakeStick() { Unplug(); }
    void Event(uint8_t type, uint8_t number, int16_t value)
    {
        // The event time is 0; the fields go in js_event order: time, value, type, number.
        js_event e{0, value, type, number};
        // Each event must go into the pipe whole.
        EXPECT_EQ(::write(m_fd, &e, sizeof e), ssize_t(sizeof e));
    }
    void Axis(uint8_t number, int16_t value) { Event(JS_EVENT_AXIS, number, value); }
    void Button(uint8_t number, bool down) { Event(JS_EVENT_BUTTON, number, down ? 1 : 0); }
    // Closing leaves the pipe without a writer, which is how a stick is pulled out; setting -1
    // makes a second call do nothing.
    void Unplug()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

class JoystickTest : public ::testing::Test {
protected:
    // Device files are looked up in the test's temporary folder, and the folder is cleared again
    // on destruction.
    JoystickTest() { Joysticks::SetFolder(dir.path()); }
    ~JoystickTest() override { Joysticks::SetFolder(QString()); }
    Extended Value(const char *pin) { return PinNamed(stick, QString::fromLatin1(pin)).Value; }

    ScopedLanguage language;
    CardBench bench;
    RunReports reports;
    QTemporaryDir dir;
    TJoystick stick;
};

TEST_F(JoystickTest, AxesAreRescaledYTurnedAndButtonsRead)
{
    // Stored numbers are one above the file identifier, so number 2 reads js1, and 0 reads none.
    FakeStick js1(dir.path(), 1);
    stick.BaseAddress = 2; // the second identifier
    js1.Event(JS_EVENT_AXIS | JS_EVENT_INIT, 0, 0);
    js1.Axis(1, -32767); // fully forward
    js1.Axis(2, 32767);
    js1.Button(0, true);
    js1.Button(2, true);
    js1.Button(5, true); // beyond the four pins
    stick.SimStart();
    bench.clock.AdvanceMs(25);
    stick.MachEsJetzt();
    // X at 0 reads 0, Y at -32767 reads 100 because Y is turned, and Z at 32767 reads 100. Pressed
    // buttons read 5, and button 5 has no pin.
    EXPECT_NEAR(double(Value("X")), 0.0, 0.01);
    EXPECT_DOUBLE_EQ(double(Value("Y")), 100.0);
    EXPECT_DOUBLE_EQ(double(Value("Z")), 100.0);
    EXPECT_DOUBLE_EQ(double(Value("B0")), 5.0);
    EXPECT_DOUBLE_EQ(double(Value("B1")), 0.0);
    EXPECT_DOUBLE_EQ(double(Value("B2")), 5.0);
    EXPECT_DOUBLE_EQ(double(Value("B3")), 0.0);

    // Within 25 ms of a reading nothing new is taken.
    js1.Axis(0, -32767);
    js1.Button(0, false);
    // 24 ms is short of the rhythm, so X stays 0. One more ms makes 25, and then X at -32767 reads
    // -100 and B0 is released.
    bench.clock.AdvanceMs(24);
    stick.MachEsJetzt();
    EXPECT_NEAR(double(Value("X")), 0.0, 0.01);
    bench.clock.AdvanceMs(1);
    stick.MachEsJetzt();
    EXPECT_DOUBLE_EQ(double(Value("X")), -100.0);
    EXPECT_DOUBLE_EQ(double(Value("B0")), 0.0);
    stick.SimStop();
}

TEST_F(JoystickTest, AxisValuesMapOntoTheWholeRawRange)
{
    // -32768 and -32767 both give 0, 0 gives 32768 and 32767 gives 65535, while -1 gives 32766.
    const std::pair<int, int> cases[] = {{-32768, 0}, {-32767, 0}, {0, 32768}, {32767, 65535}, {-1, 32766}};
    for (const auto &[value, raw] : cases)
        EXPECT_EQ(JoystickDevice::AxisToRaw(value), raw) << value;
}

// Number 0 chooses no stick; a chosen one that is missing is told once per
// run, with its device file.
TEST_F(JoystickTest, AMissingStickLeavesThePinsAsTheyAreAndIsToldOncePerRun)
{
    // Number 0 tells nothing; 1 and 17 have no pipe and are each told once in three steps.
    for (const auto &[number, told] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{17, 1}}) {
        reports.messages.clear();
        stick.BaseAddress = uint16_t(number);
        // X is set to 12 first, to show that a missing stick leaves it alone.
        PinNamed(stick, QStringLiteral("X")).SetValue(12);
        stick.SimStart();
        Steps(stick, bench, 3, 30);
        stick.SimStop();
        EXPECT_DOUBLE_EQ(double(Value("X")), 12.0) << number;
        ASSERT_EQ(reports.messages.size(), told) << number;
        if (told) {
            EXPECT_TRUE(reports.messages[0].startsWith(stick.Name + QStringLiteral(" an Joystick #%1: ").arg(number)))
                << reports.messages[0].toStdString();
        }
    }
}

TEST_F(JoystickTest, AStickPulledOutDuringARunIsReportedOnce)
{
    FakeStick js0(dir.path(), 0);
    stick.BaseAddress = 1;
    js0.Axis(0, 32767);
    stick.SimStart();
    Steps(stick, bench, 2, 30);
    EXPECT_DOUBLE_EQ(double(Value("X")), 100.0);
    // Closing the writer mid-run; twenty more steps bring a single message naming the device file,
    // and X keeps its last value.
    js0.Unplug();
    Steps(stick, bench, 20, 30);
    stick.SimStop();
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].contains(dir.path() + QStringLiteral("/js0"))) << reports.messages[0].toStdString();
    EXPECT_DOUBLE_EQ(double(Value("X")), 100.0);
}

TEST_F(JoystickTest, TheDialogStoresTheNumberOfTheChosenStick)
{
    // Only the second of two identifiers is there.
    FakeStick js1(dir.path(), 1);
    ScopedScriptedPropertyDialog user;
    QStringList items;
    // Takes the items of the first row and picks item 1. With only js1 present the items are
    // "Kein" and "Joystick #2", so number 2 is stored.
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        items = d.Row(0).Items;
        d.Value(0).Number = 1;
        d.Choose(PropertyDialog::mrOK);
    };
    stick.KonfigDialog = stick.CreateKonfigDialog();
    stick.getKonfigData();
    ASSERT_EQ(stick.ShowKonfigDialog(), 1);
    stick.ApplyKonfig();
    stick.KonfigDialog.reset();
    EXPECT_EQ(items, (QStringList{"Kein", "Joystick #2"}));
    EXPECT_EQ(stick.BaseAddress, 2);
    // And that stick is the one read.
    js1.Axis(0, 32767);
    stick.SimStart();
    Steps(stick, bench, 1, 30);
    stick.SimStop();
    EXPECT_DOUBLE_EQ(double(Value("X")), 100.0);
}

TEST_F(JoystickTest, SettingsAndTexts)
{
    QTemporaryDir settings;
    IniFile ini(settings.filePath(QStringLiteral("HARDWARE.INI")), false);
    stick.BaseAddress = 12;
    stick.WriteSettings(ini, QStringLiteral("JS1"));
    // The number is stored under the key Joystick# in the given section.
    EXPECT_EQ(ini.ReadString(QStringLiteral("JS1"), QStringLiteral("Joystick#"), QString()), QStringLiteral("12"));
    TJoystick back;
    back.ReadSettings(ini, QStringLiteral("JS1"));
    EXPECT_EQ(back.BaseAddress, 12);
    EXPECT_EQ(back.HelpNumber, 18775);
    // Language 2 gives French texts to sticks made after the switch.
    Sprachen::SetLanguageIndex(2);
    TJoystick french;
    EXPECT_EQ(french.Name, QStringLiteral("Interface joystick"));
    EXPECT_EQ(PinNamed(french, QStringLiteral("Z")).Beschreibung, QStringLiteral("Axe-Z"));
}

} // namespace
