#pragma once
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The arithmetic of the circuit's print preview in release 3.0: the zoom of
// the scale slider, the page picture inside the window, dragging the
// printed area, and what stands for a printer when none is installed.
namespace PrintPreview30 {

constexpr int kSliderMin = 10;
constexpr int kSliderMax = 120;
constexpr int kSliderStart = 30;
constexpr int kOffsetLimit = 31000;
// The page used when no printer is installed: DIN A4 upright, in mm.
constexpr double kDefaultPageWidth = 210.0;
constexpr double kDefaultPageHeight = 297.0;

// Zoom from the slider position: exp((129 - position) / 26).
double ZoomOf(int position);

// "No printer" is decided from the printer list, not from the length of
// the current printer's name (queues such as "lp" are real printers).
bool HasPrinter(const QStringList &installed);

// The paper size in mm: the printer's, or the default page when there is
// no printer or it reports no size.
QSizeF PaperOrDefault(bool hasPrinter, QSizeF printerPaper);

// The page picture in a panel of cw x ch pixels for paper W x H mm: its
// rectangle (position and size), and the drag factors (paper units per
// window pixel) at a zoom. Empty when the panel is too small for a page.
struct Page {
    QRect box;
    QPointF dragFactor;
    bool valid() const { return box.width() > 0 && box.height() > 0; }
};
Page PageIn(QSizeF paperMm, int cw, int ch, double zoom);

// A drag from `last` to `now` moves the offset by the drag factors, each
// coordinate kept within -31000 .. 31000.
QPoint Dragged(QPoint offset, QPoint last, QPoint now, QPointF dragFactor);

} // namespace PrintPreview30
