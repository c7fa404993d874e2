/*
 * Draws every picture of the three icon lists in code. LoadImageLists runs one index loop per list
 * and hands each index to that list's draw function through Picture, which prepares a transparent
 * 20-pixel antialiased canvas with a one-pixel black pen. Each draw function is a switch on the
 * index; the helpers Page, Magnifier and Chip draw shapes several pictures share and change the
 * painter's brush and pen, which later steps of the same case inherit. An index with no case gives
 * a transparent icon.
 */
#include "app/ToolbarPictures.h"
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Most coordinates below are fixed pixel values for a 20-pixel square; only the Text and Raster
// cases scale with S.
constexpr int S = ImageLists::kPictureSize;

// A sheet of paper in r with its top-right corner cut off 4 pixels across and down, filled white
// and outlined with the painter's current pen.
void Page(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(path);
}

// A lens from 2 to 13 and a thick handle to (18, 18); sign picks the mark inside: "+" and "-"
// share the horizontal bar, "+" adds the vertical one, and an empty or unknown sign leaves the
// lens bare, as the library's search does. The pen is left at 1.5 pixels, or red and dotted after
// "marked".
void Magnifier(QPainter &p, const QString &sign)
{
    p.setBrush(QColor(230, 240, 255));
    p.drawEllipse(QRectF(2, 2, 11, 11));
    p.setPen(QPen(Qt::black, 2.5));
    p.drawLine(QPointF(12, 12), QPointF(18, 18));
    p.setPen(QPen(Qt::black, 1.5));
    if (sign == QLatin1String("+") || sign == QLatin1String("-"))
        p.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
    if (sign == QLatin1String("+"))
        p.drawLine(QPointF(7.5, 5), QPointF(7.5, 10));
    if (sign == QLatin1String("all"))
        p.drawRect(QRectF(5, 5, 5, 5));
    if (sign == QLatin1String("objects")) {
        p.setBrush(Qt::blue);
        p.drawRect(QRectF(5, 6, 2, 3));
        p.drawRect(QRectF(8, 6, 2, 3));
    }
    if (sign == QLatin1String("marked")) {
        p.setPen(QPen(Qt::red, 1, Qt::DotLine));
        p.drawRect(QRectF(4.5, 4.5, 6, 6));
    }
}

void Chip(QPainter &p, const QRectF &r, const QColor &body)
{
    p.setBrush(body);
    p.drawRect(r);
    // Pins every 4 pixels from 2 below the top, 3 pixels long outside both sides; a body from y 2
    // to 11 gets pins at y 4 and 8.
    for (qreal y = r.top() + 2; y < r.bottom(); y += 4) {
        p.drawLine(QPointF(r.left() - 3, y), QPointF(r.left(), y));
        p.drawLine(QPointF(r.right(), y), QPointF(r.right() + 3, y));
    }
}

// Configure and ConfigureHW share one case and differ only in the wheel's colour.
void DrawToolbarPicture(QPainter &p, int index)
{
    switch (index) {
    case ImageLists::Neu: Page(p, QRectF(4, 2, 12, 16)); break;
    case ImageLists::Open:
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(2, 6, 16, 11));
        p.drawRect(QRectF(2, 4, 6, 2));
        break;
    case ImageLists::Save:
        p.setBrush(QColor(60, 60, 160));
        p.drawRect(QRectF(2, 2, 16, 16));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 3, 10, 6));
        p.drawRect(QRectF(6, 12, 8, 6));
        break;
    case ImageLists::Print:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 2, 10, 6));
        p.setBrush(Qt::lightGray);
        p.drawRect(QRectF(2, 8, 16, 7));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 13, 10, 5));
        break;
    case ImageLists::Cut:
        // Two rings with crossing blades, each blade running from one ring's top to the opposite
        // side of the picture's top.
        p.drawEllipse(QRectF(3, 12, 5, 5));
        p.drawEllipse(QRectF(12, 12, 5, 5));
        p.drawLine(QPointF(7, 12), QPointF(14, 2));
        p.drawLine(QPointF(13, 12), QPointF(6, 2));
        break;
    case ImageLists::Copy:
        Page(p, QRectF(2, 2, 10, 12));
        Page(p, QRectF(8, 6, 10, 12));
        break;
    case ImageLists::Paste:
        p.setBrush(QColor(190, 140, 80));
        p.drawRect(QRectF(2, 3, 12, 15));
        Page(p, QRectF(8, 7, 10, 12));
        break;
    case ImageLists::Dupliz:
        Chip(p, QRectF(4, 2, 7, 9), QColor(255, 255, 200));
        Chip(p, QRectF(9, 9, 7, 9), QColor(255, 255, 200));
        break;
    case ImageLists::Delete:
        // This pen cannot reach another picture: Picture makes a fresh painter for each icon.
        p.setPen(QPen(Qt::red, 3));
        p.drawLine(QPointF(4, 4), QPointF(16, 16));
        p.drawLine(QPointF(16, 4), QPointF(4, 16));
        break;
    case ImageLists::Text: {
        QFont f = p.font();
        f.setPixelSize(16);
        f.setBold(true);
        p.setFont(f);
        // Centred in the whole S x S square with a 16-pixel bold font, so it follows S unlike the
        // fixed coordinates of the other cases.
        p.drawText(QRectF(0, 0, S, S), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case ImageLists::Raster:
        p.setPen(QPen(Qt::darkGray, 1));
        // A dot every 4 pixels from 3: at S = 20 that is 3, 7, 11, 15 and 19 on each axis, 25
        // dots.
        for (int i = 3; i < S; i += 4)
            for (int j = 3; j < S; j += 4)
                p.drawPoint(i, j);
        break;
    case ImageLists::SList:
        Page(p, QRectF(4, 2, 12, 16));
        // Text lines at y 6, 9, 12 and 15 on the page.
        for (int y = 6; y < 16; y += 3)
            p.drawLine(QPointF(6, y), QPointF(14, y));
        break;
    case ImageLists::ZoomPlus: Magnifier(p, QStringLiteral("+")); break;
    case ImageLists::ZoomMinus: Magnifier(p, QStringLiteral("-")); break;
    case ImageLists::ZoomAll: Magnifier(p, QStringLiteral("all")); break;
    case ImageLists::ZoomObjects: Magnifier(p, QStringLiteral("objects")); break;
    case ImageLists::ZoomMarked: Magnifier(p, QStringLiteral("marked")); break;
    case ImageLists::Compile:
        p.setBrush(QColor(80, 160, 80));
        p.drawRect(QRectF(3, 3, 14, 14));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(6, 10), QPointF(9, 13));
        p.drawLine(QPointF(9, 13), QPointF(14, 6));
        break;
    case ImageLists::Configure:
    case ImageLists::ConfigureHW:
        p.setBrush(index == ImageLists::Configure ? QColor(200, 200, 230) : QColor(230, 200, 160));
        p.drawEllipse(QRectF(3, 3, 14, 14));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(7, 7, 6, 6));
        break;
    case ImageLists::Fpl:
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(2, 3, 16, 14));
        p.setBrush(Qt::red);
        p.drawEllipse(QRectF(5, 6, 4, 4));
        p.setBrush(Qt::green);
        p.drawEllipse(QRectF(11, 6, 4, 4));
        // Drawn with the green brush still set, but a line takes only the pen.
        p.drawLine(QPointF(5, 14), QPointF(15, 14));
        break;
    default: break;
    }
}

void DrawBiboPicture(QPainter &p, int index)
{
    switch (index) {
    case ImageLists::Led:
        p.setBrush(Qt::red);
        p.drawEllipse(QRectF(4, 4, 12, 12));
        break;
    case ImageLists::Gatter:
        Chip(p, QRectF(5, 3, 10, 14), QColor(255, 255, 200));
        // The sign uses the painter's default font, unlike the Text case, which sets its own.
        p.drawText(QRectF(5, 3, 10, 14), Qt::AlignCenter, QStringLiteral("&"));
        break;
    case ImageLists::Analog: {
        QPainterPath wave;
        wave.moveTo(2, 10);
        // A wave through (2, 10), (10, 10) and (18, 10), bulging up in the first half and down in
        // the second.
        wave.cubicTo(6, 0, 8, 0, 10, 10);
        wave.cubicTo(12, 20, 14, 20, 18, 10);
        p.drawPath(wave);
        break;
    }
    case ImageLists::Diverses:
        p.setBrush(Qt::lightGray);
        p.drawRect(QRectF(3, 3, 6, 6));
        p.drawEllipse(QRectF(11, 3, 6, 6));
        p.drawRect(QRectF(3, 11, 6, 6));
        p.drawEllipse(QRectF(11, 11, 6, 6));
        break;
    case ImageLists::Hardware:
        Chip(p, QRectF(4, 5, 12, 10), QColor(60, 60, 60));
        break;
    case ImageLists::Makro:
        Chip(p, QRectF(5, 3, 10, 14), QColor(200, 230, 255));
        p.drawText(QRectF(5, 3, 10, 14), Qt::AlignCenter, QStringLiteral("M"));
        break;
    case ImageLists::BiboAll:
        p.setBrush(QColor(160, 120, 60));
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(3 + 5 * i, 3, 4, 14));
        break;
    case ImageLists::Search: Magnifier(p, QString()); break;
    default: break;
    }
}

void DrawButtonBarPicture(QPainter &p, int index)
{
    switch (index) {
    case ImageLists::BtnStandard: {
        QPainterPath arrow;
        arrow.moveTo(5, 2);
        arrow.lineTo(5, 16);
        arrow.lineTo(8.5, 12.5);
        arrow.lineTo(11, 18);
        arrow.lineTo(13, 17);
        arrow.lineTo(10.5, 11.5);
        arrow.lineTo(15, 11.5);
        arrow.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(arrow);
        break;
    }
    case ImageLists::BtnLine:
        // A wire round a corner between two connection points.
        p.setPen(QPen(QColor(0, 0, 160), 2));
        // Drawn before the dots so that the red ends cover the wire's ends.
        p.drawPolyline(QPolygonF({QPointF(3, 5), QPointF(12, 5), QPointF(12, 15), QPointF(17, 15)}));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::red);
        p.drawEllipse(QPointF(3, 5), 2, 2);
        p.drawEllipse(QPointF(17, 15), 2, 2);
        break;
    case ImageLists::BtnStart: {
        QPainterPath play;
        play.moveTo(5, 3);
        play.lineTo(16, 10);
        play.lineTo(5, 17);
        play.closeSubpath();
        p.setBrush(QColor(40, 170, 40));
        p.drawPath(play);
        break;
    }
    case ImageLists::BtnStop:
        p.setBrush(QColor(190, 30, 30));
        p.drawRect(QRectF(4.5, 4.5, 11, 11));
        break;
    case ImageLists::BtnHilo:
        // A pulse on a wire: low in blue, high in red.
        p.setPen(QPen(Qt::blue, 2));
        // The blue stretches on either side meet the red pulse's edges at x 7 and x 13.
        p.drawLine(QPointF(2, 15), QPointF(7, 15));
        p.drawLine(QPointF(13, 15), QPointF(18, 15));
        p.setPen(QPen(Qt::red, 2));
        p.drawPolyline(QPolygonF({QPointF(7, 15), QPointF(7, 5), QPointF(13, 5), QPointF(13, 15)}));
        break;
    case ImageLists::BtnStatus:
        // A component with its pin levels marked.
        Chip(p, QRectF(6, 3, 8, 14), QColor(255, 255, 200));
        // No pen for the level squares, so each is a plain filled block; the chip kept its outline
        // because it was drawn before.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::red);
        p.drawRect(QRectF(2, 4, 3, 3));
        p.drawRect(QRectF(15, 12, 3, 3));
        p.setBrush(Qt::blue);
        p.drawRect(QRectF(2, 12, 3, 3));
        p.drawRect(QRectF(15, 4, 3, 3));
        break;
    case ImageLists::BtnFront:
        // A panel with a lamp and a knob.
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(2, 3, 16, 14));
        p.setBrush(Qt::red);
        p.drawEllipse(QRectF(4.5, 6, 4, 4));
        p.setBrush(QColor(90, 90, 90));
        p.drawEllipse(QRectF(10.5, 5.5, 6, 6));
        p.drawLine(QPointF(4.5, 14), QPointF(15.5, 14));
        break;
    case ImageLists::BtnHint: {
        // The yellow hint box with two lines of text.
        QPainterPath bubble;
        bubble.addRect(QRectF(2, 3, 16, 10));
        bubble.moveTo(5, 13);
        bubble.lineTo(5, 18);
        bubble.lineTo(9, 13);
        p.setBrush(QColor(255, 255, 225));
        // simplified() merges the box and its pointer into one outline, so no line shows where
        // they join.
        p.drawPath(bubble.simplified());
        p.drawLine(QPointF(5, 6.5), QPointF(15, 6.5));
        p.drawLine(QPointF(5, 9.5), QPointF(12, 9.5));
        break;
    }
    default: break;
    }
}

// A transparent picture with black strokes drawn by `draw`.
QIcon Picture(void (*draw)(QPainter &, int), int index)
{
    QPixmap pm(S, S);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    draw(p, index);
    p.end();
    return QIcon(pm);
}

} // namespace

ImageLists ImageLists::LoadImageLists()
{
    ImageLists lists;
    // Indexes run from 0 in enum order, so each vector position equals its enum value.
    for (int i = 0; i < ToolbarCount; ++i)
        lists.IL_Toolbar.push_back(Picture(DrawToolbarPicture, i));
    for (int i = 0; i < BiboCount; ++i)
        lists.IL_Bibo.push_back(Picture(DrawBiboPicture, i));
    for (int i = 0; i < ButtonBarCount; ++i)
        lists.IL_Buttons.push_back(Picture(DrawButtonBarPicture, i));
    return lists;
}
