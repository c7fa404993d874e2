#include "release3/elements/widgets/ElementDialogs30.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "frontpanel/widgets/Frontpl.h"
#include "release3/elements/widgets/analysers/OSC_Dlg.h"
#include "release3/elements/widgets/bars/BarDlgs.h"
#include "release3/elements/widgets/clocks/ClockDlgs.h"
#include "release3/elements/widgets/decorations/DecorationDlgs.h"
#include "release3/elements/widgets/displays/DisplayDlgs.h"
#include "release3/elements/widgets/inputs/InputDlgs.h"
#include "release3/elements/widgets/knobs/PotiDlg.h"
#include "release3/elements/widgets/leds/LEDDialog.h"
#include "release3/elements/widgets/leds/LampeDlg.h"
#include "release3/elements/widgets/meters/MeterDlg.h"
#include "release3/elements/widgets/panel/FPTitelDlg.h"
#include "release3/elements/widgets/panel/FplDlg.h"
#include "release3/elements/widgets/printing/PrintDlg.h"
#include "recorders/widgets/SheetPrinting.h"
#include "release3/elements/widgets/recorders/RecorderDlgs.h"
#include "release3/elements/widgets/recorders/StiftplotterDlg.h"
#include "release3/elements/widgets/sliders/SliderDlg.h"
#include "release3/elements/widgets/switches/SchalterDlg30.h"
#include "release3/widgets/RowsDlg30.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/media/FP_MediaPlayer.h"

namespace {

// The picture's rows ask for no topic of their own: its dialog here opens
// the decorations' topic, of which the picture is one.
constexpr int kDecorationsHelp30 = 18000;

// An element dialog after which the element does something more, whatever
// the dialog's result.
template <class Element, class Dialog, void (*After)(Element &)>
int EditThenSettle(TFP_Element &e)
{
    const int result = EditElementWith<Element, Dialog>(e);
    if (auto *element = dynamic_cast<Element *>(&e))
        After(*element);
    return result;
}

template <class Element>
void Repaint(Element &element)
{
    element.update();
}

void SettleKnob(TPoti &knob)
{
    knob.SettleAfterDialog();
}

} // namespace

void InstallElementDialogs30()
{
    ElementDialogs().Register(QStringLiteral("TMeter"), EditElementWith<TMeter, TMeterDlg>);
    ElementDialogs().Register(QStringLiteral("TPLED"), EditElementWith<TPLED, TLEDDialog>);
    ElementDialogs().Register(QStringLiteral("TDuoLED"), EditElementWith<TPLED, TLEDDialog>);
    ElementDialogs().Register(QStringLiteral("TPLampe"), EditElementWith<TPLampe, TLampeDlg>);
    ElementDialogs().Register(QStringLiteral("TLEDBAR"), EditElementWith<TLEDBAR, TLedbarDialog>);
    // The light bar is repainted after its dialog, also after Cancel.
    ElementDialogs().Register(QStringLiteral("TLeuchtbalken"),
                              EditThenSettle<TLeuchtbalken, TLeuchtbalkenDialog, Repaint<TLeuchtbalken>>);
    ElementDialogs().Register(QStringLiteral("TNumDisplay"), EditElementWith<TNumDisplay, TNDDialog>);
    ElementDialogs().Register(QStringLiteral("TASCII_Display"), EditElementWith<TMemoElement, TNDMemoDlg>);
    ElementDialogs().Register(QStringLiteral("TTastatur"), EditElementWith<TMemoElement, TNDMemoDlg>);
    ElementDialogs().Register(QStringLiteral("T7Segment"), EditElementWith<T7Segment, TSeg7Dlg>);
    ElementDialogs().Register(QStringLiteral("TCounter"), EditElementWith<TCounter, TCountDlg>);
    ElementDialogs().Register(QStringLiteral("THexInput"), EditElementWith<TFP_Element, THexInputDlg>);
    ElementDialogs().Register(QStringLiteral("THexDisplay"), EditElementWith<TFP_Element, THexInputDlg>);
    ElementDialogs().Register(QStringLiteral("TNumEingabe"), EditElementWith<TNumEingabe, TNumEingabe_Dlg>);
    ElementDialogs().Register(QStringLiteral("TAuswahlliste"), EditElementWith<TAuswahlliste, TAuswahlListDlg>);
    ElementDialogs().Register(QStringLiteral("TFPGraf"), EditElementWith<TFPGraf, TYRangeDlg>);
    ElementDialogs().Register(QStringLiteral("TFPXY"), EditElementWith<TFPXY, TXYDlg>);
    ElementDialogs().Register(QStringLiteral("TTabelle"), EditElementWith<TTabelle, TTabDlg>);
    ElementDialogs().Register(QStringLiteral("TStiftplotter"), EditElementWith<TStiftplotter, TStiftplotterDlg>);
    ElementDialogs().Register(QStringLiteral("TFP_Scope"), EditElementWith<TFP_Scope, TOSC_Dlg>);
    // In edit mode the knob is back at its start value after its dialog,
    // also after Cancel.
    ElementDialogs().Register(QStringLiteral("TPoti"), EditThenSettle<TPoti, TPotiDlg, SettleKnob>);
    ElementDialogs().Register(QStringLiteral("TSlider"), EditElementWith<TSlider, TSliderDlg>);
    ElementDialogs().Register(QStringLiteral("TSchalter"), TSchalterDlg30::Edit);
    ElementDialogs().Register(QStringLiteral("TStopUhr"), EditElementWith<TStopUhr, TUhr_Dlg>);
    ElementDialogs().Register(QStringLiteral("TSchaltUhr"), EditElementWith<TSchaltUhr, TSltUhr_Dlg>);
    // The daily timer is repainted after its dialog, also after Cancel.
    ElementDialogs().Register(QStringLiteral("TTagesSchaltuhr"),
                              EditThenSettle<TTagesSchaltuhr, TTagesUhr_Dlg, Repaint<TTagesSchaltuhr>>);
    // The week timer and the slide projector bring the same dialog of their
    // own in both programs.
    for (const char *own : {"TWochenSchaltuhr", "TProjektor"})
        ElementDialogs().Register(QString::fromLatin1(own), [](TFP_Element &e) { return e.EditProperties(); });
    // The picture and the media player's element have no form of their
    // own: their dialog shows the rows their classes build, in this
    // program's frame. The logic analyser's element has no dialog in this
    // program: its channels are named in its window (TLabel_Dlg on a double
    // click on a name).
    ElementDialogs().Register(QStringLiteral("TLogo"), EditInRows30<TLogo, TFP_Element, kDecorationsHelp30>);
    ElementDialogs().Register(QStringLiteral("TMediPlayer"), EditInRows30<TMediPlayer, TFP_Element>);
    ElementDialogs().Register(QStringLiteral("TSkale"), EditElementWith<TSkale, TSkaleDlg>);
    ElementDialogs().Register(QStringLiteral("TBeschriftung"), EditElementWith<TBeschriftung, TLabelDialog>);
    ElementDialogs().Register(QStringLiteral("TRahmen"), EditElementWith<TRahmen, TRahmenDlg>);
    ElementDialogs().Register(QStringLiteral("TFlaeche"), EditElementWith<TFlaeche, TFlaecheDlg>);

    // The panel window's own dialogs.
    TFrontplatte::InstallEditionDialogs({[](TFrontplatte &panel) { EditPanelProperties30(panel); },
                                         [](TFrontplatte &panel) { RenamePanelPage30(panel); },
                                         [](TFrontplatte &panel) { EditPanelTitle30(panel); }});
    // The scope window's trigger threshold.
    TOscillograph::InstallEditionThresholdDialog([](TOscillograph &window) { AskScopeThreshold30(window); });
    // The circuit's print preview.
    SheetPrinting::InstallEditionPrintDialog(PrintSheet30);
}

void UninstallElementDialogs30()
{
    TFrontplatte::InstallEditionDialogs({});
    TOscillograph::InstallEditionThresholdDialog({});
    SheetPrinting::InstallEditionPrintDialog({});
}
