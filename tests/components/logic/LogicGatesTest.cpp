/*
 * Tests the logic gates: inverter, AND, NAND, OR, NOR and EXOR. Drivers wires each gate input to a
 * pin of its own at 5 or 0, or leaves it open, following a pattern string. The truth tables then
 * check the output Calculate writes: open inputs read HIGH, and pin inversion applies before and
 * after the logic. Further tests cover every input count from kMinInputs to kMaxInputs, wired-OR
 * output nets, the per-language constants, the record the gates share with the component base, a
 * gate without pins, and the property dialog that offers only the input count.
 */
#include "components/logic/LogicGates.h"
#include "LogicTestSupport.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using testsupport::Bytes;

namespace {

// Drives a gate's inputs from a pattern: 'H' HIGH, 'L' LOW, '-' open.
class Drivers {
public:
    // SetInputCount first rebuilds the gate's inputs to the pattern's length. m_pins is cleared
    // and resized once, before any address is taken, so the Driver pointers stay valid until the
    // next Apply.
    void Apply(TBTGate &gate, const QString &pattern)
    {
        gate.SetInputCount(int(pattern.size()));
        m_pins.clear();
        m_pins.resize(size_t(pattern.size()));
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            TBauteilPin &in = gate.Input(int(i));
            // An open input has no driver at all, not a pin at 0.
            if (pattern[i] == '-') {
                in.Driver = nullptr;
                continue;
            }
            // HIGH drives 5 and LOW drives 0.
            m_pins[size_t(i)].Value = pattern[i] == 'H' ? 5.0L : 0.0L;
            in.Driver = &m_pins[size_t(i)];
        }
    }

private:
    // Gate inputs point into this vector, so it must outlive the Calculate that follows each
    // Apply, and it is rebuilt on every Apply.
    std::vector<TBauteilPin> m_pins;
};

struct Row {
    const char *gate;
    const char *inputs;
    bool high;
};

TEST(LogicGates, TruthTables)
{
    const Row rows[] = {
        // Inverter.
        {"TBTInverter", "L", true},
        {"TBTInverter", "H", false},
        {"TBTInverter", "-", false},
        // Two inputs, every gate.
        {"TBTAnd", "LL", false}, {"TBTAnd", "LH", false}, {"TBTAnd", "HL", false}, {"TBTAnd", "HH", true},
        {"TBTNand", "LL", true}, {"TBTNand", "LH", true}, {"TBTNand", "HL", true}, {"TBTNand", "HH", false},
        {"TBTOr", "LL", false}, {"TBTOr", "LH", true}, {"TBTOr", "HL", true}, {"TBTOr", "HH", true},
        {"TBTNor", "LL", true}, {"TBTNor", "LH", false}, {"TBTNor", "HL", false}, {"TBTNor", "HH", false},
        {"TBTExor", "LL", false}, {"TBTExor", "LH", true}, {"TBTExor", "HL", true}, {"TBTExor", "HH", false},
        // Open inputs read HIGH: AND and NAND follow the connected input,
        // OR and NOR no longer can.
        {"TBTAnd", "L-", false}, {"TBTAnd", "H-", true}, {"TBTAnd", "---", true},
        {"TBTNand", "-L", true}, {"TBTNand", "-H", false},
        {"TBTOr", "L-", true}, {"TBTOr", "-L", true}, {"TBTOr", "--", true},
        {"TBTNor", "L-", false}, {"TBTNor", "-L", false},
        {"TBTExor", "L-", true}, {"TBTExor", "H-", false},
        // EXOR is parity, not "exactly one".
        {"TBTExor", "HHH", true}, {"TBTExor", "HHHH", false}, {"TBTExor", "HHL", false}, {"TBTExor", "LLHLL", true},
        {"TBTExor", "---", true}, {"TBTExor", "----", false},
        // Sixteen inputs: the last input counts as much as the first.
        {"TBTAnd", "HHHHHHHHHHHHHHHH", true}, {"TBTAnd", "HHHHHHHHHHHHHHHL", false},
        {"TBTAnd", "LHHHHHHHHHHHHHHH", false}, {"TBTAnd", "----------------", true},
        {"TBTNand", "HHHHHHHHHHHHHHHL", true}, {"TBTNand", "HHHHHHHHHHHHHHHH", false},
        {"TBTOr", "LLLLLLLLLLLLLLLL", false}, {"TBTOr", "LLLLLLLLLLLLLLLH", true},
        {"TBTNor", "LLLLLLLLLLLLLLLL", true}, {"TBTNor", "LLLLLLLLLLLLLLL-", false},
        {"TBTExor", "HHHHHHHHHHHHHHHH", false}, {"TBTExor", "HHHHHHHHHHHHHHHL", true},
        {"TBTExor", "LLLLLLLLLLLLLLLH", true}, {"TBTExor", "---------------L", true},
    };
    // One Drivers serves all rows; each row makes a new gate, so no row sees pins left by an
    // earlier one.
    Drivers drivers;
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.gate) + " " + row.inputs);
        auto gate = MakeGate(row.gate);
        drivers.Apply(*gate, QString::fromLatin1(row.inputs));
        gate->Output(0).Value = row.high ? 0.0L : 5.0L; // the opposite, so a skipped write shows
        gate->Calculate();
        EXPECT_EQ(gate->Output(0).Value, row.high ? 5.0L : 0.0L);
    }
}

TEST(LogicGates, EveryInputCountFromTwoToSixteen)
{
    Drivers drivers;
    // The k loop moves the single LOW across all n positions. For n = 4 three inputs are HIGH, so
    // EXOR is HIGH; for n = 5 four are HIGH and EXOR is LOW.
    for (int n = TBTGate::kMinInputs; n <= TBTGate::kMaxInputs; ++n) {
        SCOPED_TRACE(n);
        // Only input k LOW, for every k: AND LOW, NAND HIGH, OR HIGH, and
        // EXOR HIGH exactly when n - 1 (the HIGH count) is odd.
        for (int k = 0; k < n; ++k) {
            QString pattern(n, QLatin1Char('H'));
            pattern[k] = 'L';
            for (const auto &[gate, high] : {std::pair{"TBTAnd", false}, std::pair{"TBTNand", true},
                                             std::pair{"TBTOr", true}, std::pair{"TBTNor", false},
                                             std::pair{"TBTExor", (n - 1) % 2 == 1}}) {
                auto g = MakeGate(gate);
                drivers.Apply(*g, pattern);
                g->Calculate();
                EXPECT_EQ(g->Output(0).Value, high ? 5.0L : 0.0L) << gate << " low at " << k;
            }
        }
    }
}

TEST(LogicGates, InvertedPinsApplyBeforeAndAfterTheLogic)
{
    Drivers drivers;
    auto gate = MakeBauteil<TBTAnd>();
    drivers.Apply(*gate, QStringLiteral("HL"));
    // Input 1 is LOW and, once inverted, reads HIGH, so AND of H and H gives 5.
    gate->Input(1).Inverted = true;
    gate->Calculate();
    EXPECT_EQ(gate->Output(0).Value, 5.0L);

    // Output inversion turns the same logic result into 0.
    gate->Output(0).Inverted = true;
    gate->Calculate();
    EXPECT_EQ(gate->Output(0).Value, 0.0L);

    // An open inverted input reads LOW.
    drivers.Apply(*gate, QStringLiteral("H-"));
    // Inversion is set again after Apply, and the output is no longer inverted. The open input
    // reads HIGH and, inverted, LOW, so AND gives 0.
    gate->Input(1).Inverted = true;
    gate->Output(0).Inverted = false;
    gate->Calculate();
    EXPECT_EQ(gate->Output(0).Value, 0.0L);

    // Driver exactly at the threshold reads HIGH.
    auto inv = MakeBauteil<TBTInverter>();
    TBauteilPin threshold;
    threshold.Value = 2.5L;
    // 2.5 counts as HIGH, so the inverter writes 0.
    inv->Input(0).Driver = &threshold;
    inv->Calculate();
    EXPECT_EQ(inv->Output(0).Value, 0.0L);
}

TEST(LogicGates, OutputJoinsAWiredOrNet)
{
    // The expectations show that both outputs read 5, so a HIGH from either gate wins on the
    // shared net. AND is HIGH (an inverted LOW input and an open one); OR sees two LOW inputs.
    auto a = MakeBauteil<TBTAnd>();
    auto b = MakeBauteil<TBTOr>();
    TBauteilPin low;
    for (auto *g : {static_cast<TBTGate *>(a.get()), static_cast<TBTGate *>(b.get())}) {
        g->Input(0).Driver = &low;
        g->Input(1).Driver = &low;
    }
    std::vector<TBauteilPin *> net{&a->Output(0), &b->Output(0)};
    a->Output(0).NetOutputs = net;
    b->Output(0).NetOutputs = net;
    a->Input(1).Driver = nullptr;
    a->Input(0).Inverted = true; // AND: both HIGH now
    a->Calculate();
    b->Calculate();
    EXPECT_EQ(a->Output(0).Value, 5.0L);
    EXPECT_EQ(b->Output(0).Value, 5.0L);
}

TEST(LogicGates, ConstantsAndPins)
{
    struct Expect {
        const char *gate;
        const char *praefix;
        int helpId;
        int inputs;
        bool hasProperties;
        const char *names[3];
    };
    const Expect expected[] = {
        {"TBTInverter", "INV", 18230, 1, false, {"Inverter", "Inverter", "Inverseur"}},
        {"TBTAnd", "AND", 18235, 2, true, {"AND", "AND", "AND"}},
        {"TBTNand", "NAND", 18240, 2, true, {"NAND", "NAND", "NAND"}},
        {"TBTOr", "OR", 18245, 2, true, {"OR", "OR", "OR"}},
        {"TBTNor", "NOR", 18250, 2, true, {"NOR", "NOR", "NOR"}},
        {"TBTExor", "EXOR", 18255, 2, true, {"EXOR", "EXOR", "EXOR"}},
    };
    for (const Expect &e : expected) {
        SCOPED_TRACE(e.gate);
        // The library name follows the language at creation and also serves as the default label.
        for (uint8_t language : {0, 1, 2}) {
            Sprachen::SetLanguageIndex(language);
            auto gate = MakeGate(e.gate);
            EXPECT_EQ(gate->ClassName(), QString::fromLatin1(e.gate));
            EXPECT_EQ(gate->BiboName(), QString::fromLatin1(e.names[language]));
            EXPECT_EQ(gate->GetLabel(), gate->BiboName());
        }
        Sprachen::SetLanguageIndex(0);
        auto gate = MakeGate(e.gate);
        EXPECT_EQ(gate->Praefix, QString::fromLatin1(e.praefix));
        EXPECT_EQ(gate->HelpId, e.helpId);
        EXPECT_EQ(gate->InputCount, e.inputs);
        EXPECT_EQ(gate->OutputCount, 1);
        EXPECT_EQ(gate->HasProperties, e.hasProperties);
        EXPECT_FALSE(gate->OnDisplayList);
        EXPECT_TRUE(gate->FrontClassName.isEmpty());
        EXPECT_EQ(gate->Input(0).Name, QString());
        EXPECT_EQ(gate->Output(0).Name, QString());
        // Recreated pins are bare too.
        if (e.hasProperties) {
            // Count 7 is only tried on gates with properties; the inverter keeps its single input.
            gate->SetInputCount(7);
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(gate->Input(i).Name, QString());
        }
        gate->SetNumber(3);
        // The hint is prefix, space, number, a carriage return and the language-0 library name,
        // for example "NAND 3\rNAND".
        EXPECT_EQ(gate->GetHint(), QString::fromLatin1(e.praefix) + " 3\r" + QString::fromLatin1(e.names[0]));
    }
}

// The gates store nothing of their own: their record is the component
// record alone.
TEST(LogicGates, RecordIsTheComponentRecordAlone)
{
    // Every field the base record holds is set away from its default, so each one shows in the
    // bytes below.
    auto gate = MakeBauteil<TBTNand>();
    gate->SetInputCount(3);
    gate->Input(0).Inverted = true;
    gate->Output(0).Inverted = true;
    gate->RunTimeAdjustable = true;
    gate->SetLabel(QStringLiteral("Tür"));

    QByteArray bytes;
    ValueWriter writer(bytes);
    gate->SaveToStream(writer);
    const QByteArray expected = Bytes({
        2, 0,             // record version
        3, 0x2C, 0x01,    // X 300
        3, 0x2C, 0x01,    // Y 300
        2, 3,             // inputs
        2, 1,             // outputs
        8,                // not mirrored
        9, 8, 8,          // input inversion
        9,                // output inversion
        9,                // run-time adjustable
        6, 3, 'T', 0xFC, 'r', // label in Windows-1252
    });
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    auto back = MakeBauteil<TBTNand>();
    ValueReader reader(bytes);
    // Loading with version 41 reads the label and the run-time flag as well; AtEnd shows nothing
    // follows them.
    back->LoadFromStream(reader, 41);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(back->InputCount, 3);
    EXPECT_TRUE(back->Input(0).Inverted);
    EXPECT_FALSE(back->Input(1).Inverted);
    EXPECT_TRUE(back->Output(0).Inverted);
    EXPECT_TRUE(back->RunTimeAdjustable);
    EXPECT_EQ(back->GetLabel(), QStringLiteral("Tür"));
    EXPECT_EQ(back->Input(2).Name, QString()); // recreated by the count setter, bare

    // A release-3.0 record ends after the pin Booleans.
    const QByteArray old = Bytes({2, 0, 3, 0x2C, 0x01, 3, 0x2C, 0x01, 2, 4, 2, 1, 9, 8, 8, 8, 9, 8});
    auto fromOld = MakeBauteil<TBTOr>();
    ValueReader oldReader(old);
    // With version 3 the load stops after the pin Booleans, so the label is not read and stays the
    // library name.
    fromOld->LoadFromStream(oldReader, 3);
    EXPECT_TRUE(oldReader.AtEnd());
    EXPECT_EQ(fromOld->InputCount, 4);
    EXPECT_TRUE(fromOld->Mirrored);
    EXPECT_TRUE(fromOld->Input(3).Inverted);
    EXPECT_EQ(fromOld->GetLabel(), QStringLiteral("OR"));
}

// A damaged record that leaves a gate without output pin must not bring
// the step down.
TEST(LogicGates, StepWithoutOutputPinIsHarmless)
{
    // First no output pin, then no input pin either; the test passes as long as neither Calculate
    // crashes.
    auto gate = MakeBauteil<TBTExor>();
    gate->SetOutputCount(0);
    gate->Calculate();
    gate->SetInputCount(0);
    gate->Calculate();
    SUCCEED();
}

using GateDialog = LogicDialogTest;

TEST_F(GateDialog, ShowsOneComboOfInputCounts)
{
    auto gate = MakeBauteil<TBTNor>();
    gate->SetInputCount(5);
    gate->SetLabel(QStringLiteral("Eigener Name"));
    EXPECT_EQ(gate->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.ShowCount, 1);
    // With five inputs the current item is 3, because the list starts at two inputs: item = count
    // - 2.
    EXPECT_EQ(user.LastCaption, QStringLiteral("NOR")); // the library name, not the label
    EXPECT_EQ(user.LastHelpContext, 18250);
    ASSERT_EQ(user.LastRows.size(), 1u); // no option rows for the gates
    const TPropRow &row = user.LastRows[0];
    EXPECT_EQ(row.Kind, TPropKind::Combo);
    EXPECT_EQ(row.Name, QStringLiteral("Eingänge"));
    EXPECT_EQ(row.Width, 64);
    QStringList items;
    // The items run from "2" to "16", one for each allowed count.
    for (int n = 2; n <= 16; ++n)
        items << QString::number(n);
    EXPECT_EQ(row.Items, items);
    EXPECT_EQ(row.Value.Number, 3);

    // The row caption follows the language active when the dialog is built.
    Sprachen::SetLanguageIndex(1);
    gate->EditProperties();
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Inputs"));
    Sprachen::SetLanguageIndex(2);
    gate->EditProperties();
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Entrées"));
}

TEST_F(GateDialog, CancelKeepsCountAndPins)
{
    auto gate = MakeBauteil<TBTAnd>();
    gate->SetInputCount(5);
    gate->Input(4).Inverted = true;
    int changes = 0;
    gate->OnPinCountChanged = [&](TIOBauteil *) { ++changes; };
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // The edit to item 1 is discarded with cancel: five inputs, their inversion and no
        // OnPinCountChanged call.
        dlg.Value(0).Number = 1; // edited, then cancelled
        dlg.Choose(PropertyDialog::mrCancel);
    };
    EXPECT_EQ(gate->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(gate->InputCount, 5);
    EXPECT_TRUE(gate->Input(4).Inverted);
    EXPECT_EQ(changes, 0);
}

TEST_F(GateDialog, OkRecreatesPinsWithTheChosenCount)
{
    auto gate = MakeBauteil<TBTAnd>();
    gate->SetInputCount(5);
    for (int i = 0; i < 5; ++i)
        gate->Input(i).Inverted = true;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Item 1 stands for three inputs. On OK the pins are recreated, so their inversion and
        // names are gone.
        dlg.Value(dlg.FindRow(QStringLiteral("Eingänge"))).Number = 1;
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(gate->EditProperties(), PropertyDialog::mrOK);
    ASSERT_EQ(gate->InputCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(gate->Input(i).Inverted) << i;
        EXPECT_EQ(gate->Input(i).Name, QString());
    }
    EXPECT_EQ(gate->Body.Height(), 40 * 4); // the layout follows

    // OK without a change keeps the pins and their inversion.
    gate->Input(2).Inverted = true;
    // OK with the same item does not recreate the pins, so the inversion set just before survives.
    user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Choose(PropertyDialog::mrOK); };
    EXPECT_EQ(gate->EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(gate->InputCount, 3);
    EXPECT_TRUE(gate->Input(2).Inverted);

    // Sixteen is the last item.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        // Item 14 is the last one and gives the maximum of sixteen inputs.
        dlg.Value(0).Number = 14;
        dlg.Choose(PropertyDialog::mrOK);
    };
    gate->EditProperties();
    EXPECT_EQ(gate->InputCount, 16);
}

TEST_F(GateDialog, InverterHasNone)
{
    auto inv = MakeBauteil<TBTInverter>();
    EXPECT_FALSE(inv->HasProperties);
    // The inverter has no properties: EditProperties returns 0, not a dialog answer, and no dialog
    // is shown.
    EXPECT_EQ(inv->EditProperties(), 0);
    EXPECT_EQ(user.ShowCount, 0);
    EXPECT_EQ(inv->InputCount, 1);
}

// Without an installed dialog (no user to ask) nothing changes.
TEST(LogicGatesNoDialog, AnswersCancelAndKeepsCount)
{
    // This test has no dialog fixture, so no dialog is installed and EditProperties answers
    // mrCancel on its own.
    auto gate = MakeBauteil<TBTOr>();
    gate->SetInputCount(4);
    EXPECT_EQ(gate->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(gate->InputCount, 4);
}

} // namespace
