#pragma once
#include "core/text/Extended.h"
#include <QString>
#include <optional>

// Evaluates an arithmetic formula given as upper-case text ("." as decimal
// separator, angles in radians) by rewriting: the first construct of the
// highest remaining priority is evaluated and replaced by its value as a
// number text, until one number is left. Intermediate values therefore
// travel as 15-digit texts, which the results of existing projects rely on.
//
// Inside the evaluator exponent signs are protected ("E+" as "EP", "E-" as
// "EM") so that they are not taken for operators. A result whose first
// character is "#" means the formula could not be evaluated.
namespace Formel_Berechnung {

// The number text of the formula's value, or "#". Stateless and reentrant.
QString EvaluateFormula(const QString &text);

// Removes blanks and folds runs of signs: "++" to "+", "+-" and "-+" to "-",
// "--" to "+", each rule once in this order, so "---" needs two calls.
void CleanSigns(QString &text);

// The helpers the evaluator is built from; their results decide what it does.
void ProtectExponents(QString &text);
void RestoreExponents(QString &text);
// Replaces the first occurrence of oldText; nothing when there is none.
void ReplaceFirst(QString &text, const QString &oldText, const QString &newText);
// The text inside the bracket opened by name (which ends with "("), "#" when
// it is not closed.
QString BracketArgument(const QString &name, const QString &text);
// The operand left and right of the first op, "#" on unbalanced brackets.
QString LeftOperand(QChar op, const QString &text);
QString RightOperand(QChar op, const QString &text);

// 23 characters: sign or blank, 15 significant digits in scientific notation
// and a signed four-digit exponent (" 4.00000000000000E+0000"). "#" for
// infinities and NaN.
QString NumberText(Extended value);
// A whole number text (leading blanks, sign, digits, ".", exponent) as a
// double; an empty or blank text is 0. Nothing for any other text and for
// values beyond the double range; values too small for it become 0.
std::optional<double> TextToDouble(const QString &text);

// The six functions in the order of their stages: "SIN(", "COS(", "ABS(",
// "LOG(", "LN(", "INT(" (each name with its opening bracket).
constexpr int kFunctionCount = 6;
const char *FunctionName(int index);
// The function's value for an argument; nothing where it has none.
std::optional<Extended> FunctionValue(int index, double x);
// x to the power y: 0 for a zero base, nothing for a fractional power of a
// negative base.
std::optional<Extended> PowerValue(double x, double y);

// The formula with the values of inputs "E0".."E<count - 1>" put in as
// number texts, the highest number first (so "E10" goes before "E1" can
// take its start).
QString SubstituteInputs(const QString &formula, const Extended *inputs, int count);

} // namespace Formel_Berechnung
