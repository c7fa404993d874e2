/*
 * A bar of LEDs driven by a value between Von and Bis. SetWert turns the value into a percent, and
 * m_levels decides which LEDs are lit, taking dot mode, peak hold and the attack and decay timers
 * into account. It returns the LEDs that changed, which are gathered in a bit mask and announced
 * with PictureChanged. At the panel's refresh, RefreshPicture invalidates only their rectangles
 * and Paint draws every LED from m_levels. Settings travel in a TLedBarRecord.
 */
#include "frontpanel/widgets/leds/FP_LEDbar.h"
#include "frontpanel/widgets/leds/ZoneRows.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/leds/LedRecords.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/leds/FP_PanelLED.h"
#include "frontpanel/ElementGeometry.h"
#include <QPainter>
#include <QTimer>

namespace {
using Translator::T;
} // namespace

TLEDBAR::TLEDBAR(QWidget *owner) : TFacedElement<BarFace>(owner)
{
    Hint = Sprachen::Pick(QStringLiteral("LED-Bar"), QStringLiteral("LED bar"), QStringLiteral("Bargraph à leds"));
    resize(16, 160);
    FollowPanelWithoutFrames();
    // Both timers are children of the bar, and their intervals are set only after the LED count
    // exists.
    m_attackTimer = new QTimer(this);
    m_decayTimer = new QTimer(this);
    connect(m_attackTimer, &QTimer::timeout, this, &TLEDBAR::AttackTick);
    connect(m_decayTimer, &QTimer::timeout, this, &TLEDBAR::DecayTick);
    SetLEDAnzahl(10);
    SetTimerInterval(*m_decayTimer, m_decay);
    SetTimerInterval(*m_attackTimer, m_attack);
}

bool TLEDBAR::GetBisteHSkalierbar() const
{
    // Whether the bar may be scaled horizontally depends on the running release's behaviour.
    return !Release::Behaviour().ledBarSizedByItsLeds;
}

void TLEDBAR::SetLEDAnzahl(int n)
{
    m_levels.SetCount(n, Zones);
}

void TLEDBAR::SetWert(Extended x)
{
    // The raw value is kept so EditProperties can put it through a new range.
    m_wert = x;
    SetLEDProzent(BarPercent(x, Von, Bis));
}

void TLEDBAR::SetLEDProzent(int p)
{
    // A zero attack or decay time is passed to SetPercent as a flag; otherwise the stepping is
    // left to the timer ticks.
    Repaint(m_levels.SetPercent(p, m_attack == 0, m_decay == 0));
}

void TLEDBAR::SetLEDModus(int mode)
{
    m_levels.DotMode = mode == 1;
    // Mode 1 is dot mode, and the current percent is applied again so the lit LEDs match the new
    // mode at once.
    SetLEDProzent(m_levels.Percent());
}

void TLEDBAR::SetLEDPeakHold(bool on)
{
    m_levels.PeakHold = on;
    SetLEDProzent(m_levels.Percent());
}

void TLEDBAR::SetLEDAttack(int ms)
{
    m_attack = std::max(0, ms);
    SetTimerInterval(*m_attackTimer, m_attack);
}

void TLEDBAR::SetLEDDecay(int ms)
{
    m_decay = std::max(0, ms);
    SetTimerInterval(*m_decayTimer, m_decay);
}

void TLEDBAR::AttackTick()
{
    Repaint(m_levels.AttackTick());
}

void TLEDBAR::DecayTick()
{
    Repaint(m_levels.DecayTick());
}

QRect TLEDBAR::LedRect(int led) const
{
    return LedBarRect(led, m_levels.Count(), LEDAbstand, LEDOrientation, LEDForm, FrameInset(), width(), height());
}

void TLEDBAR::Repaint(const LedBarLevels::Changed &changed)
{
    if (changed.empty())
        return;
    for (int led : changed)
        m_changedLeds |= uint64_t(1) << led;
    PictureChanged();
}

void TLEDBAR::RefreshPicture()
{
    for (int led = 1; led <= LedBarLevels::kMaxLeds; ++led)
        if ((m_changedLeds >> led) & 1)
            update(LedRect(led).adjusted(-1, -1, 1, 1));
    m_changedLeds = 0;
}

void TLEDBAR::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    // Antialiasing is on only for form 0, the circle in the dialog's list.
    p.setRenderHint(QPainter::Antialiasing, LEDForm == 0);
    p.setPen(QPen(Colors::ToQColor(LedLook::kOutline), 1));
    for (int i = 1; i <= m_levels.Count(); ++i) {
        p.setBrush(Colors::ToQColor(m_levels.Lit(i) ? m_levels.ZoneColour(i) : LedLook::kDark));
        const QRect r = LedRect(i);
        // The rect grows by one pixel to the right and down so the shape covers the LED rect's
        // last column and row.
        DrawLEDShape(p, QRect(r.left(), r.top(), r.width() + 1, r.height() + 1), LEDForm);
    }
}

void TLEDBAR::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    TLedBarRecord r;
    r.Zones = Zones;
    r.Form = LEDForm;
    r.Count = m_levels.Count();
    r.Mode = LEDModus();
    r.PeakHold = m_levels.PeakHold;
    r.Attack = m_attack;
    r.Decay = m_decay;
    r.Orientation = LEDOrientation;
    r.Von = Von;
    r.Bis = Bis;
    r.Gap = LEDAbstand;
    r.SaveToStream(w);
}

void TLEDBAR::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    TLedBarRecord r;
    r.LoadFromStream(reader, version);
    Zones = r.Zones;
    LEDForm = r.Form;
    // DotMode is set directly because SetLEDPeakHold below applies the percent again anyway.
    m_levels.DotMode = r.Mode == 1;
    LEDOrientation = r.Orientation;
    Von = r.Von;
    Bis = r.Bis;
    LEDAbstand = r.Gap;
    SetLEDPeakHold(r.PeakHold);
    SetLEDAttack(r.Attack);
    SetLEDDecay(r.Decay);
    SetLEDAnzahl(r.Count);
    update();
}

int TLEDBAR::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18020);
    QString von = ElementText::FloatToText(Von), bis = ElementText::FloatToText(Bis);
    d->AddRange(T("Bereich"), von, bis);
    int32_t orientation = LEDOrientation, mode = LEDModus(), attack = m_attack, decay = m_decay;
    d->AddCombo(T("Orientierung"), orientation, 120, {T("Auf"), T("Ab"), T("Rechts"), T("Links")});
    d->AddCombo(T("Modus"), mode, 120, {T("Balken"), T("Punkt")});
    d->AddSpin(T("Anstiegszeit"), attack, 64, 10, 0);
    d->AddSpin(T("Abfallzeit"), decay, 64, 10, 0);
    bool peak = m_levels.PeakHold;
    d->AddCheck(QStringLiteral("Peak hold"), peak);
    d->AddCaption(QStringLiteral("LEDs"));
    int32_t count = m_levels.Count(), gap = LEDAbstand, form = LEDForm;
    d->AddSpin(T("Anzahl") + QStringLiteral(" [LEDs]"), count, 64, 50, 3);
    d->AddSpin(T("Abstand"), gap, 64, 50, 0);
    const QString tri = T("Dreieck") + QLatin1Char(' ');
    d->AddCombo(T("Form"), form, 120,
                {T("Kreis"), T("Rechteck"), tri + T("Auf"), tri + T("Ab"), tri + T("Links"), tri + T("Rechts")});
    ZoneRows zoneRows(*d, Zones);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    zoneRows.Apply();
    SetLEDAttack(attack);
    SetLEDDecay(decay);
    SetLEDModus(mode);
    LEDForm = std::clamp(int(form), 0, 5);
    const int newOrientation = std::clamp(int(orientation), 0, 3);
    // Orientations 0 and 1 run up and down, and 2 and 3 run sideways. Crossing between the pairs
    // swaps width and height, so a 16 by 160 bar turned from Auf to Rechts becomes 160 by 16.
    if ((LEDOrientation <= 1) != (newOrientation <= 1))
        resize(height(), width());
    LEDOrientation = newOrientation;
    SetLEDAnzahl(count);
    LEDAbstand = gap;
    const double newVon = double(ElementText::TextToFloat(von)), newBis = double(ElementText::TextToFloat(bis));
    // The edited range is kept only if Bis exceeds Von by more than 0.0001, so an empty or
    // reversed range leaves the old one.
    if (newBis - newVon > 0.0001) {
        Von = newVon;
        Bis = newBis;
    }
    SetLEDPeakHold(peak);
    // The kept raw value is put through the possibly new range and LED count.
    SetWert(m_wert);
    update();
    return result;
}
