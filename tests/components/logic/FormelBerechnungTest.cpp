/*
 * Tests the text-based formula evaluator. CleanSigns first folds runs of signs, then
 * EvaluateFormula rewrites the text step by step until one 23-character number text or the error
 * text "#" remains. Fixed tables check worked results under two default locales. Two seeded random
 * generators compare whole-number formulas with exact values computed while they are built, and
 * check that any text ends as either "#" or a well-formed number. The helpers used by the rewrite
 * are tested on their own: sign folding, exponent protection, first-match replacement, bracket and
 * operand extraction, number formatting and parsing.
 */
#include "components/logic/Formel_Berechnung.h"
#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace Formel_Berechnung;

namespace {

// The error result. BracketArgument and the operand helpers also return it when brackets do not
// match.
const QString kError = QStringLiteral("#");

// What the formula component does: fold the signs once, then evaluate.
QString Evaluate(const char *formula)
{
    QString text = QString::fromLatin1(formula);
    CleanSigns(text);
    return EvaluateFormula(text);
}

struct FormulaCase {
    const char *formula;
    const char *result;
};

// Sets a default locale for its lifetime.
class ScopedDefaultLocale {
public:
    explicit ScopedDefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(saved_); }

private:
    // saved_ is default-constructed before the constructor body runs, and a default QLocale copies
    // the current default. So the destructor restores whatever locale was in force before this
    // object.
    QLocale saved_;
};

// Every table runs under an English and a German default locale: the texts
// between rewrites must follow neither.
template <size_t N>
void ExpectResults(const FormulaCase (&cases)[N])
{
    // Each formula is evaluated once per locale; a German default would write "1,5" if any
    // intermediate text followed it.
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        const ScopedDefaultLocale scoped(locale);
        for (const FormulaCase &c : cases)
            EXPECT_EQ(Evaluate(c.formula), QLatin1String(c.result))
                << "formula: " << c.formula << ", locale " << locale.name().toStdString();
    }
}

TEST(FormulaEvaluator, WorkedExamples)
{
    // 2^3^2 gives 512, so powers group from the right as 2^9. 8/2*4 gives 16, so division and
    // product go left to right. -2^2 gives -4, because the sign stays outside the base.
    const FormulaCase cases[] = {
        {"2*3+4*5", " 2.60000000000000E+0001"},
        {"8/2*4", " 1.60000000000000E+0001"},
        {"2^3^2", " 5.12000000000000E+0002"},
        {"-2^2", "-4.00000000000000E+0000"},
        {"(-2)^2", " 4.00000000000000E+0000"},
        // 1/3 travels as a 15-digit text, so the product misses 1.
        {"1/3*3", " 9.99999999999999E-0001"},
        {"2*-3", "-6.00000000000000E+0000"},
        {"3---2", " 1.00000000000000E+0000"},
        {"LOG(1000)", " 3.00000000000000E+0000"},
        {"LN(0)", "#"},
        {"1/0", "#"},
        {"(1+2", "#"},
        {"(-2)^0.5", "#"},
    };
    ExpectResults(cases);
}

TEST(FormulaEvaluator, SignsEmptyOperandsAndPlainNumbers)
{
    // A missing right operand leaves the left one as it is, so "5+" and "5-" both give 5. Blanks
    // inside the formula are removed by CleanSigns before evaluation.
    const FormulaCase cases[] = {
        {"+5+3", " 8.00000000000000E+0000"},
        {"5+", " 5.00000000000000E+0000"},
        {"5-", " 5.00000000000000E+0000"},
        {"", " 0.00000000000000E+0000"},
        {"12.5", " 1.25000000000000E+0001"},
        {"-12.5", "-1.25000000000000E+0001"},
        {"1E+5*2", " 2.00000000000000E+0005"},
        {"1E-3*2", " 2.00000000000000E-0003"},
        {"1.5E3", " 1.50000000000000E+0003"},
        {"10-2-3", " 5.00000000000000E+0000"},
        {"1-2+3", " 2.00000000000000E+0000"},
        {"1+2-3-4", "-4.00000000000000E+0000"},
        {"-5+3", "-2.00000000000000E+0000"},
        {"2 * 3 - 1", " 5.00000000000000E+0000"},
    };
    ExpectResults(cases);
}

TEST(FormulaEvaluator, PrioritiesAndBrackets)
{
    // 10/4/5 is (10/4)/5 = 0.5, and 2^-1 shows that a sign right after ^ belongs to the exponent.
    const FormulaCase cases[] = {
        {"2+3*4", " 1.40000000000000E+0001"},
        {"2*3^2", " 1.80000000000000E+0001"},
        {"2*(3+4)", " 1.40000000000000E+0001"},
        {"(2+3)*4", " 2.00000000000000E+0001"},
        {"10/4/5", " 5.00000000000000E-0001"},
        {"2^-1", " 5.00000000000000E-0001"},
        {"((1+2)*(3-5))", "-6.00000000000000E+0000"},
        {"-(2-5)", " 3.00000000000000E+0000"},
        {"2*-(3-5)", " 4.00000000000000E+0000"},
        {"2^(1+2)", " 8.00000000000000E+0000"},
    };
    ExpectResults(cases);
}

TEST(FormulaEvaluator, PowersOfZeroAndNegativeBases)
{
    // A zero base gives 0 even for exponent 0 or a negative one. A negative base needs a whole
    // exponent: (-1)^10000000000 is 1 because the exponent is even, while (-8)^(1/3) is "#".
    const FormulaCase cases[] = {
        {"0^0", " 0.00000000000000E+0000"},
        {"0^-1", " 0.00000000000000E+0000"},
        {"(-2)^0", " 1.00000000000000E+0000"},
        {"(-2)^3", "-8.00000000000000E+0000"},
        {"(-2)^-2", " 2.50000000000000E-0001"},
        {"(-1)^1000001", "-1.00000000000000E+0000"},
        {"(-1)^10000000000", " 1.00000000000000E+0000"},
        {"(-8)^(1/3)", "#"},
    };
    ExpectResults(cases);
}

TEST(FormulaEvaluator, Functions)
{
    // INT truncates toward zero, so -2.5 becomes -2. LOG is base 10 and LN is natural. SIN(2)^2
    // shows the function is applied before the power.
    const FormulaCase cases[] = {
        {"INT(-2.5)", "-2.00000000000000E+0000"},
        {"INT(2.9)", " 2.00000000000000E+0000"},
        {"ABS(-1.5)", " 1.50000000000000E+0000"},
        {"SIN(2)", " 9.09297426825682E-0001"},
        {"SIN(2)^2", " 8.26821810431807E-0001"},
        {"COS(0)", " 1.00000000000000E+0000"},
        {"LN(1)", " 0.00000000000000E+0000"},
        {"LOG(0.01)", "-2.00000000000000E+0000"},
        {"LOG(-1)", "#"},
        {"LN(-1)", "#"},
        // The processor cannot reduce arguments from 2^63 on and leaves 0.
        {"SIN(1E19)", " 0.00000000000000E+0000"},
        {"COS(-1E19)", " 0.00000000000000E+0000"},
        {"SIN(COS(0)-1)", " 0.00000000000000E+0000"},
        {"ABS(SIN(0)-2)*3", " 6.00000000000000E+0000"},
        {"2*LN(1+1)", " 1.38629436111989E+0000"},
        {"SIN(1", "#"},
    };
    ExpectResults(cases);
}

TEST(FormulaEvaluator, TextsWithoutValueGiveError)
{
    // Unknown names and stray letters used to pass as some number.
    const char *formulas[] = {"TAN(1)", "X", "2*X", "ASIN(1)", "SINX", "1)", "INF", "NAN", "-INF*2",
                              "1.2.3", "1E", "E5", "-", "+", "2*-", "2*+", ".", "$10", "5#", "1,5", "sin(1)",
                              // One fold leaves "2*+-3", whose right operand is a lone sign.
                              "2*---3"};
    // Lower-case names, a comma as decimal mark, INF, NAN and unbalanced brackets all give "#",
    // with or without the sign fold.
    for (const char *f : formulas)
        EXPECT_EQ(Evaluate(f), kError) << "formula: " << f;
}

TEST(FormulaEvaluator, OverflowAndNonFiniteResultsGiveError)
{
    // (-2)^99999 fails like 2^99999, since an odd exponent only adds the sign. 1/(1-1) fails
    // because the divisor is an intermediate zero.
    const FormulaCase cases[] = {
        {"1E300*1E300", "#"},
        {"1E308*10", "#"},
        {"10^400", "#"},
        {"2^99999", "#"},
        {"(-2)^99999", "#"},
        {"1E4000", "#"},
        {"1/(1-1)", "#"},
        {"(-0.5)^-100000", "#"},
        // An intermediate beyond the double range is not carried on.
        {"1E300*1E300*1E-300", "#"},
        // Too small for a double is zero, as for the processor.
        {"1E-300*1E-300", " 0.00000000000000E+0000"},
        {"2^-20000", " 0.00000000000000E+0000"},
        {"(-2)^-20000", " 0.00000000000000E+0000"},
        {"1E-400", " 0.00000000000000E+0000"},
    };
    ExpectResults(cases);
}

TEST(FormulaEvaluator, RewriteThatChangesNothingEnds)
{
    // The bracket leaves "E-" unprotected behind the "2E", so no operand
    // found in a protected copy occurs in the text any more.
    EXPECT_EQ(EvaluateFormula(QStringLiteral("2E(-1)-3")), kError);
    EXPECT_EQ(EvaluateFormula(QStringLiteral("2E(-1)+3")), kError);
    // Here the rewrite finds "-1" elsewhere each time, so the text grows
    // without end: it has no value either.
    EXPECT_EQ(EvaluateFormula(QStringLiteral("1+E(-1)")), kError);
    // Combines a stray closing bracket, an exponent below the double range and the E(...) rewrite
    // in one text; it still has to end with "#".
    EXPECT_EQ(EvaluateFormula(QStringLiteral("1)+1.00000000000000E-04003+E(-1.00000000000000E-0001)+(1)")), kError);
}

TEST(FormulaEvaluator, DeepNestingEndsWithoutExhaustingTheStack)
{
    // depth opening brackets, then 1+1, then depth closing ones. 400 levels still give 2, while
    // 20000 levels must give "#" instead of running out of stack.
    const auto nested = [](int depth) {
        return QString(depth, QLatin1Char('(')) + QStringLiteral("1+1") + QString(depth, QLatin1Char(')'));
    };
    EXPECT_EQ(EvaluateFormula(nested(400)), QStringLiteral(" 2.00000000000000E+0000"));
    EXPECT_EQ(EvaluateFormula(nested(20000)), kError);
}

TEST(FormulaEvaluator, ResultsAreNeverProtected)
{
    // The exponent sign of a result comes back as E- or E+, never in the EM or EP form that
    // ProtectExponents uses inside the rewrite.
    EXPECT_EQ(Evaluate("1E-5*1"), QStringLiteral(" 1.00000000000000E-0005"));
    EXPECT_EQ(Evaluate("1E+5-1"), QStringLiteral(" 9.99990000000000E+0004"));
}

// Whole-number formulas of digits, "+", "-", "*", unary minus and brackets
// have an exact value to compare with.
class ExpressionMaker {
public:
    // Builds formulas by recursive descent, Expression to Term to Factor to Atom, and computes the
    // exact long long value in the same pass. depth limits the bracket nesting.
    explicit ExpressionMaker(uint32_t seed) : rng_(seed) {}

    std::string Expression(int depth, long long &value)
    {
        std::string text = Term(depth, value);
        // Zero to two more terms, each added or subtracted with equal odds.
        const int terms = Pick(3);
        for (int i = 0; i < terms; ++i) {
            long long v = 0;
            const bool minus = Pick(2) == 0;
            text += minus ? "-" : "+";
            text += Term(depth, v);
            value = minus ? value - v : value + v;
        }
        return text;
    }

private:
    std::string Term(int depth, long long &value)
    {
        std::string text = Factor(depth, value);
        // Zero to two more factors, multiplied into value in order.
        const int factors = Pick(3);
        for (int i = 0; i < factors; ++i) {
            long long v = 0;
            text += "*" + Factor(depth, v);
            value *= v;
        }
        return text;
    }

    // One unary minus at most: the formula component folds signs once, so
    // runs of three signs after an operator are not whole numbers to it.
    std::string Factor(int depth, long long &value)
    {
        // Three factors in four are plain atoms; the rest get one leading minus.
        if (Pick(4) != 0)
            return Atom(depth, value);
        const std::string text = "-" + Atom(depth, value);
        value = -value;
        return text;
    }

    std::string Atom(int depth, long long &value)
    {
        std::string text;
        // Brackets only while depth remains, one time in three; otherwise a single digit from 0 to
        // 9.
        if (depth > 0 && Pick(3) == 0) {
            text = "(" + Expression(depth - 1, value) + ")";
        } else {
            value = Pick(10);
            text = std::to_string(value);
        }
        return text;
    }

    // Uniform in 0 to n-1, so n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Seeded in the constructor, so the same seed always yields the same formulas.
    std::mt19937 rng_;
};

TEST(FormulaEvaluator, WholeNumberFormulasMatchTheirExactValue)
{
    // Fixed seed, so a failing formula comes back on every run.
    ExpressionMaker maker(20240611);
    for (int i = 0; i < 3000; ++i) {
        long long exact = 0;
        const std::string formula = maker.Expression(3, exact);
        // Number texts carry 15 significant digits, so a whole number larger than this bound might
        // not appear exactly in the result and is skipped.
        if (std::llabs(exact) > 100'000'000'000'000LL)
            continue;
        const QString result = Evaluate(formula.c_str());
        // The result is parsed back and compared exactly, with no tolerance.
        const std::optional<double> value = TextToDouble(result);
        ASSERT_TRUE(value.has_value()) << formula << " gave " << result.toStdString();
        EXPECT_EQ(*value, double(exact)) << formula << " gave " << result.toStdString();
    }
}

TEST(FormulaEvaluator, RandomTextsEndWithErrorOrNumberText)
{
    // Digits, operators, brackets, E, a blank and letters that form the known function names as
    // well as names the evaluator does not know.
    const std::string alphabet = "0123456789.+-*/^()ESINCOLGABTX ";
    std::mt19937 rng(4711);
    std::uniform_int_distribution<size_t> letter(0, alphabet.size() - 1);
    // Lengths from 0 to 14 inclusive.
    std::uniform_int_distribution<int> length(0, 14);
    int numbers = 0;
    for (int i = 0; i < 40000; ++i) {
        QString text;
        for (int n = length(rng); n > 0; --n)
            text += QLatin1Char(alphabet[letter(rng)]);
        // Each text is evaluated both raw and after CleanSigns, because EvaluateFormula is also
        // called directly on texts that were never folded.
        for (bool clean : {false, true}) {
            QString formula = text;
            if (clean)
                CleanSigns(formula);
            const QString result = EvaluateFormula(formula);
            if (result == kError)
                continue;
            ++numbers;
            // A number text is sign or blank, one digit, point, 14 digits, E, sign and four
            // exponent digits: 1+1+1+14+1+1+4 = 23.
            ASSERT_EQ(result.size(), 23) << formula.toStdString() << " gave " << result.toStdString();
            const std::optional<double> value = TextToDouble(result);
            ASSERT_TRUE(value && std::isfinite(*value)) << formula.toStdString() << " gave " << result.toStdString();
            // Formatting the parsed value again must give the same text, so every result is
            // already in the form NumberText writes.
            EXPECT_EQ(NumberText(*value), result);
        }
    }
    // The alphabet is mostly digits and operators, so many texts have a value.
    EXPECT_GT(numbers, 1000);
}

// Each rule runs once. So "----" only becomes "++", and "3---2" stops at "3+-2", which the
// evaluator then reads as 3 plus -2.
TEST(CleanSigns, FoldsEachRuleOnceInOrder)
{
    const struct {
        const char *text;
        const char *cleaned;
    } cases[] = {
        {" 1 + 2 ", "1+2"},   {"3---2", "3+-2"},  {"3+-2", "3-2"},    {"1+-+2", "1-2"},
        {"----", "++"},       {"--5", "+5"},      {"1+++2", "1+2"},   {"2*-+3", "2*-3"},
        {"", ""},             {"1E+-5", "1E-5"},
    };
    for (const auto &c : cases) {
        QString text = QString::fromLatin1(c.text);
        CleanSigns(text);
        EXPECT_EQ(text, QLatin1String(c.cleaned)) << "text: " << c.text;
    }
}

// E+ and E- become EP and EM, so their signs are not taken as operators. A trailing E with no sign
// is left unchanged, and restoring gives back the exact text.
TEST(Exponents, ProtectAndRestore)
{
    QString text = QStringLiteral("1E+5-2E-3+E");
    ProtectExponents(text);
    EXPECT_EQ(text, QStringLiteral("1EP5-2EM3+E"));
    RestoreExponents(text);
    EXPECT_EQ(text, QStringLiteral("1E+5-2E-3+E"));
}

// Only the first match is replaced; a text with no match, or an empty search text, is left
// unchanged.
TEST(ReplaceFirst, ReplacesOnlyTheFirstOccurrence)
{
    QString text = QStringLiteral("a+b+a+b");
    ReplaceFirst(text, QStringLiteral("a+b"), QStringLiteral("X"));
    EXPECT_EQ(text, QStringLiteral("X+a+b"));
    ReplaceFirst(text, QStringLiteral("c"), QStringLiteral("Y"));
    EXPECT_EQ(text, QStringLiteral("X+a+b"));
    ReplaceFirst(text, QString(), QStringLiteral("Y"));
    EXPECT_EQ(text, QStringLiteral("X+a+b"));
}

// Returns the text between the bracket that ends the given prefix and its matching closing
// bracket, nested brackets included. Protected exponents in it are restored. "()" gives an empty
// text, and a missing closing bracket gives "#".
TEST(BracketArgument, TakesTheTextUpToTheMatchingBracket)
{
    EXPECT_EQ(BracketArgument(QStringLiteral("SIN("), QStringLiteral("2*SIN(1+(2))-3")), QStringLiteral("1+(2)"));
    EXPECT_EQ(BracketArgument(QStringLiteral("("), QStringLiteral("(1EP5)*(2)")), QStringLiteral("1E+5"));
    EXPECT_EQ(BracketArgument(QStringLiteral("("), QStringLiteral("()")), QString());
    EXPECT_EQ(BracketArgument(QStringLiteral("("), QStringLiteral("(1+(2)")), kError);
    EXPECT_EQ(BracketArgument(QStringLiteral("LN("), QStringLiteral("LN(")), kError);
}

// Operands around the first occurrence of op. -2^2 gives base 2, but -5+3 gives left -5. For '*'
// the operands come back with exponents restored (1EP5 becomes 1E+5), while for '-' they stay
// protected (1EM5). A side whose bracket does not match gives "#".
TEST(Operands, LeftAndRightOfTheFirstOperator)
{
    const struct {
        char op;
        const char *text;
        const char *left;
        const char *right;
    } cases[] = {
        {'^', "-2^2", "2", "2"},
        {'^', "2^3^2", "2", "3^2"},
        {'+', "-5+3", "-5", "3"},
        {'-', "M5-3", "M5", "3"},
        {'*', "1E+5*2", "1E+5", "2"},
        {'*', "1EP5*2EM1+1", "1E+5", "2E-1"},
        {'-', "1EM5-2EP1", "1EM5", "2EP1"},
        {'*', "2*-3", "2", "-3"},
        {'*', "(1+2)*(3+4)-1", "(1+2)", "(3+4)"},
        {'*', "4+(1*2)", "1", "2"},
        {'/', "3-2/4*5", "2", "4"},
        {'-', "5-", "5", ""},
        {'-', "3+-2", "3", "2"},
        {'*', "1)*2", "#", "2"},
        {'*', "2*(3", "2", "#"},
        {'^', "(-2)^0.5", "(-2)", "0.5"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(LeftOperand(QLatin1Char(c.op), text), QLatin1String(c.left)) << c.op << " in " << c.text;
        EXPECT_EQ(RightOperand(QLatin1Char(c.op), text), QLatin1String(c.right)) << c.op << " in " << c.text;
    }
}

TEST(NumberText, FifteenDigitsInTwentyThreeCharacters)
{
    // -0 prints as plain zero, and 9.9999999999999999 rounds at 15 significant digits to
    // 1.00000000000000E+0001. Magnitudes such as 1e4000 keep a four-digit exponent, and values
    // that are not finite give "#".
    const struct {
        Extended value;
        const char *text;
    } cases[] = {
        {4, " 4.00000000000000E+0000"},
        {-6, "-6.00000000000000E+0000"},
        {1.0L / 3, " 3.33333333333333E-0001"},
        {2.0L / 3, " 6.66666666666667E-0001"},
        {0, " 0.00000000000000E+0000"},
        {-0.0L, " 0.00000000000000E+0000"},
        {9.9999999999999999L, " 1.00000000000000E+0001"},
        {123456789012345678.0L, " 1.23456789012346E+0017"},
        {1e-4000L, " 1.00000000000000E-4000"},
        {-1e4000L, "-1.00000000000000E+4000"},
        {std::numeric_limits<Extended>::infinity(), "#"},
        {-std::numeric_limits<Extended>::infinity(), "#"},
        {std::numeric_limits<Extended>::quiet_NaN(), "#"},
    };
    for (const auto &c : cases) {
        const QString text = NumberText(c.value);
        EXPECT_EQ(text, QLatin1String(c.text)) << double(c.value);
        if (text != kError) {
            EXPECT_EQ(text.size(), 23);
        }
    }
}

TEST(TextToDouble, AcceptsOnlyWholeNumberTexts)
{
    // Succeeds only when the whole text is one number. Leading blanks, a plus sign, lower-case e
    // and a missing digit before or after the point are accepted. Trailing blanks, a comma, a
    // second operator, hex and values above the double range give nullopt, while values below the
    // double range give 0.
    const struct {
        const char *text;
        std::optional<double> value;
    } cases[] = {
        {" 1.25000000000000E+0001", 12.5},
        {"-1.5E+0003", -1500},
        {"", 0},
        {"   ", 0},
        {".5", 0.5},
        {"5.", 5},
        {"+3", 3},
        {"2e2", 200},
        {"1E-400", 0},
        {"-1E-400", 0},
        {"1.7E308", 1.7e308},
        {"1E309", std::nullopt},
        {"0.001E312", std::nullopt},
        {"1E", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"INF", std::nullopt},
        {"nan", std::nullopt},
        {"12 ", std::nullopt},
        {"1,5", std::nullopt},
        {"1E+5+1", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextToDouble(QString::fromLatin1(c.text)), c.value) << "text: " << c.text;
}

} // namespace
