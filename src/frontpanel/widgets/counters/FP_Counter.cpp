/*
 * Shows a counter's value as a row of digit cells. The child TZiffern holds the value, the digit
 * count and the start value, and TCounter sizes and steers it. A new count is wrapped into the
 * digit range and stored at once. PictureChanged leads to RefreshPicture, whose UpdateDigits
 * compares the padded text with LastText and repaints the changed cells; paintEvent then draws the
 * count recorded there. The width is derived from the height and the digit count, so resizing,
 * digit changes and stream loads all pass through FitWidth, and the count is kept in the state
 * file under the key Count.
 */
#include "frontpanel/widgets/counters/FP_Counter.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Release.h"
#include "core/paint/Fonts.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/counters/CounterRecord.h"
#include "core/text/Hotkey.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include <QPaintEvent>
#include <QPainter>

namespace {
using Translator::T;
const QString kCount = QStringLiteral("Count");
} // namespace

TZiffern::TZiffern(TCounter &counter) : QWidget(&counter), m_counter(counter)
{
    // The cells ignore the mouse, so presses fall through to the counter element beneath them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRect TZiffern::CellRect(int cell) const
{
    // The rectangle starts one pixel left of the cell so it also covers the separator line that
    // paintEvent draws at x0 - 1.
    const int x0 = CounterDigits::CellX(width(), CStellen, cell);
    const int x1 = CounterDigits::CellX(width(), CStellen, cell + 1);
    return QRect(QPoint(x0 - 1, 0), QPoint(x1, height()));
}

void TZiffern::UpdateDigits()
{
    const QString text = CounterDigits::PaddedText(CZaehlerstand, CStellen);
    const CounterDigits::Repaint r = CounterDigits::ChangedCells(LastText, text, CStellen);
    // One rectangle over the changed cells (few rectangles merge fast).
    QRect dirty = r.all ? rect() : QRect();
    for (int cell : r.cells)
        dirty |= CellRect(cell);
    if (!dirty.isEmpty())
        update(dirty);
    // LastText and m_pictureCount are taken only after the comparison, so the next call compares
    // against the text now being painted.
    LastText = text;
    m_pictureCount = CZaehlerstand;
}

void TZiffern::PrepareFont()
{
    // The font and the ten digit glyphs depend only on the height; m_fontHeight starts at -1, so
    // the first call always builds them.
    if (m_fontHeight == height())
        return;
    m_fontHeight = height();
    m_font = Fonts::WinFont(QStringLiteral("Arial"), m_fontHeight, true);
    m_ascent = QFontMetrics(m_font).ascent();
    for (int d = 0; d < 10; ++d) {
        m_glyphs[d] = QStaticText(QString(QChar('0' + d)));
        m_glyphs[d].setTextFormat(Qt::PlainText);
        // Each glyph is laid out once here, so painting a cell only draws an already prepared
        // digit.
        m_glyphs[d].prepare(QTransform(), m_font);
    }
}

void TZiffern::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QString text = QString::number(m_pictureCount);
    const int H = height();
    PrepareFont();
    p.setFont(m_font);
    const QColor background = Colors::ToQColor(m_counter.InnerColor());
    const QColor frame = Colors::ToQColor(m_counter.Color);
    for (int i = 0; i < CStellen; ++i) {
        const int x0 = CounterDigits::CellX(width(), CStellen, i), x1 = CounterDigits::CellX(width(), CStellen, i + 1);
        const QRect cell(QPoint(x0, 0), QPoint(x1, H));
        // Cells outside the repaint area are skipped; the cell is widened one pixel to the left,
        // as in CellRect, so a separator inside the area is still drawn.
        if (!event->rect().intersects(cell.adjusted(-1, 0, 0, 0)))
            continue;
        if (!Transparent)
            p.fillRect(cell, background);
        p.setPen(Colors::ToQColor(DigitColor));
        const QChar c = CounterDigits::CellChar(text, CStellen, i);
        // Digits use the prepared glyphs, which are placed by their top-left corner; any other
        // character from CellChar goes through drawText, which places the baseline, hence y =
        // m_ascent.
        if (c.isDigit())
            p.drawStaticText(x0 + 1, 0, m_glyphs[c.digitValue()]);
        else
            p.drawText(x0 + 1, m_ascent, QString(c));
        // The first cell has no separator to its left, and a transparent counter draws neither
        // fill nor separators.
        if (!Transparent && i > 0) {
            p.setPen(frame);
            p.drawLine(x0 - 1, 0, x0 - 1, H);
        }
    }
}

TCounter::TCounter(QWidget *owner) : TFacedElement<CounterFace>(owner)
{
    resize(width(), Release::Behaviour().newCounterHeight);
    BevelOuter = 1;
    BevelInner = 1;
    m_digits = new TZiffern(*this);
    SetHintergrundFarbe(Colors::clBlack);
    Hint = Sprachen::Pick(QStringLiteral("Zähler"), QStringLiteral("Counter"), QStringLiteral("Compteur"));
    // Ten hotkeys; the five actions listed below are the action numbers HotkeyAction passes to
    // AfterAction.
    for (int i = 0; i < 10; ++i)
        AddHotkey();
    HotkeyActions = {QStringLiteral(" ---"), QStringLiteral("= NUL"), QStringLiteral("= RST"), QStringLiteral("= INC"),
                     QStringLiteral("= DEC")};
    FitDigits();
}

void TCounter::FitDigits()
{
    const int i = FrameInset();
    m_digits->setGeometry(i, i, std::max(1, width() - 2 * i), std::max(1, height() - 2 * i));
}

void TCounter::FitWidth()
{
    FitDigits();
    const QFontMetrics m(Fonts::WinFont(QStringLiteral("Arial"), m_digits->height(), true));
    // Each cell gets the advance of '5' plus 2 pixels; an advance of 10, 4 digits and an inset of
    // 2 give (10 + 2) * 4 + 4 - 1 = 51. The digits are fitted before, to learn the font height,
    // and again after, to take the new width.
    resize((m.horizontalAdvance(QLatin1Char('5')) + 2) * CStellen() + 2 * FrameInset() - 1, height());
    FitDigits();
}

void TCounter::resizeEvent(QResizeEvent *event)
{
    TFP_Element::resizeEvent(event);
    // The width follows the height and the digit count; the second resize
    // this makes finds the width right and stops.
    FitWidth();
}

void TCounter::SetCZaehlerstand(int32_t v)
{
    // The comparison uses the raw value, before Wrap.
    if (v == m_digits->CZaehlerstand)
        return;
    m_digits->CZaehlerstand = CounterDigits::Wrap(v, CStellen());
    PictureChanged();
}

void TCounter::RefreshPicture()
{
    m_digits->UpdateDigits();
}

void TCounter::SetCStellen(int n)
{
    m_digits->CStellen = CounterDigits::ClampDigits(n);
    // Clearing LastText drops the comparison with text padded for the old digit count.
    m_digits->LastText.clear();
    FitWidth();
    m_digits->UpdateDigits();
}

void TCounter::Increment()
{
    // The count is widened to 64 bits so adding 1 to the largest int32 cannot overflow before Wrap
    // brings it into the digit range.
    SetCZaehlerstand(CounterDigits::Wrap(int64_t(GetCZaehlerstand()) + 1, CStellen()));
}

void TCounter::Decrement()
{
    SetCZaehlerstand(CounterDigits::Wrap(int64_t(GetCZaehlerstand()) - 1, CStellen()));
}

void TCounter::HotkeyAction(int action, bool down)
{
    // Only the press acts; the release is ignored.
    if (down)
        SetCZaehlerstand(CounterDigits::AfterAction(action, GetCZaehlerstand(), Preset(), CStellen()));
}

void TCounter::SetBisteTransparent(bool transparent)
{
    TFP_Element::SetBisteTransparent(transparent);
    // The check covers a call made before the constructor has created the digit cells.
    if (m_digits)
        m_digits->Transparent = transparent;
}

void TCounter::SetStartState()
{
    SetCZaehlerstand(Preset());
}

void TCounter::SaveState(IniFile &ini, const QString &prefix)
{
    ini.WriteInteger(StateSection(prefix), kCount, GetCZaehlerstand());
}

bool TCounter::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    const QString section = StateSection(prefix);
    update();
    // With checkOnly the count is left alone and only the key's presence is reported; on a real
    // load a missing key yields Preset.
    if (checkOnly)
        return ini.ValueExists(section, kCount);
    SetCZaehlerstand(ini.ReadInteger(section, kCount, Preset()));
    return true;
}

void TCounter::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    TCounterRecord r;
    r.Digits = CStellen();
    r.StartValue = Preset();
    r.Height = height();
    r.Width = width();
    r.DigitColor = m_digits->DigitColor;
    r.SaveToStream(w);
}

void TCounter::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    TCounterRecord r;
    r.LoadFromStream(reader, version);
    m_digits->DigitColor = r.DigitColor;
    m_digits->StartValue = r.StartValue;
    // The digit count is set before the count, so the loaded start value wraps against the new
    // number of digits.
    SetCStellen(r.Digits);
    SetCZaehlerstand(r.StartValue);
    resize(r.Width, r.Height);
    FitDigits();
    update();
}

int TCounter::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18050);
    int32_t digits = CStellen();
    int32_t start = Preset();
    d->AddSpin(T("Stellen"), digits, 64, 8, 1);
    d->AddSpin(T("Vorgabe"), start, 64, kMaxPreset, 0);
    d->AddColor(T("Farbe"), m_digits->DigitColor);
    TColor background = HintergrundFarbe();
    if (!BackgroundFollowsPanel)
        d->AddColor(T("Hintergrund"), background);
    AddHotkeyRows(*d);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    // The dialog edited local copies, which are applied here whatever ShowModal returned.
    SetHintergrundFarbe(background);
    m_digits->StartValue = start;
    SetCStellen(digits);
    // The count goes back to the start value only when userEdit is set; either way the digit count
    // is already in place for the wrap.
    if (userEdit)
        SetCZaehlerstand(start);
    // Through the setter, so a count above a smaller maximum wraps to it.
    Increment();
    Decrement();
    update();
    return result;
}
