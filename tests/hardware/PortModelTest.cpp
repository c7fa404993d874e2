// Pins, ports and the device's flat pin list: scaling, masks, routing, names
// and the port and pin records against hand-built bytes.
#include "TestDevice.h"
#include "TaggedValues.h"
#include "core/files/IniFile.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include "hardware/IOInterface.h"
#include "hardware/IoPorts.h"
#include "hardware/StandardPorts.h"
#include "support/TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::Bytes;

using namespace taggedvalues;
QByteArray False() { return Bytes({8}); }

// "Bit 0^1", "DO0", port 0, pin 1, 0 .. 5, not scalable, value 0, raw 0 .. 255,
// factor 1, offset 0, direction 1, flags 0, eleven reserved 0.
QByteArray PinRecordV1()
{
    QByteArray b = Str("Bit 0^1") + Str("DO0") + I8(0) + I8(1) + Ext0() + Ext5() + False() + Ext0() + I8(0) +
                   I16(255) + Ext1() + Ext0() + I8(1) + I8(0) + I8(0) + I8(0);
    for (int i = 0; i < 11; ++i)
        b += I8(0);
    return b;
}

TEST(Pin, RawScalingTable)
{
    struct Case {
        Extended lower, upper, value;
        uint16_t rawMin, rawMax;
        int raw;
    } const cases[] = {
        {0, 5, 1.0L, 0, 255, 51},    {0, 5, 6.0L, 0, 255, 255}, {0, 5, -1.0L, 0, 255, 0},
        {0, 10, 5.0L, 0, 1023, 512}, // 511.5 rounds to the even 512
        {-10, 10, 0, 0, 4095, 2048}, // 2047.5 rounds to 2048
        {2, 2, 7.0L, 10, 255, 10},   // equal limits: no steps, RawMin instead of a division by zero
        {0, 5, 3.0L, 7, 7, 7},       // empty raw range
    };
    for (const Case &c : cases) {
        TPin pin;
        pin.Lower = c.lower;
        pin.Upper = c.upper;
        pin.RawMin = c.rawMin;
        pin.RawMax = c.rawMax;
        pin.Value = c.value;
        EXPECT_EQ(pin.GetRaw(), c.raw) << double(c.value) << " in " << double(c.lower) << ".." << double(c.upper);
    }
    TPin pin;
    pin.Upper = 10;
    pin.RawMax = 1000;
    pin.SetRaw(250);
    EXPECT_NEAR(double(pin.Value), 2.5, 1e-12);
}

TEST(Pin, AssignCopiesSettingsNotState)
{
    TPin a;
    a.Beschreibung = QStringLiteral("c");
    a.Anschluss = QStringLiteral("AI0");
    a.Upper = 10;
    a.Scalable = true;
    a.RawMax = 4095;
    a.Factor = 2;
    a.Offset = 1;
    a.Direction = 1;
    a.Flag2 = 3;
    a.Reserved[10] = 9;
    a.Value = 4;
    a.Text = QStringLiteral("t");
    a.PortIndex = 3;
    a.Version = 7;
    TPin b;
    b.Assign(a);
    EXPECT_EQ(b.Anschluss, QStringLiteral("AI0"));
    EXPECT_EQ(b.RawMax, 4095);
    EXPECT_EQ(b.Factor, 2.0L);
    EXPECT_EQ(b.Flag2, 3);
    EXPECT_EQ(b.Reserved[10], 9);
    EXPECT_EQ(b.Direction, 1);
    EXPECT_EQ(b.Value, 0.0L);
    EXPECT_TRUE(b.Text.isEmpty());
    EXPECT_EQ(b.PortIndex, 0);
    EXPECT_EQ(b.Version, 1);
}

TEST(IoPorts, HexToWordTable)
{
    const std::pair<const char *, int> cases[] = {
        {"12345", 0x2345}, {"3f8", 0x03F8}, {"G0", 0x0000}, {"", 0}, {"$0378", 0x0378}, {"FFFF", 0xFFFF}, {"x1", 1},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(IoPorts::HexToWord(QString::fromLatin1(text)), value) << text;
}

TEST(IoPorts, DriverMissingGoesToTheInstalledSinkInTheLanguage)
{
    QString caption, text;
    IoPorts::InstallWarningSink([&](const QString &c, const QString &t) {
        caption = c;
        text = t;
    });
    Sprachen::SetLanguageIndex(1);
    IoPorts::ShowDriverMissing(QStringLiteral("K8055"));
    EXPECT_EQ(caption, QStringLiteral("K8055"));
    EXPECT_EQ(text, QStringLiteral("This device needs a device driver.\rInstall the software delivered from the device manufacturer."));
    Sprachen::SetLanguageIndex(0);
    IoPorts::InstallWarningSink({});
}

TEST(Port, StandardPortsInEachLanguage)
{
    const char *const names[3][4] = {
        {"Digitalausgänge", "Digitaleingänge", "Analogausgänge", "Analogeingänge"},
        {"Digital outputs", "Digital inputs", "Analogue outputs", "Analogue inputs"},
        {"Sorties digitales", "Entrées digitales", "Sorties analogiques", "Entrées analogiques"},
    };
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        TDOutPort dout;
        TDInPort din;
        TAOutPort aout;
        TAInPort ain;
        EXPECT_EQ(dout.Name, QString::fromUtf8(names[lang][0]));
        EXPECT_EQ(din.Name, QString::fromUtf8(names[lang][1]));
        EXPECT_EQ(aout.Name, QString::fromUtf8(names[lang][2]));
        EXPECT_EQ(ain.Name, QString::fromUtf8(names[lang][3]));
    }
    Sprachen::SetLanguageIndex(0);
    TDOutPort dout;
    ASSERT_EQ(dout.PinCount(), 8);
    EXPECT_EQ(dout.Pin(7).Anschluss, QStringLiteral("DO7"));
    EXPECT_EQ(dout.Pin(7).Beschreibung, QStringLiteral("Bit 7"));
    EXPECT_EQ(dout.Pin(0).Direction, 1); // written by the circuit
    TDInPort din;
    EXPECT_EQ(din.Pin(0).Anschluss, QStringLiteral("DI0"));
    EXPECT_EQ(din.Pin(0).Direction, 0);
    EXPECT_EQ(din.Direction, 1);
}

TEST(Port, MasksInfoAndOutOfRangeGetters)
{
    TDOutPort port;
    port.SetPinsFromWord(0x0005);
    EXPECT_EQ(port.Pin(0).Value, 5.0L);
    EXPECT_EQ(port.Pin(1).Value, 0.0L);
    EXPECT_EQ(port.Pin(2).Value, 5.0L);
    EXPECT_EQ(port.Pin(0).TimeStamp, port.Pin(7).TimeStamp);
    EXPECT_EQ(port.PinsToWord(), 0x0005);
    port.SetPinsFromDWord(0xFFFFFF80u);
    EXPECT_EQ(port.PinsToDWord(), 0x80u); // only the pins that exist

    EXPECT_EQ(port.GetOutputValue(port.PinCount()), 0.0L);
    EXPECT_EQ(port.GetOutputValue(-1), 0.0L);
    EXPECT_TRUE(port.GetOutputText(8).isEmpty());
    EXPECT_EQ(port.GetOutputTime(8), 0);

    port.Name = QStringLiteral("P");
    port.BaseAddress = 254;
    port.UpdateInfo();
    EXPECT_EQ(port.Info, QStringList{QStringLiteral("P: keine")});
    port.BaseAddress = 255;
    port.UpdateInfo();
    EXPECT_EQ(port.Info, QStringList{QStringLiteral("P: 00FF")});
}

TEST(Interface, FlatListPutsCircuitFedPinsFirstAndRoutesToThePorts)
{
    hwtest::TLoopDevice dev;
    // Circuit-fed: DO0, DO1, $TXT (port 0), AO0 (port 2); device-read: DI0, DI1, AI0.
    ASSERT_EQ(dev.InputCount, 4);
    ASSERT_EQ(dev.OutputCount(), 3);
    const QStringList inputs = {dev.GetInputPinName(0), dev.GetInputPinName(1), dev.GetInputPinName(2),
                                dev.GetInputPinName(3)};
    EXPECT_EQ(inputs, (QStringList{"DO0", "DO1", "$TXT", "AO0"}));
    EXPECT_EQ(dev.GetOutputPinName(0), QStringLiteral("DI0"));
    EXPECT_EQ(dev.GetOutputPinName(2), QStringLiteral("AI0"));
    EXPECT_EQ(dev.GetOutputComment(1), QStringLiteral("Third"));
    EXPECT_EQ(dev.GetInputPinName(-1), QStringLiteral("Pin nicht vorhanden!"));
    EXPECT_EQ(dev.GetOutputPinName(3), QStringLiteral("Pin nicht vorhanden!"));
    EXPECT_EQ(dev.FlatPin(3).PortIndex, 2);
    EXPECT_EQ(dev.FlatPin(3).PinIndex, 0);

    dev.SetPinValue(3, 7.5L);
    EXPECT_EQ(dev.Ports[2]->Pin(0).Value, 7.5L); // the value lives in the port
    EXPECT_EQ(dev.FlatPin(3).Value, 0.0L);
    dev.SetPinText(2, QStringLiteral("hello"));
    EXPECT_EQ(dev.Ports[0]->Pin(2).Text, QStringLiteral("hello"));
    dev.Ports[3]->Pin(0).SetValue(1.25L);
    EXPECT_EQ(dev.GetOutputValue(2), 1.25L);
    EXPECT_THROW(dev.SetPinValue(7, 1), std::out_of_range);
}

TEST(Interface, InfoResetAndSettingsGoThroughThePorts)
{
    hwtest::TLoopDevice dev;
    dev.BaseAddress = 0x300;
    dev.UpdatePorts();
    dev.UpdateInfo();
    ASSERT_EQ(dev.Info.size(), 4);
    EXPECT_EQ(dev.Info[0], QStringLiteral("Out: 0300"));
    EXPECT_EQ(dev.Info[2], QStringLiteral("Analogausgänge: 0300"));
    dev.Ports[3]->Pin(0).SetValue(3);
    dev.ResetPins();
    EXPECT_EQ(dev.GetOutputValue(2), 0.0L);

    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")), false);
    dev.WriteSettings(ini, QStringLiteral("1.LOOP1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("1.LOOP1"), QStringLiteral("Basisadresse"), {}), QStringLiteral("0300"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("1.LOOP1"), QStringLiteral("Name"), {}), QStringLiteral("Loop"));
    ini.WriteString(QStringLiteral("1.LOOP1"), QStringLiteral("Basisadresse"), QStringLiteral("3f8"));
    ini.WriteString(QStringLiteral("1.LOOP1"), QStringLiteral("Name"), QStringLiteral("Other"));
    dev.ReadSettings(ini, QStringLiteral("1.LOOP1"));
    EXPECT_EQ(dev.BaseAddress, 0x3F8);
    EXPECT_EQ(dev.Ports[1]->BaseAddress, 0x3F8);
    EXPECT_EQ(dev.Name, QStringLiteral("Loop")); // the name is not read back
    dev.ReadSettings(ini, QStringLiteral("2.NONE"));
    EXPECT_EQ(dev.BaseAddress, 0);
}

TEST(Interface, ABusyPortIsLeftOutOfTheExchange)
{
    hwtest::TLoopDevice dev;
    dev.MachEsJetzt();
    EXPECT_EQ(dev.hw.exchanges, 1);
    dev.Ports[0]->Busy = true;
    dev.MachEsJetzt();
    EXPECT_EQ(dev.hw.exchanges, 1);
}

TEST(Records, PinRecordMatchesTheFixtureBothWays)
{
    TPin pin;
    pin.Beschreibung = QStringLiteral("Bit^0");
    pin.Anschluss = QStringLiteral("DO0");
    pin.PinIndex = 1;
    pin.Upper = 5;
    pin.Direction = 1;
    QByteArray out;
    ValueWriter writer(out);
    pin.WriteToStream(writer);
    EXPECT_EQ(out.toHex(' '), PinRecordV1().toHex(' '));
    EXPECT_EQ(pin.Beschreibung, QStringLiteral("Bit 0")); // the caret became a blank in the pin

    TPin back;
    ValueReader reader(PinRecordV1());
    back.ReadFromStream(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(back.Beschreibung, QStringLiteral("Bit 0"));
    EXPECT_EQ(back.Upper, 5.0L);
    EXPECT_EQ(back.RawMax, 255);
    EXPECT_EQ(back.Direction, 1);
}

TEST(Records, AStoredDirectionOtherThan0Or1ReadsAsCircuitFed)
{
    // A device's flat list knows two kinds of pins; a third would leave a
    // pin out of the list while its port still counts it.
    TPin pin;
    pin.Direction = 2;
    QByteArray out;
    ValueWriter writer(out);
    pin.WriteToStream(writer);
    TPin back;
    ValueReader reader(out);
    back.ReadFromStream(reader);
    EXPECT_EQ(back.Direction, 1);
}

TEST(Records, VersionZeroPinAndPortRecordsTakeDefaultsAndOppositeDirections)
{
    // A port "Alt" without "^", base 0x378, direction output, one pin record
    // without "^" that ends after RawMax.
    const QByteArray record = Str("Alt") + I16(0x378) + False() + I8(1) + Str("Bit 0") + Str("DO0") + I8(0) +
                              I8(0) + Ext0() + Ext5() + False() + Ext5() + I8(0) + I16(255);
    TIOPort port;
    ValueReader reader(record);
    port.readFromStream(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(port.StoredVersion, 0);
    EXPECT_EQ(port.BaseAddress, 0x378);
    ASSERT_EQ(port.PinCount(), 1);
    EXPECT_EQ(port.Pin(0).Factor, 1.0L);
    EXPECT_EQ(port.Pin(0).Offset, 0.0L);
    EXPECT_EQ(port.Pin(0).Value, 5.0L);
    EXPECT_EQ(port.Pin(0).Direction, 1); // the opposite of the output port's 0
    EXPECT_TRUE(port.Name.isEmpty());     // plain ports keep their own name
}

TEST(Records, BrokenRecordsFailWithAStreamError)
{
    TIOPort port;
    {
        ValueReader reader(Str("P^x") + I8(0) + False() + I8(0));
        EXPECT_THROW(port.readFromStream(reader), StreamError);
    }
    {
        ValueReader reader(Str("P^1") + I8(0) + False() + Bytes({4, 0xFF, 0xFF, 0xFF, 0x7F}));
        EXPECT_THROW(port.readFromStream(reader), StreamError);
    }
    {
        ValueReader reader(Str("P^1") + I8(0) + False() + I8(2) + PinRecordV1());
        EXPECT_THROW(port.readFromStream(reader), StreamError); // the second pin is missing
    }
}

class TDMMInterface : public TIOInterface {
public:
    QString ClassName() const override { return QStringLiteral("TDMMInterface"); }
};

TEST(Records, DeviceRoundTripKeepsPinsInPlaceAndNamesOnlyForNamedClasses)
{
    hwtest::TLoopDevice dev;
    dev.Ports[2]->Pin(0).Upper = 12;
    dev.Ports[3]->Pin(0).Flag1 = 1;
    dev.BaseAddress = 0x2F8;
    QByteArray out;
    ValueWriter writer(out);
    dev.writeToStream(writer);

    hwtest::TLoopDevice back;
    back.Name = QStringLiteral("Own name");
    const TPin *before = back.Ports[2]->Pins[0].get();
    ValueReader reader(out);
    back.readFromStream(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(back.Ports[2]->Pins[0].get(), before); // same count: read into the existing pins
    EXPECT_EQ(back.Ports[2]->Pin(0).Upper, 12.0L);
    EXPECT_EQ(back.Ports[3]->Pin(0).Flag1, 1);
    EXPECT_EQ(back.BaseAddress, 0x2F8);
    EXPECT_EQ(back.Name, QStringLiteral("Own name"));
    EXPECT_EQ(back.InputCount, 4);

    TDMMInterface meter;
    meter.Name = QStringLiteral("Meter^A");
    QByteArray m;
    ValueWriter mw(m);
    meter.writeToStream(mw);
    TDMMInterface meterBack;
    ValueReader mr(m);
    meterBack.readFromStream(mr);
    EXPECT_EQ(meterBack.Name, QStringLiteral("Meter A"));
}

// A port's name comes from the program's language, not from its record:
// one written in German and read in English or French (the device then
// notes the names it shows) shows its name in that language and writes
// back the record it read, so that opening a project is no change; read
// again from what it wrote, the same. A port renamed since writes its new
// name; one read without that note (a record read on its own) writes the
// name it shows.
TEST(Records, APortNamedInTheProgramsLanguageWritesBackTheRecordItRead)
{
    const auto recordOf = [](TIOPort &port) {
        QByteArray bytes;
        ValueWriter writer(bytes);
        port.writeToStream(writer);
        return bytes;
    };
    const auto readInto = [](TIOPort &port, const QByteArray &record) {
        ValueReader reader(record);
        port.readFromStream(reader);
        EXPECT_TRUE(reader.AtEnd());
    };
    Sprachen::SetLanguageIndex(0);
    TAInPort german;
    const QByteArray written = recordOf(german);
    ASSERT_TRUE(written.contains(QStringLiteral("Analogeingänge^1").toLatin1()));
    const char *const shown[] = {"Analogue inputs", "Entrées analogiques"};
    for (const uint8_t language : {1, 2}) {
        SCOPED_TRACE(int(language));
        Sprachen::SetLanguageIndex(language);
        TAInPort plain;
        readInto(plain, written);
        EXPECT_FALSE(recordOf(plain).contains(QStringLiteral("Analogeingänge").toLatin1()));
        TAInPort port;
        readInto(port, written);
        port.NoteNamesAsRead();
        EXPECT_EQ(port.Name, QString::fromUtf8(shown[language - 1]));
        EXPECT_EQ(recordOf(port), written);
        readInto(port, recordOf(port));
        EXPECT_EQ(recordOf(port), written);
        port.Name = QStringLiteral("Sensors");
        EXPECT_TRUE(recordOf(port).contains(QByteArray("Sensors^1")));
        EXPECT_FALSE(recordOf(port).contains(QStringLiteral("Analogeingänge").toLatin1()));
    }
    Sprachen::SetLanguageIndex(0);
}

TEST(Records, APinOfNeitherDirectionStillWritesARecordThatReadsBack)
{
    // A record may give a pin a direction byte other than 0 or 1; the flat
    // list leaves such a pin out, and the record counts what it writes.
    hwtest::TLoopDevice dev;
    dev.Ports[1]->Pin(0).Direction = 2;
    dev.RebuildPinList();
    QByteArray out;
    ValueWriter writer(out);
    dev.writeToStream(writer);
    hwtest::TLoopDevice back;
    ValueReader reader(out);
    back.readFromStream(reader);
    EXPECT_TRUE(reader.AtEnd());
    // Read back, a direction other than 0 counts as an input.
    EXPECT_EQ(back.Ports[1]->Pin(0).Direction, 1);
    QByteArray again;
    ValueWriter againWriter(again);
    back.writeToStream(againWriter);
    hwtest::TLoopDevice third;
    ValueReader againReader(again);
    third.readFromStream(againReader);
    EXPECT_TRUE(againReader.AtEnd());
    QByteArray last;
    ValueWriter lastWriter(last);
    third.writeToStream(lastWriter);
    EXPECT_EQ(last, again);
}

TEST(Records, ADeviceWhoseFlatListLagsBehindItsPortsReadsItsRecord)
{
    // A driver may change a port's pins just before reading (an input mode
    // stored ahead of the ports); the flat list is rebuilt only afterwards.
    hwtest::TLoopDevice dev;
    dev.Ports[3]->AddPin(QStringLiteral("Channel 1"), QStringLiteral("AI1"), 0, 10, true).Direction = 0;
    dev.RebuildPinList();
    QByteArray out;
    ValueWriter writer(out);
    dev.writeToStream(writer);
    hwtest::TLoopDevice back;
    back.Ports[3]->AddPin(QStringLiteral("Channel 1"), QStringLiteral("AI1"), 0, 10, true).Direction = 0;
    ValueReader reader(out);
    back.readFromStream(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(back.Ports[3]->PinCount(), 2);
    EXPECT_EQ(back.OutputCount(), 4);
}

TEST(Interface, SnapshotUndoesChangesOnRestore)
{
    hwtest::TLoopDevice dev;
    dev.BaseAddress = 0x300;
    dev.getKonfigData();
    EXPECT_EQ(dev.BaseAddressText, QStringLiteral("0300"));
    EXPECT_EQ(dev.BaseAddressValue, 0x300);
    dev.BaseAddress = 0x378;
    dev.Ports[2]->Pin(0).Upper = 99;
    dev.Ports[0]->SetDirection(1); // the dialog flipped a port
    dev.RestoreKonfig();
    EXPECT_EQ(dev.BaseAddress, 0x300);
    EXPECT_EQ(dev.Ports[2]->Pin(0).Upper, 10.0L);
    EXPECT_EQ(dev.InputCount, 4);
    EXPECT_FALSE(dev.HasSnapshot());

    dev.getKonfigData();
    dev.BaseAddress = 0x378;
    dev.ApplyKonfig();
    EXPECT_FALSE(dev.HasSnapshot());
    dev.RestoreKonfig(); // no snapshot: only the list is rebuilt
    EXPECT_EQ(dev.BaseAddress, 0x378);
}

} // namespace
