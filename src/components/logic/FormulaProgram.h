#pragma once
#include "core/text/Extended.h"
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The number rules of the rewriting evaluator (Formel_Berechnung) without
// the text: every value it computes is written as a 15-digit number text
// and read back as a double.
namespace FormulaNumbers {

// A value as written and read back: the sign its text shows and what the
// digits read as (a value too small for a double reads 0).
struct Rounded {
    bool negative = false;
    double magnitude = 0;
};
// Nothing when the text would be "#" (infinities, NaN) or the digits do not
// fit a double.
std::optional<Rounded> Round(Extended value);
// The formula component's output for a result (the result's number text
// read as an extended float).
Extended OutputValue(double result);

} // namespace FormulaNumbers

// A formula compiled once into a small evaluation program that computes
// what the rewriting evaluator gives for the same text: the same grouping
// (powers right to left and before divisions, divisions before
// multiplications, differences before sums, a sign in front of a power
// applying to the power), the same order and the same 15-digit rounding of
// every intermediate result, the same errors. The inputs "E0".."E15" are
// read as numbers, rounded as the substitution rounds them.
//
// The substitution puts a value's sign into the text, where it merges with
// the signs around it; the program therefore depends on which inputs are
// negative. Texts whose meaning the rewriting does not settle plainly (an
// empty operand, a number run into an input or a bracket, a sign after a
// second power, sign runs, other letters, deep nesting) are not accepted:
// the rewriting evaluator, which stays the reference, works on those.
class FormulaProgram {
public:
    static constexpr int kMaxInputs = 16;

    // Bit n: the formula names input n once the inputs are put in (inputs
    // from n = count - 1 down to 0, as the substitution goes).
    static uint32_t NamedInputs(const QString &formula, int inputCount);
    // The program for inputs whose signs are given by bit n of
    // `negativeInputs`; nothing when the text is not accepted.
    static std::optional<FormulaProgram> Compile(const QString &formula, int inputCount, uint32_t negativeInputs);

    // The value for the inputs' magnitudes as FormulaNumbers::Round gives
    // them (index = input number); nothing where the rewriting gives "#".
    std::optional<double> Run(const double *magnitudes) const;

    size_t Size() const { return m_code.size(); }

private:
    friend class FormulaParser;
    enum class Op : uint8_t { Constant, Input, Negate, Multiply, Divide, Power, Function, Sum };
    struct Instruction {
        Op op;
        uint8_t function; // Function: its index
        uint32_t a;       // Constant: index; Input: number; Sum: term count
        uint32_t b;       // Sum: the first of its term signs
    };
    std::vector<Instruction> m_code;
    std::vector<double> m_constants;
    // Per term of each sum: true where the term's sign is "-".
    std::vector<uint8_t> m_signs;
    size_t m_stackSize = 0;
};

// The programs of one formula text: compiled on first use for each pattern
// of negative inputs the run meets.
class CompiledFormula {
public:
    // True while the programs belong to this formula and input count.
    bool Matches(const QString &formula, int inputCount) const
    {
        return formula.constData() == m_formula.constData() && formula.size() == m_formula.size()
               && inputCount == m_inputCount;
    }
    void Reset(const QString &formula, int inputCount);
    uint32_t NamedInputs() const { return m_named; }
    // The program for the pattern, or nullptr when the compiler does not
    // accept the text with these signs.
    const FormulaProgram *For(uint32_t negativeInputs);

private:
    struct Entry {
        uint32_t negative;
        std::shared_ptr<const FormulaProgram> program; // null: not accepted
    };
    QString m_formula;
    int m_inputCount = -1;
    uint32_t m_named = 0;
    std::vector<Entry> m_entries;
    size_t m_last = 0;
};
