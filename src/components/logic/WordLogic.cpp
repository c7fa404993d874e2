/*
 * Gives word-oriented logic blocks their shared helpers: picking the text of the current language,
 * naming rows of bit pins, fixing pin counts after a record is loaded, and reading and writing
 * words across rows of pins. LoadFromStream relies on ClampPinCounts to put the pin rows back to
 * the class's fixed counts.
 */
#include "components/logic/WordLogic.h"
#include "components/logic/PinCounts.h"
#include "core/text/Sprachen.h"

QString PickText(const TLanguageTexts &texts)
{
    return Sprachen::Pick(QString::fromUtf8(texts[0]), QString::fromUtf8(texts[1]), QString::fromUtf8(texts[2]));
}

QStringList BitPinNames(const QString &letter, int first, int last)
{
    QStringList names;
    // The step follows the direction, and the loop stops on reaching `last`, so first == last
    // gives one name; ("Q", 3, 0) gives Q3, Q2, Q1, Q0.
    const int step = last >= first ? 1 : -1;
    for (int bit = first;; bit += step) {
        names << letter + QString::number(bit);
        if (bit == last)
            break;
    }
    return names;
}

TBTWordLogic::TBTWordLogic(int inputs, int outputs) : m_fixedInputs(inputs), m_fixedOutputs(outputs)
{
    // A negative count leaves that side as it is, for the subclass's setting to size.
    if (inputs >= 0)
        SetInputCount(inputs);
    if (outputs >= 0)
        SetOutputCount(outputs);
}

void TBTWordLogic::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    // A negative fixed count means that side is free; it keeps what was read.
    const int inputs = m_fixedInputs >= 0 ? m_fixedInputs : InputCount;
    const int outputs = m_fixedOutputs >= 0 ? m_fixedOutputs : OutputCount;
    // The minimum and maximum are equal, so a free side is clamped to its own count and left
    // untouched, while a fixed side is remade to its fixed count.
    ClampPinCounts(*this, inputs, inputs, outputs, outputs);
}

int TBTWordLogic::ReadDataWord(int first, int width) const
{
    int word = 0;
    for (int bit = 0; bit < width; ++bit)
        if (ReadInputBit(first + bit))
            word |= 1 << bit;
    return word;
}

void TBTWordLogic::WriteWordMsbFirst(int first, int width, int word)
{
    for (int bit = width - 1; bit >= 0; --bit)
        WriteOutputBit(first + width - 1 - bit, (word >> bit) & 1);
}

void TBTWordLogic::WriteAllOutputs(bool high)
{
    for (int i = 0; i < OutputCount; ++i)
        WriteOutputBit(i, high);
}

void TBTWordLogic::NameDataOutputsMsbFirst()
{
    if (OutputCount > 0)
        NamePins(Outputs, BitPinNames(QStringLiteral("Q"), OutputCount - 1, 0));
}

void TBTWordLogic::NameControlAndDataInputs(QStringList controls, bool load)
{
    // Position of the first data input, after the controls and, with `load`, "/LD"; controls {C,
    // R} with load on 6 inputs give C, R, /LD, D0, D1, D2.
    const int first = int(controls.size()) + (load ? 1 : 0);
    // A row no longer than the controls gets neither "/LD" nor data names.
    if (InputCount > controls.size()) {
        if (load)
            controls << QStringLiteral("/LD");
        if (InputCount > first)
            controls << BitPinNames(QStringLiteral("D"), 0, InputCount - first - 1);
    }
    NamePins(Inputs, controls);
}

void TBTWordLogic::DrawBodyTextOf(QPainter &canvas, const TLanguageTexts &texts) const
{
    DrawBodyText(canvas, PickText(texts), Colors::RGB(0, 0, 0));
}
