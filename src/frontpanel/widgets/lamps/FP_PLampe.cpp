/*
 * A panel lamp element that wraps a TIAgaloLED child filling its client area and tints it by
 * voltage. SetIstSpannung keeps the clamped voltage and only marks the picture as changed. The
 * panel's refresh later calls RefreshPicture, which lights the child and sets its colour from the
 * base colour, the actual voltage and the rated voltage. Shape, angle and border live in the
 * child's look and travel with the size, base colour and rated voltage in a TLampRecord.
 */
#include "frontpanel/widgets/lamps/FP_PLampe.h"
#include <cmath>
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/lamps/LampRecord.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/ElementGeometry.h"
#include "frontpanel/lamps/LampLook.h"
#include "frontpanel/widgets/lamps/IAgaloLED.h"

namespace {
using Translator::T;
} // namespace

TPLampe::TPLampe(QWidget *owner) : TFacedElement<LampFace>(owner)
{
    // The child ignores the mouse so clicks reach this element, and its starting plastic colour
    // seeds BaseColor.
    m_lamp = new TIAgaloLED(this);
    m_lamp->SetLedPlasticDepth(1);
    m_lamp->setAttribute(Qt::WA_TransparentForMouseEvents);
    BaseColor = m_lamp->LedPlasticColor();
    resize(32, 32);
    setMinimumSize(16, 16);
    FollowPanelWithoutFrames();
    Hint = Sprachen::Pick(QStringLiteral("Plastiklampe"), QStringLiteral("Plastic lamp"),
                          QStringLiteral("Lampe plastique"));
    FitLamp();
}

void TPLampe::FitLamp()
{
    const int i = FrameInset();
    // The child fills the area inside the frame inset and is at least 1 by 1, however small the
    // element is.
    m_lamp->setGeometry(i, i, std::max(1, width() - 2 * i), std::max(1, height() - 2 * i));
}

void TPLampe::resizeEvent(QResizeEvent *event)
{
    TFP_Element::resizeEvent(event);
    FitLamp();
}

TColor TPLampe::LampColour() const
{
    return m_lamp->LedPlasticColor();
}

void TPLampe::SetIstSpannung(Extended volts)
{
    const Extended v = LampLook::ClampVoltage(volts, m_rated);
    // A voltage equal to the last applied one is dropped before any work is done.
    if (v == m_lastApplied)
        return;
    m_lastApplied = v;
    m_actual = v;
    // Any newly applied voltage switches the lamp on.
    m_on = true;
    PictureChanged();
}

void TPLampe::RefreshPicture()
{
    // The colour change renders the lit picture once; the lamp stays lit.
    m_lamp->ShowLit(m_on);
    // ShowLit only swaps the shown picture, while a changed colour makes the child render both
    // pictures again.
    m_lamp->SetLedPlasticColor(LampLook::ColourAt(BaseColor, m_actual, m_rated));
}

void TPLampe::SetNennSpannung(Extended volts)
{
    m_rated = volts;
    // Setting the rated voltage also runs the lamp at that voltage.
    SetIstSpannung(volts);
    m_lamp->update();
}

void TPLampe::SetEingeschaltet(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    m_lamp->ShowLit(on);
}

void TPLampe::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    const AgaloGeometry::Look &l = m_lamp->Look();
    TLampRecord r;
    r.Width = width();
    r.Height = height();
    r.BaseColor = BaseColor;
    r.LedClass = l.ledClass;
    r.Angle = l.angle;
    r.OuterDepth = l.outerDepth;
    r.OuterStyle = l.outerStyle;
    r.Rated = m_rated;
    r.SaveToStream(w);
}

void TPLampe::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    TLampRecord r;
    // Rated is seeded with the current rated voltage, so that value remains if the record's reader
    // leaves it unset.
    r.Rated = m_rated;
    r.LoadFromStream(reader, version);
    BaseColor = r.BaseColor;
    resize(r.Width, r.Height);
    m_lamp->SetLedClass(r.LedClass);
    m_lamp->SetAngle(r.Angle);
    m_lamp->SetOuterBorder(r.OuterStyle, r.OuterDepth);
    FitLamp();
    SetNennSpannung(r.Rated);
}

int TPLampe::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18015);
    const AgaloGeometry::Look &l = m_lamp->Look();
    QString volts = ElementText::FloatToText(m_rated);
    d->AddEdit(T("Spannung") + QStringLiteral(" [V]"), volts, 64);
    d->AddColor(T("Farbe"), BaseColor);
    int32_t shape = l.ledClass;
    d->AddCombo(T("Form"), shape, 120,
                {T("Rechteck"), T("Kreis"), T("Raute"), T("Halbkreis"), T("Dreieck"), T("Trapez")});
    // Angles are kept in tenths of a degree, and the combo shows quarter turns. For example, -900
    // gives -1, which is raised by 4 to 3, the 270° entry.
    int32_t turn = l.angle / 900;
    while (turn < 0)
        turn += 4;
    d->AddCombo(T("Drehung"), turn, 64,
                {QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("180°"), QStringLiteral("270°")});
    d->AddCaption(T("Rand"));
    int32_t style = l.outerStyle, depth = l.outerDepth;
    d->AddCombo(T("Stil"), style, 120, {T("Erhöhung"), T("Vertiefung"), T("Kein")});
    d->AddSpin(T("Breite"), depth, 64, 6, 0);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    const Extended rated = ElementText::TextToFloat(volts);
    // The call with rated + 1 makes the following call with the rated voltage itself pass
    // SetIstSpannung's unchanged-value check, whenever the two clamp to different voltages.
    SetNennSpannung(rated + 1);
    SetNennSpannung(rated);
    m_lamp->SetLedClass(std::clamp(int(shape), 0, AgaloGeometry::kClassCount - 1));
    // The combo index goes back to tenths of a degree: index 2 gives 1800.
    m_lamp->SetAngle(std::clamp(int(turn), 0, 3) * 900);
    m_lamp->SetOuterBorder(std::clamp(int(style), 0, 2), depth);
    FitLamp();
    update();
    return result;
}
