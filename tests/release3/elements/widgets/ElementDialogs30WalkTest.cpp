// Every front panel, recorder and analyser element class of zentrova30
// against the dialog its property command opens there: each kind of
// element has a dialog of its own (the picture and the media player's
// element the rows their classes build, in the program's rows dialog, each
// against its table) or none (the logic analyser's element names its
// channels in its window); none opens the generic property dialog. The
// oscilloscope window asks for its threshold in a dialog of its own too.
#include "core/program/Release.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/IndicatorClasses.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "recorders/widgets/Oszillograph.h"
#include "release3/elements/widgets/ElementDialogs30.h"
#include "support/ElementRows.h"
#include "support/LentRows.h"
#include "support/RowsDlg30Walk.h"
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The class of the dialog each element class opens; empty: none.
struct Dialog30 {
    const char *className;
    const char *dialog;
};
const Dialog30 kDialogs30[] = {
    // Decorations and the page (which has nothing of its own to edit).
    {"TBeschriftung", "TLabelDialog"},
    {"TRahmen", "TRahmenDlg"},
    {"TFlaeche", "TFlaecheDlg"},
    {"TSkale", "TSkaleDlg"},
    {"TLogo", "TRowsDlg30"},
    {"TDesign", ""},
    // Operating elements and inputs.
    {"TSchalter", "TSchalterDlg30"},
    {"TPoti", "TPotiDlg"},
    {"TSlider", "TSliderDlg"},
    {"TNumEingabe", "TNumEingabe_Dlg"},
    {"TStopUhr", "TUhr_Dlg"},
    {"TSchaltUhr", "TSltUhr_Dlg"},
    {"TWochenSchaltuhr", "TWochenUhr_Dlg"},
    {"TTagesSchaltuhr", "TTagesUhr_Dlg"},
    {"TAuswahlliste", "TAuswahlListDlg"},
    {"TProjektor", "TProjektor_Dlg"},
    {"TMediPlayer", "TRowsDlg30"},
    // Indicators.
    {"TPLED", "TLEDDialog"},
    {"TDuoLED", "TLEDDialog"},
    {"TLEDBAR", "TLedbarDialog"},
    {"TLeuchtbalken", "TLeuchtbalkenDialog"},
    {"TMeter", "TMeterDlg"},
    {"TPLampe", "TLampeDlg"},
    {"TCounter", "TCountDlg"},
    {"TNumDisplay", "TNDDialog"},
    {"T7Segment", "TSeg7Dlg"},
    {"THexDisplay", "THexInputDlg"},
    {"THexInput", "THexInputDlg"},
    {"TASCII_Display", "TNDMemoDlg"},
    {"TTastatur", "TNDMemoDlg"},
    // Recorders and analysers.
    {"TFPGraf", "TYRangeDlg"},
    {"TFPXY", "TXYDlg"},
    {"TTabelle", "TTabDlg"},
    {"TFP_Scope", "TOSC_Dlg"},
    {"TStiftplotter", "TStiftplotterDlg"},
    {"TFP_Analyser", ""},
};

class ElementDialogs30Walk : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallElementDialogs30();
        RegisterFrontPanelElementClasses(registry);
        RegisterIndicatorElementClasses(registry);
        RegisterRecorderElementClasses(registry);
    }
    void TearDown() override { UninstallElementDialogs30(); }
    const Release::Scoped edition{Release::Release30()};
    ElementClassRegistry registry;
};

TEST_F(ElementDialogs30Walk, EachElementOpensItsOwnDialog)
{
    for (const Dialog30 &d : kDialogs30) {
        const QString shown =
            dialogrows::DialogOpenedBy(dialogrows::ElementOpener(registry, QString::fromLatin1(d.className)));
        EXPECT_NE(shown, dialogrows::kGeneric) << d.className;
        EXPECT_EQ(shown, QString::fromLatin1(d.dialog)) << d.className;
    }
}

// The rows the picture and the media player's element show here: their
// classes' rows without what release 3.0 has not, the run-time row in
// edit mode only.
TEST_F(ElementDialogs30Walk, TheRowsDialogsShowTheirClassesRows)
{
    using dialogrows::Kind;
    const char *noHotkeys = "release 3.0 has no hotkeys";
    dialogrows::Table media = dialogrows::MediaPlayerRows().CaptionLeftOut("Hotkeys", noHotkeys);
    for (int i = 1; i <= 10; ++i)
        media.LeftOut(QStringLiteral("Hotkey %1").arg(i).toUtf8().constData(), Kind::Hotkey, noHotkeys);
    media.Under("Optionen")
        .LeftOut("Hintergrund", Kind::Colour,
                 "release 3.0 has no background of an element's own: its files keep none, the element follows "
                 "the panel")
        .Row("Hinweistext", Kind::Text)
        .Row("Zur Laufzeit einstellbar", Kind::Check)
        .When(dialogrows::Condition::Editing);
    const dialogrows::ElementTable tables[] = {
        {QStringLiteral("TLogo"), dialogrows::PictureRows()},
        {QStringLiteral("TMediPlayer"), media},
    };
    for (const dialogrows::ElementTable &t : tables)
        dialogrows::ExpectRowsUnderConditions(t.className, dialogrows::ElementOpenerUnder(registry, t.className, t.setUp),
                                              t.rows, dialogrows::kElementConditions, dialogrows::RowsShownIn30);
}

TEST_F(ElementDialogs30Walk, TheScopeWindowAsksForItsThresholdInItsOwnDialog)
{
    EXPECT_EQ(dialogrows::DialogOpenedBy([] {
                  TOscillograph window;
                  window.SchwelleBtn->click();
              }),
              QStringLiteral("TFestwertDlg"));
}

// The dialogs that never show the run-time box; every other dialog shows it
// only in edit mode.
const char *const kWithoutRunTimeBox30[] = {
    "TLogo",         // the rows dialogs have a run-time row (held above)
    "TMediPlayer",
    "TSchalter",     // the switch's look dialog has none, as in release 4.0
    "TAuswahlliste", // its dialog keeps the flag but hides the box
    "TFPGraf",       // the range dialogs have no run-time box
    "TFPXY",
};

TEST_F(ElementDialogs30Walk, EachDialogShowsTheRunTimeBoxOnlyInEditMode)
{
    for (const Dialog30 &d : kDialogs30) {
        if (!*d.dialog)
            continue;
        const QString name = QString::fromLatin1(d.className);
        const bool never = std::find_if(std::begin(kWithoutRunTimeBox30), std::end(kWithoutRunTimeBox30),
                                        [&name](const char *n) { return name == QLatin1String(n); }) !=
                           std::end(kWithoutRunTimeBox30);
        dialogrows::ExpectControlUnderConditions(
            name, dialogrows::ElementOpenerUnder(registry, name),
            {QStringLiteral("cb_Editierbar"),
             never ? std::nullopt : std::optional<dialogrows::Conditions>(dialogrows::Condition::Editing)},
            dialogrows::kElementConditions);
    }
}

// Every element class of the program is walked, and only those.
TEST_F(ElementDialogs30Walk, EveryClassIsWalked)
{
    QStringList walked;
    for (const Dialog30 &d : kDialogs30)
        walked << QString::fromLatin1(d.className);
    dialogrows::ExpectWalkedEvery(walked, registry.ClassNames());
}

} // namespace
