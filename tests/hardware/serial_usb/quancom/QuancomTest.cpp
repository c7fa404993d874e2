// The Quancom relay box through its fake library: card type and number on
// the open call and in the record, relays written on change, switched off
// at the stop, a card that does not open, its own missing-library warning.
#include "hardware/serial_usb/quancom/Quancom_USBREL8.h"
#include "hardware/serial_usb/BoxTestSupport.h"
#include "core/files/IniFile.h"
#include "support/ScopedLanguage.h"
#include <QTemporaryDir>

namespace {

using namespace boxtest;

// Members are built in declaration order, so the language scope, the warning bench, the mapped
// folder and the fake library exist before the box.
class QuancomTest : public ::testing::Test {
protected:
    // Relays are numbered from 1, as in the test names, while pins count from 0: Relay(8) is pin
    // 7.
    TPin &Relay(int n) { return box.Relays().Pin(n - 1); }

    ScopedLanguage language;
    CardBench bench;
    ScopedMakerFolder folder{FakeFolder()};
    FakeMakerLibrary fake{FakePath(QStringLiteral("libqlib32.so"))};
    TQuancom_USBREL8 box;
};

TEST_F(QuancomTest, RelaysAreWrittenOnChangeAndSwitchedOffAtTheStop)
{
    // With type 1 the card opens as type 67; the default opens as 64 in the next test.
    box.CardType = 1;
    box.BaseAddress = 2;
    Relay(1).SetBool(true);
    Relay(8).SetBool(true);
    box.SimStart();
    box.MachEsJetzt();
    // The second step writes nothing, since the relays did not change. Relay 1 is bit 0 and relay
    // 8 is bit 7, so the one write carries 0x81.
    box.MachEsJetzt();
    Relay(8).SetBool(false);
    Relay(3).SetBool(true);
    // Relay 8 off and relay 3 on gives 0x01 | 0x04 = 0x05.
    box.MachEsJetzt();
    // The stop writes all relays off (0x0) before closing handle 77, which the fake returns by
    // default.
    box.SimStop();
    EXPECT_EQ(fake.Calls(), (QStringList{"QAPIExtOpenCard(67, 2)", "QAPIExtWriteDO8(77, 0, 0x81, 0)",
                                         "QAPIExtWriteDO8(77, 0, 0x5, 0)", "QAPIExtWriteDO8(77, 0, 0x0, 0)",
                                         "QAPIExtCloseCard(77)"}));
    // Calls 1 and 2 are the first two relay writes, and they lie about 10 ms apart.
    EXPECT_NEAR(fake.TimeMs(2) - fake.TimeMs(1), 10.0, 0.2);
    EXPECT_FALSE(Relay(3).IsHigh());
    // After the close the handle is reset to 0.
    EXPECT_EQ(box.Handle, 0u);
}

TEST_F(QuancomTest, EveryStartWritesTheRelaysOnceAlsoAllOff)
{
    // Two runs show that a second start writes the all-off state again, rather than skipping it as
    // unchanged.
    for (int run = 0; run < 2; ++run) {
        fake.Clear();
        box.SimStart();
        box.MachEsJetzt();
        box.MachEsJetzt();
        box.SimStop();
        EXPECT_EQ(fake.Calls(), (QStringList{"QAPIExtOpenCard(64, 0)", "QAPIExtWriteDO8(77, 0, 0x0, 0)",
                                             "QAPIExtCloseCard(77)"}))
            << run;
    }
}

TEST_F(QuancomTest, ACardThatDoesNotOpenIsNeitherWrittenNorClosed)
{
    // An open call that returns handle 0 means the card was not found.
    fake.Set(QStringLiteral("handle"), 0);
    Relay(2).SetBool(true);
    box.SimStart();
    box.MachEsJetzt();
    box.SimStop();
    EXPECT_EQ(fake.Calls(), QStringList{"QAPIExtOpenCard(64, 0)"});
    // A card that does not open produces no warning; only the open call is logged.
    EXPECT_TRUE(bench.warnings.isEmpty());
}

TEST_F(QuancomTest, WithoutTheLibraryItsOwnWarningAndNoDialog)
{
    // Maps the library to a file that does not exist, so loading it fails.
    folder.Map(QStringLiteral("QLIB32.dll"), QStringLiteral("libnothing.so"));
    // Index 1 selects the English warning text checked below.
    Sprachen::SetLanguageIndex(1);
    box.SimStart();
    box.MachEsJetzt();
    box.SimStop();
    EXPECT_TRUE(fake.Calls().isEmpty());
    ASSERT_EQ(bench.warnings.size(), 1);
    EXPECT_TRUE(bench.warnings[0].startsWith(QStringLiteral(
        "Quancom USBREL8: This device requires the manufacturers \"Quancom Library\".\r"
        "Install the software from the CD-ROM delivered with the device.")))
        << bench.warnings[0].toStdString();
    // Without the library the dialog call returns 2.
    EXPECT_EQ(box.ShowKonfigDialog(), 2);
}

TEST_F(QuancomTest, TheRecordHoldsTypeAndCardInTheAddressWord)
{
    box.CardType = 1;
    box.BaseAddress = 2;
    box.UpdatePorts();
    const QByteArray record = RecordOf(box);
    // The interface's address field (after its versioned name) is $0102.
    EXPECT_TRUE(record.contains(Hex("0611") + QByteArray("Quancom USBREL8^1") + Hex("030201")))
        << record.toHex().toStdString();
    EXPECT_EQ(box.BaseAddress, 2);
    TQuancom_USBREL8 back;
    ReadRecord(back, record);
    EXPECT_EQ(back.CardType, 1);
    EXPECT_EQ(back.BaseAddress, 2);
    // Recording the read-back copy gives the same bytes again.
    EXPECT_EQ(RecordOf(back), record);

    // The stand-alone settings name the card only; the type stays.
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("HARDWARE.INI")), false);
    ini.WriteString(QStringLiteral("Q"), QStringLiteral("Device"), QStringLiteral("0001"));
    back.ReadSettings(ini, QStringLiteral("Q"));
    // The Device value "0001" sets only BaseAddress; CardType keeps the 1 read from the record.
    EXPECT_EQ(back.BaseAddress, 1);
    EXPECT_EQ(back.CardType, 1);
}

TEST_F(QuancomTest, PinsAndTexts)
{
    EXPECT_EQ(box.InputCount, 8);
    // The eight relays are counted as inputs, and the box reports no outputs.
    EXPECT_EQ(box.OutputCount(), 0);
    EXPECT_EQ(box.HelpNumber, 37000);
    EXPECT_EQ(Relay(1).Beschreibung, QStringLiteral("Relais1"));
    Sprachen::SetLanguageIndex(1);
    // Built after the language switch, so its names are English, while the fixture's box still
    // shows the German "Relais1".
    TQuancom_USBREL8 english;
    EXPECT_EQ(english.Relays().Name, QStringLiteral("Relays"));
    EXPECT_EQ(english.Relays().Pin(7).Beschreibung, QStringLiteral("Relay8"));
}

} // namespace
