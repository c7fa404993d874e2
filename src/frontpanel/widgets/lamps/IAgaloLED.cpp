/*
 * A widget that draws a plastic lamp from a look: shape class, angle in tenths of a degree, gap,
 * inner and outer rings, and LED size. Most setters store the new value and call Rebuild. Rebuild
 * takes four outlines from AgaloGeometry, cuts the window to the outermost one and renders a dark
 * and a lit picture; painting then only copies one of them. Resizing and turning interact:
 * resizeEvent derives the LED size from the widget size, while SetAngle resizes to the turned size
 * with m_resizing set so that derivation is skipped.
 */
#include "frontpanel/widgets/lamps/IAgaloLED.h"
#include "frontpanel/widgets/FacedElement.h"
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QRegion>
#include <cmath>

using namespace AgaloGeometry;

TIAgaloLED::TIAgaloLED(QWidget *owner) : QWidget(owner)
{
    resize(24, 14);
    Rebuild();
}

void TIAgaloLED::SetLedClass(int c)
{
    // A class outside 0..kClassCount-1, or the present class, is ignored.
    if (c == m_look.ledClass || c < 0 || c >= kClassCount)
        return;
    m_look.ledClass = c;
    Rebuild();
}

void TIAgaloLED::SetAngle(int tenths)
{
    tenths = NormaliseAngle(tenths);
    if (tenths == m_look.angle)
        return;
    m_look.angle = tenths;
    // m_resizing keeps resizeEvent from deriving a new LED size from the turned widget size, so
    // Rebuild runs once, after the resize.
    m_resizing = true;
    resize(TurnedSize(m_look));
    m_resizing = false;
    Rebuild();
}

void TIAgaloLED::SetGap(int gap)
{
    if (gap < 0 || gap == m_look.gap)
        return;
    m_look.gap = gap;
    Rebuild();
}

void TIAgaloLED::SetInnerBorder(int style, int depth)
{
    if (depth < 0 || style < 0 || style > 2)
        return;
    m_look.innerStyle = style;
    m_look.innerDepth = depth;
    Rebuild();
}

void TIAgaloLED::SetOuterBorder(int style, int depth)
{
    if (depth < 0 || style < 0 || style > 2)
        return;
    m_look.outerStyle = style;
    m_look.outerDepth = depth;
    Rebuild();
}

void TIAgaloLED::SetLedSize(int w, int h)
{
    m_look.ledWidth = std::max(0, w);
    m_look.ledHeight = std::max(0, h);
    Rebuild();
}

void TIAgaloLED::SetLedOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    Rebuild();
}

void TIAgaloLED::ShowLit(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    update();
}

void TIAgaloLED::SetLedPlasticColor(TColor colour)
{
    if (colour == m_plastic)
        return;
    m_plastic = colour;
    Rebuild();
}

void TIAgaloLED::SetLedPlasticDepth(int depth)
{
    // Only plastic depths from 1 to 10 are taken.
    if (depth < 1 || depth > 10 || depth == m_depth)
        return;
    m_depth = depth;
    Rebuild();
}

void TIAgaloLED::resizeEvent(QResizeEvent *)
{
    if (m_resizing)
        return;
    const int angle = m_look.angle;
    if (!Upright(angle)) {
        // At an oblique angle only the turned size is taken.
        const QSize turned = TurnedSize(m_look);
        if (size() != turned) {
            m_resizing = true;
            resize(turned);
            m_resizing = false;
        }
        return;
    }
    const int o = Offset(m_look);
    // At ±90 degrees the widget's width and height swap roles. For example, a 32 by 20 widget with
    // offset 2 gives an LED 16 wide and 28 high.
    const bool across = angle == 900 || angle == -900;
    const int w = (across ? height() : width()) - 2 * o;
    const int h = (across ? width() : height()) - 2 * o;
    m_look.ledWidth = std::max(0, w);
    m_look.ledHeight = std::max(0, h);
    Rebuild();
}

void TIAgaloLED::Rebuild()
{
    m_outlines = AgaloGeometry::Outlines(m_look, size());
    // The window is cut to the outermost outline: the panel shows around
    // the lamp and takes the clicks there.
    QPolygon outline;
    for (const QPointF &q : m_outlines[3])
        outline << QPoint(int(std::lround(q.x())), int(std::lround(q.y())));
    // A mask needs at least three points; with fewer points the previous mask stays.
    if (outline.size() >= 3)
        setMask(QRegion(outline));
    m_dark = Render(false);
    m_lit = Render(true);
    update();
}

QImage TIAgaloLED::Render(bool lit) const
{
    // Never larger than a lamp element may be, whatever a record asked for.
    const int W = std::clamp(width(), 1, 1000), H = std::clamp(height(), 1, 1000);
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const QColor base = Colors::ToQColor(m_plastic);
    // The dark picture uses half of each colour channel, so a red of 200 when lit is 100 when
    // dark.
    const int cr = lit ? base.red() : base.red() / 2, cg = lit ? base.green() : base.green() / 2,
              cb = lit ? base.blue() : base.blue() / 2;
    const int o = Offset(m_look);
    QImage plastic(W, H, QImage::Format_ARGB32_Premultiplied);
    // The grain generator is seeded with the colour and the lit flag, so a rebuild with the same
    // colour repeats the same grain. Each pixel's shade gets 15 minus a draw below 3 × depth, e.g.
    // +1 to +15 at depth 5. The shade is clamped to 0..255 before it scales the channels.
    QRandomGenerator rng(uint32_t(m_plastic) ^ (lit ? 0x9E3779B9u : 0u));
    for (int y = 0; y < H; ++y) {
        auto *line = reinterpret_cast<QRgb *>(plastic.scanLine(y));
        for (int x = 0; x < W; ++x) {
            int b = Brightness(x, y, W, H, o, m_depth) + 15 - int(rng.bounded(3 * m_depth));
            b = std::clamp(b, 0, 255);
            line[x] = qRgb(b * cr / 255, b * cg / 255, b * cb / 255);
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    auto poly = [&](int k) {
        QPolygonF r;
        for (const QPointF &q : m_outlines[size_t(k)])
            r << QPointF(std::round(q.x()), std::round(q.y()));
        return r;
    };
    // Rings from the outside in, each covering the part inside it.
    const auto ring = [&](int outer, int inner, int style) {
        // Each edge of the outer outline and the matching edge of the inner one bound a quad.
        // DarkEdge, given the edge and the style, picks the border colour made 32 darker or 32
        // lighter per channel.
        const QPolygonF a = poly(outer), b = poly(inner);
        const QColor c = Colors::ToQColor(BorderColor);
        const QColor light(std::min(255, c.red() + 32), std::min(255, c.green() + 32), std::min(255, c.blue() + 32));
        const QColor dark(std::max(0, c.red() - 32), std::max(0, c.green() - 32), std::max(0, c.blue() - 32));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < a.size(); ++i) {
            const int j = (i + 1) % int(a.size());
            QPolygonF quad;
            quad << a[i] << a[j] << b[j] << b[i];
            p.setBrush(DarkEdge(a[i], a[j], style) ? dark : light);
            p.drawPolygon(quad);
        }
    };
    // Layers go outer ring, inner ring, gap fill, then the grained face clipped to outline 0, each
    // later layer covering the inner part of the one before.
    if (m_look.outerStyle != iablsNone && m_look.outerDepth > 0)
        ring(3, 2, m_look.outerStyle);
    if (m_look.innerStyle != iablsNone && m_look.innerDepth > 0)
        ring(2, 1, m_look.innerStyle);
    if (m_look.gap > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(Colors::ToQColor(GapColor));
        p.drawPolygon(poly(1));
    }
    QPainterPath face;
    face.addPolygon(poly(0));
    face.closeSubpath();
    p.setClipPath(face);
    p.drawImage(0, 0, plastic);
    return img;
}

void TIAgaloLED::PaintInto(QPainter &p, QPoint at) const
{
    p.drawImage(at, m_on ? m_lit : m_dark);
}

void TIAgaloLED::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PaintInto(p, QPoint(0, 0));
    // The focus mark is drawn when the owning element has focus.
    if (parentWidget() && parentWidget()->hasFocus())
        TFP_Element::DrawFocusMark(p);
}
