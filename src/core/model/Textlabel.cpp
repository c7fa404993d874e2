#include "core/model/Textlabel.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Translator.h"
#include "core/paint/CanvasText.h"
#include "core/paint/Fonts.h"
#include "core/stream/ValueStream.h"
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The style bits of the record and the font rows' four flags.
TPropFont TextLabelPropFont(const TTextProperties &values)
{
    TPropFont font;
    font.Name = values.FontName;
    font.Size = values.FontSize;
    font.Bold = values.FontStyle & TText::Bold;
    font.Italic = values.FontStyle & TText::Italic;
    font.Underline = values.FontStyle & TText::Underline;
    font.StrikeOut = values.FontStyle & TText::StrikeOut;
    return font;
}

uint8_t TextLabelStyleBits(const TPropFont &font)
{
    return uint8_t((font.Bold ? TText::Bold : 0) | (font.Italic ? TText::Italic : 0)
                   | (font.Underline ? TText::Underline : 0) | (font.StrikeOut ? TText::StrikeOut : 0));
}

} // namespace

TText::TText()
{
    X = 0;
    Y = 0;
    HasProperties = true;
    HelpId = 9000;
}

void TText::SetText(const QString &text)
{
    m_text = text.left(kMaxTextLength);
}

void TText::Measure()
{
    // The font's size is in pixels, so its metrics are those of every
    // canvas the label is drawn on.
    const QFontMetrics metrics(MakeFont());
    Width = int16_t(metrics.horizontalAdvance(m_text) + 30);
    Height = int16_t(metrics.ascent() + metrics.descent());
}

QFont TText::MakeFont() const
{
    QFont font = Fonts::WinFont(FontName, FontHeight, FontStyle & Bold, FontStyle & Italic);
    font.setUnderline(FontStyle & Underline);
    font.setStrikeOut(FontStyle & StrikeOut);
    return font;
}

void TText::Draw(QPainter &canvas)
{
    canvas.save();
    canvas.setFont(MakeFont());
    canvas.setBrush(Qt::NoBrush);
    canvas.setBackgroundMode(Qt::TransparentMode);
    Measure();
    QColor textColour = BlackAndWhite ? QColor(0, 0, 0) : Colors::ToQColor(FontColor);
    if (Selected && !BlackAndWhite) {
        canvas.setPen(QPen(QColor(255, 0, 0), 2));
        canvas.drawRect(QRectF(X + 2, Y + 2, Width - 4, Height - 4));
        textColour = QColor(255, 0, 0);
    }
    canvas.setPen(textColour);
    CanvasText::Out(canvas, X + 10, Y, m_text);
    canvas.restore();
}

bool TText::HitTest(const QPoint &point, const QTransform &toDevice) const
{
    const TRect b = GetBounds();
    return toDevice.mapRect(QRectF(b.Left, b.Top, b.Width(), b.Height())).contains(QPointF(point));
}

void TText::MoveBy(int dx, int dy)
{
    X += dx;
    Y += dy;
}

TRect TText::GetBounds() const
{
    return {X, Y, X + Width, Y + Height};
}

void TText::SaveToStream(ValueWriter &writer) const
{
    TBauteil::SaveToStream(writer);
    writer.WriteRawShortString(FontName, kMaxFontNameLength);
    writer.WriteRawI16(FontHeight);
    writer.WriteRawU8(FontStyle);
    writer.WriteRawU32(FontColor);
    // Positions are 16-bit in this record; the sheet is 20000 units wide.
    writer.WriteRawI16(int16_t(X));
    writer.WriteRawI16(int16_t(Y));
    writer.WriteRawShortString(m_text, kMaxTextLength);
}

void TText::LoadFromStream(ValueReader &reader, int version)
{
    TBauteil::LoadFromStream(reader, version);
    // Check the whole record first so a truncated one changes nothing.
    if (reader.Remaining() < kRawRecordSize)
        reader.Skip(kRawRecordSize); // throws the stream's own end-of-data error
    FontName = reader.ReadRawShortString(kMaxFontNameLength);
    FontHeight = reader.ReadRawI16();
    FontStyle = reader.ReadRawU8() & (Bold | Italic | Underline | StrikeOut);
    FontColor = reader.ReadRawU32();
    X = reader.ReadRawI16();
    Y = reader.ReadRawI16();
    m_text = reader.ReadRawShortString(kMaxTextLength);
    // The record holds no size: the label takes the one it is drawn at, so
    // that what places itself by the sheet's objects before the first
    // paint (the view's fit, the front panel) knows where the text lies.
    Measure();
}

TTextProperties TText::Properties() const
{
    TTextProperties values;
    values.Text = m_text;
    values.FontName = FontName;
    values.FontSize = std::abs(FontHeight);
    values.FontStyle = FontStyle;
    values.FontColor = FontColor;
    return values;
}

void TText::ApplyProperties(const TTextProperties &values)
{
    // The bounds before and after the edit are drawn anew: a shorter text
    // leaves no trace, a longer one is drawn whole at once.
    if (OnNeuZeichnen)
        OnNeuZeichnen(this);
    // The size chosen becomes the height in sheet units.
    FontHeight = int16_t(std::clamp(values.FontSize, 1, int(std::numeric_limits<int16_t>::max())));
    FontName = values.FontName.left(kMaxFontNameLength);
    FontStyle = values.FontStyle;
    FontColor = values.FontColor;
    SetText(values.Text);
    Measure();
    if (OnNeuZeichnen)
        OnNeuZeichnen(this);
}

int TText::EditProperties()
{
    const TTextProperties values = Properties();
    QString text = values.Text;
    TPropFont font = TextLabelPropFont(values);
    TColor colour = values.FontColor;
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(Translator::Translate(QStringLiteral("Text")));
    dialog->SetHelpContext(0);
    dialog->AddEdit(Translator::Translate(QStringLiteral("Text")), text, 190, kMaxTextLength);
    dialog->AddCaption(Translator::Translate(QStringLiteral("Schriftart")));
    dialog->AddFontName(Translator::Translate(QStringLiteral("Name")), font);
    dialog->AddFontStyle(Translator::Translate(QStringLiteral("Stil")), font);
    dialog->AddColor(Translator::Translate(QStringLiteral("Farbe")), colour);
    const int result = dialog->ShowModal();
    if (result != PropertyDialog::mrOK)
        return result;
    TTextProperties edited;
    edited.Text = text;
    edited.FontName = font.Name;
    edited.FontSize = font.Size;
    edited.FontStyle = TextLabelStyleBits(font);
    edited.FontColor = colour;
    ApplyProperties(edited);
    return result;
}

QString TText::GetHint() const
{
    if (m_text.isEmpty())
        return QStringLiteral("Text");
    return QStringLiteral("Text\r\"") + m_text + QLatin1Char('"');
}
