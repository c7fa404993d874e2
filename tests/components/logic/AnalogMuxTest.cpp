/*
 * Tests for the analog multiplexer and demultiplexer components. Each test builds a component with
 * MakeBauteil, drives its inputs through a shared Drivers object, calls Calculate and checks the
 * output values. The channel setting runs from 0 to 3 and decides the pin lists: 2, 4, 8 or 16
 * channels with 1 to 4 select pins. The tests cover the names in each language, the data path,
 * which outputs the demultiplexer rewrites on each step, how records are read back with damaged
 * pin counts, and the property dialog's single channel row.
 */
#include "components/logic/BT_AnalogMux.h"
#include "DigitalTestSupport.h"
#include "PinNameList.h"
#include "LogicTestSupport.h"
#include "core/text/Sprachen.h"
#include <gtest/gtest.h>

using namespace digitaltest;

namespace {

TEST(AnalogMux, ConstantsAndPinsOfEverySetting)
{
    auto mux = MakeBauteil<TBTAnalogMux>();
    auto demux = MakeBauteil<TBTAnalogDemux>();
    EXPECT_EQ(mux->Praefix, QStringLiteral("AMUX"));
    EXPECT_EQ(demux->Praefix, QStringLiteral("ADMX"));
    EXPECT_EQ(mux->HelpId, 18455);
    EXPECT_EQ(demux->HelpId, 18460);
    EXPECT_TRUE(mux->HasProperties);
    EXPECT_TRUE(demux->HasProperties);
    EXPECT_FALSE(mux->OnDisplayList);
    EXPECT_EQ(mux->GetChannelSetting(), 2);
    EXPECT_EQ(demux->GetChannelSetting(), 2);
    const char *muxNames[3] = {"Multiplexer\ranalog", "Analogue\rMultiplexer", "Multipléxeur\ranalogique"};
    const char *demuxNames[3] = {"Demultiplexer\ranalog", "Analogue\rDemultiplexer", "Démultiplexeur\ranalogique"};
    for (uint8_t language : {0, 1, 2}) {
        Sprachen::SetLanguageIndex(language);
        EXPECT_EQ(mux->BiboName(), QString::fromUtf8(muxNames[language]));
        EXPECT_EQ(demux->BiboName(), QString::fromUtf8(demuxNames[language]));
    }
    Sprachen::SetLanguageIndex(0);

    // Mux inputs are EN, k select pins and n data pins, so 1 + k + n: setting 0 gives 1 + 1 + 2 =
    // 4 and setting 3 gives 1 + 4 + 16 = 21. Demux inputs are EN, IN and k select pins, so 2 + k,
    // from 3 to 6.
    const int muxInputs[] = {4, 7, 12, 21};
    const int demuxInputs[] = {3, 4, 5, 6};
    for (int setting : {0, 1, 2, 3}) {
        SCOPED_TRACE(setting);
        // Setting s means k = s + 1 select bits and n = 2^k channels; for example, setting 2 gives
        // 3 select pins and 8 channels.
        const int k = setting + 1;
        const int n = 1 << k;
        mux->SetChannels(setting);
        demux->SetChannels(setting);
        EXPECT_EQ(mux->InputCount, muxInputs[setting]);
        EXPECT_EQ(mux->OutputCount, 1);
        EXPECT_EQ(demux->InputCount, demuxInputs[setting]);
        EXPECT_EQ(demux->OutputCount, n);
        EXPECT_EQ(mux->GetChannelSetting(), setting);
        EXPECT_EQ(demux->GetChannelSetting(), setting);
        QStringList select;
        for (int i = 0; i < k; ++i)
            select << QStringLiteral("S%1").arg(i);
        QStringList data;
        QStringList outputs;
        for (int i = 0; i < n; ++i) {
            data << QStringLiteral("I%1").arg(i);
            // Prepending reverses the order, so the demultiplexer's output list starts at the
            // highest channel, A(n-1), and ends at A0.
            outputs.prepend(QStringLiteral("A%1").arg(i));
        }
        EXPECT_EQ(PinNames(mux->Inputs), QStringList{"EN"} + select + data);
        EXPECT_EQ(PinNames(mux->Outputs), QStringList{"A"});
        EXPECT_EQ(PinNames(demux->Inputs), QStringList({"EN", "IN"}) + select);
        EXPECT_EQ(PinNames(demux->Outputs), outputs);
    }
}

TEST(AnalogMux, MultiplexerPassesTheSelectedValue)
{
    for (int setting : {0, 1, 2, 3}) {
        SCOPED_TRACE(setting);
        auto mux = MakeBauteil<TBTAnalogMux>();
        mux->SetChannels(setting);
        const int k = setting + 1;
        const int n = 1 << k;
        Drivers drivers;
        for (int i = 0; i < n; ++i)
            drivers.Set(*mux, 1 + k + i, 1.5L + i);
        // Enable HIGH is tested first; with enable LOW every selection must read 0.
        for (int enable : {1, 0}) {
            for (int s = 0; s < n; ++s) {
                drivers.Bit(*mux, 0, enable);
                for (int b = 0; b < k; ++b)
                    drivers.Bit(*mux, 1 + b, (s >> b) & 1);
                mux->Calculate();
                EXPECT_EQ(mux->Output(0).Value, enable ? 1.5L + s : 0.0L) << s;
            }
        }
    }
}

TEST(AnalogMux, OpenMultiplexerSelectsTheLastChannelAndReadsZero)
{
    auto mux = MakeBauteil<TBTAnalogMux>();
    Drivers drivers;
    // The output is preset to 3.0 so that the 0 has to be written by Calculate rather than left
    // over.
    mux->Output(0).Value = 3.0L;
    mux->Calculate();
    EXPECT_EQ(mux->Output(0).Value, 0.0L);
    // With the default setting 2, the data pins start at 1 + 3 = 4, so input 11 is I7, the channel
    // that the open select pins choose.
    drivers.Set(*mux, 11, -2.25L); // I7
    mux->Calculate();
    EXPECT_EQ(mux->Output(0).Value, -2.25L);
    // SimStop writes 0 to the output even though I7 still carries -2.25.
    mux->SimStop();
    EXPECT_EQ(mux->Output(0).Value, 0.0L);
}

// The demultiplexer steps of a table: inputs of each step, then what every
// output holds. Outputs are marked before each step, so an output that keeps
// its mark was not written.
TEST(AnalogMux, DemultiplexerWritesOnlyOnChange)
{
    constexpr Extended kMark = 99.0L;
    struct Step {
        bool enable;
        int select;
        Extended in;
        int selection;
        // Per channel 0..3: the value expected, or kMark for "not written".
        Extended channels[4];
    };
    // The first step writes every channel: the selected one gets IN and the rest get 0. A repeated
    // step writes nothing, and a change of IN alone rewrites only the selected channel. A change
    // of selection, or a change of enable, rewrites all of them; while disabled the selection
    // reads -1.
    const Step steps[] = {
        {true, 1, 2.0L, 1, {0, 2.0L, 0, 0}},
        {true, 1, 2.0L, 1, {kMark, kMark, kMark, kMark}},
        {true, 1, 3.0L, 1, {kMark, 3.0L, kMark, kMark}},
        // New selection and new value at once, then the value back.
        {true, 2, 4.0L, 2, {0, 0, 4.0L, 0}},
        {true, 2, 3.0L, 2, {kMark, kMark, 3.0L, kMark}},
        {false, 2, 5.0L, -1, {0, 0, 0, 0}},
        {false, 3, 6.0L, -1, {kMark, kMark, kMark, kMark}},
        {true, 3, 6.0L, 3, {0, 0, 0, 6.0L}},
    };
    auto demux = MakeBauteil<TBTAnalogDemux>();
    // Setting 1 gives four channels and the inputs EN, IN, S0 and S1 at indices 0 to 3.
    demux->SetChannels(1);
    Drivers drivers;
    demux->SimStart();
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const Step &s = steps[i];
        for (int k = 0; k < 4; ++k)
            demux->Output(k).Value = kMark;
        drivers.Bit(*demux, 0, s.enable);
        drivers.Set(*demux, 1, s.in);
        drivers.Bit(*demux, 2, s.select & 1);
        // The masked value is 0 or 2, and it drives S1 as a level.
        drivers.Bit(*demux, 3, s.select & 2);
        demux->Calculate();
        EXPECT_EQ(demux->LastSelection(), s.selection);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_EQ(demux->Output(3 - channel).Value, s.channels[channel]) << channel;
    }
    demux->SimStop();
    // SimStop clears the remembered selection and writes 0 to every output.
    EXPECT_EQ(demux->LastSelection(), -1);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(demux->Output(k).Value, 0.0L);
}

TEST(AnalogMux, SwitchingFromEightToFourChannelsRecreatesTheInputs)
{
    auto mux = MakeBauteil<TBTAnalogMux>();
    mux->Input(5).Inverted = true;
    // The component starts at setting 2, so choosing 2 again leaves the pins, and the inversion of
    // input 5, as they were.
    mux->SetChannels(2);
    EXPECT_TRUE(mux->Input(5).Inverted);
    // Going to four channels rebuilds the inputs, which drops the inversion on input 5.
    mux->SetChannels(1);
    EXPECT_EQ(PinNames(mux->Inputs), QStringList({"EN", "S0", "S1", "I0", "I1", "I2", "I3"}));
    EXPECT_FALSE(mux->Input(5).Inverted);
}

TEST(AnalogMux, RecordsKeepTheSettingAndDamagedCountsAreRepaired)
{
    auto demux = MakeBauteil<TBTAnalogDemux>();
    demux->SetChannels(3);
    const QByteArray bytes = Record(*demux);
    // The record is the plain component record with 6 inputs and 16 outputs; the channel setting
    // is read back from those counts alone.
    EXPECT_EQ(bytes, ComponentRecord(6, 16, demux->GetLabel()));
    auto back = ReadBack<TBTAnalogDemux>(bytes);
    EXPECT_EQ(back->GetChannelSetting(), 3);
    EXPECT_EQ(back->OutputCount, 16);

    struct Case {
        int inputs, outputs;
        int expectedInputs, expectedOutputs;
        bool mux;
    };
    // A mux keeps a valid input count and forces its output count to 1, while an invalid count
    // such as 9 falls back to 12, the count for setting 2. A demux takes its outputs from its
    // input count (4 inputs give 4 outputs), and the invalid count 1 falls back to 5 inputs and 8
    // outputs.
    const Case cases[] = {
        {7, 1, 7, 1, true}, {7, 3, 7, 1, true}, {9, 1, 12, 1, true}, {21, 0, 21, 1, true},
        {4, 4, 4, 4, false}, {4, 16, 4, 4, false}, {1, 2, 5, 8, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.inputs << "/" << c.outputs);
        QByteArray record = ComponentRecord(c.inputs, c.outputs, QStringLiteral("M"));
        // Two bytes follow the record; reading 5 afterwards shows that loading stopped exactly at
        // the record's end.
        record.append(char(2));
        record.append(char(5));
        std::unique_ptr<TBTChannelComponent> bt;
        if (c.mux)
            bt = MakeBauteil<TBTAnalogMux>();
        else
            bt = MakeBauteil<TBTAnalogDemux>();
        ValueReader reader(record);
        bt->LoadFromStream(reader, 41);
        EXPECT_EQ(reader.ReadInteger(), 5);
        EXPECT_EQ(bt->InputCount, c.expectedInputs);
        EXPECT_EQ(bt->OutputCount, c.expectedOutputs);
        // Starting and calculating with the repaired counts must touch only pins that exist.
        bt->SimStart();
        bt->Calculate();
    }
}

using AnalogMuxDialog = LogicDialogTest;

TEST_F(AnalogMuxDialog, ChannelRowCaptionIsThePrefix)
{
    auto mux = MakeBauteil<TBTAnalogMux>();
    auto demux = MakeBauteil<TBTAnalogDemux>();
    // The row value is an index into the items 2, 4, 8 and 16; the script picks 0 and then
    // cancels.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 0;
        dlg.Choose(PropertyDialog::mrCancel);
    };
    EXPECT_EQ(mux->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.LastCaption, QStringLiteral("AMUX"));
    EXPECT_EQ(user.LastHelpContext, 18455);
    ASSERT_EQ(user.LastRows.size(), 1u);
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Kanäle"));
    EXPECT_EQ(user.LastRows[0].Width, 64);
    EXPECT_EQ(user.LastRows[0].Items, QStringList({"2", "4", "8", "16"}));
    EXPECT_EQ(user.LastRows[0].Value.Number, 2);
    // After Cancel the mux keeps 12 inputs, the count for setting 2.
    EXPECT_EQ(mux->InputCount, 12);

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 0;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(demux->EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(user.LastCaption, QStringLiteral("ADMX"));
    // OK with index 0 gives the demux two channels: EN, IN and S0 as inputs, and two outputs.
    EXPECT_EQ(demux->InputCount, 3);
    EXPECT_EQ(demux->OutputCount, 2);

    // The row name follows the language that is active when the dialog is built.
    Sprachen::SetLanguageIndex(1);
    mux->EditProperties();
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Channels"));
}

} // namespace
