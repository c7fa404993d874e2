#include "components/logic/LogicComponent.h"
#include "core/CanvasText.h"
#include "core/Fonts.h"
#include "core/MainState.h"
#include "core/PropertyDialog.h"
#include "core/Translator.h"
#include <QPainter>

void TLogicComponent::Draw(QPainter &canvas)
{
    TGrundBT::Draw(canvas);
    canvas.save();
    const QColor colour = Selected ? QColor(255, 0, 0) : Colors::ToQColor(SymbolColor);
    canvas.setPen(QPen(colour, 1));
    canvas.setBrush(Qt::NoBrush);
    canvas.setBackgroundMode(Qt::TransparentMode);
    DrawSymbol(canvas);
    canvas.restore();
}

QPoint TLogicComponent::BodyCentre() const
{
    return QPoint((Body.Left + Body.Right) / 2, (Body.Top + Body.Bottom) / 2);
}

QString TLogicComponent::StateSection(const QString &levelName) const
{
    return levelName + QLatin1Char('.') + Praefix + QString::number(Number);
}

void TLogicComponent::DrawSymbol(QPainter &) {}

void TLogicComponent::SymbolText(QPainter &canvas, int height, int dx, int dy, const QString &text) const
{
    canvas.setFont(Fonts::WinFont(QStringLiteral("ARIAL"), height));
    const QPoint m = BodyCentre();
    CanvasText::Out(canvas, m.x() + dx, m.y() + dy, text);
}

void TLogicComponent::DrawOutputStroke(QPainter &canvas) const
{
    canvas.save();
    QPen pen = canvas.pen();
    pen.setWidth(3);
    pen.setCapStyle(Qt::RoundCap);
    canvas.setPen(pen);
    const int ym = BodyCentre().y();
    if (Mirrored)
        canvas.drawLine(Body.Left - 17, ym, Body.Left, ym - 16);
    else
        canvas.drawLine(Body.Right + 16, ym, Body.Right, ym - 16);
    canvas.restore();
}

void TLogicComponent::AddOptionRows(PropertyDialog &dialog)
{
    if (MainState::SimulationRunning || MainState::StandAloneMode)
        return;
    dialog.AddCaption(Translator::Translate(QStringLiteral("Optionen")));
    dialog.AddEdit(Translator::Translate(QStringLiteral("Name")), Label, 120, 0);
    dialog.AddCheck(Translator::Translate(QStringLiteral("Zur Laufzeit einstellbar")), RunTimeAdjustable);
}

void TLogicComponent::NamePins(PinList &pins, const QStringList &names)
{
    const qsizetype n = std::min<qsizetype>(qsizetype(pins.size()), names.size());
    for (qsizetype i = 0; i < n; ++i)
        pins[size_t(i)]->SetName(names[i]);
}
