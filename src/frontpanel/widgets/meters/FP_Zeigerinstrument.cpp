/*
 * Implements the front panel's pointer meter as two widgets. TMeter keeps the value, the range,
 * the unit and the colour style. tmesswerk fills TMeter's inner area and draws the dial and
 * pointer. TMeter's setters push each change into the movement, then call LayoutLabels or
 * DialChanged so the cached dial picture is built again on the next paint. A new value only marks
 * the picture changed; RefreshPicture turns it into an angle with MeterGeometry::AngleOf and calls
 * Aim. Aim moves the pointer at once, or starts a 50 ms timer whose ticks swing it toward the
 * target, repainting only the strip the pointer covers.
 */
#include "frontpanel/widgets/meters/FP_Zeigerinstrument.h"
#include "core/model/PropertyDialog.h"
#include "core/paint/Fonts.h"
#include "core/paint/Gradient_Fill.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/meters/MeterRecord.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/ElementGeometry.h"
#include <QLocale>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <cmath>

using namespace MeterGeometry;

namespace {
using Translator::T;
// Rounds the many label positions that are worked out in doubles.
int Round(double x)
{
    return Num::RoundToInt(x);
}
} // namespace

// --- tmesswerk -------------------------------------------------------------------------------

tmesswerk::tmesswerk(QWidget *owner) : QWidget(owner)
{
    // Clicks pass through the movement to the TMeter beneath it, so the panel element keeps its
    // mouse handling.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (Holder &h : Holders)
        h.font = Fonts::WinFont(QStringLiteral("Arial"), -10, true);
    // Each timeout moves the pointer one step; only Aim starts the timer, and InertiaTick stops
    // it.
    m_timer = new QTimer(this);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &tmesswerk::InertiaTick);
}

void tmesswerk::Aim(double angle)
{
    TargetAngle = angle;
    // With no inertia the pointer jumps to the target, and any swing still running is ended.
    // PointerAngle is left as it is, because paintEvent then draws at TargetAngle.
    if (Inertia == 0) {
        m_timer->stop();
        MovePointer(angle);
        return;
    }
    // The timer runs only while the pointer swings toward its target.
    if (PointerAngle != TargetAngle && !m_timer->isActive())
        m_timer->start();
}

void tmesswerk::DialChanged()
{
    // Only marks the cached picture stale; Dial() repaints it lazily on the next paint.
    m_dialValid = false;
    // An opaque dial covers the whole movement: the meter beneath need not
    // paint when only the pointer moves.
    setAttribute(Qt::WA_OpaquePaintEvent, !Transparent);
    update();
}

void tmesswerk::resizeEvent(QResizeEvent *)
{
    // Label fonts and places depend on the size, so they are laid out before the dial is marked
    // stale.
    LayoutLabels();
    DialChanged();
}

void tmesswerk::LayoutLabels()
{
    const int W = width(), H = height();
    // Gives the holder a new font of the given height; a height of zero becomes -1, so a very
    // small meter still gets a font.
    auto set = [&](int which, int fontHeight) -> Holder & {
        Holder &h = Holders[which];
        h.font = Fonts::WinFont(QStringLiteral("Arial"), fontHeight == 0 ? -1 : fontHeight, true);
        return h;
    };
    auto size = [](const Holder &h) {
        const QFontMetrics m(h.font);
        return QSize(m.horizontalAdvance(h.text), m.height());
    };
    auto centred = [&](const Holder &h) { return W / 2 - size(h).width() / 2; };
    // Indexes into Holders, in the order unit, start, end, caption.
    enum { unit, start, end, caption };
    switch (MeterType) {
    // Type 0: unit centred below the middle, ends in the lower corners, caption centred at the
    // top. For H=90, W=150 the unit font is -15 at y=54, and the ends sit at y=77 with a 11-pixel
    // side margin.
    case 0: {
        Holder &u = set(unit, -(H / 6));
        u.pos = {centred(u), H * 12 / 20};
        Holder &s = set(start, -(H / 10));
        s.pos = {W / 13, H * 12 / 14};
        Holder &e = set(end, -(H / 10));
        // The end label is right-aligned with the same W/13 margin the start label has on the
        // left.
        e.pos = {W - W / 13 - size(e).width(), H * 12 / 14};
        Holder &c = set(caption, -(H / 9));
        c.pos = {centred(c), H / 9};
        break;
    }
    // Type 1: the ends and the caption share one row at H/20, and the unit sits low at 16/20 of
    // the height.
    case 1: {
        Holder &u = set(unit, -(H / 6));
        u.pos = {centred(u), Round(16 * H / 20.0)};
        Holder &s = set(start, Round(-H / 8.0));
        s.pos = {W / 13, Round(H / 20.0)};
        Holder &e = set(end, Round(-H / 8.0));
        e.pos = {W - W / 13 - size(e).width(), Round(H / 20.0)};
        Holder &c = set(caption, Round(-H / 8.0));
        c.pos = {centred(c), Round(H / 20.0)};
        break;
    }
    // Types 2 and 3 use smaller fonts: start at the bottom and end at the top at a quarter of the
    // width, caption and unit centred vertically at the left and right.
    case 2:
    case 3: {
        Holder &u = set(unit, -(H / 30) - 4);
        u.pos = {Round(16 * W / 20.0), H / 2 - size(u).height() / 2};
        const int f = Round(-H / 30.0 - 4);
        Holder &s = set(start, f);
        s.pos = {Round(W / 4.0), H - size(s).height()};
        Holder &e = set(end, f);
        e.pos = {Round(W / 4.0), 0};
        Holder &c = set(caption, f);
        c.pos = {Round(W / 20.0), H / 2 - size(c).height() / 2};
        break;
    }
    // Types 4 to 7: top is true for 6 and 7, right for 5 and 7. The unit sits at one or two thirds
    // of the width and height, and the other labels go into corners with a margin of 2, or 3 for
    // the top types. For example, type 4 puts start at the bottom right, end at the top left and
    // caption at the top right.
    default: {
        const bool top = MeterType >= 6;
        const bool right = MeterType == 5 || MeterType == 7;
        Holder &u = set(unit, -(H / 6));
        const double ux = right ? 2 * W / 3.0 : W / 3.0;
        u.pos = {Round(ux - size(u).width() / 2.0), Round((top ? H / 3.0 : 2 * H / 3.0) - size(u).height() / 2.0)};
        Holder &s = set(start, -(H / 12));
        Holder &e = set(end, -(H / 12));
        Holder &c = set(caption, -(H / 9));
        const int gap = top ? 3 : 2;
        const int sRight = Round(W - size(s).width() - double(gap));
        const int eRight = Round(W - size(e).width() - double(gap));
        const int cRight = Round(W - size(c).width() - double(gap));
        if (!top) {
            s.pos = {MeterType == 4 ? Round(W - size(s).width() - 2.0) : 2, Round(H - double(size(s).height()))};
            e.pos = {MeterType == 4 ? 2 : eRight, 2};
            c.pos = {MeterType == 4 ? cRight : 2, 2};
        } else {
            s.pos = {MeterType == 6 ? 2 : sRight, Round(H - double(size(s).height()))};
            e.pos = {MeterType == 6 ? eRight : 2, 2};
            c.pos = {MeterType == 6 ? cRight : 2, Round(H - double(size(c).height()))};
        }
        break;
    }
    }
    // Fonts and places are baked into the dial picture, so it must be painted again.
    DialChanged();
}

QImage tmesswerk::Dial()
{
    // The cache is rebuilt when it is stale, or when the clamped widget size no longer matches the
    // image.
    if (!m_dialValid || m_dial.size() != QSize(ClampSide(width()), ClampSide(height()))) {
        m_dial = QImage(ClampSide(width()), ClampSide(height()), QImage::Format_ARGB32_Premultiplied);
        // Starts transparent, so with Transparent set the parts the scale leaves bare show the
        // meter beneath.
        m_dial.fill(Qt::transparent);
        QPainter p(&m_dial);
        PaintDial(p);
        m_dialValid = true;
    }
    return m_dial;
}

void tmesswerk::PaintDial(QPainter &p)
{
    const int W = width(), H = height();
    const QPoint pivot = Pivot(MeterType, W, H);
    // An opaque dial gets a gradient from DialColor to that colour scaled by 1.08.
    if (!Transparent) {
        const TColor dial = Colors::FromQColor(Colors::ToQColor(DialColor));
        Gradient_Fill::FillGradient(p, TRect{0, 0, W, H}, dial, Gradient_Fill::ScaleColor(dial, 1.08), true,
                                    Gradient_Fill::GradientSwitch());
    }
    const QColor scale = Colors::ToQColor(ScaleColor);
    // Scale characteristic 3 (the dialog's "Keine") draws no arcs or ticks, only the texts.
    if (ScaleCharacteristic != 3) {
        const int S = RadiusBase(MeterType, W, H);
        // Radii from the base radius S: d is the scale arc, g and h are the short and long tick
        // ends, f is the mirror arc inside d. For S=80: d=90, g=96, h=101, and f=82 for type 0 or
        // 87 for types 1 to 3.
        const int d = S + S / 8, g = d + S / 12, h = d + S / 7;
        const int f = MeterType >= 1 && MeterType <= 3 ? d - S / 25 : d - S / 10;
        // A polyline from kEndAngle onward. The scale uses 100 segments of pi/200 and the mirror
        // uses 50 of pi/100, so both span pi/2.
        auto arc = [&](int radius, int segments, double step) {
            QPolygon line;
            for (int k = 0; k <= segments; ++k)
                line << ScalePoint(MeterType, pivot, W, H, radius, kEndAngle + k * step);
            p.drawPolyline(line);
        };
        p.setPen(QPen(scale, 1));
        arc(d, 100, kPi / 200);
        p.setPen(QPen(Colors::ToQColor(MirrorColor), 2));
        arc(f, 50, kPi / 100);
        p.setPen(QPen(scale, 1));
        // A separate tick at kStartAngle, long only when FirstMajor is 1.
        p.drawLine(ScalePoint(MeterType, pivot, W, H, d, kStartAngle),
                   ScalePoint(MeterType, pivot, W, H, FirstMajor == 1 ? h : g, kStartAngle));
        // Divisions+1 ticks (i = 0 to Divisions); LongTicks, fed i+1, decides whether each one
        // ends at h (long) or g (short).
        LongTicks ticks(FirstMajor, MajorStep);
        for (int i = 0; i <= Divisions; ++i) {
            const double m = TickAngle(ScaleCharacteristic, MeterType, i, Divisions);
            const int end = ticks.Next(i + 1) ? h : g;
            p.drawLine(ScalePoint(MeterType, pivot, W, H, d, m), ScalePoint(MeterType, pivot, W, H, end, m));
        }
    }
    p.setPen(scale);
    auto out = [&](const Holder &h, const QString &text) {
        p.setFont(h.font);
        // drawText takes a baseline, so the ascent turns the holder's top-left place into one.
        p.drawText(h.pos.x(), h.pos.y() + QFontMetrics(h.font).ascent(), text);
    };
    // Bar types 2 and 3 draw only the two end labels, each followed by the unit; the unit and
    // caption holders are not drawn.
    if (MeterType == 2 || MeterType == 3) {
        out(Holders[1], Holders[1].text + QLatin1Char(' ') + Holders[0].text);
        out(Holders[2], Holders[2].text + QLatin1Char(' ') + Holders[0].text);
    } else {
        for (const Holder &h : Holders)
            out(h, h.text);
    }
}

void tmesswerk::DrawPointer(QPainter &p, QPoint tip) const
{
    const int W = width(), H = height();
    const QPoint pv = Pivot(MeterType, W, H);
    const int x = tip.x(), y = tip.y();
    p.setPen(QPen(Colors::ToQColor(PointerColor), 1));
    // Each pointer is two 1-pixel lines side by side. Types 1 to 3 are bars from an edge: type 1
    // from the bottom, type 2 from the left edge, type 3 from the right edge. The other types
    // swing from the pivot, with the second line offset down for 4 and 7 and up for the rest.
    switch (MeterType) {
    case 0:
        p.drawLine(pv, tip);
        p.drawLine(pv.x() + 1, pv.y(), x + 1, y);
        break;
    case 1:
        p.drawLine(x, H - 1, x, y);
        p.drawLine(x + 1, H - 1, x + 1, y);
        break;
    case 2:
        p.drawLine(1, y, x, y);
        p.drawLine(1, y + 1, x, y + 1);
        break;
    case 3:
        p.drawLine(W, y, x, y);
        p.drawLine(W, y + 1, x, y + 1);
        break;
    case 4:
    case 7:
        p.drawLine(pv, tip);
        p.drawLine(pv.x() + 1, pv.y() + 1, x + 1, y + 1);
        break;
    default:
        p.drawLine(pv, tip);
        p.drawLine(pv.x() + 1, pv.y() - 1, x + 1, y - 1);
        break;
    }
}

QRect tmesswerk::PointerBounds(QPoint tip) const
{
    const QPoint pv = Pivot(MeterType, width(), height());
    // Swinging pointers span pivot to tip; the bar types instead span from their edge to the tip.
    QRect r = QRect(pv, tip).normalized();
    if (MeterType == 1)
        r = QRect(QPoint(tip.x(), tip.y()), QPoint(tip.x() + 1, height())).normalized();
    else if (MeterType == 2)
        r = QRect(QPoint(0, tip.y()), QPoint(tip.x(), tip.y() + 1)).normalized();
    else if (MeterType == 3)
        r = QRect(QPoint(tip.x(), tip.y()), QPoint(width(), tip.y() + 1)).normalized();
    // Grown by 2 pixels to cover the second line and the pen, then kept inside the widget.
    return r.adjusted(-2, -2, 2, 2).intersected(rect());
}

void tmesswerk::MovePointer(double angle)
{
    const QPoint tip = PointerTip(MeterType, Pivot(MeterType, width(), height()), width(), height(), angle);
    // A tip on the same pixel needs no repaint, so inertia steps smaller than a pixel cost
    // nothing.
    if (m_tipValid && tip == m_tip)
        return;
    // One rectangle over the old and the new pointer.
    const QRect strip = m_tipValid ? PointerBounds(m_tip) | PointerBounds(tip) : PointerBounds(tip);
    m_tip = tip;
    m_tipValid = true;
    update(strip);
}

void tmesswerk::InertiaTick()
{
    // Stops on zero inertia, or once the pointer is within 1e-9 of the target; in the second case
    // it snaps to the target exactly.
    if (Inertia == 0 || std::fabs(PointerAngle - TargetAngle) < 1e-9) {
        PointerAngle = Inertia == 0 ? PointerAngle : TargetAngle;
        m_timer->stop();
        return;
    }
    // The next angle comes from MeterGeometry::InertiaTick, given the current angle, the target
    // and Inertia.
    PointerAngle = MeterGeometry::InertiaTick(PointerAngle, TargetAngle, Inertia);
    MovePointer(PointerAngle);
}

void tmesswerk::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // A partial update repaints only its strip: the cached dial there erases the old pointer
    // before the new one is drawn.
    p.setClipRegion(event->region());
    p.drawImage(0, 0, Dial());
    // Without inertia Aim never advances PointerAngle, so TargetAngle is where the pointer stands.
    const double angle = Inertia != 0 ? PointerAngle : TargetAngle;
    // Records the drawn tip, so the next MovePointer's strip also covers this pointer.
    m_tip = PointerTip(MeterType, Pivot(MeterType, width(), height()), width(), height(), angle);
    m_tipValid = true;
    DrawPointer(p, m_tip);
}

// --- TMeter -------------------------------------------------------------------------------------

TMeter::TMeter(QWidget *owner) : TFacedElement<MeterFace>(owner)
{
    resize(160, 96);
    BevelInner = 1;
    BevelOuter = 2;
    BevelWidth = 1;
    // Runs before the movement exists; SetHintergrundFarbe checks for a null movement for this
    // call.
    SetHintergrundFarbe(Colors::clWhite);
    m_movement = new tmesswerk(this);
    m_movement->Holders[0].text = m_einheit;
    // Style 1: white dial, black scale, red pointer.
    SetFarbStil(1);
    Hint = Sprachen::Pick(QStringLiteral("Zeigerinstrument"), QStringLiteral("Meter"), QStringLiteral("Vumètre"));
    setMinimumSize(20, 20);
    // Fits the height to the default type's ratio first, then places the movement inside the
    // frame.
    FitRatio();
    FitMovement();
}

void TMeter::resizeEvent(QResizeEvent *event)
{
    TFP_Element::resizeEvent(event);
    FitMovement();
}

void TMeter::FitMovement()
{
    const int i = FrameInset();
    // At least 1x1, even when the frame is wider than the widget.
    const QRect inner(i, i, std::max(1, width() - 2 * i), std::max(1, height() - 2 * i));
    if (m_movement->geometry() != inner)
        m_movement->setGeometry(inner);
    UpdateLabels();
}

Extended TMeter::GetAspectRatio() const
{
    return MeterGeometry::AspectRatio(m_movement->MeterType);
}

void TMeter::FitRatio()
{
    const double ratio = MeterGeometry::AspectRatio(m_movement->MeterType);
    // A ratio of zero or less means no fixed shape. Otherwise height = width / ratio; for example,
    // ratio 2 with width 160 gives height 80.
    if (ratio > 0)
        resize(width(), Num::RoundToInt(width() / ratio));
}

void TMeter::SetMWert(double value)
{
    m_wert = value;
    // Only marks the picture changed; the pointer follows when RefreshPicture runs.
    PictureChanged();
}

void TMeter::RefreshPicture()
{
    tmesswerk &m = *m_movement;
    // Transparency is read again each time, because the element's own setting or
    // BackgroundFollowsPanel may have changed.
    m.Transparent = GetBisteTransparent() || BackgroundFollowsPanel;
    const auto a = MeterGeometry::AngleOf(m_wert, m_links, m_rechts, PointerCharacteristic);
    // Without an angle from AngleOf, the pointer and the stored value stay as they were.
    if (!a)
        return;
    // Keeps the value AngleOf returns along with the angle.
    m_wert = a->value;
    m.Aim(a->angle);
}

void TMeter::SetMLinks(double v)
{
    // An end equal to the other end (within 1e-16) is refused, so the range never has zero width.
    // After a change, the labels, the pointer and the dial are all redone.
    if (std::fabs(v - m_rechts) < 1e-16)
        return;
    m_links = v;
    UpdateLabels();
    SetMWert(m_wert);
    m_movement->DialChanged();
}

void TMeter::SetMRechts(double v)
{
    if (std::fabs(v - m_links) < 1e-16)
        return;
    m_rechts = v;
    UpdateLabels();
    SetMWert(m_wert);
    m_movement->DialChanged();
}

void TMeter::SetMEinheit(const QString &unit)
{
    // Keeps at most 255 characters, the same limit as the dialog's Einheit row.
    m_einheit = unit.left(255);
    UpdateLabels();
}

void TMeter::SetCaption(const QString &caption)
{
    // The caption goes straight to the holder; unit and end texts go through UpdateLabels instead.
    m_movement->Holders[3].text = caption;
    m_movement->LayoutLabels();
}

// Each count is capped at 100 here; no lower bound is applied.
void TMeter::SetMSkalenteile(int n) { m_movement->Divisions = std::min(n, 100); m_movement->DialChanged(); }
void TMeter::SetMGrossStart(int n) { m_movement->FirstMajor = std::min(n, 100); m_movement->DialChanged(); }
void TMeter::SetMGrossSchritt(int n) { m_movement->MajorStep = std::min(n, 100); m_movement->DialChanged(); }

void TMeter::SetMTraegheit(int n)
{
    m_movement->Inertia = std::min(n, 100);
    // Aims again, so the new inertia governs the swing; with 0 the pointer jumps at once.
    SetMWert(m_wert);
}

void TMeter::SetFarbStil(int style)
{
    m_farbStil = style;
    tmesswerk &m = *m_movement;
    // Styles 0 and 2 have their own colours, and every other value falls back to style 1.
    // MirrorColor stays unchanged in every style.
    switch (style) {
    case 0:
        m.DialColor = Colors::clBlack;
        m.ScaleColor = Colors::clWhite;
        m.PointerColor = Colors::RGB(0, 128, 128);
        break;
    case 2:
        m.DialColor = 0x80000018;
        m.ScaleColor = Colors::RGB(0, 128, 128);
        m.PointerColor = Colors::clRed;
        break;
    default:
        m.DialColor = Colors::clWhite;
        m.ScaleColor = Colors::clBlack;
        m.PointerColor = Colors::clRed;
        break;
    }
    m.DialChanged();
}

void TMeter::UpdateLabels()
{
    const QLocale locale = QLocale::system();
    tmesswerk &m = *m_movement;
    m.Holders[0].text = m_einheit;
    // System locale with 15 significant digits: 100 becomes "100", and 2.5 becomes "2,5" under a
    // German locale.
    m.Holders[1].text = locale.toString(m_links, 'g', 15);
    m.Holders[2].text = locale.toString(m_rechts, 'g', 15);
    m.LayoutLabels();
}

void TMeter::SetBisteTransparent(bool transparent)
{
    TFP_Element::SetBisteTransparent(transparent);
    // The base constructor may call this before the movement exists.
    if (m_movement) {
        m_movement->Transparent = transparent || BackgroundFollowsPanel;
        m_movement->DialChanged();
    }
}

void TMeter::SetHintergrundFarbe(TColor colour)
{
    // The panel paints each element's background colour again; only a new
    // colour becomes the dial's, so a colour style's dial stays.
    if (m_movement && colour != HintergrundFarbe()) {
        // The colour is compared before the base call stores it; an unchanged colour leaves the
        // dial's colour alone.
        m_movement->Transparent = GetBisteTransparent() || BackgroundFollowsPanel;
        m_movement->DialColor = colour;
        m_movement->DialChanged();
    }
    TFP_Element::SetHintergrundFarbe(colour);
}

void TMeter::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    const tmesswerk &m = *m_movement;
    TMeterRecord r;
    r.Links = m_links;
    r.Rechts = m_rechts;
    r.Unit = m_einheit;
    r.Caption = Caption();
    r.Inertia = m.Inertia;
    r.Divisions = m.Divisions;
    r.FirstMajor = m.FirstMajor;
    r.MajorStep = m.MajorStep;
    r.FarbStil = m_farbStil;
    r.Width = width();
    r.Scale = m.ScaleColor;
    r.Pointer = m.PointerColor;
    r.Mirror = m.MirrorColor;
    r.Dial = m.DialColor;
    r.Height = height();
    r.MeterType = m.MeterType;
    r.PointerCharacteristic = PointerCharacteristic;
    r.ScaleCharacteristic = m.ScaleCharacteristic;
    r.SaveToStream(w);
}

void TMeter::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    TMeterRecord r;
    r.LoadFromStream(reader, version);
    tmesswerk &m = *m_movement;
    // Sets the style's colours first; a record that carries its look then overrides them with its
    // saved colours, type and characteristics.
    SetFarbStil(r.FarbStil);
    if (r.HasLook) {
        m.ScaleColor = r.Scale;
        m.PointerColor = r.Pointer;
        m.MirrorColor = r.Mirror;
        m.DialColor = r.Dial;
        m.MeterType = r.MeterType;
        PointerCharacteristic = r.PointerCharacteristic;
        m.ScaleCharacteristic = r.ScaleCharacteristic;
        resize(width(), r.Height);
    }
    // A damaged record with equal ends keeps the range it had.
    if (std::fabs(r.Links - r.Rechts) >= 1e-16 && std::isfinite(r.Links) && std::isfinite(r.Rechts)) {
        m_links = r.Links;
        m_rechts = r.Rechts;
    }
    m_einheit = r.Unit;
    m.Holders[3].text = r.Caption;
    // Taken as stored, without the caps of at most 100 that the setters apply.
    m.Inertia = r.Inertia;
    m.Divisions = r.Divisions;
    m.MajorStep = r.MajorStep;
    m.FirstMajor = r.FirstMajor;
    // Width from the record, then FitRatio may change the height again to suit the type.
    resize(r.Width, height());
    FitRatio();
    FitMovement();
    // Aims the pointer again within the loaded range.
    SetMWert(m_wert);
    m.DialChanged();
}

QList<QImage> TMeter::TypePictures()
{
    // Drawn once from meters of each layout, at half the value.
    static const QList<QImage> pictures = [] {
        QList<QImage> list;
        for (int type = 0; type < MeterGeometry::kTypeCount; ++type) {
            TMeter m;
            m.Movement().MeterType = type;
            m.SetMTraegheit(0);
            const double ratio = MeterGeometry::AspectRatio(type);
            m.resize(type == 2 || type == 3 ? 40 : 48, ratio > 0 ? int(48 / ratio) : 48);
            m.SetMEinheit(QString());
            m.SetMWert(50);
            list.append(m.grab().toImage());
        }
        return list;
    }();
    return pictures;
}

int TMeter::EditProperties()
{
    tmesswerk &m = *m_movement;
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18055);
    d->AddCaption(T("Farbe"));
    d->AddColor(T("Skale"), m.ScaleColor);
    d->AddColor(T("Zeiger"), m.PointerColor);
    d->AddColor(T("Spiegel"), m.MirrorColor);
    TColor background = HintergrundFarbe();
    // With a transparent dial or one following the panel there is no background row; background
    // keeps its value, so SetHintergrundFarbe below changes nothing.
    if (!GetBisteTransparent() && !BackgroundFollowsPanel)
        d->AddColor(T("Hintergrund"), background);
    d->AddCaption(T("Messwerk"));
    QString from = ElementText::FloatToText(m_links), to = ElementText::FloatToText(m_rechts);
    d->AddRange(T("Bereich"), from, to);
    QString unit = m_einheit;
    d->AddEdit(T("Einheit"), unit, 64, 255);
    const QString logUp = T("Logarithmisch") + QLatin1Char(' ') + T("Auf");
    const QString logDown = T("Logarithmisch") + QLatin1Char(' ') + T("Ab");
    // The rows edit these copies; everything is written back whatever ShowModal returns.
    int32_t pointer = PointerCharacteristic, inertia = m.Inertia, type = m.MeterType, scale = m.ScaleCharacteristic;
    int32_t divisions = m.Divisions, step = m.MajorStep, first = m.FirstMajor;
    d->AddCombo(T("Charakteristik"), pointer, 120, {T("Linear"), logUp, logDown});
    // The spin allows inertia from 0 to 10.
    d->AddSpin(T("Trägheit"), inertia, 64, 10, 0);
    d->AddImageCombo(T("Typ"), type, TypePictures(), 50,
                     {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    d->AddCaption(T("Skale"));
    d->AddCombo(T("Skale"), scale, 120, {T("Linear"), logUp, logDown, T("Keine")});
    d->AddSpin(T("Teilungen"), divisions, 64, 100, 1);
    d->AddSpin(T("Abstand"), step, 64, 100, 1);
    d->AddSpin(T("Start"), first, 64, 100, 1);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    SetHintergrundFarbe(background);
    SetMSkalenteile(divisions);
    SetMGrossSchritt(step);
    SetMGrossStart(first);
    // Combo results are clamped into their lists' ranges.
    m.ScaleCharacteristic = std::clamp(int(scale), 0, 3);
    m.MeterType = std::clamp(int(type), 0, MeterGeometry::kTypeCount - 1);
    PointerCharacteristic = std::clamp(int(pointer), 0, 2);
    // Each setter refuses an end equal to the other end as it stands at that moment.
    SetMLinks(double(ElementText::TextToFloat(from)));
    SetMRechts(double(ElementText::TextToFloat(to)));
    SetMEinheit(unit);
    m.Inertia = inertia;
    // Keeps the new type's shape. A landscape meter keeps its height and a portrait one its width;
    // for example, 160x96 with ratio 2 becomes 192x96.
    const double ratio = MeterGeometry::AspectRatio(m.MeterType);
    if (ratio > 0) {
        if (width() > height())
            resize(Num::RoundToInt(ratio * height()), height());
        else
            resize(width(), Num::RoundToInt(width() / ratio));
    }
    FitMovement();
    SetMWert(m_wert);
    m.DialChanged();
    return result;
}
