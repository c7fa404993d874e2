/*
 * Draws panel lamps: TPLED and its duo and RGB variants, which only set IsDuo or IsRGB, keep on,
 * duo and RGB state and ask LedLook::CurrentColor for the colour that state gives. State setters
 * call PictureChanged, and the panel's refresh calls RefreshPicture, which repaints only when that
 * colour differs from m_pictureColour. Paint draws the figure in m_pictureColour with
 * DrawLEDShape. Saving and loading translate figure and size to and from the older encoding used
 * below version 40.
 */
#include "frontpanel/widgets/leds/FP_PanelLED.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/leds/LedRecords.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include <QMouseEvent>
#include <algorithm>
#include <QPainter>

namespace {
using Translator::T;
} // namespace

QFont ElementFont(const TPropFont &f)
{
    QFont font(f.Name);
    // Sizes below 1 point become 1.
    font.setPointSize(std::max(1, f.Size));
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    return font;
}

// Figures 0 and 1 are ellipse and square, and 2 to 5 are triangles; any other figure, such as 6,
// draws no shape and only the text.
void DrawLEDShape(QPainter &p, const QRect &r, int figure, const QFont *font, const QString &text,
                  const QColor &textColour)
{
    // r spans (L, T) to (R, B) with R and B exclusive.
    switch (figure) {
    case 0: p.drawEllipse(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1)); break;
    case 1: p.drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1)); break;
    case 2:
    case 3:
    case 4:
    case 5: p.drawPolygon(LedLook::Triangle(figure, r)); break;
    default: break;
    }
    if (text.isEmpty())
        return;
    p.save();
    if (font)
        p.setFont(*font);
    // For figure 6 the text takes the brush colour, so the text itself lights in the LED's colour.
    p.setPen(figure == 6 ? p.brush().color() : textColour);
    const QFontMetrics m(p.font());
    const int w = m.horizontalAdvance(text), h = m.height();
    // Centred by the font metrics: in a rectangle 16 high, with a font 12 high and ascent 9, the
    // baseline sits at top + 2 + 9.
    p.drawText(r.left() + (r.width() - w) / 2, r.top() + (r.height() - h) / 2 + m.ascent(), text);
    p.restore();
}

TPLED::TPLED(QWidget *owner) : TFacedElement<LedFace>(owner)
{
    resize(16, 16);
    BorderWidth = 1;
    FollowPanelWithoutFrames();
    Hint = QStringLiteral("LED");
    SetBisteTransparent(true);
    setMouseTracking(true);
}

TDuoLED::TDuoLED(QWidget *owner) : TPLED(owner)
{
    IsDuo = true;
    Hint = QStringLiteral("Duo-LED");
}

TRGBLED::TRGBLED(QWidget *owner) : TPLED(owner)
{
    IsRGB = true;
    Hint = QStringLiteral("RGB-LED");
}

void TPLED::SetEingeschaltet(bool on)
{
    // An unchanged state does not ask for a refresh.
    if (on == m_on)
        return;
    m_on = on;
    PictureChanged();
}

void TPLED::SetDuoLEDStatus(int status)
{
    m_duoStatus = LedLook::ClampDuoStatus(status);
    // Duo status 0 counts as off, and any other clamped status as on.
    m_on = m_duoStatus != 0;
    PictureChanged();
}

void TPLED::SetRGBFarbe(TColor colour)
{
    if (colour == m_rgb)
        return;
    m_rgb = colour;
    PictureChanged();
}

void TPLED::RefreshPicture()
{
    const TColor colour = CurrentColor();
    // Skips the repaint when the picture already shows the state's colour.
    if (colour == m_pictureColour)
        return;
    m_pictureColour = colour;
    update();
}

TColor TPLED::CurrentColor() const
{
    return LedLook::CurrentColor({IsRGB, m_rgb, m_on, m_duoStatus, Farbe1, Farbe2, Farbe3});
}

void TPLED::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    const int i = FrameInset();
    // Antialiasing is on only for the round figure.
    p.setRenderHint(QPainter::Antialiasing, Stil == 0);
    p.setPen(QPen(Colors::ToQColor(LedLook::kOutline), 1));
    // While a refresh is pending, the paint keeps the old colour, so a repaint for another reason
    // does not show the new state early.
    if (!PicturePending())
        m_pictureColour = CurrentColor();
    p.setBrush(Colors::ToQColor(m_pictureColour));
    const QFont font = ElementFont(Font);
    DrawLEDShape(p, QRect(QPoint(i, i), QPoint(width() - i - 1, height() - i - 1)), Stil, &font, LEDText,
                 Colors::ToQColor(FontColor));
}

void TPLED::mousePressEvent(QMouseEvent *event)
{
    TFP_Element::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
    else if (event->button() == Qt::RightButton)
        m_rightDown = true;
}

void TPLED::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftDown = false;
    else if (event->button() == Qt::RightButton)
        m_rightDown = false;
}

void TPLED::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // The bounds include width and height themselves.
    m_mouseOver = !(at.x() < 0 || at.y() < 0 || at.x() > width() || at.y() > height());
}

void TPLED::leaveEvent(QEvent *)
{
    m_mouseOver = false;
}

void TPLED::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    TLedRecord r;
    r.Farbe1 = Farbe1;
    r.Frame = Color;
    r.Stil = Stil;
    // Writes for releases below 40 get the older figure number and a size derived from the
    // element's size, limited to 0..2000.
    if (Release::WriteVersion() < 40) {
        const LedLook::OldLook old = LedLook::ToOldSize(Stil, size());
        r.Stil = old.figure;
        r.OldSize = std::clamp(old.size, 0, 2000);
    }
    r.Farbe2 = Farbe2;
    r.Farbe3 = Farbe3;
    r.Text = LEDText;
    r.FontName = Font.Name;
    r.FontSize = Font.Size;
    r.Bold = Font.Bold;
    r.Italic = Font.Italic;
    r.Underline = Font.Underline;
    r.StrikeOut = Font.StrikeOut;
    r.FontColor = FontColor;
    r.SaveToStream(w);
}

void TPLED::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    TLedRecord r;
    // The record starts from the element's values, which come back unchanged for any field its
    // load leaves alone.
    r.Farbe2 = Farbe2;
    r.Farbe3 = Farbe3;
    r.Text = LEDText;
    r.FontName = Font.Name;
    r.FontSize = Font.Size;
    r.FontColor = FontColor;
    r.LoadFromStream(reader, version);
    Farbe1 = r.Farbe1;
    // A negative frame colour keeps the current Color.
    if (int32_t(r.Frame) >= 0)
        Color = r.Frame;
    Farbe2 = r.Farbe2;
    Farbe3 = r.Farbe3;
    LEDText = r.Text;
    Font.Name = r.FontName;
    Font.Size = r.FontSize;
    Font.Bold = r.Bold;
    Font.Italic = r.Italic;
    Font.Underline = r.Underline;
    Font.StrikeOut = r.StrikeOut;
    FontColor = r.FontColor;
    int stil = r.Stil;
    if (version < 40) {
        // Older files give figure and size together; the element is resized only when a size was
        // given.
        const auto legacy = LedLook::FromOldSize(stil, r.OldSize);
        if (legacy.sized)
            resize(legacy.size);
        stil = legacy.figure;
    }
    // A figure at or above the figure count falls back to round.
    Stil = stil < LedLook::kFigureCount ? stil : 0;
    update();
}

int TPLED::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    // Each kind opens its own help page; a duo LED edits three colours, one for each LED and one
    // for both.
    d->SetHelpContext(IsRGB ? 18012 : (IsDuo ? 18010 : 18005));
    d->AddColor(T("Farbe") + (IsDuo ? QStringLiteral(" [LED1]") : QString()), Farbe1);
    if (IsDuo) {
        d->AddColor(T("Farbe") + QStringLiteral(" [LED2]"), Farbe2);
        d->AddColor(T("Farbe") + QStringLiteral(" [LED1 + LED2]"), Farbe3);
    }
    TColor background = HintergrundFarbe();
    // The background row is offered only when the element has its own opaque background.
    if (!BackgroundFollowsPanel && !GetBisteTransparent())
        d->AddColor(T("Hintergrund"), background);
    int32_t stil = Stil;
    d->AddCombo(T("Stil"), stil, 190,
                {T("Rund"), T("Eckig"), T("Dreieck oben"), T("Dreieck unten"), T("Dreieck links"),
                 T("Dreieck rechts"), T("Leuchttext")});
    d->AddCaption(T("Text"));
    d->AddEdit(T("Text"), LEDText, 190);
    d->AddFontName(T("Schriftart"), Font);
    d->AddFontStyle(T("Stil"), Font);
    d->AddColor(T("Farbe"), FontColor);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    SetHintergrundFarbe(background);
    // The chosen style is taken only when it lies within the known figures.
    if (stil >= 0 && stil < LedLook::kFigureCount)
        Stil = stil;
    update();
    return result;
}
