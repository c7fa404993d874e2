/*
 * Two analog blocks. TBT_Spiel models mechanical play: it keeps a band L..H and its last output
 * from step to step. Each Calculate re-centres the band on its old midpoint using the current
 * width, drags the band along when X leaves it, and writes the output only when the band was
 * pushed. SaveState and LoadState carry the band and the output across runs. TBT_Totzone keeps no
 * state: Calculate reads its three inputs and maps them through the static Characteristic.
 */
#include "components/logic/BT_Spiel_Totzone.h"
#include "core/files/IniFile.h"
#include <QPainter>
#include <cmath>

namespace {

const TAnalogDescription kSpiel{"HYS-", 18428, {"X", "HYS"}, {"Y"}, false, {"Spiel", "Play", "Lecture"}};
const TAnalogDescription kTotzone{"DZN-", 18429, {"X", "XL", "XH"}, {"Y"}, false,
                                  {"Totzone", "Dead zone", "Zone morte"}};

} // namespace

TBT_Spiel::TBT_Spiel() : TAnalogComponent(kSpiel) {}

void TBT_Spiel::Calculate()
{
    const Extended x = ReadInputValue(X);
    const Extended h = ReadInputValue(HYS);
    // Midpoint of the previous band. Example: L=0, H=2, h=1 gives m=1, low=0.5, high=1.5. Then x=3
    // pushes the band to [2, 3] with output 2.5.
    const Extended m = (H - L) / 2 + L;
    Extended low = m - h / 2;
    Extended high = m + h / 2;
    Extended out = OutputValue;
    bool moved = false;
    if (x > high) {
        high = x;
        low = x - h;
        out = x - h / 2;
        moved = true;
    }
    if (x < low) {
        low = x;
        high = x + h;
        out = x + h / 2;
        moved = true;
    }
    // A step that would put NaN or infinity into the band is not taken.
    if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(out))
        return;
    // The band is stored even when the output did not move, so a new width re-centres the band
    // without changing Y.
    L = low;
    H = high;
    if (moved) {
        OutputValue = out;
        WriteOutputValue(0, OutputValue);
    }
}

void TBT_Spiel::SaveState(IniFile &ini, const QString &levelName)
{
    const QString section = StateSection(levelName);
    ini.WriteFloat(section, QStringLiteral("Output"), double(OutputValue));
    ini.WriteFloat(section, QStringLiteral("HLimit"), double(H));
    ini.WriteFloat(section, QStringLiteral("LLimit"), double(L));
}

bool TBT_Spiel::LoadState(IniFile &ini, const QString &levelName, bool)
{
    const QString section = StateSection(levelName);
    // A stored value that is not finite falls back to 0. The output is written at once so the net
    // sees the restored value before the first step.
    OutputValue = analog::FiniteOr(ini.ReadFloat(section, QStringLiteral("Output"), 0.0), 0);
    H = analog::FiniteOr(ini.ReadFloat(section, QStringLiteral("HLimit"), 0.0), 0);
    L = analog::FiniteOr(ini.ReadFloat(section, QStringLiteral("LLimit"), 0.0), 0);
    WriteOutputValue(0, OutputValue);
    return true;
}

void TBT_Spiel::DrawSymbol(QPainter &canvas)
{
    canvas.save();
    canvas.setPen(QPen(QColor(0, 0, 0), 2));
    const QPoint m = BodyCentre();
    canvas.drawLine(m + QPoint(-30, 16), m + QPoint(-10, -24));
    canvas.drawLine(m + QPoint(10, -4), m + QPoint(30, -44));
    for (int i = 0; i <= 5; ++i)
        canvas.drawLine(m + QPoint(2 * i - 20, -4 * i - 4), m + QPoint(2 * i + 10, -4 * i - 4));
    canvas.restore();
}

TBT_Totzone::TBT_Totzone() : TAnalogComponent(kTotzone) {}

// Example with xl=-1, xh=1: x=3 gives 2, x=1 gives 0, x=0.5 gives 0, x=-2 gives -1. With a
// degenerate band the result is a plain line through xl.
Extended TBT_Totzone::Characteristic(Extended x, Extended xl, Extended xh)
{
    if (xl >= xh)
        return x - xl;
    if (x >= xh)
        return x - xh;
    if (x < xl)
        return x - xl;
    return 0;
}

void TBT_Totzone::Calculate()
{
    const Extended x = ReadInputValue(X);
    const Extended xl = ReadInputValue(XL);
    const Extended xh = ReadInputValue(XH);
    // NaN fails every comparison and would come out as 0 inside the band.
    if (std::isnan(x) || std::isnan(xl) || std::isnan(xh))
        return;
    WriteFiniteValue(0, Characteristic(x, xl, xh));
}

void TBT_Totzone::DrawSymbol(QPainter &canvas)
{
    canvas.save();
    canvas.setPen(QPen(QColor(0, 0, 0), 2));
    const QPoint m = BodyCentre();
    canvas.drawLine(m + QPoint(-40, -14), m + QPoint(40, -14));
    canvas.drawLine(m + QPoint(0, -54), m + QPoint(0, 26));
    canvas.restore();
    // The red characteristic has a left slope, a flat zero segment on the horizontal axis (y -14),
    // and a right slope.
    DrawRedCurve(canvas, {{-30, 16}, {-15, -14}});
    DrawRedCurve(canvas, {{15, -14}, {30, -44}});
    DrawRedCurve(canvas, {{-15, -14}, {15, -14}});
}
