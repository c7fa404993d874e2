/*
 * Stores the projector's picture names as a count minus one followed by the names. Also holds the
 * index and width rules used when showing a picture.
 */
#include "frontpanel/media/PictureList.h"
#include "core/stream/ValueStream.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"

namespace PictureList {

void Write(ValueWriter &w, const QStringList &names)
{
    w.WriteInteger(int32_t(names.size()) - 1);
    for (const QString &n : names)
        w.WriteString(n);
}

QStringList Read(ValueReader &r)
{
    const int32_t last = r.ReadInteger();
    // The count is checked before any name is read, so a damaged count never starts a huge loop;
    // -1 means an empty list. The message widens to qint64 before adding one.
    if (last < -1 || last >= kMaxPictures)
        throw StreamError(Sprachen::Pick(QStringLiteral("Ungültige Anzahl von Bildern: %1"),
                                         QStringLiteral("Invalid number of pictures: %1"),
                                         QStringLiteral("Nombre d'images invalide : %1"))
                              .arg(qint64(last) + 1));
    QStringList names;
    for (int32_t i = 0; i <= last; ++i)
        names << r.ReadString();
    return names;
}

int ClampIndex(int n, int count)
{
    // Only the upper end is limited; a negative request passes through.
    return n > count ? count : n;
}

int WidthForPicture(int pictureWidth, int pictureHeight, int elementHeight, int currentWidth)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return currentWidth;
    // Example: a 400 x 300 picture in an element 150 high gives width 200.
    return Num::RoundToInt(Extended(pictureWidth) / Extended(pictureHeight) * Extended(elementHeight));
}

} // namespace PictureList
