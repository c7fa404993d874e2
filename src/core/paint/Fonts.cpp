/*
 * Builds QFonts from Windows-style heights: zero stands for -12, a negative height sets the pixel
 * size outright, and a positive one is scaled so that ascent plus descent comes out at that
 * height. WinFont registers the family substitutions first, then applies bold, italic and height.
 * The point conversions assume 96 pixels to the inch.
 */
#include "core/paint/Fonts.h"
#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

namespace Fonts {

void InstallSubstitutions()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                              QStringLiteral("DejaVu Sans")};
    for (const char *family : {"Arial", "ARIAL", "MS Sans Serif", "Tahoma", "Verdana"})
        QFont::insertSubstitutions(QString::fromLatin1(family), sans);
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

void SetWinHeight(QFont &font, int height)
{
    if (height == 0)
        height = -12;
    if (height < 0) {
        font.setPixelSize(-height);
        return;
    }
    // Cell height: scale the pixel size so that ascent + descent matches.
    font.setPixelSize(height);
    const QFontMetricsF fm(font);
    const qreal cell = fm.ascent() + fm.descent();
    if (cell > 0) {
        // The cell grows with the pixel size, so scaling by height/cell lands the cell near
        // `height`: height 20 measuring a 23-pixel cell gives round(400/23) = 17.
        const int px = int(std::lround(height * height / cell));
        font.setPixelSize(px > 0 ? px : 1);
    }
}

int WinPointSize(int height)
{
    if (height == 0)
        height = -12;
    // Height -16 gives 16*72/96 = 12 points; height -1 gives 0.75, which rounds to 1.
    const long points = std::lround(std::abs(double(height)) * 72.0 / 96.0);
    return points < 1 ? 1 : int(points);
}

int WinHeightOfPoints(int points)
{
    // 96/72 of a whole number never ends in a half.
    return -int(std::lround(points * 96.0 / 72.0));
}

QFont WinFont(const QString &family, int height, bool bold, bool italic)
{
    InstallSubstitutions();
    QFont font(family);
    font.setBold(bold);
    font.setItalic(italic);
    SetWinHeight(font, height);
    return font;
}

} // namespace Fonts
