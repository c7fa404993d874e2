/*
 * Implements fixed-width adders and magnitude comparators on the word-logic base. Each concrete
 * class only binds one of five static descriptions; TBTWordGate builds 2·Width data inputs plus as
 * many extra inputs and outputs as its subclass asks for. The adder sums A, B and a carry-in and
 * writes the result most significant bit first, while the comparator decides by magnitude and
 * defers to its cascade inputs only when A equals B. Neither keeps any value between steps.
 */
#include "components/logic/BT_Addierer.h"
#include "core/text/Sprachen.h"

namespace {

// The three adders share help number 18375 and the two comparators 18380.
const TWordGateDescription kAdd2{"2ADD", 2, 18375, {"Addierer (2)", "Full Adder", "Additionneur"},
                                 {"2-bit-Volladdierer", "Full adder (2 bit)", "Additionneur\rcomplet 2 bits"}};
const TWordGateDescription kAdd4{"4ADD", 4, 18375, {"Addierer (4)", "Full adder (4)", "Additionneur (4)"},
                                 {"4-bit-Volladdierer", "Full adder (4 bit)", "Additionneur\rcomplet 4 bits"}};
const TWordGateDescription kAdd8{"8ADD", 8, 18375, {"Addierer (8)", "Full Adder (8)", "Additionneur (8)"},
                                 {"8-bit-Volladdierer", "Full adder (8 bit)", "Additionneur\rcomplet 8 bits"}};
const TWordGateDescription kVgl4{"", 4, 18380, {"Vergleicher (4)", "Comparator (4)", "Comparateur (4)"},
                                 {"4-bit Vergleicher", "Comparator (4 bit)", "Comparateur\r4 bits"}};
const TWordGateDescription kVgl8{"", 8, 18380, {"Vergleicher (8)", "Comparator (8)", "Comparateur (8)"},
                                 {"8-bit Vergleicher", "Comparator (8 bit)", "Comparateur\r8 bits"}};

// Cascade inputs after A and B, in pin order.
constexpr int kCascadeLess = 0;
constexpr int kCascadeGreater = 1;
constexpr int kCascadeEqual = 2;

} // namespace

// The pin counts are fixed here: the 4-bit comparator gets 2·4 + 3 = 11 inputs and 3 outputs, the
// 4-bit adder 2·4 + 1 = 9 inputs and 5 outputs.
TBTWordGate::TBTWordGate(const TWordGateDescription &description, int extraInputs, int outputs)
    : TBTWordLogic(2 * description.Width + extraInputs, outputs), m_description(description)
{
    FrontClassName.clear();
    // The comparators take their prefix in the language they are made in.
    const QString praefix = description.Praefix[0] != '\0'
                                ? QString::fromLatin1(description.Praefix)
                                : Sprachen::Pick(QStringLiteral("VGL"), QStringLiteral("CMP"), QStringLiteral("CMP"));
    SetPraefix(praefix);
    HasProperties = false;
    HelpId = description.HelpId;
}

void TBTWordGate::NameInputPins()
{
    const int w = m_description.Width;
    // For a 2-bit adder this yields A0, A1, B0, B1, C0, so A starts at input 0 and B at input w,
    // where ReadA and ReadB read them.
    NamePins(Inputs, BitPinNames(QStringLiteral("A"), 0, w - 1) + BitPinNames(QStringLiteral("B"), 0, w - 1) +
                         ExtraInputNames());
}

void TBTWordGate::SimStart()
{
    for (int k = 0; k < OutputCount; ++k)
        WriteOutputBit(k, false);
}

TBTAdder::TBTAdder(const TWordGateDescription &description) : TBTWordGate(description, 1, description.Width + 1)
{
    // The pins are named here and not in TBTWordGate's constructor, where the pure virtual
    // ExtraInputNames could not yet reach this class's override.
    NameInputPins();
    NameOutputPins();
}

void TBTAdder::NameOutputPins()
{
    const int w = m_description.Width;
    // For w = 4 the outputs are C4, S3, S2, S1, S0.
    NamePins(Outputs, QStringList{QStringLiteral("C") + QString::number(w)} + BitPinNames(QStringLiteral("S"), w - 1, 0));
}

void TBTAdder::Calculate()
{
    const int w = m_description.Width;
    const int a = ReadA();
    const int b = ReadB();
    // C0 is the input right after the 2·w data bits. With w = 4, A = 9, B = 8 and C0 = 1 the sum
    // 18 is 10010, so C4 = 1 and S3..S0 = 0010; the largest sum, 2^(w+1) - 1, always fits the w +
    // 1 outputs.
    const int c = ReadInputBit(2 * w) ? 1 : 0;
    // The carry output comes first, then S(w-1) down to S0.
    WriteWordMsbFirst(0, w + 1, a + b + c);
}

TBTComparator::TBTComparator(const TWordGateDescription &description) : TBTWordGate(description, 3, 3)
{
    NameInputPins();
    NameOutputPins();
}

QStringList TBTComparator::ExtraInputNames() const
{
    return {QStringLiteral("A<B"), QStringLiteral("A>B"), QStringLiteral("A=B")};
}

void TBTComparator::NameOutputPins()
{
    // This order differs from the cascade inputs' order; kEqualOut, kGreaterOut and kLessOut index
    // this list.
    NamePins(Outputs, {QStringLiteral("A=B"), QStringLiteral("A>B"), QStringLiteral("A<B")});
}

void TBTComparator::Calculate()
{
    const int a = ReadA();
    const int b = ReadB();
    bool equal = false;
    bool greater = a > b;
    bool less = a < b;
    // Unequal values decide by themselves; only at A = B do the cascade inputs count.
    if (a == b) {
        const int cascade = 2 * m_description.Width;
        const bool inLess = ReadInputBit(cascade + kCascadeLess);
        const bool inGreater = ReadInputBit(cascade + kCascadeGreater);
        const bool inEqual = ReadInputBit(cascade + kCascadeEqual);
        // A HIGH A=B input wins, no HIGH cascade input also gives equal, and A>B beats A<B; inputs
        // A<B = 1, A>B = 1, A=B = 0 give greater alone.
        equal = inEqual || (!inGreater && !inLess);
        less = inLess && !inEqual && !inGreater;
        greater = inGreater && !inEqual;
    }
    WriteOutputBit(kEqualOut, equal);
    WriteOutputBit(kGreaterOut, greater);
    WriteOutputBit(kLessOut, less);
}

// The static descriptions live until the program ends, which the base needs because it keeps only
// a reference to them.
TBTADD2::TBTADD2() : TBTAdder(kAdd2) {}
TBTADD4::TBTADD4() : TBTAdder(kAdd4) {}
TBTADD8::TBTADD8() : TBTAdder(kAdd8) {}
TBTVGL4::TBTVGL4() : TBTComparator(kVgl4) {}
TBTVGL8::TBTVGL8() : TBTComparator(kVgl8) {}
