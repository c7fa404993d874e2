/*
 * Builds the example projects in code and writes them into a folder. Each example is a table entry
 * of three functions: one naming its file in the current language, one giving its label lines, one
 * placing parts, wires, panel elements and label on an ExampleSheet. WriteAll clears the folder,
 * then for each example of the installed program starts a new project, builds, saves and checks
 * it, and reads and saves the file once more; the form's current project is the state every step
 * works on. Which examples and which loop circuit appear depends on which classes the class
 * registry holds.
 */
#include "ExampleProjects.h"
#include "ExampleSheet.h"
#include "app/Main.h"
#include "components/logic/BT_Taktgeber.h"
#include "components/panel_io/inputs/BT_Inputs.h"
#include "components/panel_io/recorders_data/BT_MesswertRecorder.h"
#include "components/panel_io/strings/BT_Strings.h"
#include "core/model/Bt_pin.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Makro.h"
#include "core/program/Release.h"
#include "core/project/ProjectFiles.h"
#include "core/sheet/Platine.h"
#include "core/text/Sprachen.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/displays/FP_NumDisplay.h"
#include "recorders/TimeBases.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include <QDir>
#include <algorithm>

namespace {

// Converts the three UTF-8 literals and lets Sprachen::Pick choose by the current language; names
// and texts are chosen when these functions are called, so the language must be set before.
QString Pick(const char *de, const char *en, const char *fr)
{
    return Sprachen::Pick(QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(fr));
}

// The label's lines, each in German, English and French.
struct LabelLine {
    // All three are UTF-8 literals; an empty one gives an empty line in that language, as the
    // gates label's fifth line does in English.
    const char *de, *en, *fr;
};
// One string per line, in the given order, each in the current language.
QStringList Lines(std::initializer_list<LabelLine> lines)
{
    QStringList result;
    for (const LabelLine &line : lines)
        result << Pick(line.de, line.en, line.fr);
    return result;
}

// The label's place: below the circuit.
constexpr int kLabelX = 400;

// A clock of `tenths` x 100 ms a period.
TIOBauteil &PlaceClock(ExampleSheet &sheet, int x, int y, int tenths)
{
    // Interval is the period in tenths: 5 gives 0.5 s, as the gates label says, and 2 in the macro
    // example gives 0.2 s.
    TIOBauteil &clock = sheet.Place(QStringLiteral("TBTTaktgeber"), x, y);
    static_cast<TBTTaktgeber &>(clock).Interval = tenths;
    return clock;
}

TIOBauteil &PlaceValue(ExampleSheet &sheet, int x, int y, double value)
{
    TIOBauteil &fixed = sheet.Place(QStringLiteral("TBTFest"), x, y);
    // The loop examples give it the set point 5, KP 2, KI 1 and the plant's gain and rate of 1.
    static_cast<TBTFest &>(fixed).Value = value;
    return fixed;
}

// The LEDs' elements side by side along the top of the panel, each with
// its name below it as the sheet's text calls it ("LED 1", "LED 2", ...).
void LedsInARow(ExampleSheet &sheet, std::initializer_list<TIOBauteil *> leds)
{
    // Elements start at x 40 and step 60 to the right; each name is a box 60 wide centred on the
    // element's middle, 22 below the row's top. An element 20 wide at x 40 has its centre at 50
    // and its name box from 20 to 80.
    constexpr int kTop = 40, kStep = 60;
    int left = 40;
    int number = 1;
    for (TIOBauteil *led : leds) {
        sheet.Element(*led, left, kTop);
        const int centre = left + led->FrontElement->width() / 2;
        sheet.PanelLabel(QStringLiteral("LED %1").arg(number++), QRect(centre - kStep / 2, kTop + 22, kStep, 20));
        left += kStep;
    }
}

// --- 1: gates and a clock ---------------------------------------------------------------

QString GatesName() { return Pick("1 Gatter und Takt.prj", "1 Gates and clock.prj", "1 Portes et horloge.prj"); }
QStringList GatesLabel()
{
    return Lines({{"Gatter und Takt", "Gates and a clock", "Portes et horloge"},
                  {"Der Takt (0,5 s) lässt LED 1 blinken, der", "The clock (0.5 s) blinks LED 1; the inverter",
                   "L'horloge (0,5 s) fait clignoter la LED 1,"},
                  {"Inverter LED 2 im Gegentakt. Das UND-Gatter", "blinks LED 2 in turn. The AND gate passes the",
                   "l'inverseur la LED 2 en alternance. La porte ET"},
                  {"gibt den Takt an LED 3, solange der Schalter", "clock to LED 3 while the switch is on.",
                   "transmet l'horloge à la LED 3 tant que"},
                  {"ein ist.", "", "l'interrupteur est fermé."},
                  {"Start (F9), dann den Schalter anklicken.", "Start (F9), then click the switch.",
                   "Démarrez (F9), puis cliquez l'interrupteur."}});
}
void BuildGates(ExampleSheet &s, TForm1 &, const QString &)
{
    // Inputs at x 400, logic at 1000 and LEDs at 1600, the columns most examples use.
    TIOBauteil &clock = PlaceClock(s, 400, 400, 5);
    TIOBauteil &onOff = s.Place(QStringLiteral("TBTSchalter"), 400, 800);
    TIOBauteil &inverter = s.Place(QStringLiteral("TBTInverter"), 1000, 600);
    TIOBauteil &gate = s.Place(QStringLiteral("TBTAnd"), 1000, 900);
    TIOBauteil &led1 = s.Place(QStringLiteral("TBTLed"), 1600, 400);
    TIOBauteil &led2 = s.Place(QStringLiteral("TBTLed"), 1600, 600);
    TIOBauteil &led3 = s.Place(QStringLiteral("TBTLed"), 1600, 900);
    s.Wire(clock, QStringLiteral("0"), led1, QStringLiteral("0"), 0);
    s.Wire(clock, QStringLiteral("0"), inverter, QStringLiteral("0"), 700);
    s.Wire(clock, QStringLiteral("0"), gate, QStringLiteral("0"), 760);
    s.Wire(onOff, QStringLiteral("0"), gate, QStringLiteral("1"), 640);
    s.Wire(inverter, QStringLiteral("0"), led2, QStringLiteral("0"), 0);
    s.Wire(gate, QStringLiteral("0"), led3, QStringLiteral("0"), 1350);
    LedsInARow(s, {&led1, &led2, &led3});
    // The switch sits below the LED row and its names, which end at y 82.
    s.Element(onOff, 150, 110);
    s.Label(kLabelX, 1200, GatesLabel());
}

// --- 2: a counter ----------------------------------------------------------------------------

QString CounterName() { return Pick("2 Zaehler.prj", "2 Counter.prj", "2 Compteur.prj"); }
QStringList CounterLabel()
{
    return Lines({{"Zähler mit 7-Segment-Anzeige", "A counter with a seven-segment display",
                   "Compteur avec afficheur 7 segments"},
                  {"Jeder Druck auf den Taster zählt den Dekadenzähler",
                   "Each press of the push button counts the decade",
                   "Chaque appui sur le bouton-poussoir fait avancer"},
                  {"um eins weiter; der Dekoder zeigt den Stand", "counter up by one; the decoder shows the count",
                   "le compteur décimal ; le décodeur affiche"},
                  {"auf der 7-Segment-Anzeige der Frontplatte.", "on the front panel's seven-segment display.",
                   "la valeur sur l'afficheur du panneau."}});
}
void BuildCounter(ExampleSheet &s, TForm1 &, const QString &)
{
    TIOBauteil &button = s.Place(QStringLiteral("TBTTaster"), 400, 400);
    TIOBauteil &counter = s.Place(QStringLiteral("TBTCNT4D"), 1000, 400);
    TIOBauteil &decoder = s.Place(QStringLiteral("TBTSeg7Decoder"), 1600, 380);
    TIOBauteil &display = s.Place(QStringLiteral("TBT7Segment"), 2400, 400);
    // Pins are addressed by the name strings their components give them, here the counter's clock
    // "|CK".
    s.Wire(button, QStringLiteral("0"), counter, QStringLiteral("|CK"), 0);
    // Outputs Q0 to Q3 go bit by bit to the decoder's inputs S0 to S3.
    for (int bit = 0; bit < 4; ++bit)
        s.Wire(counter, QStringLiteral("Q%1").arg(bit), decoder, QStringLiteral("S%1").arg(bit), 0);
    // The segment lines a to g join pins of the same name on the display.
    for (const char *segment : {"a", "b", "c", "d", "e", "f", "g"})
        s.Wire(decoder, QString::fromLatin1(segment), display, QString::fromLatin1(segment), 2000);
    s.Element(button, 40, 60);
    s.Element(display, 160, 30);
    s.Label(kLabelX, 900, CounterLabel());
}

// --- 3: a control loop -------------------------------------------------------------------------

QString LoopName() { return Pick("3 Regelkreis.prj", "3 Control loop.prj", "3 Boucle de regulation.prj"); }
QStringList LoopLabel()
{
    return Lines({{"Regelkreis mit PI-Regler und PT1-Glied", "A control loop: PI controller and PT1 element",
                   "Boucle : régulateur PI et élément PT1"},
                  {"Sollwert 5, KP 2, KI 1; die Strecke ist ein PT1", "Set point 5, KP 2, KI 1; the plant is a PT1",
                   "Consigne 5, KP 2, KI 1 ; le système est un PT1"},
                  {"(1/T1 = 1/s). Der Y(t)-Schreiber zeichnet den", "(1/T1 = 1/s). The y(t) recorder draws the",
                   "(1/T1 = 1/s). L'enregistreur y(t) trace la"},
                  {"Istwert auf; er startet mit dem Power-On-Reset.", "actual value; the power-on reset starts it.",
                   "mesure ; le reset de démarrage le lance."}});
}
// The label for a registry without TBTPT1, matching BuildLoopOfBasicClasses.
QStringList LoopLabel30()
{
    return Lines({{"Regelkreis mit P-Regler und PT1-Strecke", "A control loop: P controller and PT1 plant",
                   "Boucle : régulateur P et système PT1"},
                  {"Regler: Subtrahierer (Soll - Ist) und Verstärker", "Controller: subtractor (set - actual) and",
                   "Régulateur : soustracteur (consigne - mesure)"},
                  {"mit KP 2. Strecke: Integrierer, der seinen", "amplifier, KP 2. Plant: an integrator fed",
                   "et amplificateur, KP 2. Système : un intégrateur"},
                  {"Ausgang abzieht (PT1, T1 = 1 s). Der Istwert", "back by its output (PT1, T1 = 1 s). The actual",
                   "qui retranche sa sortie (PT1, T1 = 1 s). La mesure"},
                  {"bleibt unter 5: die Regelabweichung des P-Reglers.",
                   "value stays below 5: the P controller's offset.",
                   "reste sous 5 : l'écart du régulateur P."}});
}
// The recorder shows the whole rise of the actual value from 0: a page
// (one sample a pixel) of about 9 s at 20 ms a sample, so that the rise
// stays in sight for that long after the start, and the range 0 to 6.
// Release 4.0's PI loop settles to 5 in about 8 s (three quarters in the
// first second); release 3.0's P loop to 10/3 in about 1 s.
constexpr int kLoopTimebase = 4; // 20 ms
// Above the set point 5, so the curve near it stays inside the picture.
constexpr double kLoopRecorderHigh = 6;
// 480 pixels wide: at one sample a pixel and 20 ms a sample, 480 x 20 ms = 9.6 s of rise on one
// page.
constexpr QSize kLoopRecorderSize(480, 240);
// Resizes the recorder's panel element and writes the same size, the timebase, its sample period
// and the range 0 to 6 into the view's record, then applies it, so element and record agree.
void ShowTheRise(TIOBauteil &recorder)
{
    auto *element = dynamic_cast<TFPGraf *>(recorder.FrontElement);
    // qFatal ends the tool, so no loop example is written without its y(t) picture.
    if (!element)
        qFatal("zen_make_examples: the recorder has no y(t) element");
    element->resize(kLoopRecorderSize);
    TFPGrafView &view = element->Panel();
    // Starting from the view's own record keeps every field not set below as it was.
    YtRecorderRecord r = view.ToRecord();
    r.width = uint16_t(kLoopRecorderSize.width());
    r.height = uint16_t(kLoopRecorderSize.height());
    r.timebaseIndex = kLoopTimebase;
    r.samplePeriod = TimeBases::Period(kLoopTimebase);
    r.low = 0;
    r.high = kLoopRecorderHigh;
    r.unit.clear();
    view.ApplyRecord(r);
}

// Tests the same class as BuildLoop, so the label always matches the circuit it was built with.
QStringList LoopLabelOfProgram()
{
    return ClassRegistry::Instance().Contains(QStringLiteral("TBTPT1")) ? LoopLabel() : LoopLabel30();
}
// Set point 5, KP 2 and KI 1 feed the PI controller's X+, KP and KI; its Y drives the PT1's X,
// with P and 1/T1 both 1, and the PT1's Y returns to X- and goes to the recorder.
void BuildLoopWithControlClasses(ExampleSheet &s)
{
    TIOBauteil &setPoint = PlaceValue(s, 400, 400, 5);
    TIOBauteil &kp = PlaceValue(s, 400, 600, 2);
    TIOBauteil &ki = PlaceValue(s, 400, 800, 1);
    TIOBauteil &controller = s.Place(QStringLiteral("TBT_PI_Regler"), 1000, 400);
    TIOBauteil &plant = s.Place(QStringLiteral("TBTPT1"), 1600, 480);
    TIOBauteil &gain = PlaceValue(s, 1000, 800, 1);
    TIOBauteil &rate = PlaceValue(s, 1000, 1000, 1);
    TIOBauteil &start = s.Place(QStringLiteral("TBTPowerOnReset"), 1600, 800);
    TIOBauteil &recorder = s.Place(QStringLiteral("TBTGraf"), 2400, 700);
    s.Wire(setPoint, QStringLiteral("0"), controller, QStringLiteral("X+"), 0);
    s.Wire(kp, QStringLiteral("0"), controller, QStringLiteral("KP"), 800);
    s.Wire(ki, QStringLiteral("0"), controller, QStringLiteral("KI"), 860);
    s.Wire(controller, QStringLiteral("Y"), plant, QStringLiteral("X"), 0);
    s.Wire(gain, QStringLiteral("0"), plant, QStringLiteral("P"), 1400);
    s.Wire(rate, QStringLiteral("0"), plant, QStringLiteral("1/T1"), 1460);
    // The actual value back over the top to the controller's X-.
    s.WireAround(plant, QStringLiteral("Y"), controller, QStringLiteral("X-"), 1900, 300, 900);
    // Recorder input 0 takes the reset's start signal, input 3 the curve.
    s.Wire(start, QStringLiteral("0"), recorder, QStringLiteral("0"), 2100);
    s.Wire(plant, QStringLiteral("Y"), recorder, QStringLiteral("3"), 2000);
    // The reset holds controller and plant at 0 until the recorder runs:
    // it draws the whole step response.
    s.WireAround(start, QStringLiteral("0"), plant, QStringLiteral("/RST"), 1750, 1150, 1550);
    s.WireAround(start, QStringLiteral("0"), controller, QStringLiteral("/RST"), 1750, 1180, 950);
    s.Element(recorder, 20, 20);
    ShowTheRise(recorder);
}
// For a registry without TBTPT1: error = set point - actual, amplified by KP 2, minus the
// integrator's own output before integrating. At rest the integrator's input is 0, so 2 x (5 - y)
// = y and y = 10/3, below the set point.
void BuildLoopOfBasicClasses(ExampleSheet &s)
{
    TIOBauteil &setPoint = PlaceValue(s, 400, 400, 5);
    TIOBauteil &error = s.Place(QStringLiteral("TBTSub"), 1000, 400);
    TIOBauteil &kp = PlaceValue(s, 400, 700, 2);
    TIOBauteil &amplifier = s.Place(QStringLiteral("TBTVerstaerker"), 1600, 420);
    // A second TBTSub around the integrator: E0 from the amplifier minus E1 from the integrator's
    // output.
    TIOBauteil &feedback = s.Place(QStringLiteral("TBTSub"), 2200, 460);
    TIOBauteil &integrator = s.Place(QStringLiteral("TBTIntegrierer"), 2800, 480);
    TIOBauteil &start = s.Place(QStringLiteral("TBTPowerOnReset"), 2200, 800);
    TIOBauteil &recorder = s.Place(QStringLiteral("TBTGraf"), 3600, 700);
    s.Wire(setPoint, QStringLiteral("0"), error, QStringLiteral("E0"), 0);
    s.Wire(error, QStringLiteral("A"), amplifier, QStringLiteral("In"), 0);
    s.Wire(kp, QStringLiteral("0"), amplifier, QStringLiteral("A"), 1400);
    s.Wire(amplifier, QStringLiteral("Out"), feedback, QStringLiteral("E0"), 0);
    s.Wire(feedback, QStringLiteral("A"), integrator, QStringLiteral("E"), 0);
    // The integrator's output back below the circuit: to its own
    // subtractor and to the controller's.
    s.WireAround(integrator, QStringLiteral("A"), feedback, QStringLiteral("E1"), 3050, 1000, 2100);
    s.WireAround(integrator, QStringLiteral("A"), error, QStringLiteral("E1"), 3100, 1100, 900);
    s.Wire(start, QStringLiteral("0"), recorder, QStringLiteral("0"), 3300);
    s.Wire(integrator, QStringLiteral("A"), recorder, QStringLiteral("3"), 3200);
    // The reset holds the plant at 0 until the recorder runs.
    s.Wire(start, QStringLiteral("0"), integrator, QStringLiteral("/RST"), 2700);
    s.Element(recorder, 20, 20);
    ShowTheRise(recorder);
}
void BuildLoop(ExampleSheet &s, TForm1 &, const QString &)
{
    if (ClassRegistry::Instance().Contains(QStringLiteral("TBTPT1")))
        BuildLoopWithControlClasses(s);
    else
        BuildLoopOfBasicClasses(s);
    s.Label(kLabelX, 1300, LoopLabelOfProgram());
}

// --- 4: a macro used twice ---------------------------------------------------------------------

QString MacroName() { return Pick("4 Makro.prj", "4 Macro.prj", "4 Macro.prj"); }
QStringList MacroLabel()
{
    return Lines({{"Ein Makro, zweimal verwendet", "A macro used twice", "Une macro utilisée deux fois"},
                  {"Das Makro \"Teiler\" (Datei Teiler.mak) halbiert",
                   "The macro \"Divider\" (file Divider.mak) halves",
                   "La macro \"Diviseur\" (Diviseur.mak) divise"},
                  {"die Frequenz mit einem Zähler. Zwei Teiler", "the frequency with a counter. Two of them in a",
                   "la fréquence par deux. Deux diviseurs en série"},
                  {"in Reihe: LED 1 bis 3 blinken mit f, f/2 und f/4.", "row: LEDs 1 to 3 blink at f, f/2 and f/4.",
                   "font clignoter les LED 1 à 3 à f, f/2, f/4."},
                  {"Doppelklick auf ein Makro zeigt sein Innenleben.", "Double-click a macro to see its inside.",
                   "Double-cliquez une macro pour voir son contenu."}});
}
// Builds the macro's inside on its own sheet and saves it as a project file under the macro's
// name, then starts a new project before the example that uses it is placed. The save comes before
// the check, and a failure of either ends the tool with qFatal.
void WriteDividerMacro(ExampleSheet &s, TForm1 &form, const QString &file)
{
    TIOBauteil &in = s.Place(QStringLiteral("TBTPin"), 400, 400);
    in.SetMirrored(true);
    TIOBauteil &counter = s.Place(QStringLiteral("TBTCNT4"), 1000, 400);
    TIOBauteil &out = s.Place(QStringLiteral("TBTPin"), 1600, 400);
    // Input and output as each language shortens them.
    static_cast<TBTPin &>(in).SetPinLabel(Pick("E", "In", "E"));
    static_cast<TBTPin &>(out).SetPinLabel(Pick("A", "Out", "S"));
    s.JoinInputs(in, QStringLiteral("0"), counter, QStringLiteral("|CK"));
    // The counter's lowest bit changes once per clock, so Q0 runs at half the input's frequency.
    s.Wire(counter, QStringLiteral("Q0"), out, QStringLiteral("0"), 0);
    s.Label(kLabelX, 800, {Pick("Teilt die Frequenz an E durch zwei.", "Halves the frequency at In.",
                                "Divise par deux la fréquence sur E.")});
    // Deselected before saving, as WriteAll does before each save.
    form.CurrentSheet->DeselectAll();
    if (!form.Files().SaveProject(file))
        qFatal("zen_make_examples: %s", qPrintable(form.Files().LastError()));
    QString error;
    if (!s.Check(&error))
        qFatal("zen_make_examples: the macro: %s", qPrintable(error));
    // Clears the form of the macro's parts before the example that uses the macro is placed.
    form.NewProject();
}
// The divider macro is written first because PlaceMacro takes it from macroFile, which must exist
// by then.
void BuildMacro(ExampleSheet &s, TForm1 &form, const QString &folder)
{
    // The macro file lies beside the example project in the same folder, under the language's name
    // the label gives it.
    const QString macroFile = QDir(folder).filePath(ExampleProjects::MacroFileName());
    {
        ExampleSheet inside(form);
        WriteDividerMacro(inside, form, macroFile);
    }
    // 2 tenths, a 0.2 s period: LED 1 runs at f, LED 2 at f/2 after one divider, LED 3 at f/4
    // after two.
    TIOBauteil &clock = PlaceClock(s, 400, 400, 2);
    TIOBauteil &first = s.PlaceMacro(macroFile, 1000, 400);
    TIOBauteil &second = s.PlaceMacro(macroFile, 1600, 400);
    TIOBauteil &led1 = s.Place(QStringLiteral("TBTLed"), 1000, 800);
    TIOBauteil &led2 = s.Place(QStringLiteral("TBTLed"), 1600, 800);
    TIOBauteil &led3 = s.Place(QStringLiteral("TBTLed"), 2200, 800);
    s.Wire(clock, QStringLiteral("0"), first, QStringLiteral("0"), 0);
    s.Wire(first, QStringLiteral("0"), second, QStringLiteral("0"), 0);
    s.Wire(clock, QStringLiteral("0"), led1, QStringLiteral("0"), 700);
    // The macros' output pin positions, found only after placing, give the LED branches their last
    // argument, 100 beyond each output's X.
    const int firstOut = ExampleSheet::FindPin(first, QStringLiteral("0"), true)->X;
    const int secondOut = ExampleSheet::FindPin(second, QStringLiteral("0"), true)->X;
    s.Wire(first, QStringLiteral("0"), led2, QStringLiteral("0"), firstOut + 100);
    s.Wire(second, QStringLiteral("0"), led3, QStringLiteral("0"), secondOut + 100);
    LedsInARow(s, {&led1, &led2, &led3});
    s.Label(kLabelX, 1100, MacroLabel());
}

// --- 5: a front panel ------------------------------------------------------------------------

QString PanelName() { return Pick("5 Frontplatte.prj", "5 Front panel.prj", "5 Panneau.prj"); }
QStringList PanelLabel()
{
    return Lines({{"Frontplatte: Schieber, Zeigerinstrument, Schalter", "A front panel: slider, meter and switch",
                   "Panneau : curseur, galvanomètre, interrupteur"},
                  {"Der Schalter wählt zwischen 0 (aus) und dem Wert", "The switch chooses between 0 (off) and the",
                   "L'interrupteur choisit entre 0 (ouvert) et la"},
                  {"des Schiebers (ein); das Instrument zeigt ihn an.", "slider's value (on); the meter shows it.",
                   "valeur du curseur (fermé), que montre l'aiguille."},
                  {"Die Elemente lassen sich auf der Frontplatte", "Move and size the elements on the front panel",
                   "Déplacez les éléments sur le panneau en mode"},
                  {"im Editiermodus verschieben.", "in edit mode.", "édition."}});
}
void BuildPanel(ExampleSheet &s, TForm1 &, const QString &)
{
    TIOBauteil &slider = s.Place(QStringLiteral("TBTSlider"), 400, 400);
    TIOBauteil &choice = s.Place(QStringLiteral("TBTAnalogSchalter"), 1000, 400);
    TIOBauteil &meter = s.Place(QStringLiteral("TBTZeiger"), 1600, 420);
    s.Wire(slider, QStringLiteral("0"), choice, QStringLiteral("E1"), 800);
    s.Wire(choice, QStringLiteral("0"), meter, QStringLiteral("0"), 0);
    // Panel positions x 30, 110 and 220 keep slider, switch and meter side by side from the left.
    s.Element(slider, 30, 30);
    s.Element(choice, 110, 60);
    s.Element(meter, 220, 30);
    s.Label(kLabelX, 800, PanelLabel());
}

// --- 6: a data recorder --------------------------------------------------------------------

QString RecorderName() { return Pick("6 Messwert-Rekorder.prj", "6 Data recorder.prj", "6 Enregistreur.prj"); }
// The recorder's file name prefix; it writes the file under that name with
// ".TXT" after it.
QString RecorderPrefix() { return Pick("Messwerte", "Readings", "Mesures"); }
// The folder line follows Release::Behaviour: with data files in the program folder the label
// names that folder, otherwise its "Data" folder; the file name is the prefix plus ".TXT".
QStringList RecorderLabel()
{
    const bool own = !Release::Behaviour().dataFilesInProgramFolder;
    const QString file = RecorderPrefix() + QStringLiteral(".TXT");
    return {Pick("Messwert-Rekorder", "A data recorder", "Enregistreur de données"),
            Pick("Jede Sekunde schreibt er den Wert des Schiebers", "Every second it writes the slider's value",
                 "Chaque seconde il écrit la valeur du curseur"),
            Pick("mit Uhrzeit als Zeile in \"%1\" im", "with the time as a line into \"%1\"",
                 "avec l'heure dans \"%1\" du dossier")
                .arg(file),
            own ? Pick("Ordner \"Data\" des Programms.", "in the program's \"Data\" folder.", "\"Data\" du programme.")
                : Pick("Ordner des Programms.", "in the program's folder.", "du programme.")};
}
void BuildRecorder(ExampleSheet &s, TForm1 &, const QString &)
{
    TIOBauteil &slider = s.Place(QStringLiteral("TBTSlider"), 400, 400);
    // 10 tenths: one period a second, the label's "every second", clocking the recorder's |Add
    // input.
    TIOBauteil &clock = PlaceClock(s, 400, 700, 10);
    TIOBauteil &recorder = s.Place(QStringLiteral("TBTMesswertRecorder"), 1000, 400);
    TIOBauteil &display = s.Place(QStringLiteral("TBTNumDisplay"), 1000, 800);
    // The same prefix RecorderLabel shows, so the label names the file the recorder writes.
    static_cast<TBTMesswertRecorder &>(recorder).Prefix = RecorderPrefix();
    s.Wire(slider, QStringLiteral("0"), recorder, QStringLiteral("E1"), 0);
    s.Wire(clock, QStringLiteral("0"), recorder, QStringLiteral("|Add"), 800);
    // The display shows the slider's value alongside what is recorded.
    s.Wire(slider, QStringLiteral("0"), display, QStringLiteral("0"), 700);
    s.Element(slider, 30, 30);
    s.Element(display, 110, 40);
    s.Label(kLabelX, 1100, RecorderLabel());
}

// --- 7: text components --------------------------------------------------------------------

QString TextsName() { return Pick("7 Texte.prj", "7 Texts.prj", "7 Textes.prj"); }
QStringList TextsLabel()
{
    return Lines({{"Textbauteile", "Text components", "Composants de texte"},
                  {"Der Text aus dem Eingabefeld erscheint in", "The text typed into the input field shows in",
                   "Le texte saisi apparaît en majuscules, avec sa"},
                  {"Großbuchstaben, mit seiner Länge und hinter", "capitals, with its length, and after a fixed",
                   "longueur, et après un texte fixe."},
                  {"einem festen Text.", "text.", ""}});
}
// The text input feeds three chains: to capitals, to its length, and joined after a fixed greeting
// picked in the current language.
void BuildTexts(ExampleSheet &s, TForm1 &, const QString &)
{
    TIOBauteil &input = s.Place(QStringLiteral("TBTStrEdit"), 400, 400);
    TIOBauteil &upper = s.Place(QStringLiteral("TBTStrUpper"), 1000, 400);
    TIOBauteil &shownUpper = s.Place(QStringLiteral("TBTStrDisplay"), 1600, 420);
    TIOBauteil &length = s.Place(QStringLiteral("TBTStrLength"), 1000, 700);
    TIOBauteil &shownLength = s.Place(QStringLiteral("TBTNumDisplay"), 1600, 700);
    TIOBauteil &fixed = s.Place(QStringLiteral("TBT_Str_Fest"), 400, 1000);
    static_cast<TBT_Str_Fest &>(fixed).Text = Pick("Hallo, ", "Hello, ", "Bonjour, ");
    TIOBauteil &joined = s.Place(QStringLiteral("TBTStrPlus"), 1000, 1000);
    TIOBauteil &shownJoined = s.Place(QStringLiteral("TBTStrDisplay"), 1600, 1020);
    s.Wire(input, QStringLiteral("0"), upper, QStringLiteral("0"), 0);
    s.Wire(upper, QStringLiteral("0"), shownUpper, QStringLiteral("0"), 0);
    s.Wire(input, QStringLiteral("0"), length, QStringLiteral("0"), 700);
    s.Wire(length, QStringLiteral("0"), shownLength, QStringLiteral("0"), 0);
    s.Wire(fixed, QStringLiteral("0"), joined, QStringLiteral("0"), 0);
    // The input goes to the joiner's second input, so the fixed text comes first: "Hello, " then
    // what was typed.
    s.Wire(input, QStringLiteral("0"), joined, QStringLiteral("1"), 760);
    s.Wire(joined, QStringLiteral("0"), shownJoined, QStringLiteral("0"), 0);
    // The length is a count of characters: a whole number without a unit.
    if (auto *count = dynamic_cast<TNumDisplay *>(shownLength.FrontElement)) {
        count->Format.Digits = 3;
        count->Format.Decimals = 0;
        count->SetNDFormat(formats::fkFixed | formats::fkNoLeadingZeros);
        count->SetNDEinheit(QString());
    }
    s.Element(input, 30, 30);
    s.Element(shownUpper, 30, 80);
    s.Element(shownLength, 30, 130);
    s.Element(shownJoined, 30, 180);
    s.Label(kLabelX, 1300, TextsLabel());
}

} // namespace

namespace ExampleProjects {

const std::vector<ExampleProject> &All()
{
    // Built once, in the order the file names number them 1 to 7; the entries hold functions, so
    // the language is chosen at each call, not here. Only the texts example is marked
    // release40Only.
    static const std::vector<ExampleProject> all{
        {&GatesName, &GatesLabel, &BuildGates},
        {&CounterName, &CounterLabel, &BuildCounter},
        {&LoopName, &LoopLabelOfProgram, &BuildLoop},
        {&MacroName, &MacroLabel, &BuildMacro},
        {&PanelName, &PanelLabel, &BuildPanel},
        {&RecorderName, &RecorderLabel, &BuildRecorder},
        {&TextsName, &TextsLabel, &BuildTexts, true},
    };
    return all;
}

// TBTStrEdit in the registry marks the 4.0 program; without it the release40Only entries are
// dropped, so such a registry gets examples 1 to 6.
std::vector<ExampleProject> OfInstalledProgram()
{
    const bool release40 = ClassRegistry::Instance().Contains(QStringLiteral("TBTStrEdit"));
    std::vector<ExampleProject> result;
    for (const ExampleProject &e : All())
        if (release40 || !e.release40Only)
            result.push_back(e);
    return result;
}

QString MacroFileName()
{
    // Both the file BuildMacro writes and the one its two macro parts load, so writer and readers
    // agree.
    return Pick("Teiler.mak", "Divider.mak", "Diviseur.mak");
}

// The panel window opens as large as its elements need, with its tool bar
// and status bar around them, so a new user sees the whole panel at once.
static void FitPanelWindow(TForm1 &form)
{
    TFrontplatte *panel = form.FrontPanel();
    if (!panel || !panel->MainDesign())
        return;
    // The union of every element's geometry; its right and bottom edges give the room the elements
    // need.
    QRect used;
    for (const TFP_Element *element : panel->MainDesign()->findChildren<TFP_Element *>())
        used |= element->geometry();
    // A panel without elements keeps its size.
    if (used.isEmpty())
        return;
    // The window is not shown here, so its parts have no laid-out sizes:
    // the tool bar row above the page and the status bar below it take
    // what they ask for.
    const int aroundY = panel->NewToolPanel->sizeHint().height() + panel->Statusbar->sizeHint().height();
    constexpr int margin = 16;
    const QRect now = panel->NormalBounds();
    // As wide as its bars need too, so that a run shows every button.
    const QSize size(std::max({now.width(), used.right() + margin, panel->BarsWidth()}),
                     std::max(now.height(), used.bottom() + margin + aroundY));
    // Only the size changes; the top-left corner stays.
    panel->SetNormalBounds(QRect(now.topLeft(), size));
}

bool WriteAll(TForm1 &form, const QString &folder, QString *error)
{
    // The folder holds what this build writes, and nothing of an earlier one.
    QDir(folder).removeRecursively();
    // mkpath also makes missing parent folders; failures are reported through error, which must
    // point to a string.
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make ") + folder;
        return false;
    }
    for (const ExampleProject &example : OfInstalledProgram()) {
        // Each example starts on a new project, so nothing of the previous one is saved with it.
        form.NewProject();
        ExampleSheet sheet(form);
        example.build(sheet, form, folder);
        form.CurrentSheet->DeselectAll();
        form.CurrentSheet->FitObjects(false);
        FitPanelWindow(form);
        // A failed save stops the loop and leaves the folder with the examples written so far.
        if (!form.Files().SaveProject(QDir(folder).filePath(example.fileName()))) {
            *error = form.Files().LastError();
            return false;
        }
        // Checked after the save: the check prepares a run, which is no
        // part of the file.
        QString problem;
        if (!sheet.Check(&problem)) {
            *error = example.fileName() + QStringLiteral(": ") + problem;
            return false;
        }
        // Read and written once more, the file holds exactly what the
        // program itself writes after reading it.
        const QString file = QDir(folder).filePath(example.fileName());
        form.NewProject();
        // Reopens and saves over the same file; a failure of either reports the files' LastError.
        if (!form.OpenProjectFile(file) || !form.Files().SaveProject(file)) {
            *error = form.Files().LastError();
            return false;
        }
    }
    // Leaves the form on an empty project after the last example.
    form.NewProject();
    return true;
}

} // namespace ExampleProjects
