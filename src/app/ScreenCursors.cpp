/*
 * Draws the program's cursors once into 32-pixel pictures kept in a static table keyed by cursor
 * number, and builds QCursors from them on request. Get and Picture only read the table, so until
 * Load has run they give the arrow and a null picture; None is answered without the table.
 */
#include "app/ScreenCursors.h"
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 32;

struct CursorPicture {
    QPixmap picture;
    QPoint hotSpot;
};

// A function-local static, made on first use; Load fills it and the other functions only look into
// it.
QHash<int, CursorPicture> &Table()
{
    static QHash<int, CursorPicture> table;
    return table;
}

// Black strokes with a white outline, so the cursor shows on any colour.
void Outlined(QPainter &p, const QPainterPath &path, qreal width)
{
    p.setBrush(Qt::NoBrush);
    // The white pen is two pixels wider and drawn first, so one pixel of white shows on each side
    // of the black stroke.
    p.setPen(QPen(Qt::white, width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// Each case builds one path, outlines it and sets the hot spot, the pixel that counts as the
// pointer's position; an id with no case gives an empty transparent picture with hot spot (0, 0).
CursorPicture Draw(int id)
{
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    QPoint hot(0, 0);
    switch (id) {
    case ScreenCursors::Lupe:
        path.addEllipse(QRectF(2, 2, 16, 16));
        path.moveTo(16, 16);
        path.lineTo(28, 28);
        Outlined(p, path, 2.5);
        // The lens's centre: the ellipse spans 2 to 18 on each axis.
        hot = QPoint(10, 10);
        break;
    case ScreenCursors::Finger:
        path.moveTo(10, 2);
        path.lineTo(10, 16);
        path.moveTo(10, 16);
        path.lineTo(6, 14);
        path.lineTo(10, 26);
        path.lineTo(22, 26);
        path.lineTo(24, 14);
        path.lineTo(10, 12);
        Outlined(p, path, 2);
        hot = QPoint(10, 2);
        break;
    case ScreenCursors::Loeten:
        path.moveTo(2, 2);
        path.lineTo(10, 10);
        path.addRect(QRectF(10, 10, 6, 6));
        path.moveTo(16, 16);
        path.lineTo(28, 28);
        Outlined(p, path, 2);
        hot = QPoint(2, 2);
        break;
    case ScreenCursors::Hand:
        for (int f = 0; f < 4; ++f) {
            // Four fingers 5 pixels apart at x 8, 13, 18 and 23; the outer two reach up only to y
            // 7, the middle two to y 4.
            path.moveTo(8 + 5 * f, 14);
            path.lineTo(8 + 5 * f, 4 + (f == 0 || f == 3 ? 3 : 0));
        }
        path.moveTo(6, 14);
        path.lineTo(8, 26);
        path.lineTo(24, 26);
        path.lineTo(25, 14);
        Outlined(p, path, 2);
        hot = QPoint(16, 16);
        break;
    case ScreenCursors::Anschluss:
        path.moveTo(0, 8);
        path.lineTo(16, 8);
        path.moveTo(8, 0);
        path.lineTo(8, 16);
        path.addEllipse(QRectF(4, 4, 8, 8));
        Outlined(p, path, 1.5);
        hot = QPoint(8, 8);
        break;
    case ScreenCursors::Text:
        path.moveTo(4, 2);
        path.lineTo(12, 2);
        path.moveTo(8, 2);
        path.lineTo(8, 18);
        path.moveTo(4, 18);
        path.lineTo(12, 18);
        path.moveTo(14, 28);
        path.lineTo(19, 16);
        path.lineTo(24, 28);
        path.moveTo(16, 24);
        path.lineTo(22, 24);
        Outlined(p, path, 1.5);
        hot = QPoint(8, 10);
        break;
    case ScreenCursors::Invert:
        path.moveTo(0, 0);
        path.lineTo(0, 14);
        path.lineTo(4, 10);
        path.lineTo(10, 10);
        path.closeSubpath();
        Outlined(p, path, 1.5);
        // The red ring gets no white outline, unlike the arrow drawn through Outlined.
        p.setPen(QPen(Qt::red, 2));
        p.drawEllipse(QRectF(14, 14, 10, 10));
        hot = QPoint(0, 0);
        break;
    default:
        break;
    }
    p.end();
    return {pm, hot};
}

} // namespace

void ScreenCursors::Load()
{
    auto &table = Table();
    // A filled table means Load already ran, so the pictures are drawn once per process.
    if (!table.isEmpty())
        return;
    for (int id : {Lupe, Finger, Loeten, Hand, Anschluss, Text, Invert})
        table.insert(id, Draw(id));
}

QCursor ScreenCursors::Get(int id)
{
    // None needs no table entry: Qt's blank cursor hides the pointer.
    if (id == None)
        return QCursor(Qt::BlankCursor);
    const auto it = Table().constFind(id);
    if (it == Table().constEnd())
        return QCursor(Qt::ArrowCursor);
    return QCursor(it->picture, it->hotSpot.x(), it->hotSpot.y());
}

QPixmap ScreenCursors::Picture(int id)
{
    const auto it = Table().constFind(id);
    return it == Table().constEnd() ? QPixmap() : it->picture;
}
