// The rules of the release-3.0 device dialogs, case by case.
#include "core/text/Sprachen.h"
#include "release3/devices/DeviceRules30.h"
#include "release3/devices/OverviewRow30.h"
#include <gtest/gtest.h>

using namespace DeviceRules30;

TEST(DeviceRules30Test, AddressTextsAndTypedIndexes)
{
    // AddressText gives upper-case hexadecimal padded with zeros to the width, so 0x12 becomes 012
    // at width 3.
    EXPECT_EQ(AddressText(0x3BC, 3), QStringLiteral("3BC"));
    EXPECT_EQ(AddressText(0x300, 4), QStringLiteral("0300"));
    EXPECT_EQ(AddressText(0x12, 3), QStringLiteral("012"));
    EXPECT_EQ(AddressText(0x1234, 3), QStringLiteral("1234")); // never cut

    const struct {
        const char *text;
        int index;
    } cases[] = {{"2", 2}, {"2,6", 3}, {"2.4", 2}, {" 7 ", 7}, {"", 0}, {"x", 0}, {"1e99", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(IndexFromText(QString::fromLatin1(c.text)), c.index) << c.text;
}

TEST(DeviceRules30Test, DeviceListsKeepAStoredDeviceThatIsAbsentToday)
{
    // ShownListIndex shows a stored index as it is when it lies within the second argument, and as
    // entry 0 when it does not. With 0 as the second argument, any index shows as 0.
    EXPECT_EQ(ShownListIndex(3, 9), 3);
    EXPECT_EQ(ShownListIndex(9, 9), 9);
    EXPECT_EQ(ShownListIndex(12, 9), 0); // CompuLAB device 12: "KEIN"
    EXPECT_EQ(ShownListIndex(1, 0), 0);
    // OK without touching the list keeps device 12; a choice replaces it.
    EXPECT_EQ(StoredListIndex(12, 0, false), 12);
    // StoredListIndex keeps the stored index when the list was untouched. Once a choice is made it
    // stores that choice, even when the choice is 0.
    EXPECT_EQ(StoredListIndex(12, 0, true), 0);
    EXPECT_EQ(StoredListIndex(12, 4, true), 4);
}

TEST(DeviceRules30Test, ACardListWithoutNoneShowsTheFirstCardForANumberBeyondIt)
{
    const struct {
        int stored, shown;
    } cases[] = {{0, 0}, {5, 5}, {31, 31}, {32, 0}, {40, 0}, {-1, 0}};
    // For a 32-card list, stored numbers 0 to 31 show as they are; 32 and above, and negative
    // numbers, show card 0.
    for (const auto &c : cases)
        EXPECT_EQ(ShownCardIndex(c.stored, 32), c.shown) << c.stored;
}

TEST(DeviceRules30Test, ControlWordsOfThe8255AndTheAD12LC)
{
    const struct {
        Ports8255 ports;
        uint8_t word;
    } cases[] = {{{false, false, false, false}, 0x80}, {{true, false, false, true}, 0x98},
                 {{true, true, true, true}, 0x9B},     {{false, true, true, false}, 0x83}};
    // Each case runs both ways, so ControlWord8255 and PortsOf8255 undo each other on these
    // settings. Every word here has 0x80 set, and each true port flag adds a bit of its own.
    for (const auto &c : cases) {
        EXPECT_EQ(ControlWord8255(c.ports), c.word);
        EXPECT_EQ(PortsOf8255(c.word), c.ports);
    }
    // The two AD12LC control bytes differ only by 0x10, and DigitalInputOfAD12LC reads the setting
    // back from that byte.
    EXPECT_EQ(ControlByteAD12LC(true), 0x98);
    EXPECT_EQ(ControlByteAD12LC(false), 0x88);
    EXPECT_TRUE(DigitalInputOfAD12LC(0x98));
    EXPECT_FALSE(DigitalInputOfAD12LC(0x88));
    // K8000 on "LPT2 ($278)" as "Card #3".
    EXPECT_EQ(K8000Address(1, 3), 0x31);
    // The packed address 0x31 splits back into printer port 1 and card 3.
    EXPECT_EQ(K8000PrinterPort(0x31), 1);
    EXPECT_EQ(K8000Card(0x31), 3);
}

TEST(DeviceRules30Test, CountsAreLimited)
{
    // Relay cards are held to 1 to 60 and ME4600 channels to 1 to 32. A count of 0 rises to 1, and
    // a larger count falls to the top of its range.
    EXPECT_EQ(RelayCardCount(0), 1);
    EXPECT_EQ(RelayCardCount(61), 60);
    EXPECT_EQ(RelayCardCount(7), 7);
    EXPECT_EQ(ME4600ChannelCount(40), 32);
    EXPECT_EQ(ME4600ChannelCount(0), 1);
}

TEST(DeviceRules30Test, WeatherSensorIds)
{
    const struct {
        int id;
        std::optional<int> type;
    } types[] = {{255, 0}, {0, 1}, {7, 1}, {8, 2}, {42, 6}, {79, 10}, {80, std::nullopt},
                 {88, 11}, {95, 11}, {104, 12}, {111, 12}, {112, std::nullopt}};
    // ID 255 is type 0, IDs 0 to 7 are type 1 and 8 is type 2. IDs 80 and 112 belong to no type,
    // while 88 to 95 and 104 to 111 form whole blocks of eight for types 11 and 12.
    for (const auto &c : types)
        EXPECT_EQ(SensorTypeIndex(c.id), c.type) << c.id;
    // SensorIdText shows 42 in hexadecimal as $2A. Type 0 gives 255 whatever address is passed.
    EXPECT_EQ(SensorId(6, 2), 42); // "Regensensor V1.2", address "3"
    EXPECT_EQ(SensorIdText(42), QStringLiteral("Sensor-ID: $2A hex"));
    EXPECT_EQ(SensorId(0, 5), 255); // the remote control has no address
    EXPECT_EQ(SensorId(12, 7), 111);
}

TEST(DeviceRules30Test, PinRangesOfTheConfigureDialogs)
{
    // A symmetric range runs from minus to plus the same value: index 0 gives 20, 3 gives 4 and 7
    // gives 1.
    EXPECT_EQ(SymmetricRange(3), (PinRange{-4, 4})); // "+/- 4.00 V"
    EXPECT_EQ(SymmetricRange(0), (PinRange{-20, 20}));
    EXPECT_EQ(SymmetricRange(7), (PinRange{-1, 1}));
    EXPECT_EQ(Pmd1608Range(2), (PinRange{-2, 2}));
    EXPECT_EQ(UE9Range(0, true), (PinRange{-5, 5}));
    EXPECT_EQ(UE9Range(3, false), (PinRange{0, 0.625}));
    // Among these cases, U12RangeFree is false only for index 0 with the flag set.
    EXPECT_TRUE(U12RangeFree(1, true));
    EXPECT_FALSE(U12RangeFree(0, true));
    EXPECT_TRUE(U12RangeFree(0, false));
    EXPECT_EQ(ME4000ChannelText(1, 1, 0), QStringLiteral("10 Volt, bipolar, single-ended"));
    EXPECT_EQ(ME4000ChannelText(0, 0, 1), QStringLiteral("2.5 Volt, unipolar, differential"));
}

TEST(DeviceRules30Test, RangeTextsOfThePinDialog)
{
    const struct {
        const char *min;
        const char *max;
        PinRange range;
        bool equal;
    } cases[] = {{"-2,5", "2.5", {-2.5, 2.5}, false}, {"0", "abc", {0, 5}, false}, {"", "3", {0, 5}, false},
                 {"1", "1,0", {1, 1}, true},         {" 4 ", "8", {4, 8}, false}};
    // ReadPinRange trims spaces and accepts a comma or a dot. If either bound is empty or
    // unreadable, the whole range falls back to 0 to 5. The equal flag is set when both bounds
    // read the same, as 1 and 1,0 do.
    for (const auto &c : cases) {
        const RangeRead read = ReadPinRange(QString::fromLatin1(c.min), QString::fromLatin1(c.max));
        EXPECT_EQ(read.range, c.range) << c.min << " " << c.max;
        EXPECT_EQ(read.equal, c.equal) << c.min << " " << c.max;
    }
}

TEST(DeviceRules30Test, OnlyWebAndFileTransferLinksOpen)
{
    for (const char *good : {"http://example.org/a", "https://example.org", "FTP://ftp.example.org/pub"})
        EXPECT_TRUE(LinkOpenable(QString::fromLatin1(good))) << good;
    for (const char *bad : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "mailto:a@b.c", "http://",
                            "smb://host/share", ""})
        EXPECT_FALSE(LinkOpenable(QString::fromLatin1(bad))) << bad;
}

TEST(DeviceRules30Test, OverviewRowValues)
{
    // For PORT the typed text is raised to upper case and padded to four digits, and ID keeps only
    // its last four digits. COM and LPT store the list index and ignore the text.
    EXPECT_EQ(OverviewRow30::ValueAfterOk(QStringLiteral("PORT"), 0, QStringLiteral("3bc")), QStringLiteral("03BC"));
    EXPECT_EQ(OverviewRow30::ValueAfterOk(QStringLiteral("ID"), 0, QStringLiteral("12345")), QStringLiteral("2345"));
    EXPECT_EQ(OverviewRow30::ValueAfterOk(QStringLiteral("COM"), 4, QString()), QStringLiteral("4"));
    EXPECT_EQ(OverviewRow30::ValueAfterOk(QStringLiteral("LPT"), 2, QStringLiteral("x")), QStringLiteral("2"));
    // The hexadecimal field shows a cell it can hold as it is, any other
    // as the word an untouched OK stores for it.
    const struct {
        const char *cell;
        const char *shown;
    } fieldTexts[] = {{"3bc", "3bc"}, {"03BC", "03BC"}, {"", ""}, {"03G8", "0308"}, {"12345", "2345"}, {" 378", "0378"}};
    // A field text stored by OK must give what OK gives for the raw cell. For example, 03G8 loses
    // its G and pads to 0308, and a leading space is dropped before padding.
    for (const auto &f : fieldTexts) {
        const QString shown = OverviewRow30::FieldText(QString::fromLatin1(f.cell));
        EXPECT_EQ(shown, QString::fromLatin1(f.shown)) << f.cell;
        EXPECT_EQ(OverviewRow30::ValueAfterOk(QStringLiteral("PORT"), 0, shown),
                  OverviewRow30::ValueAfterOk(QStringLiteral("PORT"), 0, QString::fromLatin1(f.cell)))
            << f.cell;
    }
    // JOYST entries are built from the given values, while the COM list has 19 entries even when
    // no values are given.
    EXPECT_EQ(OverviewRow30::ListEntries(QStringLiteral("JOYST"), {QStringLiteral("1"), QStringLiteral("3")}),
              (QStringList{QStringLiteral("Joystick #1"), QStringLiteral("Joystick #3")}));
    EXPECT_EQ(OverviewRow30::ListEntries(QStringLiteral("COM"), {}).size(), 19);
    Sprachen::SetLanguageIndex(1);
    EXPECT_EQ(OverviewRow30::Lines(QStringLiteral("JOYST")),
              (QStringList{QStringLiteral("Select the Joystick"), QStringLiteral("you are using.")}));
    // German is set back before the last check, so the three PORT lines are the German ones, and
    // later tests also see German.
    Sprachen::SetLanguageIndex(0);
    EXPECT_EQ(OverviewRow30::Lines(QStringLiteral("PORT")).size(), 3);
}
