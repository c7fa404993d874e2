#pragma once
#include "core/paint/Colors.h"
#include "core/sheet/SheetStream.h"
#include "core/text/Extended.h"
#include <QDateTime>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>

class ValueReader;
class ValueWriter;

// The pen of the pen plotter as its component sets it from its inputs.
struct TPlotterPen {
    Extended x = 0, y = 0;
    Extended xMin = -10, xMax = 10, yMin = -10, yMax = 10;
    bool down = false;
    bool marker = false;
    uint8_t red = 0, green = 0, blue = 0;
    uint8_t width = 0;
    int alpha = 0; // afterglow 0..254
    TColor Colour() const { return TColor(red) | TColor(green) << 8 | TColor(blue) << 16; }
    bool operator==(const TPlotterPen &) const = default;
};

namespace PlotterPen {
struct Inputs {
    Extended x = 0, y = 0, ox = 0, oy = 0, rx = 0, ry = 0;
    bool down = false;
    Extended pw = 0, r = 0, g = 0, b = 0, fad = 0;
    bool crs = false;
};
// Ranges: 10 x scale on each side of the centre, the offset subtracted (a
// scale of 0 counts as 1); colours and afterglow 0 V .. 5 V, width up to 50.
TPlotterPen FromInputs(const Inputs &in);
// The pixel of (x, y) on a W x H surface (y grows upwards); none outside
// the ranges (the ends belong to them).
std::optional<QPoint> Pixel(const TPlotterPen &pen, int W, int H);
// One afterglow step of a colour channel towards the background.
int Fade(int pixel, int background, int alpha);
// The file SaveToDataFolder writes: the hint reduced to a plain name, the
// date and time in the locale's short forms, ".JPG" or ".BMP"; ":" become ".".
QString DataFileName(const QString &hint, const QDateTime &now, int exportFormat);
} // namespace PlotterPen

// The element's record after the element base record.
struct TPlotterRecord {
    uint16_t width = 192, height = 192;
    bool gridInFront = false, centreX = true, centreY = true;
    TColor textColour = 0, background = 0xFFFFFF, gridColour = 0xC0C0C0;
    QString labelXMin, labelXMax, labelYMin, labelYMax;
    QString unitX = QStringLiteral("V"), unitY = QStringLiteral("V");
    int gridMode = 1, exportFormat = 0;
    bool showTop = true, showBottom = true, showRight = true, showLeft = true;
    // The print size in percent of records below version 40 (whose print
    // settings are this one number); kept so that they are written again.
    int printSizePercent = 100;
    TPrintSettings print = Defaults();

    static TPrintSettings Defaults();
    void Write(ValueWriter &w) const;
    // Release-3.0 records (below 40) carry a print size that is skipped and
    // end after the label switches; the print settings keep their values.
    void Read(ValueReader &r, int fileVersion);
    bool operator==(const TPlotterRecord &) const = default;
};

// What the pen plotter component sees of its element.
class PlotterFace {
public:
    virtual ~PlotterFace() = default;
    virtual void SetPen(const TPlotterPen &pen) = 0;
    virtual void MovePen() = 0;
    virtual void ClearDrawing() = 0;
    virtual void FadeDrawing() = 0;
    // A new run: a failed save is reported again.
    virtual void StartRun() = 0;
};
