/*
 * Builds the eight multiplexer and demultiplexer classes, each from one description whose select
 * width sets its pin counts. Both kinds read EN at input 0 and an address from the select lines
 * after it. The multiplexer routes one data input to Q and /Q. The demultiplexer raises one output
 * and keeps the last selection, so a step with an unchanged selection writes nothing.
 */
#include "components/logic/Bt_mux.h"

namespace {

// Each holds prefix, select bits, body text and library names; TBTSelector keeps a reference to
// it, which these file-scope constants outlive.
const TMuxDescription kMux2{"2MUX", 1, "Mux (2)", {"2-Kanal\rMultiplexer", "2-Channel\rMultiplexer", "Multiplexeur\r2 canaux"}};
const TMuxDescription kMux4{"4MUX", 2, "Mux (4)", {"4-Kanal\rMultiplexer", "4-Channel\rMultiplexer", "Multiplexeur\r4 canaux"}};
const TMuxDescription kMux8{"8MUX", 3, "Mux (8)", {"8-Kanal\rMultiplexer", "8-Channel\rMultiplexer", "Multplixeur\r8 canaux"}};
const TMuxDescription kMux16{"16MUX", 4, "Mux (16)", {"16-Kanal\rMultiplexer", "16-Channel\rMultiplexer", "Multiplexeur\r16 canaux"}};
const TMuxDescription kDmux2{"2DMX", 1, "DMux", {"2-Kanal\rDemultiplexer", "2-Channel\rDemultiplexer", "Démultiplexeur\r2 canaux"}};
const TMuxDescription kDmux4{"4DMX", 2, "DMux (4)", {"4-Kanal\rDemultiplexer", "4-Channel\rDemultiplexer", "Démultiplexeur\r4 canaux"}};
const TMuxDescription kDmux8{"8DMX", 3, "DMux (8)", {"8-Kanal\rDemultiplexer", "8-Channel\rDemultiplexer", "Démultiplexeur\r8 canaux"}};
const TMuxDescription kDmux16{"16DMX", 4, "DMux (16)", {"16-Kanal\rDemultiplexer", "16-Channel\rDemultiplexer", "Démultiplexeur\r16 canaux"}};

} // namespace

QStringList EnableAndSelectPinNames(int selectLines)
{
    return QStringList{QStringLiteral("EN")} + BitPinNames(QStringLiteral("S"), 0, selectLines - 1);
}

TBTSelector::TBTSelector(const TMuxDescription &description, int inputs, int outputs)
    : TBTWordLogic(inputs, outputs), m_description(description)
{
    FrontClassName.clear();
    SetPraefix(QString::fromLatin1(description.Praefix));
    HelpId = kHelpId;
}

void TBTSelector::DrawSymbol(QPainter &canvas)
{
    DrawBodyText(canvas, QString::fromLatin1(m_description.BodyText), Colors::RGB(0, 0, 0));
}

// Inputs are EN, the SelectBits select lines and the 2^SelectBits data lines; outputs are /Q and
// Q. For 4MUX (2 select bits) that is 1 + 2 + 4 = 7 inputs.
TBTMultiplexer::TBTMultiplexer(const TMuxDescription &description)
    : TBTSelector(description, 1 + description.SelectBits + description.Channels(), 2)
{
    // Called from this constructor, the virtual naming resolves to this class's own override.
    NameInputPins();
    NameOutputPins();
}

void TBTMultiplexer::NameInputPins()
{
    const int bits = m_description.SelectBits;
    NamePins(Inputs, EnableAndSelectPinNames(bits) + BitPinNames(QStringLiteral("D"), 0, (1 << bits) - 1));
}

void TBTMultiplexer::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("/Q"), QStringLiteral("Q")});
}

void TBTMultiplexer::SimStart()
{
    WriteOutputBit(kNotQ, true);
    WriteOutputBit(kQ, false);
}

void TBTMultiplexer::Calculate()
{
    const bool enabled = ReadInputBit(kEnable);
    const int address = ReadAddress();
    // The data inputs begin after EN and the select lines, so address a reads input 1 + SelectBits
    // + a: for 4MUX with address 3, input 6, which is D3. While disabled Q is LOW whatever the
    // data input holds.
    const bool q = enabled && ReadInputBit(1 + m_description.SelectBits + address);
    WriteOutputBit(kNotQ, !q);
    WriteOutputBit(kQ, q);
}

TBTDemultiplexer::TBTDemultiplexer(const TMuxDescription &description)
    : TBTSelector(description, 1 + description.SelectBits, description.Channels())
{
    NameInputPins();
    NameOutputPins();
}

void TBTDemultiplexer::NameInputPins()
{
    NamePins(Inputs, EnableAndSelectPinNames(m_description.SelectBits));
}

void TBTDemultiplexer::NameOutputPins()
{
    NamePins(Outputs, BitPinNames(QStringLiteral("Q"), m_description.Channels() - 1, 0));
}

void TBTDemultiplexer::SimStart()
{
    for (int k = 0; k < OutputCount; ++k)
        WriteOutputBit(k, false);
    // -1 matches the disabled state that the all-LOW outputs already show, so a first step with EN
    // LOW writes nothing.
    m_selection = -1;
}

void TBTDemultiplexer::Calculate()
{
    const bool enabled = ReadInputBit(kEnable);
    const int address = ReadAddress();
    const int selection = enabled ? address : -1;
    if (selection == m_selection)
        return;
    // Output pin k is Q(n - 1 - k).
    for (int k = 0; k < OutputCount; ++k)
        WriteOutputBit(k, OutputCount - 1 - k == selection);
    m_selection = selection;
}

TBTMUX2::TBTMUX2() : TBTMultiplexer(kMux2) {}
TBTMUX4::TBTMUX4() : TBTMultiplexer(kMux4) {}
TBTMUX8::TBTMUX8() : TBTMultiplexer(kMux8) {}
TBTMUX16::TBTMUX16() : TBTMultiplexer(kMux16) {}
TBTDMUX2::TBTDMUX2() : TBTDemultiplexer(kDmux2) {}
TBTDMUX4::TBTDMUX4() : TBTDemultiplexer(kDmux4) {}
TBTDMUX8::TBTDMUX8() : TBTDemultiplexer(kDmux8) {}
TBTDMUX16::TBTDMUX16() : TBTDemultiplexer(kDmux16) {}
