/*
 * Two fixed-size decoders read a 4-bit word. The BCD decoder raises the one of ten outputs whose
 * digit equals the word, and the 7-segment decoder maps the word through a ten-entry bit table to
 * seven segment levels. Both name their pins in the constructor and have no properties, and the
 * 7-segment one remembers the last word so it writes its outputs only when the word changes.
 */
#include "components/logic/BT_Decoder.h"

namespace {

const TLanguageTexts kBcdNames{"BCD-Dekoder", "BCD Decoder", "Décodeur BCD"};
const TLanguageTexts kSeg7Names{"7-Segment-\rDekoder", "7-Segment\rDecoder", "Décodeur\r7 segments"};
const TLanguageTexts kSeg7Body{"Seg7-Dekoder", "Seg7-Decoder", "Décodeur 7 seg."};

// Bit 6 is segment a, bit 0 segment g.
constexpr uint8_t kDigits[10] = {0x7E, 0x30, 0x6D, 0x79, 0x33, 0x5B, 0x5F, 0x70, 0x7F, 0x7B};

} // namespace

TBTBCDDekoder::TBTBCDDekoder() : TBTWordLogic(4, 10)
{
    // Called during construction, these virtual calls run this class's own versions.
    NameInputPins();
    NameOutputPins();
    FrontClassName.clear();
    SetPraefix(QStringLiteral("BCD"));
    HasProperties = false;
    HelpId = kHelpId;
}

void TBTBCDDekoder::Calculate()
{
    const int v = ReadDataWord(0, 4);
    // Output 0 is named D9, so digit i goes to output 9 - i: a word of 3 raises output 6 (D3), and
    // 10 to 15 match no i, so all ten are written LOW.
    for (int i = 0; i <= 9; ++i)
        WriteOutputBit(9 - i, v == i);
}

void TBTBCDDekoder::SimStart()
{
    WriteAllOutputs(true);
}

void TBTBCDDekoder::NameInputPins()
{
    NamePins(Inputs, BitPinNames(QStringLiteral("B"), 0, 3));
}

void TBTBCDDekoder::NameOutputPins()
{
    NamePins(Outputs, BitPinNames(QStringLiteral("D"), 9, 0));
}

QString TBTBCDDekoder::BiboName() const
{
    return PickText(kBcdNames);
}

void TBTBCDDekoder::DrawSymbol(QPainter &canvas)
{
    DrawBodyTextOf(canvas, kBcdNames);
}

TBTSeg7Decoder::TBTSeg7Decoder() : TBTWordLogic(4, 7)
{
    NameInputPins();
    NameOutputPins();
    FrontClassName.clear();
    SetPraefix(QStringLiteral("7SDEC"));
    HasProperties = false;
    HelpId = kHelpId;
}

TBTSeg7Decoder::Segments TBTSeg7Decoder::SegmentsOf(int word)
{
    // The range check keeps the table read in bounds; any word outside 0..9, negative ones
    // included, takes 0 and blanks every segment.
    const uint8_t bits = word >= 0 && word <= 9 ? kDigits[word] : 0;
    Segments segments{};
    for (int s = 0; s < 7; ++s)
        segments[size_t(s)] = (bits >> (6 - s)) & 1;
    return segments;
}

void TBTSeg7Decoder::Calculate()
{
    const int v = ReadDataWord(0, 4);
    if (v == m_lastWord)
        return;
    WriteSegments(SegmentsOf(v));
    m_lastWord = v;
}

void TBTSeg7Decoder::WriteSegments(const Segments &segments)
{
    for (int s = 0; s < 7; ++s)
        WriteOutputBit(6 - s, segments[size_t(s)]);
}

void TBTSeg7Decoder::SimStart()
{
    WriteAllOutputs(true);
    m_lastWord = -1; // the first step always writes
}

void TBTSeg7Decoder::NameInputPins()
{
    NamePins(Inputs, BitPinNames(QStringLiteral("S"), 0, 3));
}

void TBTSeg7Decoder::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("g"), QStringLiteral("f"), QStringLiteral("e"), QStringLiteral("d"),
                       QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")});
}

QString TBTSeg7Decoder::BiboName() const
{
    return PickText(kSeg7Names);
}

void TBTSeg7Decoder::DrawSymbol(QPainter &canvas)
{
    DrawBodyTextOf(canvas, kSeg7Body);
}
