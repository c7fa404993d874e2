/*
 * Converts the plotter's input voltages into a pen and maps the pen to pixels. It also fades
 * pixels for the afterglow, names export files, and reads and writes the element record.
 * FromInputs derives the axis ranges, colour levels and width, and Pixel places the pen within
 * those ranges on a surface of any size. Write and Read keep one field order; from version 40 the
 * single print size gives way to full print settings.
 */
#include "core/program/Release.h"
#include "recorders/plotter/PlotterPen.h"
#include "core/stream/ValueStream.h"
#include "core/text/Numbers.h"
#include "recorders/DocumentExport.h"
#include <QLocale>
#include <cmath>

namespace PlotterPen {

namespace {
// v / 5 x 255 rounded, negative (or not a number) counting as 0, at most `top`.
uint8_t Level(Extended v, int top)
{
    // For example, 2 V gives 102, and 6 V gives 306, which is then limited to top.
    Extended l = v / 5 * 255;
    if (!(l > 0))
        l = 0;
    return uint8_t(Num::RoundToInt(std::min<Extended>(l, top)));
}
} // namespace

TPlotterPen FromInputs(const Inputs &in)
{
    TPlotterPen p;
    p.x = in.x;
    p.y = in.y;
    // A zero or NaN scale counts as 1, so the range never collapses to a point.
    const Extended rx = in.rx == 0 || std::isnan(double(in.rx)) ? 1 : in.rx;
    const Extended ry = in.ry == 0 || std::isnan(double(in.ry)) ? 1 : in.ry;
    // For example, rx 2 and ox 3 give x from -23 to 17.
    p.xMin = -10 * rx - in.ox;
    p.xMax = 10 * rx - in.ox;
    p.yMin = -10 * ry - in.oy;
    p.yMax = 10 * ry - in.oy;
    p.down = in.down;
    p.marker = in.crs;
    p.red = Level(in.r, 255);
    p.green = Level(in.g, 255);
    p.blue = Level(in.b, 255);
    p.alpha = Level(in.fad, 254);
    // A negative or NaN width gives 0, and anything above 50 gives 50.
    const Extended w = in.pw > 0 ? std::min<Extended>(in.pw, 50) : 0;
    p.width = uint8_t(Num::RoundToInt(w));
    return p;
}

std::optional<QPoint> Pixel(const TPlotterPen &pen, int W, int H)
{
    // Written as a negated conjunction so that a NaN coordinate or bound also yields no pixel.
    if (!(pen.x >= pen.xMin && pen.x <= pen.xMax && pen.y >= pen.yMin && pen.y <= pen.yMax))
        return std::nullopt;
    const Extended dx = pen.xMax - pen.xMin, dy = pen.yMax - pen.yMin;
    // A range of no width puts everything at its start.
    const Extended fx = dx != 0 ? (pen.x - pen.xMin) / dx : 0;
    const Extended fy = dy != 0 ? (pen.y - pen.yMin) / dy : 0;
    // y is flipped so the top of the range maps to row 0. With W = H = 200 and both ranges
    // -10..10, the point (5, 5) gives (150, 50).
    return QPoint(Num::RoundToInt(W * fx), Num::RoundToInt(H - H * fy));
}

int Fade(int pixel, int background, int alpha)
{
    // Alpha 0 leaves the pixel unchanged. Integer division means a pixel of 100 fading toward 200
    // at alpha 51 gives 120.
    return pixel + (background - pixel) * alpha / 255;
}

QString DataFileName(const QString &hint, const QDateTime &now, int exportFormat)
{
    const QLocale locale;
    QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" ") +
                    locale.toString(now.time(), QLocale::ShortFormat);
    QString name = hint + QStringLiteral(" ") + stamp + (exportFormat == 1 ? QStringLiteral(".BMP") : QStringLiteral(".JPG"));
    // Colons become dots, because a locale's short time form may contain colons.
    name.replace(QLatin1Char(':'), QLatin1Char('.'));
    return ExportNames::PlainFileName(name);
}

} // namespace PlotterPen

TPrintSettings TPlotterRecord::Defaults()
{
    TPrintSettings p;
    p.PrintBlackWhite = false;
    return p;
}

void TPlotterRecord::Write(ValueWriter &w) const
{
    w.WriteRawU16(width);
    w.WriteRawU16(height);
    w.WriteBoolean(gridInFront);
    w.WriteBoolean(centreX);
    w.WriteBoolean(centreY);
    w.WriteRawU32(textColour);
    w.WriteRawU32(background);
    w.WriteRawU32(gridColour);
    for (const QString *s : {&labelXMin, &labelXMax, &labelYMin, &labelYMax, &unitX, &unitY})
        w.WriteString(*s);
    w.WriteInteger(gridMode);
    w.WriteInteger(exportFormat);
    // Below version 40 the print size is written before the label switches. From version 40 it is
    // dropped and the print settings follow the switches.
    const bool release40 = Release::WriteVersion() >= 40;
    if (!release40)
        w.WriteInteger(printSizePercent);
    for (bool b : {showTop, showBottom, showRight, showLeft})
        w.WriteBoolean(b);
    if (release40)
        print.Write(w);
}

void TPlotterRecord::Read(ValueReader &r, int fileVersion)
{
    width = r.ReadRawU16();
    height = r.ReadRawU16();
    gridInFront = r.ReadBoolean();
    centreX = r.ReadBoolean();
    centreY = r.ReadBoolean();
    textColour = r.ReadRawU32();
    background = r.ReadRawU32();
    gridColour = r.ReadRawU32();
    for (QString *s : {&labelXMin, &labelXMax, &labelYMin, &labelYMax, &unitX, &unitY})
        *s = r.ReadString();
    gridMode = r.ReadInteger();
    exportFormat = r.ReadInteger();
    // Mirrors Write: the print size is present only in records below version 40.
    if (fileVersion < 40)
        printSizePercent = r.ReadInteger();
    for (bool *b : {&showTop, &showBottom, &showRight, &showLeft})
        *b = r.ReadBoolean();
    if (fileVersion >= 40) {
        print.PrintLines.clear();
        print.Read(r);
    }
}
