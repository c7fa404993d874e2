/*
 * Draws seven-segment digits from prepared images. TLcdDisplay renders one image per segment
 * pattern from the polygons SevenSegment supplies, and paintEvent only copies those images into
 * equal cells. T7Segment keeps a one-digit display in bit-switched mode: SetSegments stores a
 * seven-bit pattern, and RefreshPicture copies it into Seg and rebuilds. Every size change goes
 * through FitDisplay, which derives the digit size and line width from the element and rebuilds
 * the images.
 */
#include "frontpanel/widgets/displays/FP_7Segment.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/displays/DisplayRecords.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/displays/DisplayText.h"
#include <QPainter>

TLcdDisplay::TLcdDisplay(QWidget *owner) : QWidget(owner)
{
    // The display ignores the mouse, so presses reach the element beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(168, 36);
    DrawSegments();
}

void TLcdDisplay::BuildPicture(int digit, const std::array<TColor, 7> &colours)
{
    QImage &img = m_pictures[size_t(digit)];
    img = QImage(ClampSide(DigitWidth), ClampSide(DigitHeight), QImage::Format_RGB32);
    QPainter p(&img);
    const QColor bg = Colors::ToQColor(BackgroundColor);
    p.setPen(QPen(bg, 1));
    p.setBrush(bg);
    // The background pen and brush fill the whole image before the segments are drawn on top.
    p.drawRect(0, 0, DigitWidth - 1, DigitHeight - 1);
    for (const auto &seg : SevenSegment::SegmentPolygons(DigitWidth, DigitHeight, DigitLineWidth)) {
        QPolygon poly;
        for (auto [x, y] : seg.points)
            poly << QPoint(x, y);
        // Each polygon takes the colour of its own segment index, lit or unlit.
        p.setBrush(Colors::ToQColor(colours[size_t(seg.index)]));
        p.drawPolygon(poly);
    }
}

void TLcdDisplay::DrawSegments()
{
    auto row = [&](int pattern) {
        std::array<TColor, 7> c{};
        for (int s = 0; s < 7; ++s)
            c[size_t(s)] = (pattern >> s) & 1 ? LightOnColor : LightOffColor;
        return c;
    };
    // In bit-switched mode only picture 0 is built, from Seg; otherwise one picture is built for
    // each decimal digit.
    if (BisteSeg7) {
        int pattern = 0;
        for (int s = 0; s < 7; ++s)
            pattern |= Seg[size_t(s)] ? 1 << s : 0;
        BuildPicture(0, row(pattern));
    } else {
        for (int d = 0; d < 10; ++d)
            BuildPicture(d, row(SevenSegment::DigitPattern(d)));
    }
    update();
}

void TLcdDisplay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Colors::ToQColor(BackgroundColor));
    const int digits = std::max(1, NumDigits);
    // Values the cells cannot hold show zeros.
    const long long value = Value < 0 ? 0 : Value;
    QString text = SevenSegment::DigitText(value, digits);
    if (text.size() > digits)
        text = QString(digits, QLatin1Char('0'));
    // Each digit gets an equal share c of the width; its picture is centred horizontally in that
    // share and vertically in the widget.
    const int c = width() / digits;
    const int y = (height() - DigitHeight) / 2;
    int x = (c - DigitWidth) / 2;
    for (const QChar ch : text) {
        // In bit-switched mode every cell shows picture 0; otherwise the character's digit value
        // picks the picture, and a cell without a built picture is left as background.
        const int d = BisteSeg7 ? 0 : ch.digitValue();
        if (d >= 0 && d <= 9 && !m_pictures[size_t(d)].isNull())
            p.drawImage(x, y, m_pictures[size_t(d)]);
        x += c;
    }
}

T7Segment::T7Segment(QWidget *owner) : TFacedElement<SegmentFace>(owner)
{
    BevelOuter = 0;
    BevelWidth = 1;
    BackgroundFollowsPanel = false;
    m_display = new TLcdDisplay(this);
    m_display->NumDigits = 1;
    m_display->BackgroundColor = Colors::clBlack;
    TFP_Element::SetHintergrundFarbe(Colors::clBlack);
    resize(32, 64);
    setMinimumSize(10, 16);
    Hint = Sprachen::Pick(QStringLiteral("7-Segment-Anzeige"), QStringLiteral("7 segment display"),
                          QStringLiteral("Afficheur 7 segments"));
    FitDisplay();
}

void T7Segment::FitDisplay()
{
    const int i = FrameInset();
    TLcdDisplay &d = *m_display;
    d.setGeometry(i, i, std::max(1, width() - 2 * i), std::max(1, height() - 2 * i));
    // With an inner height of 60, for example, digits are 56 pixels high, leaving 2 pixels at each
    // edge, and lines are 60 / 10 + 2 = 8 pixels wide.
    d.DigitHeight = std::max(1, height() - 2 * i - 4);
    d.DigitWidth = std::max(1, width() - 2 * i - 4);
    d.DigitLineWidth = (height() - 2 * i) / 10 + 2;
    d.DrawSegments();
}

void T7Segment::resizeEvent(QResizeEvent *event)
{
    TFP_Element::resizeEvent(event);
    FitDisplay();
}

void T7Segment::SetSegments(int pattern)
{
    // Only the seven segment bits are kept.
    m_pattern = pattern & 0x7F;
    // The pattern is stored now; the display follows in RefreshPicture.
    PictureChanged();
}

void T7Segment::RefreshPicture()
{
    for (int s = 0; s < 7; ++s)
        m_display->Seg[size_t(s)] = (m_pattern >> s) & 1;
    m_display->DrawSegments();
}

int T7Segment::Segments() const
{
    return m_pattern;
}

void T7Segment::SetHintergrundFarbe(TColor colour)
{
    // m_display is null until the constructor creates it, and the images are rebuilt only when the
    // colour actually changes.
    if (m_display && m_display->BackgroundColor != colour) {
        m_display->BackgroundColor = colour;
        m_display->DrawSegments();
    }
    TFP_Element::SetHintergrundFarbe(colour);
}

void T7Segment::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    TSegmentRecord r{width(), height(), m_display->LightOnColor, m_display->LightOffColor};
    r.SaveToStream(w);
}

void T7Segment::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    TSegmentRecord r;
    r.LoadFromStream(reader);
    m_display->LightOnColor = r.On;
    m_display->LightOffColor = r.Off;
    resize(r.Width, r.Height);
    // FitDisplay rebuilds the images at the loaded size with the loaded segment colours.
    FitDisplay();
}

int T7Segment::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18045);
    d->AddColor(QStringLiteral("Segment [H]"), m_display->LightOnColor);
    d->AddColor(QStringLiteral("Segment [L]"), m_display->LightOffColor);
    AddHintRows(*d, true);
    return d->ShowModal();
}
