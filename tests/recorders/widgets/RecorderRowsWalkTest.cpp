// Every recorder and analyser element class of zentrova40, and the
// oscilloscope window's threshold, against the table of the rows its
// property dialog shows: captions and rows in order, with their kinds.
#include "core/program/Release.h"
#include "recorders/widgets/FP_Oszillograph.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "recorders/widgets/Oszillograph.h"
#include "support/ElementRows.h"
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using dialogrows::ElementTable;
using dialogrows::Kind;
using dialogrows::Table;

// The rows "Kanal 0" .. "Kanal 7" of the logic analyser.
Table AnalyserChannels(Kind kind)
{
    // Builds the eight channel rows in the order 0 to 7, all of one kind, so the analyser's table
    // can list names and colours with the same captions without repeating the list.
    Table t;
    for (const char *name : {"Kanal 0", "Kanal 1", "Kanal 2", "Kanal 3", "Kanal 4", "Kanal 5", "Kanal 6", "Kanal 7"})
        t.Row(name, kind);
    return t;
}

// Returns one entry per element class, pairing the class name the registry knows with the rows its
// dialog must show, top to bottom; the same list also tells EveryClassIsWalked which classes are
// covered.
std::vector<ElementTable> RecorderTables()
{
    // Under adds a caption row and Row a named row of the given kind, so order matters and
    // captions may repeat: the y(t) recorder has two "Farbe" groups and the Kanal rows occur under
    // several captions. Hotkeys(10) comes before each class's last group. The TTabelle entry
    // carries a third part, a callback run on the element before its rows are read; SetKanal(2)
    // gives it the two columns the table expects. In the analyser's table,
    // When(dialogrows::kBackgroundShown) follows the "Hintergrund" row, so that row is tied to
    // that condition.
    return {
        // The y(t) recorder keeps its chart's two switches under "Optionen"
        // and offers no run-time row.
        {QStringLiteral("TFPGraf"), Table()
                                        .Under("Bereich")
                                        .Row("Bereich", Kind::Range)
                                        .Row("Einheit", Kind::Text)
                                        .Under("Zeitbasis")
                                        .Row("Abtastrate", Kind::List)
                                        .Row("Anzeige", Kind::List)
                                        .Row("Zeitfenster [s]", Kind::Text)
                                        .Under("Farbe")
                                        .Row("Kanal 1", Kind::Colour)
                                        .Row("Kanal 2", Kind::Colour)
                                        .Row("Kanal 3", Kind::Colour)
                                        .Row("Kanal 4", Kind::Colour)
                                        .Under("Stiftbreite")
                                        .Row("Kanal 1", Kind::Spin)
                                        .Row("Kanal 2", Kind::Spin)
                                        .Row("Kanal 3", Kind::Spin)
                                        .Row("Kanal 4", Kind::Spin)
                                        .Under("Farbe")
                                        .Row("Hintergrund", Kind::Colour)
                                        .Row("Raster", Kind::Colour)
                                        .Row("Nulllinien", Kind::Colour)
                                        .Row("Text", Kind::Colour)
                                        .Under("Export")
                                        .Row("Dateipräfix", Kind::Text)
                                        .Row("Datei überschreiben", Kind::Check)
                                        .Under("Import")
                                        .Row("Datei", Kind::File)
                                        .Hotkeys(10)
                                        .Under("Optionen")
                                        .Row("Soft-Scrolling", Kind::Check)
                                        .Row("Auto-Zoom", Kind::Check)
                                        .Row("Hinweistext", Kind::Text)},
        // The x-y recorder offers no run-time row either.
        {QStringLiteral("TFPXY"), Table()
                                      .Under("Bereich X")
                                      .Row("Bereich", Kind::Range)
                                      .Row("Einheit", Kind::Text)
                                      .Under("Bereich Y")
                                      .Row("Bereich", Kind::Range)
                                      .Row("Einheit", Kind::Text)
                                      .Under("Farbe")
                                      .Row("Hintergrund", Kind::Colour)
                                      .Row("Raster", Kind::Colour)
                                      .Row("Nulllinien", Kind::Colour)
                                      .Row("Text", Kind::Colour)
                                      .Hotkeys(10)
                                      .Under("Optionen")
                                      .Row("Hinweistext", Kind::Text)},
        // Two channels: a heading, a width and a format row for each.
        {QStringLiteral("TTabelle"),
         Table()
             .Under("Farbe")
             .Row("Text", Kind::Colour)
             .Row("Hintergrund", Kind::Colour)
             .Row("Titel", Kind::Colour)
             .Under("Überschrift")
             .Row("Spalte 1", Kind::Text)
             .Row("Spalte 2", Kind::Text)
             .Under("Breite")
             .Row("Spalte 1", Kind::Spin)
             .Row("Spalte 2", Kind::Spin)
             .Under("Format")
             .Row("Spalte 1", Kind::Format)
             .Row("Spalte 2", Kind::Format)
             .Under("Schriftart")
             .Row("Schriftart", Kind::FontName)
             .Under("Vorlagen")
             .Row("MS-Word", Kind::File)
             .Row("MS-Excel", Kind::File)
             .Hotkeys(10)
             .Then(dialogrows::Options()),
         [](TFP_Element &e) { static_cast<TTabelle &>(e).SetKanal(2); }},
        {QStringLiteral("TFP_Scope"),
         Table().Under("Farbe").Row("Anzeige", Kind::List).Hotkeys(10).Then(dialogrows::Options())},
        {QStringLiteral("TFP_Analyser"), Table()
                                             .Under("Name")
                                             .Then(AnalyserChannels(Kind::Text))
                                             .Under("Farbe")
                                             .Then(AnalyserChannels(Kind::Colour))
                                             .Row("Hintergrund", Kind::Colour)
                                             .When(dialogrows::kBackgroundShown)
                                             .Hotkeys(10)
                                             .Then(dialogrows::Options())},
        {QStringLiteral("TStiftplotter"), Table()
                                              .Row("Einheit [X]", Kind::Text)
                                              .Row("Einheit [Y]", Kind::Text)
                                              .Under("Bereich")
                                              .Row("Oben", Kind::Check)
                                              .Row("Unten", Kind::Check)
                                              .Row("Links", Kind::Check)
                                              .Row("Rechts", Kind::Check)
                                              .Under("Raster")
                                              .Row("Raster", Kind::List)
                                              .Row("Mittellinie [X]", Kind::Check)
                                              .Row("Mittellinie [Y]", Kind::Check)
                                              .Row("Raster im Vordergrund", Kind::Check)
                                              .Under("Farbe")
                                              .Row("Raster", Kind::Colour)
                                              .Row("Text", Kind::Colour)
                                              .Row("Hintergrund", Kind::Colour)
                                              .Under("Export")
                                              .Row("Format", Kind::List)
                                              .Hotkeys(10)
                                              .Then(dialogrows::Options())},
    };
}

// Gives each test a fresh registry of recorder element classes, filled in SetUp, so no test sees
// classes or elements left over from another.
class RecorderRowsWalk : public ::testing::Test {
protected:
    // Declared before the registry and held for the fixture's lifetime, so the release-40 edition
    // is already set when SetUp registers the classes and while each dialog is built.
    const Release::Scoped edition{Release::Release40()};
    ElementClassRegistry registry;
    // Registration runs before every test; the walk and the class-name check below both read this
    // registry.
    void SetUp() override { RegisterRecorderElementClasses(registry); }
};

TEST_F(RecorderRowsWalk, RecorderAndAnalyserElements)
{
    // Passes the registry and every table to the shared helper, which compares each listed class's
    // dialog rows and their kinds with its table.
    dialogrows::ExpectElementRows(registry, RecorderTables());
}

// The oscilloscope window asks for its trigger threshold in the generic
// dialog: one text row.
TEST_F(RecorderRowsWalk, ScopeThreshold)
{
    // Here the helper takes a class name, an action that makes the dialog appear, and the expected
    // rows, since this dialog belongs to a window, not to a registered element.
    dialogrows::ExpectRows(
        QStringLiteral("TOscillograph"),
        [] {
            // The window lives only for the lambda, so the dialog has to be shown and read during
            // the click itself.
            TOscillograph window;
            window.SchwelleBtn->click();
        },
        Table().Row("Schwelle", Kind::Text));
}

TEST_F(RecorderRowsWalk, EveryClassIsWalked)
{
    // Compares the classes the tables name with all class names in the registry, so registering a
    // recorder class without adding a table to RecorderTables makes this test fail.
    dialogrows::ExpectWalkedEvery(dialogrows::ClassesOf(RecorderTables()), registry.ClassNames());
}

} // namespace
