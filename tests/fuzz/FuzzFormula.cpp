// The formula component's two evaluators side by side: random formulas
// (raw bytes, tokens, or a grammar that makes mostly valid formulas) with
// random input values go to the rewriting evaluator, as the component feeds
// it (inputs put in as number texts, signs cleaned), and to the compiled
// program. Wherever the compiler accepts the formula, both must give the
// same result text and the same output value.
#include "FuzzTarget.h"
#include "components/logic/Formel_Berechnung.h"
#include "components/logic/FormulaProgram.h"
#include "core/program/Publics.h"
#include <QString>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Take past the end returns 0 instead of failing. Once the input is used up, every choice becomes
// the one for byte 0, so the generators always finish.
class Bytes {
public:
    Bytes(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    uint8_t Take() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    size_t Left() const { return m_size - m_pos; }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Values where the rounding, the signs and the ranges have their edges.
const Extended kValues[] = {0.0L,
                            -0.0L,
                            1.0L,
                            -1.0L,
                            2.0L,
                            -2.0L,
                            2.5L,
                            -3.0L,
                            0.5L,
                            10.0L,
                            0.1L,
                            -0.1L,
                            1.0L / 3.0L,
                            -2.0L / 3.0L,
                            1e15L,
                            999999999999999.5L,
                            0.9999999999999995L,
                            123456789012345678.0L,
                            1e-320L,
                            -1e-320L,
                            1e-400L,
                            1e300L,
                            -1e300L,
                            1e308L,
                            1e400L,
                            3.14159265358979323846L,
                            1e-8L,
                            123.456L,
                            std::numeric_limits<Extended>::infinity(),
                            std::numeric_limits<Extended>::quiet_NaN(),
                            5.0L,
                            4.99999999999999999L};

// A byte below 0xC0, or one with fewer than 8 bytes after it, indexes the 32 kValues modulo 32.
// For example, byte 40 gives entry 8, which is 0.5L. Otherwise the next 8 bytes are copied as a
// double's bit pattern, so any double can reach the evaluators.
Extended InputValue(Bytes &in)
{
    const uint8_t b = in.Take();
    if (b < 0xC0 || in.Left() < 8)
        return kValues[b % std::size(kValues)];
    double d;
    uint8_t raw[8];
    for (uint8_t &r : raw)
        r = in.Take();
    std::memcpy(&d, raw, sizeof d);
    return d;
}

// Indices 16 to 21 are the six function openers "SIN(" through "INT(". Factor relies on this
// layout when it adds 16.
const char *const kTokens[] = {"0", "1", "2", "3", "5", "9", ".", "E", "+", "-", "*", "/", "^", "(", ")", " ",
                               "SIN(", "COS(", "ABS(", "LOG(", "LN(", "INT(", "E0", "E1", "E2", "E3", "E10",
                               "0.5", "1E+3", "2E-2", "--", "+-", "1E400", "1E-400", "12345678901234567890"};

// Tokens chosen by the bytes.
QString TokenFormula(Bytes &in)
{
    QString text;
    while (!in.Empty())
        text += QLatin1String(kTokens[in.Take() % std::size(kTokens)]);
    return text;
}

// A formula of the grammar the component's users write, driven by the
// bytes; now and then a stray sign, bracket or empty operand.
class Generator {
public:
    explicit Generator(Bytes &in) : m_in(in) {}
    // An expression is one term followed by 0 to 3 more terms, each joined by + or -.
    QString Expression(int depth)
    {
        QString s = Term(depth);
        const int terms = m_in.Take() % 4;
        for (int i = 0; i < terms; ++i)
            s += QLatin1String(Pick("+-", 2)) + Term(depth);
        return s;
    }

private:
    Bytes &m_in;
    const char *Pick(const char *chars, int n)
    {
        static char c[2];
        c[0] = chars[m_in.Take() % n];
        c[1] = 0;
        return c;
    }
    QString Sign()
    {
        // A sign comes out for two of the eight byte values, so one time in four. Otherwise the
        // result is empty.
        switch (m_in.Take() % 8) {
        case 0: return QStringLiteral("-");
        case 1: return QStringLiteral("+");
        default: return QString();
        }
    }
    QString Term(int depth)
    {
        QString s = Factor(depth);
        const int factors = m_in.Take() % 3;
        for (int i = 0; i < factors; ++i)
            s += QLatin1String(Pick("*/^", 3)) + Sign() + Factor(depth);
        return s;
    }
    // The depth limit of 4 bounds the recursion. Below it, b % 8 chooses: 0 gives a bracketed
    // subexpression, 1 gives a function call, 2 to 4 give an input name E0 to E4, and 5 to 7 give
    // a number literal. At depth 4, values 0 and 1 also give an input name.
    QString Factor(int depth)
    {
        const uint8_t b = m_in.Take();
        if (depth < 4 && b % 8 == 0)
            return Sign() + QLatin1Char('(') + Expression(depth + 1) + QLatin1Char(')');
        if (depth < 4 && b % 8 == 1)
            return QLatin1String(kTokens[16 + (m_in.Take() % 6)]) + Expression(depth + 1) + QLatin1Char(')');
        if (b % 8 < 5)
            return QStringLiteral("E") + QString::number(m_in.Take() % 5);
        static const char *const kNumbers[] = {"0",    "1",   "2",      "3",     "0.5",   "10",      "1.5E+2",
                                               "2E-3", "1E8", "0.1",    "7",     "1000",  "123.456", "3.0",
                                               "1E20", "1E-9", "99999", "1E300", "1E-300"};
        return QLatin1String(kNumbers[m_in.Take() % std::size(kNumbers)]);
    }
};

} // namespace

void FuzzInit()
{
}

void FuzzRun(const uint8_t *data, size_t size)
{
    Bytes in(data, size);
    const uint8_t head = in.Take();
    // The low nibble gives 1 to 16 inputs, and the high nibble modulo 3 picks the kind of formula.
    // For example, head 0x25 gives 6 inputs and a grammar formula.
    const int count = 1 + (head & 15);
    std::array<Extended, FormulaProgram::kMaxInputs> inputs{};
    for (int n = 0; n < count; ++n)
        inputs[size_t(n)] = InputValue(in);
    QString formula;
    switch ((head >> 4) % 3) {
    case 0:
        // In raw mode each byte becomes one character with code 0 to 255.
        while (!in.Empty())
            formula += QChar(in.Take());
        break;
    case 1: formula = TokenFormula(in); break;
    default: formula = Generator(in).Expression(0); break;
    }

    // The rewriting, as the component feeds it.
    QString text = Formel_Berechnung::SubstituteInputs(formula, inputs.data(), count);
    if (text.isEmpty())
        return; // the component evaluates nothing
    Formel_Berechnung::CleanSigns(text);
    const QString reference = Formel_Berechnung::EvaluateFormula(text);

    // The compiled program, where the component would run it.
    const uint32_t named = FormulaProgram::NamedInputs(formula, count);
    uint32_t negative = 0;
    std::array<double, FormulaProgram::kMaxInputs> magnitudes{};
    for (int n = 0; n < count; ++n) {
        if (!((named >> n) & 1))
            continue;
        // The sign goes to Compile as bit n of negative, and the magnitude goes to Run.
        const std::optional<FormulaNumbers::Rounded> r = FormulaNumbers::Round(inputs[size_t(n)]);
        if (!r)
            return; // the component takes the rewriting
        magnitudes[size_t(n)] = r->magnitude;
        if (r->negative)
            negative |= 1u << n;
    }
    const std::optional<FormulaProgram> program = FormulaProgram::Compile(formula, count, negative);
    if (!program)
        return;
    const std::optional<double> result = program->Run(magnitudes.data());
    // A run without a value becomes "#", and it must equal the rewriting's text exactly.
    const QString compiled = result ? Formel_Berechnung::NumberText(*result) : QStringLiteral("#");
    if (compiled != reference) {
        std::fprintf(stderr, "formula \"%s\": rewriting \"%s\", compiled \"%s\"\n", qPrintable(formula),
                     qPrintable(reference), qPrintable(compiled));
        __builtin_trap();
    }
    // The expected value is 0 for a text starting with '#' or a number that is not finite.
    // Otherwise it is the number read back from the reference text.
    Extended expected = 0;
    if (!reference.startsWith(QLatin1Char('#'))) {
        expected = formats::TextToNumber(reference);
        if (!std::isfinite(expected))
            expected = 0;
    }
    const Extended output = result ? FormulaNumbers::OutputValue(*result) : 0;
    // The sign bits are compared because -0.0 == 0.0. An output of -0.0 against an expected 0.0
    // passes the equality test but traps on the sign check.
    if (output != expected || std::signbit(output) != std::signbit(expected)) {
        std::fprintf(stderr, "formula \"%s\": output %.21Lg, expected %.21Lg\n", qPrintable(formula), output, expected);
        __builtin_trap();
    }
}
