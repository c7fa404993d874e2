/*
 * Describes the eleven switch picture types and five colours, draws each picture in code on
 * request, and turns pictures by quarter turns. Picture splits a number into colour, type and
 * state. Draw then paints the type with the colour's Shades into an image of the type's size from
 * kTypes. Lever, Rocker and Rotary draw the shapes that several types share. Type, TypeName and
 * ColourName clamp their index, so out-of-range values give the nearest entry.
 */
#include "frontpanel/switches/SwitchPictures.h"
#include "core/text/Sprachen.h"
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace SwitchPictures {
namespace {

// Entries are in TSchalterTyp order, because Draw switches on the same index that Picture uses
// here: names, width, height, Transparent, Resizable.
const std::array<TypeInfo, kTypeCount> kTypes = {{
    {{"Kippschalter I", "Flip switch I", "Modèle à levier - 1"}, 20, 20, true, false},
    {{"Druckschalter", "Button switch", "Modèle à poussoir carré"}, 20, 20, false, false},
    {{"Wippschalter", "Bob switch", "Modèle à bascule"}, 25, 34, false, false},
    {{"Drehschalter I", "Rotary switch I", "Modèle rotatif - 1"}, 40, 40, false, false},
    {{"Kippschalter II", "Flip switch II", "Modèle à levier - 2"}, 27, 40, true, false},
    {{"Wippschalter ein/aus", "Bob switch on/off", "Modèle à bascule on/off"}, 100, 144, false, true},
    {{"Wippschalter einfach", "Bob switch simple", "Modèle à bascule simple"}, 102, 143, false, true},
    {{"Wippschalter mit Beleuchtung I", "Bob switch with illumination I", "Modèle à bascule avec éclairage - 1"}, 102,
     143, false, true},
    {{"Wippschalter mit Beleuchtung II", "Bob switch with illumination II", "Modèle à bascule avec éclairage - 2"}, 65,
     104, false, true},
    {{"Drehschalter II", "Rotary switch II", "Modèle rotatif - 2"}, 50, 50, false, false},
    {{"Drucktaster", "Push button", "Modèle à poussoir rond"}, 33, 33, true, false},
}};

// Rows are in TFarbe order: German, English, French.
const char *const kColourNames[kColourCount][3] = {
    {"schwarz/weiß", "Black / White", "Noir / Blanc"}, {"grün", "Green", "Vert"}, {"gelb", "Yellow", "Jaune"},
    {"rot", "Red", "Rouge"}, {"blau", "Blue", "Bleu"}};

// The picture colour, a lit variant and a dark one.
struct Shades {
    QColor base, lit, dark;
};
Shades ShadesOf(int colour)
{
    // schwarz, and any unknown colour, take the default shades.
    switch (colour) {
    case gruen: return {QColor(0, 150, 0), QColor(80, 255, 80), QColor(0, 70, 0)};
    case gelb: return {QColor(220, 200, 0), QColor(255, 255, 120), QColor(120, 110, 0)};
    case rot: return {QColor(200, 0, 0), QColor(255, 90, 90), QColor(90, 0, 0)};
    case blau: return {QColor(0, 60, 200), QColor(110, 160, 255), QColor(0, 20, 100)};
    default: return {QColor(40, 40, 40), QColor(250, 250, 250), QColor(10, 10, 10)};
    }
}

// Left out of transparent pictures: their top-left pixel has it.
const QColor kKey(255, 0, 255);
const QColor kPlate(192, 192, 192);
const QColor kMetal(160, 160, 168);

void Lever(QPainter &p, QPointF root, QPointF tip, double width, const Shades &s)
{
    p.setPen(QPen(s.dark, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(root, tip);
    p.setPen(Qt::NoPen);
    p.setBrush(s.base);
    p.drawEllipse(tip, width * 0.8, width * 0.8);
}

void Rocker(QPainter &p, QRectF r, bool on, const Shades &s, bool marks, bool lamp)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kPlate);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // The rocker sits 15 % in from the sides and 8 % in from the top and bottom. On the 100 x 144
    // picture it is 70 x 120.96 at (15, 11.52), split into two halves.
    const QRectF inner = r.adjusted(r.width() * 0.15, r.height() * 0.08, -r.width() * 0.15, -r.height() * 0.08);
    const QRectF top(inner.left(), inner.top(), inner.width(), inner.height() / 2);
    const QRectF bottom(inner.left(), inner.center().y(), inner.width(), inner.height() / 2);
    // The pressed half is dark, the raised half light: on presses the top.
    p.setBrush(on ? s.dark : s.base);
    p.drawRect(top);
    p.setBrush(on ? s.base : s.dark);
    p.drawRect(bottom);
    // marks draws a vertical bar in the top half and a ring in the bottom half. lamp adds a window
    // in the top half, lit when on and dark grey when off.
    if (marks) {
        p.setPen(QPen(Qt::white, std::max(1.0, inner.width() / 20)));
        p.drawLine(QPointF(top.center().x(), top.top() + top.height() * 0.3),
                   QPointF(top.center().x(), top.bottom() - top.height() * 0.3));
        p.setBrush(Qt::NoBrush);
        const double d = bottom.height() * 0.35;
        p.drawEllipse(bottom.center(), d / 2, d / 2);
    }
    if (lamp) {
        const QRectF window(inner.left() + inner.width() * 0.3, top.top() + top.height() * 0.25, inner.width() * 0.4,
                            top.height() * 0.5);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(on ? s.lit : QColor(60, 60, 60));
        p.drawRect(window);
    }
}

void Rotary(QPainter &p, QRectF r, bool on, const Shades &s, bool ridged)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kPlate);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QPointF c = r.center();
    // The disc has a radius of 0.38 of the width. With ridged, a metal disc is drawn with a
    // coloured centre at 0.7 of that radius.
    const double rad = r.width() * 0.38;
    p.setBrush(ridged ? kMetal : s.base);
    p.drawEllipse(c, rad, rad);
    if (ridged) {
        p.setBrush(s.base);
        p.drawEllipse(c, rad * 0.7, rad * 0.7);
    }
    // The pointer: to the upper right when on, the upper left when off.
    const double dx = (on ? 1 : -1) * rad * 0.62;
    // The pointer runs at 45 degrees, 0.62 of the radius along each axis. Its pen is at least 2
    // pixels wide; a 40-pixel picture gives 3.3.
    p.setPen(QPen(on ? s.lit : Qt::white, std::max(2.0, r.width() / 12), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(dx, -rad * 0.62));
}

void Draw(QPainter &p, int typ, bool on, const Shades &s, int w, int h)
{
    const QRectF all(0, 0, w, h);
    switch (typ) {
    // The coordinates here fit the 20 x 20 size in kTypes: a nut of radius 6 at the centre, and a
    // lever up to 2.5 when on or down to 17.5 when off.
    case Kippschalter: {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(kMetal);
        p.drawEllipse(QPointF(10, 10), 6, 6);
        Lever(p, {10, 10}, {10, on ? 2.5 : 17.5}, 3, s);
        break;
    }
    case Druckschalter: {
        // On: a dark square with a black edge and a lit centre. Off: a base square with a white
        // edge.
        p.fillRect(all, kPlate);
        p.setPen(QPen(on ? Qt::black : Qt::white, 1));
        p.setBrush(on ? s.dark : s.base);
        p.drawRect(QRectF(3, 3, 13, 13));
        if (on)
            p.fillRect(QRectF(8, 8, 4, 4), s.lit);
        break;
    }
    case Wippschalter: Rocker(p, all, on, s, false, false); break;
    case Drehschalter: Rotary(p, all, on, s, false); break;
    case Kippschalter2: {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(kMetal);
        QPainterPath nut;
        // A hexagon of radius 9 around the lever root of the 27 x 40 picture.
        for (int i = 0; i < 6; ++i) {
            const double a = M_PI / 3 * i;
            const QPointF v(13.5 + 9 * std::cos(a), 20 + 9 * std::sin(a));
            i == 0 ? nut.moveTo(v) : nut.lineTo(v);
        }
        nut.closeSubpath();
        p.drawPath(nut);
        Lever(p, {13.5, 20}, {13.5, on ? 4.0 : 36.0}, 4, s);
        break;
    }
    case Wippe1: Rocker(p, all, on, s, true, false); break;
    // Wippe2 is drawn like Wippschalter at its own size, while Wippe3 and Wippe4 share the rocker
    // with the lamp window.
    case Wippe2: Rocker(p, all, on, s, false, false); break;
    case Wippe3:
    case Wippe4: Rocker(p, all, on, s, false, true); break;
    case Drehschalter2: Rotary(p, all, on, s, true); break;
    case Drucktaster: {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(kMetal);
        p.drawEllipse(QPointF(16.5, 16.5), 15, 15);
        p.setBrush(on ? s.lit : s.base);
        // The pressed button is drawn smaller, radius 10 on and 11.5 off, inside a metal ring of
        // radius 15.
        p.drawEllipse(QPointF(16.5, 16.5), on ? 10.0 : 11.5, on ? 10.0 : 11.5);
        break;
    }
    default: break;
    }
}

} // namespace

const TypeInfo &Type(int typ)
{
    // -1 gives Kippschalter, and 99 gives Drucktaster.
    return kTypes[size_t(std::clamp(typ, 0, kTypeCount - 1))];
}

QString TypeName(int typ)
{
    const auto &n = Type(typ).Names;
    return Sprachen::Pick(QString::fromUtf8(n[0]), QString::fromUtf8(n[1]), QString::fromUtf8(n[2]));
}

QString ColourName(int colour)
{
    const auto &n = kColourNames[std::clamp(colour, 0, kColourCount - 1)];
    return Sprachen::Pick(QString::fromUtf8(n[0]), QString::fromUtf8(n[1]), QString::fromUtf8(n[2]));
}

int NumberBase(int colour)
{
    // gelb (2) gives 12300; its pictures are 12300..12321.
    return colour >= 0 && colour < kColourCount ? kFirstNumber + 100 * colour : 0;
}

QImage Picture(int number)
{
    // 12305 gives colour 2 and within 5, which is type 2 (Wippschalter), on. Division truncates
    // toward zero, so 12050 would also give colour 0; that is why numbers below kFirstNumber are
    // checked. Within 22..99 of a colour there is no picture.
    const int colour = (number - kFirstNumber) / 100;
    const int within = number - NumberBase(colour);
    if (number < kFirstNumber || colour >= kColourCount || within < 0 || within >= 2 * kTypeCount)
        return {};
    const int typ = within / 2;
    const bool on = within % 2 == 1;
    const TypeInfo &t = kTypes[size_t(typ)];
    QImage image(t.Width, t.Height, QImage::Format_RGB32);
    // Transparent types start from the key colour, the others from the plate colour.
    image.fill(t.Transparent ? kKey : kPlate);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, !t.Transparent); // keep the key colour exact at the edges
    Draw(p, typ, on, ShadesOf(colour), t.Width, t.Height);
    return image;
}

QImage Rotate90(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const int w = picture.width();
    const int h = picture.height();
    const QImage::Format f = picture.format();
    // Indexed formats copy pixel indices and the colour table; the others copy colour values.
    const bool indexed = f == QImage::Format_Indexed8 || f == QImage::Format_Mono || f == QImage::Format_MonoLSB;
    // Pixel format and colour table stay as they are.
    QImage turned(h, w, f);
    if (indexed)
        turned.setColorTable(picture.colorTable());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            turned.setPixel(y, w - 1 - x, indexed ? uint(picture.pixelIndex(x, y)) : picture.pixel(x, y));
    return turned;
}

QImage Rotate180(const QImage &picture)
{
    return picture.mirrored(true, true);
}

QImage Rotate270(const QImage &picture)
{
    // A half turn after a counter-clockwise quarter turn gives a clockwise quarter turn.
    return Rotate180(Rotate90(picture));
}

QImage Turned(const QImage &picture, int winkel)
{
    switch (winkel) {
    // winkel 1 is one clockwise quarter turn and 3 is three, done as one counter-clockwise turn.
    // Any other value returns the picture unturned.
    case 1: return Rotate270(picture);
    case 2: return Rotate180(picture);
    case 3: return Rotate90(picture);
    default: return picture;
    }
}

} // namespace SwitchPictures
