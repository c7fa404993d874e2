// Every front panel element class of zentrova40 against the table of the
// rows its property dialog shows: captions and rows in order, with their
// kinds; the classes that bring a dialog of their own instead, by that
// dialog. The recorders' elements have a walk of their own
// (RecorderRowsWalkTest).
#include "core/program/Release.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/IndicatorClasses.h"
#include "frontpanel/widgets/displays/FP_NumDisplay.h"
#include "frontpanel/widgets/switches/DLG_Schalter_Taster.h"
#include "support/ElementRows.h"
#include "support/LentRows.h"
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using dialogrows::Condition;
using dialogrows::ElementTable;
using dialogrows::Kind;
using dialogrows::kBackgroundShown;
using dialogrows::Table;

// Reasons shared by several tables.
constexpr const char *kWholeNumber = "a whole number: a spin row, which holds nothing else";

// --- Decorations --------------------------------------------------------------------

// The decorations have no hint row; the run-time row stands under
// "Optionen" as in every element dialog, the caption only with it (the
// picture and the shape list their rows without groups).
Table DecorationOptions()
{
    // Used by the label, the frame and the scale: the Optionen caption, tied by When to
    // Condition::Editing, holds the run-time row; the label and the scale condition their
    // background row on kBackgroundShown before it.
    return Table().Under("Optionen").When(Condition::Editing).Then(dialogrows::RunTimeRow());
}

// Each entry pairs a registered class name with the rows its property dialog must show, top to
// bottom.
std::vector<ElementTable> DecorationTables()
{
    // TLogo takes the shared picture rows whole, and TFlaeche ends on the bare run-time row with
    // no Optionen caption. The label and the scale put their background row under
    // kBackgroundShown.
    return {
        {QStringLiteral("TBeschriftung"), Table()
                                              .Row("Text", Kind::Text)
                                              .Row("Schriftart", Kind::FontName)
                                              .Row("Stil", Kind::FontStyle)
                                              .Row("Farbe", Kind::Colour)
                                              .Row("Hintergrund", Kind::Colour)
                                              .When(kBackgroundShown)
                                              .Row("Ausrichtung", Kind::List)
                                              .Then(DecorationOptions())},
        {QStringLiteral("TLogo"), dialogrows::PictureRows()},
        {QStringLiteral("TRahmen"),
         Table().Row("Stil", Kind::List).Row("Linie", Kind::List).Then(DecorationOptions())},
        {QStringLiteral("TFlaeche"), Table()
                                         .Row("Stil", Kind::List)
                                         .Row("Stiftbreite", Kind::Spin)
                                         .Row("Stiftfarbe", Kind::Colour)
                                         .Row("Füllfarbe", Kind::Colour)
                                         .Then(dialogrows::RunTimeRow())},
        {QStringLiteral("TSkale"), Table()
                                       .Row("Orientierung", Kind::List)
                                       .Row("Teilungen", Kind::Spin)
                                       .Row("Abstand", Kind::Spin)
                                       .Row("Start", Kind::Spin)
                                       .Row("Farbe", Kind::Colour)
                                       .Row("Hintergrund", Kind::Colour)
                                       .When(kBackgroundShown)
                                       .Then(DecorationOptions())},
    };
}

// --- Operating elements ---------------------------------------------------------------

// The end the knob's and the slider's dialogs share: their scale, ten
// hotkeys, the options with the background.
Table OperatingScale()
{
    // Ten hotkeys come after the scale group's five rows, and the options table that includes a
    // background closes the dialog.
    return Table()
        .Under("Skale")
        .Row("Farbe", Kind::Colour)
        .Row("Teilungen", Kind::Spin)
        .Row("Abstand", Kind::Spin)
        .Row("Start", Kind::Spin)
        .Row("Charakteristik", Kind::List)
        .Hotkeys(10)
        .Then(dialogrows::OptionsWithBackground());
}

// The knob: analogue, and digital without range and resolution.
Table KnobRows(bool digital)
{
    // Rows are added in the dialog's order, so the conditional ones are inserted in place: the
    // analogue knob gets Bereich, Vorgabe, Auflösung and Charakteristik, the digital one only
    // Vorgabe and Charakteristik.
    Table t;
    if (!digital)
        t.Row("Bereich", Kind::Range);
    t.Row("Vorgabe", Kind::Text);
    if (!digital)
        t.Row("Auflösung", Kind::Spin);
    // The Knopf group follows the plain rows, then comes the scale part shared with the slider.
    return t.Row("Charakteristik", Kind::List)
        .Under("Knopf")
        .Row("Knopf", Kind::List)
        .Row("Zeiger", Kind::Colour)
        .Row("Mittelstellung einrastend", Kind::Check)
        .Then(OperatingScale());
}

Table SliderRows(bool digital)
{
    // The digital slider's range is 0 .. 255: no range row.
    Table t;
    if (!digital)
        t.Row("Bereich", Kind::Range);
    // Vorgabe is declared with Differs as a spin row carrying the whole-number reason, unlike the
    // knob, whose Vorgabe is a text row.
    return t.Row("Ganze Werte", Kind::Check)
        .Differs("Vorgabe", Kind::Spin, kWholeNumber)
        .Row("Charakteristik", Kind::List)
        .Row("Senkrecht", Kind::Check)
        .Under("Knopf")
        .Row("Mittelstellung einrastend", Kind::Check)
        .Then(OperatingScale());
}

std::vector<ElementTable> OperatingTables()
{
    // TFPJoystick ties its background row to Condition::OwnBackground instead of kBackgroundShown.
    // TFPRaendel has no background row and puts kBackgroundShown on its Rad colour instead. Both
    // end with ten hotkeys and the plain Options table.
    return {
        {QStringLiteral("TPoti"), KnobRows(false)},
        {QStringLiteral("TDPoti"), KnobRows(true)},
        {QStringLiteral("TSlider"), SliderRows(false)},
        {QStringLiteral("TDSlider"), SliderRows(true)},
        {QStringLiteral("TFPJoystick"), Table()
                                            .Row("Farbe", Kind::Colour)
                                            .Row("Hintergrund", Kind::Colour)
                                            .When(Condition::OwnBackground)
                                            .Row("Vorgabe [X]", Kind::Spin)
                                            .Row("Vorgabe [Y]", Kind::Spin)
                                            .Row("Mittelstellung einrastend", Kind::Check)
                                            .Row("Automatische Rückstellung", Kind::Check)
                                            .Hotkeys(10)
                                            .Then(dialogrows::Options())},
        {QStringLiteral("TFPRaendel"), Table()
                                           .Row("Rändelung", Kind::Colour)
                                           .Row("Rad", Kind::Colour)
                                           .When(kBackgroundShown)
                                           .Row("Waagerecht", Kind::Check)
                                           .Hotkeys(10)
                                           .Then(dialogrows::Options())},
    };
}

// --- Inputs, clocks, lists, media -----------------------------------------------------------

Table InputRows()
{
    // Shared by TNumEingabe and TFP_Str_Edit: the same rows, with five hotkeys instead of ten.
    return Table()
        .Row("Farbe", Kind::Colour)
        .Row("Hintergrund", Kind::Colour)
        .When(kBackgroundShown)
        .Row("Vorgabe", Kind::Text)
        .Hotkeys(5)
        .Then(dialogrows::Options());
}

// A colour row, the background and ten hotkeys: the stop watch and the
// settings list.
Table ColourAndHotkeyRows(const char *colour)
{
    // The colour row's caption is the only difference: TStopUhr passes Farbe and TSetliste passes
    // Text.
    return Table()
        .Row(colour, Kind::Colour)
        .Row("Hintergrund", Kind::Colour)
        .When(kBackgroundShown)
        .Hotkeys(10)
        .Then(dialogrows::Options());
}

std::vector<ElementTable> InputTables()
{
    // TSchaltUhr uses the caption Zeit twice, under Alarm as a day time and under Farbe as a
    // colour. TAuswahlliste puts its Lines row in a Text group of its own. The media player takes
    // the shared player rows and adds ten hotkeys and the options with a background.
    return {
        {QStringLiteral("TNumEingabe"), InputRows()},
        {QStringLiteral("TFP_Str_Edit"), InputRows()},
        {QStringLiteral("TStopUhr"), ColourAndHotkeyRows("Farbe")},
        {QStringLiteral("TSchaltUhr"), Table()
                                           .Under("Alarm")
                                           .Row("Zeit", Kind::DayTime)
                                           .Row("Wochentag", Kind::List)
                                           .Under("Farbe")
                                           .Row("Zeit", Kind::Colour)
                                           .Row("Alarm", Kind::Colour)
                                           .Row("Hintergrund", Kind::Colour)
                                           .When(kBackgroundShown)
                                           .Hotkeys(5)
                                           .Then(dialogrows::Options())},
        {QStringLiteral("TAuswahlliste"), Table()
                                              .Row("Farbe", Kind::Colour)
                                              .Row("Hintergrund", Kind::Colour)
                                              .When(kBackgroundShown)
                                              .Row("Vorgabe", Kind::Spin)
                                              .Under("Text")
                                              .Row("Text", Kind::Lines)
                                              .Hotkeys(10)
                                              .Then(dialogrows::Options())},
        {QStringLiteral("TSetliste"), ColourAndHotkeyRows("Text")},
        {QStringLiteral("TMediPlayer"),
         dialogrows::MediaPlayerRows().Hotkeys(10).Then(dialogrows::OptionsWithBackground())},
    };
}

// --- Indicators --------------------------------------------------------------------

// The LEDs: the duo LED names its three colours by the LEDs lit.
Table LedRows(bool duo)
{
    // The duo LED's three colour rows replace the single Farbe row. Everything from Hintergrund on
    // is shared, including a second Stil row, a font style under Text.
    Table t;
    if (duo)
        t.Row("Farbe [LED1]", Kind::Colour)
            .Row("Farbe [LED2]", Kind::Colour)
            .Row("Farbe [LED1 + LED2]", Kind::Colour);
    else
        t.Row("Farbe", Kind::Colour);
    return t.Row("Hintergrund", Kind::Colour)
        .When(kBackgroundShown)
        .Row("Stil", Kind::List)
        .Under("Text")
        .Row("Text", Kind::Text)
        .Row("Schriftart", Kind::FontName)
        .Row("Stil", Kind::FontStyle)
        .Row("Farbe", Kind::Colour)
        .Then(dialogrows::Options());
}

// The light bar and the LED bar share their range and colour zones.
Table BarRows(bool ledBar)
{
    // The range, orientation, mode and the two times open both bars; the LED bar adds its
    // peak-hold check and an LEDs group before the colour zones.
    Table t;
    t.Row("Bereich", Kind::Range)
        .Row("Orientierung", Kind::List)
        .Row("Modus", Kind::List)
        .Row("Anstiegszeit", Kind::Spin)
        .Row("Abfallzeit", Kind::Spin);
    if (ledBar)
        t.Row("Peak hold", Kind::Check)
            .Under("LEDs")
            .Row("Anzahl [LEDs]", Kind::Spin)
            .Row("Abstand", Kind::Spin)
            .Row("Form", Kind::List);
    // Four colours split by three percentage limits, the same for both bars.
    return t.Under("Farbe")
        .Row("Farbe 1", Kind::Colour)
        .Row("Grenze 1 [%]", Kind::Spin)
        .Row("Farbe 2", Kind::Colour)
        .Row("Grenze 2 [%]", Kind::Spin)
        .Row("Farbe 3", Kind::Colour)
        .Row("Grenze 3 [%]", Kind::Spin)
        .Row("Farbe 4", Kind::Colour)
        .Then(dialogrows::Options());
}

// The numeric and text displays: colours and font, then what a number
// display shows (a text display aligns its text instead).
Table DisplayRows(bool textMode)
{
    // Both variants start with the Farbe and Schriftart groups. Text mode then adds one
    // Ausrichtung row inside Schriftart; number mode adds an Anzeige group with format, unit and
    // AutoRange.
    Table t;
    t.Under("Farbe")
        .Row("Text", Kind::Colour)
        .Row("Hintergrund", Kind::Colour)
        .When(kBackgroundShown)
        .Under("Schriftart")
        .Row("Schriftart", Kind::FontName)
        .Row("Stil", Kind::FontStyle);
    if (textMode)
        t.Row("Ausrichtung", Kind::List);
    else
        t.Under("Anzeige").Row("Format", Kind::Format).Row("Einheit", Kind::Text).Row("AutoRange", Kind::Check);
    return t.Then(dialogrows::Options());
}

// Shared by TASCII_Display and TTastatur: the display colours and font with five hotkeys.
Table MemoRows()
{
    return Table()
        .Under("Farbe")
        .Row("Text", Kind::Colour)
        .Row("Hintergrund", Kind::Colour)
        .When(kBackgroundShown)
        .Under("Schriftart")
        .Row("Schriftart", Kind::FontName)
        .Row("Stil", Kind::FontStyle)
        .Hotkeys(5)
        .Then(dialogrows::Options());
}

std::vector<ElementTable> IndicatorTables()
{
    // TRGBLED uses the single LED's rows. TNumDisplay appears twice; the second entry's third
    // member sets TextMode on the element, so the text display's rows are expected, as for
    // TTDisplay. TCounter and THexInput tie their background to Condition::OwnBackground.
    // T7Segment and THexDisplay list Hinweistext as a plain row and end on the run-time row
    // without the options.
    return {
        {QStringLiteral("TPLED"), LedRows(false)},
        {QStringLiteral("TDuoLED"), LedRows(true)},
        {QStringLiteral("TRGBLED"), LedRows(false)},
        {QStringLiteral("TLEDBAR"), BarRows(true)},
        {QStringLiteral("TLeuchtbalken"), BarRows(false)},
        {QStringLiteral("TMeter"), Table()
                                       .Under("Farbe")
                                       .Row("Skale", Kind::Colour)
                                       .Row("Zeiger", Kind::Colour)
                                       .Row("Spiegel", Kind::Colour)
                                       .Row("Hintergrund", Kind::Colour)
                                       .When(kBackgroundShown)
                                       .Under("Messwerk")
                                       .Row("Bereich", Kind::Range)
                                       .Row("Einheit", Kind::Text)
                                       .Row("Charakteristik", Kind::List)
                                       .Row("Trägheit", Kind::Spin)
                                       .Row("Typ", Kind::PictureList)
                                       .Under("Skale")
                                       .Row("Skale", Kind::List)
                                       .Row("Teilungen", Kind::Spin)
                                       .Row("Abstand", Kind::Spin)
                                       .Row("Start", Kind::Spin)
                                       .Then(dialogrows::Options())},
        {QStringLiteral("TPLampe"), Table()
                                        .Row("Spannung [V]", Kind::Text)
                                        .Row("Farbe", Kind::Colour)
                                        .Row("Form", Kind::List)
                                        .Row("Drehung", Kind::List)
                                        .Under("Rand")
                                        .Row("Stil", Kind::List)
                                        .Row("Breite", Kind::Spin)
                                        .Then(dialogrows::Options())},
        {QStringLiteral("TCounter"), Table()
                                         .Row("Stellen", Kind::Spin)
                                         .Differs("Vorgabe", Kind::Spin, kWholeNumber)
                                         .Row("Farbe", Kind::Colour)
                                         .Row("Hintergrund", Kind::Colour)
                                         .When(Condition::OwnBackground)
                                         .Hotkeys(10)
                                         .Then(dialogrows::Options())},
        {QStringLiteral("TNumDisplay"), DisplayRows(false)},
        {QStringLiteral("TNumDisplay"), DisplayRows(true),
         [](TFP_Element &e) { static_cast<TNumDisplay &>(e).TextMode = true; }},
        {QStringLiteral("TTDisplay"), DisplayRows(true)},
        {QStringLiteral("TLEDDisplay"), Table()
                                            .Under("Farbe")
                                            .Row("Inaktive Segmente", Kind::Colour)
                                            .Row("Hintergrund", Kind::Colour)
                                            .When(kBackgroundShown)
                                            .Under("LED")
                                            .Row("Höhe", Kind::Spin)
                                            .Row("Breite", Kind::Spin)
                                            .Row("Dicke", Kind::Spin)
                                            .Under("Anzeige")
                                            .Row("Format", Kind::Format)
                                            .Row("Einheit", Kind::Text)
                                            .Row("AutoRange", Kind::Check)
                                            .Then(dialogrows::Options())},
        // No groups: the hint and run-time rows follow the colours.
        {QStringLiteral("T7Segment"), Table()
                                          .Row("Segment [H]", Kind::Colour)
                                          .Row("Segment [L]", Kind::Colour)
                                          .Row("Hinweistext", Kind::Text)
                                          .Then(dialogrows::RunTimeRow())},
        {QStringLiteral("THexDisplay"), Table()
                                            .Row("Farbe", Kind::Colour)
                                            .Row("Hintergrund", Kind::Colour)
                                            .When(Condition::OwnBackground)
                                            .Row("Hinweistext", Kind::Text)
                                            .Then(dialogrows::RunTimeRow())},
        {QStringLiteral("THexInput"), Table()
                                          .Row("Farbe", Kind::Colour)
                                          .Row("Hintergrund", Kind::Colour)
                                          .When(Condition::OwnBackground)
                                          .Row("Bereich", Kind::List)
                                          .Row("Vorgabe", Kind::Spin)
                                          .Hotkeys(10)
                                          .Then(dialogrows::Options())},
        {QStringLiteral("TASCII_Display"), MemoRows()},
        {QStringLiteral("TTastatur"), MemoRows()},
    };
}

// The classes whose property command brings a dialog of their own, by its
// class; the page has none.
struct OwnDialog {
    // The registered class name passed to ElementOpener.
    const char *className;
    const char *dialog; // empty: no dialog
};
// The two timers share one dialog class; TSchalter's dialog is also walked for its hotkey rows in
// SwitchHotkeys.
const OwnDialog kOwnDialogs[] = {
    {"TDesign", ""}, // a page is set up in the panel window's own dialogs
    {"TSchalter", "TSchalterDlg"},
    {"TWochenSchaltuhr", "TWochenUhr_Dlg"},
    {"TTagesSchaltuhr", "TWochenUhr_Dlg"},
    {"TProjektor", "TProjektor_Dlg"},
};

// Every test gets a fresh registry filled in SetUp. edition is declared first, so it is in place
// before registry is built and outlives it.
class ElementRowsWalk : public ::testing::Test {
protected:
    // Holds the Release40 edition while the fixture lives, so the dialogs are checked as that
    // edition builds them.
    const Release::Scoped edition{Release::Release40()};
    ElementClassRegistry registry;
    // Both registration calls fill the same registry, so the indicator classes are opened and
    // counted alongside the front panel ones.
    void SetUp() override
    {
        RegisterFrontPanelElementClasses(registry);
        RegisterIndicatorElementClasses(registry);
    }
};

// Each table set has its own test, so a failure is reported under its group's name.
TEST_F(ElementRowsWalk, Decorations)
{
    dialogrows::ExpectElementRows(registry, DecorationTables());
}

TEST_F(ElementRowsWalk, OperatingElements)
{
    dialogrows::ExpectElementRows(registry, OperatingTables());
}

TEST_F(ElementRowsWalk, InputsClocksListsAndMedia)
{
    dialogrows::ExpectElementRows(registry, InputTables());
}

TEST_F(ElementRowsWalk, Indicators)
{
    dialogrows::ExpectElementRows(registry, IndicatorTables());
}

// The switch's look dialog edits its hotkeys in the generic dialog: one
// row each, in no group.
TEST_F(ElementRowsWalk, SwitchHotkeys)
{
    // Runner is static, so the replacement applies to every TSchalterDlg until it is cleared. It
    // clicks the hotkey button, which brings up the generic dialog whose rows are then checked,
    // and returns 2 as the dialog's result.
    TSchalterDlg::Runner = [](TSchalterDlg &d) {
        d.HotBtn->click();
        return 2;
    };
    // The opener is the plain ElementOpener; the rows compared are those of the generic dialog
    // opened from the hotkey button.
    dialogrows::ExpectRows(QStringLiteral("TSchalter"), dialogrows::ElementOpener(registry, QStringLiteral("TSchalter")),
                         Table().HotkeyRows(10));
    // Reset to null, so the replacement does not carry into later tests.
    TSchalterDlg::Runner = nullptr;
}

TEST_F(ElementRowsWalk, OwnDialogs)
{
    // DialogOpenedBy yields the class name of the dialog the opener brings up, compared as text
    // with the table's entry.
    for (const OwnDialog &own : kOwnDialogs) {
        const QString name = QString::fromLatin1(own.className);
        EXPECT_EQ(dialogrows::DialogOpenedBy(dialogrows::ElementOpener(registry, name)), QString::fromLatin1(own.dialog))
            << own.className;
    }
}

// The dialogs of their own that offer the run-time box show it only in
// edit mode.
TEST_F(ElementRowsWalk, OwnDialogsShowTheRunTimeBoxOnlyInEditMode)
{
    // cb_Editierbar must be shown under Condition::Editing and hidden otherwise, checked for each
    // condition in kElementConditions.
    const dialogrows::ConditionalControl runTime{QStringLiteral("cb_Editierbar"), Condition::Editing};
    for (const char *name : {"TProjektor", "TWochenSchaltuhr", "TTagesSchaltuhr"})
        dialogrows::ExpectControlUnderConditions(
            QString::fromLatin1(name), dialogrows::ElementOpenerUnder(registry, QString::fromLatin1(name)), runTime,
            dialogrows::kElementConditions);
}

// Every element class of the program has a table or its own dialog.
TEST_F(ElementRowsWalk, EveryClassIsWalked)
{
    // Gathers the class names from all four table sets and the own-dialog list. TNumDisplay is
    // listed twice among the tables, so duplicates are removed before comparing with every name
    // the registry holds.
    QStringList walked;
    for (const auto &tables : {DecorationTables(), OperatingTables(), InputTables(), IndicatorTables()})
        walked << dialogrows::ClassesOf(tables);
    for (const OwnDialog &own : kOwnDialogs)
        walked << QString::fromLatin1(own.className);
    walked.removeDuplicates();
    dialogrows::ExpectWalkedEvery(walked, registry.ClassNames());
}

} // namespace
