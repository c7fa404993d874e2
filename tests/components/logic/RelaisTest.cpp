/*
 * Tests the comparator, sample-and-hold, both relays and trigger through the harness helpers:
 * `MakeBauteil` builds a component, `InputDrivers` puts values, levels or open ends on its inputs,
 * and `Calculate`, `SimStart`, `SimStop` and the load and save calls drive it. The language index
 * set through `Sprachen` is shared state, so most tests return it to 0 (German) before they
 * finish.
 */
#include "ControlTestSupport.h"
#include "LogicTestSupport.h"
#include "components/logic/BT_Relais.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <optional>

using namespace controltest;
using testsupport::Bytes;

namespace {

// Keeps pin order, so comparing the result against a list also checks that each pin sits at the
// expected index.
QStringList PinNames(const TIOBauteil::PinList &pins)
{
    QStringList names;
    for (const auto &pin : pins)
        names << pin->Name;
    return names;
}

// For each component, checks the fixed data its constructor sets: prefix, help id, pin names in
// order, property flag, label and the library name in all three languages.
TEST(Relais, Constants)
{
    struct Expect {
        std::unique_ptr<TAnalogComponent> c;
        const char *praefix;
        int helpId;
        QStringList inputs, outputs;
        bool properties;
        const char *names[3];
    };
    // Components are built here, under German, because the comparator's prefix is taken from the
    // language at creation.
    Sprachen::SetLanguageIndex(0);
    Expect expected[] = {
        {MakeBauteil<TBTAnalogVgl>(), "AVG", 18430, {"A", "B"}, {"A<B", "A=B", "A>B"}, false,
         {"Analog-\rVergleicher", "Analogue\rcomparator", "Comparateur\ranalogique"}},
        {MakeBauteil<TBTSample>(), "S&H", 18425, {"E", "/Hld"}, {"A"}, false,
         {"Sample & Hold", "Sample & Hold", "Echantilloneur\rbloqueur"}},
        {MakeBauteil<TBTRelais>(), "REL", 18420, {"E0", "E1", "SEL"}, {"A"}, false,
         {"Relais\r2 Eingänge", "Relay\r2 Inputs", "Relais\r2 entrées"}},
        {MakeBauteil<TBTRelais_2>(), "REL", 18422, {"E", "SEL"}, {"A1", "A0"}, false,
         {"Relais\r2 Ausgänge", "Relay\r2 Outputs", "Relais\r2 sorties"}},
        {MakeBauteil<TBTTrigger>(), "TRG", 18415, {"E"}, {"A"}, true, {"Trigger", "Trigger", "Trigger"}},
    };
    for (const Expect &e : expected) {
        const TAnalogComponent &c = *e.c;
        SCOPED_TRACE(c.ClassName().toStdString());
        EXPECT_EQ(c.Praefix, QString::fromLatin1(e.praefix));
        EXPECT_EQ(c.HelpId, e.helpId);
        EXPECT_EQ(PinNames(c.Inputs), e.inputs);
        EXPECT_EQ(PinNames(c.Outputs), e.outputs);
        EXPECT_EQ(c.HasProperties, e.properties);
        EXPECT_FALSE(c.OnDisplayList);
        EXPECT_TRUE(c.FrontClassName.isEmpty());
        // The label is the German library name on one line, e.g. "Analog-\rVergleicher" becomes
        // "Analog- Vergleicher".
        EXPECT_EQ(c.Label, QString::fromUtf8(e.names[0]).replace(QLatin1Char('\r'), QLatin1Char(' ')));
        for (uint8_t language : {0, 1, 2}) {
            Sprachen::SetLanguageIndex(language);
            EXPECT_EQ(c.BiboName(), QString::fromUtf8(e.names[language]));
        }
        // Restores German so the next component in the table and later tests start from the same
        // language.
        Sprachen::SetLanguageIndex(0);
    }
}

TEST(AnalogVgl, PrefixFollowsTheLanguageAtCreationOnly)
{
    const char *prefixes[] = {"AVG", "ACP", "CPA"};
    for (uint8_t language : {0, 1, 2}) {
        Sprachen::SetLanguageIndex(language);
        auto vgl = MakeBauteil<TBTAnalogVgl>();
        // Switching back before the check shows the prefix was fixed at construction; under
        // language 2 it stays "CPA".
        Sprachen::SetLanguageIndex(0);
        EXPECT_EQ(vgl->Praefix, QString::fromLatin1(prefixes[language]));
        // Not stored: a record read under German keeps the new object's.
        Sprachen::SetLanguageIndex(1);
        // The record is read into a fresh object made under language 1, so the result is "ACP"
        // whatever prefix was written.
        auto back = RoundTrip(*vgl);
        EXPECT_EQ(back->Praefix, QStringLiteral("ACP"));
        Sprachen::SetLanguageIndex(0);
    }
}

// The three outputs report less, equal and greater with no tolerance; NaN sets none of them, and
// infinity counts as greater than the largest finite value.
TEST(AnalogVgl, ExactComparison)
{
    struct Case {
        std::optional<Extended> a, b;
        bool less, equal, greater;
    };
    const Case cases[] = {
        {{}, {}, false, true, false}, // both open read 0
        {1, 2, true, false, false},
        {2, 1, false, false, true},
        {1.5L, 1.5L, false, true, false},
        {1, 1 + 1e-18L, true, false, false}, // no tolerance, even below double precision
        {-3, {}, true, false, false},
        {kNaN, 1, false, false, false},
        {kInf, kMaxExtended, false, false, true},
    };
    auto vgl = MakeBauteil<TBTAnalogVgl>();
    InputDrivers drivers(*vgl);
    for (const Case &c : cases) {
        // Opening all inputs first stops one case's values from leaking into the next; an open
        // input reads 0.
        drivers.OpenAll();
        if (c.a)
            drivers.Set(0, *c.a);
        if (c.b)
            drivers.Set(1, *c.b);
        vgl->Calculate();
        EXPECT_EQ(High(vgl->Output(0)), c.less);
        EXPECT_EQ(High(vgl->Output(1)), c.equal);
        EXPECT_EQ(High(vgl->Output(2)), c.greater);
    }
    // Starting a run clears all three outputs, whatever the last case left on them.
    vgl->SimStart();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(vgl->Output(i).Value, 0.0L);
}

// An open "/Hld" behaves like high and tracks. In step {false, 7, 2} hold is low, so the output
// keeps the 2 from the step before.
TEST(Sample, TracksWhileHldIsHighAndHoldsWhileLow)
{
    auto sh = MakeBauteil<TBTSample>();
    InputDrivers drivers(*sh);
    struct Step {
        std::optional<bool> hold; // empty: "/Hld" open
        Extended input, output;
    };
    const Step steps[] = {
        {{}, 1.25L, 1.25L}, {{}, 2, 2}, {false, 7, 2}, {false, -4, 2}, {true, 3, 3},
        {true, kNaN, 3},   // no number is taken: the held value stays
        {true, kInf, 3},    {false, 9, 3}, {{}, 1e4000L, 1e4000L}, // 80-bit values pass
    };
    for (const Step &s : steps) {
        if (s.hold)
            drivers.Bit(1, *s.hold);
        else
            drivers.Open(1);
        drivers.Set(0, s.input);
        sh->Calculate();
        EXPECT_EQ(sh->Output(0).Value, s.output);
    }
    // Stopping clears both the visible output and the stored held value.
    sh->SimStop();
    EXPECT_EQ(sh->Output(0).Value, 0.0L);
    EXPECT_EQ(sh->Held, 0.0L);
}

// Saves the held value under the parent section plus prefix and number ("MAIN.S&H3") and checks
// that loading it restores both the held value and the output.
TEST(Sample, RunTimeStateCarriesTheHeldValueIntoTheNextRun)
{
    ControlStateFile file;
    auto sh = MakeBauteil<TBTSample>();
    sh->SetNumber(3);
    InputDrivers drivers(*sh);
    sh->SimStart();
    drivers.Set(0, 4.5L);
    sh->Calculate();
    drivers.Bit(1, false);
    drivers.Set(0, 1);
    // Hold is now low, so 1 is ignored and 4.5 is what the save writes.
    sh->Calculate();
    sh->SaveState(file.Ini(), QStringLiteral("MAIN"));
    sh->SimStop();
    // The default -1 separates a missing key from a stored 0.
    EXPECT_EQ(file.Ini().ReadFloat(QStringLiteral("MAIN.S&H3"), QStringLiteral("Hold"), -1), 4.5);

    sh->SimStart();
    // `SimStart` clears the output, so the 4.5 seen afterwards can only come from `LoadState`.
    EXPECT_EQ(sh->Output(0).Value, 0.0L);
    sh->LoadState(file.Ini(), QStringLiteral("MAIN"), false);
    EXPECT_EQ(sh->Output(0).Value, 4.5L);
    sh->Calculate(); // still holding
    EXPECT_EQ(sh->Output(0).Value, 4.5L);

    // A missing key reads 0; a damaged one is no number and reads 0 too.
    file.Ini().WriteString(QStringLiteral("MAIN.S&H3"), QStringLiteral("Hold"), QStringLiteral("inf"));
    sh->LoadState(file.Ini(), QStringLiteral("MAIN"), false);
    EXPECT_EQ(sh->Held, 0.0L);
    file.Ini().EraseSection(QStringLiteral("MAIN.S&H3"));
    // A nonzero held value shows that a missing key overwrites it with 0 rather than leaving it in
    // place.
    sh->Held = 8;
    sh->LoadState(file.Ini(), QStringLiteral("MAIN"), false);
    EXPECT_EQ(sh->Output(0).Value, 0.0L);
}

// An open SEL acts like high. `TBTRelais` then passes E1 (11), and `TBTRelais_2` routes E to A1;
// low picks E0 (10) and A0. The output that is not selected reads 0.
TEST(Relais, SelectsAnInputOrAnOutput)
{
    struct Case {
        std::optional<bool> sel; // empty: open
        Extended a, a0;         // TBTRelais: A; TBTRelais_2: A1, A0
        Extended a1;
    };
    auto relais = MakeBauteil<TBTRelais>();
    InputDrivers in(*relais);
    in.Set(0, 10);
    in.Set(1, 11);
    auto relais2 = MakeBauteil<TBTRelais_2>();
    InputDrivers in2(*relais2);
    in2.Set(0, 7.5L);
    const Case cases[] = {{{}, 11, 0, 7.5L}, {true, 11, 0, 7.5L}, {false, 10, 7.5L, 0}};
    for (const Case &c : cases) {
        if (c.sel) {
            in.Bit(2, *c.sel);
            in2.Bit(1, *c.sel);
        } else {
            in.Open(2);
            in2.Open(1);
        }
        relais->Calculate();
        relais2->Calculate();
        EXPECT_EQ(relais->Output(0).Value, c.a);
        EXPECT_EQ(relais2->Output(TBTRelais_2::A1).Value, c.a1);
        EXPECT_EQ(relais2->Output(TBTRelais_2::A0).Value, c.a0);
    }
    // A value that is no number is not passed on; the other output still
    // gets its 0.
    in.Set(0, kNaN);
    // SEL is still low from the last case, so the NaN on E0 is dropped and the earlier 10 remains.
    relais->Calculate();
    EXPECT_EQ(relais->Output(0).Value, 10.0L);
    in2.Set(0, kInf);
    in2.Bit(1, true);
    relais2->Calculate();
    EXPECT_EQ(relais2->Output(TBTRelais_2::A0).Value, 0.0L);
    EXPECT_EQ(relais2->Output(TBTRelais_2::A1).Value, 0.0L);
}

// Only input > threshold is high. The 2.5 + 1e-18 case passes only because the comparison keeps
// extended precision.
TEST(Trigger, StrictlyAboveTheThreshold)
{
    auto trg = MakeBauteil<TBTTrigger>();
    EXPECT_EQ(trg->Threshold, 0.0L);
    trg->Threshold = 2.5L;
    InputDrivers drivers(*trg);
    const std::pair<Extended, bool> cases[] = {
        {2.5L, false}, {2.5000001L, true}, {2.5L + 1e-18L, true}, {-1, false}, {1e30L, true}, {kNaN, false}};
    for (const auto &[input, high] : cases) {
        drivers.Set(0, input);
        trg->Calculate();
        EXPECT_EQ(High(trg->Output(0)), high) << double(input);
    }
    trg->SimStart();
    EXPECT_FALSE(High(trg->Output(0)));
    // Open input reads 0, and 0 > -0.5, so the output goes high.
    drivers.Open(0); // open reads 0
    trg->Threshold = -0.5L;
    trg->Calculate();
    EXPECT_TRUE(High(trg->Output(0)));
}

TEST(Trigger, RecordHoldsTheThresholdAsTenRawBytes)
{
    auto trg = MakeBauteil<TBTTrigger>();
    trg->Threshold = 2.5L;
    // Cuts away the part shared by all components, leaving the threshold's ten bytes followed by
    // the marker `RecordWithMarker` adds.
    const QByteArray own = RecordWithMarker(*trg).mid(ComponentPart(*trg).size());
    EXPECT_EQ(own.toHex(' '), Bytes({0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0x40, 3, 0x67, 0x12}).toHex(' '));

    // 1/3 has an endless binary fraction, so an exact round trip shows no digits are lost on the
    // way.
    trg->Threshold = 1.0L / 3; // all 64 mantissa bits survive
    EXPECT_EQ(RoundTrip(*trg)->Threshold, 1.0L / 3);

    // A damaged threshold (NaN) is no threshold: the default comes back.
    QByteArray bytes = ComponentPart(*trg) + Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F, 3, 0x67, 0x12});
    EXPECT_EQ(ReadRecord<TBTTrigger>(bytes)->Threshold, 0.0L);
    // A record cut short is a read error, not a crash.
    bytes = ComponentPart(*trg) + Bytes({0, 0, 0, 0});
    auto back = MakeBauteil<TBTTrigger>();
    ValueReader reader(bytes);
    // The four bytes are fewer than the threshold needs, so reading must throw `StreamError`.
    EXPECT_THROW(back->LoadFromStream(reader, 41), StreamError);
}

using TriggerDialog = LogicDialogTest;

// The dialog caption comes from the label and its help context from `HelpId`. The threshold row
// shows 8 decimals with a comma, e.g. 1/3 shows as "0,33333333".
TEST_F(TriggerDialog, ThresholdRowAndHint)
{
    auto trg = MakeBauteil<TBTTrigger>();
    trg->Threshold = 1.0L / 3;
    trg->SetLabel(QStringLiteral("Schmitt"));
    EXPECT_EQ(trg->EditProperties(), PropertyDialog::mrCancel);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Schmitt"));
    EXPECT_EQ(user.LastHelpContext, 18415);
    ASSERT_GE(user.LastRows.size(), 1u);
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Schwelle"));
    EXPECT_EQ(user.LastRows[0].Width, 64);
    EXPECT_EQ(user.LastRows[0].Value.Text, QStringLiteral("0,33333333"));
    EXPECT_EQ(user.LastRows[1].Name, QStringLiteral("Optionen"));
    // Cancel, and an untouched OK, keep every digit.
    EXPECT_EQ(trg->Threshold, 1.0L / 3);
    // The shown text is rounded, so an OK with that text unchanged must not write the rounded
    // value back.
    user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Choose(PropertyDialog::mrOK); };
    trg->EditProperties();
    EXPECT_EQ(trg->Threshold, 1.0L / 3);

    // Scripts the next dialog to put the given text into the threshold row and press OK.
    const auto type = [this](const char *text) {
        user.OnShow = [text](ScriptedPropertyDialog &dlg) {
            dlg.Value(0).Text = QString::fromUtf8(text);
            dlg.Choose(PropertyDialog::mrOK);
        };
    };
    type("2,5");
    trg->EditProperties();
    EXPECT_EQ(trg->Threshold, 2.5L);
    // A dot is accepted as well as the comma the dialog displays.
    type("-1.25");
    trg->EditProperties();
    EXPECT_EQ(trg->Threshold, -1.25L);
    type("1e99999"); // no finite number: the threshold stays
    trg->EditProperties();
    EXPECT_EQ(trg->Threshold, -1.25L);
    // The hint ends with the threshold in display form after a line break.
    EXPECT_TRUE(trg->GetHint().endsWith(QStringLiteral("\r= -1,25")));

    // Row names follow the language that is current when the dialog opens.
    Sprachen::SetLanguageIndex(2);
    trg->EditProperties();
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Seuil"));
}

} // namespace
