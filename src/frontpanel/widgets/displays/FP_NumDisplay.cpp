/*
 * Implements the numeric display and its text and LED variants. Setters such as SetNDValue,
 * SetNDUserText and SetNDEingeschaltet only record the data and set change flags. RefreshPicture,
 * run at the panel refresh, copies what changed into the picture fields, and UpdateText formats
 * the number and invalidates only the cells that differ. paintEvent remembers the dirty rectangle
 * so Paint draws only the characters overlapping it, using glyphs laid out once per font.
 * TLEDDisplay lets the base paint the background and then draws its caption as seven-segment
 * polygons.
 */
#include "frontpanel/widgets/displays/FP_NumDisplay.h"
#include "core/paint/Fonts.h"
#include "core/paint/Gradient_Fill.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/displays/DisplayRecords.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/displays/DisplayText.h"
#include <QPaintEvent>
#include <QPainter>

namespace {
using Translator::T;
} // namespace

TNumDisplay::TNumDisplay(QWidget *owner) : TFacedElement<NumDisplayFace>(owner)
{
    // Defaults to a float format with 6 digits and 2 decimals.
    Format.Flags = formats::fkFloat;
    Format.Digits = 6;
    Format.Decimals = 2;
    SetHintergrundFarbe(Colors::RGB(192, 192, 192));
    BevelOuter = 1;
    BevelWidth = 2;
    Font.Name = QStringLiteral("Arial");
    Font.Size = 15; // 20-pixel characters
    Font.Bold = true;
    resize(160, 32);
    Hint = Sprachen::Pick(QStringLiteral("Anzeige"), QStringLiteral("Display"), QStringLiteral("Afficheur"));
    setFocusPolicy(Qt::NoFocus);
    // Font, ascent and cell width must be valid before the first paint or UpdateText.
    MeasureCells();
}

QFont TNumDisplay::PaintFont() const
{
    // The point size is converted to a pixel height; the other style flags come from Font.
    QFont f = Fonts::WinFont(Font.Name, Fonts::WinHeightOfPoints(Font.Size), Font.Bold, Font.Italic);
    f.setUnderline(Font.Underline);
    f.setStrikeOut(Font.StrikeOut);
    return f;
}

void TNumDisplay::paintEvent(QPaintEvent *event)
{
    // Paint reads this to skip characters outside the region. It is reset afterwards so a Paint
    // outside paintEvent uses the whole rectangle.
    m_dirty = event->rect();
    TFP_Element::paintEvent(event);
    m_dirty = QRect();
}

void TNumDisplay::resizeEvent(QResizeEvent *event)
{
    TFP_Element::resizeEvent(event);
    MeasureCells();
}

void TNumDisplay::MeasureCells()
{
    m_font = PaintFont();
    // Every cached glyph was prepared for the old font, so both caches are dropped.
    m_glyphs.clear();
    m_asciiReady.fill(false);
    const QFontMetrics m(m_font);
    m_ascent = m.ascent();
    int cw = 0;
    for (char c = '0'; c <= '9'; ++c)
        cw = std::max(cw, Num::TruncToInt(1.1 * m.horizontalAdvance(QLatin1Char(c))));
    // Letters A-F widen the cell only in hex format, and without the 10% margin.
    if (Format.Flags & formats::fkHex)
        for (char c = 'A'; c <= 'F'; ++c)
            cw = std::max(cw, m.horizontalAdvance(QLatin1Char(c)));
    // At least 1 so cell positions always advance.
    m_cellWidth = std::max(1, cw);
}

const QStaticText &TNumDisplay::Glyph(const QString &text) const
{
    auto it = m_glyphs.find(text);
    if (it == m_glyphs.end()) {
        // The cache is bounded: past 256 entries it is emptied and refilled on demand.
        if (m_glyphs.size() > 256)
            m_glyphs.clear();
        QStaticText st(text);
        st.setTextFormat(Qt::PlainText);
        st.setPerformanceHint(QStaticText::AggressiveCaching);
        st.prepare(QTransform(), m_font);
        it = m_glyphs.insert(text, st);
    }
    return *it;
}

const QStaticText &TNumDisplay::Glyph(QChar c) const
{
    const ushort u = c.unicode();
    // Non-ASCII characters use the string cache; ASCII uses the fixed array indexed by code.
    if (u >= 128)
        return Glyph(QString(c));
    if (!m_asciiReady[u]) {
        m_ascii[u] = QStaticText(QString(c));
        m_ascii[u].setTextFormat(Qt::PlainText);
        m_ascii[u].prepare(QTransform(), m_font);
        m_asciiReady[u] = true;
    }
    return m_ascii[u];
}

QString TNumDisplay::ShownUnit() const
{
    return AutoRange ? DisplayText::AutoRange(m_value, m_unit).unit : m_unit;
}

QString TNumDisplay::ShownText() const
{
    // Text and unformatted modes show the picture's user text, formatted only in unformatted mode.
    // Number mode shows number, space and unit.
    if (TextMode || (Format.Flags & formats::fkUnformatted))
        return (Format.Flags & formats::fkUnformatted) ? Format.FormatText(m_pictureUserText) : m_pictureUserText;
    return m_numberText + QLatin1Char(' ') + m_pictureUnit;
}

void TNumDisplay::SetTextDisplay()
{
    TextMode = true;
    WholePictureChanged();
}

void TNumDisplay::SetNDValue(double value)
{
    m_value = value;
    m_valueChanged = true;
    PictureChanged();
}

void TNumDisplay::WholePictureChanged()
{
    m_wholeChanged = true;
    PictureChanged();
}

void TNumDisplay::RefreshPicture()
{
    // New user text resets the last number and unit, so the next UpdateText treats every cell and
    // the unit as changed.
    if (m_userTextChanged) {
        m_userTextChanged = false;
        m_pictureUserText = m_userText;
        m_lastUnit = QStringLiteral("§§§§§§§");
        m_lastNumber.clear();
        update();
    }
    if (m_wholeChanged) {
        m_wholeChanged = false;
        // The on-state reaches the picture only here, at the refresh.
        m_pictureOn = m_on;
        update();
    }
    if (m_valueChanged) {
        m_valueChanged = false;
        // Formatting and comparison happen at most once per refresh, however many values arrived.
        UpdateText();
    }
}

void TNumDisplay::SetNDEinheit(const QString &unit)
{
    // Cut to 255 characters, re-measured (hex letters may widen cells) and re-laid out at once
    // rather than at the refresh.
    m_unit = unit.left(255);
    MeasureCells();
    UpdateText();
}

void TNumDisplay::SetNDFormat(uint8_t flags)
{
    Format.Flags = flags;
    update();
    UpdateText();
}

void TNumDisplay::SetNDVorKomma(int n)
{
    // Capped at 12.
    NDVorKomma = std::min(n, 12);
    MeasureCells();
}

void TNumDisplay::SetNDNachKomma(int n)
{
    NDNachKomma = std::min(n, 12);
    MeasureCells();
}

void TNumDisplay::SetNDEingeschaltet(bool on)
{
    // An unchanged state is ignored. A change flags both the value and the whole picture.
    if (on == m_on)
        return;
    m_on = on;
    m_valueChanged = true;
    WholePictureChanged();
}

void TNumDisplay::SetNDUserText(const QString &text)
{
    m_userText = text;
    m_userTextChanged = true;
    PictureChanged();
}

void TNumDisplay::UpdateText()
{
    // With auto-range, the number is the scaled value matching ShownUnit.
    const double shown = AutoRange ? DisplayText::AutoRange(m_value, m_unit).value : m_value;
    m_numberText = Format.FormatValue(shown);
    const int i = FrameInset(), cw = m_cellWidth;
    const int innerH = height() - 2 * i;
    // r holds the cell positions whose character changed, or requests all of them.
    DisplayText::Repaint r = DisplayText::ChangedCharacters(m_lastNumber, m_numberText);
    // LED digits are laid out by the caption, not by cells.
    if (!m_drawsNumber && (m_numberText != m_lastNumber || ShownUnit() != m_lastUnit))
        r.all = true;
    // One rectangle over the changed cells: the window system merges every
    // element's dirty areas, and few large rectangles merge faster than
    // many small ones.
    QRect dirty;
    if (r.all)
        dirty = QRect(i, i, width() - 2 * i, innerH);
    for (int k : r.positions)
        dirty |= QRect(DisplayText::CellX(i, cw, k), i, cw, innerH);
    const QString unit = ShownUnit();
    // A new unit invalidates from one cell before its position to the inner bottom-right corner.
    if (unit != m_lastUnit) {
        const int x = DisplayText::CellX(i, cw, int(m_numberText.size())) + 2 * cw;
        dirty |= QRect(QPoint(x - cw, i), QPoint(width() - i - 1, height() - i - 1));
    }
    // When nothing differs, no repaint is requested.
    if (!dirty.isEmpty())
        update(dirty);
    // These are the texts the next UpdateText compares against.
    m_lastNumber = m_numberText;
    m_lastUnit = unit;
    m_pictureUnit = unit;
}

void TNumDisplay::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    const int i = FrameInset();
    const QRect inner(i, i, width() - 2 * i, height() - 2 * i);
    // The gradient runs from the background to that colour scaled by 0.92. It is drawn only when
    // the display is opaque and has its own background.
    if (!GetBisteTransparent() && !BackgroundFollowsPanel) {
        const TColor bg = Colors::FromQColor(Colors::ToQColor(HintergrundFarbe()));
        Gradient_Fill::FillGradient(p, TRect{inner.left(), inner.top(), inner.right() + 1, inner.bottom() + 1}, bg,
                                    Gradient_Fill::ScaleColor(bg, 0.92), true, Gradient_Fill::GradientSwitch());
    }
    // When off, or for the LED variant, only frame and background are painted.
    if (!m_pictureOn || !m_drawsNumber)
        return;
    p.save();
    p.setClipRect(inner, Qt::IntersectClip);
    p.setFont(m_font);
    p.setPen(Colors::ToQColor(FontColor));
    // The baseline is one tenth of the height below the inset, less 2, plus the ascent.
    const int y = i + height() / 10 - 2 + m_ascent;
    if (TextMode || (Format.Flags & formats::fkUnformatted)) {
        const QFontMetrics m(m_font);
        const QString text = ShownText();
        const int w = m.horizontalAdvance(text), iw = m.horizontalAdvance(QLatin1Char('I'));
        // Centred unless Alignment is 0 (left) or 1 (right). Either edge keeps a margin of one 'I'
        // width from the inset.
        int x = width() / 2 - w / 2;
        if (Alignment == 0)
            x = i + iw;
        else if (Alignment == 1)
            x = width() - i - w - iw;
        p.drawText(x, y, text);
    } else {
        const int cw = m_cellWidth;
        // Only the characters whose cells are to be repainted.
        const QRect dirty = m_dirty.isValid() ? m_dirty : rect();
        // With inset 2 and cell width 12, x starts at -4, so the characters sit at 8, 20, 32 and
        // so on.
        int x = i - cw / 2;
        for (const QChar c : m_numberText) {
            x += cw;
            // Drawn only if the glyph's span, widened by a quarter cell right and half a cell
            // left, meets the dirty area.
            if (x + cw + cw / 4 >= dirty.left() && x - cw / 2 <= dirty.right())
                p.drawStaticText(c == QLatin1Char(',') ? x + cw / 4 : x, y - m_ascent, Glyph(c));
        }
        // The unit starts two cells after the last character's position.
        if (x + cw >= dirty.left())
            p.drawStaticText(x + 2 * cw, y - m_ascent, Glyph(m_pictureUnit));
    }
    p.restore();
}

void TNumDisplay::SaveDisplayRecord(ValueWriter &w) const
{
    TNumDisplayRecord r;
    r.Font = {Font.Name, Font.Size,
              uint8_t((Font.Bold ? 1 : 0) | (Font.Italic ? 2 : 0) | (Font.Underline ? 4 : 0) | (Font.StrikeOut ? 8 : 0))};
    r.FontColor = FontColor;
    r.Background = HintergrundFarbe();
    r.AutoRange = AutoRange;
    r.Unit = m_unit;
    r.Format = Format;
    r.Width = width();
    r.Height = height();
    r.Alignment = Alignment;
    r.SaveToStream(w);
}

void TNumDisplay::LoadDisplayRecord(ValueReader &reader, int version)
{
    TNumDisplayRecord r;
    // The record starts from the current format and alignment instead of the record type's
    // defaults.
    r.Format = Format;
    r.Alignment = Alignment;
    r.LoadFromStream(reader, version);
    Font.Name = r.Font.Name;
    Font.Size = r.Font.Size;
    Font.Bold = r.Font.Style & 1;
    Font.Italic = r.Font.Style & 2;
    Font.Underline = r.Font.Style & 4;
    Font.StrikeOut = r.Font.Style & 8;
    // A negative colour value leaves the current colour in place.
    if (int32_t(r.FontColor) >= 0)
        FontColor = r.FontColor;
    if (int32_t(r.Background) >= 0)
        SetHintergrundFarbe(r.Background);
    AutoRange = r.AutoRange;
    Format = r.Format;
    NDVorKomma = r.VorKomma;
    NDNachKomma = r.NachKomma;
    Alignment = r.Alignment;
    resize(r.Width, r.Height);
    MeasureCells();
    // Re-measures after the resize and font change, then re-formats the text with the loaded unit.
    SetNDEinheit(r.Unit);
}

void TNumDisplay::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    SaveDisplayRecord(w);
}

void TNumDisplay::LoadFromStream(ValueReader &r, int version)
{
    TFP_Element::LoadFromStream(r, version);
    LoadDisplayRecord(r, version);
}

int TNumDisplay::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    // Decided by class name, so TTDisplay gets its own help context through this shared dialog.
    const bool textDisplay = ClassName() == QLatin1String("TTDisplay");
    d->SetHelpContext(textDisplay ? 18042 : (TextMode ? 18035 : 18030));
    d->AddCaption(T("Farbe"));
    d->AddColor(T("Text"), FontColor);
    TColor background = HintergrundFarbe();
    if (!BackgroundFollowsPanel && !GetBisteTransparent())
        d->AddColor(T("Hintergrund"), background);
    d->AddCaption(T("Schriftart"));
    d->AddFontName(T("Schriftart"), Font);
    d->AddFontStyle(T("Stil"), Font);
    // The list is left, centre, right; the field 0 left, 1 right, 2 centre.
    int32_t align = Alignment == 0 ? 0 : (Alignment == 2 ? 1 : 2);
    if (TextMode)
        d->AddCombo(T("Ausrichtung"), align, 80, {T("Links"), T("Mitte"), T("Rechts")});
    // Unit and auto-range are edited as copies and applied after the dialog whatever its result.
    QString unit = m_unit;
    bool autoRange = AutoRange;
    if (!TextMode) {
        d->AddCaption(T("Anzeige"));
        d->AddFormat(T("Format"), Format);
        d->AddEdit(T("Einheit"), unit, 64, 10);
        d->AddCheck(QStringLiteral("AutoRange"), autoRange);
    }
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    SetHintergrundFarbe(background);
    AutoRange = autoRange;
    Alignment = align == 0 ? 0 : (align == 1 ? 2 : 1);
    MeasureCells();
    SetNDEinheit(unit);
    update();
    return result;
}

// --- TTDisplay ---------------------------------------------------------------------------------

TTDisplay::TTDisplay(QWidget *owner) : TNumDisplay(owner)
{
    // Starts in text mode with a translated default text.
    TextMode = true;
    SetNDUserText(Translator::Translate(QStringLiteral("Text")));
}

// --- TLEDDisplay --------------------------------------------------------------------------------

TLEDDisplay::TLEDDisplay(QWidget *owner) : TNumDisplay(owner)
{
    TextMode = true;
    // With this false, the base Paint stops after the background, and UpdateText repaints
    // everything whenever the number or unit changes.
    m_drawsNumber = false;
    Format.Digits = 4;
}

void TLEDDisplay::SetDigitColour(TColor colour)
{
    // An unchanged colour triggers no refresh.
    if (colour == ActiveColor)
        return;
    ActiveColor = colour;
    WholePictureChanged();
}

QString TLEDDisplay::Caption() const
{
    // Unformatted mode shows the formatted user text; otherwise the number text of the last
    // refresh.
    const QString text =
        (Format.Flags & formats::fkUnformatted) ? Format.FormatText(PictureUserText()) : NumberText();
    return DisplayText::LedCaption(text, PictureUnit(), AutoRange, NDEinheit(), PictureOn());
}

namespace {

// One character in seven segments (digits, "-", blank; letters of the unit
// as far as segments can show them).
int SegmentsOf(QChar c)
{
    // Digits come from SevenSegment, letters are matched case-insensitively, and any other
    // character returns 0, so all its segments show in the inactive colour.
    if (c.isDigit())
        return SevenSegment::DigitPattern(c.digitValue());
    switch (c.toUpper().unicode()) {
    case '-': return 0x40;
    case 'A': return 0x77;
    case 'B': return 0x7C;
    case 'C': return 0x39;
    case 'D': return 0x5E;
    case 'E': return 0x79;
    case 'F': return 0x71;
    case 'H': return 0x76;
    case 'K': return 0x76;
    case 'L': return 0x38;
    case 'M': return 0x37;
    case 'N': return 0x54;
    case 'O': return 0x5C;
    case 'P': return 0x73;
    case 'U': return 0x3E;
    case 'V': return 0x3E;
    case 'G': return 0x3D;
    case 0xB5: return 0x1C; // µ
    default: return 0;
    }
}

} // namespace

void TLEDDisplay::Paint(QPainter &p)
{
    TNumDisplay::Paint(p);
    const int i = FrameInset() + 3;
    const QString caption = Caption();
    // With the defaults (width 8, height 5, thickness 2), a cell is 8+4+4 = 16 wide and a digit is
    // 10+6 = 16 high, centred vertically.
    const int cellW = SegmentWidth + SegmentThickness * 2 + 4;
    const int digitH = 2 * SegmentHeight + SegmentThickness * 3;
    const int y = (height() - digitH) / 2;
    int x = i + 2;
    const QColor on = Colors::ToQColor(ActiveColor), off = Colors::ToQColor(InactiveColor);
    p.setPen(Qt::NoPen);
    for (const QChar c : caption) {
        // A decimal point is drawn at the bottom of the previous cell and does not advance x.
        if (c == QLatin1Char('.')) {
            p.setBrush(on);
            p.drawRect(x - 3, y + digitH - SegmentThickness, SegmentThickness, SegmentThickness);
            continue;
        }
        const int pattern = SegmentsOf(c);
        for (const auto &seg : SevenSegment::SegmentPolygons(cellW - 4, digitH, SegmentThickness + 1)) {
            QPolygon poly;
            for (auto [px, py] : seg.points)
                poly << QPoint(x + px, y + py);
            // Bit seg.index of the pattern picks the lit or unlit colour for that segment.
            p.setBrush((pattern >> seg.index) & 1 ? on : off);
            p.drawPolygon(poly);
        }
        x += cellW;
    }
}

void TLEDDisplay::SaveToStream(ValueWriter &w) const
{
    TNumDisplay::SaveToStream(w);
    // The segment record follows all of the base display's data.
    TLedDigitsRecord r{SegmentThickness, SegmentHeight, SegmentWidth, InactiveColor};
    r.SaveToStream(w);
}

void TLEDDisplay::LoadFromStream(ValueReader &reader, int version)
{
    TNumDisplay::LoadFromStream(reader, version);
    TLedDigitsRecord r;
    r.LoadFromStream(reader);
    SegmentThickness = r.Thickness;
    SegmentHeight = r.Height;
    SegmentWidth = r.Width;
    InactiveColor = r.Inactive;
    update();
}

int TLEDDisplay::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18044);
    d->AddCaption(T("Farbe"));
    d->AddColor(T("Inaktive Segmente"), InactiveColor);
    TColor background = HintergrundFarbe();
    if (!BackgroundFollowsPanel && !GetBisteTransparent())
        d->AddColor(T("Hintergrund"), background);
    d->AddCaption(QStringLiteral("LED"));
    // Segment sizes are edited as copies limited to 1..255 and written back after the dialog.
    int32_t h = SegmentHeight, w = SegmentWidth, t = SegmentThickness;
    d->AddSpin(T("Höhe"), h, 64, 255, 1);
    d->AddSpin(T("Breite"), w, 64, 255, 1);
    d->AddSpin(T("Dicke"), t, 64, 255, 1);
    d->AddCaption(T("Anzeige"));
    d->AddFormat(T("Format"), Format);
    QString unit = NDEinheit();
    d->AddEdit(T("Einheit"), unit, 64, 10);
    // AutoRange is edited in place; SetNDEinheit below re-formats the text with it.
    d->AddCheck(QStringLiteral("AutoRange"), AutoRange);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    SetHintergrundFarbe(background);
    SegmentHeight = h;
    SegmentWidth = w;
    SegmentThickness = t;
    SetNDEinheit(unit);
    update();
    return result;
}
