// Every digital, arithmetic and control component of zentrova40 against
// the table of the rows its property dialog shows: captions and rows in
// order, with their kinds. The classes without a generic dialog are named
// with what they open instead.
#include "components/logic/LogicClasses.h"
#include "components/logic/widgets/DLG_Korrekturtabelle.h"
#include "components/logic/widgets/DLG_RAM_ROM.h"
#include "components/logic/widgets/I2C_Dlg.h"
#include "components/logic/I2CProgram.h"
#include "components/logic/KorrekturtabelleDialog.h"
#include "components/logic/MemoryEditor.h"
#include "core/program/Release.h"
#include "support/ComponentRows.h"
#include <gtest/gtest.h>

namespace {

using dialogrows::ComponentOptions;
using dialogrows::ComponentTable;
using dialogrows::Kind;
using dialogrows::kComponentConditions;
using dialogrows::OpenNothing;
using dialogrows::OpensOwn;
using dialogrows::OwnDialog;
using dialogrows::Table;

// The input count of the gates and the arithmetic: a list "2" .. "16",
// nothing else.
Table LogicInputCountRows()
{
    // A single list row captioned "Eingänge". The same helper serves the nine gate and arithmetic
    // classes.
    return Table().Row("Eingänge", Kind::List);
}

// The channel count of the multiplexers and the bus driver.
Table LogicChannelRows()
{
    return Table().Row("Kanäle", Kind::List);
}

// The sample rate of the time-based components.
Table LogicSampleRateRow()
{
    return Table().Row("Abtastrate", Kind::List);
}

// The filter of the differentiator, the DT1 element and the PID and PD
// controllers.
Table LogicFilterRows()
{
    // The filter rows sit under the caption "Filter": a check box to enable it, then a text row
    // for the frequency.
    return Table().Under("Filter").Row("Aktivieren", Kind::Check).Row("Filter fo [Hz]", Kind::Text);
}

// The output limits of the PI, PID and PD controllers.
Table LogicLimitRows()
{
    // One range row under "Ausgang". It is shared by the PI, PID and PD tables.
    return Table().Under("Ausgang").Row("Grenze [min/max]", Kind::Range);
}

// The integral's start value of the PI and PID controllers.
Table LogicIntegrationRows()
{
    return Table().Under("Integration").Row("Init", Kind::Text);
}

// The A/D and D/A converters: the bits (in the editor while no
// simulation runs) and the analogue range.
Table LogicConverterRows()
{
    // The resolution spin row comes before the When step and the range row after it. The component
    // options close the table.
    return Table()
        .Row("Auflösung [bit]", Kind::Spin)
        .When(kComponentConditions)
        .Row("Bereich [min/max]", Kind::Range)
        .Then(ComponentOptions());
}

// Gathers one ComponentTable per class that opens the generic property dialog: the class name as a
// Latin-1 QString and its expected rows in order. Classes with equal rows are added in loops, and
// the rest one at a time through add.
std::vector<ComponentTable> LogicTables()
{
    std::vector<ComponentTable> tables;
    // Nine classes get the same input-count list.
    for (const char *name : {"TBTAnd", "TBTOr", "TBTNand", "TBTNor", "TBTExor", "TBTAdd", "TBTSub", "TBTMul", "TBTDiv"})
        tables.push_back({QString::fromLatin1(name), LogicInputCountRows()});
    // Three classes get the same channel list.
    for (const char *name : {"TBTAnalogMux", "TBTAnalogDemux", "TBTBustreiber"})
        tables.push_back({QString::fromLatin1(name), LogicChannelRows()});
    // Each table starts as a copy of the sample-rate row with the component options appended. The
    // helper returns a fresh Table each call, so nothing is shared between classes.
    for (const char *name : {"TBTIntegrierer", "TBTPT1", "TBTPT2"})
        tables.push_back({QString::fromLatin1(name), Table(LogicSampleRateRow()).Then(ComponentOptions())});
    // Captures tables by reference, so each call appends to the vector returned below.
    const auto add = [&tables](const char *name, const Table &rows) {
        tables.push_back({QString::fromLatin1(name), rows});
    };
    add("TBTTaktgeber", Table().Row("Intervall [x100ms]", Kind::Spin).Then(ComponentOptions()));
    add("TBTHiTakt", Table().Row("Frequenz [Hz]", Kind::Spin).Then(ComponentOptions()));
    add("TBTMonoFlop", Table().Row("Dauer [s]", Kind::Text).Row("Retrigger", Kind::Check).Then(ComponentOptions()));
    add("TBTMonoFlopDyn", Table().Row("Retrigger", Kind::Check).Then(ComponentOptions()));
    // The on and off delays are two separate spin rows, on first.
    add("TBTOnOffDelay", Table()
                             .Row("Einschaltverzögerung [x 50ms]", Kind::Spin)
                             .Row("Ausschaltverzögerung [x 50ms]", Kind::Spin)
                             .Then(ComponentOptions()));
    add("TBTVerzoegerung", Table().Row("Systemtakte", Kind::Spin).Then(ComponentOptions()));
    add("TBTMittelwert", Table(LogicSampleRateRow())
                             .Row("Anzahl der Messwerte zur Bildung des Mittelwertes", Kind::Spin)
                             .Then(ComponentOptions()));
    // TBTPolynom, like TBTMath and the gate and channel tables, gets no component options
    // appended.
    add("TBTPolynom", Table().Row("n-Polynom", Kind::Spin));
    add("TBTADC", LogicConverterRows());
    add("TBTDAC", LogicConverterRows());
    // Here "Eingänge" is a spin row, not the list the gates use. It is followed by the same When
    // step as the converters' resolution.
    add("TBTFormel", Table()
                         .Row("Eingänge", Kind::Spin)
                         .When(kComponentConditions)
                         .Row("Formel", Kind::Text)
                         .Then(ComponentOptions()));
    // Sample rate, then the filter rows, then the options.
    add("TBTDifferenzierer", Table(LogicSampleRateRow()).Then(LogicFilterRows()).Then(ComponentOptions()));
    add("TBT_AnalogDelay", Table().Row("Verzögerung [x CLK]", Kind::Spin).Then(ComponentOptions()));
    add("TBTMath", Table().Row("Funktion", Kind::List));
    // "Eingänge" is a list here, followed by the When step and a hex address range.
    add("TBTAdressdekoder", Table()
                                .Row("Eingänge", Kind::List)
                                .When(kComponentConditions)
                                .Row("Adressbereich [hex]", Kind::Range)
                                .Then(ComponentOptions()));
    add("TBTGain", Table().Row("Verstärkung", Kind::Text).Then(ComponentOptions()));
    add("TBTOffset", Table().Row("Offset", Kind::Text).Then(ComponentOptions()));
    add("TBTTrigger", Table().Row("Schwelle", Kind::Text).Then(ComponentOptions()));
    // The DT1 table repeats the differentiator's rows and adds one caption row through Differs,
    // with the reason kept beside it.
    add("TBTDT1", Table(LogicSampleRateRow())
                      .Then(LogicFilterRows())
                      .Differs("Filtereinstellungen werden nicht gespeichert", Kind::Caption,
                               "the DT1 element's record has no place for its filter: a note under the filter "
                               "rows tells the user that they last only until the project is closed")
                      .Then(ComponentOptions()));
    // The PI controller has sample rate, output limit and integration start value.
    add("TBT_PI_Regler", Table(LogicSampleRateRow())
                             .Then(LogicLimitRows())
                             .Then(LogicIntegrationRows())
                             .Then(ComponentOptions()));
    // The PID controller has the PI rows plus the filter, in that order.
    add("TBT_PID_Regler", Table(LogicSampleRateRow())
                              .Then(LogicLimitRows())
                              .Then(LogicIntegrationRows())
                              .Then(LogicFilterRows())
                              .Then(ComponentOptions()));
    // The PD controller has the limit and the filter but no integration rows.
    add("TBT_PD_Regler", Table(LogicSampleRateRow())
                             .Then(LogicLimitRows())
                             .Then(LogicFilterRows())
                             .Then(ComponentOptions()));
    return tables;
}

// The classes that open no generic property dialog.
std::vector<OwnDialog> LogicOwnDialogs()
{
    // OpenNothing records classes that open no dialog, each group with its reason. OpensOwn
    // records one class and the class name of the window it opens.
    std::vector<OwnDialog> c;
    OpenNothing(c, {"TBTInverter"}, "one input, nothing to set");
    OpenNothing(c, {"TBTTaktgeber_ES", "TBTVCO"}, "the frequency comes from the input");
    OpenNothing(c, {"TBTRSFF", "TBTRSFFZ", "TBTRSFFF", "TBTJKFF", "TBTDFFZ", "TBTDFFF"},
                "a flip-flop has nothing to set");
    OpenNothing(c, {"TBTMasse", "TBTPowerOnReset", "TBTFreqCount", "TBT_Inkretment"}, "nothing to set");
    OpenNothing(c, {"TBTCNT4", "TBTCNT8", "TBTCNT16", "TBTCNT4D", "TBTCNTL", "TBTCNTL8", "TBTCNTL16", "TBTCNTLD"},
                "a counter's width is its class");
    OpenNothing(c, {"TBTSREG", "TBTSREG8", "TBTSREG16", "TBTSREGL", "TBTSREGL8", "TBTSREGL16"},
                "a shift register's width is its class");
    OpenNothing(c, {"TBTREG2", "TBTREG4", "TBTREG8", "TBTREG16", "TBTREG2_T", "TBTREG4_T", "TBTREG8_T", "TBTREG16_T"},
                "a register's width is its class");
    OpenNothing(c, {"TBTBCDDekoder", "TBTSeg7Decoder"}, "a decoder has nothing to set");
    OpenNothing(c, {"TBTRangeCheck", "TBTLimiter"}, "the limits come from the inputs");
    // Thirteen multiplexer, demultiplexer, adder and comparator classes share one reason.
    OpenNothing(c, {"TBTMUX2", "TBTMUX4", "TBTMUX8", "TBTMUX16", "TBTDMUX2", "TBTDMUX4", "TBTDMUX8", "TBTDMUX16",
                    "TBTADD2", "TBTADD4", "TBTADD8", "TBTVGL4", "TBTVGL8"},
                "fixed pins, nothing to set");
    OpenNothing(c, {"TBTVerstaerker"}, "the gain comes from the input");
    OpenNothing(c, {"TBTRelais", "TBTRelais_2", "TBTSample", "TBTAnalogVgl"}, "nothing to set");
    OpenNothing(c, {"TBT_P_Regler", "TBT_2_Punkt_Regler"}, "the controller's values come from its inputs");
    OpenNothing(c, {"TBT_Spiel", "TBT_Totzone"}, "the band comes from the inputs");
    // RAM and ROM open the same memory editor class.
    OpensOwn(c, "TBTRAM", "THexEditor", "the memory editor");
    OpensOwn(c, "TBTROM", "THexEditor", "the memory editor");
    OpensOwn(c, "TBTKorrekturtabelle", "TKorrekturtabelleDlg", "the table of value pairs");
    OpensOwn(c, "TBT_I2C_Master", "TI2C_Dlg", "the step program");
    return c;
}

// Each test gets the release 40 edition and a registry of the logic classes. SetUp installs the
// three own dialogs, and TearDown installs empty factories and reporter so none of them stays
// after the test.
class LogicRowsWalk : public ::testing::Test {
protected:
    // Declared before registry, so the edition is already set when the registry is built and stays
    // set until the registry is destroyed.
    const Release::Scoped edition{Release::Release40()};
    ClassRegistry registry;
    void SetUp() override
    {
        RegisterLogicClasses(registry);
        InstallHexEditor();
        TKorrekturtabelleDlg::Install();
        InstallI2CDialog();
    }
    void TearDown() override
    {
        MemoryEditor::InstallFactory({});
        MemoryEditor::InstallReporter({});
        KorrekturtabelleDialog::InstallFactory({});
        I2CProgramDialog::InstallFactory({});
    }
};

TEST_F(LogicRowsWalk, EachDialogShowsTheRowsOfItsTable)
{
    // Checks each class of LogicTables against the rows its dialog shows.
    dialogrows::ExpectComponentRows(registry, LogicTables());
}

TEST_F(LogicRowsWalk, TheOthersOpenTheirOwnDialogOrNone)
{
    // Checks the classes listed in LogicOwnDialogs.
    dialogrows::ExpectOwnDialogs(registry, LogicOwnDialogs());
}

// The memory editor and the correction table show their run-time box only
// in the editor while no simulation runs.
TEST_F(LogicRowsWalk, TheOwnDialogsShowTheRunTimeBoxOnlyInTheEditorWhileStopped)
{
    // Names the run-time check box by its object name "cb_RuntimeEdit" together with the
    // conditions under which it must be visible.
    const dialogrows::ConditionalControl runTime{QStringLiteral("cb_RuntimeEdit"), kComponentConditions};
    // Only these three classes are checked. The I2C master's own dialog is not among them.
    for (const char *name : {"TBTRAM", "TBTROM", "TBTKorrekturtabelle"})
        dialogrows::ExpectControlUnderConditions(QString::fromLatin1(name),
                                                 dialogrows::ComponentOpenerUnder(registry, QString::fromLatin1(name)),
                                                 runTime, kComponentConditions);
}

TEST_F(LogicRowsWalk, EveryClassIsWalked)
{
    // Cross-checks the registry against both lists, so a registered class found in neither fails
    // here.
    dialogrows::ExpectEveryComponentWalked(registry, LogicTables(), LogicOwnDialogs());
}

} // namespace
