// Every front panel, recorder and analyser element class of zentrova30
// against the dialog its property command opens there: each kind of
// element has a dialog of its own or none (the picture, the media player
// and the logic analyser's element have nothing to edit in release 3.0),
// none opens the generic property dialog. The oscilloscope window asks for
// its threshold in a dialog of its own too.
#include "core/program/Release.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/IndicatorClasses.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "recorders/widgets/Oszillograph.h"
#include "release3/elements/widgets/ElementDialogs30.h"
#include "support/ElementRows.h"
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
    {"TLogo", ""},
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
    {"TMediPlayer", ""},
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
