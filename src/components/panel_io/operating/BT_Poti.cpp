/*
 * Turns knob and slider element values into outputs. Analogue kinds write the value as one number;
 * digital kinds write its rounded whole number as eight bits. Each Calculate compares with the
 * last written value and writes only on a change, so the comparison's start value decides whether
 * the first step writes. Digital kinds switch their element to digital mode at setup and,
 * depending on the edition's behaviour flag, use the analogue element class.
 */
#include "components/panel_io/operating/BT_Poti.h"
#include "core/paint/CanvasText.h"
#include "core/program/Release.h"
#include "core/text/Numbers.h"
#include "frontpanel/faces/OperatingFaces.h"
#include <QPainter>

namespace {

const TFrontDescription kPoti = {
    "TBTPoti",
    {"Einsteller analog\r(Potentiometer)", "Adjustor analogue\r(Potentiometer)", "Ajusteur analog.\r(Potentiomètre)"},
    {"PT", "PT", "PT"}, 0, 1, "", "", "TPoti", 18150};
const TFrontDescription kSlider = {
    "TBTSlider", {"Einsteller analog\r(Schieber)", "Adjustor analogue\r(Slider)", "Ajusteur analog.\r(Curseur)"},
    {"SR", "SR", "SR"}, 0, 1, "", "", "TSlider", 18155};
const TFrontDescription kDPoti = {
    "TBTDPoti",
    {"Einsteller digital\r(Potentiometer)", "Adjustor digital\r(Potentiometer)", "Ajusteur digital\r(Potentiomètre)"},
    {"DPT", "DPT", "DPT"}, 0, 8, "", "D7 D6 D5 D4 D3 D2 D1 D0", "TDPoti", 18110};
const TFrontDescription kDSlider = {
    "TBTDSlider", {"Einsteller digital\r(Schieber)", "Slider (digital)", "Curseur (digital)"},
    {"DSR", "DSR", "DSR"}, 0, 8, "", "D7 D6 D5 D4 D3 D2 D1 D0", "TDSlider", 18115};

} // namespace

Extended TValueComponent::ElementValue() const
{
    const ValueFace *v = Element<ValueFace>();
    // The value is read on every call; with no element the outputs show 0.
    return v ? v->GetWert() : Extended(0);
}

// --- Analogue --------------------------------------------------------------------------

void TAnalogAdjustor::SimStart()
{
    // A value the element is unlikely to show, so the first step writes even a value of 0.
    m_written = 1e-8;
}

void TAnalogAdjustor::Calculate()
{
    // Converted to double to match m_written, so a knob that is not moved does not rewrite its
    // output.
    const double v = double(ElementValue());
    if (v == m_written)
        return;
    WriteOutputValue(0, v);
    m_written = v;
}

void TAnalogAdjustor::DrawSymbol(QPainter &canvas)
{
    // A resistor box 50 wide with a wiper arrow pointing at it from above.
    const QPoint c = BodyCentre();
    canvas.setBrush(Qt::white);
    canvas.drawRect(QRect(c.x() - 25, c.y() - 10, 50, 20));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawLine(c.x() - 20, c.y() + 25, c.x() + 20, c.y() - 25);
    canvas.drawLine(c.x() + 20, c.y() - 25, c.x() + 8, c.y() - 22);
    canvas.drawLine(c.x() + 20, c.y() - 25, c.x() + 16, c.y() - 13);
}

TBTPoti::TBTPoti() : TAnalogAdjustor(kPoti) {}
TBTSlider::TBTSlider() : TAnalogAdjustor(kSlider) {}

// --- Digital ---------------------------------------------------------------------------

void TDigitalAdjustor::SetUpElement()
{
    if (ValueFace *v = Element<ValueFace>())
        v->SetBisteDigital(true);
}

void TDigitalAdjustor::Calculate()
{
    const int n = int(Num::Round(ElementValue()));
    if (n == m_written)
        return;
    // Output i is "D(7 - i)".
    for (int bit = 0; bit < 8; ++bit)
        WriteOutputBit(7 - bit, (n >> bit) & 1);
    m_written = n;
}

void TDigitalAdjustor::DrawSymbol(QPainter &canvas)
{
    const QPoint c = BodyCentre();
    canvas.setBrush(Qt::white);
    canvas.drawRect(QRect(c.x() - 18, c.y() - 60, 36, 100));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawLine(c.x() + 40, c.y() - 10, c.x() + 18, c.y() - 10);
    canvas.drawLine(c.x() + 18, c.y() - 10, c.x() + 26, c.y() - 16);
    canvas.drawLine(c.x() + 18, c.y() - 10, c.x() + 26, c.y() - 4);
    const QPen pen = canvas.pen();
    canvas.setPen(Ink(QColor(128, 128, 128)));
    const QString text = QStringLiteral("h00...hFF");
    const CanvasFont &font = CanvasFont::Get(QStringLiteral("ARIAL"), 25);
    canvas.setFont(font.Font());
    // The label is centred under the symbol using its measured width.
    canvas.drawText(c.x() - font.Width(text) / 2, c.y() + 70, text);
    canvas.setPen(pen);
}

TDigitalAdjustor::TDigitalAdjustor(const TFrontDescription &description, const char *analogueElement)
    : TValueComponent(description)
{
    // The element is made digital when it is set up (SetUpElement), so the
    // analogue one serves where the edition has no digital class; its record
    // is the same.
    if (!Release::Behaviour().digitalAdjustorsOwnElements)
        FrontClassName = QString::fromLatin1(analogueElement);
}

TBTDPoti::TBTDPoti() : TDigitalAdjustor(kDPoti, "TPoti") {}
TBTDSlider::TBTDSlider() : TDigitalAdjustor(kDSlider, "TSlider") {}
