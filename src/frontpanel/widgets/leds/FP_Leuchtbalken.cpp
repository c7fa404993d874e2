/*
 * Shows a value as a lit length or a spot along the bar. SetWert maps the value through Von..Bis
 * to a percent, LevelPixel turns the percent into a pixel position, and that position becomes
 * m_target. A rise or fall whose time is zero sets m_shown at once; otherwise the attack and decay
 * timer ticks compute each next m_shown from m_shown and m_target. The panel's refresh then calls
 * RefreshPicture to mark the changed strip, and Paint draws the level and percent recorded there.
 */
#include "frontpanel/widgets/leds/FP_Leuchtbalken.h"
#include "frontpanel/widgets/leds/ZoneRows.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/leds/LedRecords.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/ElementGeometry.h"
#include "frontpanel/leds/LedLook.h"
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

namespace {
using Translator::T;
} // namespace

TLeuchtbalken::TLeuchtbalken(QWidget *owner) : TFacedElement<BarFace>(owner)
{
    Hint = Sprachen::Pick(QStringLiteral("Leuchtbalken"), QStringLiteral("Luminous row"),
                          QStringLiteral("Rampe lumineuse"));
    resize(16, 160);
    FollowPanelWithoutFrames();
    // Both timers have this element as parent, so Qt deletes them with it; their intervals start
    // from the member defaults, 50 ms decay and 0 ms attack.
    m_attackTimer = new QTimer(this);
    m_decayTimer = new QTimer(this);
    connect(m_attackTimer, &QTimer::timeout, this, &TLeuchtbalken::AttackTick);
    connect(m_decayTimer, &QTimer::timeout, this, &TLeuchtbalken::DecayTick);
    SetTimerInterval(*m_decayTimer, m_decay);
    SetTimerInterval(*m_attackTimer, m_attack);
}

int TLeuchtbalken::LevelPixel(int percent) const
{
    return LuminousBar::LevelPixel(percent, m_orientation, FrameInset(), Length());
}

void TLeuchtbalken::SetLEDOrientation(int o)
{
    // Values outside 0 to 3, or the current orientation, are ignored; unlike the dialog, this
    // never swaps width and height.
    if (o == m_orientation || o < 0 || o > 3)
        return;
    m_orientation = o;
    // The same percent lies at another pixel in another orientation, so the target is recomputed
    // from the stored value.
    SetWert(m_wert);
}

void TLeuchtbalken::SetWert(Extended x)
{
    m_wert = x;
    SetLEDProzent(BarPercent(x, Von, Bis));
}

void TLeuchtbalken::SetLEDProzent(int p)
{
    // Percents outside the range are pinned, e.g. 130 becomes 100 and -5 becomes 0.
    m_percent = std::clamp(p, 0, 100);
    m_target = LevelPixel(m_percent);
    // Where RisesToSmaller holds, a higher level has a smaller pixel, so a target of 40 against a
    // shown 100 counts as a rise.
    const bool rise = LuminousBar::RisesToSmaller(m_orientation) ? m_target < m_shown : m_target > m_shown;
    const bool fall = m_target != m_shown && !rise;
    // Only a move whose time is zero jumps here; other moves leave m_shown to the timer ticks, and
    // an unchanged target does nothing.
    if ((rise && m_attack == 0) || (fall && m_decay == 0)) {
        m_shown = m_target;
        PictureChanged();
    }
}

void TLeuchtbalken::SetLEDAttack(int ms)
{
    // Negative times become 0, which makes SetLEDProzent jump straight to a higher target.
    m_attack = std::max(0, ms);
    SetTimerInterval(*m_attackTimer, m_attack);
}

void TLeuchtbalken::SetLEDDecay(int ms)
{
    m_decay = std::max(0, ms);
    SetTimerInterval(*m_decayTimer, m_decay);
}

void TLeuchtbalken::AttackTick()
{
    m_shown = LuminousBar::Tick(m_shown, m_target, m_orientation, true);
    PictureChanged();
}

void TLeuchtbalken::DecayTick()
{
    m_shown = LuminousBar::Tick(m_shown, m_target, m_orientation, false);
    PictureChanged();
}

// Both corners are inclusive: a vertical bar 16 wide with inset 2 spans x from 3 to 12, between
// the lower and the higher of the two pixels.
QRect TLeuchtbalken::Strip(int a, int b) const
{
    const int i = FrameInset();
    const int across = (Vertical() ? width() : height()) - i - 2;
    const int lo = std::min(a, b), hi = std::max(a, b);
    if (Vertical())
        return QRect(QPoint(i + 1, lo), QPoint(across, hi));
    return QRect(QPoint(lo, i + 1), QPoint(hi, across));
}

void TLeuchtbalken::RefreshPicture()
{
    const int y = m_shown;
    if (y == m_painted && m_percent == m_paintedPercent)
        return;
    // The band colours depend on the percent, so the lit length repaints
    // from the zero end; the segment lines keep the strip cheap to draw.
    update(Strip(m_painted < 0 ? y : m_painted, y).united(Strip(LevelPixel(0), y)).adjusted(0, -3, 0, 3));
    // Recorded after marking, so the next refresh starts its strip here and Paint keeps drawing
    // this level until then.
    m_painted = y;
    m_paintedPercent = m_percent;
}

void TLeuchtbalken::DrawLevel(QPainter &p, int y, int P)
{
    const auto fill = [&](int a, int b, TColor c) { p.fillRect(Strip(a, b), Colors::ToQColor(c)); };
    const LedBarLevels::Zones &z = Zones;
    // Bar mode fills each band from its limit's pixel, highest band first: limits 60, 80, 95 and P
    // 85 give colour 3 from the 80 pixel to y, colour 2 from 60 to 80 and colour 1 from 0 to 60.
    if (LEDModus == 0) {
        if (P > z.limit3) {
            fill(LevelPixel(z.limit3), y, z.colour4);
            fill(LevelPixel(z.limit2), LevelPixel(z.limit3), z.colour3);
            fill(LevelPixel(z.limit1), LevelPixel(z.limit2), z.colour2);
        } else if (P > z.limit2) {
            fill(LevelPixel(z.limit2), y, z.colour3);
            fill(LevelPixel(z.limit1), LevelPixel(z.limit2), z.colour2);
        } else if (P > z.limit1) {
            fill(LevelPixel(z.limit1), y, z.colour2);
        }
        fill(LevelPixel(0), P > z.limit1 ? LevelPixel(z.limit1) : y, z.colour1);
        fill(LevelPixel(100), y, LedLook::kDark);
    } else {
        // Dot mode draws a 3-pixel spot ending at y, in the colour of the band that P falls in.
        TColor c = z.colour1;
        if (P > z.limit1)
            c = z.colour2;
        if (P > z.limit2)
            c = z.colour3;
        if (P > z.limit3)
            c = z.colour4;
        fill(y - 2, y, c);
    }
    const int i = FrameInset();
    const int L = Length();
    p.setPen(QPen(Colors::ToQColor(Colors::clSilver), 1));
    const int across = (Vertical() ? width() : height()) - i - 2;
    // Lines are spaced 4 pixels apart from inset + 1: with length 161 and inset 2, the last k is
    // (161 - 6) / 4 = 38, so lines run at 3, 7, up to 155.
    for (int k = 0; k <= (L - 2 * i - 2) / 4; ++k) {
        const int at = i + 1 + 4 * k;
        if (Vertical())
            p.drawLine(i + 1, at, across, at);
        else
            p.drawLine(at, i + 1, at, across);
    }
}

void TLeuchtbalken::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    const int i = FrameInset();
    p.fillRect(QRect(QPoint(i + 1, i + 1), QPoint(width() - i - 2, height() - i - 2)),
               Colors::ToQColor(LedLook::kDark));
    // The level and percent of the last refresh: a paint meanwhile (a
    // part repainted for another reason) shows the same picture.
    if (m_painted < 0) {
        // Before any refresh, the picture takes the current level and percent.
        m_painted = m_shown;
        m_paintedPercent = m_percent;
    }
    DrawLevel(p, m_painted, m_paintedPercent);
}

void TLeuchtbalken::resizeEvent(QResizeEvent *event)
{
    TFP_Element::resizeEvent(event);
    // A new length moves every level pixel, so the target is recomputed; a resize made by
    // SnapLength comes back through here.
    SetWert(m_wert);
    SnapLength();
}

void TLeuchtbalken::SnapLength()
{
    const int snapped = LuminousBar::SnapLength(Length());
    if (snapped != Length())
        Vertical() ? resize(width(), snapped) : resize(snapped, height());
}

void TLeuchtbalken::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    TLuminousBarRecord r;
    r.Width = width();
    r.Height = height();
    r.Zones = Zones;
    r.Mode = LEDModus;
    r.Attack = m_attack;
    r.Decay = m_decay;
    r.Orientation = m_orientation;
    r.Von = Von;
    r.Bis = Bis;
    r.SaveToStream(w);
}

void TLeuchtbalken::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    TLuminousBarRecord r;
    r.LoadFromStream(reader);
    Zones = r.Zones;
    LEDModus = r.Mode;
    m_orientation = r.Orientation;
    Von = r.Von;
    Bis = r.Bis;
    // Qt delivers the resize event of a hidden widget only when it is shown, so the SetWert below
    // computes the target for the loaded size.
    resize(r.Width, r.Height);
    SetLEDAttack(r.Attack);
    SetLEDDecay(r.Decay);
    SetWert(m_wert);
    update();
}

int TLeuchtbalken::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18025);
    QString von = ElementText::FloatToText(Von), bis = ElementText::FloatToText(Bis);
    d->AddRange(T("Bereich"), von, bis);
    // The dialog edits copies; once it closes they are applied whatever its result.
    int32_t orientation = m_orientation, mode = LEDModus, attack = m_attack, decay = m_decay;
    d->AddCombo(T("Orientierung"), orientation, 120, {T("Auf"), T("Ab"), T("Rechts"), T("Links")});
    d->AddCombo(T("Modus"), mode, 120, {T("Balken"), T("Punkt")});
    d->AddSpin(T("Anstiegszeit"), attack, 64, 10, 0);
    d->AddSpin(T("Abfallzeit"), decay, 64, 10, 0);
    ZoneRows zoneRows(*d, Zones);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    zoneRows.Apply();
    SetLEDAttack(attack);
    SetLEDDecay(decay);
    LEDModus = mode == 1 ? 1 : 0;
    const int o = std::clamp(int(orientation), 0, 3);
    // Switching between vertical and horizontal swaps width and height, so a 16 by 160 bar turned
    // right becomes 160 by 16.
    if ((m_orientation <= 1) != (o <= 1))
        resize(height(), width());
    m_orientation = o;
    const double newVon = double(ElementText::TextToFloat(von)), newBis = double(ElementText::TextToFloat(bis));
    // The range is taken only when Bis exceeds Von by more than 0.0001; 10 to 10, for example,
    // keeps the old range.
    if (newBis - newVon > 0.0001) {
        Von = newVon;
        Bis = newBis;
    }
    SetWert(m_wert);
    update();
    return result;
}
