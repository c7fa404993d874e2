/*
 * Gives the logic components their shared drawing and dialog behaviour. Draw paints the base box,
 * then sets a cached pen, a clear brush and a transparent background for the class's DrawSymbol
 * and puts the painter back. SymbolText and DrawOutputStroke place signs relative to the body
 * centre. Other helpers build the state section name, add the option rows to a property dialog
 * when release and run mode allow them, and name pins from a list.
 */
#include "components/logic/LogicComponent.h"
#include "core/paint/CanvasText.h"
#include "core/program/MainState.h"
#include "core/program/Release.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Translator.h"
#include <QHash>
#include <QPainter>
#include <algorithm>

namespace {

// One pen per sign colour, kept: a painter that is handed the very pen it had
// before skips preparing it again, which counts on a sheet full of gates.
const QPen &SignPen(const QColor &colour)
{
    // Each thread keeps its own cache, so no lock is needed; entries are never removed, one per
    // distinct colour met.
    thread_local QHash<QRgb, QPen> pens;
    const QRgb key = colour.rgba();
    auto found = pens.constFind(key);
    if (found == pens.constEnd())
        found = pens.insert(key, QPen(colour));
    return *found;
}

} // namespace

void TLogicComponent::Draw(QPainter &canvas)
{
    TGrundBT::Draw(canvas);
    // Signs change only pen, brush and font; putting back just these is much
    // cheaper than a painter save and restore.
    const QPen pen = canvas.pen();
    const QBrush brush = canvas.brush();
    const QFont font = canvas.font();
    const Qt::BGMode background = canvas.backgroundMode();
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setPen(SignPen(Ink(Selected ? QColor(255, 0, 0) : Colors::ToQColor(SymbolColor))));
    canvas.setBrush(Qt::NoBrush);
    DrawSymbol(canvas);
    canvas.setPen(pen);
    canvas.setBrush(brush);
    // The font is set back only when it differs, which spares the painter a font change in the
    // usual case.
    if (canvas.font() != font)
        canvas.setFont(font);
    canvas.setBackgroundMode(background);
}

QPoint TLogicComponent::BodyCentre() const
{
    // Integer division: a body from 0 to 45 has its centre at 22.
    return QPoint((Body.Left + Body.Right) / 2, (Body.Top + Body.Bottom) / 2);
}

QString TLogicComponent::StateSection(const QString &levelName) const
{
    // Level "MAIN", prefix "RS" and number 1 give "MAIN.RS1".
    return levelName + QLatin1Char('.') + Praefix + QString::number(Number);
}

void TLogicComponent::DrawSymbol(QPainter &) {}

void TLogicComponent::SymbolText(QPainter &canvas, int height, int dx, int dy, const QString &text) const
{
    const CanvasFont &font = CanvasFont::Get(QStringLiteral("ARIAL"), height);
    // Too small to read: the sign is left out rather than drawn as a blur.
    if (!font.Legible(canvas))
        return;
    const QPoint m = BodyCentre();
    font.Out(canvas, m.x() + dx, m.y() + dy, text);
}

void TLogicComponent::DrawOutputStroke(QPainter &canvas) const
{
    const QPen signPen = canvas.pen();
    QPen pen = signPen;
    // A copy of the sign pen, widened to 3 with round ends, so the stroke keeps the sign colour;
    // the sign pen is put back afterwards.
    pen.setWidth(3);
    pen.setCapStyle(Qt::RoundCap);
    canvas.setPen(pen);
    const int ym = BodyCentre().y();
    if (Mirrored)
        canvas.drawLine(Body.Left - 17, ym, Body.Left, ym - 16);
    else
        canvas.drawLine(Body.Right + 16, ym, Body.Right, ym - 16);
    canvas.setPen(signPen);
}

void TLogicComponent::AddOptionRows(PropertyDialog &dialog)
{
    if (!OptionRowsShown())
        return;
    dialog.AddCaption(Translator::Translate(QStringLiteral("Optionen")));
    dialog.AddEdit(Translator::Translate(QStringLiteral("Name")), Label, 120, 0);
    dialog.AddCheck(Translator::Translate(QStringLiteral("Zur Laufzeit einstellbar")), RunTimeAdjustable);
}

bool TLogicComponent::OptionRowsShown()
{
    return Release::Has(Feature::ComponentOptions) && !MainState::SimulationRunning && !MainState::StandAloneMode;
}

void TLogicComponent::NamePins(PinList &pins, const QStringList &names)
{
    // Only the shorter of the two lists is walked: extra names are ignored and extra pins keep
    // their names.
    const qsizetype n = std::min<qsizetype>(qsizetype(pins.size()), names.size());
    for (qsizetype i = 0; i < n; ++i)
        pins[size_t(i)]->SetName(names[i]);
}
