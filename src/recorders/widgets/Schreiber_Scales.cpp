/*
 * Two axis widgets for a chart: TXScale draws ticks and labels along the time axis, and TYScale
 * draws right-aligned value labels. Each keeps a ChartRange and a Step. SetRange and resizeEvent
 * both recompute the step through ChartGeometry, so the range should be changed through SetRange
 * for the tick spacing to follow. paintEvent maps values to the widget's own pixels. PrintTo draws
 * the same ticks onto a given painter, translated to (x0, y0) and scaled by s. Both loops start at
 * ChartGeometry::FirstMultiple of the range's minimum and stop at its maximum or after kMaxLabels
 * ticks.
 */
#include "recorders/widgets/Schreiber_Scales.h"
#include "core/paint/Fonts.h"
#include "core/program/Publics.h"
#include "core/text/Numbers.h"
#include "recorders/RecorderText.h"
#include <QPainter>
#include <cmath>

namespace {
// Caps every tick loop, so a tiny Step against a wide range cannot run on without end; a step of
// 0.001 over a span of 100 stops after 2000 ticks.
constexpr int kMaxLabels = 2000;
} // namespace

TXScale::TXScale(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::SizeHorCursor);
    // Used until SetRange is called; Step keeps its declared default until AdjustStep sees a
    // usable width.
    Range = ChartRange{-1.2L, 11.2L, -1.5L, 11.2L};
}

void TXScale::SetRange(const ChartRange &r)
{
    Range = r;
    AdjustStep();
    update();
}

void TXScale::AdjustStep()
{
    // At a width of 2 pixels or less the previous step is kept.
    if (width() > 2)
        Step = ChartGeometry::TimeAxisStep(TimeMode, Range, width());
}

void TXScale::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    AdjustStep();
}

QString TXScale::Label(Extended x) const
{
    // Only tmUhrzeit formats through Publics::TimeToText; every other mode goes to
    // RecorderText::TimeText, which also receives both ends of the range.
    if (TimeMode == tmUhrzeit)
        return Publics::TimeToText(true, StartZeit, double(x));
    return RecorderText::TimeText(TimeMode, x, Range.xMin, Range.xMax, StartZeit);
}

void TXScale::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(Fonts::WinFont(QStringLiteral("Arial"), 12));
    p.setPen(Colors::ToQColor(FontColour));
    const QFontMetrics fm = p.fontMetrics();
    int n = 0;
    // Written as !(Step > 0) so that zero, negative and NaN steps all return; with any of them the
    // loop below could never pass xMax.
    if (!(Step > 0))
        return;
    // v grows by repeated addition, so rounding accumulates; n bounds the count regardless.
    for (Extended v = ChartGeometry::FirstMultiple(Range.xMin, Step); v <= Range.xMax && n < kMaxLabels; v += Step, ++n) {
        const int x = XToPixel(v);
        p.drawLine(x, 0, x, 2);
        const QString text = Label(v);
        const int left = x - fm.horizontalAdvance(text) / 2;
        // A label whose centred left edge would fall left of the widget is skipped while its tick
        // is still drawn; the right edge is not checked on screen.
        if (left >= 0)
            p.drawText(left, 2 + fm.ascent(), text);
        if (TimeMode == tmUhrzeit && v > 0) {
            const QString date = Publics::DateToText(StartZeit, double(v));
            const int dl = x - fm.horizontalAdvance(date) / 2;
            if (dl >= 0)
                p.drawText(dl, 12 + fm.ascent(), date);
        }
    }
}

void TXScale::PrintTo(QPainter &p, double x0, bool background, bool blackWhite, double y0, double s,
                      const QColor &backgroundColour) const
{
    p.save();
    // The origin is given in unscaled units; x0 = 10 at s = 2.5 moves the painter by 25.
    p.translate(Num::RoundToInt(x0 * s), Num::RoundToInt(y0 * s));
    const int W = width(), H = height();
    // Maps through the on-screen width W, so the printed axis keeps the screen's proportions,
    // scaled by s.
    auto X = [&](Extended x) { return ChartGeometry::PrintX(Range, W, s, x); };
    if (background && !blackWhite)
        p.fillRect(QRect(QPoint(X(Range.xMin), 0), QPoint(X(Range.xMax), Num::RoundToInt(H * s))), backgroundColour);
    // The font is scaled with s but never below 1: at s = 0.04, 11 * s rounds to 0 and becomes 1.
    p.setFont(Fonts::WinFont(QStringLiteral("Arial"), qMax(1, Num::RoundToInt(11 * s))));
    // A pen width of 0 is Qt's cosmetic one-pixel pen, whatever the device resolution.
    p.setPen(QPen(blackWhite ? QColor(Qt::black) : Colors::ToQColor(FontColour), 0));
    // Metrics are taken for the print device, so the centring uses the widths as printed.
    const QFontMetrics fm(p.font(), p.device());
    int n = 0;
    if (Step > 0)
        for (Extended v = ChartGeometry::FirstMultiple(Range.xMin, Step); v <= Range.xMax && n < kMaxLabels; v += Step, ++n) {
            const int x = X(v);
            p.drawLine(x, 0, x, Num::RoundToInt(2 * s));
            const QString text = Label(v);
            const int left = x - fm.horizontalAdvance(text) / 2;
            // Unlike on screen, a printed label is also dropped when its right end passes the
            // scaled width.
            if (left >= 0 && left + fm.horizontalAdvance(text) <= W * s)
                p.drawText(left, Num::RoundToInt(2 * s) + fm.ascent(), text);
            // In print, the date line is drawn for every tick, including values of 0 and below.
            if (TimeMode == tmUhrzeit) {
                const QString date = Publics::DateToText(StartZeit, double(v));
                const int dl = x - fm.horizontalAdvance(date) / 2;
                if (dl >= 0 && dl + fm.horizontalAdvance(date) <= W * s)
                    p.drawText(dl, Num::RoundToInt(15 * s) + fm.ascent(), date);
            }
        }
    p.restore();
}

TYScale::TYScale(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::SizeVerCursor);
    setAutoFillBackground(true);
    Range = ChartRange{-1.2L, 11.2L, -1.5L, 11.2L};
}

void TYScale::SetRange(const ChartRange &r)
{
    Range = r;
    AdjustStep();
    update();
}

void TYScale::AdjustStep()
{
    // Below 28 pixels of height the previous step is kept.
    if (height() > 27)
        Step = ChartGeometry::ValueAxisStep(Range, height());
}

void TYScale::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    AdjustStep();
}

QString TYScale::Label(Extended v, bool snapZero) const
{
    // On screen, accumulated rounding near zero shows as 0; with a span of 10, anything under
    // 0.0001 in magnitude is snapped.
    if (snapZero && std::fabs(v) < Range.YSpan() / 100000)
        v = 0;
    return RecorderText::General4(v);
}

void TYScale::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setFont(Fonts::WinFont(QStringLiteral("Arial"), 12));
    p.setPen(Colors::ToQColor(FontColour));
    const QFontMetrics fm = p.fontMetrics();
    int n = 0;
    if (!(Step > 0))
        return;
    for (Extended v = ChartGeometry::FirstMultiple(Range.yMin, Step); v <= Range.yMax && n < kMaxLabels; v += Step, ++n) {
        const int y = YToPixel(v);
        // Ticks in the top 8 pixels get no label, since the text starts 10 pixels above the tick.
        if (y <= 8)
            continue;
        const QString text = Label(v, true);
        p.drawText(width() - fm.horizontalAdvance(text) - 1, y - 10 + fm.ascent(), text);
    }
}

void TYScale::PrintTo(QPainter &p, double x0, bool background, bool blackWhite, double y0, double s) const
{
    p.save();
    p.translate(Num::RoundToInt(x0 * s), Num::RoundToInt(y0 * s));
    const int W = width(), H = height();
    // Maps through the on-screen height H scaled by s.
    auto Y = [&](Extended y) { return ChartGeometry::PrintValueAxisY(Range, H, s, y); };
    if (background && !blackWhite)
        p.fillRect(QRect(QPoint(0, Y(Range.yMax)), QPoint(Num::RoundToInt(W * s), Num::RoundToInt(H * s))),
                   PrintBackground);
    p.setFont(Fonts::WinFont(QStringLiteral("Arial"), qMax(1, Num::RoundToInt(10 * s))));
    p.setPen(QPen(blackWhite ? QColor(Qt::black) : Colors::ToQColor(FontColour), 0));
    const QFontMetrics fm(p.font(), p.device());
    int n = 0;
    if (Step > 0)
        for (Extended v = ChartGeometry::FirstMultiple(Range.yMin, Step); v <= Range.yMax && n < kMaxLabels; v += Step, ++n) {
            const int y = Y(v);
            // Ticks that ChartGeometry maps to kPrintOut are not labelled.
            if (y <= 8 || y == ChartGeometry::kPrintOut)
                continue;
            const QString text = Label(v, false);
            p.drawText(Num::RoundToInt(W * s) - fm.horizontalAdvance(text) - Num::RoundToInt(s),
                       y - Num::RoundToInt(4 * s) + fm.ascent() / 2, text);
        }
    p.restore();
}
