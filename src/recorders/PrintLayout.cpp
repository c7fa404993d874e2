/*
 * Pure arithmetic for the print preview: it fits the paper into the panel, computes chart and
 * sheet scales, finds centring offsets, and picks the size-bar position that fits a sheet. Ratio
 * treats a zero or negative divisor as 1, so none of these functions divides by zero, and rounded
 * results go through Num::RoundToInt.
 */
#include "recorders/PrintLayout.h"
#include "core/text/Numbers.h"
#include "recorders/ChartGeometry.h"

namespace PrintLayout {

namespace {
int R(double v)
{
    return Num::RoundToInt(v);
}
double Ratio(double a, int b)
{
    return a / (b > 0 ? b : 1);
}
} // namespace

TPrintSettings ChartDefaults()
{
    TPrintSettings p;
    p.PrintBlackWhite = false;
    return p;
}

QRect PaperRect(int pw, int ph, int PW, int PH)
{
    // A page without a size gets the whole panel less the 5-pixel margins.
    if (pw <= 0 || ph <= 0)
        return QRect(5, 5, qMax(PW - 10, 1), qMax(PH - 10, 1));
    int left, top, width, height;
    // Upright paper fills the height first and fits the width instead when it would overflow.
    // Example: pw 2100, ph 2970, PW 400, PH 300 gives height 290, width 205, left 97.
    if (pw < ph) {
        height = PH - 10;
        top = 5;
        width = R(height * double(pw) / ph);
        left = (PW - width) / 2;
        if (PW < width) {
            left = 5;
            width = PW - 10;
            height = R(width * double(ph) / pw);
            top = (PH - height) / 2;
        }
    } else {
        left = 5;
        width = PW - 10;
        height = R(width * double(ph) / pw);
        top = (PH - height) / 2;
        if (PH < height) {
            top = 5;
            height = PH - 10;
            width = R(height * double(pw) / ph);
            left = (PW - width) / 2;
        }
    }
    return QRect(left, top, qMax(width, 1), qMax(height, 1));
}

int PrintedHeight(int H, int F, int L)
{
    // Integer arithmetic: H 400, F 30, L 3 gives 60 + 30 + 400 = 490.
    return L * F * 2 / 3 + F + H;
}

double PrinterScale(int pw, int ph, int W, int H, int h, double printScale)
{
    // When the height is the tighter fit, the printed height h, which includes the comment lines,
    // sets the scale.
    if (Ratio(pw, W) >= Ratio(ph, H))
        return Ratio(ph, h) * printScale;
    return Ratio(pw, W) * printScale;
}

double PreviewScale(int PW, int PH, int W, int H, int h, double printScale)
{
    if (Ratio(PH, H) > Ratio(PW, W))
        return Ratio(PW, W) * printScale;
    return Ratio(PH, h) * printScale;
}

QPoint CentredOffset(int PW, int PH, double s, int pictureW, int pictureH)
{
    if (!(s > 0))
        return QPoint();
    return QPoint(R(PW / 2.0 / s - pictureW / 2.0), R(PH / 2.0 / s - pictureH / 2.0));
}

double SheetScale(int boxW, int boxH, int sheetW, int sheetH, double zoom)
{
    return qMin(Ratio(boxW, sheetW), Ratio(boxH, sheetH)) * zoom;
}

QPoint SheetCentredOffset(int boxW, int boxH, double s, const QRect &bounds)
{
    if (!(s > 0))
        return QPoint();
    return QPoint(R(boxW / 2.0 / s - bounds.left() - bounds.width() / 2.0),
                  R(boxH / 2.0 / s - bounds.top() - bounds.height() / 2.0));
}

// Steps from the largest size towards the smallest and keeps 90% of the page as room.
// kSizeSmallest itself is never tested; it is only the fallback.
int SheetFillingPosition(int pageW, int pageH, int sheetW, int sheetH, const QRect &bounds)
{
    const double roomW = pageW * 0.9, roomH = pageH * 0.9;
    for (int p = kSizeLargest; p < kSizeSmallest; p += kSizeStep) {
        const double s = SheetScale(pageW, pageH, sheetW, sheetH, ChartGeometry::SliderScale(p));
        if (bounds.width() * s <= roomW && bounds.height() * s <= roomH)
            return p;
    }
    return kSizeSmallest;
}

} // namespace PrintLayout
