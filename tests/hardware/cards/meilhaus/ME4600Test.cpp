// The ME-4600: channels and their codes, the inputs with their pauses, the
// outputs limited to +/-10 V, the digital ports, the channel dialog and the
// line it shows, the record.
#include "hardware/cards/meilhaus/ME4600.h"
#include "hardware/cards/CardTestSupport.h"
#include "hardware/BTHardware.h"
#include "hardware/makers/PinSettings.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QTemporaryDir>

namespace {

using namespace cardtest;

// Each test fakes the ME4000 library in the maker folder and finds rows by German captions.
class ME4600Test : public ::testing::Test {
protected:
    void SetUp() override { Sprachen::SetLanguageIndex(0); }
    ScopedLanguage language;
    CardBench bench;
    ScopedMakerFolder folder{FakeFolder()};
    FakeMakerLibrary me4000{FakePath(QStringLiteral("libME4000.so"))};
};

TEST_F(ME4600Test, ChannelsKeepTheirSettingsAndGiveTheirCodes)
{
    TME4600 card;
    // A new card has four analogue channels.
    EXPECT_EQ(card.Inputs().PinCount(), 4);
    EXPECT_EQ(card.InputCount, 4);
    TME4600AInPort &in = card.Inputs();
    struct Case {
        int range, bipolar, differential;
        int rangeCode, modeCode;
        const char *info;
    };
    // The range code depends on both range and polarity. The mode code depends only on
    // single-ended versus differential. The info line names all three settings.
    const Case cases[] = {{0, 0, 0, 0x20204, 0x20301, "2.5 Volt, unipolar, single-ended"},
                          {1, 0, 1, 0x20203, 0x20302, "10 Volt, unipolar, differential"},
                          {0, 1, 0, 0x20202, 0x20301, "2.5 Volt, bipolar, single-ended"},
                          {1, 1, 1, 0x20201, 0x20302, "10 Volt, bipolar, differential"}};
    for (int k = 0; k < 4; ++k) {
        TPin &pin = in.Pin(k);
        TME4600AInPort::RangeOf(pin) = cases[k].range;
        PinSettings::SpareByte(pin, 2) = uint8_t(cases[k].bipolar);
        PinSettings::SpareByte(pin, 1) = uint8_t(cases[k].differential);
        EXPECT_EQ(TME4600AInPort::RangeCode(pin), cases[k].rangeCode);
        EXPECT_EQ(TME4600AInPort::ModeCode(pin), cases[k].modeCode);
        EXPECT_EQ(TME4600::ChannelInfo(pin), QString::fromLatin1(cases[k].info));
    }
    // Channel 1 (10 V, unipolar, differential) is scripted to return 250, which reads back as 2.5.
    me4000.Set(QStringLiteral("me4000AISingle 1"), 250);
    card.SimStart();
    me4000.Clear();
    const double before = bench.NowMs();
    card.MachEsJetzt();
    const QStringList inputs = me4000.CallsOf(QStringLiteral("me4000AI"));
    // Each channel makes two calls, AISingle then AIDigitToVolt, so entries 2 and 3 belong to
    // channel 1 and carry its codes.
    ASSERT_EQ(inputs.size(), 8);
    EXPECT_EQ(inputs[2], QStringLiteral("me4000AISingle(0, 1, 0x20203, 0x20302, 0x20401, 0, 0)"));
    EXPECT_EQ(inputs[3], QStringLiteral("me4000AIDigitToVolt(250, 0x20203)"));
    EXPECT_EQ(double(in.Pin(1).Value), 2.5);
    // Each of the four channels waits at least 5 ms plus 1 ms, so a step takes at least 24 ms.
    EXPECT_GE(bench.NowMs() - before, 4 * 5.0 + 4 * 1.0);

    // Fewer channels drop the last ones and their settings; more come new.
    card.Inputs().SetChannelCount(2);
    // Shrinking to two channels and growing back to three keeps channel 1's range 1 and gives the
    // new channel 2 the default 0.
    card.Inputs().SetChannelCount(3);
    EXPECT_EQ(TME4600AInPort::RangeOf(in.Pin(1)), 1);
    EXPECT_EQ(TME4600AInPort::RangeOf(in.Pin(2)), 0);
    // The channel count clamps to 1 through 32.
    card.Inputs().SetChannelCount(40);
    EXPECT_EQ(in.PinCount(), 32);
    card.Inputs().SetChannelCount(0);
    EXPECT_EQ(in.PinCount(), 1);
}

TEST_F(ME4600Test, OutputsAreLimitedAndWrittenOnChangeDigitalPortsByDirection)
{
    TME4600 card;
    card.DigitalPort(1).SetPortDirection(1);
    card.RebuildPinList();
    EXPECT_EQ(card.InputCount, 12);
    // After RebuildPinList the output port's name carries "(Ausgang)".
    EXPECT_EQ(card.DigitalPort(1).Name, QStringLiteral("Port B (Ausgang)"));
    TPin &da0 = PinNamed(card, QStringLiteral("DA0"));
    // DA0 set to 12 V is clamped to 10 V, both in the call and in the pin's value.
    da0.SetValue(12.0);
    PinNamed(card, QStringLiteral("B3")).SetValue(5.0);
    // Port A reads 0x3, so A1 is high. B3 at 5 V sets bit 3 of port B, which is written as 0x8.
    me4000.Set(QStringLiteral("me4000DIOGetByte 0"), 0x3);
    card.SimStart();
    // Start configures each of the four digital ports by its direction, and only port B gets the
    // output code.
    EXPECT_EQ(me4000.Calls(), (QStringList{"me4000DIOConfig(0, 0, 0x40201)", "me4000DIOConfig(0, 1, 0x40202)",
                                           "me4000DIOConfig(0, 2, 0x40201)", "me4000DIOConfig(0, 3, 0x40201)"}));
    me4000.Clear();
    card.MachEsJetzt();
    const QStringList out = me4000.CallsOf(QStringLiteral("me4000AO"));
    // Four outputs make two calls each.
    ASSERT_EQ(out.size(), 8);
    EXPECT_EQ(out[0], QStringLiteral("me4000AOVoltToDigit(10)"));
    EXPECT_EQ(out[1], QStringLiteral("me4000AOSingle(0, 0, 0x30101, 0, 0, 1000)"));
    EXPECT_EQ(double(da0.Value), 10.0);
    EXPECT_EQ(me4000.CallsOf(QStringLiteral("me4000DIOSetByte")), QStringList{"me4000DIOSetByte(0, 1, 0x8)"});
    EXPECT_TRUE(PinNamed(card, QStringLiteral("A1")).IsHigh());
    me4000.Clear();
    // A second step with nothing changed writes neither outputs nor digital lines.
    card.MachEsJetzt();
    EXPECT_TRUE(me4000.CallsOf(QStringLiteral("me4000AO")).isEmpty());
    EXPECT_TRUE(me4000.CallsOf(QStringLiteral("me4000DIOSetByte")).isEmpty());
    // Every start writes the digital outputs once.
    card.SimStop();
    card.SimStart();
    me4000.Clear();
    card.MachEsJetzt();
    EXPECT_EQ(me4000.CallsOf(QStringLiteral("me4000DIOSetByte")), QStringList{"me4000DIOSetByte(0, 1, 0x8)"});
}

TEST_F(ME4600Test, TheDialogSetsChannelsDirectionsAndAChannelsSettings)
{
    ScopedScriptedPropertyDialog user;
    TBTHardware host(std::make_unique<TME4600>());
    auto &card = static_cast<TME4600 &>(*host.Driver());
    QString info;
    QStringList names;
    // The outer dialog collects its row names and opens channel 2's own dialog through the pin
    // editor, which sets range 1 and bipolar. It then sets 8 channels and port D to output.
    user.OnShow = [&](ScriptedPropertyDialog &d) {
        if (d.Caption() == QStringLiteral("Kanal 2")) {
            d.Value(0).Number = 1;
            d.Value(1).Number = 1;
            d.Choose(PropertyDialog::mrOK);
            return;
        }
        for (int r = 0; r < d.ShownRowCount(); ++r)
            names << d.Row(r).Name;
        d.PinConfigure()(*card.Inputs().PinEditView(), 2);
        info = d.PinInfo()(*card.Inputs().PinEditView(), 2);
        d.Value(d.FindRow(QStringLiteral("Kanäle"))).Number = 8;
        d.Value(d.FindRow(QStringLiteral("Port D"))).Number = 1;
        d.Choose(PropertyDialog::mrOK);
    };
    ASSERT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    // Channel 2 is now 10 V bipolar, still single-ended.
    EXPECT_EQ(info, QStringLiteral("10 Volt, bipolar, single-ended"));
    EXPECT_EQ(card.Inputs().PinCount(), 8);
    EXPECT_EQ(card.DigitalPort(3).PortDirection(), 1);
    EXPECT_EQ(host.InputCount, 12);
    EXPECT_EQ(host.OutputCount, 8 + 24);
    EXPECT_EQ(names, (QStringList{"Karte", "A/D", "Kanäle", "Richtung", "Port A", "Port B", "Port C", "Port D",
                                  "Zur Laufzeit einstellbar"}));

    // Without the library: the warning, then the dialog all the same.
    QTemporaryDir empty;
    // Without the library, editing warns once and the dialog opens all the same.
    ScopedMakerFolder nowhere(empty.path());
    user.OnShow = [](ScriptedPropertyDialog &d) { d.Choose(PropertyDialog::mrCancel); };
    const int shown = user.ShowCount;
    host.EditProperties();
    EXPECT_EQ(user.ShowCount, shown + 1);
    ASSERT_EQ(bench.warnings.size(), 1);
    EXPECT_TRUE(bench.warnings[0].startsWith(QStringLiteral("ME4600: ")));
}

TEST_F(ME4600Test, RecordKeepsChannelsAndDirections)
{
    TME4600 card;
    card.Inputs().SetChannelCount(6);
    card.DigitalPort(2).SetPortDirection(1);
    card.RebuildPinList();
    // Six channels and port C as output survive writing and reading, including the port's name,
    // the input count and the bytes.
    const QByteArray record = RecordOf(card);
    TME4600 back;
    ReadRecord(back, record);
    EXPECT_EQ(back.Inputs().PinCount(), 6);
    EXPECT_EQ(back.DigitalPort(2).PortDirection(), 1);
    EXPECT_EQ(back.DigitalPort(2).Name, QStringLiteral("Port C (Ausgang)"));
    EXPECT_EQ(back.InputCount, 12);
    EXPECT_EQ(RecordOf(back), record);
    // Each digital port's record ends with its direction.
    EXPECT_TRUE(record.endsWith(Hex("0200")));
}

} // namespace
