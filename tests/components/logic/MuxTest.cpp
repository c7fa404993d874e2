/*
 * Tests the multiplexers TBTMUX2 to TBTMUX16 and the demultiplexers TBTDMUX2 to TBTDMUX16, all
 * listed once in kCases. Each entry gives the factory, class name, prefix, number of select bits,
 * kind and names in three languages. Input pin 0 is EN and the select bits S0 and up follow it. A
 * multiplexer then has its data inputs D0 and up, and its outputs are /Q and Q. A demultiplexer
 * lists its outputs from the highest Q down to Q0. The tests drive pins with Drivers, call
 * Calculate and read the outputs with High.
 */
#include "components/logic/Bt_mux.h"
#include "DigitalTestSupport.h"
#include "PinNameList.h"
#include "core/text/Sprachen.h"
#include <gtest/gtest.h>

using namespace digitaltest;

namespace {

struct MuxCase {
    // Make<T> fills this in, so a single table can hold all eight concrete types as TBTSelector.
    std::unique_ptr<TBTSelector> (*make)();
    const char *className;
    const char *praefix;
    int selectBits;
    bool demux;
    const char *names[3];
};

// Adapts MakeBauteil<T> to a plain function returning the base pointer, which is the type the
// table's function pointer needs.
template <class T>
std::unique_ptr<TBTSelector> Make()
{
    return MakeBauteil<T>();
}

const MuxCase kCases[] = {
    {Make<TBTMUX2>, "TBTMUX2", "2MUX", 1, false, {"2-Kanal\rMultiplexer", "2-Channel\rMultiplexer", "Multiplexeur\r2 canaux"}},
    {Make<TBTMUX4>, "TBTMUX4", "4MUX", 2, false, {"4-Kanal\rMultiplexer", "4-Channel\rMultiplexer", "Multiplexeur\r4 canaux"}},
    {Make<TBTMUX8>, "TBTMUX8", "8MUX", 3, false, {"8-Kanal\rMultiplexer", "8-Channel\rMultiplexer", "Multplixeur\r8 canaux"}},
    {Make<TBTMUX16>, "TBTMUX16", "16MUX", 4, false, {"16-Kanal\rMultiplexer", "16-Channel\rMultiplexer", "Multiplexeur\r16 canaux"}},
    {Make<TBTDMUX2>, "TBTDMUX2", "2DMX", 1, true, {"2-Kanal\rDemultiplexer", "2-Channel\rDemultiplexer", "Démultiplexeur\r2 canaux"}},
    {Make<TBTDMUX4>, "TBTDMUX4", "4DMX", 2, true, {"4-Kanal\rDemultiplexer", "4-Channel\rDemultiplexer", "Démultiplexeur\r4 canaux"}},
    {Make<TBTDMUX8>, "TBTDMUX8", "8DMX", 3, true, {"8-Kanal\rDemultiplexer", "8-Channel\rDemultiplexer", "Démultiplexeur\r8 canaux"}},
    {Make<TBTDMUX16>, "TBTDMUX16", "16DMX", 4, true, {"16-Kanal\rDemultiplexer", "16-Channel\rDemultiplexer", "Démultiplexeur\r16 canaux"}},
};

TEST(Multiplexers, ConstantsAndPins)
{
    for (const MuxCase &c : kCases) {
        SCOPED_TRACE(c.className);
        auto bt = c.make();
        // There is one channel per address: 3 select bits give 8.
        const int n = 1 << c.selectBits;
        EXPECT_EQ(bt->ClassName(), QString::fromLatin1(c.className));
        EXPECT_EQ(bt->Praefix, QString::fromLatin1(c.praefix));
        EXPECT_EQ(bt->HelpId, 27000);
        EXPECT_FALSE(bt->HasProperties);
        EXPECT_FALSE(bt->OnDisplayList);
        EXPECT_TRUE(bt->FrontClassName.isEmpty());
        QStringList inputs{"EN"};
        for (int i = 0; i < c.selectBits; ++i)
            inputs << QStringLiteral("S%1").arg(i);
        QStringList outputs;
        if (c.demux) {
            // Output names run from Q(n - 1) down to Q0, so output pin 0 is the highest channel.
            for (int i = n - 1; i >= 0; --i)
                outputs << QStringLiteral("Q%1").arg(i);
        } else {
            for (int i = 0; i < n; ++i)
                inputs << QStringLiteral("D%1").arg(i);
            outputs << "/Q" << "Q";
        }
        EXPECT_EQ(PinNames(bt->Inputs), inputs);
        EXPECT_EQ(PinNames(bt->Outputs), outputs);
        for (uint8_t language : {0, 1, 2}) {
            Sprachen::SetLanguageIndex(language);
            EXPECT_EQ(bt->BiboName(), QString::fromUtf8(c.names[language]));
        }
        // The language is reset so the tests that follow see index 0.
        Sprachen::SetLanguageIndex(0);
        // A part without properties returns 0 from EditProperties.
        EXPECT_EQ(bt->EditProperties(), 0);
    }
}

// Every address, enabled and disabled, with a data pattern that differs
// from its neighbours' at every address.
TEST(Multiplexers, MultiplexerTruthTable)
{
    for (const MuxCase &c : kCases) {
        if (c.demux)
            continue;
        SCOPED_TRACE(c.className);
        auto bt = c.make();
        const int bits = c.selectBits;
        const int n = 1 << bits;
        Drivers drivers;
        bt->SimStart();
        // Right after SimStart, before any step, /Q is HIGH and Q is LOW.
        EXPECT_TRUE(High(*bt, 0));
        EXPECT_FALSE(High(*bt, 1));
        for (int pattern : {0x5A5A, 0xA5A5, 0x0001, 0xFFFE}) {
            for (int i = 0; i < n; ++i)
                drivers.Bit(*bt, 1 + bits + i, (pattern >> i) & 1);
            for (int enable = 0; enable <= 1; ++enable) {
                for (int address = 0; address < n; ++address) {
                    drivers.Bit(*bt, 0, enable);
                    for (int s = 0; s < bits; ++s)
                        drivers.Bit(*bt, 1 + s, (address >> s) & 1);
                    bt->Calculate();
                    // Q is HIGH only when EN is HIGH and the data bit at the selected address is
                    // 1.
                    const bool q = enable && ((pattern >> address) & 1);
                    SCOPED_TRACE(address);
                    EXPECT_EQ(High(*bt, TBTMultiplexer::kQ), q);
                    EXPECT_EQ(High(*bt, TBTMultiplexer::kNotQ), !q);
                }
            }
        }
    }
}

TEST(Multiplexers, OpenInputsPassTheHighestDataInput)
{
    auto bt = MakeBauteil<TBTMUX4>();
    Drivers drivers;
    // Open inputs read HIGH, so EN is on and the address is 3, which passes the open, HIGH D3.
    bt->Calculate();
    EXPECT_TRUE(High(*bt, TBTMultiplexer::kQ));
    EXPECT_FALSE(High(*bt, TBTMultiplexer::kNotQ));
    // D3 LOW, everything else open: the open address still selects D3.
    drivers.Bit(*bt, 6, false);
    bt->Calculate();
    EXPECT_FALSE(High(*bt, TBTMultiplexer::kQ));
    // S0 HIGH, S1 LOW passes D1.
    drivers.Bit(*bt, 1, true);
    drivers.Bit(*bt, 2, false);
    drivers.Bit(*bt, 4, false);
    bt->Calculate();
    EXPECT_FALSE(High(*bt, TBTMultiplexer::kQ));
    drivers.Bit(*bt, 4, true);
    bt->Calculate();
    EXPECT_TRUE(High(*bt, TBTMultiplexer::kQ));
}

TEST(Multiplexers, DemultiplexerTruthTable)
{
    for (const MuxCase &c : kCases) {
        if (!c.demux)
            continue;
        SCOPED_TRACE(c.className);
        auto bt = c.make();
        const int bits = c.selectBits;
        const int n = 1 << bits;
        Drivers drivers;
        bt->SimStart();
        for (int k = 0; k < n; ++k)
            EXPECT_FALSE(High(*bt, k));
        // The sequence on, off, on checks that enabling again after a disable selects afresh.
        for (int enable : {1, 0, 1}) {
            for (int address = 0; address < n; ++address) {
                SCOPED_TRACE(address);
                drivers.Bit(*bt, 0, enable);
                for (int s = 0; s < bits; ++s)
                    drivers.Bit(*bt, 1 + s, (address >> s) & 1);
                bt->Calculate();
                // A disabled demultiplexer reports selection -1.
                EXPECT_EQ(static_cast<TBTDemultiplexer &>(*bt).LastSelection(), enable ? address : -1);
                // Output pin k is Q(n - 1 - k).
                for (int k = 0; k < n; ++k)
                    EXPECT_EQ(High(*bt, k), enable && n - 1 - k == address) << k;
            }
        }
    }
}

TEST(Multiplexers, DemultiplexerWritesOnlyWhenTheSelectionChanges)
{
    auto bt = MakeBauteil<TBTDMUX8>();
    Drivers drivers;
    bt->SimStart();
    drivers.Bit(*bt, 0, false);
    bt->Calculate();
    // Disabled from the start: selection -1 equals the stored one.
    for (int k = 0; k < 8; ++k)
        bt->Output(k).Value = 1.0L;
    bt->Calculate();
    EXPECT_EQ(bt->Output(0).Value, 1.0L);

    // Raising EN with address 5 sets Q5 only (output pin 2).
    drivers.Bit(*bt, 0, true);
    // S0 = 1, S1 = 0 and S2 = 1 give address 5. Q5 is output pin 8 - 1 - 5 = 2.
    drivers.Bit(*bt, 1, true);
    drivers.Bit(*bt, 2, false);
    drivers.Bit(*bt, 3, true);
    bt->Calculate();
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(High(*bt, k), k == 2) << k;
    // The same address again leaves the hand-set output untouched.
    bt->Output(2).Value = 1.0L;
    bt->Calculate();
    EXPECT_EQ(bt->Output(2).Value, 1.0L);
}

TEST(Multiplexers, TwoRunsStartFromTheIdleOutputs)
{
    auto bt = MakeBauteil<TBTDMUX4>();
    Drivers drivers;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        bt->SimStart();
        // Each SimStart resets the stored selection to -1, so the first step of every run writes
        // the outputs.
        EXPECT_EQ(bt->LastSelection(), -1);
        bt->Calculate();
        // All inputs are open and read HIGH: address 3 selects Q3, which is output pin 0.
        EXPECT_TRUE(High(*bt, 0)); // all open: address 3, Q3
        bt->SimStop();
        // SimStop leaves every output LOW.
        for (int k = 0; k < 4; ++k)
            EXPECT_FALSE(High(*bt, k));
    }
}

// Only the component record: a damaged one with other pin counts is read
// to its end and the pins are made again, so the next object stays aligned.
TEST(Multiplexers, RecordsAndDamagedPinCounts)
{
    auto bt = MakeBauteil<TBTMUX4>();
    bt->Input(3).Inverted = true;
    const QByteArray bytes = Record(*bt);
    EXPECT_EQ(bytes.left(13), testsupport::Bytes({2, 0, 3, 0x2C, 0x01, 3, 0x2C, 0x01, 2, 7, 2, 2, 8}));
    EXPECT_EQ(bytes.size(), ComponentRecord(7, 2, bt->GetLabel()).size());
    auto back = ReadBack<TBTMUX4>(bytes);
    // The inverted flag of input 3 survives the round trip, and writing the read-back object gives
    // the same bytes.
    EXPECT_TRUE(back->Input(3).Inverted);
    EXPECT_EQ(Record(*back), bytes);

    // This record claims 3 inputs and 5 outputs, and the integer 42 follows it as the next value
    // in the stream.
    QByteArray damaged = ComponentRecord(3, 5, QStringLiteral("x"));
    damaged.append(char(2));
    damaged.append(char(42));
    auto obj = MakeBauteil<TBTMUX4>();
    ValueReader reader(damaged);
    obj->LoadFromStream(reader, 41);
    // Reading 42 here shows that the damaged record was consumed to its end.
    EXPECT_EQ(reader.ReadInteger(), 42);
    // The pins are rebuilt to the 4-channel layout of 7 inputs and 2 outputs, with D3 again at pin
    // 6.
    EXPECT_EQ(obj->InputCount, 7);
    EXPECT_EQ(obj->OutputCount, 2);
    EXPECT_EQ(obj->Input(6).Name, QStringLiteral("D3"));
    // A step after the repair runs on the rebuilt pins.
    obj->Calculate();
}

} // namespace
