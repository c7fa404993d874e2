#include "components/logic/Formel_Berechnung.h"
#include <charconv>
#include <cmath>
#include <string>

namespace Formel_Berechnung {
namespace {

const QString kError = QStringLiteral("#");

// Every nesting level (bracket, function argument, right-hand power chain)
// costs a recursion; a formula nested deeper than any hand-written one is
// refused instead of running out of stack inside a simulation step.
constexpr int kMaxNesting = 1000;

// Up to this exponent a negative base is multiplied out step by step, which
// decides the last digits of the result; beyond it that loop would stall the
// simulation step, and the power function takes over.
constexpr Extended kStepwisePowerLimit = 1 << 20;

// Sine and cosine of the processor give up at this magnitude and leave 0.
constexpr double kTrigLimit = 9223372036854775808.0; // 2^63

constexpr int kDigits = 15;
constexpr int kExponentDigits = 4;

bool IsError(const QString &text) { return text.startsWith(QLatin1Char('#')); }

bool IsSign(QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); }

// The operands of "+" and "-" are looked for in a copy with protected
// exponents, those of the other operators in one with plain exponents, whose
// scan steps over a sign that follows an "E".
QString ScanCopy(QChar op, const QString &text)
{
    QString copy = text;
    if (IsSign(op))
        ProtectExponents(copy);
    else
        RestoreExponents(copy);
    return copy;
}

QString Evaluate(QString text, int depth);

// The value of an evaluated operand text; nothing when it is an error.
std::optional<double> OperandValue(const QString &operand, int depth)
{
    const QString result = Evaluate(operand, depth + 1);
    if (IsError(result))
        return std::nullopt;
    return TextToDouble(result);
}

// One of the six functions. Nothing means the formula has no value.
struct Function {
    const char *name;
    std::optional<Extended> (*apply)(double x);
};

std::optional<Extended> Sine(double x) { return std::fabs(x) >= kTrigLimit ? 0 : std::sin(Extended(x)); }
std::optional<Extended> Cosine(double x) { return std::fabs(x) >= kTrigLimit ? 0 : std::cos(Extended(x)); }
std::optional<Extended> Absolute(double x) { return std::fabs(Extended(x)); }

std::optional<Extended> Log10(double x)
{
    if (!(x > 0))
        return std::nullopt;
    return std::log(Extended(x)) * (1 / std::log(Extended(10)));
}

std::optional<Extended> NaturalLog(double x)
{
    if (!(x > 0))
        return std::nullopt;
    return std::log(Extended(x));
}

std::optional<Extended> Integer(double x) { return std::trunc(Extended(x)); }

// The order matters: a stage never comes back once it found no more names.
const Function kFunctions[kFunctionCount] = {
    {"SIN(", Sine},   {"COS(", Cosine},    {"ABS(", Absolute},
    {"LOG(", Log10},  {"LN(", NaturalLog}, {"INT(", Integer},
};

// x to an integral power n of a negative base.
Extended NegativeBasePower(Extended x, Extended n)
{
    if (n > kStepwisePowerLimit)
        return std::pow(x, n);
    Extended result = 1;
    for (Extended i = 0; i < n; ++i) {
        result *= x;
        if (result == 0 || !std::isfinite(result))
            break; // nothing changes any more
    }
    return result;
}

// The replacement text of x ^ y: a bare "0" for a zero base, "#" on error.
QString PowerText(double x, double y)
{
    if (x == 0)
        return QStringLiteral("0");
    const std::optional<Extended> result = PowerValue(x, y);
    return result ? NumberText(*result) : kError;
}

QString BinaryText(QChar op, double x, double y)
{
    switch (op.unicode()) {
    case '^':
        return PowerText(x, y);
    case '/':
        return y == 0 ? kError : NumberText(Extended(x) / Extended(y));
    case '*':
        return NumberText(Extended(x) * Extended(y));
    case '-':
        return NumberText(Extended(x) - Extended(y));
    default:
        return NumberText(Extended(x) + Extended(y));
    }
}

// A rewrite that leaves the text as it was would be repeated for ever: such a
// text (for example an exponent sign exposed by a rewrite) has no value.
bool Stuck(const QString &before, const QString &after) { return before == after; }

bool FunctionStage(const Function &f, QString &text, int depth)
{
    const QString name = QLatin1String(f.name);
    while (text.contains(name)) {
        const QString before = text;
        QString arg = BracketArgument(name, text);
        if (IsError(arg))
            return false;
        const std::optional<double> x = OperandValue(arg, depth);
        if (!x)
            return false;
        const std::optional<Extended> value = f.apply(*x);
        if (!value)
            return false;
        QString result = NumberText(*value);
        if (IsError(result))
            return false;
        ProtectExponents(result);
        ProtectExponents(arg);
        ReplaceFirst(text, name + arg + QLatin1Char(')'), QLatin1Char('(') + result + QLatin1Char(')'));
        CleanSigns(text);
        if (Stuck(before, text))
            return false;
    }
    return true;
}

// One rewrite of "L op R". Operator stages put the value in brackets so that
// it stays one operand for the lower priorities; sum and difference do not.
bool RewriteOperator(QChar op, QString &text, bool bracketed, int depth, bool markedStart = false)
{
    QString left = LeftOperand(op, text);
    if (IsError(left))
        return false;
    if (markedStart && left.startsWith(QLatin1Char('M')))
        left[0] = QLatin1Char('-');
    QString right = RightOperand(op, text);
    if (IsError(right))
        return false;
    const std::optional<double> x = OperandValue(left, depth);
    if (!x)
        return false;
    const std::optional<double> y = OperandValue(right, depth);
    if (!y)
        return false;
    QString result = BinaryText(op, *x, *y);
    if (IsError(result))
        return false;
    ProtectExponents(result);
    ProtectExponents(left);
    ProtectExponents(right);
    if (bracketed)
        result = QLatin1Char('(') + result + QLatin1Char(')');
    if (markedStart)
        text[0] = QLatin1Char('-');
    ReplaceFirst(text, left + op + right, result);
    CleanSigns(text);
    return true;
}

bool OperatorStage(QChar op, QString &text, int depth)
{
    while (text.contains(op)) {
        const QString before = text;
        if (!RewriteOperator(op, text, true, depth) || Stuck(before, text))
            return false;
    }
    return true;
}

bool BracketStage(QString &text, int depth)
{
    const QString open = QStringLiteral("(");
    while (text.contains(open)) {
        const QString before = text;
        QString arg = BracketArgument(open, text);
        if (IsError(arg))
            return false;
        QString result = Evaluate(arg, depth + 1);
        if (IsError(result))
            return false;
        ProtectExponents(result);
        ProtectExponents(arg);
        ReplaceFirst(text, open + arg + QLatin1Char(')'), result);
        CleanSigns(text);
        if (Stuck(before, text))
            return false;
    }
    return true;
}

// A leading "-" is the sign of the first term, not an operator: it is set
// aside as "M" while the differences are rewritten.
bool MarkLeadingMinus(QString &text)
{
    if (!text.startsWith(QLatin1Char('-')))
        return false;
    text[0] = QLatin1Char('M');
    return true;
}

// Each rewrite of a sign stage takes away an operator, so a stage makes no
// more rewrites than its text had characters. A text that keeps changing
// without getting there (an "E" right before a sign that a rewrite brought
// in: "1+E(-1)" grows by a number text each time) has no value.
bool SubtractionStage(QString &text, int depth)
{
    bool marked = MarkLeadingMinus(text);
    qsizetype rewrites = text.size();
    while (text.indexOf(QLatin1Char('-'), 1) >= 0) {
        if (rewrites-- == 0)
            return false;
        const QString before = text;
        const bool markedBefore = marked;
        if (!RewriteOperator(QLatin1Char('-'), text, false, depth, marked))
            return false;
        marked = MarkLeadingMinus(text);
        if (Stuck(before, text) && marked == markedBefore)
            return false;
    }
    if (marked)
        text[0] = QLatin1Char('-');
    return true;
}

bool AdditionStage(QString &text, int depth)
{
    // A lone "+" stays, so that it is no number rather than an empty 0.
    if (text.startsWith(QLatin1Char('+')) && text.size() > 1)
        text.remove(0, 1);
    qsizetype rewrites = text.size();
    while (text.indexOf(QLatin1Char('+'), 1) >= 0) {
        if (rewrites-- == 0)
            return false;
        const QString before = text;
        if (!RewriteOperator(QLatin1Char('+'), text, false, depth) || Stuck(before, text))
            return false;
    }
    return true;
}

QString Evaluate(QString text, int depth)
{
    if (depth > kMaxNesting)
        return kError;
    ProtectExponents(text);
    for (const Function &f : kFunctions)
        if (!FunctionStage(f, text, depth))
            return kError;
    for (QChar op : {QLatin1Char('^'), QLatin1Char('/'), QLatin1Char('*')})
        if (!OperatorStage(op, text, depth))
            return kError;
    if (!BracketStage(text, depth) || !SubtractionStage(text, depth) || !AdditionStage(text, depth))
        return kError;
    RestoreExponents(text);
    const std::optional<double> value = TextToDouble(text);
    return value ? NumberText(*value) : kError;
}

void ReplaceAllRepeated(QString &text, const QString &from, const QString &to)
{
    while (text.contains(from))
        text.replace(from, to);
}

// Whether a valid number text that the double type cannot hold is too large
// for it (rather than too small), judged by its decimal magnitude.
bool BeyondDoubleRange(const std::string &number)
{
    const size_t e = number.find_first_of("Ee");
    const std::string mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        size_t i = e + 1;
        const bool negative = number[i] == '-';
        if (IsSign(QLatin1Char(number[i])))
            ++i;
        for (; i < number.size(); ++i)
            exponent = std::min<long long>(exponent * 10 + (number[i] - '0'), 1'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    const size_t point = mantissa.find('.');
    const size_t intEnd = point == std::string::npos ? mantissa.size() : point;
    const size_t firstDigit = mantissa.find_first_of("123456789");
    if (firstDigit == std::string::npos)
        return false;
    // Position of the first significant digit relative to the point.
    const long long position = firstDigit < intEnd ? static_cast<long long>(intEnd - firstDigit)
                                                    : -static_cast<long long>(firstDigit - intEnd - 1);
    return exponent + position > 0;
}

} // namespace

QString EvaluateFormula(const QString &text) { return Evaluate(text, 0); }

const char *FunctionName(int index) { return kFunctions[index].name; }

std::optional<Extended> FunctionValue(int index, double x) { return kFunctions[index].apply(x); }

std::optional<Extended> PowerValue(double x, double y)
{
    if (x == 0)
        return Extended(0);
    if (x > 0)
        return std::exp(Extended(y) * std::log(Extended(x)));
    if (y != std::trunc(y))
        return std::nullopt;
    Extended result = NegativeBasePower(x, std::fabs(Extended(y)));
    if (y < 0)
        result = 1 / result;
    return result;
}

QString SubstituteInputs(const QString &formula, const Extended *inputs, int count)
{
    QString text = formula;
    for (int n = count - 1; n >= 0; --n) {
        const QString name = QLatin1Char('E') + QString::number(n);
        if (!text.contains(name))
            continue;
        const QString value = NumberText(inputs[n]);
        // A value text holds no "E" followed by a digit, so this ends.
        while (text.contains(name))
            ReplaceFirst(text, name, value);
    }
    return text;
}

void CleanSigns(QString &text)
{
    text.remove(QLatin1Char(' '));
    ReplaceAllRepeated(text, QStringLiteral("++"), QStringLiteral("+"));
    ReplaceAllRepeated(text, QStringLiteral("+-"), QStringLiteral("-"));
    ReplaceAllRepeated(text, QStringLiteral("-+"), QStringLiteral("-"));
    ReplaceAllRepeated(text, QStringLiteral("--"), QStringLiteral("+"));
}

void ProtectExponents(QString &text)
{
    text.replace(QStringLiteral("E+"), QStringLiteral("EP"));
    text.replace(QStringLiteral("E-"), QStringLiteral("EM"));
}

void RestoreExponents(QString &text)
{
    text.replace(QStringLiteral("EP"), QStringLiteral("E+"));
    text.replace(QStringLiteral("EM"), QStringLiteral("E-"));
}

void ReplaceFirst(QString &text, const QString &oldText, const QString &newText)
{
    const qsizetype at = oldText.isEmpty() ? -1 : text.indexOf(oldText);
    if (at >= 0)
        text.replace(at, oldText.size(), newText);
}

QString BracketArgument(const QString &name, const QString &text)
{
    QString copy = text;
    RestoreExponents(copy);
    const qsizetype at = copy.indexOf(name);
    if (at < 0)
        return kError;
    const QString rest = copy.mid(at + name.size());
    int depth = 1;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i] == QLatin1Char('('))
            ++depth;
        else if (rest[i] == QLatin1Char(')') && --depth == 0)
            return rest.left(i);
    }
    return kError;
}

QString LeftOperand(QChar op, const QString &text)
{
    QString copy = ScanCopy(op, text);
    CleanSigns(copy);
    const qsizetype at = copy.indexOf(op);
    const QString before = copy.left(at < 0 ? 0 : at);
    int depth = 0;
    for (qsizetype i = before.size() - 1; i >= 0; --i) {
        const QChar c = before[i];
        if (c == QLatin1Char(')'))
            ++depth;
        else if (c == QLatin1Char('('))
            --depth;
        if (depth < 0)
            return before.mid(i + 1);
        if (depth > 0)
            continue;
        if (c == QLatin1Char('*') || c == QLatin1Char('/'))
            return before.mid(i + 1);
        if (IsSign(c)) {
            // A leading sign belongs to a sum's first term, never to a base
            // or factor: -2^2 is -(2^2).
            if (i == 0)
                return IsSign(op) ? before : before.mid(1);
            if (before[i - 1] != QLatin1Char('E'))
                return before.mid(i + 1);
        }
    }
    return depth == 0 ? before : kError;
}

QString RightOperand(QChar op, const QString &text)
{
    const QString copy = ScanCopy(op, text);
    const qsizetype at = copy.indexOf(op);
    const QString after = copy.mid(at < 0 ? 0 : at + 1);
    int depth = 0;
    for (qsizetype i = 0; i < after.size(); ++i) {
        const QChar c = after[i];
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (depth < 0)
            return after.left(i);
        if (depth > 0)
            continue;
        if (c == QLatin1Char('*') || c == QLatin1Char('/'))
            return after.left(i);
        // A sign right after the operator belongs to the operand (2*-3).
        if (IsSign(c) && i > 0 && after[i - 1] != QLatin1Char('E'))
            return after.left(i);
    }
    return depth == 0 ? after : kError;
}

QString NumberText(Extended value)
{
    if (!std::isfinite(value))
        return kError;
    if (value == 0)
        return QStringLiteral(" 0.00000000000000E+0000");

    // The value is first written with 18 significant digits and those are
    // rounded half up to 15, as the processor's decimal conversion did.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
    const std::string_view written(buf, res.ptr - buf); // "d.ddddddddddddddddde+XX"
    const size_t e = written.find('e');
    std::string digits;
    for (char c : written.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    const size_t expStart = written[e + 1] == '+' ? e + 2 : e + 1;
    std::from_chars(written.data() + expStart, written.data() + written.size(), exponent);

    const bool roundUp = digits[kDigits] >= '5';
    digits.resize(kDigits);
    if (roundUp) {
        int i = kDigits - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.resize(kDigits);
            ++exponent;
        }
    }

    QString text;
    text.reserve(23);
    text += value < 0 ? QLatin1Char('-') : QLatin1Char(' ');
    text += QLatin1Char(digits[0]);
    text += QLatin1Char('.');
    text += QLatin1String(digits.data() + 1, kDigits - 1);
    text += exponent < 0 ? QLatin1String("E-") : QLatin1String("E+");
    text += QString::number(std::abs(exponent)).rightJustified(kExponentDigits, QLatin1Char('0'));
    return text;
}

std::optional<double> TextToDouble(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    if (i == text.size())
        return 0.0;

    // Only the plain decimal form: from_chars alone would also take
    // "INF" and "NAN", and stray letters must not pass as numbers.
    std::string number;
    const auto digitsAt = [&](qsizetype &pos) {
        qsizetype count = 0;
        for (; pos < text.size() && text[pos] >= QLatin1Char('0') && text[pos] <= QLatin1Char('9'); ++pos, ++count)
            number += char(text[pos].unicode());
        return count;
    };
    bool negative = false;
    if (IsSign(text[i]))
        negative = text[i++] == QLatin1Char('-');
    qsizetype mantissaDigits = digitsAt(i);
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        number += '.';
        ++i;
        mantissaDigits += digitsAt(i);
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        number += 'E';
        ++i;
        if (i < text.size() && IsSign(text[i]))
            number += char(text[i++].unicode());
        if (digitsAt(i) == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    double value = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        if (BeyondDoubleRange(number))
            return std::nullopt;
        value = 0;
    } else if (res.ec != std::errc() || res.ptr != number.data() + number.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace Formel_Berechnung
