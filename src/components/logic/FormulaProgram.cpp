#include "components/logic/FormulaProgram.h"
#include "components/logic/Formel_Berechnung.h"
#include "core/program/Publics.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace FormulaNumbers {
namespace {

// Powers of ten that the types hold exactly: 10^0 .. 10^27 as extended
// floats, 10^0 .. 10^22 as doubles.
constexpr int kExactExtendedPowers = 27;
constexpr int kExactDoublePowers = 22;

constexpr std::array<Extended, kExactExtendedPowers + 1> ExtendedPowers()
{
    std::array<Extended, kExactExtendedPowers + 1> p{};
    Extended v = 1;
    for (Extended &x : p) {
        x = v;
        v *= 10;
    }
    return p;
}
constexpr std::array<double, kExactDoublePowers + 1> DoublePowers()
{
    std::array<double, kExactDoublePowers + 1> p{};
    double v = 1;
    for (double &x : p) {
        x = v;
        v *= 10;
    }
    return p;
}
constexpr auto kExtendedPowers = ExtendedPowers();
constexpr auto kDoublePowers = DoublePowers();

// The fifteen digits a number text shows (as one integer, 10^14 .. 10^15 - 1)
// and the exponent of the first digit.
struct Decimal {
    bool negative;
    uint64_t digits;
    int exponent;
};

// The number text writes the value's 18 significant digits (correctly
// rounded) and rounds them half up to 15. Here the value is scaled by an
// exact power of ten with one rounding, which leaves the 18-digit integer
// off by at most one; that decides the 15 digits unless the last three
// digits are 499 or 500. Nothing there, or outside the range of exact
// powers: the caller takes the text.
std::optional<Decimal> FastDecimal(Extended value)
{
    const Extended a = std::fabs(value);
    int binary = 0;
    std::frexp(a, &binary);
    int k = int(std::floor((binary - 1) * 0.30102999566398120)); // 10^k <= a, roughly
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int scale = 17 - k;
        if (scale > kExactExtendedPowers || scale < -kExactExtendedPowers)
            return std::nullopt;
        const Extended q = scale >= 0 ? a * kExtendedPowers[size_t(scale)] : a / kExtendedPowers[size_t(-scale)];
        if (q < 1e17L) {
            --k;
            continue;
        }
        if (q >= 1e18L) {
            ++k;
            continue;
        }
        const uint64_t digits18 = uint64_t(q + 0.5L);
        const uint64_t last = digits18 % 1000;
        if (last == 499 || last == 500)
            return std::nullopt;
        uint64_t digits = (digits18 + 500) / 1000;
        int exponent = k;
        if (digits == 1'000'000'000'000'000ULL) {
            digits = 100'000'000'000'000ULL;
            ++exponent;
        }
        return Decimal{value < 0, digits, exponent};
    }
    return std::nullopt;
}

std::optional<Rounded> ExactRound(Extended value)
{
    const std::optional<double> read = Formel_Berechnung::TextToDouble(Formel_Berechnung::NumberText(value));
    if (!read)
        return std::nullopt;
    return Rounded{value < 0, std::fabs(*read)};
}

} // namespace

std::optional<Rounded> Round(Extended value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return Rounded{};
    if (const std::optional<Decimal> d = FastDecimal(value)) {
        // Digits below 2^53 times an exact power of ten: one rounding, as
        // the reading of the text gives.
        const int p = d->exponent - 14;
        if (p >= -kExactDoublePowers && p <= kExactDoublePowers) {
            const double digits = double(d->digits);
            return Rounded{d->negative, p >= 0 ? digits * kDoublePowers[size_t(p)] : digits / kDoublePowers[size_t(-p)]};
        }
    }
    return ExactRound(value);
}

Extended OutputValue(double result)
{
    if (result == 0)
        return 0;
    if (const std::optional<Decimal> d = FastDecimal(result)) {
        const int p = d->exponent - 14;
        if (p >= -kExactExtendedPowers && p <= kExactExtendedPowers) {
            const Extended digits = Extended(d->digits);
            const Extended v = p >= 0 ? digits * kExtendedPowers[size_t(p)] : digits / kExtendedPowers[size_t(-p)];
            return d->negative ? -v : v;
        }
    }
    return formats::TextToNumber(Formel_Berechnung::NumberText(result));
}

} // namespace FormulaNumbers

namespace {

// A value read back as an operand: a zero always reads as +0.
inline double Operand(double v) { return v == 0 ? 0.0 : v; }

// The operand a rounded result gives.
inline double OperandOf(const FormulaNumbers::Rounded &r) { return Operand(r.negative ? -r.magnitude : r.magnitude); }

// A term of a sum: the magnitude, its sign in the sign bit (a "-0" term is
// a zero with a minus in front of it).
inline double TermOf(const FormulaNumbers::Rounded &r) { return r.negative ? -r.magnitude : r.magnitude; }

constexpr QChar kPlaceholderBase(0xE000);
constexpr int kMaxNesting = 100;

bool IsPlaceholder(QChar c)
{
    return c.unicode() >= kPlaceholderBase.unicode() && c.unicode() < kPlaceholderBase.unicode() + FormulaProgram::kMaxInputs;
}

// The formula with each named input replaced as the substitution does, with
// the value's sign (a blank or "-") and one placeholder character in place
// of its digits; then the signs cleaned as before the evaluation.
QString Substituted(const QString &formula, int inputCount, uint32_t negative)
{
    QString text = formula;
    for (int n = std::min(inputCount, FormulaProgram::kMaxInputs) - 1; n >= 0; --n) {
        const QString name = QLatin1Char('E') + QString::number(n);
        if (!text.contains(name))
            continue;
        QString value;
        value += (negative >> n) & 1 ? QLatin1Char('-') : QLatin1Char(' ');
        value += QChar(kPlaceholderBase.unicode() + n);
        text.replace(name, value);
    }
    Formel_Berechnung::CleanSigns(text);
    return text;
}

} // namespace

// Recursive descent over the cleaned text: one method per level of the
// rewriting's grouping. Anything outside the accepted forms makes Parse
// false.
class FormulaParser {
public:
    FormulaParser(const QString &text, FormulaProgram &program) : m_text(text), m_program(program) {}

    bool Parse()
    {
        if (!Flat(0) || Kind() != Tok::End)
            return false;
        m_program.m_stackSize = m_maxStack;
        return true;
    }

private:
    enum class Tok { Number, Input, Plus, Minus, Times, Divide, Caret, Open, Close, Function, End, Bad };

    const QString &m_text;
    FormulaProgram &m_program;
    qsizetype m_pos = 0;
    // The current token, read on demand.
    bool m_read = false;
    Tok m_kind = Tok::End;
    qsizetype m_end = 0;
    double m_value = 0;
    int m_index = 0;
    size_t m_stack = 0;
    size_t m_maxStack = 0;

    static bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

    Tok Kind()
    {
        if (!m_read)
            Read();
        return m_kind;
    }
    void Next()
    {
        Kind();
        m_pos = m_end;
        m_read = false;
    }

    void Read()
    {
        m_read = true;
        m_end = m_pos + 1;
        if (m_pos >= m_text.size()) {
            m_kind = Tok::End;
            m_end = m_pos;
            return;
        }
        const QChar c = m_text[m_pos];
        switch (c.unicode()) {
        case '+': m_kind = Tok::Plus; return;
        case '-': m_kind = Tok::Minus; return;
        case '*': m_kind = Tok::Times; return;
        case '/': m_kind = Tok::Divide; return;
        case '^': m_kind = Tok::Caret; return;
        case '(': m_kind = Tok::Open; return;
        case ')': m_kind = Tok::Close; return;
        default: break;
        }
        if (IsPlaceholder(c)) {
            m_kind = Tok::Input;
            m_index = c.unicode() - kPlaceholderBase.unicode();
            return;
        }
        if (IsDigit(c) || c == QLatin1Char('.')) {
            ReadNumber();
            return;
        }
        for (int f = 0; f < Formel_Berechnung::kFunctionCount; ++f) {
            const QLatin1String name(Formel_Berechnung::FunctionName(f));
            if (QStringView(m_text).mid(m_pos).startsWith(name)) {
                m_kind = Tok::Function;
                m_index = f;
                m_end = m_pos + name.size();
                return;
            }
        }
        m_kind = Tok::Bad;
    }

    // Digits with a point, then an exponent "E", an optional sign and
    // digits: the numbers the reading of the text takes.
    void ReadNumber()
    {
        qsizetype i = m_pos;
        qsizetype mantissa = 0;
        while (i < m_text.size() && IsDigit(m_text[i]))
            ++i, ++mantissa;
        if (i < m_text.size() && m_text[i] == QLatin1Char('.')) {
            ++i;
            while (i < m_text.size() && IsDigit(m_text[i]))
                ++i, ++mantissa;
        }
        m_kind = Tok::Bad;
        if (mantissa == 0)
            return;
        if (i < m_text.size() && m_text[i] == QLatin1Char('E')) {
            ++i;
            if (i < m_text.size() && (m_text[i] == QLatin1Char('+') || m_text[i] == QLatin1Char('-')))
                ++i;
            qsizetype digits = 0;
            while (i < m_text.size() && IsDigit(m_text[i]))
                ++i, ++digits;
            if (digits == 0)
                return;
        }
        // As an operand the number is read, written and read again.
        const std::optional<double> read = Formel_Berechnung::TextToDouble(m_text.mid(m_pos, i - m_pos));
        if (!read)
            return;
        const std::optional<FormulaNumbers::Rounded> r = FormulaNumbers::Round(*read);
        if (!r)
            return;
        m_kind = Tok::Number;
        m_value = OperandOf(*r);
        m_end = i;
    }

    void Emit(FormulaProgram::Op op, uint32_t a = 0, uint32_t b = 0, uint8_t function = 0)
    {
        m_program.m_code.push_back({op, function, a, b});
        switch (op) {
        case FormulaProgram::Op::Constant:
        case FormulaProgram::Op::Input:
            m_maxStack = std::max(m_maxStack, ++m_stack);
            break;
        case FormulaProgram::Op::Multiply:
        case FormulaProgram::Op::Divide:
        case FormulaProgram::Op::Power: --m_stack; break;
        case FormulaProgram::Op::Sum: m_stack -= a - 1; break;
        default: break;
        }
    }

    // An optional sign; true for "-".
    bool Sign()
    {
        const Tok k = Kind();
        if (k != Tok::Plus && k != Tok::Minus)
            return false;
        Next();
        return k == Tok::Minus;
    }
    bool AtSign() { return Kind() == Tok::Plus || Kind() == Tok::Minus; }

    // A sum and difference of terms, the first with an optional sign: what a
    // bracket, a function argument or the whole text holds.
    bool Flat(int depth)
    {
        if (depth > kMaxNesting)
            return false;
        // Terms may hold sums of their own: this one's signs go to the
        // program once its terms are read.
        std::vector<uint8_t> signs{Sign()};
        if (!Product(depth))
            return false;
        while (AtSign()) {
            signs.push_back(Sign());
            if (!Product(depth))
                return false;
        }
        if (signs.size() == 1) {
            if (signs.front())
                Emit(FormulaProgram::Op::Negate);
            return true;
        }
        const uint32_t at = uint32_t(m_program.m_signs.size());
        m_program.m_signs.insert(m_program.m_signs.end(), signs.begin(), signs.end());
        Emit(FormulaProgram::Op::Sum, uint32_t(signs.size()), at);
        return true;
    }

    // Factors joined by "*", left to right; a sign after "*" belongs to the
    // quotient that follows.
    bool Product(int depth)
    {
        if (!Quotient(depth))
            return false;
        while (Kind() == Tok::Times) {
            Next();
            const bool negative = Sign();
            if (AtSign() || !Quotient(depth))
                return false;
            if (negative)
                Emit(FormulaProgram::Op::Negate);
            Emit(FormulaProgram::Op::Multiply);
        }
        return true;
    }

    bool Quotient(int depth)
    {
        if (!Power(depth, true))
            return false;
        while (Kind() == Tok::Divide) {
            Next();
            const bool negative = Sign();
            if (AtSign() || !Power(depth, true))
                return false;
            if (negative)
                Emit(FormulaProgram::Op::Negate);
            Emit(FormulaProgram::Op::Divide);
        }
        return true;
    }

    // base ^ exponent, right to left. The exponent of the first power of a
    // chain may begin with a sign, which applies to the whole rest of the
    // chain; inside an exponent a sign after "^" ends the operand early in
    // the rewriting, so such a text is not accepted.
    bool Power(int depth, bool chainStart)
    {
        if (depth > kMaxNesting || !Atom(depth))
            return false;
        if (Kind() != Tok::Caret)
            return true;
        Next();
        if (AtSign() && !chainStart)
            return false;
        const bool negative = Sign();
        if (AtSign() || !Power(depth + 1, false))
            return false;
        if (negative)
            Emit(FormulaProgram::Op::Negate);
        Emit(FormulaProgram::Op::Power);
        return true;
    }

    bool Atom(int depth)
    {
        switch (Kind()) {
        case Tok::Number:
            m_program.m_constants.push_back(m_value);
            Emit(FormulaProgram::Op::Constant, uint32_t(m_program.m_constants.size() - 1));
            Next();
            return true;
        case Tok::Input:
            Emit(FormulaProgram::Op::Input, uint32_t(m_index));
            Next();
            return true;
        case Tok::Open:
            Next();
            if (!Flat(depth + 1) || Kind() != Tok::Close)
                return false;
            Next();
            return true;
        case Tok::Function: {
            const int f = m_index;
            Next();
            if (!Flat(depth + 1) || Kind() != Tok::Close)
                return false;
            Next();
            Emit(FormulaProgram::Op::Function, 0, 0, uint8_t(f));
            return true;
        }
        default: return false;
        }
    }
};

uint32_t FormulaProgram::NamedInputs(const QString &formula, int inputCount)
{
    uint32_t named = 0;
    for (const QChar c : Substituted(formula, inputCount, 0))
        if (IsPlaceholder(c))
            named |= 1u << (c.unicode() - kPlaceholderBase.unicode());
    return named;
}

std::optional<FormulaProgram> FormulaProgram::Compile(const QString &formula, int inputCount, uint32_t negativeInputs)
{
    // Characters beyond plain text could pass for the placeholders.
    for (const QChar c : formula)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return std::nullopt;
    const QString text = Substituted(formula, inputCount, negativeInputs);
    if (text.isEmpty())
        return std::nullopt;
    FormulaProgram program;
    FormulaParser parser(text, program);
    if (!parser.Parse())
        return std::nullopt;
    return program;
}

namespace {

// The stage of differences, then that of sums, over the terms of one sum
// as the rewriting works on them: the first "-" after the first term
// combines the term before it and its own; a negative result takes that
// place with its "-" and combines again with the term before. Then the
// sums from the left. Terms carry their sign in the sign bit. False: no
// value.
bool SumTerms(double *terms, uint32_t count, double &result)
{
    uint32_t kept = 1; // terms[0 .. kept): the first term, then "+" terms
    for (uint32_t i = 1; i < count; ++i) {
        const double t = terms[i];
        if (!std::signbit(t)) {
            terms[kept++] = t;
            continue;
        }
        double y = -t;
        for (;;) {
            const double top = terms[--kept];
            const double x = kept == 0 ? Operand(top) : top;
            const std::optional<FormulaNumbers::Rounded> r = FormulaNumbers::Round(Extended(x) - Extended(y));
            if (!r)
                return false;
            if (kept == 0 || !r->negative) {
                terms[kept++] = TermOf(*r);
                break;
            }
            y = r->magnitude;
        }
    }
    double sum = Operand(terms[0]);
    for (uint32_t j = 1; j < kept; ++j) {
        const std::optional<FormulaNumbers::Rounded> r = FormulaNumbers::Round(Extended(sum) + Extended(terms[j]));
        if (!r)
            return false;
        sum = OperandOf(*r);
    }
    result = sum;
    return true;
}

// A rounded result as the next operand; false: no value.
inline bool Take(const std::optional<Extended> &value, double &out)
{
    if (!value)
        return false;
    const std::optional<FormulaNumbers::Rounded> r = FormulaNumbers::Round(*value);
    if (!r)
        return false;
    out = OperandOf(*r);
    return true;
}

} // namespace

std::optional<double> FormulaProgram::Run(const double *magnitudes) const
{
    constexpr size_t kLocal = 64;
    std::array<double, kLocal> local;
    std::vector<double> heap;
    double *stack = local.data();
    if (m_stackSize > kLocal) {
        heap.resize(m_stackSize);
        stack = heap.data();
    }
    size_t top = 0;
    for (const Instruction &in : m_code) {
        switch (in.op) {
        case Op::Constant: stack[top++] = m_constants[in.a]; break;
        case Op::Input: stack[top++] = Operand(magnitudes[in.a]); break;
        case Op::Negate: stack[top - 1] = Operand(-stack[top - 1]); break;
        case Op::Multiply: {
            const double y = stack[--top];
            if (!Take(Extended(stack[top - 1]) * Extended(y), stack[top - 1]))
                return std::nullopt;
            break;
        }
        case Op::Divide: {
            const double y = stack[--top];
            if (y == 0 || !Take(Extended(stack[top - 1]) / Extended(y), stack[top - 1]))
                return std::nullopt;
            break;
        }
        case Op::Power: {
            const double y = stack[--top];
            if (!Take(Formel_Berechnung::PowerValue(stack[top - 1], y), stack[top - 1]))
                return std::nullopt;
            break;
        }
        case Op::Function:
            if (!Take(Formel_Berechnung::FunctionValue(in.function, stack[top - 1]), stack[top - 1]))
                return std::nullopt;
            break;
        case Op::Sum: {
            double *terms = stack + top - in.a;
            for (uint32_t i = 0; i < in.a; ++i)
                if (m_signs[in.b + i])
                    terms[i] = -terms[i];
            if (!SumTerms(terms, in.a, terms[0]))
                return std::nullopt;
            top -= in.a - 1;
            break;
        }
        }
    }
    return stack[0];
}

// --- CompiledFormula ---------------------------------------------------------------

void CompiledFormula::Reset(const QString &formula, int inputCount)
{
    m_formula = formula;
    m_inputCount = inputCount;
    m_named = FormulaProgram::NamedInputs(formula, inputCount);
    m_entries.clear();
    m_last = 0;
}

const FormulaProgram *CompiledFormula::For(uint32_t negativeInputs)
{
    negativeInputs &= m_named;
    if (m_last < m_entries.size() && m_entries[m_last].negative == negativeInputs)
        return m_entries[m_last].program.get();
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].negative == negativeInputs) {
            m_last = i;
            return m_entries[i].program.get();
        }
    // Every sign pattern of sixteen inputs would be 65536 programs; a run
    // that meets that many keeps the recent ones.
    constexpr size_t kMaxPatterns = 256;
    if (m_entries.size() >= kMaxPatterns)
        m_entries.clear();
    std::shared_ptr<const FormulaProgram> program;
    if (std::optional<FormulaProgram> p = FormulaProgram::Compile(m_formula, m_inputCount, negativeInputs))
        program = std::make_shared<const FormulaProgram>(std::move(*p));
    m_entries.push_back({negativeInputs, std::move(program)});
    m_last = m_entries.size() - 1;
    return m_entries[m_last].program.get();
}
