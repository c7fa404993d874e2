/*
 * Pure arithmetic for the print preview: PaperOrDefault picks the paper, ZoomOf turns the slider
 * into a zoom, and PageIn scales the paper into the panel and gives the drag factors that Dragged
 * uses to move the offset.
 */
#include "release3/elements/printing/PrintPreview30.h"
#include "core/text/Numbers.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace PrintPreview30 {

double ZoomOf(int position)
{
    // Position 129 gives 1; the start position 30 gives about 45.
    return std::exp((129.0 - position) / 26.0);
}

bool HasPrinter(const QStringList &installed)
{
    return !installed.isEmpty();
}

QSizeF PaperOrDefault(bool hasPrinter, QSizeF printerPaper)
{
    if (hasPrinter && printerPaper.width() > 0 && printerPaper.height() > 0)
        return printerPaper;
    return {kDefaultPageWidth, kDefaultPageHeight};
}

Page PageIn(QSizeF paperMm, int cw, int ch, double zoom)
{
    const double w = paperMm.width();
    const double h = paperMm.height();
    const int a = ch - 20;
    if (!(w > 0) || !(h > 0) || a <= 0 || cw <= 20 || !(zoom > 0))
        return {};
    // Millimetres per pixel that fit the height inside a 10-pixel margin; if the width then
    // overflows, it is refitted to the width. A4 in a 300 x 320 panel gives s 0.99 and the box
    // (44, 10, 212, 300).
    double s = h / a;
    int c = int(w / s);
    int f = int(h / s);
    if (c > cw - 20) {
        s = w / (cw - 20);
        c = int(w / s);
        f = int(h / s);
    }
    if (c <= 0 || f <= 0)
        return {};
    Page page;
    page.box = QRect((cw - 20) / 2 - c / 2 + 10, a / 2 - f / 2 + 10, c, f);
    page.dragFactor = QPointF(w / (c / zoom), h / (f / zoom));
    return page;
}

QPoint Dragged(QPoint offset, QPoint last, QPoint now, QPointF dragFactor)
{
    // In 64 bits: a large step cannot wrap round before it is clamped.
    const auto moved = [](int offset, int from, int to, double factor) {
        const int64_t v = offset + Num::Round((Extended(from) - to) * factor);
        return int(std::clamp<int64_t>(v, -kOffsetLimit, kOffsetLimit));
    };
    return {moved(offset.x(), last.x(), now.x(), dragFactor.x()), moved(offset.y(), last.y(), now.y(), dragFactor.y())};
}

} // namespace PrintPreview30
