#pragma once
#include "core/sheet/SheetStream.h"
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// The arithmetic of the print preview: the paper's place in the preview
// window, the scale of a chart or a sheet on the page or in the preview, and
// where the centred picture goes. The settings themselves are the sheet's
// TPrintSettings, which the chart elements store in the same order.

namespace PrintLayout {

// The settings of a new recorder chart: half size (slider 120), centred,
// in colour, the default printer.
TPrintSettings ChartDefaults();

// The paper inside the preview's panel of inner size PW x PH for a page of
// pw x ph printer pixels, 5 pixels from the limiting edges and centred.
QRect PaperRect(int pw, int ph, int PW, int PH);

// The printed height of a chart of height H with L comment lines under it in
// a font of height F (the headline takes one more F).
int PrintedHeight(int H, int F, int L);

// Scale of a W x H chart (printed height h) on a page of pw x ph pixels.
double PrinterScale(int pw, int ph, int W, int H, int h, double printScale);
// Scale of the chart in the preview's paint box PW x PH.
double PreviewScale(int PW, int PH, int W, int H, int h, double printScale);

// The chart offset (chart pixels) that centres a picture of pictureW x pictureH
// in a paint box of PW x PH at scale s.
QPoint CentredOffset(int PW, int PH, double s, int pictureW, int pictureH);

// The sheet print: scale of a sheet of sheetW x sheetH on a box of boxW x boxH
// times the zoom factor, and the offset (sheet units) that centres the
// bounding rectangle of the objects.
double SheetScale(int boxW, int boxH, int sheetW, int sheetH, double zoom);
QPoint SheetCentredOffset(int boxW, int boxH, double s, const QRect &bounds);

// The preview's size bar: positions kSizeLargest ("Max", ten times) to
// kSizeSmallest ("Min", a tenth), the zoom factor of ChartGeometry::
// SliderScale. An arrow moves it by kSizeStep, a quarter larger or smaller;
// a click beside its handle by kSizePage, about three times.
constexpr int kSizeLargest = 0;
constexpr int kSizeSmallest = 200;
constexpr int kSizeStep = 10;
constexpr int kSizePage = 50;

// The largest size on a step at which the objects' bounding rectangle
// `bounds` (of a sheet of sheetW x sheetH) fills the page of pageW x pageH
// without its outer twentieth; kSizeSmallest when even that is too large.
int SheetFillingPosition(int pageW, int pageH, int sheetW, int sheetH, const QRect &bounds);

} // namespace PrintLayout
