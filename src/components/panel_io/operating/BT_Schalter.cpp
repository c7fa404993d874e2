/*
 * Reads the on state of a switch element, routes it to outputs and draws a matching switch symbol.
 * TSwitchComponent holds what all kinds share: the element's state, push-button setup and the
 * contact and cap drawing helpers. Logical kinds put the state itself on one logic output.
 * Changeover kinds use it to route an analogue value, either choosing between two inputs or
 * sending one input to one of two outputs.
 */
#include "components/panel_io/operating/BT_Schalter.h"
#include "frontpanel/faces/OperatingFaces.h"
#include <QPainter>

namespace {

const TFrontDescription kTaster = {"TBTTaster", {"Taster\rlogisch ein/aus", "Push button", "Boutton-poussoir"},
                                   {"T", "PB", "BP"}, 0, 1, "", "", "TSchalter", 18105};
const TFrontDescription kSchalter = {"TBTSchalter", {"Schalter\rlogisch ein/aus", "Switch", "Interrupteur"},
                                     {"S", "SW", "IN"}, 0, 1, "", "", "TSchalter", 18100};
const TFrontDescription kAnalogTaster = {
    "TBTAnalogTaster", {"Taster\r2 Eingänge", "Push button\r2 inputs", "Bouton-poussoir\r2 Entrées"},
    {"TB", "PBB", "BP"}, 2, 1, "E0 E1", "", "TSchalter", 18165};
const TFrontDescription kAnalogTaster2 = {
    "TBTAnalogTaster2", {"Taster\r2 Ausgänge", "Push button\r2 outputs", "Bouton-poussoir\r2 Sorties"},
    {"TA", "PBA", "PBA"}, 1, 2, "", "A1 A0", "TSchalter", 18170};
const TFrontDescription kAnalogSchalter = {
    "TBTAnalogSchalter", {"Schalter\r2 Eingänge", "Switch\r2 inputs", "Commutateur\r2 Entrées"},
    {"SB", "SWB", "CM"}, 2, 1, "E0 E1", "", "TSchalter", 18165};
const TFrontDescription kAnalogSchalter2 = {
    "TBTAnalogSchalter2", {"Schalter\r2 Ausgänge", "Switch\r2 outputs", "Interrupteur\r2 Sorties"},
    {"SA", "SWA", "INA"}, 1, 2, "", "A1 A0", "TSchalter", 18170};

constexpr int kContactRadius = 6;
constexpr int kLead = 15;

} // namespace

TSwitchComponent::TSwitchComponent(const TFrontDescription &description, bool pushButton)
    : TFrontComponent(description), m_pushButton(pushButton)
{
}

bool TSwitchComponent::On() const
{
    const SwitchFace *sw = Element<SwitchFace>();
    // No element counts as off.
    return sw && sw->GetEingeschaltet();
}

void TSwitchComponent::SetUpElement()
{
    // Only push-button kinds change the element; switch kinds leave it untouched.
    if (m_pushButton)
        if (SwitchFace *sw = Element<SwitchFace>())
            sw->SetTaster(true);
}

void TSwitchComponent::DrawContact(QPainter &canvas, QPoint centre, int leadDx)
{
    canvas.drawEllipse(centre, kContactRadius, kContactRadius);
    // The lead starts at the circle's edge on the side it points to. leadDx 15 draws from 6 to 15
    // right of the centre; -15 draws from 6 to 15 left of it.
    canvas.drawLine(centre + QPoint(leadDx > 0 ? kContactRadius : -kContactRadius, 0), centre + QPoint(leadDx, 0));
}

void TSwitchComponent::DrawCap(QPainter &canvas, int width, int above, QPoint bladeMid) const
{
    const QPoint c = BodyCentre();
    const int top = c.y() - above;
    const int left = c.x() - width / 2;
    canvas.drawLine(left, top + 6, left, top);
    canvas.drawLine(left, top, left + width, top);
    canvas.drawLine(left + width, top, left + width, top + 6);
    // The stem is drawn thin inside save/restore, so the caller's pen width returns for the rest
    // of the symbol.
    QPen stem = canvas.pen();
    stem.setWidth(1);
    canvas.save();
    canvas.setPen(stem);
    canvas.drawLine(c.x(), top, bladeMid.x(), bladeMid.y());
    canvas.restore();
}

// --- Logical kinds ---------------------------------------------------------------

void TLogicalSwitch::SimStart()
{
    // Written at start whether or not it changed, so the output matches the element from the first
    // step.
    m_written = On();
    WriteOutputBit(0, m_written);
}

void TLogicalSwitch::Calculate()
{
    const bool on = On();
    if (on == m_written)
        return;
    m_written = on;
    WriteOutputBit(0, on);
}

void TLogicalSwitch::DrawSymbol(QPainter &canvas)
{
    const int y = BodyCentre().y();
    // Outputs are on the right unless mirrored.
    const int outX = Mirrored ? Body.Left + 30 : Body.Right - 30;
    const int otherX = Mirrored ? Body.Right - 30 : Body.Left + 30;
    const int towardsOutEdge = Mirrored ? -kLead : kLead;
    DrawContact(canvas, {outX, y}, towardsOutEdge);
    DrawContact(canvas, {otherX, y}, -towardsOutEdge);
    // When DrawnState() is false, the blade end is lifted 18 above the line. Otherwise the blade
    // lies flat between the two contacts.
    const QPoint end(otherX, DrawnState() ? y : y - 18);
    canvas.drawLine(QPoint(outX, y), end);
    if (IsPushButton())
        DrawCap(canvas, 20, 30, (QPoint(outX, y) + end) / 2);
}

TBTTaster::TBTTaster() : TLogicalSwitch(kTaster, true) {}
TBTSchalter::TBTSchalter() : TLogicalSwitch(kSchalter, false) {}

// --- Changeover kinds --------------------------------------------------------------

TChangeoverSwitch::TChangeoverSwitch(const TFrontDescription &description, bool pushButton, bool twoOutputs)
    : TSwitchComponent(description, pushButton), m_twoOutputs(twoOutputs)
{
}

void TChangeoverSwitch::Calculate()
{
    const bool on = On();
    if (!m_twoOutputs) {
        // With one output, E1 passes when on and E0 when off.
        WriteOutputValue(0, ReadInputValue(on ? 1 : 0));
        return;
    }
    // With two outputs, the input goes to A1 when on and to A0 when off; the other output is held
    // at 0.
    const Extended x = ReadInputValue(0);
    WriteOutputValue(0, on ? x : Extended(0)); // "A1"
    WriteOutputValue(1, on ? Extended(0) : x); // "A0"
}

void TChangeoverSwitch::DrawSymbol(QPainter &canvas)
{
    // The single pin's side holds the common contact.
    const bool singleIsLeft = m_twoOutputs != Mirrored;
    // Unmirrored, the two-output kinds have their single input on the left, and the two-input
    // kinds have their single output on the right.
    const int commonX = singleIsLeft ? Body.Left + 20 : Body.Right - 20;
    const int otherX = singleIsLeft ? Body.Right - 20 : Body.Left + 20;
    const int y = BodyCentre().y();
    const PinList &pair = m_twoOutputs ? Outputs : Inputs;
    // The contacts take the pair's pin heights; if there are fewer pins, 20 above and 20 below the
    // centre are used.
    const int y0 = pair.size() > 0 ? pair[0]->Y : y - 20;
    const int y1 = pair.size() > 1 ? pair[1]->Y : y + 20;
    const int lead = singleIsLeft ? -kLead : kLead;
    DrawContact(canvas, {commonX, y}, lead);
    DrawContact(canvas, {otherX, y0}, -lead);
    DrawContact(canvas, {otherX, y1}, -lead);
    // Towards the first pin of the pair when on for two outputs ("A1"),
    // towards the second ("E1") for two inputs; a mirror turns it over.
    const bool towardsFirst = (DrawnState() != 0) == m_twoOutputs;
    // Example: two inputs, on, unmirrored gives towardsFirst false and tilt 14, so the blade ends
    // 14 below the centre.
    const int tilt = (towardsFirst != Mirrored) ? -14 : 14;
    const QPoint end(otherX, y + tilt);
    canvas.drawLine(QPoint(commonX, y), end);
    if (IsPushButton())
        DrawCap(canvas, 30, 40, (QPoint(commonX, y) + end) / 2);
}

// The two flags are push button and two outputs; the four combinations give the four kinds.
TBTAnalogTaster::TBTAnalogTaster() : TChangeoverSwitch(kAnalogTaster, true, false) {}
TBTAnalogTaster2::TBTAnalogTaster2() : TChangeoverSwitch(kAnalogTaster2, true, true) {}
TBTAnalogSchalter::TBTAnalogSchalter() : TChangeoverSwitch(kAnalogSchalter, false, false) {}
TBTAnalogSchalter2::TBTAnalogSchalter2() : TChangeoverSwitch(kAnalogSchalter2, false, true) {}
