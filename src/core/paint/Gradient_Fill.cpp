/*
 * Fills rectangles with a linear two-colour gradient or a solid colour, and keeps the module-wide
 * gradient flags. Loading only sets a flag on the first fill, unless SetGradientUnavailable is
 * raised; FreeGradientLibrary clears the flag, so the next fill sets it again. ScaleColor resolves
 * system colours before it scales each channel.
 */
#include "core/paint/Gradient_Fill.h"
#include "core/text/Numbers.h"
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace Gradient_Fill {
namespace {

bool g_loaded = false;
bool g_unavailable = false;
bool g_switch = true;

void TryLoad()
{
    if (!g_loaded && !g_unavailable)
        g_loaded = true;
}

QRectF ToRectF(const TRect &r)
{
    return QRectF(r.Left, r.Top, r.Width(), r.Height());
}

} // namespace

bool FillGradient(QPainter &canvas, const TRect &rect, TColor colour1, TColor colour2, bool horizontal,
                  bool gradientOn)
{
    TryLoad();
    const QRectF area = ToRectF(rect);
    if (!gradientOn || !g_loaded) {
        canvas.fillRect(area, Colors::ToQColor(colour1));
        return true;
    }
    // The gradient line spans the rectangle's width or height from its top-left corner, so the
    // colour changes along one axis only.
    const QPointF end = horizontal ? QPointF(rect.Right, rect.Top) : QPointF(rect.Left, rect.Bottom);
    QLinearGradient gradient(QPointF(rect.Left, rect.Top), end);
    gradient.setColorAt(0, Colors::ToQColor(colour1));
    gradient.setColorAt(1, Colors::ToQColor(colour2));
    canvas.fillRect(area, QBrush(gradient));
    return true;
}

TColor ScaleColor(TColor colour, double factor)
{
    const QColor c = Colors::ToQColor(colour);
    auto scale = [factor](int channel) {
        // Channel 200 at factor 1.5 gives 300, which is clamped to 255; a negative factor clamps
        // to 0.
        return int(std::clamp<int64_t>(Num::Round(Extended(channel) * Extended(factor)), 0, 255));
    };
    return Colors::RGB(scale(c.red()), scale(c.green()), scale(c.blue()));
}

void FreeGradientLibrary()
{
    g_loaded = false;
}

bool GradientLibraryLoaded()
{
    return g_loaded;
}

void SetGradientUnavailable(bool unavailable)
{
    g_unavailable = unavailable;
    if (unavailable)
        g_loaded = false;
}

bool GradientSwitch()
{
    return g_switch;
}

void SetGradientSwitch(bool on)
{
    g_switch = on;
}

} // namespace Gradient_Fill
