/*
 * Checks the formula component from input values through its output, with error results read back
 * as 0. It covers the text that input substitution builds and the rule that a formula is evaluated
 * again only when its text changes. It also covers the fixed facts, pin names, hint and names in
 * three languages, and the stream record with a round trip and an over-long pin count. Last comes
 * the properties dialog, both idle and during a run.
 */
#include "AnalogTestSupport.h"
#include "LogicTestSupport.h"
#include "components/logic/BT_Formel.h"
#include "core/program/MainState.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <vector>

using testsupport::Bytes;

namespace {

// Each case gets a fresh component with as many inputs as values. An expected 0 stands for every
// case that yields no number. "E10-E1" shows that E10 is matched whole rather than as E1 followed
// by 0, giving 30 - 1 = 29. SIN(2) is about 0.909297, and its square is 0.826822.
TEST(Formel, OutputsOfFormulasWithInputs)
{
    struct Case {
        const char *formula;
        std::vector<Extended> inputs;
        Extended expected;
    };
    const Case cases[] = {
        {"E0*E1", {2, -3}, -6},
        {"E0^2", {-4}, -16}, // the substituted minus is a sign outside the power
        {"(E0)^2", {-4}, 16},
        {"-E0+1", {-2}, 3},
        {"2E3", {0, 0, 0, 5}, 25}, // "E3" is the input: "2" and " 5.0..E+0000"
        {"E10-E1", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 30}, 29},
        {"E0/E1", {1, 0}, 0},    // division by zero: "#"
        {"LN(E0)", {0}, 0},      // logarithm of 0: "#"
        {"(E0", {1}, 0},         // unbalanced
        {"E0+1", {kNaN}, 0},     // an input that is no number
        {"E0*2", {kInf}, 0},
        {"E0*1.5", {2}, 3},
        {"SIN(E0)^2", {2}, 0.826821810431807L},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formula);
        auto frm = MakeFormel(QString::fromLatin1(c.formula), int(c.inputs.size()));
        InputDrivers drivers(*frm);
        for (size_t i = 0; i < c.inputs.size(); ++i)
            drivers.Set(int(i), c.inputs[i]);
        // SimStart comes before Calculate, so the first step evaluates from a reset state.
        frm->SimStart();
        frm->Calculate();
        // The tolerance allows for inputs being substituted as 15-digit number texts.
        EXPECT_NEAR(double(frm->Output(0).Value), double(c.expected), 1e-13);
    }
}

TEST(Formel, SubstitutedTextAndEvaluationOnlyOnChange)
{
    auto frm = MakeFormel(QStringLiteral("E0*E1"), 2);
    InputDrivers drivers(*frm);
    drivers.Set(0, 2);
    drivers.Set(1, -3);
    // A positive value gets a leading space and a negative one a minus sign. That is why "*-3..."
    // follows the operator directly, leaving the sign for the evaluator.
    EXPECT_EQ(frm->SubstitutedText(), QStringLiteral(" 2.00000000000000E+0000*-3.00000000000000E+0000"));

    // A formula whose text is unchanged from the last evaluation is not
    // evaluated again; the start makes the next step evaluate.
    auto constant = MakeFormel(QStringLiteral("1+2"), 1);
    // The second pass shows that SimStop and SimStart forget the last text, so 3 is produced
    // again.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        constant->SimStart();
        EXPECT_EQ(constant->Output(0).Value, 0.0L);
        constant->Calculate();
        EXPECT_EQ(constant->Output(0).Value, 3.0L);
        // Writing 42 exposes a skipped evaluation: the text "1+2" is unchanged, so Calculate
        // leaves the output alone.
        constant->Output(0).Value = 42;
        constant->Calculate();
        EXPECT_EQ(constant->Output(0).Value, 42.0L);
        constant->SimStop();
        EXPECT_EQ(constant->Output(0).Value, 0.0L);
    }

    // An empty formula leaves the output at 0 from the start.
    auto empty = MakeFormel(QString(), 1);
    empty->SimStart();
    empty->Output(0).Value = 7;
    // Calculate does not touch the output of an empty formula, so the 7 written by hand stays.
    empty->Calculate();
    EXPECT_EQ(empty->Output(0).Value, 7.0L);
}

TEST(Formel, ConstantsPinsAndHint)
{
    auto frm = MakeBauteil<TBTFormel>();
    EXPECT_EQ(frm->Praefix, QStringLiteral("FRM"));
    EXPECT_EQ(frm->HelpId, 18500);
    EXPECT_TRUE(frm->HasProperties);
    EXPECT_FALSE(frm->OnDisplayList);
    EXPECT_EQ(frm->InputCount, 1);
    EXPECT_EQ(frm->Input(0).Name, QStringLiteral("E0"));
    EXPECT_EQ(frm->Output(0).Name, QStringLiteral("A"));
    // Added pins are named E followed by their index.
    frm->SetInputCount(3);
    EXPECT_EQ(frm->Input(2).Name, QStringLiteral("E2"));
    const QString base = frm->GetHint();
    frm->Formula = QStringLiteral("E0*2");
    // The hint is the component's base hint, a carriage return, then the formula.
    EXPECT_EQ(frm->GetHint(), base + QStringLiteral("\rE0*2"));
    const char *names[] = {"Formel\runiversell", "Formula", "Formule"};
    for (uint8_t language : {0, 1, 2}) {
        Sprachen::SetLanguageIndex(language);
        EXPECT_EQ(frm->BiboName(), QString::fromLatin1(names[language]));
    }
    // Resetting to language 0 keeps later tests on the default language.
    Sprachen::SetLanguageIndex(0);
}

TEST(FormelRecord, LayoutRoundTripAndDamagedPinCount)
{
    auto frm = MakeFormel(QStringLiteral("E0+Ä"), 2);
    QByteArray bytes = RecordWithMarker(*frm);
    // After the component part, the formula is written as tag 6 with length 4 and its Latin-1
    // bytes, with 'Ä' as 0xC4. The bytes that follow are the marker the reader must find right
    // after loading.
    EXPECT_EQ(bytes.toHex(' '), (ComponentPart(*frm) + Bytes({6, 4, 'E', '0', '+', 0xC4, 3, 0x67, 0x12})).toHex(' '));
    auto back = MakeBauteil<TBTFormel>();
    ValueReader reader(bytes);
    back->LoadFromStream(reader, 41);
    EXPECT_EQ(reader.ReadInteger(), 4711);
    EXPECT_EQ(back->Formula, frm->Formula);
    EXPECT_EQ(back->InputCount, 2);

    // A record with more inputs than the class has: clamped, still aligned.
    auto wide = MakeBauteil<TBTFormel>();
    wide->SetInputCount(40);
    wide->Formula = QStringLiteral("E39");
    QByteArray damaged = RecordWithMarker(*wide);
    auto repaired = MakeBauteil<TBTFormel>();
    ValueReader reader2(damaged);
    repaired->LoadFromStream(reader2, 41);
    EXPECT_EQ(reader2.ReadInteger(), 4711);
    EXPECT_EQ(repaired->InputCount, 16);
    EXPECT_EQ(repaired->Formula, QStringLiteral("E39"));
}

using FormelDialog = LogicDialogTest;

TEST_F(FormelDialog, RowsUpperCaseAndCount)
{
    auto frm = MakeFormel(QStringLiteral("E0"), 1);
    frm->SetLabel(QStringLiteral("Rechnung"));
    // The dialog closes without OK, so neither the count nor the formula typed in is applied.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(QStringLiteral("Eingänge"))).Number = 3;
        dlg.Value(dlg.FindRow(QStringLiteral("Formel"))).Text = QStringLiteral("e0*1,5+e2");
    };
    EXPECT_EQ(frm->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Rechnung"));
    EXPECT_EQ(user.LastHelpContext, 18500);
    // The first row is the pin count as a spin from 1 to 16, and the second is the formula edit
    // with no length limit.
    ASSERT_EQ(user.LastRows.size(), 5u);
    const TPropRow &count = user.LastRows[0];
    EXPECT_EQ(count.Kind, TPropKind::Spin);
    EXPECT_EQ(count.Width, 64);
    EXPECT_EQ(count.Minimum, 1);
    EXPECT_EQ(count.Maximum, 16);
    EXPECT_EQ(count.Value.Number, 1);
    const TPropRow &formula = user.LastRows[1];
    EXPECT_EQ(formula.Kind, TPropKind::Edit);
    EXPECT_EQ(formula.Width, 250);
    EXPECT_EQ(formula.MaxLength, 0);
    EXPECT_EQ(formula.Value.Text, QStringLiteral("E0"));
    EXPECT_EQ(user.LastRows[2].Name, QStringLiteral("Optionen"));
    EXPECT_EQ(frm->Formula, QStringLiteral("E0"));
    EXPECT_EQ(frm->InputCount, 1);

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Number = 3;
        dlg.Value(1).Text = QStringLiteral("e0*1,5+e2");
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(frm->EditProperties(), PropertyDialog::mrOK);
    // On OK the formula is upper-cased and the decimal comma becomes a point.
    EXPECT_EQ(frm->Formula, QStringLiteral("E0*1.5+E2"));
    EXPECT_EQ(frm->InputCount, 3);

    // During a run the pins stay: no count row.
    MainState::ScopedFlag running(MainState::SimulationRunning, true);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Text = QStringLiteral("e1");
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(frm->EditProperties(), PropertyDialog::mrOK);
    ASSERT_EQ(user.LastRows.size(), 1u);
    EXPECT_EQ(frm->Formula, QStringLiteral("E1"));
    EXPECT_EQ(frm->InputCount, 3);
}

} // namespace
