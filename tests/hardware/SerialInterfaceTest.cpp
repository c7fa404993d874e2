// Serial devices share one port object per COM number: choosing, moving,
// opening at start and closing at stop, the dialog row, settings keys.
#include "FakeSerial.h"
#include "core/files/IniFile.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/BTHardware.h"
#include "hardware/ComDialog.h"
#include "hardware/SerialInterface.h"
#include "platform/SerialPortMap.h"
#include "support/ScriptedPropertyDialog.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using hwtest::FakeLine;
using hwtest::FakeSerial;

// A device at 4800 baud, 7 data bits, even parity, with one 8-bit port each way.
class TTestSerialDevice : public TSerialInterface {
public:
    // The output port is Ports[0] and the input port Ports[1], the order the tests below index by.
    TTestSerialDevice()
    {
        AddPort(std::make_unique<TSerialDOutPort>());
        AddPort(std::make_unique<TSerialDInPort>());
        RebuildPinList();
    }
    QString ClassName() const override { return QStringLiteral("TTestSerialDevice"); }
    void SetLineParams() override
    {
        // Counts how often the shared port object asks this device for its line settings.
        ++lineParamCalls;
        TCate &comm = Comm();
        comm.SetBaudRate(5);
        comm.SetDatabits(TCustomComm::db7);
        comm.SetParity(TCustomComm::paEven);
    }
    int lineParamCalls = 0;
};

class SerialInterfaceTest : public ::testing::Test {
protected:
    // Language 0 makes the expected German texts match. The empty table keeps earlier tests' port
    // objects out. The factory gives every new port object a FakeSerial on the same FakeLine.
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(0);
        ComPorts::Clear();
        TCustomComm::SetTransportFactory([this] { return std::make_unique<FakeSerial>(line); });
    }
    void TearDown() override
    {
        // Clearing the factory keeps later tests from reaching this fixture's FakeLine.
        ComPorts::Clear();
        TCustomComm::SetTransportFactory({});
    }
    // Held through a shared pointer so that every FakeSerial and the test read one line state,
    // such as opens, lastPath and applied.
    std::shared_ptr<FakeLine> line = std::make_shared<FakeLine>();
};

TEST_F(SerialInterfaceTest, DevicesOnOneNumberShareAnObjectThatGoesWithItsLastUser)
{
    auto a = std::make_unique<TTestSerialDevice>();
    auto b = std::make_unique<TTestSerialDevice>();
    a->SetComPort(2);
    b->SetComPort(2);
    EXPECT_EQ(&a->Comm(), &b->Comm());
    EXPECT_EQ(ComPorts::Users(2), 2);
    EXPECT_EQ(a->BaseAddress, 2);

    // Moving one device away leaves the other its object (and its settings).
    TCate *shared = &b->Comm();
    // The device gets a new object for COM 4, and SetLineParams gives it baud index 5 and 7 data
    // bits.
    a->SetComPort(4);
    EXPECT_EQ(ComPorts::Get(2), shared);
    EXPECT_EQ(&b->Comm(), shared);
    EXPECT_EQ(a->Comm().BaudRate(), 5); // the settings came along
    EXPECT_EQ(a->Comm().Databits(), TCustomComm::db7);

    b->SetComPort(4);
    EXPECT_EQ(ComPorts::Get(2), nullptr);
    EXPECT_EQ(ComPorts::Users(4), 2);
    // The object lives while any user remains; destroying the last one removes the table entry.
    a.reset();
    EXPECT_NE(ComPorts::Get(4), nullptr);
    b.reset();
    EXPECT_EQ(ComPorts::Get(4), nullptr);

    TTestSerialDevice c;
    // After an out-of-range number the device has no port (0), while 31 is accepted and gets an
    // object with a 16000-byte read buffer.
    c.SetComPort(32);
    c.SetComPort(-1);
    EXPECT_EQ(c.ComNumber, 0);
    c.SetComPort(31);
    EXPECT_EQ(c.ComNumber, 31);
    EXPECT_EQ(ComPorts::Get(31)->ReadBufferSize(), 16000);
}

TEST_F(SerialInterfaceTest, EmptyingTheTableLeavesDevicesWorking)
{
    TTestSerialDevice a, b;
    a.SetComPort(2);
    b.SetComPort(2);
    a.SimStart();
    // After the table is emptied, the next Comm() call builds an unopened object that both users
    // share again, with the line settings reapplied.
    ComPorts::Clear(); // the main window at close, devices still alive
    EXPECT_EQ(ComPorts::Get(2), nullptr);
    EXPECT_FALSE(a.Comm().Connected()); // a fresh object
    EXPECT_EQ(&a.Comm(), &b.Comm());
    EXPECT_EQ(ComPorts::Users(2), 2);
    EXPECT_EQ(a.Comm().BaudRate(), 5); // its line settings applied again
}

TEST_F(SerialInterfaceTest, StartOpensTheSharedPortOnceAndTheFirstStopClosesIt)
{
    TTestSerialDevice a, b;
    a.SetComPort(2);
    b.SetComPort(2);
    a.SimStart();
    b.SimStart();
    // Two starts on one number open the line once, and COM 2 maps to "/dev/ttyS1", one below the
    // COM number.
    EXPECT_EQ(line->opens, 1);
    EXPECT_EQ(line->lastPath, QStringLiteral("/dev/ttyS1"));
    EXPECT_TRUE(a.Comm().Connected());
    EXPECT_EQ(line->applied.Baud, 4800u);
    EXPECT_EQ(line->applied.DataBits, 7);
    EXPECT_EQ(line->applied.ParityMode, SerialLineSettings::Parity::Even);
    EXPECT_EQ(static_cast<TSerialPort &>(*a.Ports[0]).Comm, &a.Comm());
    EXPECT_TRUE(a.Running);
    a.SimStop();
    // Stopping either user closes the shared line for both, and Port() then reads 0.
    EXPECT_FALSE(b.Comm().Connected());
    EXPECT_EQ(b.Comm().Port(), 0);
    b.SimStop();

    // A port that cannot be opened: the run goes on without it.
    line->devices = {QStringLiteral("/dev/ttyUSB9")};
    a.SimStart();
    EXPECT_FALSE(a.Comm().Connected());
    EXPECT_TRUE(a.Running);
    // With the device reported as no character device, a start must not throw and leaves the
    // object without a port.
    line->characterDevice = false;
    line->devices.clear();
    a.SimStop();
    EXPECT_NO_THROW(a.SimStart());
    EXPECT_EQ(a.Comm().Port(), 0);
    a.SimStop();
}

TEST_F(SerialInterfaceTest, ResetPinsReopensAndDrainsAndOnAClosedPortOnlyResets)
{
    TTestSerialDevice dev;
    dev.SetComPort(3);
    dev.Ports[1]->Pin(0).SetValue(5);
    // On a closed port ResetPins only zeroes the input pin and never opens the line.
    dev.ResetPins();
    EXPECT_EQ(dev.Ports[1]->Pin(0).Value, 0.0L);
    EXPECT_EQ(line->opens, 0);

    dev.SimStart();
    line->Receive("junk");
    dev.Ports[1]->Pin(0).SetValue(5);
    dev.ResetPins();
    // One open comes from SimStart and one from ResetPins reopening the line, which also empties
    // the queued "junk".
    EXPECT_EQ(line->opens, 2);
    EXPECT_EQ(dev.Comm().InQueCount(), 0);
    EXPECT_EQ(dev.Ports[1]->Pin(0).Value, 0.0L);
    dev.SimStop();
}

// The COM lists of release 4.0: a device's row offers COM 1 .. 19, the COM
// protocol dialog COM1 .. COM30; a device on a number beyond its row (from
// the COM protocol dialog or a settings file) keeps it when the user
// chooses nothing in the row, which then shows no entry.
TEST_F(SerialInterfaceTest, TheComListsAndANumberBeyondTheRow)
{
    // The row's 20 entries are a "none" entry followed by COM 1 .. COM 19; the protocol list's 31
    // are "KEIN" followed by COM1 .. COM30.
    EXPECT_EQ(SerialComChoices().size(), 20);
    EXPECT_EQ(SerialComChoices().last(), QStringLiteral("COM 19"));
    const QStringList protocol = ComDialogPortChoices();
    EXPECT_EQ(protocol.size(), 31);
    EXPECT_EQ(protocol.first(), QStringLiteral("KEIN"));
    EXPECT_EQ(protocol.last(), QStringLiteral("COM30"));

    TBTHardware host(std::make_unique<TTestSerialDevice>());
    auto &serial = static_cast<TTestSerialDevice &>(*host.Driver());
    serial.SetComPort(25);
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int row = dlg.FindRow(QStringLiteral("COM"));
        ASSERT_GE(row, 0);
        // -1 means no entry was chosen, so the device keeps COM 25 instead of losing its port.
        dlg.Value(row).Number = -1; // the list shows no entry for COM 25
        dlg.Choose(PropertyDialog::mrOK);
    };
    ASSERT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(serial.ComNumber, 25);
}

TEST_F(SerialInterfaceTest, InfoSettingsAndTheDialogRow)
{
    TTestSerialDevice dev;
    dev.UpdateInfo();
    // Without a port, Info names the interface with "keine".
    EXPECT_EQ(dev.Info, QStringList{QStringLiteral("Serielle Schnittstelle: keine")});

    TBTHardware host(std::make_unique<TTestSerialDevice>());
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int row = dlg.FindRow(QStringLiteral("COM"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(dlg.Row(row).Items.size(), 20);
        EXPECT_EQ(dlg.Row(row).Items[0], Translator::Translate(QStringLiteral("Kein")));
        EXPECT_EQ(dlg.Row(row).Items[19], QStringLiteral("COM 19"));
        EXPECT_EQ(dlg.Row(row).Width, 90);
        // Choosing entry 3 selects COM 3, since entry 0 is the "none" entry.
        dlg.Value(row).Number = 3;
        dlg.Choose(PropertyDialog::mrOK);
    };
    ASSERT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    auto &serial = static_cast<TTestSerialDevice &>(*host.Driver());
    EXPECT_EQ(serial.ComNumber, 3);
    // BaseAddress follows the COM number, and the hint shows it as four hex digits and then in
    // decimal.
    EXPECT_EQ(serial.BaseAddress, 3);
    serial.UpdateInfo();
    EXPECT_EQ(serial.Info, QStringList{QStringLiteral("Serielle Schnittstelle: Com 3")});
    EXPECT_TRUE(host.GetHint().endsWith(QStringLiteral("Port 0003h ( 3 )")));

    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")), false);
    serial.WriteSettings(ini, QStringLiteral("1.HW1"));
    // The section gets the COM number and the device name under the keys "COM" and "Name".
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("1.HW1"), QStringLiteral("COM"), -1), 3);
    EXPECT_EQ(ini.ReadString(QStringLiteral("1.HW1"), QStringLiteral("Name"), {}), QStringLiteral("Serielle Schnittstelle"));
    ini.WriteInteger(QStringLiteral("2.HW1"), QStringLiteral("COM"), 7);
    serial.ReadSettings(ini, QStringLiteral("2.HW1"));
    EXPECT_EQ(serial.ComNumber, 7);
    // A section without "COM" reads as 0, so the device is left with no port.
    serial.ReadSettings(ini, QStringLiteral("3.HW1")); // no "COM": no port
    EXPECT_EQ(serial.ComNumber, 0);
}

TEST_F(SerialInterfaceTest, TheDialogMapsTheChosenNumberToAnEditedDeviceFileOnly)
{
    QTemporaryDir dir;
    // The map uses a file in a temporary folder so that the test writes no real SERIAL.INI; the
    // name is reset at the end.
    SerialPortMap::SetFileName(dir.filePath(QStringLiteral("SERIAL.INI")));
    TBTHardware host(std::make_unique<TTestSerialDevice>());
    auto &serial = static_cast<TTestSerialDevice &>(*host.Driver());
    serial.SetComPort(2);
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int device = dlg.FindRow(QStringLiteral("Gerätedatei"));
        ASSERT_GE(device, 0);
        EXPECT_EQ(dlg.Row(device).Value.Text, QStringLiteral("/dev/ttyS1"));
        dlg.Value(dlg.FindRow(QStringLiteral("COM"))).Number = 3; // the path stays untouched
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    EXPECT_EQ(serial.ComNumber, 3);
    // Changing only the number writes no path, so COM 3 keeps its default and "/dev/ttyS1" is not
    // copied to it.
    EXPECT_EQ(SerialPortMap::DevicePath(3), QStringLiteral("/dev/ttyS2"));

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(QStringLiteral("Gerätedatei"))).Text = QStringLiteral("/dev/ttyUSB0");
        dlg.Choose(PropertyDialog::mrOK);
    };
    host.EditProperties();
    // An edited path is stored for the chosen number only; COM 2 keeps its default.
    EXPECT_EQ(SerialPortMap::DevicePath(3), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(SerialPortMap::DevicePath(2), QStringLiteral("/dev/ttyS1"));
    SerialPortMap::SetFileName(QString());
}

TEST_F(SerialInterfaceTest, SerialPortsInEachLanguage)
{
    const char *const names[3][2] = {{"8-Bit Digital Ausgang", "8-Bit Digitaleingang"},
                                     {"8 bit digital output", "8 bit digital input"},
                                     {"Sortie digitale 8 bits", "Entrée digitale 8 bits"}};
    // Language indexes 0, 1 and 2 give the German, English and French port names in the table
    // above.
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        EXPECT_EQ(TSerialDOutPort().Name, QString::fromUtf8(names[lang][0]));
        EXPECT_EQ(TSerialDInPort().Name, QString::fromUtf8(names[lang][1]));
    }
    Sprachen::SetLanguageIndex(0);
    TSerialDInPort in;
    // Input pins are named "DI" plus their index and have direction 0.
    EXPECT_EQ(in.Pin(3).Anschluss, QStringLiteral("DI3"));
    EXPECT_EQ(in.Pin(3).Direction, 0);
}

} // namespace
