/*
 * Implements the LED, two-colour LED, RGB LED, bar, meter and lamp components, which forward input
 * pins to panel elements and draw their symbols. Most keep a TLastHanded value so the element is
 * set only when the input changes. SimStart seeds that value with the same start value it gives
 * the element. The RGB LED and the lamp set their element on every step. The plain LED can also
 * report the element's mouse state on three sensor outputs.
 */
#include "components/panel_io/displays/BT_Indicators.h"
#include "components/logic/PinCounts.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Release.h"
#include "core/text/Translator.h"
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/leds/LedLook.h"
#include <QPainter>

namespace {

// Class, library names, prefix by language, inputs, outputs, pin names,
// element class, help topic.
const TFrontDescription kLed = {"TBTLed", {"LED", "LED", "Led"}, {"LED", "LED", "LED"}, 1, 0, "", "S R L", "TPLed", 18005};
const TFrontDescription kDuoLed = {"TBTDuoLED", {"Duo-LED", "Duo-LED", "Led double"}, {"DLED", "DLED", "DLED"}, 2, 0,
                                   "L1 L2", "", "TDuoLED", 18010};
const TFrontDescription kRgbLed = {"TBTRGB_LED", {"RGB-LED", "RGB-LED", "Led RGB"}, {"RGB", "RGB", "RGB"}, 3, 0,
                                   "R G B", "", "TRGBLED", 18012};
const TFrontDescription kLedBar = {"TBTLedBar", {"LED-Bar", "LED bar", "Bar-Graph Led"}, {"LB", "LB", "LB"}, 1, 0, "",
                                   "", "TLEDBAR", 18020};
const TFrontDescription kLeuchtbalken = {"TBTLeuchtbalken", {"Leuchtbalken", "Luminous row", "Rampe lumineuse"},
                                         {"LE", "LE", "LE"}, 1, 0, "", "", "TLeuchtbalken", 18025};
const TFrontDescription kZeiger = {"TBTZeiger", {"Zeigerinstrument", "Meter", "Afficheur\ranalogique"},
                                   {"M", "M", "M"}, 1, 0, "", "", "TMeter", 18055};
const TFrontDescription kLampe = {"TBTLampe", {"Plastikleuchte", "Plastic lamp", "Lampe plastique"},
                                  {"LA", "LA", "LA"}, 1, 0, "", "", "TPLampe", 18015};

// Given to the bars and the meter at start and kept in m_handed, so the first input that differs
// from it is passed on.
constexpr Extended kFarBelow = -100000000.0L;
const QColor kGrey(128, 128, 128);

void LedCircle(QPainter &p, QPoint c, const QColor &fill)
{
    p.setBrush(fill);
    p.drawEllipse(c, 10, 10);
}

} // namespace

// --- LED --------------------------------------------------------------------------------------

TBTLed::TBTLed() : TFrontComponent(kLed)
{
    // The property dialog exists only where the release gives LEDs sensor outputs.
    HasProperties = Release::Behaviour().ledSensorOutputs;
}

void TBTLed::SetOutputCount(int n)
{
    // Any positive count becomes three sensor outputs; zero or less means none.
    TFrontComponent::SetOutputCount(n > 0 ? 3 : 0);
}

void TBTLed::LoadFromStream(ValueReader &reader, int version)
{
    TBTFront::LoadFromStream(reader, version);
    ClampPinCounts(*this, 1, 1, 0, 3);
    // Three sensor outputs or none; none where the LED has no sensors (the
    // record's pins are read first, so the stream stays in step).
    if (!Release::Behaviour().ledSensorOutputs)
        SetOutputCount(0);
    else if (OutputCount != 0 && OutputCount != 3)
        SetOutputCount(3);
}

int TBTLed::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(BiboName());
    d->SetHelpContext(HelpId);
    // Outputs are three or none, so the check maps straight to the count. It is applied whatever
    // ShowModal returns.
    bool sensors = OutputCount > 0;
    d->AddCheck(Translator::Translate(QStringLiteral("Sensorausgänge")), sensors);
    const int result = d->ShowModal();
    SetOutputCount(sensors ? 3 : 0);
    return result;
}

void TBTLed::SimStart()
{
    if (auto *e = m_element.Resolve(*this))
        e->SetEingeschaltet(false);
    m_handed.Set(false);
}

void TBTLed::Calculate()
{
    auto *e = m_element.Get(*this);
    const bool on = ReadInputBit(0);
    if (m_handed.Changed(on) && e)
        e->SetEingeschaltet(on);
    // Outputs 0 to 2 report mouse-over, right button and left button on the element. All read low
    // when no element is linked.
    if (OutputCount >= 3) {
        WriteOutputBit(0, e && e->MouseOver());
        WriteOutputBit(1, e && e->RightDown());
        WriteOutputBit(2, e && e->LeftDown());
    }
}

int TBTLed::LiveState() const
{
    auto *e = Element<LedFace>();
    return e && e->GetEingeschaltet() ? 1 : 0;
}

void TBTLed::DrawSymbol(QPainter &p)
{
    auto *e = Element<LedFace>();
    LedCircle(p, BodyCentre(), Tone(ShowLiveLevels && e ? Colors::ToQColor(e->CurrentColor()) : kGrey));
}

// --- Two-colour LED -------------------------------------------------------------------------------

TBTDuoLED::TBTDuoLED() : TFrontComponent(kDuoLed) {}

void TBTDuoLED::SimStart()
{
    if (auto *e = m_element.Resolve(*this))
        e->SetEingeschaltet(false);
    m_handed.Set(0);
}

void TBTDuoLED::Calculate()
{
    // Input 0 weighs 1 and input 1 weighs 2, so both high give status 3.
    const int status = (ReadInputBit(0) ? 1 : 0) + (ReadInputBit(1) ? 2 : 0);
    if (m_handed.Changed(status))
        if (auto *e = m_element.Get(*this))
            e->SetDuoLEDStatus(status);
}

int TBTDuoLED::LiveState() const
{
    auto *e = Element<LedFace>();
    // The status counts only while the element is on; an element that is off, or no element, reads
    // 0.
    return e ? (e->GetEingeschaltet() ? e->GetDuoLEDStatus() : 0) : 0;
}

void TBTDuoLED::DrawSymbol(QPainter &p)
{
    auto *e = Element<LedFace>();
    LedCircle(p, BodyCentre(), Tone(ShowLiveLevels && e ? Colors::ToQColor(e->CurrentColor()) : kGrey));
}

// --- RGB LED ----------------------------------------------------------------------------------

TBTRGB_LED::TBTRGB_LED() : TFrontComponent(kRgbLed) {}

void TBTRGB_LED::Calculate()
{
    // Each input value becomes one colour channel. The colour is set on every step, with no change
    // check.
    const TColor c = Colors::RGB(LedLook::ChannelOfLevel(double(ReadInputValue(0))),
                                 LedLook::ChannelOfLevel(double(ReadInputValue(1))),
                                 LedLook::ChannelOfLevel(double(ReadInputValue(2))));
    if (auto *e = m_element.Get(*this))
        e->SetRGBFarbe(c);
}

void TBTRGB_LED::DrawSymbol(QPainter &p)
{
    LedCircle(p, BodyCentre(), Tone(QColor(128, 0, 0)));
}

// --- Bars -------------------------------------------------------------------------------------

void TBTBar::SimStart()
{
    m_handed.Set(kFarBelow);
    auto *e = m_element.Resolve(*this);
    if (!e)
        return;
    // The element's attack, decay and peak-hold settings are saved, turned off while the start
    // value is set, and then restored. This way the start value is set with those effects off.
    const int attack = e->GetLEDAttack(), decay = e->GetLEDDecay();
    const bool peak = e->GetLEDPeakHold();
    e->SetLEDAttack(0);
    e->SetLEDDecay(0);
    e->SetLEDPeakHold(false);
    e->SetWert(kFarBelow);
    e->SetLEDAttack(attack);
    e->SetLEDDecay(decay);
    e->SetLEDPeakHold(peak);
}

void TBTBar::Calculate()
{
    const Extended v = ReadInputValue(0);
    if (m_handed.Changed(v))
        if (auto *e = m_element.Get(*this))
            e->SetWert(v);
}

TBTLedBar::TBTLedBar() : TBTBar(kLedBar) {}

void TBTLedBar::DrawSymbol(QPainter &p)
{
    const QPoint c = BodyCentre();
    // Four circles, green, green, yellow and red, placed at offsets that MirrorX may flip.
    const QColor fills[4] = {QColor(0, 128, 0), QColor(0, 128, 0), QColor(255, 255, 0), QColor(255, 0, 0)};
    const int dx[4] = {-30, -10, 10, 30};
    p.setPen(QPen(Ink(kGrey), 1));
    for (int k = 0; k < 4; ++k) {
        p.setBrush(Tone(fills[k]));
        p.drawEllipse(QPoint(c.x() + MirrorX(dx[k]), c.y() - 14), 8, 8);
    }
}

TBTLeuchtbalken::TBTLeuchtbalken() : TBTBar(kLeuchtbalken) {}

void TBTLeuchtbalken::DrawSymbol(QPainter &p)
{
    const QPoint c = BodyCentre();
    p.fillRect(QRect(QPoint(c.x() - 30, c.y() - 22), QPoint(c.x() + 15, c.y() - 6)), Tone(QColor(0, 255, 0)));
    p.fillRect(QRect(QPoint(c.x() + 15, c.y() - 22), QPoint(c.x() + 30, c.y() - 6)), Tone(QColor(255, 0, 0)));
    p.setPen(QPen(Ink(kGrey), 1));
    p.drawRect(QRect(QPoint(c.x() - 30, c.y() - 22), QPoint(c.x() + 30, c.y() - 6)));
}

// --- Meter ------------------------------------------------------------------------------------

TBTZeiger::TBTZeiger() : TFrontComponent(kZeiger) {}

void TBTZeiger::SimStart()
{
    m_handed.Set(kFarBelow);
    if (auto *e = m_element.Resolve(*this))
        e->SetMWert(double(kFarBelow));
}

void TBTZeiger::Calculate()
{
    const Extended v = ReadInputValue(0);
    if (m_handed.Changed(v))
        if (auto *e = m_element.Get(*this))
            e->SetMWert(double(v));
}

void TBTZeiger::DrawSymbol(QPainter &p)
{
    const QPoint c = BodyCentre();
    // The caller's pen is saved so the needle is drawn with it after the grey arc.
    const QPen pen = p.pen();
    p.fillRect(QRect(QPoint(c.x() - 32, c.y() - 34), QPoint(c.x() + 32, c.y() + 6)), Qt::white);
    p.drawRect(QRect(QPoint(c.x() - 32, c.y() - 34), QPoint(c.x() + 32, c.y() + 6)));
    p.setPen(QPen(Ink(QColor(192, 192, 192)), 2));
    // Qt angles are in sixteenths of a degree, so this arc runs from 45° to 135°.
    p.drawArc(QRect(c.x() - 26, c.y() - 28, 52, 52), 45 * 16, 90 * 16);
    p.setPen(pen);
    p.drawLine(c.x(), c.y() + 2, c.x() + MirrorX(-18), c.y() - 18);
}

// --- Lamp -------------------------------------------------------------------------------------

TBTLampe::TBTLampe() : TFrontComponent(kLampe) {}

void TBTLampe::Calculate()
{
    // Input 0 is passed on every step, with no change check.
    if (auto *e = m_element.Get(*this))
        e->SetIstSpannung(ReadInputValue(0));
}

int TBTLampe::LiveState() const
{
    auto *e = Element<LampFace>();
    // The lamp colour as an integer, or 0 without an element.
    return e ? int(e->LampColour()) : 0;
}

void TBTLampe::DrawSymbol(QPainter &p)
{
    const QPoint c = BodyCentre();
    auto *e = Element<LampFace>();
    p.setBrush(Tone(ShowLiveLevels && e ? Colors::ToQColor(e->LampColour()) : kGrey));
    p.drawRect(QRect(c.x() - 18, c.y() - 30, 37, 37));
}
