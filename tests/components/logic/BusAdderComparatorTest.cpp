/*
 * Tests for the 2-, 4- and 8-bit adders, the 4- and 8-bit comparators, the digital bus driver and
 * the address decoder. Words are driven with the least significant bit first through DriveWord and
 * read back with the most significant bit first through OutputWordMsbFirst, which matches the
 * output order of the adders. Each component is checked for its constants and pin names, its truth
 * or sum table, its levels after start, how damaged records are repaired, and, where it has
 * properties, its dialog rows and what OK and Cancel apply. Texts are checked in languages 0 to 2,
 * and each loop sets language 0 again afterwards.
 */
#include "components/logic/BT_Addierer.h"
#include "components/logic/BT_Bustreiber.h"
#include "DigitalTestSupport.h"
#include "PinNameList.h"
#include "LogicTestSupport.h"
#include "core/program/MainState.h"
#include "core/text/HexDigits.h"
#include "core/text/Sprachen.h"
#include <gtest/gtest.h>

using namespace digitaltest;
using testsupport::Bytes;

namespace {

// Drives bit k of the word on input first + k; for example, 6 on four pins drives LOW, HIGH, HIGH,
// LOW.
void DriveWord(Drivers &drivers, TIOBauteil &c, int first, int width, int word)
{
    for (int bit = 0; bit < width; ++bit)
        drivers.Bit(c, first + bit, (word >> bit) & 1);
}

// The word on `width` outputs from `first` on, the first the most
// significant.
int OutputWordMsbFirst(const TIOBauteil &c, int first, int width)
{
    // Each step shifts left and adds the next pin; the adder outputs C4, S3 to S0 reading HIGH,
    // LOW, HIGH, HIGH, LOW give 0b10110 = 22.
    int word = 0;
    for (int k = 0; k < width; ++k)
        word = word * 2 + (High(c, first + k) ? 1 : 0);
    return word;
}

TEST(Adders, ConstantsAndPins)
{
    struct Case {
        std::unique_ptr<TBTAdder> bt;
        const char *praefix;
        QStringList inputs;
        QStringList outputs;
        // Names and body texts hold one entry per language index 0, 1 and 2; \r separates the
        // lines of a name.
        const char *names[3];
        const char *body[3];
    };
    Case cases[] = {
        {MakeBauteil<TBTADD2>(), "2ADD", {"A0", "A1", "B0", "B1", "C0"}, {"C2", "S1", "S0"},
         {"2-bit-Volladdierer", "Full adder (2 bit)", "Additionneur\rcomplet 2 bits"},
         {"Addierer (2)", "Full Adder", "Additionneur"}},
        {MakeBauteil<TBTADD4>(), "4ADD", {"A0", "A1", "A2", "A3", "B0", "B1", "B2", "B3", "C0"},
         {"C4", "S3", "S2", "S1", "S0"},
         {"4-bit-Volladdierer", "Full adder (4 bit)", "Additionneur\rcomplet 4 bits"},
         {"Addierer (4)", "Full adder (4)", "Additionneur (4)"}},
        {MakeBauteil<TBTADD8>(), "8ADD",
         {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "C0"},
         {"C8", "S7", "S6", "S5", "S4", "S3", "S2", "S1", "S0"},
         {"8-bit-Volladdierer", "Full adder (8 bit)", "Additionneur\rcomplet 8 bits"},
         {"Addierer (8)", "Full Adder (8)", "Additionneur (8)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.praefix);
        EXPECT_EQ(c.bt->Praefix, QString::fromLatin1(c.praefix));
        EXPECT_EQ(c.bt->HelpId, 18375);
        EXPECT_FALSE(c.bt->HasProperties);
        EXPECT_EQ(PinNames(c.bt->Inputs), c.inputs);
        EXPECT_EQ(PinNames(c.bt->Outputs), c.outputs);
        for (uint8_t language : {0, 1, 2}) {
            Sprachen::SetLanguageIndex(language);
            EXPECT_EQ(c.bt->BiboName(), QString::fromUtf8(c.names[language]));
            EXPECT_EQ(PickText(c.bt->Description().BodyTexts), QString::fromUtf8(c.body[language]));
        }
        Sprachen::SetLanguageIndex(0);
    }
}

// Every A, B and carry of the 2- and 4-bit adders, a sample of the 8-bit.
TEST(Adders, SumTable)
{
    // The inputs are A on pins 0 to w-1, then B on w to 2w-1, then the carry in at 2w. The outputs
    // from index 0 hold carry out, then the sum from its highest bit down, so w + 1 outputs read
    // as the whole sum a + b + c.
    auto check = [](TBTAdder &adder, int w, int a, int b, int c, Drivers &drivers) {
        DriveWord(drivers, adder, 0, w, a);
        DriveWord(drivers, adder, w, w, b);
        drivers.Bit(adder, 2 * w, c);
        adder.Calculate();
        EXPECT_EQ(OutputWordMsbFirst(adder, 0, w + 1), a + b + c) << a << "+" << b << "+" << c;
    };
    Drivers drivers;
    auto add2 = MakeBauteil<TBTADD2>();
    auto add4 = MakeBauteil<TBTADD4>();
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b)
            for (int c = 0; c <= 1; ++c) {
                // The 2-bit adder only takes operands up to 3, so it gets the subset of the 4-bit
                // loop.
                if (a < 4 && b < 4)
                    check(*add2, 2, a, b, c, drivers);
                check(*add4, 4, a, b, c, drivers);
            }
    auto add8 = MakeBauteil<TBTADD8>();
    // The 8-bit adder gets boundary samples, such as 255 + 255 + 1 = 511, which uses all nine
    // outputs.
    for (int a : {0, 1, 127, 128, 200, 255})
        for (int b : {0, 1, 55, 128, 255})
            for (int c = 0; c <= 1; ++c)
                check(*add8, 8, a, b, c, drivers);
}

TEST(Adders, FifteenPlusFifteenPlusCarryIsThirtyOne)
{
    auto add = MakeBauteil<TBTADD4>();
    // Open inputs read HIGH: A = B = 15, C0 HIGH.
    add->Calculate();
    // 15 + 15 + 1 = 31 = 0b11111, so the carry and every sum bit read HIGH.
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(High(*add, k)) << k;
    // SimStart drives all five outputs LOW, even though the open inputs still read HIGH.
    add->SimStart();
    for (int k = 0; k < 5; ++k)
        EXPECT_FALSE(High(*add, k)) << k;
}

TEST(Comparators, PrefixFollowsTheLanguageAtConstruction)
{
    for (uint8_t language : {0, 1, 2}) {
        Sprachen::SetLanguageIndex(language);
        auto vgl = MakeBauteil<TBTVGL4>();
        // The language goes back to 0 before the check, so the prefix must have been fixed when
        // the component was built.
        Sprachen::SetLanguageIndex(0);
        EXPECT_EQ(vgl->Praefix, language == 0 ? QStringLiteral("VGL") : QStringLiteral("CMP"));
        EXPECT_EQ(vgl->HelpId, 18380);
        EXPECT_EQ(PinNames(vgl->Inputs),
                  QStringList({"A0", "A1", "A2", "A3", "B0", "B1", "B2", "B3", "A<B", "A>B", "A=B"}));
        EXPECT_EQ(PinNames(vgl->Outputs), QStringList({"A=B", "A>B", "A<B"}));
    }
    auto vgl8 = MakeBauteil<TBTVGL8>();
    // 8 bits of A, 8 bits of B and 3 cascade inputs make 19.
    EXPECT_EQ(vgl8->InputCount, 19);
    Sprachen::SetLanguageIndex(1);
    EXPECT_EQ(vgl8->BiboName(), QStringLiteral("Comparator (8 bit)"));
    Sprachen::SetLanguageIndex(0);
}

// Outputs "A=B", "A>B", "A<B" for words and cascade inputs "A<B", "A>B",
// "A=B".
TEST(Comparators, TruthTable)
{
    struct Case {
        int a, b;
        bool inLess, inGreater, inEqual;
        bool eq, gt, lt;
    };
    // Different words decide by themselves and ignore the cascade. With equal words, the cascade
    // inputs decide: equal wins whenever it is HIGH, greater beats less, and with none HIGH the
    // words count as equal.
    const Case cases[] = {
        {3, 5, true, true, true, false, false, true},
        {5, 3, true, true, true, false, true, false},
        {15, 0, false, false, false, false, true, false},
        {0, 15, false, false, true, false, false, true},
        // Equal words: the cascade decides.
        {7, 7, true, true, true, true, false, false},     // open cascade inputs
        {7, 7, false, false, false, true, false, false},  // nothing below: equal
        {7, 7, false, false, true, true, false, false},
        {7, 7, true, false, false, false, false, true},
        {7, 7, false, true, false, false, true, false},
        {7, 7, true, true, false, false, true, false},    // both: only A>B
        {7, 7, true, false, true, true, false, false},
        {7, 7, false, true, true, true, false, false},
    };
    Drivers drivers;
    auto vgl = MakeBauteil<TBTVGL4>();
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " " << c.b << " " << c.inLess << c.inGreater << c.inEqual);
        DriveWord(drivers, *vgl, 0, 4, c.a);
        DriveWord(drivers, *vgl, 4, 4, c.b);
        drivers.Bit(*vgl, 8, c.inLess);
        drivers.Bit(*vgl, 9, c.inGreater);
        drivers.Bit(*vgl, 10, c.inEqual);
        vgl->Calculate();
        EXPECT_EQ(High(*vgl, TBTComparator::kEqualOut), c.eq);
        EXPECT_EQ(High(*vgl, TBTComparator::kGreaterOut), c.gt);
        EXPECT_EQ(High(*vgl, TBTComparator::kLessOut), c.lt);
    }
}

// Two 4-bit comparators cascaded compare 8-bit words like one 8-bit one.
TEST(Comparators, CascadeMatchesTheWideComparator)
{
    Drivers drivers;
    auto low = MakeBauteil<TBTVGL4>();
    auto high = MakeBauteil<TBTVGL4>();
    auto wide = MakeBauteil<TBTVGL8>();
    // The high comparator's cascade inputs take the low comparator's results, so it only decides
    // on its own nibble when that nibble is equal.
    high->Input(8).Driver = &low->Output(TBTComparator::kLessOut);
    high->Input(9).Driver = &low->Output(TBTComparator::kGreaterOut);
    high->Input(10).Driver = &low->Output(TBTComparator::kEqualOut);
    for (int a : {0, 17, 0x3C, 0x3D, 0xF0, 0xFF})
        for (int b : {0, 17, 0x3C, 0x3D, 0xF0, 0xFF}) {
            DriveWord(drivers, *low, 0, 4, a & 15);
            DriveWord(drivers, *low, 4, 4, b & 15);
            // The lowest stage gets the cascade reading "equal", so equal low nibbles give an
            // equal result.
            drivers.Bit(*low, 8, false);
            drivers.Bit(*low, 9, false);
            drivers.Bit(*low, 10, true);
            DriveWord(drivers, *high, 0, 4, a >> 4);
            DriveWord(drivers, *high, 4, 4, b >> 4);
            DriveWord(drivers, *wide, 0, 8, a);
            DriveWord(drivers, *wide, 8, 8, b);
            // The low stage has to be calculated first, so that the high stage reads the current
            // result and not the one from the previous pair.
            low->Calculate();
            high->Calculate();
            wide->Calculate();
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(High(*high, k), High(*wide, k)) << a << " " << b << " " << k;
            // Pairs such as 0x3C and 0x3D differ only in the low nibble, so the cascade path
            // decides them.
            EXPECT_EQ(High(*wide, TBTComparator::kLessOut), a < b);
        }
}

TEST(BusDriver, PinsFollowTheChannelSetting)
{
    auto bus = MakeBauteil<TBTBustreiber>();
    EXPECT_EQ(bus->Praefix, QStringLiteral("DBus"));
    EXPECT_EQ(bus->HelpId, 18360);
    EXPECT_TRUE(bus->HasProperties);
    EXPECT_EQ(bus->GetChannelSetting(), 2);
    EXPECT_EQ(PinNames(bus->Inputs), QStringList({"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "EN"}));
    EXPECT_EQ(PinNames(bus->Outputs), QStringList({"D7", "D6", "D5", "D4", "D3", "D2", "D1", "D0"}));
    // 2, 4, 8 or 16 data pins plus EN give 3, 5, 9 and 17 inputs, and there is one output per data
    // pin.
    const int inputs[] = {3, 5, 9, 17};
    // The loop ends on setting 2, the default, after it has been left and restored.
    for (int setting : {0, 1, 3, 2}) {
        bus->SetChannels(setting);
        EXPECT_EQ(bus->InputCount, inputs[setting]);
        EXPECT_EQ(bus->OutputCount, inputs[setting] - 1);
        EXPECT_EQ(bus->GetChannelSetting(), setting);
        EXPECT_EQ(bus->Input(bus->InputCount - 1).Name, QStringLiteral("EN"));
        // Output 0 carries the highest data bit; with 16 channels it is named D15.
        EXPECT_EQ(bus->Output(0).Name, QStringLiteral("D%1").arg(bus->OutputCount - 1));
    }
}

TEST(BusDriver, PassesWhenEnabledAndContributesNothingWhenDisabled)
{
    auto bus = MakeBauteil<TBTBustreiber>();
    bus->SetChannels(1); // D0..D3, EN; outputs D3..D0
    bus->Output(1).Inverted = true;
    Drivers drivers;
    DriveWord(drivers, *bus, 0, 4, 0b0110);
    drivers.Bit(*bus, 4, true);
    // 0b0110 drives D1 and D2 HIGH; the outputs run D3 to D0, so D2 is output 1.
    bus->Calculate();
    // D3 = 0, D2 = 1 (inverted pin: 0.0), D1 = 1, D0 = 0.
    EXPECT_EQ(bus->Output(0).Value, 0.0L);
    EXPECT_EQ(bus->Output(1).Value, 0.0L);
    EXPECT_EQ(bus->Output(2).Value, 5.0L);
    EXPECT_EQ(bus->Output(3).Value, 0.0L);

    drivers.Bit(*bus, 4, false);
    // With EN LOW every output reads 0, whatever the data.
    bus->Calculate();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(bus->Output(k).Value, 0.0L) << k;
    // SimStart has to clear the 5.0 set by hand.
    bus->Output(2).Value = 5.0L;
    bus->SimStart();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(bus->Output(k).Value, 0.0L) << k;
}

// A disabled driver leaves a wired-OR net to the other driver.
TEST(BusDriver, TwoDriversOnOneNet)
{
    auto a = MakeBauteil<TBTBustreiber>();
    auto b = MakeBauteil<TBTBustreiber>();
    a->SetChannels(0);
    b->SetChannels(0);
    a->Output(0).Inverted = true;
    // Both outputs share one net list, so each driver sees the other's output on the same net.
    std::vector<TBauteilPin *> net{&a->Output(0), &b->Output(0)};
    a->Output(0).NetOutputs = net;
    b->Output(0).NetOutputs = net;
    Drivers drivers;
    // Driver a is disabled and its output inverted, yet its pin must end up with the same value as
    // the enabled driver b.
    drivers.Bit(*a, 2, false);
    drivers.Bit(*b, 2, true);
    for (bool level : {true, false, true}) {
        drivers.Bit(*b, 1, level);
        a->Calculate();
        b->Calculate();
        EXPECT_EQ(b->Output(0).Value > 2.5L, level);
        EXPECT_EQ(a->Output(0).Value, b->Output(0).Value);
    }
}

TEST(BusDriver, DamagedCountsComeBackToASetting)
{
    struct Case {
        int inputs, outputs;
        int expectedInputs, expectedOutputs;
    };
    // Valid pairs stay as they are. A surplus output count is cut back to match the inputs ({5, 9}
    // gives {5, 4}), and an invalid input count falls back to 9 inputs and 8 outputs, the default
    // setting.
    const Case cases[] = {{5, 4, 5, 4}, {17, 16, 17, 16}, {5, 9, 5, 4}, {6, 3, 9, 8}, {0, 0, 9, 8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.inputs);
        QByteArray bytes = ComponentRecord(c.inputs, c.outputs, QStringLiteral("B"));
        bytes.append(char(2));
        bytes.append(char(7));
        auto bus = MakeBauteil<TBTBustreiber>();
        ValueReader reader(bytes);
        bus->LoadFromStream(reader, 41);
        // Reading 7 afterwards proves that the load consumed exactly the record.
        EXPECT_EQ(reader.ReadInteger(), 7);
        EXPECT_EQ(bus->InputCount, c.expectedInputs);
        EXPECT_EQ(bus->OutputCount, c.expectedOutputs);
        bus->Calculate();
    }
}

using BusDriverDialog = LogicDialogTest;

TEST_F(BusDriverDialog, ChannelRowOnlyAndAppliedWhateverTheResult)
{
    auto bus = MakeBauteil<TBTBustreiber>();
    bus->Input(0).Inverted = true;
    user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Choose(PropertyDialog::mrCancel); };
    EXPECT_EQ(bus->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Bustreiber\rdigital"));
    EXPECT_EQ(user.LastHelpContext, 18360);
    ASSERT_EQ(user.LastRows.size(), 1u);
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Kanäle"));
    EXPECT_EQ(user.LastRows[0].Kind, TPropKind::Combo);
    EXPECT_EQ(user.LastRows[0].Width, 64);
    EXPECT_EQ(user.LastRows[0].Items, QStringList({"2", "4", "8", "16"}));
    // The row value 2 is the index of "8" in the items, the default setting.
    EXPECT_EQ(user.LastRows[0].Value.Number, 2);
    // After Cancel the input count stays at 9, and input 0 is still inverted.
    EXPECT_EQ(bus->InputCount, 9);
    EXPECT_TRUE(bus->Input(0).Inverted);

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Index 3 selects 16 channels: 17 inputs, and 16 outputs starting from D15.
        dlg.Value(0).Number = 3;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(bus->EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(bus->InputCount, 17);
    EXPECT_EQ(bus->OutputCount, 16);
    EXPECT_EQ(bus->Output(0).Name, QStringLiteral("D15"));
}

TEST(AddressDecoder, HexTexts)
{
    struct Case {
        const char *text;
        uint16_t word;
    };
    // Only the last four digits count ("12345" gives 0x2345). A character that is not a hex digit
    // counts as 0, so "0G1x" reads as 0, 0, 1, 0 = 0x0010, and an empty text gives 0.
    const Case cases[] = {{"0100", 0x100}, {"01FF", 0x1FF}, {"01ff", 0x1FF}, {"12345", 0x2345},
                          {"FFFF", 0xFFFF}, {"0G1x", 0x010}, {"", 0},          {"A", 0xA}};
    for (const Case &c : cases)
        EXPECT_EQ(HexDigits::Word(QString::fromLatin1(c.text)), c.word) << c.text;
    // WordToHex pads to four upper-case digits.
    EXPECT_EQ(WordToHex(0x1FF), QStringLiteral("01FF"));
    EXPECT_EQ(WordToHex(0), QStringLiteral("0000"));
}

TEST(AddressDecoder, SelectsItsRange)
{
    auto dec = MakeBauteil<TBTAdressdekoder>();
    EXPECT_EQ(dec->Praefix, QStringLiteral("ADEC"));
    EXPECT_EQ(dec->HelpId, 18365);
    // The decoder starts with 8 address inputs; setting 3 widens it to 16, named A0 to A15.
    EXPECT_EQ(dec->InputCount, 8);
    EXPECT_EQ(PinNames(dec->Outputs), QStringList({"CS"}));
    dec->SetChannels(3);
    EXPECT_EQ(dec->Input(15).Name, QStringLiteral("A15"));
    dec->Lower = 0x0100;
    dec->Upper = 0x01FF;
    Drivers drivers;
    // The range is inclusive at both ends: 256 and 511 select, while 255 and 512 do not.
    for (int address : {0, 255, 256, 300, 511, 512, 0xFFFF}) {
        DriveWord(drivers, *dec, 0, 16, address);
        dec->Calculate();
        EXPECT_EQ(High(*dec, 0), address >= 256 && address <= 511) << address;
    }
    // A reversed range never selects.
    dec->Lower = 0x200;
    dec->Upper = 0x100;
    for (int address : {0x100, 0x180, 0x200}) {
        DriveWord(drivers, *dec, 0, 16, address);
        dec->Calculate();
        EXPECT_FALSE(High(*dec, 0)) << address;
    }
}

TEST(AddressDecoder, RecordHintAndDamagedValues)
{
    auto dec = MakeBauteil<TBTAdressdekoder>();
    dec->SetChannels(3);
    dec->Lower = 0x0100;
    dec->Upper = 0x01FF;
    const QByteArray bytes = Record(*dec);
    QByteArray expected = ComponentRecord(16, 1, dec->GetLabel());
    // The two range values follow the component record, in the order Lower, then Upper.
    expected += Bytes({0x00, 0x01, 0x00, 0x00, 0xFF, 0x01, 0x00, 0x00});
    EXPECT_EQ(bytes, expected);
    bool atEnd = false;
    auto back = ReadBack<TBTAdressdekoder>(bytes, 41, &atEnd);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(back->InputCount, 16);
    EXPECT_EQ(back->Lower, 0x100);
    EXPECT_EQ(back->Upper, 0x1FF);
    // The hint ends with the range in four-digit hex, each value marked with h.
    EXPECT_TRUE(back->GetHint().endsWith(QStringLiteral("\rh0100 - h01FF")));
    // The release-3.0 component record is followed by the same two words.
    auto old = ReadBack<TBTAdressdekoder>(OldComponentRecord(4, 1) + Bytes({0x10, 0, 0, 0, 0x20, 0, 0, 0}), 3, &atEnd);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(old->InputCount, 4);
    EXPECT_EQ(old->Upper, 0x20);

    // Words beyond 16 bits are brought into the dialog's range; the record
    // is consumed to its end.
    QByteArray damaged = ComponentRecord(3, 2, QStringLiteral("D")) +
                         Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00, 2, 9});
    auto bad = MakeBauteil<TBTAdressdekoder>();
    ValueReader reader(damaged);
    bad->LoadFromStream(reader, 41);
    // The trailing 9 shows that reading stopped after the two range values. The counts 3 and 2 are
    // repaired to the default 8 inputs and 1 output.
    EXPECT_EQ(reader.ReadInteger(), 9);
    EXPECT_EQ(bad->Lower, 0);
    EXPECT_EQ(bad->Upper, 0xFFFF);
    EXPECT_EQ(bad->InputCount, 8);
    EXPECT_EQ(bad->OutputCount, 1);
}

using AddressDecoderDialog = LogicDialogTest;

TEST_F(AddressDecoderDialog, RowsOkCancelAndRunTime)
{
    auto dec = MakeBauteil<TBTAdressdekoder>();
    dec->Lower = 0x1234;
    dec->Upper = 0xABCD;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 3;
        dlg.Value(1).Text = QStringLiteral("ff00");
        dlg.Choose(PropertyDialog::mrCancel);
    };
    EXPECT_EQ(dec->EditProperties(), PropertyDialog::mrCancel);
    QStringList names;
    for (const TPropRow &row : user.LastRows)
        names << row.Name;
    // Rows 0 and 1 are the input count and the range; the range row holds the two values as hex
    // texts.
    EXPECT_EQ(names, QStringList({"Eingänge", "Adressbereich [hex]", "Optionen", "Name", "Zur Laufzeit einstellbar"}));
    EXPECT_EQ(user.LastCaption, dec->GetLabel());
    EXPECT_EQ(user.LastHelpContext, 18365);
    EXPECT_EQ(user.LastRows[1].Kind, TPropKind::Range);
    // The range texts are written with four upper-case digits.
    EXPECT_EQ(user.LastRows[1].Value.Text, QStringLiteral("1234"));
    EXPECT_EQ(user.LastRows[1].Value.Text2, QStringLiteral("ABCD"));
    EXPECT_EQ(dec->InputCount, 8);
    EXPECT_EQ(dec->Lower, 0x1234);
    EXPECT_EQ(dec->Upper, 0xABCD);

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 3;
        dlg.Value(1).Text = QStringLiteral("ff00");
        dlg.Choose(PropertyDialog::mrOK);
    };
    // OK applies index 3 (16 inputs) and takes the lower-case text "ff00" as 0xFF00; Upper stays
    // at 0xABCD.
    EXPECT_EQ(dec->EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(dec->InputCount, 16);
    EXPECT_EQ(dec->Lower, 0xFF00);
    EXPECT_EQ(dec->Upper, 0xABCD);

    // During a run the range changes but the input count stays.
    MainState::ScopedFlag running(MainState::SimulationRunning, true);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // While running, the dialog shows only the range row, so row 0 is the range and Text2 sets
        // Upper.
        dlg.Value(0).Text2 = QStringLiteral("0010");
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(dec->EditProperties(), PropertyDialog::mrOK);
    ASSERT_EQ(user.LastRows.size(), 1u);
    EXPECT_EQ(dec->InputCount, 16);
    EXPECT_EQ(dec->Upper, 0x10);
}

} // namespace
