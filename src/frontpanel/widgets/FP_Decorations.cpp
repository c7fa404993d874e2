/*
 * Implements the five page decorations: a tick scale, a text label, a bevelled box or line, a
 * picture and a filled shape. Each one streams the base element record through TFP_Element first
 * and then its own fields in a fixed order, and the loaders read into locals, check ranges and
 * only then assign. Painting lets the base class draw frame and background before the decoration
 * draws within the frame inset. Each EditProperties fills a PropertyDialog with rows bound to
 * locals or fields, shows it modally, applies what was edited and returns the modal result.
 */
#include "frontpanel/widgets/FP_Decorations.h"
#include "core/program/Release.h"
#include "core/text/Numbers.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

namespace {

using Translator::T;

int Clamp100(int n)
{
    // Used for every scale count, on load and on set alike: 0 becomes 1 and 250 becomes 100.
    return std::clamp(n, 1, 100);
}

void WriteClientSize(ValueWriter &w, const QWidget &e)
{
    // Two raw 16-bit values, width then height; ReadClientSize reads them back in that order.
    w.WriteRawI16(int16_t(e.width()));
    w.WriteRawI16(int16_t(e.height()));
}

QSize ReadClientSize(ValueReader &r)
{
    const int w = r.ReadRawI16();
    const int h = r.ReadRawI16();
    // Negative stored values become 0.
    return {std::max(0, w), std::max(0, h)};
}

} // namespace

// --- TSkale --------------------------------------------------------------------------------------

TSkale::TSkale(QWidget *owner) : TDecoration(owner)
{
    resize(200, 30);
    FollowPanelWithoutFrames();
}

// Each setter clamps and repaints at once.
void TSkale::SetSKTeile(int n) { m_teile = Clamp100(n); update(); }
void TSkale::SetSKGrossSchritt(int n) { m_schritt = Clamp100(n); update(); }
void TSkale::SetSKGrossStart(int n) { m_start = Clamp100(n); update(); }
// The orientation is not range-checked here; LoadFromStream and EditProperties only pass values
// 0..3.
void TSkale::SetSKOrientierung(int o) { m_orientierung = o; update(); }

void TSkale::SaveToStream(ValueWriter &w) const
{
    // The base record comes first; LoadFromStream reads the same fields in the same order, so the
    // two must change together.
    TFP_Element::SaveToStream(w);
    w.WriteRawI16(int16_t(m_teile));
    w.WriteRawI16(int16_t(m_start));
    w.WriteRawI16(int16_t(m_schritt));
    w.WriteRawU8(uint8_t(m_orientierung));
    WriteClientSize(w, *this);
    // The line colour is written only from write version 40 on, matching the version test in
    // LoadFromStream.
    if (Release::WriteVersion() >= 40)
        w.WriteInteger(int32_t(LineColor));
}

void TSkale::LoadFromStream(ValueReader &r, int version)
{
    TFP_Element::LoadFromStream(r, version);
    const int teile = r.ReadRawI16();
    const int start = r.ReadRawI16();
    const int schritt = r.ReadRawI16();
    const int orientierung = r.ReadRawU8();
    const QSize size = ReadClientSize(r);
    TColor line = LineColor;
    // Older records have no colour; the element then keeps its current LineColor.
    if (version >= 40)
        line = TColor(r.ReadInteger());
    // Counts outside 1..100 would divide by zero or draw nothing sensible.
    m_teile = Clamp100(teile);
    m_start = Clamp100(start);
    m_schritt = Clamp100(schritt);
    // An unknown orientation falls back to 2.
    m_orientierung = orientierung <= 3 ? orientierung : 2;
    LineColor = line;
    resize(size);
}

void TSkale::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    const int i = FrameInset();
    // n is the number of divisions; k runs from 1 to n + 1, so there are n + 1 ticks that include
    // both ends.
    const int W = width(), H = height(), n = std::max(1, m_teile);
    p.setPen(QPen(Colors::ToQColor(LineColor), 0));
    const bool vertical = m_orientierung == 0 || m_orientierung == 1;
    for (int k = 1; k <= n + 1; ++k) {
        // Ticks are spread over the inner length less one pixel. Example: H 30, inset 0, n 20 puts
        // tick k at (29 * (k - 1)) / 20, so tick 1 is at 0 and tick 21 at 29.
        const int pos = vertical ? i + ((H - 2 * i - 1) * (k - 1)) / n : i + ((W - 2 * i - 1) * (k - 1)) / n;
        // Major ticks begin at tick m_start and repeat every m_schritt ticks: with start 1 and
        // step 5 they are ticks 1, 6, 11, 16 and 21, drawn across the whole inner width or height.
        const bool major = k >= m_start && (k - m_start) % std::max(1, m_schritt) == 0;
        if (major) {
            if (vertical)
                p.drawLine(i, pos, W - i, pos);
            else
                p.drawLine(pos, i, pos, H - i);
        }
        // Every tick, major or not, also gets a line from one edge to the middle; the orientation
        // picks the edge.
        switch (m_orientierung) {
        case 0: p.drawLine(i, pos, W / 2, pos); break;
        case 1: p.drawLine(W - i, pos, W / 2, pos); break;
        case 2: p.drawLine(pos, H - i, pos, H / 2); break;
        default: p.drawLine(pos, i, pos, H / 2); break;
        }
    }
}

int TSkale::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(T("Skale"));
    d->SetHelpContext(0);
    // The dialog edits copies; they are written back after ShowModal returns.
    int32_t orientation = m_orientierung, teile = m_teile, schritt = m_schritt, start = m_start;
    d->AddCombo(T("Orientierung"), orientation, 120, {T("Rechts"), T("Links"), T("Auf"), T("Ab")});
    d->AddSpin(T("Teilungen"), teile, 64, 100, 1);
    d->AddSpin(T("Abstand"), schritt, 64, 100, 1);
    d->AddSpin(T("Start"), start, 64, 100, 1);
    d->AddColor(T("Farbe"), LineColor);
    // The background row is offered only for an opaque background of the element's own; otherwise
    // the value read here is set back unchanged.
    TColor background = HintergrundFarbe();
    if (!BackgroundFollowsPanel && !GetBisteTransparent())
        d->AddColor(T("Hintergrund"), background);
    AddOptionRows(*d, false);
    // The edited values are set back whatever the modal result.
    const int result = d->ShowModal();
    SetHintergrundFarbe(background);
    SetSKTeile(teile);
    SetSKGrossSchritt(schritt);
    SetSKGrossStart(start);
    // Orientations 0 and 1 stack the ticks top to bottom, 2 and 3 place them left to right;
    // switching between these two groups swaps width and height so the scale keeps its length
    // along the new direction.
    const bool wasVertical = m_orientierung <= 1;
    const bool vertical = orientation <= 1;
    if (orientation >= 0 && orientation <= 3) {
        if (wasVertical != vertical)
            resize(height(), width());
        SetSKOrientierung(orientation);
    }
    update();
    return result;
}

// --- TBeschriftung ---------------------------------------------------------------------------------

TBeschriftung::TBeschriftung(QWidget *owner) : TDecoration(owner)
{
    resize(60, 20);
    Font.Size = 9;
    BackgroundFollowsPanel = true;
}

void TBeschriftung::SetText(const QString &text)
{
    // Longer text is cut to kMaxText characters, the same limit the stream record uses.
    m_text = text.left(kMaxText);
    update();
}

void TBeschriftung::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    w.WriteRawShortString(Font.Name, kFontNameCapacity);
    // FontHeight is the point size negated, which LoadFromStream reads back as points.
    w.WriteRawI16(FontHeight());
    // Style bits: 1 bold, 2 italic, 4 underline, 8 strikeout; LoadFromStream decodes the same
    // bits.
    w.WriteRawU8(uint8_t((Font.Bold ? 1 : 0) | (Font.Italic ? 2 : 0) | (Font.Underline ? 4 : 0) |
                         (Font.StrikeOut ? 8 : 0)));
    w.WriteRawU32(FontColor);
    w.WriteRawU32(uint32_t(Alignment));
    w.WriteRawShortString(m_text, kMaxText);
    WriteClientSize(w, *this);
}

void TBeschriftung::LoadFromStream(ValueReader &r, int version)
{
    TFP_Element::LoadFromStream(r, version);
    // The font changes go into a copy and are assigned only after the whole record has been read.
    TPropFont font = Font;
    font.Name = r.ReadRawShortString(kFontNameCapacity);
    // Examples: -12 gives 12 points, 16 pixels gives 16 * 72 / 96 = 12 points, and 0 gives 1
    // point.
    const int height = r.ReadRawI16();
    // Negative heights are points; a cell height in pixels counts as points
    // at 96 dpi; nothing below 1 point.
    font.Size = std::max(1, height < 0 ? -height : Num::RoundToInt(height * 72.0L / 96.0L));
    const uint8_t style = r.ReadRawU8();
    font.Bold = style & 1;
    font.Italic = style & 2;
    font.Underline = style & 4;
    font.StrikeOut = style & 8;
    const TColor colour = r.ReadRawU32();
    const uint32_t alignment = r.ReadRawU32();
    const QString text = r.ReadRawShortString(kMaxText);
    const QSize size = ReadClientSize(r);
    Font = font;
    FontColor = colour;
    // Alignment is taken only from version 3 on and only when it is 0..2; otherwise the current
    // one stays.
    if (version >= 3 && alignment <= 2)
        Alignment = int(alignment);
    m_text = text;
    resize(size);
}

void TBeschriftung::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    const int i = FrameInset();
    const QRect inner(i, i, width() - 2 * i, height() - 2 * i);
    p.save();
    p.setClipRect(inner);
    QFont f(Font.Name);
    f.setPointSize(std::max(1, Font.Size));
    f.setBold(Font.Bold);
    f.setItalic(Font.Italic);
    f.setUnderline(Font.Underline);
    f.setStrikeOut(Font.StrikeOut);
    p.setFont(f);
    p.setPen(Colors::ToQColor(FontColor));
    const QFontMetrics m(f);
    // The text's own width and height place its box; vertically it is centred on the whole element
    // height.
    const int tw = m.horizontalAdvance(m_text), th = m.height();
    const int y = (height() - th) / 2;
    int x = i;
    // Example with width 60, inset 2 and text width 30: left puts x at 2, right at 60 - 2 - 30 =
    // 28, centre at (60 - 30) / 2 = 15, centre using the full width.
    if (Alignment == 1)
        x = width() - i - tw;
    else if (Alignment == 2)
        x = (width() - tw) / 2;
    // The box is one pixel wider than the measured advance, and the clip keeps it inside the inner
    // area.
    p.drawText(QRect(x, y, tw + 1, th), Qt::AlignLeft | Qt::AlignTop, m_text);
    p.restore();
}

int TBeschriftung::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(T("Text"));
    d->SetHelpContext(0);
    QString text = m_text;
    // List items 0 left, 1 centre, 2 right.
    static const int kItemOf[] = {0, 2, 1};
    // The same numbers as kItemOf because the mapping only swaps 1 and 2: item 1 (centre) gives
    // Alignment 2 and item 2 (right) gives Alignment 1.
    static const int kAlignmentOf[] = {0, 2, 1};
    // An out-of-range Alignment is clamped before it indexes the table.
    int32_t item = kItemOf[std::clamp(Alignment, 0, 2)];
    TColor background = HintergrundFarbe();
    d->AddEdit(T("Text"), text, 190, kMaxText);
    d->AddFontName(T("Schriftart"), Font);
    d->AddFontStyle(T("Stil"), Font);
    d->AddColor(T("Farbe"), FontColor);
    if (!BackgroundFollowsPanel && !GetBisteTransparent())
        d->AddColor(T("Hintergrund"), background);
    d->AddCombo(T("Ausrichtung"), item, 80, {T("Links"), T("Mitte"), T("Rechts")});
    AddOptionRows(*d, false);
    const int result = d->ShowModal();
    // The edited values are applied whatever the modal result.
    SetHintergrundFarbe(background);
    SetText(text);
    if (item >= 0 && item <= 2)
        Alignment = kAlignmentOf[item];
    update();
    return result;
}

// --- TRahmen ----------------------------------------------------------------------------------------

TRahmen::TRahmen(QWidget *owner) : TDecoration(owner)
{
    BackgroundFollowsPanel = true;
}

void TRahmen::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    // This record stores the size before shape and style, unlike the other decorations;
    // LoadFromStream keeps that order.
    WriteClientSize(w, *this);
    w.WriteRawU8(uint8_t(Shape));
    w.WriteRawU8(uint8_t(Style));
}

void TRahmen::LoadFromStream(ValueReader &r, int version)
{
    TFP_Element::LoadFromStream(r, version);
    const QSize size = ReadClientSize(r);
    const int shape = r.ReadRawU8();
    const int style = r.ReadRawU8();
    // Unknown values fall back to 0, the box and the lowered style.
    Shape = shape <= 5 ? shape : 0;
    Style = style <= 1 ? style : 0;
    resize(size);
}

void TRahmen::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    // Raised puts white on the top and left and grey on the bottom and right; lowered swaps the
    // two.
    const QColor light(255, 255, 255), dark(128, 128, 128);
    const QColor &first = Style == 1 ? light : dark;
    const QColor &second = Style == 1 ? dark : light;
    const int W = width(), H = height();
    switch (Shape) {
    case 0: // box
        p.fillRect(0, 0, W, 1, first);
        p.fillRect(0, 0, 1, H, first);
        p.fillRect(0, H - 1, W, 1, second);
        p.fillRect(W - 1, 0, 1, H, second);
        break;
    case 1: // frame: two rectangles, one pixel apart
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(first, 0));
        // With a pen of width 0 each W-2 x H-2 rectangle covers W-1 x H-1 pixels, so the second,
        // one pixel further in, ends on the right and bottom edges.
        p.drawRect(0, 0, W - 2, H - 2);
        p.setPen(QPen(second, 0));
        p.drawRect(1, 1, W - 2, H - 2);
        break;
    // Each line shape is two adjacent one-pixel strips, first colour then second, at the top,
    // bottom, left or right edge.
    case 2: p.fillRect(0, 0, W, 1, first); p.fillRect(0, 1, W, 1, second); break;
    case 3: p.fillRect(0, H - 2, W, 1, first); p.fillRect(0, H - 1, W, 1, second); break;
    case 4: p.fillRect(0, 0, 1, H, first); p.fillRect(1, 0, 1, H, second); break;
    default: p.fillRect(W - 2, 0, 1, H, first); p.fillRect(W - 1, 0, 1, H, second); break;
    }
}

int TRahmen::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(T("Rahmen"));
    d->SetHelpContext(0);
    // List items: frame, box, left, right, top, bottom line.
    static const int kShapeOf[] = {1, 0, 4, 5, 2, 3};
    // The same numbers as kShapeOf because this mapping is its own inverse: shape 0 (box) is item
    // 1 "Panel" and shape 2 (top line) is item 4.
    static const int kItemOf[] = {1, 0, 4, 5, 2, 3};
    int32_t shapeItem = kItemOf[std::clamp(Shape, 0, 5)];
    // Item 0 "Erhöhung" is Style 1 (raised) and item 1 is Style 0.
    int32_t styleItem = Style == 1 ? 0 : 1;
    const QString line = T("Linie") + QLatin1Char(' ');
    d->AddCombo(T("Stil"), shapeItem, 130,
                {T("Rahmen"), T("Panel"), line + T("Links"), line + T("Rechts"), line + T("Oben"), line + T("Unten")});
    d->AddCombo(T("Linie"), styleItem, 130, {T("Erhöhung"), T("Vertiefung")});
    AddOptionRows(*d, false);
    const int result = d->ShowModal();
    // Shape and style change only on OK here.
    if (result == PropertyDialog::mrOK) {
        if (shapeItem >= 0 && shapeItem <= 5)
            Shape = kShapeOf[shapeItem];
        if (styleItem == 0 || styleItem == 1)
            Style = styleItem == 0 ? 1 : 0;
    }
    update();
    return result;
}

// --- TLogo ----------------------------------------------------------------------------------------------

TLogo::TLogo(QWidget *owner) : TDecoration(owner)
{
    Hint = QStringLiteral("Bitmap");
    SetPlaceholder();
}

QImage TLogo::Placeholder()
{
    // A white 40 x 40 image with a black border and both diagonals.
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(0, 0, 39, 39);
    p.drawLine(0, 0, 39, 39);
    p.drawLine(0, 39, 39, 0);
    return img;
}

void TLogo::SetPlaceholder()
{
    m_picture = Placeholder();
    m_placeholder = true;
    const int inset = FrameInset();
    // The element becomes the picture plus the frame inset on each side: inset 4 gives 48 x 48.
    resize(40 + 2 * inset, 40 + 2 * inset);
}

QStringList TLogo::NamedFiles() const
{
    return Publics::FindDataFiles({FileName});
}

void TLogo::LoadPicture()
{
    // FileName is replaced by the resolved name, cut to kMaxFileName, before reading, so later
    // saves store the resolved name.
    FileName = Publics::FindDataFile(FileName).left(kMaxFileName);
    QImageReader reader(FileName);
    // The format follows the file's content, so the extension does not have to match it.
    reader.setDecideFormatFromContent(true);
    QImage img;
    // An unreadable or damaged picture shows the placeholder.
    if (QFileInfo(FileName).isFile() && reader.read(&img) && !img.isNull()) {
        m_picture = img;
        m_placeholder = false;
        update();
        return;
    }
    // A failed read also resizes the element to the placeholder.
    SetPlaceholder();
}

void TLogo::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    // Only the file name and size are stored; the picture itself is read from the file again on
    // load.
    w.WriteRawShortString(FileName, kMaxFileName);
    WriteClientSize(w, *this);
}

void TLogo::LoadFromStream(ValueReader &r, int version)
{
    TFP_Element::LoadFromStream(r, version);
    const QString file = r.ReadRawShortString(kMaxFileName);
    const QSize size = ReadClientSize(r);
    FileName = file;
    // A stored zero size skips the file, and the placeholder stays.
    if (size.width() != 0 && size.height() != 0) {
        // LoadPicture resizes the element on failure; the size the base record set is put back
        // afterwards.
        const QSize own = this->size();
        LoadPicture();
        resize(own); // the element's size comes from the base record
    }
}

void TLogo::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    const int i = FrameInset();
    // The picture is stretched over the inner area, whatever its own size.
    p.drawImage(QRect(i, i, width() - 2 * i, height() - 2 * i), m_picture);
}

int TLogo::EditProperties()
{
    return EditPropertiesIn(*PropertyDialog::Create());
}

int TLogo::EditPropertiesIn(PropertyDialog &dialog)
{
    PropertyDialog *const d = &dialog;
    d->SetCaption(Hint);
    d->SetHelpContext(0);
    QString file = FileName;
    bool oneToOne = false;
    d->AddFile(QStringLiteral("Bitmap"), file, QStringLiteral("BMP"),
               QStringLiteral("Bitmap (*.bmp)|*.bmp|Bitmap (*.gif)|*.gif|Bitmap (*.jpg)|*.jpg"), 300);
    // The 1:1 choice is not stored; it only sizes the element after OK.
    d->AddCheck(T("Grösse") + QStringLiteral(" 1:1"), oneToOne);
    // The run-time row appears only while the user edits the element.
    if (userEdit)
        d->AddCheck(T("Zur Laufzeit einstellbar"), RunTimeEditable);
    const int result = d->ShowModal();
    if (result == PropertyDialog::mrOK) {
        FileName = file.left(kMaxFileName);
        LoadPicture();
        // Example: a 120 x 80 picture with inset 3 makes the element 126 x 86.
        if (oneToOne) {
            const int inset = FrameInset();
            resize(m_picture.width() + 2 * inset, m_picture.height() + 2 * inset);
        }
    }
    update();
    return result;
}

void TLogo::EditFrame()
{
    // After the base frame dialog the element is sized to the picture plus the possibly changed
    // inset, so the picture keeps its pixel size.
    TFP_Element::EditFrame();
    const int inset = FrameInset();
    resize(m_picture.width() + 2 * inset, m_picture.height() + 2 * inset);
    update();
}

// --- TFlaeche ---------------------------------------------------------------------------------------------

TFlaeche::TFlaeche(QWidget *owner) : TDecoration(owner)
{
    resize(65, 65);
}

// Maps a dialog entry to a ShapeKind: entry 0 "Kreis" is kind 5 (circle) and entry 2 "Rechteck" is
// kind 0; anything else is 0, the rectangle.
int TFlaeche::KindOfEntry(int entry)
{
    static const int kinds[] = {5, 4, 0, 2, 1, 3};
    return entry >= 0 && entry <= 5 ? kinds[entry] : 0;
}

// The inverse of KindOfEntry: kind 0 gives entry 2 and kind 5 gives entry 0; unknown kinds give
// entry 2, the rectangle.
int TFlaeche::EntryOfKind(int kind)
{
    static const int entries[] = {2, 4, 3, 5, 1, 0};
    return kind >= 0 && kind <= 5 ? entries[kind] : 2;
}

void TFlaeche::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    w.WriteRawU8(uint8_t(ShapeKind));
    w.WriteRawU32(BrushColor);
    w.WriteRawU32(PenColor);
    w.WriteRawI16(int16_t(PenWidth));
    WriteClientSize(w, *this);
}

void TFlaeche::LoadFromStream(ValueReader &r, int version)
{
    TFP_Element::LoadFromStream(r, version);
    const int kind = r.ReadRawU8();
    const TColor brush = r.ReadRawU32();
    const TColor pen = r.ReadRawU32();
    const int penWidth = r.ReadRawI16();
    const QSize size = ReadClientSize(r);
    // An unknown kind falls back to 0, and the pen width is held to 0..100.
    ShapeKind = kind <= 5 ? kind : 0;
    BrushColor = brush;
    PenColor = pen;
    PenWidth = std::clamp(penWidth, 0, 100);
    resize(size);
}

void TFlaeche::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    // At least 1 so that an outline-free shape still gets the same inset arithmetic.
    const int pw = std::max(1, PenWidth);
    // The rect shrinks by half the pen width on each side so the centred pen stays inside: pen 3
    // gives adjusted(1, 1, -2, -2), 62 x 62 on a 65 x 65 element.
    QRect r = rect().adjusted(pw / 2, pw / 2, -(pw - pw / 2), -(pw - pw / 2));
    // Square kinds use a centred square of the shorter side: a 100 x 60 rect becomes 60 x 60
    // starting 20 pixels in.
    if (ShapeKind == 1 || ShapeKind == 3 || ShapeKind == 5) {
        const int s = std::min(r.width(), r.height());
        r = QRect(r.left() + (r.width() - s) / 2, r.top() + (r.height() - s) / 2, s, s);
    }
    p.save();
    // Only the rounded and elliptic kinds are antialiased.
    p.setRenderHint(QPainter::Antialiasing, ShapeKind >= 2);
    // PenWidth 0 draws no outline at all.
    p.setPen(PenWidth > 0 ? QPen(Colors::ToQColor(PenColor), pw) : QPen(Qt::NoPen));
    p.setBrush(Colors::ToQColor(BrushColor));
    // The corner radius is a quarter of the shorter side: 16 for a 64 x 80 rect.
    const int radius = std::min(r.width(), r.height()) / 4;
    switch (ShapeKind) {
    case 2: case 3: p.drawRoundedRect(r, radius, radius); break;
    case 4: case 5: p.drawEllipse(r); break;
    default: p.drawRect(r); break;
    }
    p.restore();
}

int TFlaeche::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(T("Fläche"));
    d->SetHelpContext(0);
    // The dialog's list order differs from ShapeKind, so the value is mapped on the way in and
    // out.
    int32_t entry = EntryOfKind(ShapeKind);
    int32_t penWidth = PenWidth;
    d->AddCombo(T("Stil"), entry, 130,
                {T("Kreis"), T("Ellipse"), T("Rechteck"), T("Rechteck, abgerundet"), T("Quadrat"),
                 T("Quadrat, abgerundet")});
    d->AddSpin(T("Stiftbreite"), penWidth, 64, 20, 0);
    d->AddColor(T("Stiftfarbe"), PenColor);
    d->AddColor(T("Füllfarbe"), BrushColor);
    if (userEdit)
        d->AddCheck(T("Zur Laufzeit einstellbar"), RunTimeEditable);
    const int result = d->ShowModal();
    // The spin offers 0..20, and the result is held to that range whatever the modal result.
    PenWidth = std::clamp(penWidth, 0, 20);
    ShapeKind = KindOfEntry(entry);
    update();
    return result;
}
