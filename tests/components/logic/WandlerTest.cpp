/*
 * Tests the A/D and D/A converter components: the ADC turns one analog input into a code on its
 * outputs, and the DAC turns the word on its inputs into one analog output. Each test builds a
 * component with MakeBauteil, sets its range and resolution, and drives its inputs through
 * InputDrivers. SimStart must come before Calculate, because the step per code is fixed at
 * SimStart while the limits take effect at once. The tests also cover pin names and hints, the
 * stored record and how a damaged one is repaired on load, the property dialog, and library names
 * in each language.
 */
#include "AnalogTestSupport.h"
#include "LogicTestSupport.h"
#include "components/logic/BT_Wandler.h"
#include "core/program/MainState.h"
#include "core/stream/RealCodecs.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using testsupport::Bytes;

namespace {

// The word on the outputs: output i carries bit n - 1 - i.
int OutputWord(const TBTADC &adc)
{
    // Sums the HIGH outputs into a code: with 8 outputs, output 0 adds 128 and output 7 adds 1, so
    // code 51 shows on outputs 2, 3, 6 and 7.
    int word = 0;
    for (int i = 0; i < adc.OutputCount; ++i)
        if (High(adc.Output(i)))
            word |= 1 << (adc.OutputCount - 1 - i);
    return word;
}

TEST(ADC, CodesOfValues)
{
    // Each case gives the resolution, the range, the input and the expected code. The codes fit
    // (input - min) / ((max - min) / (2^bits - 1)), truncated, after the input is clamped to the
    // range: 1.0 over 0..5 at 8 bits is 1 / (5/255) = 51, 0.4 over -1..1 at 2 bits is 1.4 / (2/3)
    // = 2.1, so 2, and 5 over -10..10 at 12 bits is 15 / (20/4095) = 3071.25, so 3071.
    struct Case {
        int bits;
        Extended min, max, input;
        int code;
    };
    const Case cases[] = {
        {8, 0, 5, 1.0L, 51},  {8, 0, 5, 7, 255},     {8, 0, 5, -1, 0},      {8, 0, 5, 5, 255},
        {8, 0, 5, 0, 0},      {8, 0, 5, kNaN, 0},    {8, 0, 5, kInf, 255},  {8, 0, 5, -kInf, 0},
        {2, -1, 1, 0.4L, 2},  {16, 0, 65535, 1234, 1234}, {12, -10, 10, 5, 3071},
        {8, 1, 1, 3, 0},      {8, 1, 1, 0, 0}, // zero span: 0
        {8, 5, 0, 5, 255},    {8, 5, 0, 0, 255}, // a reversed range clamps every input to max
    };
    for (const Case &c : cases) {
        // The trace names the resolution and the input, so a failing case can be found in the
        // table.
        SCOPED_TRACE(testing::Message() << c.bits << " " << double(c.input));
        // A fresh component for each case keeps a range or step from an earlier case from carrying
        // over.
        auto adc = MakeBauteil<TBTADC>();
        adc->SetOutputCount(c.bits);
        adc->Min = c.min;
        adc->Max = c.max;
        InputDrivers drivers(*adc);
        drivers.Set(0, c.input);
        // SimStart comes after the range is set, since it takes the step from the range.
        adc->SimStart();
        adc->Calculate();
        EXPECT_EQ(OutputWord(*adc), c.code);
    }
}

TEST(ADC, PinsBitsAndHint)
{
    auto adc = MakeBauteil<TBTADC>();
    EXPECT_EQ(adc->Praefix, QStringLiteral("ADC"));
    EXPECT_EQ(adc->HelpId, 18395);
    EXPECT_EQ(adc->Input(0).Name, QStringLiteral("E"));
    ASSERT_EQ(adc->OutputCount, 8);
    // Outputs are named from the most significant bit down: with 8 outputs, output 0 is D7 and
    // output 7 is D0.
    EXPECT_EQ(adc->Output(0).Name, QStringLiteral("D7"));
    EXPECT_EQ(adc->Output(7).Name, QStringLiteral("D0"));
    InputDrivers drivers(*adc);
    drivers.Set(0, 1.0L);
    adc->SimStart();
    adc->Calculate();
    // 51: D0, D1, D4 and D5 HIGH.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(High(adc->Output(7 - k)), k == 0 || k == 1 || k == 4 || k == 5) << k;
    // The hint ends with the range, written with a decimal comma, and the span of codes as four
    // hex digits; 8 bits give 00FFh.
    EXPECT_TRUE(adc->GetHint().endsWith(QStringLiteral("\r0 ... 5\r0000h ... 00FFh")));
    // A change of resolution and lower limit shows in the hint without a run: 16 bits give FFFFh,
    // and -2.5 is written -2,5.
    adc->SetOutputCount(16);
    adc->Min = -2.5L;
    EXPECT_TRUE(adc->GetHint().endsWith(QStringLiteral("\r-2,5 ... 5\r0000h ... FFFFh")));
}

// The step follows the range at the start only; the limits at once.
TEST(ADC, RangeEditedDuringARun)
{
    auto adc = MakeBauteil<TBTADC>();
    InputDrivers drivers(*adc);
    // SimStart takes the step from the default range 0..5, which is 5 / 255 per code. Raising Max
    // afterwards moves only the clamp, so the input 4 is cut to 3.
    adc->SimStart();
    adc->Max = 3;
    drivers.Set(0, 4);
    adc->Calculate();
    EXPECT_EQ(OutputWord(*adc), 153); // 3 / (5 / 255)
    // A new start takes the step from 0..3, which is 3 / 255, so the clamped 3 reaches the top
    // code 255.
    adc->SimStart();
    adc->Calculate();
    EXPECT_EQ(OutputWord(*adc), 255);
}

TEST(DAC, ValuesOfWords)
{
    auto dac = MakeBauteil<TBTDAC>();
    EXPECT_EQ(dac->Praefix, QStringLiteral("DAC"));
    EXPECT_EQ(dac->HelpId, 18400);
    EXPECT_EQ(dac->Input(0).Name, QStringLiteral("D0"));
    EXPECT_EQ(dac->Input(7).Name, QStringLiteral("D7"));
    EXPECT_EQ(dac->Output(0).Name, QStringLiteral("A"));
    InputDrivers drivers(*dac);
    dac->SimStart();
    dac->Calculate();
    EXPECT_EQ(dac->Output(0).Value, 5.0L); // open inputs read HIGH
    // Bits 0 and 7 HIGH make the word 1 + 128 = 129, so the output is 129 steps of 5 / 255.
    for (int i = 0; i < 8; ++i)
        drivers.Bit(i, i == 0 || i == 7);
    dac->Calculate();
    EXPECT_NEAR(double(dac->Output(0).Value), 129 * 5.0 / 255, 1e-15);

    // The new range only counts after SimStart: -1 + 129 * 2 / 255.
    dac->Min = -1;
    dac->Max = 1;
    dac->SimStart();
    dac->Calculate();
    EXPECT_NEAR(double(dac->Output(0).Value), -1 + 129 * 2.0 / 255, 1e-15);

    // Zero span: min whatever the inputs.
    dac->Min = 3;
    dac->Max = 3;
    dac->SimStart();
    dac->Calculate();
    EXPECT_EQ(dac->Output(0).Value, 3.0L);

    // A span beyond the extended range has no step: the output keeps its
    // value rather than taking NaN or infinity.
    dac->Min = -kMaxExtended;
    dac->Max = kMaxExtended;
    dac->SimStart();
    // The output is set by hand after SimStart, so a value still at 8 shows that Calculate wrote
    // nothing.
    dac->Output(0).Value = 8;
    dac->Calculate();
    EXPECT_EQ(dac->Output(0).Value, 8.0L);
}

TEST(WandlerRecord, LayoutRoundTripAndRepair)
{
    auto adc = MakeBauteil<TBTADC>();
    // -1/3 has no exact binary form, so its round trip checks every bit of the extended value.
    adc->Min = -1.0L / 3;
    adc->Max = 10;
    QByteArray bytes = RecordWithMarker(*adc);
    // The expected record is the common component part, then Min and then Max in the extended
    // encoding, then the bytes that RecordWithMarker appends after the record.
    QByteArray expected = ComponentPart(*adc);
    for (uint8_t b : RealCodecs::EncodeExtended(adc->Min))
        expected.append(char(b));
    for (uint8_t b : RealCodecs::EncodeExtended(10))
        expected.append(char(b));
    expected += Bytes({3, 0x67, 0x12});
    // Comparing hex dumps shows where the bytes differ when the test fails.
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
    auto back = MakeBauteil<TBTADC>();
    ValueReader reader(bytes);
    // ReadInteger giving 4711 right after the load shows the reader stopped exactly at the end of
    // the record.
    back->LoadFromStream(reader, 41);
    EXPECT_EQ(reader.ReadInteger(), 4711);
    EXPECT_EQ(back->Min, -1.0L / 3); // all 64 bits
    EXPECT_EQ(back->Max, 10.0L);

    // Limits that are no number take the defaults; counts out of range are
    // clamped; the next object is read from its place.
    auto bad = MakeBauteil<TBTDAC>();
    // 30 inputs, NaN and -inf are written as they stand, so the loader has to deal with them.
    bad->SetInputCount(30);
    bad->Min = kNaN;
    bad->Max = -kInf;
    QByteArray damaged = RecordWithMarker(*bad);
    auto dac = MakeBauteil<TBTDAC>();
    ValueReader reader2(damaged);
    dac->LoadFromStream(reader2, 41);
    EXPECT_EQ(reader2.ReadInteger(), 4711);
    // The count is clamped to 16, and both limits fall back to the defaults 0 and 5.
    EXPECT_EQ(dac->InputCount, 16);
    EXPECT_EQ(dac->Min, 0.0L);
    EXPECT_EQ(dac->Max, 5.0L);

    auto one = MakeBauteil<TBTADC>();
    // A single output is below the lowest resolution, which the dialog's spin sets at 2, so it
    // loads as 2.
    one->SetOutputCount(1);
    QByteArray narrow = RecordWithMarker(*one);
    auto adc2 = MakeBauteil<TBTADC>();
    ValueReader reader3(narrow);
    adc2->LoadFromStream(reader3, 41);
    EXPECT_EQ(reader3.ReadInteger(), 4711);
    EXPECT_EQ(adc2->OutputCount, 2);
}

using WandlerDialog = LogicDialogTest;

TEST_F(WandlerDialog, ResolutionAndRange)
{
    auto adc = MakeBauteil<TBTADC>();
    adc->Min = -1.0L / 3;
    // Cancel and an untouched OK keep every digit of the range.
    for (int result : {PropertyDialog::mrCancel, PropertyDialog::mrOK}) {
        user.OnShow = [result](ScriptedPropertyDialog &dlg) { dlg.Choose(result); };
        EXPECT_EQ(adc->EditProperties(), result);
        EXPECT_EQ(adc->Min, -1.0L / 3);
        EXPECT_EQ(adc->Max, 5.0L);
        EXPECT_EQ(adc->OutputCount, 8);
    }
    // LastRows holds the rows of the last dialog shown; the ADC has five, and the first two are
    // the resolution spin and the range.
    ASSERT_EQ(user.LastRows.size(), 5u);
    const TPropRow &bits = user.LastRows[0];
    EXPECT_EQ(bits.Kind, TPropKind::Spin);
    EXPECT_EQ(bits.Name, QStringLiteral("Auflösung [bit]"));
    EXPECT_EQ(bits.Width, 64);
    EXPECT_EQ(bits.Minimum, 2);
    EXPECT_EQ(bits.Maximum, 16);
    EXPECT_EQ(bits.Value.Number, 8);
    const TPropRow &range = user.LastRows[1];
    EXPECT_EQ(range.Kind, TPropKind::Range);
    EXPECT_EQ(range.Name, QStringLiteral("Bereich [min/max]"));
    // The range is written with a decimal comma, cut to eight decimals.
    EXPECT_EQ(range.Value.Text, QStringLiteral("-0,33333333"));
    EXPECT_EQ(range.Value.Text2, QStringLiteral("5"));

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 12;
        dlg.Value(1).Text = QStringLiteral("-10");
        // An upper limit typed with a decimal point is still read as 10.5.
        dlg.Value(1).Text2 = QStringLiteral("10.5");
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(adc->EditProperties(), PropertyDialog::mrOK);
    // Twelve bits rename the outputs, starting from D11.
    EXPECT_EQ(adc->OutputCount, 12);
    EXPECT_EQ(adc->Output(0).Name, QStringLiteral("D11"));
    EXPECT_EQ(adc->Min, -10.0L);
    EXPECT_EQ(adc->Max, 10.5L);

    // The DAC's spin sets its inputs; during a run only the range is shown.
    auto dac = MakeBauteil<TBTDAC>();
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 4;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(dac->EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(dac->InputCount, 4);
    EXPECT_EQ(dac->Input(3).Name, QStringLiteral("D3"));
    // The running flag holds until the end of the test and is reset when its scope ends.
    MainState::ScopedFlag running(MainState::SimulationRunning, true);
    // With only the range row shown, Value(0) is the range row, so its Text sets Min and the input
    // count stays 4.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Text = QStringLiteral("1");
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(dac->EditProperties(), PropertyDialog::mrOK);
    ASSERT_EQ(user.LastRows.size(), 1u);
    EXPECT_EQ(user.LastRows[0].Kind, TPropKind::Range);
    EXPECT_EQ(dac->Min, 1.0L);
    EXPECT_EQ(dac->InputCount, 4);
}

TEST(Wandler, LibraryNamesByLanguage)
{
    auto adc = MakeBauteil<TBTADC>();
    auto dac = MakeBauteil<TBTDAC>();
    const char *adcNames[] = {"A/D-Wandler", "ADC", "Convertisseur\rA/N"};
    const char *dacNames[] = {"D/A-Wandler", "DAC", "Convertisseur\rN/A"};
    // Languages 0, 1 and 2 index the name tables above in the same order.
    for (uint8_t language : {0, 1, 2}) {
        Sprachen::SetLanguageIndex(language);
        EXPECT_EQ(adc->BiboName(), QString::fromUtf8(adcNames[language]));
        EXPECT_EQ(dac->BiboName(), QString::fromUtf8(dacNames[language]));
    }
    // The language is set back to 0 so later tests see the default texts.
    Sprachen::SetLanguageIndex(0);
}

} // namespace
