/*
 * Drives the editor window to build an example sheet step by step, then checks the result. Place
 * and PlaceMacro put parts on the window's current sheet. The wiring methods look pins up by name
 * or number, draw each stretch with the sheet's AddWire, and record each intended output-to-input
 * link in m_connections. Label and Check add to one list of problems, m_problems. Check belongs
 * after all wiring: it prepares the sheet and then compares every input's Driver with the recorded
 * links.
 */
#include "ExampleSheet.h"
#include "app/Main.h"
#include "core/model/Iobt.h"
#include "core/model/Bt_pin.h"
#include "core/model/Makro.h"
#include "core/model/Segment.h"
#include "core/model/Textlabel.h"
#include "core/project/ProjectFiles.h"
#include "core/sheet/Platine.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/Frontpl.h"

namespace {

// The label font: Arial, a little larger than the pin names.
constexpr int16_t kLabelFontHeight = -36;
// The vertical step between the lines of one label: a three-line label at y 100 puts its lines at
// 100, 150 and 200.
constexpr int kLabelLineHeight = 50;

// Names a pin as designator, a dot and the pin name, for the problem messages.
QString Describe(const TIOBauteil &component, const QString &pin)
{
    return component.Designator() + QLatin1Char('.') + pin;
}

} // namespace

ExampleSheet::ExampleSheet(TForm1 &form) : m_form(form) {}

TIOBauteil &ExampleSheet::Place(const QString &className, int x, int y)
{
    TIOBauteil *placed = m_form.PlaceComponent(className, QPoint(x, y));
    // A null result means the class is not registered, so the tool stops rather than write a
    // partial example.
    if (!placed)
        qFatal("zen_make_examples: the class %s is not registered", qPrintable(className));
    m_form.CurrentSheet->DeselectAll();
    return *placed;
}

TMakro &ExampleSheet::PlaceMacro(const QString &macroFile, int x, int y)
{
    TPlatine &sheet = *m_form.CurrentSheet;
    // The project files keep their own current sheet, so it is pointed at the shown sheet before
    // the import.
    m_form.Files().CurrentSheet = &sheet;
    TMakro *macro = m_form.Files().ImportMacroFile(macroFile, false, sheet);
    if (!macro)
        qFatal("zen_make_examples: %s", qPrintable(m_form.Files().LastError()));
    m_form.HandleNewMacro(macro, nullptr, &sheet);
    // MoveBy takes an offset, so a macro at 40,0 that is asked for 100,60 moves by 60,60.
    macro->MoveBy(x - macro->X, y - macro->Y);
    sheet.DeselectAll();
    return *macro;
}

// Searches by Name first, so a pin literally named "1" wins over pin number 1. Only when no name
// matches is `name` read as an index. Text that is no number, or an index outside 0 to count-1,
// gives null.
TBauteilPin *ExampleSheet::FindPin(TIOBauteil &component, const QString &name, bool output)
{
    const int count = output ? component.OutputCount : component.InputCount;
    for (int k = 0; k < count; ++k) {
        TBauteilPin &pin = output ? component.Output(k) : component.Input(k);
        if (pin.Name == name)
            return &pin;
    }
    bool number = false;
    const int k = name.toInt(&number);
    if (number && k >= 0 && k < count)
        return output ? &component.Output(k) : &component.Input(k);
    return nullptr;
}

TBauteilPin &ExampleSheet::Pin(TIOBauteil &component, const QString &name, bool output)
{
    TBauteilPin *pin = FindPin(component, name, output);
    if (!pin)
        qFatal("zen_make_examples: %s has no %s %s", qPrintable(component.ClassName()),
               output ? "output" : "input", qPrintable(name));
    return *pin;
}

// Output at 200,100 and input at 400,180 with laneX 300 give the corners 300,100 and 300,180. A
// shared y gives one straight stretch.
void ExampleSheet::Wire(TIOBauteil &from, const QString &output, TIOBauteil &to, const QString &input, int laneX)
{
    const TBauteilPin &out = Pin(from, output, true);
    const TBauteilPin &in = Pin(to, input, false);
    if (out.Y == in.Y)
        WireVia(from, output, to, input, {});
    else
        WireVia(from, output, to, input, {QPoint(laneX, out.Y), QPoint(laneX, in.Y)});
}

void ExampleSheet::WireAround(TIOBauteil &from, const QString &output, TIOBauteil &to, const QString &input,
                              int outLaneX, int detourY, int inLaneX)
{
    const TBauteilPin &out = Pin(from, output, true);
    const TBauteilPin &in = Pin(to, input, false);
    WireVia(from, output, to, input,
            {QPoint(outLaneX, out.Y), QPoint(outLaneX, detourY), QPoint(inLaneX, detourY), QPoint(inLaneX, in.Y)});
}

// Every wire drawn through Wire, WireAround and WireVia ends here, so each one is recorded for
// Check.
void ExampleSheet::WireVia(TIOBauteil &from, const QString &output, TIOBauteil &to, const QString &input,
                           const std::vector<QPoint> &corners)
{
    TBauteilPin &out = Pin(from, output, true);
    TBauteilPin &in = Pin(to, input, false);
    TPlatine &sheet = *m_form.CurrentSheet;
    QPoint at(out.X, out.Y);
    // Each stretch as the editor draws it: split where it meets a wire,
    // with a dot where three meet.
    for (const QPoint &corner : corners) {
        sheet.AddWire(at, corner);
        at = corner;
    }
    sheet.AddWire(at, QPoint(in.X, in.Y));
    // Links that leave or enter a macro, or end on a TBTPin, are marked so Check does not expect
    // the input's Driver to be this output.
    const bool throughMacro = dynamic_cast<TMakro *>(&from) || dynamic_cast<TMakro *>(&to) ||
                              dynamic_cast<TBTPin *>(&to);
    m_connections.push_back(
        {&out, &in, Describe(from, output) + QStringLiteral(" -> ") + Describe(to, input), throughMacro});
}

// Draws one straight stretch and records no connection. Pins differing in both x and y would make
// it slanted, which Check reports.
void ExampleSheet::JoinInputs(TIOBauteil &a, const QString &inputA, TIOBauteil &b, const QString &inputB)
{
    const TBauteilPin &from = Pin(a, inputA, false);
    const TBauteilPin &to = Pin(b, inputB, false);
    m_form.CurrentSheet->AddWire(QPoint(from.X, from.Y), QPoint(to.X, to.Y));
}

void ExampleSheet::Label(int x, int y, const QStringList &lines)
{
    TPlatine &sheet = *m_form.CurrentSheet;
    for (const QString &line : lines) {
        auto text = MakeBauteil<TText>();
        // An overlong line is still set, but it is noted, which makes Check return false.
        if (line.size() > TText::kMaxTextLength)
            m_problems << QStringLiteral("label line too long: ") + line;
        text->SetText(line);
        text->FontHeight = kLabelFontHeight;
        // Offsets from the new text's default position so its corner lands at x, y.
        text->MoveBy(x - text->X, y - text->Y);
        text->Measure();
        sheet.AppendObject(std::move(text));
        y += kLabelLineHeight;
    }
}

void ExampleSheet::Element(TIOBauteil &component, int left, int top)
{
    if (!component.FrontElement)
        qFatal("zen_make_examples: %s has no front panel element", qPrintable(component.ClassName()));
    component.FrontElement->move(left, top);
}

// Only TSegment objects are tested; a stretch with equal x ends or equal y ends passes.
QStringList ExampleSheet::SlantedWires(const TPlatine &sheet)
{
    QStringList slanted;
    for (const auto &object : sheet.Objects())
        if (const auto *wire = dynamic_cast<const TSegment *>(object.get()))
            if (wire->X1 != wire->X2 && wire->Y1 != wire->Y2)
                slanted << QStringLiteral("%1,%2 to %3,%4").arg(wire->X1).arg(wire->Y1).arg(wire->X2).arg(wire->Y2);
    return slanted;
}

void ExampleSheet::PanelLabel(const QString &text, const QRect &bounds)
{
    QString error;
    auto *label = dynamic_cast<TBeschriftung *>(
        m_form.FrontPanel()->MainDesign()->AddElement(QStringLiteral("TBeschriftung"), &error));
    if (!label)
        qFatal("zen_make_examples: no panel label: %s", qPrintable(error));
    label->SetText(text);
    label->Alignment = 2;
    label->setGeometry(bounds);
}

// Problems noted by Label count too. `error`, when given, receives all problems one per line. The
// result is true only when the list is empty.
bool ExampleSheet::Check(QString *error)
{
    TPlatine &sheet = *m_form.CurrentSheet;
    for (const QString &wire : SlantedWires(sheet))
        m_problems << QStringLiteral("slanted wire: ") + wire;
    // The Driver fields compared below are read only after this has run on the finished sheet.
    sheet.PrepareSimulation();
    for (const Connection &c : m_connections)
        if (!c.throughMacro && c.input->Driver != c.output)
            m_problems << QStringLiteral("wire does not connect: ") + c.text +
                              QStringLiteral(" (%1,%2 to %3,%4, driven by %5)")
                                  .arg(c.output->X)
                                  .arg(c.output->Y)
                                  .arg(c.input->X)
                                  .arg(c.input->Y)
                                  .arg(c.input->Driver ? c.input->Driver->Name : QStringLiteral("none"));
    // Every input the drawing reaches is one of the drawn wires' ends.
    for (const auto &object : sheet.Objects()) {
        auto *component = dynamic_cast<TIOBauteil *>(object.get());
        // Macros are skipped here; their pins are bound through their inner sheet.
        if (!component || dynamic_cast<TMakro *>(component))
            continue;
        for (int k = 0; k < component->InputCount; ++k) {
            const TBauteilPin &in = component->Input(k);
            if (!in.Driver)
                continue;
            bool drawn = false;
            for (const Connection &c : m_connections)
                drawn = drawn || (c.input == &in && c.output == in.Driver);
            // A macro's output is driven from inside it.
            for (const Connection &c : m_connections)
                drawn = drawn || (c.input == &in && c.throughMacro);
            if (!drawn)
                m_problems << QStringLiteral("undrawn connection into ") + Describe(*component, in.Name);
        }
    }
    if (error)
        *error = m_problems.join(QLatin1Char('\n'));
    return m_problems.isEmpty();
}
